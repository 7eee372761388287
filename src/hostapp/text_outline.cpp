/*
 * Turns a text object into outline art. Fontconfig picks a font file for the text's families,
 * weight and slant. The Shaper opens that file in both FreeType and HarfBuzz. HarfBuzz shapes the
 * text into glyphs and pen offsets in font units. Each glyph's outline is walked into
 * ContourBuilder as cubic anchors, then finished, mapped into document space and added as paths
 * under a new group. The result is that group, or null when no usable font is found.
 */
#include "hostapp/text_outline.h"

#include <cmath>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include "hostapp/path_corners.h"

namespace {

struct FontFile {
  std::string path;
  int index = 0;
};

// Splits "A, 'B C', serif" into its family names without quotes.
std::vector<std::string> FamilyNames(const std::string& list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // The <= lets the piece after the last comma be visited, and empty pieces are dropped, so "A, 'B
  // C'," yields "A" and "B C".
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    std::string name = list.substr(start, comma - start);
    std::size_t b = name.find_first_not_of(" \t\n\r\"'");
    std::size_t e = name.find_last_not_of(" \t\n\r\"'");
    if (b != std::string::npos) names.push_back(name.substr(b, e - b + 1));
    start = comma + 1;
  }
  return names;
}

// fontconfig's best match for the families, weight and slant.
bool MatchFont(const HostArtObject* text, FontFile* file) {
  if (!FcInit()) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  for (const std::string& name : FamilyNames(text->font))
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // The text's OpenType-style weight (700 for bold, say) is converted to fontconfig's own weight
  // scale.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(text->fontWeight));
  FcPatternAddInteger(pattern, FC_SLANT, text->italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Configuration and default substitution fill in the properties left unset before matching.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* path = nullptr;
  // The file path belongs to match, so it is copied into file before match is destroyed below.
  bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
  if (found) {
    file->path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match, FC_INDEX, 0, &file->index);
  }
  FcPatternDestroy(match);
  return found;
}

// Builds closed contours of anchors from FreeType's outline walk, in font
// units; the caller maps them.
struct ContourBuilder {
  std::vector<std::vector<PathSegment>> contours;
  // The previous end point. FreeType passes only the new end point to the line and conic
  // callbacks, so it is kept here.
  FT_Vector last{0, 0};

  static HostPoint Point(double x, double y) { return HostPoint{float(x), float(y)}; }
  void Start(const FT_Vector* to) {
    HostPoint p = Point(to->x, to->y);
    // The anchor's handles sit on the point itself, so the segment leaving it stays straight until
    // Cubic sets its out handle.
    contours.push_back({PathSegment{p, p, p, true}});
    last = *to;
  }
  void Cubic(double c1x, double c1y, double c2x, double c2y, const FT_Vector* to) {
    // A drawing step that comes before any move has no contour to join, so it is dropped.
    if (contours.empty()) return;
    // The first control becomes the previous anchor's out handle, and the second becomes the new
    // anchor's in handle.
    contours.back().back().out = Point(c1x, c1y);
    HostPoint p = Point(to->x, to->y);
    contours.back().push_back(PathSegment{p, Point(c2x, c2y), p, true});
    last = *to;
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  static_cast<ContourBuilder*>(user)->Start(to);
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  auto* b = static_cast<ContourBuilder*>(user);
  // A line is stored as a cubic with its handles on its end points, which the writer recognises as
  // straight.
  b->Cubic(b->last.x, b->last.y, to->x, to->y, to);
  return 0;
}
// A quadratic with control c becomes the cubic with controls two thirds of
// the way from each end to c.
int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto* b = static_cast<ContourBuilder*>(user);
  // For example, from (0,0) with control (3,3) to (6,0), the cubic controls are (2,2) and (4,2).
  b->Cubic(b->last.x + 2.0 / 3.0 * (c->x - b->last.x), b->last.y + 2.0 / 3.0 * (c->y - b->last.y),
           to->x + 2.0 / 3.0 * (c->x - to->x), to->y + 2.0 / 3.0 * (c->y - to->y), to);
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  static_cast<ContourBuilder*>(user)->Cubic(c1->x, c1->y, c2->x, c2->y, to);
  return 0;
}

bool SamePoint(const HostPoint& a, const HostPoint& b) { return a.x == b.x && a.y == b.y; }

// The contour's last anchor, when it repeats the first, is folded into it.
void FinishContour(std::vector<PathSegment>& c) {
  // When an outline returns to its start with a duplicate anchor, the last segment's incoming
  // handle moves to the first anchor, so the closing curve keeps its shape.
  if (c.size() > 1 && SamePoint(c.back().p, c.front().p)) {
    c.front().in = c.back().in;
    c.pop_back();
  }
  MarkCorners(c);
}

// Maps a contour from font units at pen position (penX, penY) into the document.
void MapContour(std::vector<PathSegment>& c, const HostArtObject* text, double scale, double penX,
                double penY) {
  auto map = [&](HostPoint& p) {
    double x = text->position.x + (penX + p.x) * scale;
    double y = text->position.y - (penY + p.y) * scale;  // text space is y-down, fonts y-up
    double dx, dy;
    // The point is taken from the text's user space into document space.
    Apply(text->userToDocument, x, y, &dx, &dy);
    p = HostPoint{float(dx), float(dy)};
  };
  for (PathSegment& s : c) {
    map(s.p);
    map(s.in);
    map(s.out);
  }
}

// Adds one glyph's contours as a path (one contour) or compound path.
void AddGlyph(HostDocument* doc, HostArtObject* group, const HostArtObject* text,
              std::vector<std::vector<PathSegment>>& contours) {
  HostArtObject* holder = group;
  // A single contour goes straight into the group. Several contours share one compound path, which
  // also takes the text's style.
  if (contours.size() > 1) {
    holder = doc->InsertArt(kCompoundPathArt, group, nullptr);
    holder->style = text->style;
  }
  for (auto& c : contours) {
    HostArtObject* path = doc->InsertArt(kPathArt, holder, nullptr);
    path->segments = std::move(c);
    path->closed = true;
    path->style = text->style;
    path->geometryChanged = true;
  }
}

struct Shaper {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_blob_t* blob = nullptr;
  hb_face_t* hbFace = nullptr;
  hb_font_t* font = nullptr;
  hb_buffer_t* buffer = nullptr;
  // Objects are released in the reverse order of their creation, and the FreeType face goes before
  // its library.
  ~Shaper() {
    if (buffer) hb_buffer_destroy(buffer);
    if (font) hb_font_destroy(font);
    if (hbFace) hb_face_destroy(hbFace);
    if (blob) hb_blob_destroy(blob);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  bool Open(const FontFile& file) {
    if (FT_Init_FreeType(&library) || FT_New_Face(library, file.path.c_str(), file.index, &face)) return false;
    // Bitmap-only faces have no outlines to trace. units_per_EM later divides the font size, so
    // zero is refused.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return false;
    // HarfBuzz reads the file separately, and the same index selects the same face within a
    // collection.
    blob = hb_blob_create_from_file_or_fail(file.path.c_str());
    if (!blob) return false;
    hbFace = hb_face_create(blob, file.index);
    font = hb_font_create(hbFace);
    // Positions come back in font units.
    hb_font_set_scale(font, face->units_per_EM, face->units_per_EM);
    buffer = hb_buffer_create();
    return hb_buffer_allocation_successful(buffer);
  }
};

}  // namespace

HostArtObject* OutlineText(HostDocument* doc, HostArtObject* text) {
  FontFile file;
  Shaper shaper;
  if (!MatchFont(text, &file) || !shaper.Open(file)) return nullptr;
  // A length of -1 would mean the text runs up to its terminating zero. Here the explicit size is
  // given, and -1 is the item length, so the whole text is shaped.
  hb_buffer_add_utf8(shaper.buffer, text->text.c_str(), int(text->text.size()), 0, -1);
  // Direction, script and language are guessed from the text itself.
  hb_buffer_guess_segment_properties(shaper.buffer);
  hb_shape(shaper.font, shaper.buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(shaper.buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(shaper.buffer, &count);

  HostArtObject* group = doc->InsertArt(kGroupArt, text->parent, text->next);
  // Font units to document units: a font size of 12 with 1000 units per em gives 0.012 per unit.
  double scale = double(text->fontSize) / shaper.face->units_per_EM;
  FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  double penX = 0, penY = 0;
  try {
    for (unsigned i = 0; i < count; ++i) {
      // After shaping, codepoint holds a glyph index. A glyph that fails to load or has no outline
      // adds nothing, but its advance still moves the pen.
      if (FT_Load_Glyph(shaper.face, infos[i].codepoint, FT_LOAD_NO_SCALE) == 0 &&
          shaper.face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        ContourBuilder builder;
        FT_Outline_Decompose(&shaper.face->glyph->outline, &funcs, &builder);
        for (auto& c : builder.contours) FinishContour(c);
        // Offsets shift only this glyph, while the advances below move the pen for the glyphs that
        // follow.
        for (auto& c : builder.contours) MapContour(c, text, scale, penX + positions[i].x_offset,
                                                     penY + positions[i].y_offset);
        if (!builder.contours.empty()) AddGlyph(doc, group, text, builder.contours);
      }
      penX += positions[i].x_advance;
      penY += positions[i].y_advance;
    }
  } catch (...) {
    // A partly built group is removed before the exception goes on, so no half-made outline is
    // left in the document.
    doc->DisposeArt(group);
    throw;
  }
  // The group can be empty when no glyph has an outline, for example text made only of spaces.
  return group;
}
