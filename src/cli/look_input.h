// Looks for the render command: read from an effect-list file, or built from
// one effect name and field settings. Either way the values are in range and
// every effect must be one that can render.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "io/loaded_look.h"

class CBackgroundSettings;
class CEffectSettings;

// Reads a composite preset file (the current layout or the older one); the
// whole file must be the preset and nothing after it. Values out of range
// are brought into it, as every record reader does (ReadEffectRecord).
// False with a one-line message when the file cannot be read, is malformed
// or holds no effect.
bool ReadCompositeFile(const std::string& path, LoadedLook* look, std::string* error);

// Reads a look file: a JSON look (see io/look_json.h), which may carry a
// background, or an effect-list file, which must be one list ending with its
// "-1" terminator and nothing after it (its values out of range are brought
// into it). False with a one-line message when the file cannot be read, is
// malformed, holds no effect, or is a JSON look with a value out of range.
bool ReadLookFile(const std::string& path, LoadedLook* look, std::string* error);

// As above for a look that must be a list alone (a rendered background's):
// null with a message also when the file carries a background.
CEffectSettings* ReadLookFile(const std::string& path, std::string* error);

// A list of one effect with the given fields set in order; null with a
// message on an unknown effect or field, or a bad value.
CEffectSettings* BuildOneEffectLook(
    const std::string& effect, const std::vector<std::pair<std::string, std::string>>& fields,
    std::string* error);

// A lens flare draws on an image that exists, so the one-effect look of a
// flare puts it over the shapes filled with their own colour (a contour
// gradient of that one colour, made opaque): returns the fill with the flare
// (consumed) after it, or null with a message when memory runs out (the
// flare is then destroyed).
CEffectSettings* PutOverShapeFill(CEffectSettings* flare, std::uint32_t shapeColour,
                                  std::string* error);

// False with a message naming the first effect of the list, or of the
// background's list when one is given, that cannot be rendered yet.
bool CheckLookRenders(const CEffectSettings* list, std::string* error,
                      const CBackgroundSettings* background = nullptr);

