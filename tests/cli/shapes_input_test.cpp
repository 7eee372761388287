/*
 * Tests ReadShapesFile, which reads a curve-group text file and prepares its curves. Preparation
 * keeps the closed curves, turns cubic segments into quadratics and leaves open curves out. A file
 * that is malformed, or that holds no closed curve, is refused with a message. The helpers build
 * the text format from pieces: a node holds one curve made of its start point and its segment
 * lines, and the tests append a final "-1" line after the nodes. The last test repeats preparation
 * while failing allocations in turn.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli/shapes_input.h"
#include "curves/prepare_shapes.h"
#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/segment.h"
#include "support/alloc_fault.h"
#include "temp_file.h"

namespace {

// One node whose curve starts at `start` and runs through `segments` (lines
// in the curve-group text format); then no children.
std::string Node(const std::string& start, const std::string& segments) {
  return "1\n1\n2\n1\n4278190080\n" + start + "\n0.000000\n" + segments + "-1\n-1\n";
}

std::string Line(const std::string& end) { return "3\n1\n0\n" + end + "\n"; }

// Starts at (x, 0) and runs four lines back to the start, so the curve is closed. p writes
// coordinates as "a, b" with std::to_string's six decimals.
std::string Square(float x, float size) {
  auto p = [](float a, float b) { return std::to_string(a) + ", " + std::to_string(b); };
  return Node(p(x, 0), Line(p(x + size, 0)) + Line(p(x + size, size)) + Line(p(x, size)) +
                           Line(p(x, 0)));
}

// A closed curve of one cubic segment and one line.
std::string CubicDrop() {
  return Node("0.0, 0.0", "5\n1\n0\n20.0, 0.0\n20.0, 20.0\n0.0, 20.0\n" + Line("0.0, 0.0"));
}

// Ends at (60, 60) rather than back at its start (50, 50), so the curve stays open.
std::string OpenCurve() { return Node("50.0, 50.0", Line("60.0, 50.0") + Line("60.0, 60.0")); }

// Walks the whole forest from g with NextInForest and counts only the groups that carry a curve.
int CountCurves(const CCurveGroup* g) {
  int n = 0;
  for (const CCurveGroup* p = g; p; p = NextInForest(p, g)) n += p->curve ? 1 : 0;
  return n;
}

TEST(ShapesFile, ReadsAndPreparesClosedCurves) {
  std::string error;
  CCurveGroup* g = ReadShapesFile(WriteTempFile("two.shapes", Square(0, 10) + Square(30, 10) + "-1\n"),
                                  &error);
  ASSERT_NE(g, nullptr) << error;
  EXPECT_EQ(CountCurves(g), 2);
  FPRect b = g->GetBounds();
  // The squares span x 0..10 and 30..40, so the combined bounds run from 0 to 40.
  EXPECT_FLOAT_EQ(b.xMin, 0.0f);
  EXPECT_FLOAT_EQ(b.xMax, 40.0f);
  delete g;
}

TEST(ShapesFile, CubicsBecomeQuadratics) {
  std::string error;
  CCurveGroup* g = ReadShapesFile(WriteTempFile("cubic.shapes", CubicDrop() + "-1\n"), &error);
  ASSERT_NE(g, nullptr) << error;
  ASSERT_NE(g->curve, nullptr);
  EXPECT_TRUE(g->curve->IsClosed());
  // After preparation no segment may still be a cubic.
  for (const CCurveSeg* s = g->curve->firstSeg; s; s = s->next) EXPECT_NE(s->type, kCubicSeg);
  delete g;
}

TEST(ShapesFile, LeavesOutOpenCurves) {
  std::string error;
  CCurveGroup* g = ReadShapesFile(WriteTempFile("mixed.shapes", OpenCurve() + Square(0, 10) + "-1\n"),
                                  &error);
  ASSERT_NE(g, nullptr) << error;
  // The open curve is dropped, so the remaining root curve is the square.
  EXPECT_EQ(CountCurves(g), 1);
  EXPECT_TRUE(g->curve->IsClosed());
  delete g;
}

struct BadShapes {
  const char* name;
  std::string text;
  const char* mentions;
};

TEST(ShapesFile, RefusesFilesWithoutClosedShapes) {
  const BadShapes cases[] = {
      {"empty", "", "not a valid curve-group file"},
      {"no_nodes", "-1\n", "not a valid curve-group file"},
      {"cut", Square(0, 10).substr(0, 30), "not a valid curve-group file"},
      {"junk_after", Square(0, 10) + "-1\nmore\n", "not a valid curve-group file"},
      {"only_open", OpenCurve() + "-1\n", "no closed curve"},
      {"words", "a star\n", "not a valid curve-group file"},
  };
  for (const BadShapes& c : cases) {
    std::string error;
    CCurveGroup* g = ReadShapesFile(WriteTempFile(std::string(c.name) + ".shapes", c.text), &error);
    EXPECT_EQ(g, nullptr) << c.name;
    // Deleting a null pointer does nothing, so this line only frees a group when the check above
    // has already failed.
    delete g;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << ": " << error;
  }
}

TEST(ShapesFile, PreparationSurvivesEveryAllocationFailure) {
  std::string error;
  CCurveGroup* source = ReadShapesFile(
      WriteTempFile("walk.shapes", CubicDrop() + Square(10, 30) + "-1\n"), &error);
  ASSERT_NE(source, nullptr) << error;
  // Each run works on a fresh Copy, so a failed preparation never alters source, and a failed Copy
  // counts as a failed run. Only prepared is deleted because the copy is handed to PrepareShapes.
  int points = WalkAllocationFailures([&] {
    CCurveGroup* copy = source->Copy();
    if (!copy) return false;
    int dropped = 0;
    bool ok = true;
    CCurveGroup* prepared = PrepareShapes(copy, &dropped, &ok);
    delete prepared;
    return ok && prepared != nullptr;
  });
  // The walk must reach more than two failure points.
  EXPECT_GT(points, 2);
  delete source;
}

}  // namespace
