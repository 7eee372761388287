/*
 * Copies raster settings by non-throwing new; null when allocation fails.
 */
#include "effects/raster_settings.h"

#include <new>

CEffectSettings* CRasterSettings::Copy() const { return new (std::nothrow) CRasterSettings(*this); }
