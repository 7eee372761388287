/*
 * Parses the arguments of render and apply into RenderOptions. ParseRenderArgs walks the arguments
 * once and splits each one through SplitOption. It hands each known option's value to a small
 * parser that checks its range and sets the matching fields. The one argument that is not an
 * option becomes the shapes path. CheckComplete then judges the options taken together. Each
 * parser writes a one-line message when it returns false, and parsing stops at the first failure.
 */
#include "cli/render_args.h"

#include <cmath>

#include "base/text_io.h"
#include "cli/command_start.h"
#include "cli/picture_size.h"
#include "cli/point_arg.h"
#include "cli/select_arg.h"
#include "effects/effect_fields.h"
#include "io/colour_text.h"

// Help text for render. The ranges it names match those in the parsers' error messages below.
const char kRenderUsage[] =
    "Usage: quillfire render (--look LOOK | --composite PRESET | --preset NAME |\n"
    "                         --effect NAME [--set FIELD=VALUE]... [--ramp RAMP])\n"
    "                        SHAPES [--select ID,...] -o OUT.png [--background BG]\n"
    "                        [--boundary W,H] [--seed N]\n"
    "                        [--scale F | --width W | --height H]\n"
    "                        [--vanishing-point X,Y] [--view-distance D]\n"
    "\n"
    "Renders a look over the closed shapes of SHAPES and writes the picture as a\n"
    "PNG. SHAPES is an SVG document (its closed shapes and text, converted as an\n"
    "effect converts a selection) or a curve-group file. The picture has one\n"
    "pixel per document unit unless --scale, --width or --height size it.\n"
    "\n"
    "  --look LOOK          the look: an effect-list file, or a JSON look\n"
    "                       (as 'quillfire look print' writes), which may carry\n"
    "                       its background\n"
    "  --composite PRESET   a composite preset file: the look with its background\n"
    "  --preset NAME        a composite preset saved with 'quillfire presets'\n"
    "  --effect NAME        a look of one effect: blur, shadow, outline, offset,\n"
    "                       contour-gradient, marble, noise, highlight, bevel,\n"
    "                       extrude, star, lens-flare\n"
    "                       (lens-flare draws on an image that exists: its\n"
    "                       look is the flare over the shapes filled with\n"
    "                       their own colour)\n"
    "  --set FIELD=VALUE    sets a field of that effect (repeatable), e.g.\n"
    "                       --set width=6 --set objectColor=#3060c0\n"
    "  --ramp POS:COLOR,... colour ramp of contour-gradient and marble:\n"
    "                       2 to 64 stops, positions 0 to 1, e.g.\n"
    "                       --ramp 0:#000000,0.5:#ff0000,1:#000000\n"
    "                       (default: the contour-gradient preset Default,\n"
    "                       else the built-in ramp; marble's built-in ramp)\n"
    "  --select ID,...      only the elements with these ids (SVG; repeatable)\n"
    "  -o, --output OUT     the PNG to write\n"
    "  --background BG      what lies under the picture, replacing the look's own\n"
    "                       (default: the look's, else #ffffff): a COLOR,\n"
    "                       transparent (flattened onto white), rendered:LOOK\n"
    "                       (a look rendered over the picture's area), or none\n"
    "                       (keeps the transparency)\n"
    "  --boundary W,H       a margin of W units left and right and H above and\n"
    "                       below the picture, filled by the background\n"
    "  --seed N             pins the random generator so that a render repeats\n"
    "  --scale F            draws the shapes and the look F times larger (0 < F\n"
    "                       <= 1000): widths, distances, sizes and margins of the\n"
    "                       look grow with the shapes, so it looks the same\n"
    "                       at every size\n"
    "  --width W, --height H  the scale that makes the shapes W pixels wide or\n"
    "                       H high (both: the smaller scale, so that they fit\n"
    "                       W x H and keep their aspect); effects that reach\n"
    "                       beyond the shapes add to the picture. The shapes\n"
    "                       may span at most 16384 pixels on a side\n"
    "  --vanishing-point X,Y  where extrusions recede to: X shape widths right\n"
    "                       and Y shape heights below the shapes' centre, each\n"
    "                       -10..10 (default 1,1: below and to the right); a\n"
    "                       look's extrusion keeps a view it stores otherwise\n"
    "  --view-distance D    distance of the eye for extrusions, 1..100000\n"
    "                       (default 250); depth / D sets how far walls recede\n"
    "  -h, --help           shows this help\n"
    "\n"
    "Colours: #rrggbb, #rrggbbaa, or the decimal colour word 0xAABBGGRR.\n";

// Help text for apply. It leaves out --scale, --width and --height, which ParseRenderArgs rejects
// when apply is set.
const char kApplyUsage[] =
    "Usage: quillfire apply IN.svg -o OUT.svg [--select ID,...]\n"
    "                       (--look LOOK | --composite PRESET | --preset NAME |\n"
    "                        --effect NAME [--set FIELD=VALUE]... [--ramp RAMP])\n"
    "                       [--background BG] [--boundary W,H] [--delete-originals]\n"
    "                       [--seed N] [--vanishing-point X,Y] [--view-distance D]\n"
    "\n"
    "Applies a look to the closed shapes of an SVG document (all of them, or the\n"
    "elements --select names) and writes the document with the picture placed\n"
    "as an image in a new group above all art, where the shapes were. The picture\n"
    "is flattened over its background (default: the look's, else white). A look\n"
    "of one offset effect writes the offset outlines as paths instead. OUT.svg is\n"
    "written whole or not at all; IN.svg is only changed when it is also OUT.svg.\n"
    "\n"
    "  --delete-originals   removes the selected objects from the document\n"
    "\n"
    "The look, background and extrusion options are those of 'quillfire render'\n"
    "(see 'quillfire render --help').\n";

namespace {

// Bounds of the extrusion view: a vanishing point further off than ten shape
// sizes makes a picture many times larger than the shape for nothing, and a
// view distance below 1 unit puts the eye inside the shape.
constexpr float kMaxVanishingOffset = 10.0f;
constexpr float kMinViewDistance = 1.0f;
constexpr float kMaxViewDistance = 100000.0f;

// Only 'none' clears flatten; every other accepted value keeps the picture flattened. On error
// flatten may already be changed, but the whole parse fails then.
bool ParseBackground(const std::string& text, RenderOptions* options, std::string* error) {
  const std::string rendered = "rendered:";
  options->flatten = text != "none";
  if (text == "none") {
    options->backgroundChoice = BackgroundChoice::kNone;
  } else if (text == "transparent") {
    options->backgroundChoice = BackgroundChoice::kTransparent;
  } else if (text.rfind(rendered, 0) == 0 && text.size() > rendered.size()) {
    options->backgroundChoice = BackgroundChoice::kRendered;
    options->backgroundLookPath = text.substr(rendered.size());
  } else if (ParseColourText(text.c_str(), &options->background)) {
    options->backgroundChoice = BackgroundChoice::kColour;
  } else {
    *error = "--background: '" + text +
             "' is not a colour (#rrggbb, #rrggbbaa, a colour word), transparent, "
             "rendered:LOOK or none";
    return false;
  }
  return true;
}

// The text is split at the first comma, and both parts must be whole numbers in
// 0..kMaxBackgroundBoundary. For example, '20,10' gives 20 units left and right and 10 above and
// below. boundarySet is what makes ChooseBackground replace the background's own margin.
bool ParseBoundary(const std::string& text, RenderOptions* options, std::string* error) {
  std::size_t comma = text.find(',');
  long w = -1, h = -1;
  if (comma == std::string::npos || !ParseInt(text.substr(0, comma).c_str(), &w) ||
      !ParseInt(text.substr(comma + 1).c_str(), &h) || w < 0 || h < 0 ||
      w > kMaxBackgroundBoundary || h > kMaxBackgroundBoundary) {
    *error = "--boundary: '" + text + "' is not W,H (two whole numbers from 0 to 10000)";
    return false;
  }
  options->boundarySet = true;
  options->boundaryWidth = static_cast<int>(w);
  options->boundaryHeight = static_cast<int>(h);
  return true;
}

bool ParseSeed(const std::string& text, RenderOptions* options, std::string* error) {
  if (!ParseSeedArg(text, &options->seed, error)) return false;
  // pinSeed is set only once the seed has parsed.
  options->pinSeed = true;
  return true;
}

// Each offset must lie within kMaxVanishingOffset either side of zero: '2,-3' passes, '11,0'
// fails. hasVanishingPoint records that the option was given.
bool ParseVanishingPoint(const std::string& text, RenderOptions* options, std::string* error) {
  float x = 0, y = 0;
  if (!ParsePointArg(text.c_str(), &x, &y) || std::fabs(x) > kMaxVanishingOffset ||
      std::fabs(y) > kMaxVanishingOffset) {
    *error = "--vanishing-point: '" + text + "' is not X,Y with each number in -10..10";
    return false;
  }
  options->vanishingX = x;
  options->vanishingY = y;
  options->hasVanishingPoint = true;
  return true;
}

bool ParseViewDistance(const std::string& text, RenderOptions* options, std::string* error) {
  float d = 0;
  if (!ParseFloat(text.c_str(), &d) || d < kMinViewDistance || d > kMaxViewDistance) {
    *error = "--view-distance: '" + text + "' is not a number in 1..100000";
    return false;
  }
  options->viewDistance = d;
  // hasViewDistance records that the option was given, apart from the default viewDistance.
  options->hasViewDistance = true;
  return true;
}

bool ParseScale(const std::string& text, RenderOptions* options, std::string* error) {
  float f = 0;
  // The negated test also rejects zero and NaN. As a result scale stays 0 exactly when --scale is
  // absent, which is how CheckComplete tells whether it was given.
  if (!ParseFloat(text.c_str(), &f) || !(f > 0 && f <= kMaxPictureScale)) {
    *error = "--scale: '" + text + "' is not a number above 0 and at most 1000";
    return false;
  }
  options->scale = f;
  return true;
}

// --width or --height: whole pixels, 1..kMaxPictureSide.
bool ParsePictureSide(const std::string& name, const std::string& text, int* side,
                      std::string* error) {
  // v is a long, so values beyond int range are stopped by the bound before the cast.
  long v = 0;
  if (!ParseInt(text.c_str(), &v) || v < 1 || v > kMaxPictureSide) {
    *error = name + ": '" + text + "' is not a whole number of pixels from 1 to " +
             std::to_string(kMaxPictureSide);
    return false;
  }
  *side = static_cast<int>(v);
  return true;
}

bool ParseField(const std::string& text, RenderOptions* options, std::string* error) {
  std::size_t eq = text.find('=');
  // eq == 0 refuses an empty field name. An empty value is kept, so 'text=' gives the pair
  // ('text', '').
  if (eq == std::string::npos || eq == 0) {
    *error = "--set: '" + text + "' is not FIELD=VALUE";
    return false;
  }
  // The split is at the first '=', so 'a=b=c' gives field 'a' and value 'b=c'. Fields are appended
  // in the order given, duplicates included, and their names are not checked here.
  options->fields.emplace_back(text.substr(0, eq), text.substr(eq + 1));
  return true;
}

// Runs once every argument is parsed. The rules are: exactly one look source, --set and --ramp
// only with --effect, both a shapes path and an output, and not --scale together with --width or
// --height. The first broken rule sets the message, and --help skips every check.
bool CheckComplete(const RenderOptions& o, bool apply, std::string* error) {
  if (o.help) return true;
  // Each non-empty source adds 1, so --look together with --preset gives 2 and fails just as no
  // source does.
  int sources = !o.lookPath.empty() + !o.compositePath.empty() + !o.effectName.empty() +
                !o.presetName.empty();
  if (sources != 1) {
    *error = "give one of --look LOOK, --composite PRESET, --preset NAME or --effect NAME";
  } else if (!o.fields.empty() && o.effectName.empty()) {
    *error = "--set needs --effect";
  } else if (o.ramp.count > 0 && o.effectName.empty()) {
    *error = "--ramp needs --effect";
  } else if (o.shapesPath.empty()) {
    *error = apply ? "missing the IN.svg document" : "missing the SHAPES file";
  } else if (o.outputPath.empty()) {
    *error = apply ? "missing -o OUT.svg" : "missing -o OUT.png";
  } else if (o.scale > 0 && (o.pictureWidth > 0 || o.pictureHeight > 0)) {
    *error = "give --scale or --width/--height, not both";
  } else {
    return true;
  }
  return false;
}

}  // namespace

// Only arguments that start with '--' are split. '--seed=3' gives name '--seed' and value '3',
// while '-o=x' or 'a=b' stays a whole name with no value. '--set=width=6' splits at its first '='
// and gives the value 'width=6'.
Option SplitOption(const std::string& arg) {
  Option o;
  std::size_t eq = arg.find('=');
  if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
    o.name = arg.substr(0, eq);
    o.value = arg.substr(eq + 1);
    o.hasValue = true;
  } else {
    o.name = arg;
  }
  return o;
}

bool ParseRenderArgs(const std::vector<std::string>& args, RenderOptions* options,
                     std::string* error, bool apply) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    Option o = SplitOption(args[i]);
    // Help does not end the loop. A later bad option still fails, but CheckComplete then requires
    // nothing else.
    if (o.name == "-h" || o.name == "--help") {
      options->help = true;
      continue;
    }
    // --delete-originals is known only for apply and only without a value. For render, or when
    // written with '=', it reaches the option check below and fails as unknown.
    if (apply && o.name == "--delete-originals" && !o.hasValue) {
      options->deleteOriginals = true;
      continue;
    }
    // A lone '-' has size 1, so it is taken as a shapes path, not an option.
    if (o.name.size() > 1 && o.name[0] == '-') {
      bool known = o.name == "--look" || o.name == "--composite" || o.name == "--effect" ||
                   o.name == "--set" || o.name == "-o" || o.name == "--output" ||
                   o.name == "--background" || o.name == "--boundary" || o.name == "--seed" ||
                   o.name == "--ramp" || o.name == "--vanishing-point" ||
                   o.name == "--view-distance" || o.name == "--select" ||
                   o.name == "--preset";
      const bool sizing = o.name == "--scale" || o.name == "--width" || o.name == "--height";
      // Sizing options are refused for apply before the unknown-option test, so the message can
      // say why.
      if (sizing && apply) {
        *error = o.name + " sizes the picture of render; apply places its picture at the "
                 "document's own size";
        return false;
      }
      if (!known && !sizing) {
        *error = "unknown option '" + o.name + "'";
        return false;
      }
      // Without '=', the next argument is taken as the value whatever it looks like, so '--look
      // --seed' makes '--seed' the look path.
      if (!o.hasValue) {
        if (i + 1 >= args.size()) {
          *error = o.name + " needs a value";
          return false;
        }
        o.value = args[++i];
      }
      // An empty value, from '--look=' or an empty next argument, is refused for every option.
      if (o.value.empty()) {
        *error = o.name + " needs a value";
        return false;
      }
      // --seed is the only accepted name the chain does not test, so the final else handles it.
      bool ok = true;
      // Paths and names overwrite on repeat, so the last one given wins. --set appends, and --ramp
      // resets its stops on each parse.
      if (o.name == "--look") options->lookPath = o.value;
      else if (o.name == "--composite") options->compositePath = o.value;
      else if (o.name == "--preset") options->presetName = o.value;
      else if (o.name == "--effect") options->effectName = o.value;
      else if (o.name == "--set") ok = ParseField(o.value, options, error);
      else if (o.name == "-o" || o.name == "--output") options->outputPath = o.value;
      else if (o.name == "--background") ok = ParseBackground(o.value, options, error);
      else if (o.name == "--boundary") ok = ParseBoundary(o.value, options, error);
      else if (o.name == "--vanishing-point") ok = ParseVanishingPoint(o.value, options, error);
      else if (o.name == "--view-distance") ok = ParseViewDistance(o.value, options, error);
      else if (o.name == "--ramp") ok = ParseRampArg(o.value, &options->ramp, error);
      else if (o.name == "--select") ok = AddSelectIds(o.value, &options->selectIds, error);
      else if (o.name == "--scale") ok = ParseScale(o.value, options, error);
      else if (o.name == "--width") ok = ParsePictureSide(o.name, o.value, &options->pictureWidth, error);
      else if (o.name == "--height") ok = ParsePictureSide(o.name, o.value, &options->pictureHeight, error);
      else ok = ParseSeed(o.value, options, error);
      if (!ok) return false;
      continue;
    }
    // A second argument that is not an option is refused, and the message quotes both.
    if (!options->shapesPath.empty()) {
      *error = std::string(apply ? "more than one IN.svg" : "more than one SHAPES file") + " ('" +
               options->shapesPath + "', '" + args[i] + "')";
      return false;
    }
    options->shapesPath = args[i];
  }
  // Completeness is checked only after every argument, so the order of options does not matter.
  return CheckComplete(*options, apply, error);
}
