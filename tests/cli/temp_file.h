// Files for the command's tests, in the test temporary folder.
#pragma once

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

// Writes the text to a file named `name` in the temporary folder; returns its path.
inline std::string WriteTempFile(const std::string& name, const std::string& text) {
  std::string path = testing::TempDir() + "quillfire_cli_" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  EXPECT_NE(f, nullptr) << path;
  if (f) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  return path;
}
