// Marble of a circle 1000 units across at one pixel per unit, against
// FillGroup filling the same outline flat (what the marble colour source
// costs), and against librsvg filling the same outline through a
// four-octave feTurbulence filter into an image of the same size. Prints the
// ratios measured in this run.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/block_alloc.h"
#include "base/random.h"
#include "curves/curve.h"
#include "curves/curve_group.h"
#include "effects/marble.h"
#include "effects/marble_settings.h"
#include "raster/rasterize.h"
#include "fastest_time_reporter.h"

namespace {

// One unit is one pixel, so the circle's diameter is also the side of every image rendered here.
constexpr float kSide = 1000.0f;
constexpr int kArcs = 16;

// The circle's quadratic arcs: start, then (control, end) per arc.
RPoint2 ArcPoint(int i, bool control) {
  // The end of arc i lies at angle step·(i+1) and its control at step·(i+0.5); the control sits
  // r/cos(step/2) from the centre, where the tangents at both ends meet. With 16 arcs that is
  // 500/cos(π/16), about 509.8, against a radius of 500. Index -1 gives the start at angle 0, the
  // point (1000, 500).
  const float r = kSide / 2, step = 2.0f * 3.14159265f / kArcs;
  float a = step * (float(i) + (control ? 0.5f : 1.0f));
  float radius = control ? r / std::cos(step / 2) : r;
  return RPoint2(r + radius * std::cos(a), r + radius * std::sin(a));
}

CCurveGroup* Circle() {
  CCurve* c = new (std::nothrow) CCurve;
  c->start = ArcPoint(-1, false);
  for (int i = 0; i < kArcs; ++i) {
    auto* q = new (std::nothrow) CQuadSeg;
    q->ctrl = ArcPoint(i, true);
    // The last arc ends on the stored start instead of a point recomputed at 2π, so the curve
    // closes exactly despite rounding.
    q->end = i == kArcs - 1 ? c->start : ArcPoint(i, false);
    c->AppendSegment(q);
  }
  auto* g = new (std::nothrow) CCurveGroup;
  g->SetCurve(c);
  return g;
}

// The same circle as an SVG path (y down; the circle is symmetric).
std::string CircleSvg() {
  char buf[128];
  RPoint2 s = ArcPoint(-1, false);
  std::snprintf(buf, sizeof buf, "M %.3f %.3f", s.x, s.y);
  std::string d = buf;
  for (int i = 0; i < kArcs; ++i) {
    RPoint2 c = ArcPoint(i, true), e = ArcPoint(i, false);
    std::snprintf(buf, sizeof buf, " Q %.3f %.3f %.3f %.3f", c.x, c.y, e.x, e.y);
    d += buf;
  }
  // The filter region spans the whole 1000 x 1000 image in user space, and the "in" composite
  // keeps the turbulence only where the path is painted. The path's black fill thus serves only as
  // the mask.
  return "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000'>"
         "<filter id='m' x='0' y='0' width='1000' height='1000' filterUnits='userSpaceOnUse'>"
         "<feTurbulence type='turbulence' baseFrequency='0.008' numOctaves='4' result='t'/>"
         "<feComposite in='t' in2='SourceGraphic' operator='in'/></filter>"
         "<path d='" + d + " Z' fill='black' filter='url(#m)'/></svg>";
}

void BM_Marble(benchmark::State& state) {
  // A fixed seed gives every run and repetition the same marble.
  PinRandomSeed(1);
  CCurveGroup* circle = Circle();
  CMarbleSettings s;
  for (auto _ : state) {
    BITMAPINFOHEADER h;
    std::uint8_t* pixels = nullptr;
    // RenderMarble allocates the bitmap and fills the header on each pass; BlockFree below
    // releases it, so allocation is part of the timed cost.
    RenderMarble(s.colors, s.positions, s.count, s.turbulence, s.speed, s.angle, circle, &h,
                 &pixels);
    benchmark::DoNotOptimize(pixels);
    BlockFree(pixels);
  }
  delete circle;
}
BENCHMARK(BM_Marble)->Unit(benchmark::kMillisecond);

void BM_FlatFill(benchmark::State& state) {
  CCurveGroup* circle = Circle();
  for (auto _ : state) {
    CCurveGroup* copy = circle->Copy();  // marble copies the group too
    BITMAPINFOHEADER h;
    std::uint8_t* pixels = nullptr;
    FillGroup(0xFF3050A0, &copy, int(kSide), int(kSide), &h, &pixels, 0, 0);
    benchmark::DoNotOptimize(pixels);
    BlockFree(pixels);
    delete copy;
  }
  delete circle;
}
BENCHMARK(BM_FlatFill)->Unit(benchmark::kMillisecond);

void BM_LibrsvgTurbulence(benchmark::State& state) {
  std::string svg = CircleSvg();
  GError* error = nullptr;
  // The document is parsed once, outside the loop, so only rendering is timed, matching the other
  // two benchmarks, which also build their shape beforehand.
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()),
                                                 svg.size(), &error);
  if (!handle) {
    state.SkipWithError("librsvg cannot read the document");
    return;
  }
  // The viewport matches the SVG's own width and height, so librsvg draws without scaling.
  const RsvgRectangle viewport = {0, 0, kSide, kSide};
  for (auto _ : state) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kSide), int(kSide));
    cairo_t* cr = cairo_create(surface);
    // After a failure the surface is still flushed and destroyed, so nothing leaks on the error
    // path.
    if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
      state.SkipWithError("librsvg failed to render");
    }
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  g_object_unref(handle);
}
BENCHMARK(BM_LibrsvgTurbulence)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  auto t = RunForFastestTimes(&argc, argv);
  // A benchmark that failed or did not run reads as 0 here; the checks below then skip its line
  // instead of dividing by zero.
  double marble = t["BM_Marble"], flat = t["BM_FlatFill"], rsvg = t["BM_LibrsvgTurbulence"];
  std::printf("\nA circle 1000 units across at 1000 x 1000 pixels (CPU time):\n");
  if (marble > 0 && flat > 0)
    std::printf("  marble:  %.2fx the time of a flat FillGroup (goal: at most 3x)\n", marble / flat);
  if (marble > 0 && rsvg > 0)
    std::printf("  marble:  %.2fx librsvg's speed with a four-octave feTurbulence (above 1 is faster)\n",
                rsvg / marble);
  benchmark::Shutdown();
  return 0;
}
