// Small shapes for the cleanup, crossing and offset tests.
#pragma once

#include <initializer_list>

#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/segment.h"
#include "support/glyph_outline.h"

// A closed polygon through the points (the last side returns to the first).
inline CCurve* MakePolygon(std::initializer_list<RPoint2> pts) {
  CCurve* c = new (std::nothrow) CCurve();
  c->color = 0;
  c->start = *pts.begin();
  for (auto it = pts.begin() + 1; it != pts.end(); ++it) c->LineTo(it->x, it->y);
  c->LineTo(c->start.x, c->start.y);
  return c;
}

// Axis-aligned square with its lower-left corner at (x, y), counter-clockwise
// unless `clockwise`.
inline CCurve* MakeSquare(float x, float y, float side, bool clockwise = false) {
  CCurve* c = MakePolygon({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
  if (clockwise) c->Reverse();
  return c;
}

inline CCurveGroup* MakeNode(CCurve* c) {
  CCurveGroup* g = new (std::nothrow) CCurveGroup();
  g->SetCurve(c);
  return g;
}

// Half the signed area of every curve of the forest summed: the area enclosed
// when outer curves run counter-clockwise and holes clockwise.
inline double ForestArea(const CCurveGroup* forest) {
  double sum = 0;
  for (const CCurveGroup* n = forest; n; n = NextInForest(n, forest)) {
    if (n->curve) sum += 0.5 * n->curve->SignedArea();
  }
  return sum;
}

// Glyph `index` of the font as a flat chain of curves, scaled so the em is
// `size` units; null when the glyph has no outline.
inline CCurveGroup* LoadGlyph(GlyphFont& font, long index, float size) {
  const FT_Outline* outline = font.Outline(FT_UInt(index));
  return outline ? GlyphToCurveGroup(*outline, size / float(font.UnitsPerEm())) : nullptr;
}
