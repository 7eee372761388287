#include "raster/color_source.h"

bool ColorSource::IsUniform(std::uint32_t*) const { return false; }

bool FillColorSource::IsUniform(std::uint32_t* colour) const {
  *colour = color;
  return true;
}
