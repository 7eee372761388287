/*
 * Formats effect field values and ranges for refusal messages, with OutOfRangeText built from the
 * other two.
 */
#include "io/field_text.h"

#include "base/text_io.h"
#include "effects/effect_fields.h"

std::string FieldNumberText(double value) {
  char buf[64];
  // A formatting failure shows as "?".
  return FormatFloat(buf, sizeof buf, value, 'g') ? buf : "?";
}

std::string FieldRangeText(const EffectField& field) {
  return FieldNumberText(field.low) + ".." + FieldNumberText(field.high);
}

std::string OutOfRangeText(int typeId, const EffectField& field, double value) {
  // A type without a key name is called "effect".
  const char* effect = EffectKeyName(typeId);
  return std::string(effect ? effect : "effect") + " " + field.name + " " + FieldNumberText(value) +
         " is out of range " + FieldRangeText(field);
}
