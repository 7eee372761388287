// Text lines of the effect records that hold more than one value or a name:
// "%d %d\n", "%f %f\n", "%d %f %f\n", colour-ramp stops "%f, %u\n" and names
// "%s\n". Numbers use "C" conventions whatever the process locale, like
// base/text_io.h, on which the readers build.
#pragma once

#include <cstdint>
#include <cstdio>

// Size of the name field of branches and tags, terminating NUL included.
constexpr int kSettingsNameSize = 256;
// Stops a settings ramp can hold.
constexpr int kMaxRampStops = 64;

bool WriteIntPairLine(std::FILE* f, long a, long b);               // "%d %d\n"
bool ReadIntPair(std::FILE* f, int* a, int* b);
bool WriteFloatPairLine(std::FILE* f, double a, double b);         // "%f %f\n"
bool ReadFloatPair(std::FILE* f, float* a, float* b);
bool WriteIntFloatPairLine(std::FILE* f, long k, double a, double b);  // "%d %f %f\n"
bool ReadIntFloatPair(std::FILE* f, int* k, float* a, float* b);

// A colour ramp: the stop count "%d\n", then one "%f, %u\n" line (position,
// colour) per stop. The reader rejects a count outside 0..kMaxRampStops.
bool WriteRamp(std::FILE* f, const std::uint32_t* colors, const float* positions, int count);
bool ReadRamp(std::FILE* f, std::uint32_t* colors, float* positions, std::int32_t* count);

// Writes a name as one token so that it reads back: white space becomes '_'
// and an empty name is written as `fallback`.
bool WriteNameLine(std::FILE* f, const char* name, const char* fallback);
// Reads one white-space delimited token into name[kSettingsNameSize]. A
// longer token is cut to kSettingsNameSize - 1 bytes; the rest is skipped.
// False at the end of the input.
bool ReadName(std::FILE* f, char* name);
