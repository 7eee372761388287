// Drawing the lens flare elements into their own bitmaps.
#include <algorithm>
#include <cmath>

#include "base/render_abort.h"
#include "effects/lens_flare_element.h"

namespace {

// Blue, green, red and alpha of one pixel of an element's bitmap.
struct Channels {
  float blue, green, red;
};

Channels TintChannels(std::uint32_t tint) {
  return {float((tint >> 16) & 0xFF), float((tint >> 8) & 0xFF), float(tint & 0xFF)};
}

// trunc(v) for a contribution that is added to a channel capped at 255: any
// value from 255 up adds the same, so larger (or infinite) values need not
// be converted.
int CappedTrunc(float v) { return v >= 255.0f ? 255 : static_cast<int>(v); }

void AddCapped(std::uint8_t* channel, float v) {
  *channel = static_cast<std::uint8_t>(std::min(255, *channel + CappedTrunc(v)));
}

// Adds a soft dot of diameter d and brightness b with its top-left pixel at
// (left, top): t = b - (dx² + dy²) / r² at offsets (dx, dy) = (-r + column,
// -r + row) from the centre, r = d / 2; where t >= 0 each channel grows by
// t³ times the tint's (alpha by t³ x 255). The caller keeps the dot inside
// the bitmap.
void AddDot(std::uint8_t* bits, int stride, int left, int top, int d, float b,
            const Channels& tint) {
  const float r = d / 2.0f;
  const float r2 = r * r;
  for (int row = 0; row < d; ++row) {
    const float dy = -r + row;
    const float rowLevel = b - dy * dy / r2;
    if (!(rowLevel >= 0)) continue;  // no pixel of this row reaches the dot
    // Only columns with dx² <= rowLevel r² can light: r sqrt(rowLevel)
    // either side of the middle, widened by a column against rounding (the
    // test of t below decides).
    const float reach = r * std::sqrt(rowLevel);
    const int first = std::max(0, static_cast<int>(r - reach) - 1);
    const int last = std::min(d - 1, static_cast<int>(r + reach) + 1);
    std::uint8_t* p = bits + std::size_t(top + row) * stride + 4 * std::size_t(left + first);
    for (int column = first; column <= last; ++column, p += 4) {
      const float dx = -r + column;
      float t = rowLevel - dx * dx / r2;
      if (!(t >= 0)) continue;
      t = t * t * t;
      AddCapped(p, t * tint.blue);
      AddCapped(p + 1, t * tint.green);
      AddCapped(p + 2, t * tint.red);
      AddCapped(p + 3, t * 255.0f);
    }
  }
}

// Moves a dot centre so that a dot of half-width `half` lies inside 0..size-1.
int KeepDotInside(int x, int half, int size) {
  if (x - half < 0) x = half + 1;
  if (x + half >= size) x = size - half - 2;
  return x;
}

// Clamps to 0..1; not-a-number gives 0.
float ClampToUnit(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }

}  // namespace

// A ray: n = trunc(L) dots of diameter D along the direction of its angle,
// L = (length deviation + 1) x R, its brightness falling from the ray's to 0.
// Bounds keep damaged records from costing without end: a ray is at most R
// long, a dot at most R wide (and never wider than the bitmap's smaller side
// less 3 pixels, the widest that the inward move keeps inside the bitmap),
// and a ray at most fully bright. Rays drawn by Recalculate stay within all
// three at the sizes the flare draws them.
bool CPrimaryFlare::RenderBitmap() {
  if (!StartBitmap()) return false;
  const int cx = width / 2, cy = height / 2;
  const int radius = std::min(width, height) / 2;
  const int widestDot = std::min(radius, std::min(width, height) - 3);
  const Channels colour = TintChannels(tint);
  const int rays = std::clamp(rayCount, 0, kMaxFlareRays);
  for (int i = 0; i < rays && !RenderAbortRequested(); ++i) {
    const float dx = std::cos(rayAngles[i]), dy = std::sin(rayAngles[i]);
    const float length = std::min((rayLengthDeviations[i] + 1) * radius, float(radius));
    const float diameter = std::min(rayWidths[i], float(widestDot));
    if (!(length > 0) || !(diameter >= 1) || !std::isfinite(dx) || !std::isfinite(dy)) continue;
    const int n = static_cast<int>(length);
    const int d = static_cast<int>(diameter);
    const int half = d / 2;
    float b = ClampToUnit(rayBrightness[i]);
    const float step = b / length;
    for (int j = 0; j < n; ++j) {
      const float along = j / length * n;
      const int x = KeepDotInside(static_cast<int>(cx + dx * along), half, width);
      const int y = KeepDotInside(static_cast<int>(cy + dy * along), half, height);
      AddDot(bits, rowStride, x - half, y - half, d, b, colour);
      b -= step;
    }
  }
  return true;
}

// Every pixel within R of the centre: m = d / R (1 - m for a glow; for a
// ring 1 - |m - (1 - h)| / h with h half the ring width, 0 below 0), then
// o = clamp(m^e x brightness, 0, 1) of the tint, with the exponent e from
// the dropoff (0 for kinds without a profile). Pixels beyond R stay clear.
bool CFlareHalo::RenderBitmap() {
  if (!StartBitmap()) return false;
  const int cx = width / 2, cy = height / 2;
  const float radius = float(std::min(width, height) / 2);
  float exponent = 0;
  if (kind == 1) exponent = 1.75f * dropoff + 0.25f;
  if (kind == 2 || kind == 3) exponent = 5 * dropoff + 1;
  const float halfRing = ringWidth / 2;
  const Channels colour = TintChannels(tint);
  for (int row = 0; row < height && !RenderAbortRequested(); ++row) {
    const float oy = float(row - cy);
    const float spanSquared = radius * radius - oy * oy;
    if (spanSquared < 0) continue;  // the row passes beyond the disc
    // The columns within R of the centre, widened by one against rounding
    // (the distance test decides).
    const int span = static_cast<int>(std::sqrt(spanSquared)) + 1;
    const int first = std::max(0, cx - span), last = std::min(width - 1, cx + span);
    std::uint8_t* p = bits + std::size_t(row) * rowStride + 4 * std::size_t(first);
    for (int column = first; column <= last; ++column, p += 4) {
      const float ox = float(column - cx);
      const float d = std::sqrt(ox * ox + oy * oy);
      if (d > radius) continue;
      float m = radius > 0 ? d / radius : 0;
      if (kind == 1) m = 1 - m;
      if (kind == 3) m = std::max(0.0f, 1 - std::fabs(m - (1 - halfRing)) / halfRing);
      const float o = ClampToUnit(std::pow(m, exponent) * brightness);
      p[0] = static_cast<std::uint8_t>(o * colour.blue);
      p[1] = static_cast<std::uint8_t>(o * colour.green);
      p[2] = static_cast<std::uint8_t>(o * colour.red);
      p[3] = static_cast<std::uint8_t>(o * 255.0f);
    }
  }
  return true;
}
