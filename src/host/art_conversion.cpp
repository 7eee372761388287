#include "host/art_conversion.h"

#include <new>

#include "base/block_alloc.h"
#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/outline_union.h"
#include "curves/prepare_shapes.h"
#include "curves/segment.h"
#include "host/art_record.h"
#include "host/messages.h"
#include "host/plugin_suites.h"

namespace {

// Compound paths hold paths and text outlines hold compound paths; deeper
// nesting than this is not followed.
constexpr int kMaxConversionDepth = 64;

// One ConvertSelection: the group being filled, the paths already converted
// and the number of open paths met so far; with `byArea`, every path or
// compound path is rebuilt as the outline of its area as it is converted.
// `inOutline` is set while the paths of a text's outline are converted: that
// art is disposed as soon as it is converted, and the host may hand its
// handles out again for the next text's outline, so it is neither looked up
// in nor entered into `converted` (nothing can reach it twice anyway).
struct Conversion {
  CCurveGroup* group = nullptr;
  ArtRecord converted;
  int openCurves = 0;
  bool byArea = false;
  bool inOutline = false;
  bool ok = true;
};

bool AlreadyConverted(HostArt path, const Conversion* c) {
  return !c->inOutline && c->converted.Contains(path);
}

// Enters a path of the document into the record; false when memory runs out.
bool NoteConverted(HostArt path, Conversion* c) { return c->inOutline || c->converted.Add(path); }

RPoint2 Point(const HostPoint& p) { return RPoint2(p.x, p.y); }

// The path's curve as drawn: from the starting anchor (the last for a closed
// path, the first for an open one) one cubic per following anchor, between
// the previous anchor's outgoing and this anchor's incoming control point.
// Null when the host delivers no anchors, the curve would have no segment, or
// memory runs out (*ok false).
CCurve* RawCurve(HostArt path, bool* ok) {
  const PathSuite* suite = Suites().path;
  std::int16_t n = 0;
  bool closed = false;
  if (suite->GetPathSegmentCount(path, &n) != kHostNoErr || n <= 0) return nullptr;
  if (suite->GetPathClosed(path, &closed) != kHostNoErr) return nullptr;
  if (!closed && n < 2) return nullptr;
  auto* anchors = static_cast<PathSegment*>(BlockAlloc(sizeof(PathSegment) * n));
  if (!anchors) {
    *ok = false;
    return nullptr;
  }
  CCurve* curve = nullptr;
  if (suite->GetPathSegments(path, 0, n, anchors) == kHostNoErr) {
    curve = new (std::nothrow) CCurve;
    if (!curve) *ok = false;
  }
  if (curve) {
    const PathSegment* previous = closed ? &anchors[n - 1] : &anchors[0];
    curve->start = Point(previous->p);
    for (int i = closed ? 0 : 1; i < n; ++i) {
      const PathSegment& a = anchors[i];
      auto* seg = new (std::nothrow)
          CCubicSeg(Point(previous->p), Point(previous->out), Point(a.in), Point(a.p));
      if (!seg) {
        *ok = false;
        delete curve;
        curve = nullptr;
        break;
      }
      curve->AppendSegment(seg);
      previous = &a;
    }
  }
  BlockFree(anchors);
  return curve;
}

// The curve of a path for an effect: closed within the tolerance whatever the
// host's flag says, then prepared. An open curve is dropped; the first one of
// the conversion tells the user.
CCurve* ClosedPreparedCurve(HostArt path, Conversion* c) {
  CCurve* raw = RawCurve(path, &c->ok);
  if (!raw) return nullptr;
  if (!raw->IsClosed()) {
    delete raw;
    if (c->openCurves++ == 0) ShowMessage(kErrorMessage, kErrorCaption, kInputNotClosedMessage);
    return nullptr;
  }
  CCurve* prepared = PrepareCurve(raw, &c->ok);
  delete raw;
  return prepared;
}

void ConvertObject(HostArt art, Conversion* c, int depth);

// The rule by which the path or compound path fills; SVG's default, non-zero,
// when the host cannot tell.
FillRule ArtFillRule(HostArt art) {
  PathStyle style{};
  if (Suites().pathStyle->GetPathStyle(art, &style) != kHostNoErr) return FillRule::kNonZero;
  return style.evenOdd ? FillRule::kEvenOdd : FillRule::kNonZero;
}

// Appends the flat chain to the conversion's group.
void AppendChain(Conversion* c, CCurveGroup* chain) {
  if (!chain) return;
  if (c->group->curve) {
    c->group->AppendSiblings(chain);
    return;
  }
  delete c->group;
  c->group = chain;
}

// Converts the object into a group of its own (the parts of a compound path
// together), rebuilds those curves as the outline of the area the object
// fills by its own fill rule, and appends the loops to the group.
void ConvertArea(HostArt art, Conversion* c, void (*convert)(HostArt, Conversion*, int), int depth) {
  CCurveGroup* shared = c->group;
  c->group = new (std::nothrow) CCurveGroup;
  if (!c->group) {
    c->group = shared;
    c->ok = false;
    return;
  }
  c->byArea = false;
  convert(art, c, depth);
  c->byArea = true;
  CCurveGroup* own = c->group;
  c->group = shared;
  if (!c->ok || !own->curve) {
    delete own;
    return;
  }
  own = UniteOutlines(own, ArtFillRule(art), &c->ok);
  AppendChain(c, own);
}

void ConvertChildren(HostArt container, Conversion* c, int depth) {
  if (depth >= kMaxConversionDepth) return;
  HostArt child = nullptr;
  if (Suites().art->GetArtFirstChild(container, &child) != kHostNoErr) return;
  while (child && c->ok) {
    ConvertObject(child, c, depth + 1);
    if (Suites().art->GetArtSibling(child, &child) != kHostNoErr) break;
  }
}

void ConvertPath(HostArt path, Conversion* c) {
  if (AlreadyConverted(path, c)) return;
  CCurve* curve = ClosedPreparedCurve(path, c);
  if (curve && !c->group->AddCurve(curve)) {
    delete curve;
    c->ok = false;
  }
  if (c->ok && !NoteConverted(path, c)) c->ok = false;
}

// Text converts through outline art made for the purpose and removed again.
void ConvertText(HostArt text, Conversion* c, int depth) {
  HostArt outline = nullptr;
  if (Suites().text->CreateTextOutline(text, &outline) != kHostNoErr || !outline) return;
  const bool wasInOutline = c->inOutline;
  c->inOutline = true;
  ConvertChildren(outline, c, depth);
  c->inOutline = wasInOutline;
  Suites().art->DisposeArt(outline);
}

void ConvertPathAt(HostArt path, Conversion* c, int) { ConvertPath(path, c); }

void ConvertObject(HostArt art, Conversion* c, int depth) {
  std::int16_t kind = 0;
  if (Suites().art->GetArtType(art, &kind) != kHostNoErr) return;
  if (kind == kPathArt && c->byArea && !AlreadyConverted(art, c)) ConvertArea(art, c, ConvertPathAt, depth);
  if (kind == kPathArt && !c->byArea) ConvertPath(art, c);
  if (kind == kCompoundPathArt && c->byArea) ConvertArea(art, c, ConvertChildren, depth);
  if (kind == kCompoundPathArt && !c->byArea) ConvertChildren(art, c, depth);
  if (kind == kTextArt) ConvertText(art, c, depth);
}

// Removes every object of the set from the document. An object inside one
// removed before it is already gone, and the host says so.
void DisposeSetArt(HostArtSet set, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    HostArt art = nullptr;
    if (Suites().artSet->IndexArtSet(set, i, &art) == kHostNoErr && art) Suites().art->DisposeArt(art);
  }
}

// Uses the control points of every segment of the curve as cubic controls.
void FillAnchors(const CCurve& curve, bool closed, int anchorCount, PathSegment* anchors) {
  RPoint2 controls[4];
  const CCurveSeg* last = curve.LastSegment();
  last->GetCubicControls(controls);
  const RPoint2 lastIn = controls[2];
  const CCurveSeg* seg = curve.firstSeg;
  seg->GetCubicControls(controls);
  anchors[0] = PathSegment{{curve.start.x, curve.start.y},
                           closed ? HostPoint{lastIn.x, lastIn.y} : HostPoint{curve.start.x, curve.start.y},
                           {controls[1].x, controls[1].y},
                           false};
  for (int k = 1; k < anchorCount; ++k) {
    seg->GetCubicControls(controls);
    const HostPoint p{seg->end.x, seg->end.y};
    const HostPoint in{controls[2].x, controls[2].y};
    seg = seg->next;
    HostPoint out = p;
    if (seg) {
      RPoint2 nextControls[4];
      seg->GetCubicControls(nextControls);
      out = HostPoint{nextControls[1].x, nextControls[1].y};
    }
    anchors[k] = PathSegment{p, in, out, false};
  }
}

// The style of written paths: neither fill nor stroke paint (black fill
// colour, black stroke colour one unit wide, for whoever turns them on).
PathStyle WrittenPathStyle() {
  PathStyle style{};
  style.fillPaint = false;
  style.fillColor.kind = kFourColor;
  style.strokePaint = false;
  style.strokeColor.kind = kThreeColor;
  style.strokeWidth = 1.0f;
  return style;
}

// One path object for the curve; false when memory runs out or the host
// makes no path. A curve of more anchors than the host counts in 16 bits is
// not written and counted in *tooLong.
bool WritePath(const CCurve& curve, HostArt hostGroup, const PathStyle& style, int* tooLong) {
  const int m = curve.SegmentCount();
  const bool closed = curve.IsClosed() != 0;
  const int anchorCount = closed ? m : m + 1;
  if (m == 0) return true;
  if (anchorCount > kMaxPathAnchors) {
    ++*tooLong;
    return true;
  }
  auto* anchors = static_cast<PathSegment*>(BlockAlloc(sizeof(PathSegment) * anchorCount));
  if (!anchors) return false;
  FillAnchors(curve, closed, anchorCount, anchors);
  HostArt path = nullptr;
  const ArtSuite* art = Suites().art;
  const PathSuite* paths = Suites().path;
  const bool made = art->NewArt(kPathArt, kPlaceInsideOnTop, hostGroup, &path) == kHostNoErr && path;
  if (made) {
    Suites().pathStyle->SetPathStyle(path, &style);
    const auto count = static_cast<std::int16_t>(anchorCount);
    paths->SetPathSegmentCount(path, count);
    paths->SetPathClosed(path, closed);
    paths->SetPathSegments(path, 0, count, anchors);
    paths->SetPathSegmentCount(path, count);
  }
  BlockFree(anchors);
  return made;
}

}  // namespace

HostArtSet GetSelectedArtSet() {
  const ArtSetSuite* sets = Suites().artSet;
  HostArtSet set = nullptr;
  if (sets->NewArtSet(&set) != kHostNoErr || !set) return nullptr;
  std::int32_t count = 0;
  if (sets->SelectedArtSet(set) != kHostNoErr || sets->CountArtSet(set, &count) != kHostNoErr ||
      count <= 0) {
    sets->DisposeArtSet(&set);
    return nullptr;
  }
  return set;
}

namespace {

// ConvertSelection, by area or path by path.
void ConvertSelected(bool deleteOriginals, bool byArea, CCurveGroup** group) {
  *group = nullptr;
  HostArtSet set = GetSelectedArtSet();
  if (!set) return;
  std::int32_t count = 0;
  Suites().artSet->CountArtSet(set, &count);
  Conversion c;
  c.byArea = byArea;
  c.group = new (std::nothrow) CCurveGroup;
  c.ok = c.group && c.converted.Init();
  for (std::int32_t i = 0; i < count && c.ok; ++i) {
    HostArt art = nullptr;
    if (Suites().artSet->IndexArtSet(set, i, &art) != kHostNoErr || !art) continue;
    ConvertObject(art, &c, 0);
  }
  // Originals go once everything is converted, so that the content of a
  // selected group is still there to convert when the group comes first.
  if (c.ok && deleteOriginals) DisposeSetArt(set, count);
  Suites().artSet->DisposeArtSet(&set);
  if (!c.ok) {
    delete c.group;
    return;
  }
  *group = c.group;
}

}  // namespace

void ConvertSelection(bool deleteOriginals, CCurveGroup** group) { ConvertSelected(deleteOriginals, false, group); }

void ConvertSelectionByArea(bool deleteOriginals, CCurveGroup** group) {
  ConvertSelected(deleteOriginals, true, group);
}

CCurveGroup* ConvertArtObject(HostArt art, int* openCurves) {
  Conversion c;
  c.openCurves = *openCurves;
  c.byArea = true;
  c.group = new (std::nothrow) CCurveGroup;
  c.ok = c.group && c.converted.Init();
  if (c.ok) ConvertObject(art, &c, 0);
  *openCurves = c.openCurves;
  if (c.ok) return c.group;
  delete c.group;
  return nullptr;
}

CCurveGroup* ConvertArt(HostArt art, bool prepare) {
  std::int16_t kind = 0;
  if (Suites().art->GetArtType(art, &kind) != kHostNoErr || kind != kPathArt) return nullptr;
  bool ok = true;
  CCurve* curve = RawCurve(art, &ok);
  if (curve && prepare) {
    CCurve* prepared = PrepareCurve(curve, &ok);
    delete curve;
    curve = prepared;
  }
  if (!curve) return nullptr;
  auto* node = new (std::nothrow) CCurveGroup;
  if (!node) {
    delete curve;
    return nullptr;
  }
  node->SetCurve(curve);
  return node;
}

bool CurvesToPaths(const CCurveGroup* group, HostArt hostGroup, int* tooLong) {
  int skipped = 0;
  if (tooLong) *tooLong = 0;
  if (!group) return true;
  CCurveGroup* copy = group->Copy();
  if (!copy) return false;
  bool ok = copy->ElevateQuadratics();
  const PathStyle style = WrittenPathStyle();
  for (const CCurveGroup* n = copy; n && ok; n = NextInForest(n, copy)) {
    if (n->curve && n->curve->firstSeg) ok = WritePath(*n->curve, hostGroup, style, &skipped);
  }
  if (tooLong) *tooLong = skipped;
  delete copy;
  return ok;
}
