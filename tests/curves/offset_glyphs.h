// Glyph outlines of a FreeType font as curve groups, for the offset tests and
// the offset benchmark: every contour becomes one closed curve of straight,
// quadratic and cubic segments, in font units scaled so the em is `size`.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/segment.h"

class GlyphSource {
 public:
  GlyphSource(const char* path, float size) {
    if (FT_Init_FreeType(&lib_) != 0) return;
    if (FT_New_Face(lib_, path, 0, &face_) != 0) face_ = nullptr;
    if (face_) FT_Set_Char_Size(face_, 0, FT_F26Dot6(size * 64), 72, 72);
  }
  ~GlyphSource() {
    if (face_) FT_Done_Face(face_);
    if (lib_) FT_Done_FreeType(lib_);
  }
  GlyphSource(const GlyphSource&) = delete;
  GlyphSource& operator=(const GlyphSource&) = delete;

  bool Ok() const { return face_ != nullptr; }
  long GlyphCount() const { return face_ ? face_->num_glyphs : 0; }

  // The outline of glyph `index` as a flat chain of nodes; null when the
  // glyph has no outline.
  CCurveGroup* Load(long index) const {
    if (!face_ || FT_Load_Glyph(face_, FT_UInt(index), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
      return nullptr;
    }
    Builder b;
    FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    FT_Outline_Decompose(&face_->glyph->outline, &funcs, &b);
    b.Finish();
    return b.head;
  }

 private:
  struct Builder {
    CCurveGroup* head = nullptr;
    CCurve* curve = nullptr;
    void Finish() {
      if (!curve) return;
      if (curve->firstSeg && !curve->IsClosed()) curve->LineTo(curve->start.x, curve->start.y);
      CCurveGroup* node = new (std::nothrow) CCurveGroup();
      node->SetCurve(curve);
      if (head) {
        head->AppendSiblings(node);
      } else {
        head = node;
      }
      curve = nullptr;
    }
  };
  static RPoint2 P(const FT_Vector* v) { return RPoint2(v->x / 64.0f, v->y / 64.0f); }
  static int MoveTo(const FT_Vector* to, void* user) {
    Builder* b = static_cast<Builder*>(user);
    b->Finish();
    b->curve = new (std::nothrow) CCurve();
    b->curve->start = P(to);
    return 0;
  }
  static int LineTo(const FT_Vector* to, void* user) {
    static_cast<Builder*>(user)->curve->LineTo(P(to).x, P(to).y);
    return 0;
  }
  static int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
    CQuadSeg* q = new (std::nothrow) CQuadSeg();
    q->ctrl = P(c);
    q->end = P(to);
    static_cast<Builder*>(user)->curve->AppendSegment(q);
    return 0;
  }
  static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    Builder* b = static_cast<Builder*>(user);
    RPoint2 s = b->curve->LastSegment() ? b->curve->LastSegment()->end : b->curve->start;
    b->curve->AppendSegment(new (std::nothrow) CCubicSeg(s, P(c1), P(c2), P(to)));
    return 0;
  }

  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
};
