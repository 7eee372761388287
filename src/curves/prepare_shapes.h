// The preparation shapes go through before an effect renders them, as shapes
// converted from artwork are: cubic segments become quadratics (tolerance
// 0.1), coordinates are rounded to hundredths and each curve is cleaned (a
// curve that this leaves without area is kept as drawn); open curves are
// dropped; and the curves are rebuilt as the outline of the region they fill
// (UniteOutlines): overlapping shapes fill as their union, self-crossing
// outlines keep every lobe, near copies count once.
#pragma once

class CCurve;
class CCurveGroup;

// A new copy of one curve as the renderers expect it: quadratics, rounded,
// cleaned. When that leaves no segment or no area (a shape smaller than the
// rounding grid, or one that rounding folds flat), the copy is of the curve
// as drawn instead. Null, with *ok false, when an allocation fails.
CCurve* PrepareCurve(const CCurve* source, bool* ok);

// Prepares a flat or nested forest, which it consumes; returns the prepared
// flat chain, or null when nothing closed is left or an allocation fails
// (*ok false; the forest is destroyed in both cases). *dropped counts the
// open curves left out.
CCurveGroup* PrepareShapes(CCurveGroup* forest, int* dropped, bool* ok);
