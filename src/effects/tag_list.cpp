#include "effects/tag_list.h"

#include <new>

bool WriteTagList(std::FILE* f, const CTagSettings* first) {
  for (const CTagSettings* t = first; t; t = t->nextTag) {
    if (!t->Write(f)) return false;
  }
  return true;
}

namespace {

// Size of the file; the position is kept. -1 when it cannot be found.
long FileSize(std::FILE* f) {
  long position = std::ftell(f);
  if (position < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  long size = std::ftell(f);
  if (std::fseek(f, position, SEEK_SET) != 0) return -1;
  return size;
}

}  // namespace

CTagSettings* ReadTagList(std::FILE* f) {
  long size = FileSize(f);
  CTagSettings* first = nullptr;
  CTagSettings** tail = &first;
  while (size >= 0 && std::ftell(f) < size) {
    auto* tag = new (std::nothrow) CTagSettings;
    if (!tag) break;
    // A record that cannot be read completely ends the list; since every
    // complete record consumes input, the loop always advances.
    if (!tag->Read(f)) {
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
