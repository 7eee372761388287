// quillfire look print: a look file as JSON.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/look_input.h"
#include "io/look_json.h"

namespace {

const char kLookUsage[] =
    "Usage: quillfire look print [--composite] FILE\n"
    "\n"
    "Prints the look of FILE as JSON: an effect-list file or a JSON look, or with\n"
    "--composite a composite preset, whose background and \"delete original\"\n"
    "flag are printed too. 'quillfire render --look' reads the JSON back.\n"
    "\n"
    "  --composite  FILE is a composite preset\n"
    "  -h, --help   shows this help\n";

// The problem is printed with a pointer to the help, and 2 is returned as the exit status for
// usage errors.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "quillfire look: %s (try 'quillfire look --help')\n", problem.c_str());
  return 2;
}

}  // namespace

int RunLookCommand(const std::vector<std::string>& args) {
  bool composite = false;
  std::string path;
  bool print = false;
  // The first argument that is not help must be the action 'print'. After it, --composite may come
  // anywhere and exactly one non-option word is the FILE. For example, 'look --composite print' is
  // refused as an unknown action '--composite'.
  for (const std::string& a : args) {
    if (a == "-h" || a == "--help") {
      std::fputs(kLookUsage, stdout);
      return 0;
    }
    if (!print) {
      if (a != "print") return Usage("unknown action '" + a + "'");
      print = true;
    } else if (a == "--composite") {
      composite = true;
    } else if (!a.empty() && a[0] == '-') {
      return Usage("unknown option '" + a + "'");
    } else if (!path.empty()) {
      return Usage("more than one FILE");
    } else {
      path = a;
    }
  }
  if (!print) return Usage("missing the action 'print'");
  if (path.empty()) return Usage("missing the FILE");
  LoadedLook look;
  std::string error;
  // --composite chooses the preset reader, which also fills the background and the delete-original
  // flag. LookToJson prints that flag only when a background was read.
  bool read = composite ? ReadCompositeFile(path, &look, &error) : ReadLookFile(path, &look, &error);
  if (!read) {
    std::fprintf(stderr, "quillfire: error: %s\n", error.c_str());
    return 1;
  }
  std::fputs(LookToJson(look.list, look.background, look.deleteOriginal).c_str(), stdout);
  return 0;
}
