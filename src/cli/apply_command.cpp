// quillfire apply: a look applied to the shapes of an SVG document, the
// picture placed into the document as the plug-in side places it.
#include <cstdio>
#include <string>

#include "base/block_alloc.h"
#include "cli/command_start.h"
#include "cli/commands.h"
#include "cli/look_choice.h"
#include "cli/look_input.h"
#include "cli/progress.h"
#include "cli/render_args.h"
#include "cli/svg_input.h"
#include "curves/curve_group.h"
#include "effects/background_settings.h"
#include "effects/offset_settings.h"
#include "geometry/rect.h"
#include "host/plugin_suites.h"
#include "host/selection_effect.h"
#include "hostapp/host_application.h"
#include "hostapp/svg_document.h"

namespace {

// A look of one offset effect makes paths, not a picture.
const COffsetSettings* OffsetOnly(const CEffectSettings* look) {
  if (!look || look->next || look->GetTypeID() != kOffsetEffect) return nullptr;
  return static_cast<const COffsetSettings*>(look);
}

// Renders the look (consumed) over the shapes (consumed) and places the
// picture; false with a message when there is no picture to place.
bool PlaceLook(const RenderOptions& o, CEffectSettings* look, CCurveGroup* shapes,
               const CBackgroundSettings* background, std::string* error) {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  FPRect rect;
  {
    ProgressNotice progress(o.outputPath);
    RenderLook(shapes, look, background, &header, &pixels, &rect);
  }
  if (!pixels) {
    *error = WhyNoPicture(rect);
    return false;
  }
  HostArt placed = PlacePicture(header, pixels, rect, background != nullptr, o.background);
  BlockFree(pixels);
  if (!placed) *error = "the document cannot take a picture of " +
                        std::to_string(header.biWidth) + " x " + std::to_string(header.biHeight) +
                        " pixels";
  return placed != nullptr;
}

// Everything between reading and writing the document: the selection
// converted, the look applied. False with a message.
bool ApplyToSelection(const RenderOptions& o, LoadedLook* look,
                      const CBackgroundSettings* background, std::string* error) {
  CCurveGroup* shapes = ConvertSvgSelection(o.shapesPath, o.deleteOriginals, error);
  if (!shapes) return false;
  if (const COffsetSettings* offset = OffsetOnly(look->list)) {
    const bool written = WriteOffsetPaths(shapes, offset->distance) != nullptr;
    delete shapes;
    if (!written) *error = "the offset left no outline, or the document did not take its paths";
    return written;
  }
  CEffectSettings* list = PutOneEffectFlareOverFill(o, look->list, *shapes, error);
  look->list = nullptr;
  if (!list) {
    delete shapes;
    return false;
  }
  SetExtrusionViews(o, list, shapes);
  return PlaceLook(o, list, shapes, background, error);
}

}  // namespace

int RunApplyCommand(const std::vector<std::string>& args) {
  RenderOptions options;
  const int exit = StartCommand(
      "apply", args,
      [](const std::vector<std::string>& a, RenderOptions* o, std::string* e) {
        return ParseRenderArgs(a, o, e, true);
      },
      kApplyUsage, &options);
  if (exit >= 0) return exit;
  std::string error;
  LoadedLook look;
  CBackgroundSettings* background = nullptr;
  if (!LoadLookAndBackground(options, &look, &background, &error)) return CommandError(error);
  HostApplication app;
  bool ok = OpenSvgSelection(app, options.shapesPath, options.selectIds, &error);
  if (ok) {
    SuiteScope scope(app.Basic());
    ok = scope.Error() == kHostNoErr;
    if (!ok) error = "the host application's services are missing";
    if (ok) ok = ApplyToSelection(options, &look, background, &error);
  }
  delete background;
  if (ok) ok = WriteSvgFile(app.Document(), options.outputPath.c_str(), &error);
  return ok ? 0 : CommandError(error);
}
