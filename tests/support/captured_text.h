// Captures what a writer puts into a FILE as a string, for checking text
// formats without touching the file system.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// write(FILE*) returns whether it succeeded; a failure fails the test.
template <class Write>
std::string CapturedText(Write write) {
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* f = open_memstream(&buf, &len);
  EXPECT_TRUE(write(f));
  std::fclose(f);
  std::string text(buf, len);
  std::free(buf);
  return text;
}
