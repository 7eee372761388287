// CExtrude: holding the outline in view-plane coordinates, handing it back,
// projecting it to the back face and ordering the wall edges for painting.
// The search for visible walls is in extrude_backfacing.cpp.
#include "extrude/extrude.h"

CExtrude& CExtrude::operator=(const CExtrude& other) {
  if (this == &other) return *this;
  delete held;
  held = nullptr;
  view = other.view;
  return *this;
}

CExtrude::~CExtrude() { delete held; }

CMatrix CExtrude::ViewPlaneToObject() const { return view.GetObjToViewMatrix().Inverse().Make2D(); }

bool CExtrude::SetCurveGroup(const CCurveGroup* g) {
  delete held;
  held = nullptr;
  if (!g) return true;
  held = g->Copy();
  if (!held) return false;
  held->Transform(view.GetObjToViewMatrix());
  return true;
}

CCurveGroup* CExtrude::ExtractCurveGroup() {
  CCurveGroup* g = held;
  held = nullptr;
  if (g) g->Transform(ViewPlaneToObject());
  return g;
}

bool CExtrude::Sort() {
  return !held || held->CountNodes() < 2 || CCurveGroup::SortByDistance(&held);
}

// Back in object coordinates, the perspective division of ProjectToView
// happens in view space; the result is mapped back to the object plane so it
// lies in the same frame as the outline.
CCurveGroup* CExtrude::GetProjectedGroup(float d) const {
  if (!held) return nullptr;
  CCurveGroup* g = held->Copy();
  if (!g) return nullptr;
  const CMatrix toObject = ViewPlaneToObject();
  g->Transform(toObject);
  g->ProjectToView(view, d);
  g->Transform(toObject);
  return g;
}
