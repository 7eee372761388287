// Locale-independent formatted text output and input for the text formats
// (curve groups, matrices, effect and tag lists, presets). Every value is
// written and read with "C" numeric conventions whatever the process locale,
// one value or one small group per line, exactly as the printf formats named
// below would write them in the "C" locale.
//
// The readers take untrusted input: they skip leading white space, read one
// bounded token, reject values that do not fit the target type, NaN and
// infinities, and report failure instead of guessing.
#pragma once

#include <cstdio>

// Writers; each returns false when the stream reports an error.
bool WriteIntLine(std::FILE* f, long v);                          // "%d\n"
bool WriteUnsignedLine(std::FILE* f, unsigned long v);            // "%u\n"
bool WriteFloatLine(std::FILE* f, double v);                      // "%f\n"
bool WriteFloatGLine(std::FILE* f, double v);                     // "%g\n"
// "%g\n" with as many digits as it takes for the line to read back as the
// same float: the shortest such form (so "%g" itself for values of up to six
// significant digits).
bool WriteExactFloatGLine(std::FILE* f, float v);
bool WriteFloat2Line(std::FILE* f, double a, double b);           // "%f, %f\n"
bool WriteFloat3Line(std::FILE* f, double a, double b, double c); // "%f %f %f\n"

// Formats v as "%f" (style 'f') or "%g" (style 'g') into buf without a line
// end; returns the length, or 0 when buf is too small.
int FormatFloat(char* buf, int size, double v, char style = 'f');

// Readers, the counterparts of "%d", "%u", "%f", "%f, %f" and "%f %f %f".
// On failure the output is unchanged and the stream position is unspecified.
bool ReadInt(std::FILE* f, int* v);
bool ReadUnsigned(std::FILE* f, unsigned* v);
bool ReadFloat(std::FILE* f, float* v);
bool ReadFloat2(std::FILE* f, float* a, float* b);
bool ReadFloat3(std::FILE* f, float* a, float* b, float* c);

// Formats v as "%d" into buf without a line end; returns the length, or 0
// when buf is too small.
int FormatInt(char* buf, int size, long v);
// Reads the number at the start of text as sscanf's "%d" does: white space,
// an optional sign and the digits that follow, ignoring whatever comes after
// them. False, with *v unchanged, when no digit follows or the number does
// not fit an int.
bool ScanInt(const char* text, long* v);

// Formats v as "%<width>.<precision>f" does: fixed notation, padded on the
// left with spaces to `width` characters. Returns the length, or 0 when buf
// is too small.
int FormatFixed(char* buf, int size, double v, int width, int precision);
// Reads the number at the start of text as sscanf's "%f" does: white space,
// an optional sign, digits with an optional point and exponent, ignoring
// whatever comes after them. False, with *v unchanged, when no number starts
// the text or it is not a finite float.
bool ScanFloat(const char* text, float* v);

// Parse a whole string (no surrounding text allowed) in "C" conventions.
bool ParseInt(const char* text, long* v);
bool ParseUnsigned(const char* text, unsigned long* v);
bool ParseFloat(const char* text, float* v);
