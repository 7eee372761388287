/*
 * Loads a curve-group file for the render command. The whole file is read into memory and parsed
 * from an in-memory stream as one chain that must start with the code 1 and have only white space
 * after it. The chain then goes through PrepareShapes, and its count of dropped open curves
 * becomes either part of the error or a warning on stderr.
 */
#include "cli/shapes_input.h"

#include <cctype>
#include <cstdio>
#include <new>
#include <string>

#include "base/text_io.h"
#include "cli/text_file.h"
#include "curves/curve_group.h"
#include "curves/prepare_shapes.h"

namespace {

bool OnlySpaceLeft(std::FILE* f) {
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (!std::isspace(c)) return false;
  }
  return true;
}

// Parses the text as one curve-group chain; null when it is malformed.
CCurveGroup* ParseShapes(const std::string& text, bool* outOfMemory) {
  std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  if (!f) return nullptr;
  CCurveGroup* g = nullptr;
  int code = 0;
  // A first integer other than 1 leaves g null with outOfMemory unset, so the caller reports a
  // malformed file rather than a memory failure.
  if (ReadInt(f, &code) && code == 1) {
    g = new (std::nothrow) CCurveGroup;
    *outOfMemory = !g;
    // Text after the chain other than white space makes the whole file invalid, even when the
    // chain itself read correctly.
    if (g && (!g->Read(f) || !OnlySpaceLeft(f))) {
      delete g;
      g = nullptr;
    }
  }
  std::fclose(f);
  return g;
}

}  // namespace

CCurveGroup* ReadShapesFile(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadTextFile(path, &text, error)) return nullptr;
  bool outOfMemory = false;
  CCurveGroup* forest = ParseShapes(text, &outOfMemory);
  if (!forest) {
    *error = outOfMemory ? "out of memory" : path + ": not a valid curve-group file";
    return nullptr;
  }
  int dropped = 0;
  bool ok = true;
  CCurveGroup* shapes = PrepareShapes(forest, &dropped, &ok);
  // For example, dropped 1 gives "1 open curve" and dropped 3 gives "3 open curves".
  const std::string openCurves =
      std::to_string(dropped) + (dropped == 1 ? " open curve" : " open curves");
  // ok false takes precedence over an empty result. A non-null result with dropped curves still
  // succeeds and only prints a warning.
  if (!ok) {
    *error = "out of memory";
  } else if (!shapes) {
    // One message: the open curves are why nothing is left.
    *error = path + ": holds no closed curve" + (dropped > 0 ? " (only " + openCurves + ")" : "");
  } else if (dropped > 0) {
    std::fprintf(stderr, "quillfire: warning: %s: %s left out\n", path.c_str(), openCurves.c_str());
  }
  return shapes;
}
