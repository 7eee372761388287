// The fields of every settings class, described once for everything that
// reads, writes or edits looks: the record readers bring every value into
// its range through here, and the JSON looks, the command line and the
// dialogs name, show and check fields by these rows.
//
// A row gives the field's name (as JSON looks and `--set` spell it), its
// kind, the range of values that renders sensibly (numbers only), where it
// lies in a settings object, whether it is stored in records and JSON looks,
// whether the command line may set it on its own, and whether it is a
// length that grows with the shapes when a look is drawn larger.
#pragma once

#include <cstdint>

#include "effects/effect_settings.h"

enum class FieldKind {
  kInt,        // std::int32_t
  kColour,     // std::uint32_t colour word 0xAABBGGRR
  kFloat,      // float
  kPoint2,     // RPoint2
  kDirection,  // RPoint2 of unit length
  kPoint3,     // RPoint3
  kName,       // char[kSettingsNameSize], one word
  kRamp,       // the colour ramp of a contour gradient or marble
  kList,       // an owned effect list (CEffectSettings*)
  kMatrices,   // an extrusion's object and view matrices
  kFlare,      // a lens flare's elements
};

// What a field is for.
enum FieldUse : unsigned {
  kStoredField = 1,    // in the record and in JSON looks
  kSettableField = 2,  // `--set` and the dialogs change it on its own
  kLengthField = 4,    // a length in document units: grows with the shapes
};

struct EffectField {
  const char* name;
  FieldKind kind;
  // Inclusive range of an int or float field; low > high: any value (fields
  // kept only for the dialogs and carried unchanged).
  double low, high;
  void* (*address)(CEffectSettings*);
  unsigned use;

  bool HasRange() const { return low <= high; }
  bool Stored() const { return (use & kStoredField) != 0; }
  bool Settable() const { return (use & kSettableField) != 0; }
  bool Length() const { return (use & kLengthField) != 0; }
};

struct EffectFieldSpan {
  const EffectField* begin = nullptr;
  const EffectField* end = nullptr;
};

// Largest background margin, in units on each side.
constexpr int kMaxBackgroundBoundary = 10000;

// The fields of a type id (0..15) in record order (fields kept out of the
// record last); none for the raster mark and unknown ids.
EffectFieldSpan EffectFields(int typeId);

// The field of the type with that name, or null.
const EffectField* FindEffectField(int typeId, const char* name);

// The name of a type id in JSON looks and on the command line ("blur",
// "lens-flare", "branch", "tag", "raster", "background"...); null for an
// unknown id.
const char* EffectKeyName(int typeId);
// The type id of such a name, or -1.
int EffectTypeOfKeyName(const char* name);
// True for the types that are effects of their own, which a look can be
// built from by name: not branches, tags, raster marks or backgrounds.
bool IsNamedEffect(int typeId);

// The value of an int or float field as a number.
double FieldNumber(const EffectField& field, CEffectSettings* settings);
bool FieldInRange(const EffectField& field, double value);

// The first field of the object (not of the lists it holds) whose value is
// out of its range, with that value in *value; null when every value is in
// range.
const EffectField* FirstFieldOutOfRange(CEffectSettings* settings, double* value);

// Brings every ranged value of the object (not of the lists it holds) into
// its range: the nearest end of it, the low end for a float that is not a
// number. Returns the number of values changed.
int ClampEffectFields(CEffectSettings* settings);
