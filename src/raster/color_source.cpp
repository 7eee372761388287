/*
 * Default colour-source behaviour: BeginFill always succeeds, ColorsAt calls ColorAt once per
 * column, and a solid fill reports itself uniform.
 */
#include "raster/color_source.h"

bool ColorSource::BeginFill(int) { return true; }

void ColorSource::ColorsAt(int first, int count, std::uint32_t* colours) {
  for (int i = 0; i < count; ++i) colours[i] = ColorAt(first + i);
}

bool ColorSource::IsUniform(std::uint32_t*) const { return false; }

bool FillColorSource::IsUniform(std::uint32_t* colour) const {
  *colour = color;
  return true;
}
