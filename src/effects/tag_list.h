// Tag lists: tags chained through nextTag. Their text form is the tag
// records one after another, with no type ids and no terminator.
#pragma once

#include <cstdio>

#include "effects/tag_settings.h"

// Writes every tag's record in turn; false on a stream error.
bool WriteTagList(std::FILE* f, const CTagSettings* first);
// Reads tags until only white space is left before the end of the file.
// Reading stops early at a tag that
// cannot be allocated or read completely; the tags read before it are
// returned (null for none).
CTagSettings* ReadTagList(std::FILE* f);
// Copies every tag with its effects; a failure part way truncates the copy
// there (null when the first tag cannot be copied).
CTagSettings* CopyTagList(const CTagSettings* first);
// Destroys every tag of the list and sets the head to null.
void DeleteTagList(CTagSettings** first);
