// The effects and settings fields a user can name on the command line: the
// effect names of --effect and, per effect, the scalar fields of its settings
// class that --set can change, each with the range of values that renders
// sensibly. The same ranges check looks read from files.
#pragma once

#include <string>

class CEffectSettings;

// A default settings object for a command-line effect name ("blur",
// "shadow", "contour-gradient"...); null with a message when the name is
// unknown or the allocation fails.
CEffectSettings* NewNamedEffect(const std::string& name, std::string* error);

// Sets the field named `field` of the settings object from text: a colour
// (#rrggbb, #rrggbbaa or the colour word), a whole number or a decimal
// number, by the field's type. False with a message when the field is
// unknown, the text does not parse or the value is out of range.
bool SetEffectField(CEffectSettings* settings, const std::string& field,
                    const std::string& value, std::string* error);

// Checks the fields of every object of the list against their ranges;
// false with a message naming the first value out of range.
bool CheckEffectValues(CEffectSettings* list, std::string* error);

// The command-line name of an effect type ("blur", "lens-flare"...), or null
// for the types that are not effects of their own (branch, tag, raster,
// background) and unknown ids.
const char* CommandEffectName(int typeId);

// The command-line names of all effects, comma separated, for messages.
std::string EffectNameList();

// The command-line names of the effects, one per line; only those that can
// render unless `all`, which adds "(cannot render yet)" to the others.
std::string EffectListing(bool all);
