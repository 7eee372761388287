// The size of the picture `render` draws: one pixel per document unit, or
// the shapes and the look scaled by --scale, or by the scale that makes the
// shapes --width pixels wide or --height pixels high.
#pragma once

#include <string>

class CBackgroundSettings;
class CCurveGroup;
class CEffectSettings;
class FPRect;
struct RenderOptions;

// Most pixels the shapes may span on a side once scaled.
constexpr int kMaxPictureSide = 16384;
// Largest --scale.
constexpr float kMaxPictureScale = 1000.0f;

// The scale the options ask for over shapes of these bounds (1 when they ask
// for none). With both --width and --height the smaller of the two scales,
// so that the shapes keep their aspect and fit both. False with a message
// when the shapes would span more than kMaxPictureSide pixels on a side.
bool PictureScale(const RenderOptions& o, const FPRect& bounds, float* scale, std::string* error);

// Scales the shapes about the document origin, and every length of the look
// and the background (which may be null) with them, so that the picture is
// the same look at `scale` times the size.
void ScaleRender(float scale, CCurveGroup* shapes, CEffectSettings* look, CBackgroundSettings* background);
