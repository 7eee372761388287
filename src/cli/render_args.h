// The arguments of `quillfire render`.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cli/ramp_arg.h"

// What --background asks for instead of the look's own background.
enum class BackgroundChoice {
  kLooks,        // not given: the composite's background, else solid white
  kNone,         // none: the picture keeps its transparency
  kColour,       // a solid colour
  kTransparent,  // transparent: flattened onto white
  kRendered,     // rendered:LOOKFILE, a look rendered over the picture's area
};

struct RenderOptions {
  std::string lookPath;    // --look: an effect-list file or a JSON look
  std::string compositePath;  // --composite: a composite preset file
  std::string presetName;     // --preset: a composite preset of the presets folder
  std::string effectName;  // --effect: a one-effect look built from --set
  std::vector<std::pair<std::string, std::string>> fields;  // --set FIELD=VALUE
  RampArg ramp;            // --ramp: the effect's colour ramp (count 0 when not given)
  std::string shapesPath;  // the curve-group file or SVG document
  std::string outputPath;  // -o: the PNG (render) or SVG document (apply) to write
  std::vector<std::string> selectIds;  // --select: element ids of an SVG document
  bool deleteOriginals = false;        // --delete-originals (apply)
  bool flatten = true;     // --background none clears it
  BackgroundChoice backgroundChoice = BackgroundChoice::kLooks;
  std::uint32_t background = 0xFFFFFFFFu;  // the solid colour
  std::string backgroundLookPath;          // the look of a rendered background
  bool boundarySet = false;                // --boundary W,H
  int boundaryWidth = 0, boundaryHeight = 0;
  // The view of extrusions: where the vanishing point lies, in widths and
  // heights of the shapes from their centre (x right, y down), and the view
  // distance. --effect extrude always takes them (the defaults are the
  // extrude dialog's), and so does a look's extrusion whose stored view was
  // never aimed (identity matrices); other stored views are kept unless
  // --vanishing-point is given, their distance unless --view-distance is.
  float vanishingX = 1.0f, vanishingY = 1.0f;
  bool hasVanishingPoint = false;
  float viewDistance = 250.0f;
  bool hasViewDistance = false;
  // The picture's size (render only): --scale, or --width and/or --height
  // in pixels; 0 when not given (one pixel per document unit).
  float scale = 0;
  int pictureWidth = 0, pictureHeight = 0;
  bool pinSeed = false;    // --seed
  unsigned seed = 0;
  bool help = false;       // --help: nothing else is required
};

// An argument split at its first '=' when it is "--name=value"; any other
// argument is a name without a value.
struct Option {
  std::string name;
  std::string value;
  bool hasValue = false;
};
Option SplitOption(const std::string& arg);

// Parses the arguments after the word "render" (or "apply", which takes
// --delete-originals too and names an SVG document to write). Options take
// their value as the next argument or after '=' ("--seed 3", "--seed=3").
// Returns false with a one-line message in *error on any mistake.
bool ParseRenderArgs(const std::vector<std::string>& args, RenderOptions* options,
                     std::string* error, bool apply = false);

extern const char kRenderUsage[];
extern const char kApplyUsage[];
