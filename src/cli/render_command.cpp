// quillfire render: a look over shapes, into a PNG.
#include <cstdio>
#include <string>

#include "base/block_alloc.h"
#include "base/random.h"
#include "cli/commands.h"
#include "cli/look_input.h"
#include "cli/png_output.h"
#include "cli/progress.h"
#include "cli/ramp_arg.h"
#include "cli/render_args.h"
#include "cli/render_background.h"
#include "cli/shapes_input.h"
#include "curves/curve_group.h"
#include "effects/background.h"
#include "effects/background_settings.h"
#include "effects/composite_render.h"
#include "effects/effect_list.h"
#include "effects/extrude_settings.h"
#include "effects/noise_lattice.h"
#include "extrude/extrude_view_setup.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/bitmap_channels.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "quillfire: error: %s\n", message.c_str());
  return 1;
}

// Why the composite of `rect` has no pixels: it covers less than a pixel, it
// is too large for a bitmap, or its memory could not be had.
std::string WhyNoPicture(const FPRect& rect) {
  const int width = PixelExtent(rect.GetWidth()), height = PixelExtent(rect.GetHeight());
  if (width == 0 || height == 0) return "the effects left nothing to draw";
  BITMAPINFOHEADER header;
  MakeBitmapHeader(width, height, &header);
  if (BitmapByteSize(header) == 0) {
    return "the picture would be too large (" + std::to_string(width) + " x " + std::to_string(height) +
           " pixels)";
  }
  return "out of memory";
}

// The one-effect look of --effect, --set and --ramp.
CEffectSettings* BuildEffectLook(const RenderOptions& o, std::string* error) {
  CEffectSettings* look = BuildOneEffectLook(o.effectName, o.fields, error);
  if (look && o.ramp.count > 0 && !SetEffectRamp(look, o.ramp, error)) DeleteEffectList(&look);
  if (look && !CheckRampGiven(look, error)) DeleteEffectList(&look);
  return look;
}

// The look of the options: a file, a composite preset or one effect. False
// with a message when it cannot be read or holds an effect that cannot
// render.
bool LoadLook(const RenderOptions& o, LoadedLook* look, std::string* error) {
  if (!o.compositePath.empty()) {
    if (!ReadCompositeFile(o.compositePath, look, error)) return false;
  } else if (!o.lookPath.empty()) {
    if (!ReadLookFile(o.lookPath, look, error)) return false;
  } else {
    look->list = BuildEffectLook(o, error);
    if (!look->list) return false;
  }
  return CheckLookRenders(look->list, error, look->background);
}

// A view whose matrices are both the identity was never aimed at a shape: its
// vanishing point is the document origin, wherever the shapes lie.
bool IsUnaimed(const CView3D& view) {
  return view.GetViewMatrix().IsIdentity() && view.GetObjMatrix().IsIdentity();
}

// Points the look's extrusions at the shapes as the options say: a
// one-effect extrusion and a look's extrusion that was never aimed take the
// dialog's default view unless the options change it.
void SetExtrusionViews(const RenderOptions& o, CEffectSettings* look, const CCurveGroup* shapes) {
  for (CEffectSettings* e = look; e; e = e->next) {
    if (e->GetTypeID() != kExtrudeEffect) continue;
    CView3D* view = static_cast<CExtrudeSettings*>(e)->GetView3D();
    if (!o.effectName.empty() || o.hasVanishingPoint || IsUnaimed(*view)) {
      SetUpExtrudeView(view, shapes->GetBounds(), RPoint2(o.vanishingX, o.vanishingY),
                       o.viewDistance);
    } else if (o.hasViewDistance) {
      view->SetViewDistance(o.viewDistance);
    }
  }
}

bool HasNoise(const CEffectSettings* look) {
  for (const CEffectSettings* e = look; e; e = e->next) {
    if (e->GetTypeID() == kNoiseEffect) return true;
  }
  return false;
}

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
    // One lattice for the whole look, so that procedural noise has grain
    // and every layer it touches lines up.
    if (HasNoise(look) || (background && HasNoise(background->effects))) FillNoiseLattice();
    CompositeRender(&shapes, look, &header, &pixels, &rect);
    if (background) {
      ApplyBackground(&header, &pixels, &rect, *background);
      if (pixels) SetChannel(header, pixels, 3, 255);
    }
  }
  delete shapes;
  delete background;
  if (!pixels) return Fail(WhyNoPicture(rect));
  std::string error;
  bool written = WritePngFile(o.outputPath, header, pixels, &error);
  BlockFree(pixels);
  return written ? 0 : Fail(error);
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args) {
  RenderOptions options;
  std::string error;
  if (!ParseRenderArgs(args, &options, &error)) {
    std::fprintf(stderr, "quillfire render: %s (try 'quillfire render --help')\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(kRenderUsage, stdout);
    return 0;
  }
  if (options.pinSeed) PinRandomSeed(options.seed);
  LoadedLook look;
  if (!LoadLook(options, &look, &error)) return Fail(error);
  CBackgroundSettings* background = nullptr;
  if (!ChooseBackground(options, look.background, &background, &error)) return Fail(error);
  CCurveGroup* shapes = ReadShapesFile(options.shapesPath, &error);
  if (!shapes) {
    delete background;
    return Fail(error);
  }
  CEffectSettings* list = look.list;
  look.list = nullptr;
  SetExtrusionViews(options, list, shapes);
  return RenderToFile(options, list, shapes, background);
}
