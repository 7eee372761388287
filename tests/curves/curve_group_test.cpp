#include "curves/curve_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "base/block_alloc.h"
#include "shapes.h"

namespace {

// Nested squares A (big) > B (inside A), and C beside A.
class Squares : public ::testing::Test {
 protected:
  CCurveGroup* Big() { return NodeWith(MakeSquare(0, 0, 10)); }
  CCurveGroup* Inner() { return NodeWith(MakeSquare(2, 2, 4, true)); }
  CCurveGroup* Beside() { return NodeWith(MakeSquare(20, 0, 5)); }

  // Checks: one top chain of two nodes; the big square holds the inner one.
  static void ExpectNested(CCurveGroup* root) {
    ASSERT_EQ(root->prev, nullptr);
    ASSERT_NE(root->next, nullptr);
    EXPECT_EQ(root->next->next, nullptr);
    CCurveGroup* big = root->curve->start.x == 0 ? root : root->next;
    CCurveGroup* beside = big == root ? root->next : root;
    ASSERT_NE(big->firstChild, nullptr);
    EXPECT_EQ(big->firstChild->curve->start.x, 2);
    EXPECT_EQ(big->firstChild->parent, big);
    EXPECT_EQ(big->firstChild->next, nullptr);
    EXPECT_EQ(beside->firstChild, nullptr);
    EXPECT_EQ(big->parent, nullptr);
    EXPECT_EQ(beside->parent, nullptr);
  }
};

TEST_F(Squares, InsertByContainmentInAnyOrder) {
  std::vector<int> order = {0, 1, 2};
  do {
    CCurveGroup* nodes[3] = {Big(), Inner(), Beside()};
    CCurveGroup* root = nodes[order[0]];
    root->InsertByContainment(nodes[order[1]]);
    root = root->Root();
    root->InsertByContainment(nodes[order[2]]);
    root = root->Root();
    ExpectNested(root);
    EXPECT_EQ(root->CountNodes(), 3);
    delete root;
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(Squares, RebuildAndNormalizeOrientation) {
  CCurveGroup* chain = Inner();
  chain->AppendSibling(Beside(), 0);
  chain->AppendSibling(Big(), 0);
  chain->next->curve->Reverse();  // clockwise outer curve
  CCurveGroup* root = chain->RebuildByContainment();
  ExpectNested(root);
  root->NormalizeOrientation();
  for (CCurveGroup* n = root; n; n = n->next) {
    EXPECT_GT(n->curve->SignedArea(), 0);
    if (n->firstChild) {
      EXPECT_LT(n->firstChild->curve->SignedArea(), 0);
    }
  }
  // Flatten gives every node one chain again.
  root->Flatten();
  EXPECT_EQ(root->firstChild, nullptr);
  int count = 0;
  for (CCurveGroup* n = root; n; n = n->next, ++count) EXPECT_EQ(n->parent, nullptr);
  EXPECT_EQ(count, 3);
  delete root;
}

// The forest as text: each node's start point, indented by its depth.
void Describe(const CCurveGroup* n, int depth, std::string& out) {
  for (; n; n = n->next) {
    out += std::string(depth, ' ') + std::to_string(n->curve->start.x) + "," + std::to_string(n->curve->start.y) + "\n";
    Describe(n->firstChild, depth + 1, out);
  }
}

// Rings inside rings, islands, a neighbour, a square overlapping the big one,
// an open curve, a diamond holding a triangle whose first samples lie below
// the diamond's lowest vertex by less than the tolerance (inside by its later
// samples) and a curve without segments, in every order: the rebuild with noted hulls nests them exactly
// as the plain rebuild does, and reports when it cannot note them.
TEST(RebuildByContainment, NotedHullsNestAsThePlainRebuild) {
  auto build = [](const std::vector<int>& order) {
    CCurve* curves[] = {MakeSquare(0, 0, 20),     MakeSquare(2, 2, 16, true), MakeSquare(4, 4, 4),
                        MakeSquare(12, 12, 4),    MakeSquare(30, 0, 5),       MakeSquare(15, 15, 10),
                        MakeSquare(5, 14, 1),
                        MakePolygon({{50, 0}, {60, 10}, {50, 20}, {40, 10}}),
                        MakePolygon({{50, -0.0001f}, {50, 0}, {50.5f, 3}, {49.5f, 3}}),
                        new (std::nothrow) CCurve()};
    curves[9]->start = RPoint2(10, 10);
    CCurveSeg* closing = curves[6]->LastSegment();  // without it the square is open
    closing->Unlink();
    delete closing;
    CCurveGroup* chain = nullptr;
    for (int i : order) {
      CCurveGroup* node = NodeWith(curves[i]);
      if (chain) chain->AppendSibling(node, 0);
      else chain = node;
    }
    for (size_t i = 0; i < sizeof curves / sizeof curves[0]; ++i) {
      if (std::find(order.begin(), order.end(), int(i)) == order.end()) delete curves[i];
    }
    return chain;
  };
  std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  int tried = 0;
  do {
    if (++tried % 997 != 1) continue;  // a spread of the 3628800 orders
    std::string plain, noted;
    CCurveGroup* a = build(order)->RebuildByContainment();
    Describe(a, 0, plain);
    bool ok = true;
    CCurveGroup* b = build(order)->RebuildByContainment(&ok);
    EXPECT_TRUE(ok);
    Describe(b, 0, noted);
    EXPECT_EQ(noted, plain);
    delete a;
    delete b;
  } while (std::next_permutation(order.begin(), order.end()));
  {
    // The triangle sampled just off the diamond's hull does nest in it.
    std::string forest;
    CCurveGroup* a = build(order)->RebuildByContainment();
    Describe(a, 0, forest);
    EXPECT_NE(forest.find("\n 50.000000,-0.000100\n"), std::string::npos) << forest;
    delete a;
  }
  // The first allocation (the notes) fails: reported, and the forest is whole.
  std::string plain, noted;
  CCurveGroup* a = build(order)->RebuildByContainment();
  Describe(a, 0, plain);
  CCurveGroup* chain = build(order);
  bool ok = true;
  FailNthAllocation(1);
  CCurveGroup* b = chain->RebuildByContainment(&ok);
  FailNthAllocation(0);
  EXPECT_FALSE(ok);
  Describe(b, 0, noted);
  EXPECT_EQ(noted, plain);
  delete a;
  delete b;
}

// A regular polygon of `sides` edges round (cx, cy), starting on the right.
CCurve* RegularPolygon(float cx, float cy, float r, int sides, bool clockwise) {
  CCurve* c = new (std::nothrow) CCurve();
  c->start = RPoint2(cx + r, cy);
  for (int i = 1; i <= sides; ++i) {
    const float a = (clockwise ? -2.0f : 2.0f) * 3.14159265f * float(i) / float(sides);
    c->LineTo(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  c->LastSegment()->end = c->start;
  return c;
}

// A frame with a hole round a grid of targets, each three rings whose outer
// ring overlaps its neighbours', all long enough to get ray bands, in the
// given order of the grid's curves.
CCurveGroup* Targets(int side, const std::vector<int>& order) {
  std::vector<CCurve*> curves;
  const float spacing = 7.5f, middle = spacing * float(side - 1) / 2;
  for (int i = 0; i < side * side; ++i) {
    const float x = spacing * float(i % side), y = spacing * float(i / side);
    curves.push_back(RegularPolygon(x, y, 4, 20, false));
    curves.push_back(RegularPolygon(x, y, 3, 20, true));
    curves.push_back(RegularPolygon(x, y, 2, 20, false));
  }
  curves.push_back(RegularPolygon(middle, middle, spacing * float(side) + 4, 64, false));
  curves.push_back(RegularPolygon(middle, middle, spacing * float(side), 64, true));
  CCurveGroup* chain = nullptr;
  for (int i : order) {
    CCurveGroup* node = NodeWith(curves[size_t(i)]);
    if (chain) chain->AppendSibling(node, 0);
    else chain = node;
  }
  return chain;
}

// An outline that comes after curves it holds takes the place of the first
// of them in its chain and gathers the others from the later siblings,
// leaving the curves beside it where they were: at the top level and under a
// container, with the first held curve at the head of its chain or behind a
// curve beside it.
TEST(RebuildByContainment, OutlineArrivingLastGathersItsHeldCurves) {
  enum { kOuter, kHole1, kHole2, kHole3, kBeside1, kBeside2, kBig };
  auto make = [](int which) {
    switch (which) {
      case kOuter: return MakeSquare(0, 0, 20);
      case kHole1: return MakeSquare(2, 2, 3, true);
      case kHole2: return MakeSquare(8, 8, 3, true);
      case kHole3: return MakeSquare(14, 2, 3, true);
      case kBeside1: return MakeSquare(30, 0, 5);
      case kBeside2: return MakeSquare(40, 0, 5);
      default: return MakeSquare(-10, -10, 100);
    }
  };
  struct Case {
    std::vector<int> order;
    const char* forest;
  };
  const Case cases[] = {
      {{kHole1, kBeside1, kHole2, kBeside2, kHole3, kOuter},
       "0.000000,0.000000\n 8.000000,8.000000\n 14.000000,2.000000\n 2.000000,2.000000\n"
       "40.000000,0.000000\n30.000000,0.000000\n"},
      {{kBeside1, kHole1, kBeside2, kOuter},
       "0.000000,0.000000\n 2.000000,2.000000\n30.000000,0.000000\n40.000000,0.000000\n"},
      {{kBig, kBeside1, kHole1, kHole2, kOuter},
       "-10.000000,-10.000000\n 0.000000,0.000000\n  2.000000,2.000000\n  8.000000,8.000000\n"
       " 30.000000,0.000000\n"},
      {{kBig, kHole1, kHole2, kBeside1, kOuter},
       "-10.000000,-10.000000\n 0.000000,0.000000\n  2.000000,2.000000\n  8.000000,8.000000\n"
       " 30.000000,0.000000\n"},
  };
  for (const Case& c : cases) {
    for (bool noted : {false, true}) {
      CCurveGroup* chain = nullptr;
      for (int which : c.order) {
        CCurveGroup* node = NodeWith(make(which));
        if (chain) chain->AppendSibling(node, 0);
        else chain = node;
      }
      bool ok = true;
      CCurveGroup* forest = noted ? chain->RebuildByContainment(&ok) : chain->RebuildByContainment();
      EXPECT_TRUE(ok);
      std::string described;
      Describe(forest, 0, described);
      EXPECT_EQ(described, c.forest) << (noted ? "noted" : "plain");
      delete forest;
    }
  }
}

// Many curves with ray bands, in shuffled orders: the noted rebuild finds
// every node's notes and nests the forest as the plain rebuild does; and
// whichever allocation of the notes fails, it says so and the forest is
// still the plain one, with nothing leaked.
TEST(RebuildByContainment, ManyBandedCurvesNestAsThePlainRebuild) {
  auto describe = [](CCurveGroup* forest) {
    std::string text;
    Describe(forest, 0, text);
    delete forest;
    return text;
  };
  std::mt19937 shuffler(7);
  for (int side : {1, 7}) {
    std::vector<int> order(size_t(3 * side * side + 2));
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    for (int round = 0; round < 4; ++round) {
      std::shuffle(order.begin(), order.end(), shuffler);
      const std::string plain = describe(Targets(side, order)->RebuildByContainment());
      bool ok = true;
      EXPECT_EQ(describe(Targets(side, order)->RebuildByContainment(&ok)), plain);
      EXPECT_TRUE(ok);
      EXPECT_NE(plain.find("\n    "), std::string::npos) << "the rings nest four deep";
    }
  }
  const std::vector<int> order = {4, 0, 2, 3, 1};
  const std::string plain = describe(Targets(1, order)->RebuildByContainment());
  for (long n = 1;; ++n) {
    CCurveGroup* chain = Targets(1, order);
    const long live = LiveBlockCount();
    bool ok = true;
    FailNthAllocation(n);
    CCurveGroup* forest = chain->RebuildByContainment(&ok);
    const bool fired = AllocationFaultFired();
    FailNthAllocation(0);
    EXPECT_EQ(ok, !fired) << "allocation " << n;
    EXPECT_EQ(LiveBlockCount(), live) << "allocation " << n;
    EXPECT_EQ(describe(forest), plain) << "allocation " << n;
    if (!fired) break;
  }
}

// Random polygons of 6 and 20 sides, some clockwise, some open, nested,
// touching and overlapping in every way: the noted rebuild nests them as the
// plain rebuild does.
TEST(RebuildByContainment, RandomPolygonsNestAsThePlainRebuild) {
  std::mt19937 random(1);
  for (int round = 0; round < 100; ++round) {
    const int count = 2 + int(random() % 120);
    std::vector<unsigned> shape;
    for (int i = 0; i < 4 * count; ++i) shape.push_back(random());
    auto build = [&]() {
      CCurveGroup* chain = nullptr;
      for (int i = 0; i < count; ++i) {
        const unsigned* v = &shape[size_t(4 * i)];
        CCurve* c = RegularPolygon(float(v[0] % 100), float(v[1] % 100), float(1 + v[2] % 40), v[3] % 3 ? 6 : 20,
                                   v[3] % 3 == 1);
        if (v[3] % 7 == 0) {  // open
          CCurveSeg* last = c->LastSegment();
          last->Unlink();
          delete last;
        }
        CCurveGroup* node = NodeWith(c);
        if (chain) chain->AppendSibling(node, 0);
        else chain = node;
      }
      return chain;
    };
    std::string plain, noted;
    CCurveGroup* a = build()->RebuildByContainment();
    Describe(a, 0, plain);
    bool ok = true;
    CCurveGroup* b = build()->RebuildByContainment(&ok);
    Describe(b, 0, noted);
    EXPECT_TRUE(ok);
    EXPECT_EQ(noted, plain) << "round " << round;
    delete a;
    delete b;
  }
}

TEST_F(Squares, RemoveMisoriented) {
  CCurveGroup* root = Big();
  root->AddChildren(Inner());                               // clockwise hole: kept
  root->firstChild->AddChildren(NodeWith(MakeSquare(3, 3, 1, true)));  // clockwise island: removed
  root->AppendSibling(NodeWith(MakeSquare(20, 0, 5, true)), 0);        // clockwise outer: removed
  root->AppendSibling(Beside(), 0);
  CCurveGroup* head = root->RemoveMisoriented(1);
  ASSERT_EQ(head, root);
  EXPECT_EQ(head->CountNodes(), 3);
  EXPECT_EQ(head->firstChild->firstChild, nullptr);
  ASSERT_NE(head->next, nullptr);
  EXPECT_EQ(head->next->curve->SignedArea() > 0, true);
  // Removing the head returns the new head.
  CCurveGroup* flipped = head->RemoveMisoriented(-1);
  EXPECT_EQ(flipped, nullptr);
}

TEST_F(Squares, CopyBoundsAndForestOperations) {
  CCurveGroup* root = Big();
  root->AddChildren(Inner());
  root->AppendSibling(Beside(), 0);
  root->curve->depth = -2;
  CCurveGroup* copy = root->Copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->CountNodes(), 3);
  EXPECT_EQ(copy->CountSegments(), 12);
  EXPECT_EQ(copy->firstChild->parent, copy);
  EXPECT_EQ(copy->next->prev, copy);
  EXPECT_EQ(copy->curve->group, copy);
  EXPECT_FLOAT_EQ(copy->MaxAbsDepth(), 2);
  const FPRect b = copy->GetBounds();
  EXPECT_EQ(b.xMin, 0);
  EXPECT_EQ(b.xMax, 25);
  EXPECT_EQ(b.yMax, 10);
  const FPRect h = copy->firstChild->GetHullBounds();
  EXPECT_EQ(h.xMin, 2);
  EXPECT_EQ(h.xMax, 6);
  copy->Transform(CMatrix(2, 0, 0, 2, 0, 0));
  copy->SetColor(0x11223344u);
  EXPECT_EQ(copy->GetBounds().xMax, 50);
  EXPECT_EQ(copy->firstChild->curve->color, 0x11223344u);
  EXPECT_EQ(root->GetBounds().xMax, 25);  // the original is untouched
  delete copy;
  delete root;
}

TEST(CurveGroup, LinksAndUnlink) {
  CCurveGroup* a = NodeWith(MakeSquare(0, 0, 1));
  ASSERT_TRUE(a->AddCurve(MakeSquare(5, 0, 1)));  // a holds a curve: a new sibling
  ASSERT_NE(a->next, nullptr);
  CCurveGroup* b = a->next;
  CCurveGroup* child = NodeWith(MakeSquare(0.2f, 0.2f, 0.5f));
  a->AddChildren(child);
  EXPECT_EQ(child->Root(), a);
  EXPECT_EQ(child->Unlink(), a);
  EXPECT_EQ(a->firstChild, nullptr);
  delete child;
  b->Unlink();
  EXPECT_EQ(a->next, nullptr);
  delete b;
  CCurveGroup* r = CCurveGroup::FromRect(FPRect(0, 0, 4, 2));
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->curve->IsClosed());
  EXPECT_EQ(r->curve->SegmentCount(), 4);
  EXPECT_EQ(r->curve->start.y, 2);                  // corner 0 is (xMin, yMax)
  EXPECT_FLOAT_EQ(r->curve->SignedArea(), 16);      // counter-clockwise
  delete r;
  delete a;
}

// A very deep nest and a very long chain are destroyed, copied, counted and
// walked without recursion.
TEST(CurveGroup, DeepAndLongForests) {
  constexpr int kDepth = 200000;
  CCurveGroup* root = new (std::nothrow) CCurveGroup();
  CCurveGroup* n = root;
  for (int i = 1; i < kDepth; ++i) {
    CCurveGroup* c = new (std::nothrow) CCurveGroup();
    n->AddChildren(c);
    n = c;
  }
  EXPECT_EQ(root->CountNodes(), kDepth);
  CCurveGroup* copy = root->Copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->CountNodes(), kDepth);
  delete copy;
  delete root;

  CCurveGroup* chain = new (std::nothrow) CCurveGroup();
  CCurveGroup* last = chain;
  for (int i = 1; i < kDepth; ++i) {
    CCurveGroup* c = new (std::nothrow) CCurveGroup();
    c->InsertAfter(last);
    last = c;
  }
  EXPECT_EQ(chain->CountNodes(), kDepth);
  delete chain;
}

TEST(CurveGroup, SortByDistanceFarToNear) {
  // Squares at growing distances along a diagonal, given near to far.
  CCurveGroup* chain = nullptr;
  for (int i = 0; i < 6; ++i) {
    CCurveGroup* n = NodeWith(MakeSquare(5.0f + i * 10, 5.0f + i * 7, 3));
    if (chain) {
      chain->AppendSibling(n, 0);
    } else {
      chain = n;
    }
  }
  CCurveGroup::SortByDistance(&chain);
  ASSERT_EQ(chain->prev, nullptr);
  float last = 1e9f;
  int count = 0;
  for (CCurveGroup* n = chain; n; n = n->next, ++count) {
    const float d = n->curve->GetHullBounds().GetCenter().Mag();
    EXPECT_LT(d, last);
    EXPECT_GE(n->sortKey, 1);
    last = d;
    if (n->next) {
      EXPECT_EQ(n->next->prev, n);
    }
  }
  EXPECT_EQ(count, 6);
  delete chain;
}

TEST(CurveGroup, SortByDistanceRefinesOverlappingFaces) {
  // A long wall whose centre is nearer the origin than a small face's, but
  // which lies behind the face along every ray that meets both.
  CCurveGroup* wall = NodeWith(MakePolygon({{-30, 40}, {30, 40}, {30, 41}, {-30, 41}}));
  CCurveGroup* face = NodeWith(MakePolygon({{26, 38}, {30, 38}, {30, 39}, {26, 39}}));
  ASSERT_GT(face->curve->GetHullBounds().GetCenter().Mag(), wall->curve->GetHullBounds().GetCenter().Mag());
  face->AppendSibling(wall, 0);
  CCurveGroup* chain = face;
  CCurveGroup::SortByDistance(&chain);
  EXPECT_EQ(chain, wall);  // the wall is painted first, behind the face
  EXPECT_EQ(chain->next, face);
  delete chain;
}

}  // namespace
