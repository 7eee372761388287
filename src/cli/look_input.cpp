#include "cli/look_input.h"

#include <cctype>
#include <cstdio>

#include "cli/effect_fields.h"
#include "cli/text_file.h"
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

// Parses the whole text as one effect list; null when it is not exactly one
// complete list.
CEffectSettings* ParseLook(const std::string& text, bool* complete) {
  std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  if (!f) {
    *complete = false;
    return nullptr;
  }
  CEffectSettings* list = nullptr;
  // A list that ended at an unknown id reports success, so the terminator
  // must also be the file's last token.
  *complete = ReadNestedEffectList(f, &list) && AtEnd(f) && LastToken(text) == "-1";
  std::fclose(f);
  return list;
}

}  // namespace

CEffectSettings* ReadLookFile(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadTextFile(path, &text, error)) return nullptr;
  bool complete = false;
  CEffectSettings* list = text.empty() ? nullptr : ParseLook(text, &complete);
  if (!complete) {
    DeleteEffectList(&list);
    *error = path + ": not a valid look (an effect list ending with -1)";
    return nullptr;
  }
  if (!list) {
    *error = path + ": the look holds no effect";
    return nullptr;
  }
  std::string why;
  if (!CheckEffectValues(list, &why)) {
    DeleteEffectList(&list);
    *error = path + ": " + why;
    return nullptr;
  }
  return list;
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

bool CheckLookRenders(const CEffectSettings* list, std::string* error) {
  const CEffectSettings* missing = FirstUnrenderableEffect(list);
  if (!missing) return true;
  *error = std::string("the look uses the ") + EffectName(missing->GetTypeID()) +
           " effect, which cannot be rendered yet";
  return false;
}
