// The filled region of a set of closed curves that may cross themselves and
// each other, rebuilt as simple loops whose crossing-parity fill is that
// region. This is how prepared shapes come to fill as they were drawn:
// overlapping shapes as their union, a path that runs twice round an area or
// draws a figure-eight with every lobe filled.
#pragma once

class CCurve;
class CCurveGroup;

// Loops of the result thinner than this on average (twice their area over
// their length) are dropped: two steps of the hundredths grid that prepared
// coordinates are rounded to. Such loops are artefacts of rounding: the
// rounded corner of a tiny crossing at a closing join, or a counter squeezed
// shut, which would draw as a hairline or a dash.
inline constexpr float kSliverWidth = 0.02f;

// Curves that trace one outline in the same direction this close (every
// control point within it) are copies: exported art often stacks a shape on a
// slightly shifted copy of itself. Rounding to hundredths can add a step to a
// shift of 0.03.
inline constexpr float kNearCopyDistance = 0.05f;

// Twice the area of the curve over its length: about its width for a thin
// loop, half the radius for a disc. 0 for a curve without length.
float MeanWidth(const CCurve& curve);

// MeanWidth(curve) < width, read off the closed form of the area where it
// settles the answer.
bool ThinnerThan(const CCurve& curve, float width);

// How the curves of one chain fill.
enum class FillRule {
  // A curve that lies inside an even number of the other curves (wholly
  // inside, touching allowed; curves that cross it do not count) fills, one
  // inside an odd number cuts, whatever the directions the curves were drawn
  // in: its winding counts with that sign. A point is filled where the
  // windings add up to anything but 0. So overlapping shapes fill as their
  // union, a hole nested in an outline without crossing it stays a hole, and
  // a loop drawn inside its own curve in the same direction stays filled.
  // This is how shapes without a fill rule of their own (curve-group files,
  // glyphs) are read. Of near copies (above) only the first counts.
  kNesting,
  // A point is filled where the windings of the curves, counter-clockwise
  // counted positive, add up to anything but 0 (SVG's "nonzero"). Of near
  // copies only the first counts: both would fill the same area.
  kNonZero,
  // A point is filled where the windings add up to an odd number (SVG's
  // "evenodd").
  kEvenOdd,
};

// Rebuilds a flat chain of closed curves as the outline of the region they
// fill by the rule, which it consumes.
//
// The curves are cut where they cross themselves or each other; each piece
// between two crossings is kept when the region lies on one side of it only,
// turned so that the region lies on its left, and the kept pieces are joined
// into loops; a loop that returns to a vertex it passed is split there, so
// lobes that touch come out as loops of their own. Loops narrower than
// kSliverWidth are dropped. Curves that cross nothing keep their form and
// stay or go as a whole; by the non-zero and even-odd rules they are turned
// too, so that every loop has the region on its left (outlines
// counter-clockwise, holes clockwise): the winding of the result is 1 in the
// region and 0 outside, and the results of several chains can be united again
// by the non-zero rule.
//
// Returns the new flat chain (null when nothing is left). On allocation
// failure *ok becomes false, everything is destroyed and the result is null.
CCurveGroup* UniteOutlines(CCurveGroup* chain, FillRule rule, bool* ok);
