// Field values and ranges as text for the messages that refuse them (the
// command line's --set, JSON looks): numbers in their shortest form,
// whatever the process locale.
#pragma once

#include <string>

struct EffectField;

// "0.5", "500", "1e+12".
std::string FieldNumberText(double value);
// "LOW..HIGH".
std::string FieldRangeText(const EffectField& field);
// "blur width 2000 is out of range 0..500".
std::string OutOfRangeText(int typeId, const EffectField& field, double value);
