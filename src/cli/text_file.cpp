/*
 * Reads a file whole into a string in 64 KiB chunks. It stops with an error once the total would
 * pass kMaxInputFileBytes, and describes open and read failures with strerror(errno).
 */
#include "cli/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool ReadTextFile(const std::string& path, std::string* text, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  text->clear();
  char buf[65536];
  std::size_t n;
  bool ok = true;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    // The test runs before append, so the string never exceeds the limit. A file of exactly
    // kMaxInputFileBytes passes, while one byte more fails.
    if (static_cast<long>(text->size() + n) > kMaxInputFileBytes) {
      *error = path + ": larger than the limit of " + std::to_string(kMaxInputFileBytes) + " bytes";
      ok = false;
      break;
    }
    text->append(buf, n);
  }
  // The read error is reported only when the size limit did not already stop the loop.
  if (ok && std::ferror(f)) {
    *error = path + ": " + std::strerror(errno);
    ok = false;
  }
  std::fclose(f);
  return ok;
}
