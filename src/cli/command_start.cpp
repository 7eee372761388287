/*
 * Gives the rendering commands their shared start helpers. UsageMistake returns exit code 2 and
 * CommandError returns 1. ParseSeedArg checks --seed, and LoadLookAndBackground asks for a
 * background only after the look has loaded.
 */
#include "cli/command_start.h"

#include "base/text_io.h"
#include "cli/look_choice.h"
#include "cli/look_input.h"
#include "cli/render_background.h"

int UsageMistake(const char* command, const std::string& message) {
  std::fprintf(stderr, "quillfire %s: %s (try 'quillfire %s --help')\n", command, message.c_str(),
               command);
  return 2;
}

int CommandError(const std::string& message) {
  std::fprintf(stderr, "quillfire: error: %s\n", message.c_str());
  return 1;
}

bool ParseSeedArg(const std::string& text, unsigned* seed, std::string* error) {
  unsigned long value = 0;
  // A leading '-' is refused here, whatever ParseUnsigned would make of it. The bound keeps the
  // cast exact where unsigned long is wider than 32 bits, so "4294967296" fails instead of
  // wrapping to 0.
  if (text.empty() || text[0] == '-' || !ParseUnsigned(text.c_str(), &value) ||
      value > 0xFFFFFFFFul) {
    *error = "--seed: '" + text + "' is not a whole number from 0 to 4294967295";
    return false;
  }
  *seed = static_cast<unsigned>(value);
  return true;
}

bool LoadLookAndBackground(const RenderOptions& options, LoadedLook* look,
                           CBackgroundSettings** background, std::string* error) {
  *background = nullptr;
  return LoadLook(options, look, error) &&
         ChooseBackground(options, look->background, background, error);
}
