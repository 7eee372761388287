// The start the rendering commands (render, apply, render-tags) share: the
// arguments parsed, --help answered, the seed pinned; and for the commands
// that take a look, the look and its background loaded.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "base/random.h"

class CBackgroundSettings;
struct LoadedLook;
struct RenderOptions;

// "quillfire NAME: MESSAGE (try 'quillfire NAME --help')" on stderr; returns
// 2, the exit code of a usage mistake.
int UsageMistake(const char* command, const std::string& message);

// "quillfire: error: MESSAGE" on stderr; returns 1, the exit code of a
// command that could not do its work.
int CommandError(const std::string& message);

// The value of --seed: a whole number from 0 to 4294967295. False with a
// one-line message.
bool ParseSeedArg(const std::string& text, unsigned* seed, std::string* error);

// Parses the arguments with parse(args, options, &error). A mistake is
// printed (UsageMistake) and --help prints `usage`; the exit code is returned
// then. Otherwise the seed is pinned when the options ask for it and the
// answer is -1: the command goes on. Options have `help`, `pinSeed` and
// `seed`.
template <class Options, class Parse>
int StartCommand(const char* command, const std::vector<std::string>& args, Parse parse,
                 const char* usage, Options* options) {
  std::string error;
  if (!parse(args, options, &error)) return UsageMistake(command, error);
  if (options->help) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (options->pinSeed) PinRandomSeed(options->seed);
  return -1;
}

// The look the options choose and the background to put under its picture
// (owned by the caller; null for --background none). False with a one-line
// message.
bool LoadLookAndBackground(const RenderOptions& options, LoadedLook* look,
                           CBackgroundSettings** background, std::string* error);
