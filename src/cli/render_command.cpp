// quillfire render: a look over shapes, into a PNG.
#include <cstdio>
#include <string>

#include "base/block_alloc.h"
#include "cli/command_start.h"
#include "cli/commands.h"
#include "cli/look_choice.h"
#include "cli/look_input.h"
#include "cli/picture_size.h"
#include "cli/png_output.h"
#include "cli/progress.h"
#include "cli/render_args.h"
#include "cli/shapes_input.h"
#include "cli/svg_input.h"
#include "curves/curve_group.h"
#include "effects/background_settings.h"
#include "effects/effect_list.h"
#include "geometry/rect.h"
#include "host/selection_effect.h"
#include "raster/bitmap.h"

namespace {

// Renders the look (consumed) over the shapes (consumed), puts the picture
// over the background (when there is one; consumed) and writes the PNG. The
// picture handed out over a background is opaque: the background decides
// the colour of every pixel it leaves uncovered.
int RenderToFile(const RenderOptions& o, CEffectSettings* look, CCurveGroup* shapes,
                 CBackgroundSettings* background) {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  FPRect rect;
  {
    ProgressNotice progress(o.outputPath);
    RenderLook(shapes, look, background, &header, &pixels, &rect);
  }
  delete background;
  if (!pixels) return CommandError(WhyNoPicture(rect));
  std::string error;
  bool written = WritePngFile(o.outputPath, header, pixels, &error);
  BlockFree(pixels);
  return written ? 0 : CommandError(error);
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args) {
  RenderOptions options;
  const int exit = StartCommand(
      "render", args,
      [](const std::vector<std::string>& a, RenderOptions* o, std::string* e) {
        return ParseRenderArgs(a, o, e);
      },
      kRenderUsage, &options);
  if (exit >= 0) return exit;
  std::string error;
  LoadedLook look;
  CBackgroundSettings* background = nullptr;
  if (!LoadLookAndBackground(options, &look, &background, &error)) return CommandError(error);
  CCurveGroup* shapes = nullptr;
  if (LooksLikeSvg(options.shapesPath)) {
    shapes = ReadSvgShapes(options.shapesPath, options.selectIds, &error);
  } else if (!options.selectIds.empty()) {
    error = "--select picks elements of an SVG document; " + options.shapesPath + " is none";
  } else {
    shapes = ReadShapesFile(options.shapesPath, &error);
  }
  if (!shapes) {
    delete background;
    return CommandError(error);
  }
  CEffectSettings* list = PutOneEffectFlareOverFill(options, look.list, *shapes, &error);
  look.list = nullptr;
  if (!list) {
    delete shapes;
    delete background;
    return CommandError(error);
  }
  // Extrusions are aimed at the shapes as they are, then scaled with them.
  SetExtrusionViews(options, list, shapes);
  float scale = 1;
  if (!PictureScale(options, shapes->GetBounds(), &scale, &error)) {
    DeleteEffectList(&list);
    delete shapes;
    delete background;
    return CommandError(error);
  }
  ScaleRender(scale, shapes, list, background);
  return RenderToFile(options, list, shapes, background);
}
