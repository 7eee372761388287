// Replacing a file's content as a whole: a crash or a failed write leaves
// either the old content or the new one, never a mix.
#pragma once

#include <string>
#include <string_view>

// Writes `content` to a new file beside the target, flushes it to disk, and
// renames it over the target, then flushes the folder so that the rename
// lasts. The target is `path` itself or, when `path` is a symbolic link, the
// file the link leads to (the link stays as it is). A target that exists
// keeps its permissions and, where the process may set them, its owner and
// group; a new file gets the permissions the process's umask gives. False
// with *error set when nothing was replaced.
bool ReplaceFileContent(const char* path, std::string_view content, std::string* error);
