// quillfire effects: the effect names --effect accepts.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/effect_args.h"

namespace {

const char kEffectsUsage[] =
    "Usage: quillfire effects [--all]\n"
    "\n"
    "Lists, one per line, the effects that render, by the names that\n"
    "'quillfire render --effect NAME' accepts.\n"
    "\n"
    "  --all       lists every effect, marking those that cannot render yet\n"
    "  -h, --help  shows this help\n";

}  // namespace

// Arguments are scanned in order. Help returns 0 as soon as it is met, any word other than --all
// exits with status 2, and a repeated --all just sets the flag again.
int RunEffectsCommand(const std::vector<std::string>& args) {
  bool all = false;
  for (const std::string& a : args) {
    if (a == "-h" || a == "--help") {
      std::fputs(kEffectsUsage, stdout);
      return 0;
    }
    if (a != "--all") {
      std::fprintf(stderr, "quillfire effects: unknown argument '%s' (try 'quillfire effects --help')\n",
                   a.c_str());
      return 2;
    }
    all = true;
  }
  // With no arguments all stays false, so only the effects that can render are listed.
  std::fputs(EffectListing(all).c_str(), stdout);
  return 0;
}
