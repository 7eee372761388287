/*
 * Defines its own table of the command-line effects and their fields, with the lookups over it.
 * Each NamedEffect pairs a command word and type id with a span of EffectField entries. Each entry
 * holds a field's name, kind, inclusive range and a function that finds the member inside a
 * settings object. The name, listing and setting functions walk kEffects in table order.
 * CheckEffectValues follows a settings list through next and checks each numeric field of each
 * listed effect against its range.
 */
#include "cli/effect_fields.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "base/text_io.h"
#include "cli/colour_arg.h"
#include "cli/point_arg.h"
#include "cli/settings_member.h"
#include "effects/bevel_settings.h"
#include "effects/blur_settings.h"
#include "effects/effect_limits.h"
#include "effects/effect_list.h"
#include "effects/extrude_settings.h"
#include "effects/highlight_settings.h"
#include "effects/lens_flare_settings.h"
#include "effects/marble_settings.h"
#include "effects/noise_settings.h"
#include "effects/offset_settings.h"
#include "effects/outline_settings.h"
#include "effects/shadow_settings.h"
#include "effects/star_settings.h"

namespace {

// The kind decides how --set text is parsed and whether a range applies; colours and directions
// never consult one.
enum class FieldKind { kColour, kInt, kFloat, kDirection };

struct EffectField {
  const char* name;
  FieldKind kind;
  double low, high;  // inclusive; unused for colours
  // Returns a pointer into the given settings object whose real type is fixed by kind: uint32_t,
  // int32_t, float or RPoint2.
  void* (*address)(CEffectSettings*);
};

// A field entry whose kind follows the member's type: 32-bit unsigned words
// are colours, signed integers whole numbers, floats decimal numbers, points
// unit directions.
template <auto Member>
constexpr EffectField Field(const char* name, double low = 0, double high = 0) {
  using Type = typename MemberOf<decltype(Member)>::Type;
  // A member of any other type fails to compile. kInt is the last choice of the chain below, so
  // after this assert only std::int32_t reaches it.
  static_assert(std::is_same_v<Type, std::uint32_t> || std::is_same_v<Type, std::int32_t> ||
                std::is_same_v<Type, float> || std::is_same_v<Type, RPoint2>);
  FieldKind kind = std::is_same_v<Type, std::uint32_t> ? FieldKind::kColour
                   : std::is_same_v<Type, float>       ? FieldKind::kFloat
                   : std::is_same_v<Type, RPoint2>     ? FieldKind::kDirection
                                                       : FieldKind::kInt;
  // &MemberAddress<Member> is one function per member, so entries for different settings classes
  // share a single pointer type.
  return {name, kind, low, high, &MemberAddress<Member>};
}

// Colour entries keep the default 0..0 range, which neither StoreField nor CheckOne reads.
constexpr EffectField kBlurFields[] = {
    Field<&CBlurSettings::objectColor>("objectColor"),
    Field<&CBlurSettings::fadeColor>("fadeColor"),
    Field<&CBlurSettings::width>("width", 0, kMaxEffectWidth),
    Field<&CBlurSettings::blendAlpha>("blendAlpha", 0, 1),
    Field<&CBlurSettings::returnShape>("returnShape", 0, 1),
};
constexpr EffectField kShadowFields[] = {
    Field<&CShadowSettings::objectColor>("objectColor"),
    Field<&CShadowSettings::fadeColor>("fadeColor"),
    Field<&CShadowSettings::blendAlpha>("blendAlpha", 0, 1),
    Field<&CShadowSettings::width>("width", 0, kMaxEffectWidth),
    Field<&CShadowSettings::softness>("softness", 0, 1),
    Field<&CShadowSettings::falloff>("falloff", 0, 1),
};
constexpr EffectField kOutlineFields[] = {
    Field<&COutlineSettings::color>("color"),
    Field<&COutlineSettings::width>("width", 0, kMaxEffectWidth),
    Field<&COutlineSettings::placement>("placement", 0, 2),
};
// distance is symmetric about zero, so both signs pass the range check.
constexpr EffectField kOffsetFields[] = {
    Field<&COffsetSettings::distance>("distance", -kMaxEffectWidth, kMaxEffectWidth),
};
constexpr EffectField kNoiseFields[] = {
    Field<&CNoiseSettings::color>("color"),
    Field<&CNoiseSettings::amount>("amount", 0, 1),
    Field<&CNoiseSettings::applyType>("applyType", 0, 2),
};
constexpr EffectField kMarbleFields[] = {
    Field<&CMarbleSettings::turbulence>("turbulence", 0, 10),
    Field<&CMarbleSettings::speed>("speed", 0, 10),
    Field<&CMarbleSettings::angle>("angle", -7, 7),
};
constexpr EffectField kHighlightFields[] = {
    Field<&CHighlightSettings::color>("color"),
    Field<&CHighlightSettings::size>("size", 0, 10),
    Field<&CHighlightSettings::shininess>("shininess", 0, 100),
    Field<&CHighlightSettings::applyType>("applyType", 0, 2),
};
// The bevel's shininess starts at 0.5, so "--set shininess=0" fails here although highlight and
// extrude accept 0.
constexpr EffectField kBevelFields[] = {
    Field<&CBevelSettings::size>("size", 0, 50),
    Field<&CBevelSettings::color>("color"),
    Field<&CBevelSettings::shininess>("shininess", 0.5, 5),
    Field<&CBevelSettings::applyType>("applyType", 0, 2),
};
// lightDirection has no range; StoreDirection scales any nonzero X,Y to unit length.
constexpr EffectField kExtrudeFields[] = {
    Field<&CExtrudeSettings::extrudeDepth>("extrudeDepth", 0, 1000),
    Field<&CExtrudeSettings::shininess>("shininess", 0, 100),
    Field<&CExtrudeSettings::lightDirection>("lightDirection"),
    Field<&CExtrudeSettings::frontColor>("frontColor"),
    Field<&CExtrudeSettings::sideColor>("sideColor"),
    Field<&CExtrudeSettings::lightColor>("lightColor"),
    Field<&CExtrudeSettings::edgeColor>("edgeColor"),
    Field<&CExtrudeSettings::drawEdges>("drawEdges", 0, 1),
};
// The flare's elements are described in look files.
constexpr EffectField kLensFlareFields[] = {
    Field<&CLensFlareSettings::angle>("angle", -7, 7),
    Field<&CLensFlareSettings::referenceSize>("referenceSize", 1, 100000),
    Field<&CLensFlareSettings::applyType>("applyType", 0, 2),
};
constexpr EffectField kStarFields[] = {
    Field<&CStarSettings::density>("density", 0, 1),
    Field<&CStarSettings::starSize>("starSize", 0, 1000),
    Field<&CStarSettings::starWeight>("starWeight", 0, 1),
    Field<&CStarSettings::rayLength>("rayLength", 0, 1000),
    Field<&CStarSettings::color>("color"),
};

// A half-open range [begin, end). The default pair of nulls is an empty span, as contour-gradient
// uses.
struct FieldSpan {
  const EffectField* begin = nullptr;
  const EffectField* end = nullptr;
};

// N comes from the array's type, so the span covers the whole table.
template <std::size_t N>
constexpr FieldSpan Span(const EffectField (&fields)[N]) {
  return {fields, fields + N};
}

// name is the command-line word. The order of kEffects is also the order of EffectNameList and
// EffectListing.
struct NamedEffect {
  const char* name;
  int typeId;
  FieldSpan fields;
};

// Effects a look can be built from on the command line; branches, tags,
// raster marks and backgrounds are not effects of their own.
const NamedEffect kEffects[] = {
    {"blur", kBlurEffect, Span(kBlurFields)},
    {"shadow", kShadowEffect, Span(kShadowFields)},
    {"outline", kOutlineEffect, Span(kOutlineFields)},
    {"offset", kOffsetEffect, Span(kOffsetFields)},
    {"noise", kNoiseEffect, Span(kNoiseFields)},
    {"contour-gradient", kContourGradientEffect, {}},
    {"marble", kMarbleEffect, Span(kMarbleFields)},
    {"highlight", kHighlightEffect, Span(kHighlightFields)},
    {"bevel", kBevelEffect, Span(kBevelFields)},
    {"extrude", kExtrudeEffect, Span(kExtrudeFields)},
    {"star", kStarEffect, Span(kStarFields)},
    {"lens-flare", kLensFlareEffect, Span(kLensFlareFields)},
};

// Linear search in which the first entry with the id wins. A type not in the table gives null,
// which callers treat as an effect without command-line fields.
const NamedEffect* FindEffect(int typeId) {
  for (const NamedEffect& e : kEffects) {
    if (e.typeId == typeId) return &e;
  }
  return nullptr;
}

// Exact, case-sensitive match, so "Width" does not find width.
const EffectField* FindField(const NamedEffect& effect, const std::string& name) {
  for (const EffectField* f = effect.fields.begin; f != effect.fields.end; ++f) {
    if (name == f->name) return f;
  }
  return nullptr;
}

// Every field of the effect, or "none" for an empty span such as contour-gradient's.
std::string FieldNames(const NamedEffect& effect) {
  std::string names;
  for (const EffectField* f = effect.fields.begin; f != effect.fields.end; ++f) {
    names += (names.empty() ? "" : ", ") + std::string(f->name);
  }
  return names.empty() ? "none" : names;
}

// Uses %g style, so 0.5 reads "0.5" and 100000 reads "100000". The result is "?" when FormatFloat
// returns 0.
std::string FormatNumber(double v) {
  char buf[64];
  return FormatFloat(buf, sizeof buf, v, 'g') ? buf : "?";
}

// For example, the bevel's shininess gives "0.5..5" and referenceSize gives "1..100000".
std::string RangeText(const EffectField& f) {
  return FormatNumber(f.low) + ".." + FormatNumber(f.high);
}

// A direction "X,Y" of any nonzero length, stored at unit length.
bool StoreDirection(const std::string& text, RPoint2* direction) {
  float x = 0, y = 0;
  if (!ParsePointArg(text.c_str(), &x, &y)) return false;
  // Dividing by the double length turns 3,4 into 0.6,0.8. Infinite components fail the isfinite
  // test, and NaN or lengths up to 1e-6 fail the first test.
  const double length = std::hypot(double(x), double(y));
  if (!(length > 1e-6) || !std::isfinite(length)) return false;
  *direction = RPoint2(float(x / length), float(y / length));
  return true;
}

// The field's current value as a number; colours and directions are never
// out of range.
double FieldValue(const EffectField& f, CEffectSettings* settings) {
  // Every kind but kInt is read as a float, so colours and directions must not be passed; CheckOne
  // skips them first.
  void* p = f.address(settings);
  return f.kind == FieldKind::kInt ? *static_cast<std::int32_t*>(p) : *static_cast<float*>(p);
}

// Both bounds are inclusive; a NaN v fails both comparisons and counts as out of range.
bool InRange(const EffectField& f, double v) { return v >= f.low && v <= f.high; }

// Parses the text by the field's kind and stores it when it is in range.
bool StoreField(const EffectField& f, CEffectSettings* settings, const std::string& text) {
  void* p = f.address(settings);
  // Colours skip any range check and are parsed by ParseColourArg straight into the member.
  if (f.kind == FieldKind::kColour) {
    return ParseColourArg(text.c_str(), static_cast<std::uint32_t*>(p));
  }
  if (f.kind == FieldKind::kDirection) return StoreDirection(text, static_cast<RPoint2*>(p));
  if (f.kind == FieldKind::kInt) {
    long v = 0;
    // The long is checked against the bounds before it is narrowed to int32_t.
    if (!ParseInt(text.c_str(), &v) || !InRange(f, static_cast<double>(v))) return false;
    *static_cast<std::int32_t*>(p) = static_cast<std::int32_t>(v);
    return true;
  }
  // Only kFloat reaches this point, since every other kind has returned above.
  float v = 0;
  if (!ParseFloat(text.c_str(), &v) || !InRange(f, v)) return false;
  *static_cast<float*>(p) = v;
  return true;
}

// The text follows "is not" in SetEffectField's message, as in "marble angle: 'x' is not a number
// in -7..7".
std::string ExpectedText(const EffectField& f) {
  switch (f.kind) {
    case FieldKind::kColour: return "a colour (#rrggbb, #rrggbbaa or a colour word)";
    case FieldKind::kInt: return "a whole number in " + RangeText(f);
    case FieldKind::kFloat: return "a number in " + RangeText(f);
    case FieldKind::kDirection: return "a direction X,Y other than 0,0";
  }
  // Reached only when f.kind holds a value outside the four enumerators.
  return "";
}

// Checks the current values of one object rather than text, and types not in kEffects pass
// unchecked. The first field out of range ends the check with a message such as "blur blendAlpha 2
// is out of range 0..1".
bool CheckOne(CEffectSettings* settings, std::string* error) {
  const NamedEffect* effect = FindEffect(settings->GetTypeID());
  if (!effect) return true;
  for (const EffectField* f = effect->fields.begin; f != effect->fields.end; ++f) {
    if (f->kind == FieldKind::kColour || f->kind == FieldKind::kDirection) continue;
    double v = FieldValue(*f, settings);
    if (!InRange(*f, v)) {
      *error = std::string(effect->name) + " " + f->name + " " + FormatNumber(v) +
               " is out of range " + RangeText(*f);
      return false;
    }
  }
  return true;
}

}  // namespace

// Null for a type outside kEffects, so callers can tell command-line effects from the others.
const char* CommandEffectName(int typeId) {
  const NamedEffect* e = FindEffect(typeId);
  return e ? e->name : nullptr;
}

std::string EffectNameList() {
  std::string names;
  for (const NamedEffect& e : kEffects) names += (names.empty() ? "" : ", ") + std::string(e.name);
  return names;
}

std::string EffectListing(bool all) {
  std::string text;
  for (const NamedEffect& e : kEffects) {
    // Each default object is built only to ask CanRender; a null result counts as not rendering.
    CEffectSettings* settings = NewEffectSettings(e.typeId);
    bool renders = settings && settings->CanRender();
    delete settings;
    if (renders || all) text += std::string(e.name) + (renders ? "\n" : " (cannot render yet)\n");
  }
  return text;
}

CEffectSettings* NewNamedEffect(const std::string& name, std::string* error) {
  // Names are matched exactly against kEffects; the first match is created with its type's
  // defaults.
  for (const NamedEffect& e : kEffects) {
    if (name != e.name) continue;
    CEffectSettings* settings = NewEffectSettings(e.typeId);
    // A failed allocation still returns from inside the loop, with null and the out-of-memory
    // message.
    if (!settings) *error = "out of memory";
    return settings;
  }
  *error = "unknown effect '" + name + "' (effects: " + EffectNameList() + ")";
  return nullptr;
}

bool SetEffectField(CEffectSettings* settings, const std::string& field,
                    const std::string& value, std::string* error) {
  const NamedEffect* effect = FindEffect(settings->GetTypeID());
  const EffectField* f = effect ? FindField(*effect, field) : nullptr;
  if (!f) {
    // A type outside kEffects is named by EffectName and offered no fields.
    std::string name = effect ? effect->name : EffectName(settings->GetTypeID());
    *error = "unknown field '" + field + "' of " + name + " (fields: " +
             (effect ? FieldNames(*effect) : "none") + ")";
    return false;
  }
  // effect is non-null here, because f can only have been found through it.
  if (StoreField(*f, settings, value)) return true;
  *error = std::string(effect->name) + " " + f->name + ": '" + value + "' is not " + ExpectedText(*f);
  return false;
}

// Walks the whole chain through next, and an empty list gives true. The first failing object stops
// the walk, leaving its message in *error.
bool CheckEffectValues(CEffectSettings* list, std::string* error) {
  for (CEffectSettings* s = list; s; s = s->next) {
    if (!CheckOne(s, error)) return false;
  }
  return true;
}
