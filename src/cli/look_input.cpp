#include "cli/look_input.h"

#include <cctype>
#include <cstdio>

#include "cli/effect_fields.h"
#include "cli/look_json.h"
#include "cli/text_file.h"
#include "effects/background_settings.h"
#include "effects/composite_preset.h"
#include "effects/effect_list.h"
#include "effects/effect_settings.h"

namespace {

// The last white-space delimited token of the text.
std::string LastToken(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  std::size_t begin = end;
  while (begin > 0 && !std::isspace(static_cast<unsigned char>(text[begin - 1]))) --begin;
  return text.substr(begin, end - begin);
}

// True when only white space is left in the stream.
bool AtEnd(std::FILE* f) {
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (!std::isspace(c)) return false;
  }
  return true;
}

// Parses the whole text with read(FILE*), which must consume it up to an
// effect list's terminator, the file's last token; false otherwise.
template <class Read>
bool ParseWhole(const std::string& text, Read read) {
  if (text.empty()) return false;
  std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  if (!f) return false;
  // A list that ended at an unknown id reports success, so the terminator
  // must also be the file's last token.
  bool complete = read(f) && AtEnd(f) && LastToken(text) == "-1";
  std::fclose(f);
  return complete;
}

// Largest background margin a look may ask for, in units on each side.
constexpr int kMaxBoundary = 10000;

}  // namespace

LoadedLook::~LoadedLook() {
  DeleteEffectList(&list);
  delete background;
}

bool ReadLookFile(const std::string& path, LoadedLook* look, std::string* error) {
  std::string text;
  if (!ReadTextFile(path, &text, error)) return false;
  std::string why;
  if (LooksLikeJson(text)) {
    if (!LookFromJson(text, look, &why)) {
      *error = path + ": " + why;
      return false;
    }
  } else if (!ParseWhole(text, [&](std::FILE* f) { return ReadNestedEffectList(f, &look->list); })) {
    *error = path + ": not a valid look (an effect list ending with -1)";
    return false;
  }
  if (!look->list) {
    *error = path + ": the look holds no effect";
    return false;
  }
  if (CheckEffectValues(look->list, &why)) return true;
  *error = path + ": " + why;
  return false;
}

CEffectSettings* ReadLookFile(const std::string& path, std::string* error) {
  LoadedLook look;
  if (!ReadLookFile(path, &look, error)) return nullptr;
  if (look.background) {
    *error = path + ": a look with a background of its own cannot be used here";
    return nullptr;
  }
  CEffectSettings* list = look.list;
  look.list = nullptr;
  return list;
}

bool ReadCompositeFile(const std::string& path, LoadedLook* look, std::string* error) {
  std::string text;
  if (!ReadTextFile(path, &text, error)) return false;
  look->background = new (std::nothrow) CBackgroundSettings;
  if (!look->background) {
    *error = "out of memory";
    return false;
  }
  std::int32_t deleteOriginal = 0;
  if (!ParseWhole(text, [&](std::FILE* f) {
        return ReadCompositePreset(f, &deleteOriginal, look->background, &look->list);
      })) {
    *error = path + ": not a valid composite preset";
    return false;
  }
  look->deleteOriginal = deleteOriginal;
  std::string why;
  if (!look->list) {
    why = "the preset holds no effect";
  } else if (CheckEffectValues(look->list, &why) && CheckBackgroundValues(*look->background, &why)) {
    return true;
  }
  *error = path + ": " + why;
  return false;
}

bool CheckBackgroundValues(const CBackgroundSettings& background, std::string* error) {
  if (background.kind < 0 || background.kind > 2) {
    *error = "background kind " + std::to_string(background.kind) + " is out of range 0..2";
    return false;
  }
  for (int side : {background.boundaryWidth, background.boundaryHeight}) {
    if (side < 0 || side > kMaxBoundary) {
      *error = "background boundary " + std::to_string(side) + " is out of range 0..10000";
      return false;
    }
  }
  std::string why;
  if (CheckEffectValues(background.effects, &why)) return true;
  *error = "background: " + why;
  return false;
}

CEffectSettings* BuildOneEffectLook(
    const std::string& effect, const std::vector<std::pair<std::string, std::string>>& fields,
    std::string* error) {
  CEffectSettings* settings = NewNamedEffect(effect, error);
  if (!settings) return nullptr;
  for (const auto& [field, value] : fields) {
    if (!SetEffectField(settings, field, value, error)) {
      delete settings;
      return nullptr;
    }
  }
  return settings;
}

bool CheckLookRenders(const CEffectSettings* list, std::string* error,
                      const CBackgroundSettings* background) {
  const CEffectSettings* missing = FirstUnrenderableEffect(list);
  if (!missing && background) missing = FirstUnrenderableEffect(background->effects);
  if (!missing) return true;
  *error = std::string("the look uses the ") + EffectName(missing->GetTypeID()) +
           " effect, which cannot be rendered yet";
  return false;
}
