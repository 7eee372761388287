// Looks for the render command: read from an effect-list file, or built from
// one effect name and field settings. Either way the values are checked and
// every effect must be one that can render.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CEffectSettings;

// Reads the effect-list file. The whole file must be one list ending with its
// "-1" terminator and nothing after it. Null with a one-line message when the
// file cannot be read, is malformed, holds no effect or holds a value out of
// range.
CEffectSettings* ReadLookFile(const std::string& path, std::string* error);

// A list of one effect with the given fields set in order; null with a
// message on an unknown effect or field, or a bad value.
CEffectSettings* BuildOneEffectLook(
    const std::string& effect, const std::vector<std::pair<std::string, std::string>>& fields,
    std::string* error);

// False with a message naming the first effect of the list that cannot be
// rendered yet.
bool CheckLookRenders(const CEffectSettings* list, std::string* error);
