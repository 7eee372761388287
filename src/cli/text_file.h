// Reading a whole input file into memory, with a size limit so that a huge or
// endless input cannot exhaust memory.
#pragma once

#include <string>

// Largest input file the command reads.
constexpr long kMaxInputFileBytes = 64L << 20;

// False with a one-line message when the file cannot be opened or read, is a
// folder, or is larger than kMaxInputFileBytes.
bool ReadTextFile(const std::string& path, std::string* text, std::string* error);
