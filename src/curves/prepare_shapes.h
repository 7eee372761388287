// The preparation shapes go through before an effect renders them, as shapes
// converted from artwork are: cubic segments become quadratics (tolerance
// 0.1), coordinates are rounded to hundredths, each curve is cleaned and keeps
// one loop of its self-crossings, open curves are dropped, and overlapping
// curves are merged.
#pragma once

class CCurveGroup;

// Prepares a flat or nested forest, which it consumes; returns the prepared
// flat chain, or null when nothing closed is left or an allocation fails
// (*ok false; the forest is destroyed in both cases). *dropped counts the
// open curves left out.
CCurveGroup* PrepareShapes(CCurveGroup* forest, int* dropped, bool* ok);
