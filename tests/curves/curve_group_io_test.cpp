/*
 * Tests the text form of a curve forest. A node is written to a captured string and read back
 * through an in-memory stream, the same way a read from a path works. Round trips must reproduce
 * the text exactly. Malformed, truncated, overly nested and partial input must make the read
 * report failure while leaving a forest that can still be written and deleted.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/text_io.h"
#include "curves/curve_group.h"
#include "support/captured_text.h"
#include "shapes.h"

namespace {

std::string WriteToString(const CCurveGroup& g) {
  return CapturedText([&](std::FILE* f) { return g.Write(f); });
}

// Reads text the way Read(path) does: the first code, then the chain.
// Returns the node (never null) and whether the read completed.
CCurveGroup* ReadFromString(const std::string& text, bool* complete) {
  CCurveGroup* g = new (std::nothrow) CCurveGroup();
  // fmemopen reads straight from the string's buffer, so the text must outlive the stream, which
  // is closed before returning. The const_cast only satisfies the signature, since the mode is
  // read-only.
  std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  int code = 0;
  *complete = ReadInt(f, &code) && code == 1 && g->Read(f);
  std::fclose(f);
  return g;
}

TEST(CurveGroupText, OneNodeOneSegment) {
  CCurve* c = new (std::nothrow) CCurve();
  c->color = 4278190335u;
  c->start = RPoint2(1.5f, -2);
  c->depth = 0.25f;
  c->LineTo(3, 4);
  c->firstSeg->flags = 4;
  CCurveGroup* g = NodeWith(c);
  EXPECT_EQ(WriteToString(*g),
            "1\n1\n2\n1\n4278190335\n1.500000, -2.000000\n0.250000\n3\n1\n4\n3.000000, 4.000000\n-1\n-1\n-1\n");
  delete g;
}

TEST(CurveGroupText, RoundTripReproducesTheForest) {
  CCurveGroup* root = NodeWith(MakeSquare(0, 0, 10));
  root->curve->color = 0x80ff0000u;
  root->curve->depth = -1.5f;
  CCurve* curved = new (std::nothrow) CCurve();
  curved->start = RPoint2(2, 2);
  curved->AppendSegment(NewQuad(RPoint2(5, 8), RPoint2(8, 2)));
  curved->AppendSegment(NewCubic(RPoint2(7, 1), RPoint2(3, 1), RPoint2(2, 2)));
  curved->firstSeg->flags = 6;
  root->AddChildren(NodeWith(curved));
  root->firstChild->AddChildren(NodeWith(MakeSquare(4, 3, 0.123456f)));
  // A node without a curve must survive the round trip; the read-back check on back->next confirms
  // this. The five nodes are the root, its child, the grandchild, this empty node and the last
  // square.
  root->AppendSibling(new (std::nothrow) CCurveGroup(), 0);  // a node without a curve
  root->AppendSibling(NodeWith(MakeSquare(20, 0, 1)), 0);

  const std::string text = WriteToString(*root);
  bool complete = false;
  CCurveGroup* back = ReadFromString(text, &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(back->CountNodes(), 5);
  EXPECT_EQ(back->next->curve, nullptr);
  EXPECT_EQ(back->firstChild->curve->firstSeg->type, kQuadSeg);
  EXPECT_EQ(back->firstChild->curve->firstSeg->flags, 6u);
  EXPECT_EQ(back->firstChild->firstChild->parent, back->firstChild);
  // Writing the read-back forest must give byte-identical text, so colours, depths, flags and
  // float formatting all survive the trip.
  EXPECT_EQ(WriteToString(*back), text);
  delete back;
  delete root;
}

TEST(CurveGroupText, ReadFromPath) {
  CCurveGroup* root = NodeWith(MakeSquare(1, 2, 3));
  const std::string path = ::testing::TempDir() + "curve_group_text.txt";
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_TRUE(root->Write(f));
  std::fclose(f);
  CCurveGroup back;
  EXPECT_TRUE(back.Read(path.c_str()));
  EXPECT_EQ(WriteToString(back), WriteToString(*root));
  CCurveGroup untouched;
  // A missing file must fail before anything is read, leaving the node without a curve.
  EXPECT_FALSE(untouched.Read((path + ".missing").c_str()));
  EXPECT_EQ(untouched.curve, nullptr);
  std::remove(path.c_str());
  delete root;
}

TEST(CurveGroupText, MalformedInputEndsTheReadCleanly) {
  struct Case {
    const char* name;
    std::string text;
    int nodes;       // nodes present after the read
    bool complete;
  };
  const Case cases[] = {
      {"no curve", "1\n1\n-1\n-1\n-1\n", 1, true},
      {"unknown numbers inside a curve are skipped", "1\n1\n2\n1\n0\n0, 0\n0\n77\n3\n1\n0\n1, 1\n-1\n-1\n-1\n", 1, true},
      {"truncated inside a segment", "1\n1\n2\n1\n0\n0, 0\n0\n3\n1\n0\n1,", 1, false},
      {"truncated after a child", "1\n1\n-1\n1\n1\n-1\n", 2, false},
      {"not a number", "1\n1\nbanana\n", 1, false},
      {"NaN coordinate", "1\n1\n2\n1\n0\nnan, 0\n0\n-1\n-1\n-1\n", 1, false},
      {"infinite coordinate", "1\n1\n2\n1\n0\n0, 1e99\n0\n-1\n-1\n-1\n", 1, false},
      {"absurd node code", "1\n1\n-1\n-1\n99\n1\n-1\n-1\n-1\n", 1, false},
      {"absurd curve code", "1\n1\n7\n1\n0\n", 1, false},
      {"negative colour", "1\n1\n2\n1\n-5\n0, 0\n0\n-1\n-1\n-1\n", 1, false},
      {"empty", "", 1, false},
  };
  for (const Case& c : cases) {
    bool complete = true;
    CCurveGroup* g = ReadFromString(c.text, &complete);
    EXPECT_EQ(complete, c.complete) << c.name;
    EXPECT_EQ(g->CountNodes(), c.nodes) << c.name;
    // The written text is discarded. The call only checks that a partially read forest can still
    // be walked and written.
    WriteToString(*g);  // what was read is a consistent forest
    delete g;
  }
}

TEST(CurveGroupText, NestingDeeperThanTheLimitStops) {
  std::string text;
  // Repeating the triple kMaxReadDepth + 10 times asks for more than the limit allows. The read
  // must stop at exactly kMaxReadDepth nodes and report that it did not complete.
  for (int i = 0; i < kMaxReadDepth + 10; ++i) text += "1\n1\n-1\n";
  bool complete = true;
  CCurveGroup* g = ReadFromString(text, &complete);
  EXPECT_FALSE(complete);
  EXPECT_EQ(g->CountNodes(), kMaxReadDepth);
  delete g;
}

TEST(CurveGroupText, PartialSegmentIsDroppedAndCurveKept) {
  bool complete = true;
  // The text ends partway through the second segment. The first segment is kept, so the curve
  // survives with one segment.
  CCurveGroup* g = ReadFromString("1\n1\n2\n1\n0\n0, 0\n0\n3\n1\n0\n1, 1\n4\n1\n0\n2, 2\n", &complete);
  EXPECT_FALSE(complete);
  ASSERT_NE(g->curve, nullptr);
  EXPECT_EQ(g->curve->SegmentCount(), 1);
  delete g;
}

}  // namespace
