// SVG paint and colour values.
#pragma once

#include <cstdint>
#include <string_view>

struct SvgPaint {
  enum Kind { kNone, kColor, kCurrentColor, kServer } kind = kNone;
  // Red, green, blue 0..255 for kColor; for kServer (url(#...)) the fallback
  // colour when one is given, else black.
  std::uint8_t r = 0, g = 0, b = 0;
};

// "#rgb", "#rrggbb", "rgb(...)" with numbers or percentages, "rgba(...)"
// (alpha ignored), and the named colours of CSS. False when unknown.
bool ParseSvgColor(std::string_view text, SvgPaint* paint);
// A colour, "none", "currentColor" or "url(#id) [fallback]".
bool ParseSvgPaint(std::string_view text, SvgPaint* paint);
