// Path styles.
#include <cmath>

#include "hostapp/suite_tables.h"

namespace {

// Accepts only the three colour kinds, with every component in [0, 1]; the negated comparison also
// rejects NaN.
bool ValidColor(const HostColor& c) {
  if (c.kind != kGrayColor && c.kind != kFourColor && c.kind != kThreeColor) return false;
  for (float v : c.c)
    if (!(v >= 0.0f && v <= 1.0f)) return false;
  return true;
}

HostErr SetPathStyle(HostArt art, const PathStyle* style) {
  HostArtObject* a = LiveArt(art);
  if (!a || !style || (a->kind != kPathArt && a->kind != kCompoundPathArt)) return kHostBadParameterErr;
  // The stroke width must be finite and non-negative; NaN fails the >= test.
  if (!ValidColor(style->fillColor) || !ValidColor(style->strokeColor) ||
      !(style->strokeWidth >= 0.0f) || !std::isfinite(style->strokeWidth))
    return kHostBadParameterErr;
  // A compound path paints as one: its parts share its style.
  HostArtObject* owner = a->parent && a->parent->kind == kCompoundPathArt ? a->parent : a;
  owner->style = *style;
  owner->styleChanged = true;
  // Copies the style into every part, so reading any part gives the same answer.
  for (HostArtObject* part = owner->firstChild; part; part = part->next) part->style = *style;
  return kHostNoErr;
}

HostErr GetPathStyle(HostArt art, PathStyle* style) {
  HostArtObject* a = LiveArt(art);
  if (!a || !style || (a->kind != kPathArt && a->kind != kCompoundPathArt)) return kHostBadParameterErr;
  const HostArtObject* owner = a->parent && a->parent->kind == kCompoundPathArt ? a->parent : a;
  *style = owner->style;
  return kHostNoErr;
}

// Always gives the default style, independent of any document or selection.
HostErr GetCurrentPathStyle(PathStyle* style) {
  if (!style) return kHostBadParameterErr;
  *style = kDefaultPathStyle;
  return kHostNoErr;
}

}  // namespace

const PathStyleSuite kHostPathStyleSuite = {SetPathStyle, GetPathStyle, GetCurrentPathStyle};
