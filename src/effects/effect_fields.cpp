/*
 * Describes each settings class's fields as constant rows, one table per type, gathered in kTypes
 * by type id. Lookups by id or by name walk these tables, and the range helpers read and clamp int
 * and float members through each row's address function. Field<Member> picks a row's kind from the
 * member's type at compile time, so a row reaches its member from a CEffectSettings pointer alone.
 * Only int and float rows are ever range-checked or clamped.
 */
#include "effects/effect_fields.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "effects/background_settings.h"
#include "effects/bevel_settings.h"
#include "effects/blur_settings.h"
#include "effects/branch_settings.h"
#include "effects/effect_limits.h"
#include "effects/extrude_settings.h"
#include "effects/highlight_settings.h"
#include "effects/lens_flare_settings.h"
#include "effects/marble_settings.h"
#include "effects/noise_settings.h"
#include "effects/offset_settings.h"
#include "effects/outline_settings.h"
#include "effects/settings_member.h"
#include "effects/shadow_settings.h"
#include "effects/star_settings.h"
#include "effects/tag_settings.h"

namespace {

constexpr unsigned kStoredSettable = kStoredField | kSettableField;
constexpr unsigned kStoredSettableLength = kStoredSettable | kLengthField;

// The bounds of a field without a range (low above high).
constexpr double kAnyLow = 1, kAnyHigh = 0;

// A row for a member of a settings class. Its kind follows the member's type
// unless given: 32-bit unsigned words are colours, signed integers whole
// numbers, floats numbers, points points.
template <auto Member>
constexpr EffectField Field(const char* name, unsigned use, double low = kAnyLow,
                            double high = kAnyHigh) {
  using Type = typename MemberOf<decltype(Member)>::Type;
  // Any other member type stops compilation, so a member of a new type needs both an entry here
  // and a branch in the kind chain below.
  static_assert(std::is_same_v<Type, std::uint32_t> || std::is_same_v<Type, std::int32_t> ||
                std::is_same_v<Type, float> || std::is_same_v<Type, RPoint2> ||
                std::is_same_v<Type, RPoint3> || std::is_same_v<Type, char[kSettingsNameSize]> ||
                std::is_same_v<Type, CEffectSettings*>);
  // Given the assertion above, only a char[kSettingsNameSize] member reaches the final kName; an
  // std::int32_t member gets kInt and is clamped as a whole number.
  const FieldKind kind = std::is_same_v<Type, std::uint32_t>  ? FieldKind::kColour
                         : std::is_same_v<Type, std::int32_t> ? FieldKind::kInt
                         : std::is_same_v<Type, float>        ? FieldKind::kFloat
                         : std::is_same_v<Type, RPoint2>      ? FieldKind::kPoint2
                         : std::is_same_v<Type, RPoint3>      ? FieldKind::kPoint3
                         : std::is_same_v<Type, CEffectSettings*> ? FieldKind::kList
                                                                  : FieldKind::kName;
  // The default ends (low 1, high 0) make HasRange false, so the row takes any value; the row
  // keeps a pointer to MemberAddress<Member>, which the helpers below call with the settings
  // object.
  return {name, kind, low, high, &MemberAddress<Member>, use};
}

// A unit direction.
template <auto Member>
constexpr EffectField Direction(const char* name, unsigned use) {
  EffectField f = Field<Member>(name, use);
  // Field still asserts the member type; the new kind falls outside IsNumber, so the range helpers
  // skip the row.
  f.kind = FieldKind::kDirection;
  return f;
}

// Returns the object itself, so a compound row's address function gives its reader the whole
// settings object rather than one member.
void* WholeObject(CEffectSettings* s) { return s; }

// A field made of several members (a ramp, the matrices, the flare
// elements), reached through the object itself.
constexpr EffectField Compound(const char* name, FieldKind kind, unsigned use = kStoredField) {
  // Compound rows have no range and default to stored only; the extrusion's matrices alone also
  // pass kLengthField.
  return {name, kind, kAnyLow, kAnyHigh, &WholeObject, use};
}

// A double copy of kMaxEffectWidth, used as the high end of the width rows and as both ends of the
// offset distance.
constexpr double kWidth = kMaxEffectWidth;

constexpr EffectField kContourGradientFields[] = {
    Compound("ramp", FieldKind::kRamp),
};
// A marble turbulence or speed of 12 is clamped to 10; the ramp row has no range.
constexpr EffectField kMarbleFields[] = {
    Field<&CMarbleSettings::turbulence>("turbulence", kStoredSettable, 0, 10),
    Field<&CMarbleSettings::speed>("speed", kStoredSettable, 0, 10),
    Field<&CMarbleSettings::angle>("angle", kStoredSettable, -7, 7),
    Compound("ramp", FieldKind::kRamp),
};
constexpr EffectField kNoiseFields[] = {
    Field<&CNoiseSettings::color>("color", kStoredSettable),
    Field<&CNoiseSettings::amount>("amount", kStoredSettable, 0, 1),
    Field<&CNoiseSettings::applyType>("applyType", kStoredSettable, 0, 2),
};
// Width is stored, settable and a length; a record width of 800 is brought down to 500 when read.
constexpr EffectField kOutlineFields[] = {
    Field<&COutlineSettings::color>("color", kStoredSettable),
    Field<&COutlineSettings::width>("width", kStoredSettableLength, 0, kWidth),
    Field<&COutlineSettings::placement>("placement", kStoredSettable, 0, 2),
};
constexpr EffectField kBlurFields[] = {
    Field<&CBlurSettings::objectColor>("objectColor", kStoredSettable),
    Field<&CBlurSettings::fadeColor>("fadeColor", kStoredSettable),
    Field<&CBlurSettings::width>("width", kStoredSettableLength, 0, kWidth),
    Field<&CBlurSettings::blendAlpha>("blendAlpha", kStoredSettable, 0, 1),
    Field<&CBlurSettings::returnShape>("returnShape", kStoredSettable, 0, 1),
};
constexpr EffectField kHighlightFields[] = {
    Field<&CHighlightSettings::color>("color", kStoredSettable),
    Field<&CHighlightSettings::size>("size", kStoredSettable, 0, 10),
    Field<&CHighlightSettings::lightPosition>("lightPosition", kStoredField),
    Field<&CHighlightSettings::shininess>("shininess", kStoredSettable, 0, 100),
    Field<&CHighlightSettings::applyType>("applyType", kStoredSettable, 0, 2),
};
// children is a CEffectSettings* and so a kList row; the range helpers skip it, and nested objects
// are clamped only as their own records are read.
constexpr EffectField kBranchFields[] = {
    Field<&CBranchSettings::name>("name", kStoredField),
    Field<&CBranchSettings::children>("children", kStoredField),
};
constexpr EffectField kBevelFields[] = {
    Field<&CBevelSettings::option1>("option1", kStoredField),
    Field<&CBevelSettings::lightVector>("lightVector", kStoredField),
    Field<&CBevelSettings::spare1>("spare1", kStoredField),
    Field<&CBevelSettings::spare2>("spare2", kStoredField),
    Field<&CBevelSettings::size>("size", kStoredSettableLength, 0, 50),
    Field<&CBevelSettings::color>("color", kStoredSettable),
    Field<&CBevelSettings::shininess>("shininess", kStoredSettable, 0.5, 5),
    Field<&CBevelSettings::applyType>("applyType", kStoredSettable, 0, 2),
    Field<&CBevelSettings::option3>("option3", kStoredField),
};
constexpr EffectField kShadowFields[] = {
    Field<&CShadowSettings::objectColor>("objectColor", kStoredSettable),
    Field<&CShadowSettings::fadeColor>("fadeColor", kStoredSettable),
    Field<&CShadowSettings::width>("width", kStoredSettableLength, 0, kWidth),
    Field<&CShadowSettings::blendAlpha>("blendAlpha", kStoredSettable, 0, 1),
    Field<&CShadowSettings::extra>("extra", kStoredField),
    Field<&CShadowSettings::softness>("softness", kStoredSettable, 0, 1),
    Field<&CShadowSettings::falloff>("falloff", kStoredSettable, 0, 1),
};
// The flare's elements are described in look files.
constexpr EffectField kLensFlareFields[] = {
    Field<&CLensFlareSettings::angle>("angle", kStoredSettable, -7, 7),
    Field<&CLensFlareSettings::referenceSize>("referenceSize", kStoredSettable, 1, 100000),
    Field<&CLensFlareSettings::applyType>("applyType", kStoredSettable, 0, 2),
    Compound("elements", FieldKind::kFlare),
};
constexpr EffectField kTagFields[] = {
    Field<&CTagSettings::name>("name", kStoredField),
    Field<&CTagSettings::layer>("layer", kStoredField),
    Field<&CTagSettings::merge>("merge", kStoredField),
    Field<&CTagSettings::effects>("effects", kStoredField),
};
// Shininess, the light and edge colours and the edge switch are the
// dialog's and the command line's only: the record does not hold them.
constexpr EffectField kExtrudeFields[] = {
    Direction<&CExtrudeSettings::lightDirection>("lightDirection", kStoredSettable),
    Field<&CExtrudeSettings::extrudeDepth>("extrudeDepth", kStoredSettableLength, 0, 1000),
    Field<&CExtrudeSettings::frontColor>("frontColor", kStoredSettable),
    Field<&CExtrudeSettings::extrudeBackground>("extrudeBackground", kStoredField),
    Field<&CExtrudeSettings::sideColor>("sideColor", kStoredSettable),
    Field<&CExtrudeSettings::extrudeFlag>("extrudeFlag", kStoredField),
    Compound("matrices", FieldKind::kMatrices, kStoredField | kLengthField),
    Field<&CExtrudeSettings::shininess>("shininess", kSettableField, 0, 100),
    Field<&CExtrudeSettings::lightColor>("lightColor", kSettableField),
    Field<&CExtrudeSettings::edgeColor>("edgeColor", kSettableField),
    Field<&CExtrudeSettings::drawEdges>("drawEdges", kSettableField, 0, 1),
};
constexpr EffectField kStarFields[] = {
    Field<&CStarSettings::density>("density", kStoredSettable, 0, 1),
    Field<&CStarSettings::starSize>("starSize", kStoredSettableLength, 0, 1000),
    Field<&CStarSettings::starSpare>("starSpare", kStoredField),
    Field<&CStarSettings::rayLength>("rayLength", kStoredSettableLength, 0, 1000),
    Field<&CStarSettings::starWeight>("starWeight", kStoredSettable, 0, 1),
    Field<&CStarSettings::color>("color", kStoredSettable),
};
constexpr EffectField kBackgroundFields[] = {
    Field<&CBackgroundSettings::kind>("kind", kStoredField, 0, 2),
    Field<&CBackgroundSettings::color>("color", kStoredField),
    Field<&CBackgroundSettings::boundaryWidth>("boundaryWidth", kStoredField | kLengthField, 0,
                                               kMaxBackgroundBoundary),
    Field<&CBackgroundSettings::boundaryHeight>("boundaryHeight", kStoredField | kLengthField, 0,
                                                kMaxBackgroundBoundary),
    Field<&CBackgroundSettings::effects>("effects", kStoredField),
};
// The only row with a negative low end: a distance of -700 is clamped to -500, one of 700 to 500.
constexpr EffectField kOffsetFields[] = {
    Field<&COffsetSettings::distance>("distance", kStoredSettableLength, -kWidth, kWidth),
};

template <std::size_t N>
constexpr EffectFieldSpan Span(const EffectField (&fields)[N]) {
  return {fields, fields + N};
}

struct EffectType {
  const char* name;
  bool named;  // an effect of its own
  EffectFieldSpan fields;
};

// Indexed by type id.
const EffectType kTypes[kEffectTypeCount] = {
    {"contour-gradient", true, Span(kContourGradientFields)},
    {"marble", true, Span(kMarbleFields)},
    {"noise", true, Span(kNoiseFields)},
    {"outline", true, Span(kOutlineFields)},
    {"blur", true, Span(kBlurFields)},
    {"highlight", true, Span(kHighlightFields)},
    {"branch", false, Span(kBranchFields)},
    {"bevel", true, Span(kBevelFields)},
    {"shadow", true, Span(kShadowFields)},
    {"lens-flare", true, Span(kLensFlareFields)},
    {"tag", false, Span(kTagFields)},
    {"extrude", true, Span(kExtrudeFields)},
    {"raster", false, {}},
    {"star", true, Span(kStarFields)},
    {"background", false, Span(kBackgroundFields)},
    {"offset", true, Span(kOffsetFields)},
};

// Ids outside 0..kEffectTypeCount-1, such as the -1 that EffectTypeOfKeyName returns for an
// unknown name, give null.
const EffectType* TypeOf(int typeId) {
  return typeId >= 0 && typeId < kEffectTypeCount ? &kTypes[typeId] : nullptr;
}

// Colour words are unsigned 32-bit members of kind kColour, so they are never range-checked.
bool IsNumber(const EffectField& f) { return f.kind == FieldKind::kInt || f.kind == FieldKind::kFloat; }

}  // namespace

EffectFieldSpan EffectFields(int typeId) {
  const EffectType* type = TypeOf(typeId);
  return type ? type->fields : EffectFieldSpan{};
}

// A linear scan comparing with strcmp; name must not be null, and the first row whose name matches
// is returned.
const EffectField* FindEffectField(int typeId, const char* name) {
  const EffectFieldSpan fields = EffectFields(typeId);
  for (const EffectField* f = fields.begin; f != fields.end; ++f) {
    if (std::strcmp(f->name, name) == 0) return f;
  }
  return nullptr;
}

const char* EffectKeyName(int typeId) {
  const EffectType* type = TypeOf(typeId);
  return type ? type->name : nullptr;
}

// A case-sensitive scan of kTypes; the index where the name matches is the type id, since kTypes
// is indexed by id.
int EffectTypeOfKeyName(const char* name) {
  for (int id = 0; id < kEffectTypeCount; ++id) {
    if (std::strcmp(kTypes[id].name, name) == 0) return id;
  }
  return -1;
}

bool IsNamedEffect(int typeId) {
  const EffectType* type = TypeOf(typeId);
  return type && type->named;
}

// Every kind other than kInt is read as a float, so callers pass only rows that IsNumber accepts,
// as both functions below do.
double FieldNumber(const EffectField& field, CEffectSettings* settings) {
  const void* p = field.address(settings);
  return field.kind == FieldKind::kInt ? *static_cast<const std::int32_t*>(p)
                                       : *static_cast<const float*>(p);
}

// A row without a range accepts any value; with a range both ends are inclusive, and a NaN fails
// both comparisons and so is out of range.
bool FieldInRange(const EffectField& field, double value) {
  return !field.HasRange() || (value >= field.low && value <= field.high);
}

// Walks the rows in table order and returns the first number row out of range: with marble
// turbulence 12 it returns that row and sets *value to 12. *value is left untouched when null is
// returned.
const EffectField* FirstFieldOutOfRange(CEffectSettings* settings, double* value) {
  const EffectFieldSpan fields = EffectFields(settings->GetTypeID());
  for (const EffectField* f = fields.begin; f != fields.end; ++f) {
    if (!IsNumber(*f)) continue;
    const double v = FieldNumber(*f, settings);
    if (!FieldInRange(*f, v)) {
      *value = v;
      return f;
    }
  }
  return nullptr;
}

int ClampEffectFields(CEffectSettings* settings) {
  int changed = 0;
  const EffectFieldSpan fields = EffectFields(settings->GetTypeID());
  for (const EffectField* f = fields.begin; f != fields.end; ++f) {
    if (!IsNumber(*f) || !f->HasRange()) continue;
    const double v = FieldNumber(*f, settings);
    // A value in range, ends included, is left alone; otherwise a value above the range takes the
    // high end and any other the low end, so a NaN fails v > high and takes the low end, a bevel
    // shininess of 0.2 becomes 0.5 and one of 9 becomes 5.
    if (FieldInRange(*f, v)) continue;
    // The range ends are whole numbers for int fields and floats for float
    // fields, so either end is stored exactly.
    const double clamped = v > f->high ? f->high : f->low;
    void* p = f->address(settings);
    // The value is stored back in the member's own type, the row's kind choosing int or float.
    if (f->kind == FieldKind::kInt) *static_cast<std::int32_t*>(p) = static_cast<std::int32_t>(clamped);
    else *static_cast<float*>(p) = static_cast<float>(clamped);
    ++changed;
  }
  // The number of members changed: 0 when all were in range or the type has no rows.
  return changed;
}
