// quillfire render-tags: the tagged objects of an SVG document rendered by
// their tags, as the Render command renders a selection, the picture placed
// into the document or written as a PNG.
#include <cstdio>
#include <string>
#include <vector>

#include "base/block_alloc.h"
#include "cli/command_start.h"
#include "cli/commands.h"
#include "cli/png_output.h"
#include "cli/select_arg.h"
#include "cli/svg_input.h"
#include "geometry/rect.h"
#include "host/plugin_suites.h"
#include "host/render_by_tag.h"
#include "host/selection_effect.h"
#include "hostapp/host_application.h"
#include "hostapp/svg_document.h"
#include "io/colour_text.h"
#include "raster/bitmap_channels.h"

namespace {

// The rules this usage text states, an output ending in .svg or .png and none only for a PNG, are
// the ones ParseRenderTagsArgs enforces.
const char kRenderTagsUsage[] =
    "Usage: quillfire render-tags DOC.svg [--select ID...] -o OUT.svg|OUT.png\n"
    "                             [--background COLOR|none] [--seed N]\n"
    "\n"
    "Renders every tagged object of the document (or of the elements --select\n"
    "names) by the look of its tag, stacks the pictures by the tags' layers\n"
    "(lowest first), renders neighbouring objects of one merging tag as one\n"
    "shape, and takes raster objects with a raster tag as they are. OUT.svg is\n"
    "the document with the picture placed in a new group above all art;\n"
    "OUT.png is the picture alone. Tags that are gone are dropped from the\n"
    "rendered objects. Escape or Ctrl-C stops a render in progress; nothing\n"
    "is written then.\n"
    "\n"
    "  --select ID...       only these elements (or ID,ID,...; a group stands\n"
    "                       for what it holds)\n"
    "  -o OUT               the document (.svg) or picture (.png) to write\n"
    "  --background COLOR   what shows through the picture's transparent parts\n"
    "                       (default #ffffff); none keeps the transparency\n"
    "                       (PNG only)\n"
    "  --seed N             pins the random generator so that a render repeats\n"
    "  -h, --help           shows this help\n";

// png is derived from the output name after parsing, not given by an option.
struct RenderTagsOptions {
  std::string document;
  std::vector<std::string> ids;
  std::string output;
  bool png = false;
  bool flatten = true;  // --background none clears it
  // This colour serves both as the flattening colour of a PNG and as the colour PlacePicture
  // receives for SVG output.
  std::uint32_t background = 0xFFFFFFFFu;
  bool pinSeed = false;
  unsigned seed = 0;
  bool help = false;
};

bool EndsWith(const std::string& text, const char* end) {
  const std::string e(end);
  // The text must be longer than the ending, so a bare '.png' does not count. The comparison is
  // case-sensitive, so 'OUT.PNG' fails the later checks.
  return text.size() > e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

bool ParseRenderTagsArgs(const std::vector<std::string>& args, RenderTagsOptions* o,
                         std::string* error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Value options use the next argument only when one exists. A trailing '-o' therefore falls to
    // the unexpected-argument branch.
    const bool hasValue = i + 1 < args.size();
    if (a == "-h" || a == "--help") {
      o->help = true;
    } else if (a == "--select") {
      // i is passed by pointer, so TakeSelectIds can move the loop past the ids it reads.
      if (!TakeSelectIds(args, &i, &o->ids, error)) return false;
    } else if ((a == "-o" || a == "--output") && hasValue) {
      o->output = args[++i];
    } else if (a == "--background" && hasValue) {
      const std::string& value = args[++i];
      // 'none' turns flattening off and leaves background at its default; any other value must
      // parse as a colour.
      o->flatten = value != "none";
      if (o->flatten && !ParseColourText(value.c_str(), &o->background)) {
        *error = "--background: '" + value + "' is not a colour (#rrggbb, a colour word) or none";
        return false;
      }
    } else if (a == "--seed" && hasValue) {
      if (!ParseSeedArg(args[++i], &o->seed, error)) return false;
      o->pinSeed = true;
    } else if (a.rfind("-", 0) == 0 || !o->document.empty()) {
      *error = "unexpected argument '" + a + "'";
      return false;
    } else {
      o->document = a;
    }
  }
  if (o->help) return true;
  // png is decided before the checks, and the checks then require '.svg' for every output that is
  // not a PNG.
  o->png = EndsWith(o->output, ".png");
  if (o->document.empty()) *error = "missing the DOC.svg document";
  else if (o->output.empty()) *error = "missing -o OUT.svg or -o OUT.png";
  else if (!o->png && !EndsWith(o->output, ".svg")) *error = "-o names neither a .svg nor a .png file";
  else if (!o->png && !o->flatten) *error = "--background none keeps transparency, which only a PNG holds";
  else return true;
  return false;
}

// Maps a failed status to its message, with selected choosing the wording used under --select. Any
// status not listed reads as running out of memory, and the caller passes only non-kRendered
// statuses.
std::string WhyNothing(RenderStatus status, bool selected) {
  switch (status) {
    case RenderStatus::kNoTaggedObject:
      return selected ? "no selected element carries a tag" : "no object of the document carries a tag";
    case RenderStatus::kNothingDrawn:
      return "the tagged objects drew nothing (their tags are gone, or their looks draw nothing)";
    case RenderStatus::kAborted:
      return "the render was stopped; nothing was written";
    default:
      return "memory ran out while rendering";
  }
}

// Writes the picture as the Render command places it: flattened over the
// background colour (unless it keeps its transparency) into the PNG, or
// placed into the document, which is written.
bool WriteResult(const RenderTagsOptions& o, HostApplication& app, const BITMAPINFOHEADER& header,
                 std::uint8_t* pixels, const FPRect& rect, std::string* error) {
  if (o.png) {
    // With none, the pixels are written as rendered. Otherwise they are flattened over the colour
    // and channel 3 is set to 255.
    if (o.flatten) {
      FlattenOverColour(header, pixels, o.background);
      SetChannel(header, pixels, 3, 255);
    }
    return WritePngFile(o.output, header, pixels, error);
  }
  // When placing fails, the message gives the picture's size and nothing is written, so OUT.svg is
  // left as it was.
  if (!PlacePicture(header, pixels, rect, false, o.background)) {
    *error = "the document cannot take a picture of " + std::to_string(header.biWidth) + " x " +
             std::to_string(header.biHeight) + " pixels";
    return false;
  }
  return WriteSvgFile(app.Document(), o.output.c_str(), error);
}

}  // namespace

int RunRenderTagsCommand(const std::vector<std::string>& args) {
  RenderTagsOptions options;
  // A non-negative result means StartCommand has already ended the command with that exit code; a
  // negative one means go on.
  const int exit = StartCommand("render-tags", args, ParseRenderTagsArgs, kRenderTagsUsage, &options);
  if (exit >= 0) return exit;
  std::string error;
  HostApplication app;
  // The document is opened into app, narrowed to the --select elements, before the host suites are
  // acquired.
  if (!OpenSvgSelection(app, options.document, options.ids, &error)) return CommandError(error);
  // scope lives until the function returns, so it spans both the render and the write.
  SuiteScope scope(app.Basic());
  if (scope.Error() != kHostNoErr) return CommandError("the host application's services are missing");
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  FPRect rect;
  // RenderByTag works on the document app has open; on success the picture's pixels and placement
  // come back through the three pointers.
  const RenderStatus status = RenderByTag(&header, &pixels, &rect);
  if (status != RenderStatus::kRendered) return CommandError(WhyNothing(status, !options.ids.empty()));
  const bool written = WriteResult(options, app, header, pixels, rect, &error);
  // The pixels are freed whether or not the write succeeded.
  BlockFree(pixels);
  return written ? 0 : CommandError(error);
}
