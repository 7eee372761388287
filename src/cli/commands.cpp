/*
 * Dispatches the quillfire program. argv[1] picks a command by exact, case-sensitive string match,
 * and the arguments after it go to that command's Run function as strings. Only the three help
 * words print the program-wide usage.
 */
#include "cli/commands.h"

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] =
    "Usage: quillfire COMMAND [OPTIONS]\n"
    "\n"
    "Turns closed vector shapes into raster artwork with painterly effects.\n"
    "\n"
    "Commands:\n"
    "  render    renders a look (a list of effects) over shapes into a PNG\n"
    "  apply     applies a look to shapes of an SVG document, in the document\n"
    "  effects   lists the effects that render\n"
    "  presets   lists, shows, saves and deletes named presets\n"
    "  look      prints a look (effect list or composite preset) as JSON\n"
    "  tags      lists, adds, assigns and deletes the tags of an SVG document\n"
    "  render-tags  renders the tagged objects of an SVG document by their tags\n"
    "\n"
    "Run 'quillfire COMMAND --help' for the options of a command.\n";

}  // namespace

int RunQuillfire(int argc, char** argv) {
  // With no command at all the exit code is 2, the code UsageMistake also gives for a usage
  // mistake.
  if (argc < 2) {
    std::fputs("quillfire: missing command (try 'quillfire --help')\n", stderr);
    return 2;
  }
  const char* command = argv[1];
  // Only argv[1] is tested for help words. A "--help" after a command name is left to that
  // command's own argument parser.
  if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0 ||
      std::strcmp(command, "help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // argv + 2 skips the program name and the command word, so with argc 2 the vector is empty.
  std::vector<std::string> args(argv + 2, argv + argc);
  if (std::strcmp(command, "render") == 0) return RunRenderCommand(args);
  if (std::strcmp(command, "apply") == 0) return RunApplyCommand(args);
  if (std::strcmp(command, "presets") == 0) return RunPresetsCommand(args);
  if (std::strcmp(command, "effects") == 0) return RunEffectsCommand(args);
  if (std::strcmp(command, "look") == 0) return RunLookCommand(args);
  if (std::strcmp(command, "tags") == 0) return RunTagsCommand(args);
  if (std::strcmp(command, "render-tags") == 0) return RunRenderTagsCommand(args);
  // Any name not matched above ends here with exit code 2, including a different spelling such as
  // "Render", because the comparison is case-sensitive.
  std::fprintf(stderr, "quillfire: unknown command '%s' (try 'quillfire --help')\n", command);
  return 2;
}
