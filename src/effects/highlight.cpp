#include "effects/highlight.h"

void ApplyHighlight(const FPRect&, RPoint2, float, std::uint32_t, float, BITMAPINFOHEADER*,
                    std::uint8_t*) {}
