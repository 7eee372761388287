// Pictures of the raster core: glyph outlines filled plainly and as shaded
// contour ladders (the outline offset inwards again and again, each contour
// coloured by its distance from the outline, the spans between contours
// interpolated). Usage: raster_pictures SHAPES_DIR OUT_DIR
#include <cmath>
#include <cstdio>
#include <string>

#include "base/block_alloc.h"
#include "curves/contour_ladder.h"
#include "curves/curve_group.h"
#include "io/png_write.h"
#include "raster/contour_shading.h"
#include "raster/pixel.h"
#include "raster/rasterize.h"

namespace {

constexpr int kLongSide = 400;

struct Ramp {
  const std::uint32_t* colours;
  const float* positions;
  int n;
  float exponent;  // percentage, 50 is linear
};

CCurveGroup* ReadShape(const std::string& path) {
  CCurveGroup* g = new (std::nothrow) CCurveGroup;
  if (g && !g->Read(path.c_str())) {
    delete g;
    return nullptr;
  }
  return g;
}

// Output size for the shape's bounds with the longer side kLongSide pixels.
void PictureSize(const CCurveGroup* g, int* w, int* h) {
  FPRect b = g->GetBounds();
  float s = float(kLongSide) / std::fmax(b.GetWidth(), b.GetHeight());
  *w = std::max(1, int(b.GetWidth() * s + 0.5f));
  *h = std::max(1, int(b.GetHeight() * s + 0.5f));
}

bool Save(const std::string& path, const BITMAPINFOHEADER& h, std::uint8_t* pixels) {
  bool ok = pixels && WritePng(path.c_str(), h, pixels);
  std::printf("   %s %s\n", ok ? "wrote" : "FAILED", path.c_str());
  BlockFree(pixels);
  return ok;
}

// The shape filled in one colour.
bool FillPicture(const std::string& shape, std::uint32_t colour, const std::string& out) {
  CCurveGroup* g = ReadShape(shape);
  if (!g) return false;
  int w, h;
  PictureSize(g, &w, &h);
  BITMAPINFOHEADER header;
  std::uint8_t* pixels = nullptr;
  FillGroup(colour, &g, w, h, &header, &pixels, 0, 0);
  delete g;
  return Save(out, header, pixels);
}

// The shape as a contour ladder with the given step, shaded by the ramp: the
// outline is the boundary, the inner contours only shade the fill.
bool LadderPicture(const std::string& shape, float step, const Ramp& ramp, const std::string& out) {
  CCurveGroup* g = ReadShape(shape);
  if (!g) return false;
  int w, h;
  PictureSize(g, &w, &h);
  // Ladder steps are in picture pixels: scale the shape to the picture.
  FPRect b = g->GetBounds();
  float s = float(w) / b.GetWidth();
  g->Transform(CMatrix(s, 0, 0, s, -s * b.xMin, -s * b.yMin));
  g->SetDepth(0.0f);
  g->SetSegmentFlags(kSegBoundary);
  CCurveGroup* ladder = BuildContourLadder(g, step, 1000);
  if (ladder) g->AppendSiblings(ladder);
  g = g->RebuildByContainment();
  ShadeByDistance(g, ramp.colours, ramp.positions, ramp.n, ramp.exponent);
  BITMAPINFOHEADER header;
  std::uint8_t* pixels = nullptr;
  RasterizeGroup(&g, w, h, 4, &header, &pixels, nullptr, 0);
  delete g;
  return Save(out, header, pixels);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: raster_pictures SHAPES_DIR OUT_DIR\n");
    return 2;
  }
  std::string in = std::string(argv[1]) + "/", out = std::string(argv[2]) + "/";
  const std::uint32_t night[2] = {MakeColour(20, 30, 90, 255), MakeColour(255, 240, 170, 255)};
  const float ends[2] = {0.0f, 1.0f};
  const std::uint32_t fire[3] = {MakeColour(90, 0, 20, 255), MakeColour(240, 90, 20, 255),
                                 MakeColour(255, 250, 200, 255)};
  const float thirds[3] = {0.0f, 0.4f, 1.0f};
  const Ramp inward{night, ends, 2, 50}, threeStop{fire, thirds, 3, 100};
  bool ok = true;
  ok &= LadderPicture(in + "glyph_g.shapes", 2.0f, inward, out + "raster_ladder_g.png");
  ok &= LadderPicture(in + "glyph_8.shapes", 2.0f, inward, out + "raster_ladder_8.png");
  ok &= LadderPicture(in + "glyph_Q.shapes", 2.0f, threeStop, out + "raster_ramp3_Q.png");
  ok &= LadderPicture(in + "glyph_ampersand.shapes", 2.0f, threeStop, out + "raster_ramp3_ampersand.png");
  ok &= LadderPicture(in + "holes_and_islands.shapes", 2.0f, threeStop, out + "raster_ladder_holes.png");
  ok &= FillPicture(in + "ring.shapes", MakeColour(30, 120, 200, 255), out + "raster_fill_ring.png");
  ok &= FillPicture(in + "glyph_ampersand.shapes", MakeColour(200, 40, 60, 255), out + "raster_fill_ampersand.png");
  return ok ? 0 : 1;
}
