/*
 * Maps command-line effect names and --set fields onto effect settings through the shared field
 * description. EffectFields gives a type's field span, FindEffectField finds a field by name, and
 * FieldInRange and FieldRangeText supply its bounds. kListedEffects fixes the order of every
 * listing, and failures come back as one-line messages.
 */
#include "cli/effect_args.h"

#include <cmath>
#include <cstdint>

#include "base/text_io.h"
#include "cli/point_arg.h"
#include "effects/effect_fields.h"
#include "effects/effect_list.h"
#include "geometry/point.h"
#include "io/colour_text.h"
#include "io/field_text.h"

namespace {

// The effects in the order the command lists them: the simple shape effects
// first, the generated images and lighting after.
constexpr int kListedEffects[] = {kBlurEffect,      kShadowEffect,   kOutlineEffect,
                                  kOffsetEffect,    kNoiseEffect,    kContourGradientEffect,
                                  kMarbleEffect,    kHighlightEffect, kBevelEffect,
                                  kExtrudeEffect,   kStarEffect,     kLensFlareEffect};

// The fields --set names, comma separated; "none" when there are none.
std::string SettableFieldNames(int typeId) {
  // Fields that are not Settable are left out, matching SetEffectField, which refuses them.
  std::string names;
  const EffectFieldSpan fields = EffectFields(typeId);
  for (const EffectField* f = fields.begin; f != fields.end; ++f) {
    if (f->Settable()) names += (names.empty() ? "" : ", ") + std::string(f->name);
  }
  return names.empty() ? "none" : names;
}

// A direction "X,Y" of any nonzero length, stored at unit length.
bool StoreDirection(const std::string& text, RPoint2* direction) {
  float x = 0, y = 0;
  if (!ParsePointArg(text.c_str(), &x, &y)) return false;
  // The length is taken in double. A length of 1e-6 or less, NaN or infinity is refused, so "0,0"
  // fails and "3,4" is stored as 0.6,0.8.
  const double length = std::hypot(double(x), double(y));
  if (!(length > 1e-6) || !std::isfinite(length)) return false;
  *direction = RPoint2(float(x / length), float(y / length));
  return true;
}

// Parses the text by the field's kind and stores it when it is in range.
bool StoreField(const EffectField& f, CEffectSettings* settings, const std::string& text) {
  // address gives the member the field describes; each case casts it to the type that goes with
  // its kind.
  void* p = f.address(settings);
  switch (f.kind) {
    case FieldKind::kColour: return ParseColourText(text.c_str(), static_cast<std::uint32_t*>(p));
    case FieldKind::kDirection: return StoreDirection(text, static_cast<RPoint2*>(p));
    case FieldKind::kInt: {
      long v = 0;
      // The range check is made on the long before it is narrowed to int32_t.
      if (!ParseInt(text.c_str(), &v) || !FieldInRange(f, static_cast<double>(v))) return false;
      *static_cast<std::int32_t*>(p) = static_cast<std::int32_t>(v);
      return true;
    }
    case FieldKind::kFloat: {
      float v = 0;
      if (!ParseFloat(text.c_str(), &v) || !FieldInRange(f, v)) return false;
      *static_cast<float*>(p) = v;
      return true;
    }
    // Any other kind cannot be set from text; the member is left untouched.
    default: return false;
  }
}

std::string ExpectedText(const EffectField& f) {
  switch (f.kind) {
    case FieldKind::kColour: return "a colour (#rrggbb, #rrggbbaa or a colour word)";
    case FieldKind::kInt: return "a whole number in " + FieldRangeText(f);
    case FieldKind::kFloat: return "a number in " + FieldRangeText(f);
    case FieldKind::kDirection: return "a direction X,Y other than 0,0";
    default: return "a value the command line can give";
  }
}

}  // namespace

std::string EffectNameList() {
  std::string names;
  // One name per kListedEffects entry, in that order, joined by ", ".
  for (int id : kListedEffects) names += (names.empty() ? "" : ", ") + std::string(EffectKeyName(id));
  return names;
}

std::string EffectListing(bool all) {
  std::string text;
  for (int id : kListedEffects) {
    // A default object is made only to ask CanRender and is deleted at once. A failed allocation
    // counts as not rendering, so that effect appears only when all is set.
    CEffectSettings* settings = NewEffectSettings(id);
    bool renders = settings && settings->CanRender();
    delete settings;
    if (renders || all) text += std::string(EffectKeyName(id)) + (renders ? "\n" : " (cannot render yet)\n");
  }
  return text;
}

CEffectSettings* NewNamedEffect(const std::string& name, std::string* error) {
  const int id = EffectTypeOfKeyName(name.c_str());
  // The id from the key name must pass IsNamedEffect. A name mapping to a type outside the
  // command-line set is reported as unknown, together with the full name list.
  if (!IsNamedEffect(id)) {
    *error = "unknown effect '" + name + "' (effects: " + EffectNameList() + ")";
    return nullptr;
  }
  CEffectSettings* settings = NewEffectSettings(id);
  if (!settings) *error = "out of memory";
  return settings;
}

bool SetEffectField(CEffectSettings* settings, const std::string& field,
                    const std::string& value, std::string* error) {
  const int id = settings->GetTypeID();
  // For a type outside the named set no field is looked up, and the message names it by EffectName
  // instead of a key name.
  const EffectField* f = IsNamedEffect(id) ? FindEffectField(id, field.c_str()) : nullptr;
  const char* name = IsNamedEffect(id) ? EffectKeyName(id) : EffectName(id);
  // A field that exists but is not Settable gets the same unknown-field message as a missing one.
  if (!f || !f->Settable()) {
    *error = "unknown field '" + field + "' of " + name + " (fields: " +
             (IsNamedEffect(id) ? SettableFieldNames(id) : "none") + ")";
    return false;
  }
  if (StoreField(*f, settings, value)) return true;
  *error = std::string(name) + " " + f->name + ": '" + value + "' is not " + ExpectedText(*f);
  return false;
}
