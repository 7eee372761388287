#include "effects/tag_list.h"

#include <new>

#include "effects/effect_list.h"

bool WriteTagList(std::FILE* f, const CTagSettings* first) {
  for (const CTagSettings* t = first; t; t = t->nextTag) {
    if (!t->Write(f)) return false;
  }
  return true;
}

namespace {

// True when nothing but white space is left before the end of the file; the
// position is then at the end, else at the next token.
bool AtEnd(std::FILE* f) {
  int c = std::getc(f);
  while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') c = std::getc(f);
  if (c == EOF) return true;
  std::ungetc(c, f);
  return false;
}

}  // namespace

CTagSettings* ReadTagList(std::FILE* f) {
  CTagSettings* first = nullptr;
  CTagSettings** tail = &first;
  while (!AtEnd(f)) {
    auto* tag = new (std::nothrow) CTagSettings;
    if (!tag) break;
    // A record that cannot be read completely ends the list; since every
    // complete record consumes input, the loop always advances.
    if (!ReadEffectRecord(f, tag)) {
      delete tag;
      break;
    }
    *tail = tag;
    tail = &tag->nextTag;
  }
  return first;
}

CTagSettings* CopyTagList(const CTagSettings* first) {
  CTagSettings* copy = nullptr;
  CTagSettings** tail = &copy;
  for (const CTagSettings* t = first; t; t = t->nextTag) {
    auto* tag = static_cast<CTagSettings*>(t->Copy());
    if (!tag) break;
    *tail = tag;
    tail = &tag->nextTag;
  }
  return copy;
}

void DeleteTagList(CTagSettings** first) {
  CTagSettings* t = *first;
  *first = nullptr;
  while (t) {
    CTagSettings* following = t->nextTag;
    delete t;
    t = following;
  }
}
