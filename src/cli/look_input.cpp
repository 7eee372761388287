/*
 * Reads looks from files and builds them from command-line arguments. Both file readers load the
 * whole text first. JSON text goes to LookFromJson; any other text is fed through an in-memory
 * stream to the effect-list or composite-preset reader, and ParseWhole demands that the stream end
 * at the '-1' terminator. Results land in a LoadedLook, whose list and background can then be
 * checked with CheckLookRenders. BuildOneEffectLook and PutOverShapeFill build lists in memory and
 * delete what they made when a step fails.
 */
#include "cli/look_input.h"

#include <cctype>
#include <cstdio>
#include <new>

#include "cli/effect_args.h"
#include "cli/text_file.h"
#include "effects/background_settings.h"
#include "effects/composite_preset.h"
#include "effects/contour_gradient_settings.h"
#include "effects/effect_list.h"
#include "effects/effect_settings.h"
#include "io/look_json.h"

namespace {

// The last white-space delimited token of the text.
std::string LastToken(const std::string& text) {
  // Trailing white space is skipped first, then the token runs back to the previous white space.
  // For example, "1 2 -1\n" gives "-1", and all-blank text gives an empty string.
  std::size_t end = text.size();
  while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  std::size_t begin = end;
  while (begin > 0 && !std::isspace(static_cast<unsigned char>(text[begin - 1]))) --begin;
  return text.substr(begin, end - begin);
}

// True when only white space is left in the stream.
bool AtEnd(std::FILE* f) {
  int c;
  // Reading continues from wherever the parser stopped, so any non-space character left over fails
  // the whole parse.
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
  // Empty text is refused before fmemopen. The "r" mode only reads the buffer, so casting away
  // const does not lead to a write.
  std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  if (!f) return false;
  // A list that ended at an unknown id reports success, so the terminator
  // must also be the file's last token.
  bool complete = read(f) && AtEnd(f) && LastToken(text) == "-1";
  std::fclose(f);
  return complete;
}

}  // namespace

bool ReadLookFile(const std::string& path, LoadedLook* look, std::string* error) {
  std::string text;
  if (!ReadTextFile(path, &text, error)) return false;
  std::string why;
  // A first non-blank '{' makes the text JSON; anything else is parsed as an effect list.
  if (LooksLikeJson(text)) {
    if (!LookFromJson(text, look, &why)) {
      *error = path + ": " + why;
      return false;
    }
  } else if (!ParseWhole(text, [&](std::FILE* f) { return ReadNestedEffectList(f, &look->list); })) {
    *error = path + ": not a valid look (an effect list ending with -1)";
    return false;
  }
  // A file that parses but holds no effect is still refused, for example a JSON look with
  // "effects": [].
  if (look->list) return true;
  *error = path + ": the look holds no effect";
  return false;
}

CEffectSettings* ReadLookFile(const std::string& path, std::string* error) {
  LoadedLook look;
  if (!ReadLookFile(path, &look, error)) return nullptr;
  if (look.background) {
    *error = path + ": a look with a background of its own cannot be used here";
    return nullptr;
  }
  // The list is taken out and look.list is cleared, so the caller holds the only pointer to it.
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
  // The flag is read into a local and copied into the look only after the whole file has parsed.
  std::int32_t deleteOriginal = 0;
  if (!ParseWhole(text, [&](std::FILE* f) {
        return ReadCompositePreset(f, &deleteOriginal, look->background, &look->list);
      })) {
    *error = path + ": not a valid composite preset";
    return false;
  }
  look->deleteOriginal = deleteOriginal;
  if (look->list) return true;
  *error = path + ": the preset holds no effect";
  return false;
}

CEffectSettings* BuildOneEffectLook(
    const std::string& effect, const std::vector<std::pair<std::string, std::string>>& fields,
    std::string* error) {
  CEffectSettings* settings = NewNamedEffect(effect, error);
  if (!settings) return nullptr;
  // Fields are set in the order given, so a later setting of the same field overrides an earlier
  // one. The first failure deletes the object and keeps SetEffectField's message.
  for (const auto& [field, value] : fields) {
    if (!SetEffectField(settings, field, value, error)) {
      delete settings;
      return nullptr;
    }
  }
  return settings;
}

CEffectSettings* PutOverShapeFill(CEffectSettings* flare, std::uint32_t shapeColour,
                                  std::string* error) {
  auto* fill = new (std::nothrow) CContourGradientSettings;
  if (!fill) {
    delete flare;
    *error = "out of memory";
    return nullptr;
  }
  // A ramp of one colour from the outline to the middle: a plain fill.
  fill->count = 2;
  fill->positions[1] = 1;
  fill->colors[0] = fill->colors[1] = shapeColour | 0xFF000000u;
  fill->next = flare;
  return fill;
}

bool CheckLookRenders(const CEffectSettings* list, std::string* error,
                      const CBackgroundSettings* background) {
  // The effect list is checked before the background's, so its first unrenderable effect is the
  // one named in the message.
  const CEffectSettings* missing = FirstUnrenderableEffect(list);
  if (!missing && background) missing = FirstUnrenderableEffect(background->effects);
  if (!missing) return true;
  *error = std::string("the look uses the ") + EffectName(missing->GetTypeID()) +
           " effect, which cannot be rendered yet";
  return false;
}
