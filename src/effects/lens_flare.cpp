#include "effects/lens_flare.h"

void DrawLensFlare(CLensFlareSettings*, BITMAPINFOHEADER*, std::uint8_t*, bool, bool) {}
