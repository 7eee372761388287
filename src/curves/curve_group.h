// A node of the curve forest: at most one curve, a sibling chain and a chain
// of children whose curves lie inside this node's curve. A top-level sibling
// chain is what functions pass around as "a curve group".
//
// A node owns its curve, its child chain and its following siblings. Every
// walk over the forest is iterative, so deep or long forests never exhaust
// the stack.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/block_object.h"
#include "curves/curve.h"
#include "geometry/matrix.h"
#include "geometry/matrix3d.h"
#include "geometry/point.h"
#include "geometry/rect.h"

class CView3D;

// Limits of the text reader, which takes untrusted files.
constexpr int kMaxReadDepth = 4096;          // nesting depth of nodes
constexpr long kMaxReadNodes = 1L << 20;     // nodes in one file
constexpr long kMaxReadSegments = 1L << 24;  // segments in one file

class CCurveGroup : public CBlockObject {
 public:
  CCurveGroup* parent;
  CCurveGroup* next;
  CCurveGroup* prev;
  CCurve* curve;
  int sortKey;
  CCurveGroup* firstChild;

  CCurveGroup();
  // Destroys the curve, the child chain and every following sibling.
  virtual ~CCurveGroup();

  CCurveGroup(const CCurveGroup&) = delete;
  CCurveGroup& operator=(const CCurveGroup&) = delete;

  virtual int GetSortKey() const { return sortKey; }
  // Hull bounds of this node's curve and its following siblings' curves
  // (children not included). Every node of the chain must hold a curve.
  virtual FPRect GetHullBounds() const;
  virtual void GetHullBounds(FPRect& r) const;
  // Bounds of the whole forest from this node on.
  virtual FPRect GetBounds() const;
  virtual void GetBounds(FPRect& r) const;

  void SetCurve(CCurve* c);
  // Sets the curve, or appends a new node with it; false when allocation fails.
  bool AddCurve(CCurve* c);
  void AppendSibling(CCurveGroup* node, int byContainment);
  void AppendSiblings(CCurveGroup* chain);
  void AddChildren(CCurveGroup* chain);
  void InsertBefore(CCurveGroup* p);
  void InsertAfter(CCurveGroup* p);
  CCurveGroup* Unlink();
  CCurveGroup* Root();
  void Flatten();
  void InsertByContainment(CCurveGroup* p);
  CCurveGroup* RebuildByContainment();
  // The same, with the hull and closure of every curve noted first so that
  // most tests are decided without walking the curves. *ok becomes false when
  // the notes cannot be allocated (the forest is still rebuilt, the slow way).
  CCurveGroup* RebuildByContainment(bool* ok);
  void NormalizeOrientation();
  CCurveGroup* RemoveMisoriented(int sign);
  int CountNodes() const;
  int CountSegments() const;
  // Deep copy of this node, its subtree and its following siblings; null on
  // allocation failure.
  CCurveGroup* Copy() const;

  void Transform(const CMatrix& m);
  void Transform(const float m[6]);
  void Transform(const CMatrix3D& m);
  void SetColor(std::uint32_t color);
  void SetDepth(float depth);
  void SetSegmentFlags(unsigned mask);
  void Reverse();
  void RoundCoordinates();
  // These return false when an allocation failed somewhere; every curve stays
  // a valid curve of the same shape.
  bool ElevateQuadratics();
  bool SplitAtYExtrema();
  bool SplitAtDirectionExtrema(const RPoint2& d);
  void ProjectToView(const CView3D& view, float z);
  float MaxAbsDepth() const;

  // Orders a childless chain far to near from the origin; the new head is
  // stored through `chain`. False, the order unchanged, when allocation fails.
  static bool SortByDistance(CCurveGroup** chain);
  // New node holding the closed rectangle outline; null on allocation failure.
  static CCurveGroup* FromRect(const FPRect& r);

  bool Write(std::FILE* f) const;
  // Reads a chain into this freshly made node, after the caller consumed the
  // first node's code. False when the text ends early, is malformed, exceeds
  // the reader's limits or an allocation fails; what was read stays linked.
  bool Read(std::FILE* f);
  // Reads a whole file; false (node unchanged) when it cannot be opened.
  bool Read(const char* path);
};

// Pre-order successor of n in the forest that starts at `top` (top, its
// subtree and its following siblings with theirs); null at the end.
// With skipChildren the subtree of n is not entered.
const CCurveGroup* NextInForest(const CCurveGroup* n, const CCurveGroup* top,
                                bool skipChildren = false);
CCurveGroup* NextInForest(CCurveGroup* n, const CCurveGroup* top, bool skipChildren = false);
