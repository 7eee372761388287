// How the shape operations grow with the amount of art. The benchmark builds
// emblems of its own: each is a ring (two circles) wreathed by 50 overlapping
// leaves with a grid of 12 square cells inside, and k leaves make k/50 such
// emblems side by side, close enough for the leaves of neighbours to overlap:
// k leaves, about k/4 cells, an area and a bitmap that grow with k.
//
// Every operation runs on the prepared shapes at k = 50, 200, 800 and 3200:
// preparation itself, the offset at +-2, +-10 and +-60, the outline of width
// 60 in its three placements and the contour blur of width 40. The table at
// the end gives each time, the growth from one size to the next (4 times the
// art) and the ratio against Clipper doing the same on the same outline
// flattened to polygons: the union of the raw shapes for preparation, the
// offset by the same distance with round joins for the rest (both edges of
// an outline band, the full width for the blur). Times are the fastest of
// the repetitions, since the machine may be shared.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "curves/offset.h"
#include "curves/prepare_shapes.h"
#include "effects/blur.h"
#include "effects/outline.h"
#include "clipper_paths.h"
#include "fastest_time_reporter.h"

namespace {

constexpr int kSizes[] = {50, 200, 800, 3200};
constexpr int kLeavesPerEmblem = 50;
constexpr float kEmblemSpacing = 98.0f;
constexpr float kRingRadius = 40.0f;
constexpr float kRingWidth = 4.0f;
constexpr float kLeafLength = 16.0f;
constexpr float kLeafHalfWidth = 3.5f;
constexpr float kLeafTilt = 0.6f;  // radians away from the outward direction
constexpr float kCellSide = 9.0f;
constexpr float kCellGap = 2.0f;
constexpr int kChords = 8;  // per segment, for Clipper
constexpr float kPi = 3.14159265f;

// The art is made once, outside the timing: an allocation failure there ends
// the program.
template <class T>
T* Make() {
  T* made = new (std::nothrow) T();
  if (!made) std::abort();
  return made;
}

CQuadSeg* Quad(const RPoint2& ctrl, const RPoint2& end) {
  CQuadSeg* q = Make<CQuadSeg>();
  q->ctrl = ctrl;
  q->end = end;
  return q;
}

// A circle of eight quadratic arcs, counter-clockwise or clockwise.
CCurve* Circle(const RPoint2& c, float r, bool clockwise) {
  CCurve* curve = Make<CCurve>();
  const int arcs = 8;
  const float step = (clockwise ? -2.0f : 2.0f) * kPi / arcs;
  const float reach = r / std::cos(kPi / arcs);  // control points on the tangents
  curve->start = RPoint2(c.x + r, c.y);
  for (int i = 0; i < arcs; ++i) {
    const float mid = (i + 0.5f) * step, end = (i + 1) * step;
    curve->AppendSegment(Quad(RPoint2(c.x + reach * std::cos(mid), c.y + reach * std::sin(mid)),
                              RPoint2(c.x + r * std::cos(end), c.y + r * std::sin(end))));
  }
  return curve;
}

// A leaf from base to tip: two quadratic arcs bulging to either side.
CCurve* Leaf(const RPoint2& base, const RPoint2& tip) {
  RPoint2 axis = tip - base;
  axis.Normalize();
  const RPoint2 side(-axis.y * 2 * kLeafHalfWidth, axis.x * 2 * kLeafHalfWidth);
  const RPoint2 mid = (base + tip) * 0.5f;
  CCurve* curve = Make<CCurve>();
  curve->start = base;
  curve->AppendSegment(Quad(mid - side, tip));
  curve->AppendSegment(Quad(mid + side, base));
  return curve;
}

CCurve* Cell(float x, float y) {
  CCurve* curve = Make<CCurve>();
  curve->start = RPoint2(x, y);
  curve->LineTo(x + kCellSide, y);
  curve->LineTo(x + kCellSide, y + kCellSide);
  curve->LineTo(x, y + kCellSide);
  curve->LineTo(x, y);
  return curve;
}

// Appends new nodes at the tail as they are made.
struct ChainBuilder {
  CCurveGroup* head = nullptr;
  CCurveGroup* tail = nullptr;
  void Add(CCurve* c) {
    CCurveGroup* node = Make<CCurveGroup>();
    node->SetCurve(c);
    if (tail) node->InsertAfter(tail);
    else head = node;
    tail = node;
  }
};

void AddEmblem(ChainBuilder& chain, const RPoint2& c) {
  chain.Add(Circle(c, kRingRadius, false));
  chain.Add(Circle(c, kRingRadius - kRingWidth, true));
  const float base = kRingRadius - kRingWidth / 2;
  for (int i = 0; i < kLeavesPerEmblem; ++i) {
    const float a = 2 * kPi * i / kLeavesPerEmblem;
    const RPoint2 from(c.x + base * std::cos(a), c.y + base * std::sin(a));
    const float b = a + kLeafTilt;
    chain.Add(Leaf(from, from + RPoint2(std::cos(b), std::sin(b)) * kLeafLength));
  }
  // A 4 x 4 grid without its corners.
  const float pitch = kCellSide + kCellGap;
  const float origin = -2 * pitch + kCellGap / 2;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      if ((row == 0 || row == 3) && (col == 0 || col == 3)) continue;
      chain.Add(Cell(c.x + origin + col * pitch, c.y + origin + row * pitch));
    }
  }
}

// k leaves as k/50 emblems in rows of about the square root of that count.
CCurveGroup* BuildArt(int k) {
  const int emblems = k / kLeavesPerEmblem;
  int columns = 1;
  while (columns * columns < emblems) ++columns;
  ChainBuilder chain;
  for (int e = 0; e < emblems; ++e) {
    AddEmblem(chain, RPoint2((e % columns) * kEmblemSpacing, (e / columns) * kEmblemSpacing));
  }
  return chain.head;
}

struct Art {
  CCurveGroup* raw;
  CCurveGroup* prepared;
  ClipperLib::Paths rawPolygons;
  ClipperLib::Paths polygons;  // of the prepared outline
  int segments;                // of the prepared outline
};

// The art made so far, by size.
std::map<int, Art>& Arts() {
  static std::map<int, Art> arts;
  return arts;
}

const Art& ArtOfSize(int k) {
  std::map<int, Art>& arts = Arts();
  auto it = arts.find(k);
  if (it != arts.end()) return it->second;
  Art art;
  art.raw = BuildArt(k);
  CCurveGroup* copy = art.raw->Copy();
  int dropped = 0;
  bool ok = true;
  art.prepared = copy ? PrepareShapes(copy, &dropped, &ok) : nullptr;
  if (!art.prepared) {
    std::fprintf(stderr, "cannot prepare the art of size %d\n", k);
    std::exit(1);
  }
  art.rawPolygons = FlattenForClipper(art.raw, kChords);
  art.polygons = FlattenForClipper(art.prepared, kChords);
  art.segments = art.prepared->CountSegments();
  return arts.emplace(k, std::move(art)).first->second;
}

void SetCounters(benchmark::State& state, const Art& art) {
  state.counters["segments"] = art.segments;
  state.counters["curves"] = art.prepared->CountNodes();
}

void BM_Prepare(benchmark::State& state) {
  const Art& art = ArtOfSize(int(state.range(0)));
  for (auto _ : state) {
    CCurveGroup* copy = art.raw->Copy();
    int dropped = 0;
    bool ok = true;
    CCurveGroup* prepared = PrepareShapes(copy, &dropped, &ok);
    benchmark::DoNotOptimize(prepared);
    delete prepared;
  }
  SetCounters(state, art);
}

void BM_ClipperPrepare(benchmark::State& state) {
  const Art& art = ArtOfSize(int(state.range(0)));
  for (auto _ : state) {
    ClipperLib::Paths united;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(art.rawPolygons, ClipperLib::ptSubject, true);
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    benchmark::DoNotOptimize(united);
  }
}

// Our offsets shrink the shape for a positive distance; Clipper's grow it.
void BM_Offset(benchmark::State& state, float d) {
  const Art& art = ArtOfSize(int(state.range(0)));
  for (auto _ : state) {
    CCurveGroup* offset = OffsetGroup(art.prepared, d);
    benchmark::DoNotOptimize(offset);
    delete offset;
  }
  SetCounters(state, art);
}

void BM_ClipperOffset(benchmark::State& state, float d) {
  const Art& art = ArtOfSize(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ClipperOffsetPaths(art.polygons, -d));
}

void BM_Outline(benchmark::State& state, int placement) {
  const Art& art = ArtOfSize(int(state.range(0)));
  for (auto _ : state) {
    CCurveGroup* group = art.prepared->Copy();
    BITMAPINFOHEADER header;
    std::uint8_t* pixels = nullptr;
    RenderOutline(0xFF0000FFu, 60, &group, &header, &pixels, placement, 0);
    benchmark::DoNotOptimize(pixels);
    BlockFree(pixels);
    delete group;
  }
  SetCounters(state, art);
}

// The two edges of the band, as the outline makes them.
void BM_ClipperOutline(benchmark::State& state, int placement) {
  const Art& art = ArtOfSize(int(state.range(0)));
  const double first = placement == kOutlineInside ? -60 : placement == kOutlineOutside ? 60 : 30;
  const double second = placement == kOutlineInside ? 1 : placement == kOutlineOutside ? -1 : -30;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ClipperOffsetPaths(art.polygons, first));
    benchmark::DoNotOptimize(ClipperOffsetPaths(art.polygons, second));
  }
}

void BM_ContourBlur(benchmark::State& state) {
  const Art& art = ArtOfSize(int(state.range(0)));
  std::uint32_t colours[2] = {0xFF2040C0u, 0x00FFFFFFu};
  for (auto _ : state) {
    CCurveGroup* group = art.prepared->Copy();
    BITMAPINFOHEADER header;
    std::uint8_t* pixels = nullptr;
    FPRect rect;
    RenderBlur(colours, 40, &group, &header, &pixels, &rect, 0, 0);
    benchmark::DoNotOptimize(pixels);
    BlockFree(pixels);
    delete group;
  }
  SetCounters(state, art);
}

void BM_ClipperBlur(benchmark::State& state) {
  const Art& art = ArtOfSize(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ClipperOffsetPaths(art.polygons, 40));
}

// One row of the table: our benchmark and Clipper's, by name.
struct Operation {
  std::string label;
  std::string ours;
  std::string clipper;
};

std::vector<Operation>& Operations() {
  static std::vector<Operation> operations;
  return operations;
}

template <class Ours, class Theirs>
void Register(const std::string& label, const std::string& name, Ours ours, Theirs theirs) {
  auto* a = benchmark::RegisterBenchmark(("BM_" + name).c_str(), ours);
  auto* b = benchmark::RegisterBenchmark(("BM_Clipper" + name).c_str(), theirs);
  for (auto* bm : {a, b}) {
    for (int k : kSizes) bm->Arg(k);
    bm->Unit(benchmark::kMillisecond)->Iterations(1);
  }
  Operations().push_back({label, "BM_" + name, "BM_Clipper" + name});
}

void RegisterAll() {
  Register("prepare", "Prepare", BM_Prepare, BM_ClipperPrepare);
  for (float d : {2.0f, -2.0f, 10.0f, -10.0f, 60.0f, -60.0f}) {
    const std::string name = "Offset" + std::string(d < 0 ? "Out" : "In") + std::to_string(int(std::fabs(d)));
    Register("offset " + std::to_string(int(d)), name,
             [d](benchmark::State& s) { BM_Offset(s, d); },
             [d](benchmark::State& s) { BM_ClipperOffset(s, d); });
  }
  const char* placements[] = {"Inside", "Outside", "Centred"};
  for (int p = 0; p < 3; ++p) {
    Register(std::string("outline 60 ") + placements[p], std::string("Outline") + placements[p],
             [p](benchmark::State& s) { BM_Outline(s, p); },
             [p](benchmark::State& s) { BM_ClipperOutline(s, p); });
  }
  Register("contour blur 40", "ContourBlur", BM_ContourBlur, BM_ClipperBlur);
}

// The name under which the reporter keeps a benchmark's time at size k.
std::string Key(const std::string& name, int k) {
  char arg[16];
  std::snprintf(arg, sizeof arg, "/%d", k);
  return name + arg;
}

void PrintTable(const std::map<std::string, double>& times) {
  std::printf("\nms per run (growth over the size before, ours / Clipper); sizes are leaves k:\n");
  std::printf("%-22s", "operation");
  for (int k : kSizes) std::printf(" %26d", k);
  std::printf("\n");
  for (const Operation& op : Operations()) {
    std::printf("%-22s", op.label.c_str());
    double before = 0;
    for (int k : kSizes) {
      auto ours = times.find(Key(op.ours, k));
      auto theirs = times.find(Key(op.clipper, k));
      if (ours == times.end()) {
        std::printf(" %26s", "-");
        before = 0;
        continue;
      }
      char growth[16] = "";
      if (before > 0) std::snprintf(growth, sizeof growth, "x%.2f", ours->second / before);
      char ratio[16] = "";
      if (theirs != times.end() && theirs->second > 0)
        std::snprintf(ratio, sizeof ratio, "%.2f", ours->second / theirs->second);
      char cell[64];
      std::snprintf(cell, sizeof cell, "%.1f (%s, %s)", ours->second, growth, ratio);
      std::printf(" %26s", cell);
      before = ours->second;
    }
    std::printf("\n");
  }
}

}  // namespace

// Three repetitions of one run each unless the command line says otherwise
// (a later --benchmark_repetitions wins).
int main(int argc, char** argv) {
  RegisterAll();
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=3";
  args.insert(args.begin() + 1, repetitions);
  int count = int(args.size());
  const auto times = RunForFastestTimes(&count, args.data());
  std::printf("\nThe prepared art:");
  for (const auto& [k, art] : Arts())
    std::printf(" k=%d %d curves %d segments;", k, art.prepared->CountNodes(), art.segments);
  PrintTable(times);
  benchmark::Shutdown();
  return 0;
}
