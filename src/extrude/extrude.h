// CExtrude: prepares the geometry of an outline extruded into depth and seen
// through its own CView3D. The front face is the outline at depth 0, the back
// face the outline moved to depth d and seen in perspective, and the side
// walls join them. CExtrude draws nothing: it yields the visible wall edges
// (open curves in painting order), a group projected to depth d, and the
// outline back in object coordinates.
//
// The held group is a working copy of the outline in view-plane coordinates:
// the x and y of view space without perspective, reached through the 2D part
// of the view's object-to-view matrix. Object coordinates come back through
// the 2D part of that matrix's inverse.
#pragma once

#include "base/block_object.h"
#include "curves/curve_group.h"
#include "extrude/view3d.h"

class CExtrude : public CBlockObject {
 public:
  // Most parameters where the wall of one quadratic segment turns.
  static constexpr int kMaxSilhouettePoints = 3;

  CExtrude() = default;
  // Copy the view only: a held group is never shared, the copy holds nothing.
  CExtrude(const CExtrude& other) : view(other.view) {}
  // Destroys what this extrusion held, then copies the view.
  CExtrude& operator=(const CExtrude& other);
  ~CExtrude();

  CView3D* GetView3D() { return &view; }
  const CView3D* GetView3D() const { return &view; }
  void SetView3D(const CView3D& v) { view.CopySettings(v); }

  // Holds a copy of g in view-plane coordinates, replacing what was held.
  // A null g holds nothing. False (holding nothing) when the copy fails.
  bool SetCurveGroup(const CCurveGroup* g);
  // Hands the held group back in object coordinates; the extrusion holds
  // nothing afterwards. Null when nothing is held.
  CCurveGroup* ExtractCurveGroup();
  // Replaces the held group by the edges of its walls that face the viewer,
  // as open curves (nothing is held when no wall is visible). False when an
  // allocation failed: the pass stops and the edges found so far are held.
  bool RemoveBackFacing();
  // Orders the held chain for painting, farthest from the view axis first.
  // False, the order unchanged, when allocation fails.
  bool Sort();
  // New group: the held group at object depth d seen in perspective, in
  // object coordinates. Null when nothing is held or allocation fails.
  CCurveGroup* GetProjectedGroup(float d) const;

 protected:
  // +1 when the wall at parameter t of s (view-plane coordinates) faces the
  // viewer, -1 when it faces away, 0 on the silhouette.
  static int GetBackfacingValue(const CCurveSeg* s, float t);
  // Parameters strictly inside a quadratic where its wall turns between
  // facing and not facing, ascending, into out[0..2]; returns their number.
  static int FindSilhouettePoints(const CCurveSeg* s, float* out);
  // The visible wall edges of a childless chain as a new chain of open
  // curves. *complete turns false when an allocation failed; the result then
  // holds the edges found up to that point.
  static CCurveGroup* HRemoveBackFacing(const CCurveGroup* chain, bool* complete);
  // Appends a clone of s to *current, creating the curve (starting at s's
  // start) when there is none. False when allocation fails.
  static bool AddSegToResult(const CCurveSeg* s, CCurve** current);
  // Moves *current, if any, into a new node at the end of *result and clears
  // it. False when the node cannot be made (the curve is destroyed then).
  static bool EndCurrentCurve(CCurve** current, CCurveGroup** result);

 private:
  // Visible wall edges of one curve appended to *out.
  static bool AddCurveWalls(const CCurve& curve, CCurveGroup** out);
  // Visible parts of segment s whose wall turns at the n parameters in
  // roots; v is the facing at the start of s.
  static bool AddVisibleParts(const CCurveSeg* s, int v, float* roots, int n, CCurve** current,
                              CCurveGroup** out);
  // The map from view-plane back to object coordinates.
  CMatrix ViewPlaneToObject() const;

  CView3D view;
  CCurveGroup* held = nullptr;
};
