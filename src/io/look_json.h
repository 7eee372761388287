// Looks as JSON that a person can read and write: an object holding
// "effects", an array of effect objects, and, for a composite, its
// "background" and "deleteOriginal". Each effect object names its effect
// ("effect": "blur") and gives the stored fields of its settings class by
// the names of the shared field description (effects/effect_fields.h), whose
// ranges it checks; colours are "#rrggbbaa" strings; branches, tags and backgrounds
// hold nested "children" or "effects" arrays, ramps are arrays of stops and
// a lens flare's elements an array of objects. JSON -> look -> JSON gives
// the same JSON.
#pragma once

#include <string>

class CBackgroundSettings;
class CEffectSettings;
struct LoadedLook;

// The look as JSON text (two-space indented, ending with a line end).
// Without a background only "effects" is written.
std::string LookToJson(const CEffectSettings* list, const CBackgroundSettings* background,
                       int deleteOriginal);

// Reads a JSON look into *look (background and flag only when the text has
// them). False with a one-line message naming the place (the JSON position
// of a syntax error, or the path such as effects[2].children[0].width) when
// the text is malformed, nests too deeply, names an unknown effect or field,
// holds a value of the wrong type or out of range, or memory runs out.
bool LookFromJson(const std::string& text, LoadedLook* look, std::string* error);

// True when the text is a JSON look rather than an effect-list file: its
// first character that is not white space is '{'.
bool LooksLikeJson(const std::string& text);
