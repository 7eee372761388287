/*
 * Turns a FreeType outline into curve-group nodes by letting FT_Outline_Decompose drive four
 * callbacks that share one Builder through the user pointer. A move stores the contour in progress
 * and starts a new curve, while lines and conic and cubic arcs append segments to that curve. The
 * first failure marks the builder and returns nonzero, which stops the decomposition.
 * GlyphToCurveGroup then stores the last contour, or deletes everything built when any step
 * failed. GlyphFont owns the library and face handles and hands out outlines loaded in font units.
 */
#include "support/glyph_outline.h"

namespace {

// Decomposition state: the group being built, the contour in progress.
struct Builder {
  // Multiplies every font-unit coordinate; it must be set before decomposition starts.
  float scale;
  CCurveGroup* group = nullptr;
  CCurve* curve = nullptr;
  // Set by a callback that could not build its part; GlyphToCurveGroup checks it alongside
  // FreeType's own error.
  bool failed = false;

  RPoint2 Point(const FT_Vector* v) const { return RPoint2(float(v->x) * scale, float(v->y) * scale); }

  // Closes the contour in progress with a line when it ends off its start,
  // and hands it to the group.
  bool FinishContour() {
    // Having no contour in progress, as before the first move, is not an error.
    if (!curve) return true;
    CCurve* c = curve;
    curve = nullptr;
    const CCurveSeg* last = c->LastSegment();
    // A move with no segments after it leaves an empty curve, which is dropped rather than stored.
    if (!last) {
      delete c;
      return true;
    }
    // When the closing line cannot be added, the whole glyph fails.
    if ((last->end.x != c->start.x || last->end.y != c->start.y) && !c->LineTo(c->start.x, c->start.y)) {
      delete c;
      return false;
    }
    // The group is made only for the first non-empty contour, so an outline whose contours are all
    // empty yields null.
    if (!group) {
      group = new (std::nothrow) CCurveGroup();
      if (!group) {
        delete c;
        return false;
      }
    }
    if (!group->AddCurve(c)) {
      delete c;
      return false;
    }
    return true;
  }

  int Append(CCurveSeg* seg) {
    // A segment that arrives before any move, or one whose allocation failed, aborts the
    // decomposition; deleting a null segment does nothing.
    if (!seg || !curve) {
      delete seg;
      failed = true;
      return 1;
    }
    curve->AppendSegment(seg);
    return 0;
  }
};

Builder& Of(void* user) { return *static_cast<Builder*>(user); }

int MoveTo(const FT_Vector* to, void* user) {
  Builder& b = Of(user);
  if (!b.FinishContour()) {
    b.failed = true;
    return 1;
  }
  b.curve = new (std::nothrow) CCurve();
  if (!b.curve) {
    b.failed = true;
    return 1;
  }
  b.curve->start = b.Point(to);
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  Builder& b = Of(user);
  const RPoint2 p = b.Point(to);
  return b.Append(new (std::nothrow) CCurveSeg(p.x, p.y));
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  Builder& b = Of(user);
  CQuadSeg* q = new (std::nothrow) CQuadSeg();
  if (q) {
    q->ctrl = b.Point(control);
    q->end = b.Point(to);
  }
  return b.Append(q);
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  Builder& b = Of(user);
  return b.Append(new (std::nothrow) CCubicSeg(RPoint2(0, 0), b.Point(c1), b.Point(c2), b.Point(to)));
}

}  // namespace

CCurveGroup* GlyphToCurveGroup(const FT_Outline& outline, float scale) {
  // Shift and delta are zero, so the callbacks receive the outline's coordinates unchanged before
  // scaling.
  static const FT_Outline_Funcs kFuncs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  Builder b;
  b.scale = scale;
  const FT_Error err = FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &kFuncs, &b);
  // The last contour is stored only here, because no move follows it to trigger FinishContour.
  if (err || b.failed || !b.FinishContour()) {
    // b.curve is non-null only when decomposition stopped in the middle of a contour.
    delete b.curve;
    delete b.group;
    return nullptr;
  }
  return b.group;
}

GlyphFont::GlyphFont(const char* path) {
  // On failure both handles stay null, so ok() reports false and the destructor releases nothing.
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    return;
  }
  if (FT_New_Face(library_, path, 0, &face_) != 0) face_ = nullptr;
}

GlyphFont::~GlyphFont() {
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
}

const FT_Outline* GlyphFont::Outline(FT_UInt glyphIndex) {
  // The returned outline lives in the face's glyph slot, so the next load replaces what an earlier
  // call returned.
  if (FT_Load_Glyph(face_, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return nullptr;
  if (face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face_->glyph->outline.n_contours == 0) return nullptr;
  return &face_->glyph->outline;
}
