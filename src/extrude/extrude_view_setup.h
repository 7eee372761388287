// The view an extrusion starts with: the shape centred on the object origin
// and the vanishing point placed relative to the shape, as the extrude dialog
// sets it up when it opens (below and to the right of the shape).
#pragma once

#include "geometry/point.h"
#include "geometry/rect.h"

class CView3D;

// The vanishing point the dialog starts with: one width right of and one
// height below the shape's centre.
inline RPoint2 DefaultVanishingPoint() { return RPoint2(1.0f, 1.0f); }

// Resets the view with view distance D, moves the centre of `bounds` to the
// object origin and places the vanishing point (the view-space origin)
// `vanishing`.x widths of the bounds to the right of that centre and
// `vanishing`.y heights below it. Since one depth is seen from one eye, the
// picture depends on where the vanishing point lies and on depth / D only,
// not on the scale of the view, so the object matrix does not scale.
void SetUpExtrudeView(CView3D* view, const FPRect& bounds, const RPoint2& vanishing, float D);
