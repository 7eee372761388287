// Where the scan converter takes its colours from, pixel by pixel: a solid
// colour, or an effect's generated image (noise, marble).
#pragma once

#include <cstdint>

#include "base/block_object.h"

class ColorSource : public CBlockObject {
 public:
  virtual ~ColorSource() = default;
  // Called once before a fill whose scanlines are `columns` columns wide, so
  // that a source can work out what every row reuses. False when it cannot
  // (out of memory): the fill then draws nothing.
  virtual bool BeginFill(int columns);
  // Called before the pixels of one scanline (raster space, 0 at the bottom).
  virtual void BeginRow(int scanline) = 0;
  // The colour value (0xAABBGGRR) at a column of the current scanline.
  virtual std::uint32_t ColorAt(int column) = 0;
  // The colour values of columns first .. first + count - 1 of the current
  // scanline, as ColorAt gives them one by one. Sources that can work out a
  // run of columns faster than one column at a time override it.
  virtual void ColorsAt(int first, int count, std::uint32_t* colours);
  // True, with the colour, when every pixel gets the same colour: the
  // converter then fills whole spans at once.
  virtual bool IsUniform(std::uint32_t* colour) const;
};

// One colour for every pixel. The amplitude is kept for sources that vary
// the colour around it; a plain fill has amplitude 0. Final: it answers
// IsUniform with its colour, so a source derived from it that varied the
// colour per pixel would be filled flat. Such sources derive from
// ColorSource, whose IsUniform answers false.
class FillColorSource final : public ColorSource {
 public:
  std::uint32_t color;
  float amplitude;

  explicit FillColorSource(std::uint32_t colour, float amp = 0.0f) : color(colour), amplitude(amp) {}

  void BeginRow(int) override {}
  std::uint32_t ColorAt(int) override { return color; }
  bool IsUniform(std::uint32_t* colour) const override;
};
