// The look a render or apply command uses, chosen by the options, and what
// the command says when a look draws nothing.
#pragma once

#include <string>

class CCurveGroup;
class CEffectSettings;
class FPRect;
struct LoadedLook;
struct RenderOptions;

// The look of the options: a file, a composite preset or one effect. False
// with a message when it cannot be read or holds an effect that cannot
// render.
bool LoadLook(const RenderOptions& o, LoadedLook* look, std::string* error);

// Points the look's extrusions at the shapes as the options say: a
// one-effect extrusion and a look's extrusion that was never aimed take the
// dialog's default view unless the options change it.
void SetExtrusionViews(const RenderOptions& o, CEffectSettings* look, const CCurveGroup* shapes);

// Why the composite of `rect` has no pixels: it covers less than a pixel, it
// is too large for a bitmap, or its memory could not be had.
std::string WhyNoPicture(const FPRect& rect);
