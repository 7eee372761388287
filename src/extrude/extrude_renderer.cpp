// CExtrudeRenderer: the fit, the shading of walls, and the order in which
// walls and the front face are filled. The edges of a wall are made in
// extrude_wall_edges.cpp, the edge drawing is in extrude_edge_drawing.cpp.
#include "extrude/extrude_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "curves/curve_group.h"
#include "curves/segment.h"
#include "effects/extrude_settings.h"
#include "geometry/tolerance.h"
#include "raster/bitmap.h"
#include "raster/pixel.h"
#include "raster/saturate.h"
#include "raster/scan_state.h"

CExtrudeRenderer::CExtrudeRenderer(const BITMAPINFOHEADER& header, std::uint8_t* pixels,
                                   const FPRect& fit, CCurveGroup* walls, CCurveGroup* backs,
                                   CCurveGroup* outline)
    : ScanConverter(header, pixels), walls_(walls), backs_(backs), outline_(outline), fitRect_(fit) {}

CExtrudeRenderer::~CExtrudeRenderer() {
  delete walls_;
  delete backs_;
  delete outline_;
}

RPoint2 CExtrudeRenderer::InitialLightDirection() {
  const float k = 1.0f / std::sqrt(2.0f);
  return RPoint2(-k, k);
}

void CExtrudeRenderer::CopySettings(const CExtrudeSettings& settings) {
  lightDirection_ = settings.lightDirection;
  shininess_ = settings.shininess;
  frontColor_ = settings.frontColor;
  sideColor_ = settings.sideColor;
  edgeColor_ = settings.edgeColor;
  lightColor_ = settings.lightColor;
  drawEdges_ = settings.drawEdges;
  view_.CopySettings(*settings.GetView3D());
  backToObject_ = view_.GetObjToViewMatrix().Inverse().Make2D();
  depth_ = settings.extrudeDepth;
}

// e = cos of the angle between the wall's outward normal and the light. The
// outline runs counter-clockwise around solid (holes clockwise), so the
// normal (T.y, -T.x) on the right of the tangent T points out of the solid.
std::uint32_t CExtrudeRenderer::Shade(const CCurveSeg* s, float t) const {
  RPoint2 tangent;
  s->Derivative(t, tangent);
  const RPoint2 normal(tangent.y, -tangent.x);
  const float length = std::hypot(normal.x, normal.y);
  float e = normal.x * lightDirection_.x + normal.y * lightDirection_.y;
  if (FloatSign(length) != 0) e /= length;
  if (!(e > 0.0f)) return (sideColor_ & 0x00FFFFFFu) | 0xFF000000u;
  const float f = std::pow(e, shininess_);
  int channel[3];
  for (int c = 0; c < 3; ++c) {
    const float side = float(ColourChannel(sideColor_, c));
    const float light = float(ColourChannel(lightColor_, c));
    const float v = side + f * (light - side);
    // Clamped before it becomes an integer: a light direction far from unit
    // length makes e, and so v, as large as it likes.
    channel[c] = std::isnan(v) ? ColourChannel(sideColor_, c) : TruncToByte(v);
  }
  return MakeColour(channel[0], channel[1], channel[2], 255);
}

bool CExtrudeRenderer::FillAndTrace(ScanEdge* chain, ScanEdge* traced, const CCurveGroup* curves,
                                    const CCurveGroup* more) {
  AddEdges(chain);
  bool ok = ScanConverter::Render();
  if (ok && drawEdges_) {
    for (ScanEdge* e = traced; e; e = e->next) TraceEdge(e);
    TraceLevelSegments(curves);
    TraceLevelSegments(more);
  }
  DestroyEdgeChain(traced);
  return ok;
}

bool CExtrudeRenderer::DrawWall(CCurveGroup* wall, CCurveGroup* back) {
  wall->SetSegmentFlags(kSegBoundary);
  back->SetSegmentFlags(kSegBoundary);
  ScanEdge* chain = nullptr;
  ScanEdge* traced = nullptr;
  if (!MakeWallEdges(wall, back, &chain, &traced)) {
    DestroyEdgeChain(chain);
    DestroyEdgeChain(traced);
    return false;
  }
  return FillAndTrace(chain, traced, wall, back);
}

// The outline filled even-odd in the front colour, holes open onto the
// inner walls behind them.
bool CExtrudeRenderer::DrawFrontFace() {
  if (!outline_) return true;
  outline_->SetSegmentFlags(kSegBoundary);
  outline_->SetColor(frontColor_);
  ScanEdge* chain = nullptr;
  ScanEdge* traced = nullptr;
  ScanEdge** tail = &chain;
  bool ok = true;
  for (CCurveGroup* n = outline_; n && ok; n = NextInForest(n, outline_)) {
    if (!n->curve) continue;
    for (CCurveSeg* s = n->curve->firstSeg; s && ok; s = s->next) {
      ScanEdge* e = s->MakeScanEdges(fit_, &ok);
      s->edge = nullptr;  // the converter owns and destroys the edges
      if (!e) continue;
      *tail = e;
      while (*tail) tail = &(*tail)->next;
      if (!drawEdges_ || !ok) continue;
      ScanEdge* copy = e->Copy();
      if (!copy) {
        ok = false;
        continue;
      }
      copy->next = traced;
      traced = copy;
    }
  }
  if (!ok) {
    DestroyEdgeChain(chain);
    DestroyEdgeChain(traced);
    return false;
  }
  return FillAndTrace(chain, traced, outline_, nullptr);
}

bool CExtrudeRenderer::Render() {
  std::size_t size = BitmapByteSize(header_);
  if (size == 0 || !pixels_) return true;
  std::memset(pixels_, 0, size);
  SetKeepContents(true);
  // Fit: the uniform scale that fills the bitmap with the rectangle, its
  // lower-left corner at the origin.
  const double sx = double(width_) / fitRect_.GetWidth(), sy = double(height_) / fitRect_.GetHeight();
  const float s = float(std::fmin(sx, sy));
  if (!std::isfinite(s) || !(s > 0.0f)) return true;
  fit_ = CMatrix(s, 0.0f, 0.0f, s, -s * fitRect_.xMin, -s * fitRect_.yMin);

  SetRungSwitch(true);
  bool ok = true;
  // Walls in painting order, each with its back node; both are destroyed
  // right after drawing.
  while (walls_ && backs_ && ok) {
    CCurveGroup* wall = walls_;
    CCurveGroup* back = backs_;
    walls_ = wall->next;
    backs_ = back->next;
    wall->Unlink();
    back->Unlink();
    ok = DrawWall(wall, back);
    delete wall;
    delete back;
  }
  ok = ok && DrawFrontFace();
  SetRungSwitch(false);
  return ok;
}
