// The element ids that --select names: "ID" or "ID,ID,...", and in the tag
// commands several such words in a row.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Appends the ids of one value. False with a one-line message when an id is
// empty.
bool AddSelectIds(const std::string& text, std::vector<std::string>* ids, std::string* error);

// Takes the words after args[*i] up to the next option (one starting with
// "-") as ids, leaving *i at the last word taken. False with a one-line
// message when there is no word or an id is empty.
bool TakeSelectIds(const std::vector<std::string>& args, std::size_t* i,
                   std::vector<std::string>* ids, std::string* error);
