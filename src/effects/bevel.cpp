#include "effects/bevel.h"

void RenderBevel(CCurveGroup**, const CBevelSettings&, BITMAPINFOHEADER*, std::uint8_t**, int) {}
