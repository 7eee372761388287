// The largest reach of the shape effects. Effect lists come from presets and
// document tags as well as from the command line, so the engine cannot trust
// the widths they carry: a blur builds one contour per two units of width, a
// shadow or outline grows its bitmap by its width. One bound holds for all of
// them: the renderers and the composite draw no farther than it whatever a
// settings object holds (objects may reach them without a reader), the
// record readers bring wider values read from files down to it
// (effects/effect_fields.h), and the command line accepts no more.
#pragma once

// The widest blur, drop shadow and outline, and the farthest offset (either
// way), in units (one unit is one pixel).
constexpr int kMaxEffectWidth = 500;

// The width a renderer draws: clamped to 0..kMaxEffectWidth.
constexpr int BoundedEffectWidth(int width) {
  return width < 0 ? 0 : width > kMaxEffectWidth ? kMaxEffectWidth : width;
}
