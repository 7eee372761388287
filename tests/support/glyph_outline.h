// Glyph outlines as curve groups, for tests that need real shapes: every
// glyph of a font is a ready corpus of closed curves with holes and islands.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include "curves/curve_group.h"

// Converts an outline in font units to a chain of curve-group nodes, one curve
// per contour, coordinates multiplied by `scale`: conic arcs become quadratic
// segments, cubic arcs cubic segments, lines straight segments, and a contour
// whose last point differs from its start is closed with a straight segment.
// Null for an outline without contours or when an allocation fails.
CCurveGroup* GlyphToCurveGroup(const FT_Outline& outline, float scale);

// A font face opened from a file, glyphs loaded unscaled (in font units).
class GlyphFont {
 public:
  explicit GlyphFont(const char* path);
  ~GlyphFont();
  GlyphFont(const GlyphFont&) = delete;
  GlyphFont& operator=(const GlyphFont&) = delete;

  bool ok() const { return face_ != nullptr; }
  long GlyphCount() const { return face_->num_glyphs; }
  int UnitsPerEm() const { return face_->units_per_EM; }
  FT_UInt IndexOf(unsigned long charCode) const { return FT_Get_Char_Index(face_, charCode); }
  // The outline of a glyph, or null when it cannot be loaded or has none.
  const FT_Outline* Outline(FT_UInt glyphIndex);

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};
