#include "cli/render_args.h"

#include "base/text_io.h"
#include "cli/colour_arg.h"

const char kRenderUsage[] =
    "Usage: quillfire render (--look LOOK | --effect NAME [--set FIELD=VALUE]... [--ramp RAMP])\n"
    "                        SHAPES\n"
    "                        -o OUT.png [--background COLOR|none] [--seed N]\n"
    "\n"
    "Renders a look over the closed shapes of SHAPES (a curve-group file) and\n"
    "writes the picture as a PNG.\n"
    "\n"
    "  --look LOOK          effect-list file holding the look\n"
    "  --effect NAME        a look of one effect: blur, shadow, outline, offset,\n"
    "                       contour-gradient, marble, noise, highlight, bevel,\n"
    "                       extrude, star, lens-flare\n"
    "  --set FIELD=VALUE    sets a field of that effect (repeatable), e.g.\n"
    "                       --set width=6 --set objectColor=#3060c0\n"
    "  --ramp POS:COLOR,... colour ramp of contour-gradient (required) and marble:\n"
    "                       2 to 64 stops, positions 0 to 1, e.g.\n"
    "                       --ramp 0:#000000,0.5:#ff0000,1:#000000\n"
    "  -o, --output OUT     the PNG to write\n"
    "  --background COLOR   colour under the picture (default #ffffff);\n"
    "                       none keeps the transparency\n"
    "  --seed N             pins the random generator so that a render repeats\n"
    "  -h, --help           shows this help\n"
    "\n"
    "Colours: #rrggbb, #rrggbbaa, or the decimal colour word 0xAABBGGRR.\n";

namespace {

// Splits "--name=value" into name and value; a plain argument keeps no value.
struct Option {
  std::string name;
  std::string value;
  bool hasValue = false;
};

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

bool ParseBackground(const std::string& text, RenderOptions* options, std::string* error) {
  if (text == "none") {
    options->flatten = false;
    return true;
  }
  options->flatten = true;
  if (ParseColourArg(text.c_str(), &options->background)) return true;
  *error = "--background: '" + text + "' is not a colour (#rrggbb, #rrggbbaa, a colour word or none)";
  return false;
}

bool ParseSeed(const std::string& text, RenderOptions* options, std::string* error) {
  unsigned long seed = 0;
  if (text.empty() || text[0] == '-' || !ParseUnsigned(text.c_str(), &seed) ||
      seed > 0xFFFFFFFFul) {
    *error = "--seed: '" + text + "' is not a whole number from 0 to 4294967295";
    return false;
  }
  options->pinSeed = true;
  options->seed = static_cast<unsigned>(seed);
  return true;
}

bool ParseField(const std::string& text, RenderOptions* options, std::string* error) {
  std::size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) {
    *error = "--set: '" + text + "' is not FIELD=VALUE";
    return false;
  }
  options->fields.emplace_back(text.substr(0, eq), text.substr(eq + 1));
  return true;
}

bool CheckComplete(const RenderOptions& o, std::string* error) {
  if (o.help) return true;
  if (o.lookPath.empty() == o.effectName.empty()) {
    *error = "give either --look LOOK or --effect NAME";
  } else if (!o.fields.empty() && o.effectName.empty()) {
    *error = "--set needs --effect";
  } else if (o.ramp.count > 0 && o.effectName.empty()) {
    *error = "--ramp needs --effect";
  } else if (o.shapesPath.empty()) {
    *error = "missing the SHAPES file";
  } else if (o.outputPath.empty()) {
    *error = "missing -o OUT.png";
  } else {
    return true;
  }
  return false;
}

}  // namespace

bool ParseRenderArgs(const std::vector<std::string>& args, RenderOptions* options,
                     std::string* error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    Option o = SplitOption(args[i]);
    if (o.name == "-h" || o.name == "--help") {
      options->help = true;
      continue;
    }
    if (o.name.size() > 1 && o.name[0] == '-') {
      bool known = o.name == "--look" || o.name == "--effect" || o.name == "--set" ||
                   o.name == "-o" || o.name == "--output" || o.name == "--background" ||
                   o.name == "--seed" || o.name == "--ramp";
      if (!known) {
        *error = "unknown option '" + o.name + "'";
        return false;
      }
      if (!o.hasValue) {
        if (i + 1 >= args.size()) {
          *error = o.name + " needs a value";
          return false;
        }
        o.value = args[++i];
      }
      if (o.value.empty()) {
        *error = o.name + " needs a value";
        return false;
      }
      bool ok = true;
      if (o.name == "--look") options->lookPath = o.value;
      else if (o.name == "--effect") options->effectName = o.value;
      else if (o.name == "--set") ok = ParseField(o.value, options, error);
      else if (o.name == "-o" || o.name == "--output") options->outputPath = o.value;
      else if (o.name == "--background") ok = ParseBackground(o.value, options, error);
      else if (o.name == "--ramp") ok = ParseRampArg(o.value, &options->ramp, error);
      else ok = ParseSeed(o.value, options, error);
      if (!ok) return false;
      continue;
    }
    if (!options->shapesPath.empty()) {
      *error = "more than one SHAPES file ('" + options->shapesPath + "', '" + args[i] + "')";
      return false;
    }
    options->shapesPath = args[i];
  }
  return CheckComplete(*options, error);
}
