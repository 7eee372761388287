// Helpers of the effect tests: write through a function into a string, and
// read from a string through a function.
#pragma once

#include <cstdio>
#include <string>

// Runs write(FILE*) on a temporary file and returns what it wrote; `ok`
// receives write's result.
template <class Write>
std::string WrittenText(Write write, bool* ok = nullptr) {
  std::FILE* f = std::tmpfile();
  bool result = write(f);
  if (ok) *ok = result;
  std::string text;
  std::rewind(f);
  for (int c = std::getc(f); c != EOF; c = std::getc(f)) text.push_back(static_cast<char>(c));
  std::fclose(f);
  return text;
}

// Runs read(FILE*) on a file holding `text` and returns its result.
template <class Read>
auto ReadText(const std::string& text, Read read) {
  std::FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  auto result = read(f);
  std::fclose(f);
  return result;
}
