/*
 * Chooses the look a render uses and fits it to the shapes. LoadLook takes the first source the
 * options name, in a fixed order: named preset, composite file, look file, then the one effect of
 * --effect. Every source that loads is then checked for effects that cannot render, including the
 * background's effects. PutOneEffectFlareOverFill and SetExtrusionViews adapt a loaded look to the
 * shapes, and WhyNoPicture turns an empty composite into a message.
 */
#include "cli/look_choice.h"

#include <new>

#include "cli/look_input.h"
#include "cli/ramp_arg.h"
#include "cli/render_args.h"
#include "curves/curve.h"
#include "curves/curve_group.h"
#include "effects/background_settings.h"
#include "effects/effect_list.h"
#include "effects/extrude_settings.h"
#include "extrude/extrude_view_setup.h"
#include "geometry/rect.h"
#include "host/preset_folder.h"
#include "host/preset_store.h"
#include "raster/bitmap.h"

namespace {

// The one-effect look of --effect, --set and --ramp (a contour gradient
// without --ramp takes the default ramp).
CEffectSettings* BuildEffectLook(const RenderOptions& o, std::string* error) {
  // A ramp that cannot be set deletes the whole one-effect list, so null comes back with
  // SetEffectRamp's message. GiveDefaultRamp runs only on a surviving look, after any --ramp stops
  // are set.
  CEffectSettings* look = BuildOneEffectLook(o.effectName, o.fields, error);
  if (look && o.ramp.count > 0 && !SetEffectRamp(look, o.ramp, error)) DeleteEffectList(&look);
  if (look) GiveDefaultRamp(look);
  return look;
}

// A view whose matrices are both the identity was never aimed at a shape: its
// vanishing point is the document origin, wherever the shapes lie.
bool IsUnaimed(const CView3D& view) {
  // Both matrices must be the identity; a view with either matrix changed counts as aimed and is
  // left to the options.
  return view.GetViewMatrix().IsIdentity() && view.GetObjMatrix().IsIdentity();
}

// A composite preset of the presets folder, by name.
bool ReadNamedPreset(const std::string& name, LoadedLook* look, std::string* error) {
  if (const char* problem = PresetNameProblem(name)) {
    *error = std::string("--preset: ") + problem;
    return false;
  }
  // The background is allocated before loading because LoadCompositePreset fills it. A failed
  // allocation and a missing preset share the next test, and the message is told apart by whether
  // background is null.
  look->background = new (std::nothrow) CBackgroundSettings;
  std::int32_t flag = 0;
  if (!look->background || !LoadCompositePreset(name, &flag, look->background, &look->list)) {
    *error = look->background ? "no composite preset is named '" + name + "' in " +
                                    PresetFolder(kCompositeKind)
                              : "out of memory";
    return false;
  }
  // The preset's flag is copied only after a successful load, so a failed read leaves
  // deleteOriginal unchanged.
  look->deleteOriginal = flag;
  if (look->list) return true;
  *error = "the composite preset '" + name + "' holds no effect";
  return false;
}

}  // namespace

std::string WhyNoPicture(const FPRect& rect) {
  // A side of zero pixels means the effects left nothing, not a size problem. A header whose byte
  // size comes out zero is reported as too large; any other case is taken as a failed allocation.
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

bool LoadLook(const RenderOptions& o, LoadedLook* look, std::string* error) {
  // Only the first source given is used: for example, a preset name together with a look path
  // reads just the preset.
  if (!o.presetName.empty()) {
    if (!ReadNamedPreset(o.presetName, look, error)) return false;
  } else if (!o.compositePath.empty()) {
    if (!ReadCompositeFile(o.compositePath, look, error)) return false;
  } else if (!o.lookPath.empty()) {
    if (!ReadLookFile(o.lookPath, look, error)) return false;
  } else {
    look->list = BuildEffectLook(o, error);
    if (!look->list) return false;
  }
  // The background is passed as well, so a composite whose background holds an unrenderable effect
  // fails here too.
  return CheckLookRenders(look->list, error, look->background);
}

CEffectSettings* PutOneEffectFlareOverFill(const RenderOptions& o, CEffectSettings* look,
                                           const CCurveGroup& shapes, std::string* error) {
  // Only a one-effect look whose first object is a lens flare is wrapped; a flare inside a file
  // look is left as is. With no shape curve, the fill colour is opaque black.
  if (o.effectName.empty() || look->GetTypeID() != kLensFlareEffect) return look;
  const std::uint32_t colour = shapes.curve ? shapes.curve->color : 0xFF000000u;
  return PutOverShapeFill(look, colour, error);
}

void SetExtrusionViews(const RenderOptions& o, CEffectSettings* look, const CCurveGroup* shapes) {
  // Every extrusion in the top-level list is visited; extrusions nested in branches or tags are
  // not reached by this loop.
  for (CEffectSettings* e = look; e; e = e->next) {
    if (e->GetTypeID() != kExtrudeEffect) continue;
    CView3D* view = static_cast<CExtrudeSettings*>(e)->GetView3D();
    // A one-effect extrusion, an explicit vanishing point or a never-aimed view gets a fresh view
    // from the shapes' bounds, so shapes must be non-null whenever such an extrusion exists. An
    // aimed view from a file keeps its matrices, and only a given view distance changes it.
    if (!o.effectName.empty() || o.hasVanishingPoint || IsUnaimed(*view)) {
      SetUpExtrudeView(view, shapes->GetBounds(), RPoint2(o.vanishingX, o.vanishingY),
                       o.viewDistance);
    } else if (o.hasViewDistance) {
      view->SetViewDistance(o.viewDistance);
    }
  }
}
