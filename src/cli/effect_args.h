// The effects and settings fields a user names on the command line: the
// effect names of --effect and, per effect, the fields --set can change,
// with the kinds and ranges of the shared field description
// (effects/effect_fields.h).
#pragma once

#include <string>

class CEffectSettings;

// A default settings object for a command-line effect name ("blur",
// "shadow", "contour-gradient"...); null with a message when the name is
// unknown or the allocation fails.
CEffectSettings* NewNamedEffect(const std::string& name, std::string* error);

// Sets the field named `field` of the settings object from text: a colour
// (#rrggbb, #rrggbbaa or the colour word), a whole number, a decimal number
// or a direction X,Y, by the field's kind. False with a message when the
// field is unknown or cannot be set on its own, the text does not parse or
// the value is out of range.
bool SetEffectField(CEffectSettings* settings, const std::string& field,
                    const std::string& value, std::string* error);

// The command-line names of all effects, comma separated, for messages.
std::string EffectNameList();

// The command-line names of the effects, one per line; only those that can
// render unless `all`, which adds "(cannot render yet)" to the others.
std::string EffectListing(bool all);
