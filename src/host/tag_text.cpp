#include "host/tag_text.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/text_io.h"
#include "effects/effect_list.h"
#include "effects/tag_settings.h"

bool TagToText(const CTagSettings& tag, std::string* text) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* f = open_memstream(&buffer, &size);
  if (!f) return false;
  // The tag alone, not the list it may be chained into: its id, its record,
  // the list's end.
  bool ok = WriteIntLine(f, kTagEffect) && tag.Write(f) && WriteIntLine(f, -1);
  ok = std::fclose(f) == 0 && ok;
  // The stream's buffer goes on every way out, also when the copy throws
  // for want of memory.
  const std::unique_ptr<char, decltype(&std::free)> owned(buffer, &std::free);
  if (ok) text->assign(owned.get(), size);
  return ok;
}

CEffectSettings* TextToEffectList(const std::string& text) {
  if (text.empty()) return nullptr;
  std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  if (!f) return nullptr;
  CEffectSettings* list = ReadEffectList(f);
  std::fclose(f);
  return list;
}
