// Looks for the render command: read from an effect-list file, or built from
// one effect name and field settings. Either way the values are checked and
// every effect must be one that can render.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CBackgroundSettings;
class CEffectSettings;

// A look read from a file: its effect list and, when the file carries one,
// the background it is put over. Owns both.
struct LoadedLook {
  CEffectSettings* list = nullptr;
  CBackgroundSettings* background = nullptr;  // null: the file names none
  int deleteOriginal = 0;

  LoadedLook() = default;
  ~LoadedLook();
  LoadedLook(const LoadedLook&) = delete;
  LoadedLook& operator=(const LoadedLook&) = delete;
};

// Reads a composite preset file (the current layout or the older one); the
// whole file must be the preset and nothing after it. False with a one-line
// message when the file cannot be read, is malformed, holds no effect, or
// holds a value out of range (the background's kind and boundary included).
bool ReadCompositeFile(const std::string& path, LoadedLook* look, std::string* error);

// Reads a look file: a JSON look (see cli/look_json.h), which may carry a
// background, or an effect-list file, which must be one list ending with its
// "-1" terminator and nothing after it. False with a one-line message when
// the file cannot be read, is malformed, holds no effect or holds a value out
// of range.
bool ReadLookFile(const std::string& path, LoadedLook* look, std::string* error);

// As above for a look that must be a list alone (a rendered background's):
// null with a message also when the file carries a background.
CEffectSettings* ReadLookFile(const std::string& path, std::string* error);

// A list of one effect with the given fields set in order; null with a
// message on an unknown effect or field, or a bad value.
CEffectSettings* BuildOneEffectLook(
    const std::string& effect, const std::vector<std::pair<std::string, std::string>>& fields,
    std::string* error);

// False with a message naming the first effect of the list, or of the
// background's list when one is given, that cannot be rendered yet.
bool CheckLookRenders(const CEffectSettings* list, std::string* error,
                      const CBackgroundSettings* background = nullptr);

// False with a message when the background's kind or boundary is out of
// range or its effects hold a value out of range.
bool CheckBackgroundValues(const CBackgroundSettings& background, std::string* error);
