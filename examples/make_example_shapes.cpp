// Writes the example shapes of examples/shapes/ as curve-group text files:
// a star, a ring, a shape with holes and islands, a shape with sharp and
// curved corners, and a few glyphs outlined from DejaVu Sans. Run once; the
// files are committed.
//
//   make_example_shapes FONT.ttf OUT_DIR
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/text_io.h"

namespace {

struct Pt {
  double x, y;
};

// One segment: a line to `end`, or a quadratic through `ctrl`.
struct Seg {
  bool quadratic;
  Pt ctrl, end;
};

struct Contour {
  Pt start{};
  std::vector<Seg> segs;
  std::vector<Contour> children;  // holes inside this contour, islands inside holes

  void LineTo(Pt p) { segs.push_back({false, {}, p}); }
  void QuadTo(Pt c, Pt p) { segs.push_back({true, c, p}); }
  Pt Last() const { return segs.empty() ? start : segs.back().end; }
  void Close() {
    Pt l = Last();
    if (std::fabs(l.x - start.x) > 1e-6 || std::fabs(l.y - start.y) > 1e-6) LineTo(start);
  }
};

constexpr double kPi = 3.14159265358979323846;
constexpr unsigned long kBlack = 0xFF000000ul;

// ---------------------------------------------------------------- writer ---

void WriteChain(std::FILE* f, const std::vector<Contour>& chain);

void WriteCurve(std::FILE* f, const Contour& c) {
  WriteIntLine(f, 2);
  WriteIntLine(f, 1);
  WriteUnsignedLine(f, kBlack);
  WriteFloat2Line(f, c.start.x, c.start.y);
  WriteFloatLine(f, 0.0);
  for (const Seg& s : c.segs) {
    WriteIntLine(f, s.quadratic ? 4 : 3);
    WriteIntLine(f, 1);
    WriteUnsignedLine(f, 0);
    if (s.quadratic) WriteFloat2Line(f, s.ctrl.x, s.ctrl.y);
    WriteFloat2Line(f, s.end.x, s.end.y);
  }
  WriteIntLine(f, -1);
}

void WriteChain(std::FILE* f, const std::vector<Contour>& chain) {
  for (const Contour& c : chain) {
    WriteIntLine(f, 1);
    WriteIntLine(f, 1);
    WriteCurve(f, c);
    if (c.children.empty()) WriteIntLine(f, -1);
    else WriteChain(f, c.children);
  }
  WriteIntLine(f, -1);
}

bool WriteShapes(const std::string& path, const std::vector<Contour>& chain) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  WriteChain(f, chain);
  return std::fclose(f) == 0;
}

// ---------------------------------------------------------------- shapes ---

// A circle of eight quadratic arcs; counter-clockwise unless `clockwise`.
Contour Circle(Pt c, double r, bool clockwise) {
  Contour k;
  const int n = 8;
  double step = (clockwise ? -2.0 : 2.0) * kPi / n;
  double reach = r / std::cos(kPi / n);  // control points on the tangents' crossing
  k.start = {c.x + r, c.y};
  for (int i = 1; i <= n; ++i) {
    double a = step * i;
    double m = a - step / 2;
    k.QuadTo({c.x + reach * std::cos(m), c.y + reach * std::sin(m)},
             {c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  k.segs.back().end = k.start;
  return k;
}

Contour Polygon(const std::vector<Pt>& pts) {
  Contour k;
  k.start = pts[0];
  for (std::size_t i = 1; i < pts.size(); ++i) k.LineTo(pts[i]);
  k.Close();
  return k;
}

Contour Star() {
  std::vector<Pt> pts;
  for (int i = 0; i < 10; ++i) {
    double r = i % 2 ? 36.0 : 90.0;
    double a = kPi / 2 + i * kPi / 5;
    pts.push_back({100 + r * std::cos(a), 100 + r * std::sin(a)});
  }
  return Polygon(pts);
}

Contour Ring() {
  Contour outer = Circle({100, 100}, 80, false);
  outer.children.push_back(Circle({100, 100}, 46, true));
  return outer;
}

// A rounded slab with a round hole and a square hole; the square hole holds
// an island, and a separate disc floats beside the slab.
std::vector<Contour> HolesAndIslands() {
  Contour slab;
  const double r = 24;
  slab.start = {10 + r, 10};
  slab.LineTo({210 - r, 10});
  slab.QuadTo({210, 10}, {210, 10 + r});
  slab.LineTo({210, 150 - r});
  slab.QuadTo({210, 150}, {210 - r, 150});
  slab.LineTo({10 + r, 150});
  slab.QuadTo({10, 150}, {10, 150 - r});
  slab.LineTo({10, 10 + r});
  slab.QuadTo({10, 10}, {10 + r, 10});
  slab.children.push_back(Circle({65, 80}, 32, true));
  Contour square = Polygon({{115, 35}, {115, 125}, {185, 125}, {185, 35}});  // clockwise
  square.children.push_back(Polygon({{135, 60}, {165, 60}, {165, 100}, {135, 100}}));
  slab.children.push_back(square);
  return {slab, Circle({250, 80}, 22, false)};
}

// A drop with a sharp tip below, a round top, an acute notch on the right and
// a square shoulder on the left: sharp convex, sharp concave and curved corners.
Contour Corners() {
  Contour k;
  k.start = {100, 10};                // the sharp tip
  k.LineTo({165, 95});
  k.LineTo({130, 110});               // into the notch
  k.LineTo({170, 125});               // acute concave corner at (130, 110)
  k.QuadTo({175, 190}, {100, 190});   // round top
  k.QuadTo({35, 190}, {35, 140});
  k.LineTo({35, 100});                // square shoulder
  k.LineTo({60, 100});
  k.Close();
  return k;
}

// ---------------------------------------------------------------- glyphs ---

struct OutlineSink {
  std::vector<Contour> contours;
  double scale;
  Pt offset;
  Pt Map(const FT_Vector* v) const {
    return {v->x * scale + offset.x, v->y * scale + offset.y};
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  if (!s->contours.empty()) s->contours.back().Close();
  s->contours.emplace_back();
  s->contours.back().start = s->Map(to);
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  s->contours.back().LineTo(s->Map(to));
  return 0;
}

int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  s->contours.back().QuadTo(s->Map(c), s->Map(to));
  return 0;
}

int CubicTo(const FT_Vector*, const FT_Vector*, const FT_Vector* to, void* user) {
  // DejaVu Sans is a TrueType font: its outlines have no cubics.
  return LineTo(to, user);
}

// The glyph's contours scaled to `size` units per em, its box's lower left at (10, 10).
bool GlyphContours(FT_Face face, unsigned long code, double size, std::vector<Contour>* out) {
  if (FT_Load_Char(face, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP)) return false;
  FT_Outline* outline = &face->glyph->outline;
  FT_BBox box;
  FT_Outline_Get_CBox(outline, &box);
  OutlineSink sink;
  sink.scale = size / face->units_per_EM;  // unscaled outlines are in font units
  sink.offset = {10 - box.xMin * sink.scale, 10 - box.yMin * sink.scale};
  FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  if (FT_Outline_Decompose(outline, &funcs, &sink)) return false;
  if (!sink.contours.empty()) sink.contours.back().Close();
  *out = sink.contours;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_example_shapes FONT.ttf OUT_DIR\n");
    return 2;
  }
  std::string dir = argv[2];
  bool ok = WriteShapes(dir + "/star.shapes", {Star()}) &&
            WriteShapes(dir + "/ring.shapes", {Ring()}) &&
            WriteShapes(dir + "/holes_and_islands.shapes", HolesAndIslands()) &&
            WriteShapes(dir + "/corners.shapes", {Corners()});
  FT_Library library;
  FT_Face face;
  if (!ok || FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face)) {
    std::fprintf(stderr, "make_example_shapes: cannot write the shapes or open %s\n", argv[1]);
    return 1;
  }
  const struct {
    unsigned long code;
    const char* name;
  } kGlyphs[] = {{'Q', "glyph_Q"}, {'g', "glyph_g"}, {'&', "glyph_ampersand"}, {'8', "glyph_8"}};
  for (const auto& g : kGlyphs) {
    std::vector<Contour> contours;
    if (!GlyphContours(face, g.code, 200.0, &contours) ||
        !WriteShapes(dir + "/" + g.name + ".shapes", contours)) {
      std::fprintf(stderr, "make_example_shapes: glyph %s failed\n", g.name);
      ok = false;
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok ? 0 : 1;
}
