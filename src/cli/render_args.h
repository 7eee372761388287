// The arguments of `quillfire render`.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cli/ramp_arg.h"

struct RenderOptions {
  std::string lookPath;    // --look: an effect-list file
  std::string effectName;  // --effect: a one-effect look built from --set
  std::vector<std::pair<std::string, std::string>> fields;  // --set FIELD=VALUE
  RampArg ramp;            // --ramp: the effect's colour ramp (count 0 when not given)
  std::string shapesPath;  // the curve-group file
  std::string outputPath;  // -o: the PNG to write
  bool flatten = true;     // --background none clears it
  std::uint32_t background = 0xFFFFFFFFu;
  bool pinSeed = false;    // --seed
  unsigned seed = 0;
  bool help = false;       // --help: nothing else is required
};

// Parses the arguments after the word "render". Options take their value as
// the next argument or after '=' ("--seed 3", "--seed=3"). Returns false with
// a one-line message in *error on any mistake.
bool ParseRenderArgs(const std::vector<std::string>& args, RenderOptions* options,
                     std::string* error);

extern const char kRenderUsage[];
