#include "host/tagged_entries.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "curves/outline_union.h"
#include "effects/composite_render.h"
#include "effects/effect_list.h"
#include "effects/tag_settings.h"
#include "host/art_conversion.h"
#include "host/object_tags.h"
#include "host/plugin_suites.h"
#include "host/raster_art.h"
#include "host/tag_store.h"
#include "raster/bitmap.h"
#include "raster/bitmap_channels.h"
#include "raster/bitmap_scale.h"
#include "raster/rendering.h"

namespace {

int TagLayer(const TaggedEntry& e) { return static_cast<const CTagSettings*>(e.tag)->layer; }
bool TagMerges(const TaggedEntry& e) { return static_cast<const CTagSettings*>(e.tag)->merge != 0; }

void ReleaseEntry(TaggedEntry* e) {
  DeleteEffectList(&e->tag);
  delete e->shape;
  delete e->layer;
  BlockFree(e->text);
  *e = TaggedEntry{};
}

// An entry being gathered, released when it goes unless it was handed on
// (and cleared).
struct PendingEntry {
  TaggedEntry entry{};
  PendingEntry() = default;
  PendingEntry(const PendingEntry&) = delete;
  PendingEntry& operator=(const PendingEntry&) = delete;
  ~PendingEntry() { ReleaseEntry(&entry); }
};

// The first name of the object's list that names a stored tag: its list and
// its text. Null when there is none.
CEffectSettings* FirstLoadableTag(HostArt art, std::string* text) {
  TagNames names;
  if (!GetObjectTagNames(art, &names)) return nullptr;
  for (const std::string& name : names) {
    if (CEffectSettings* tag = LoadTag(name.c_str(), text)) return tag;
  }
  return nullptr;
}

char* CopyText(const std::string& text) {
  auto* copy = static_cast<char*>(BlockAlloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// The size a placement scale gives `pixels` pixels: the whole part of
// scale x pixels, 0 when that is no usable bitmap side (mirrored, below one
// pixel, too large or not a number).
int ScaledSide(float scale, int pixels) {
  const double side = std::trunc(double(scale) * pixels);
  return side >= 1 && side <= kMaxBitmapSide ? int(side) : 0;
}

// The bitmap stretched to width x height, *header describing it; the source
// is released either way. Null when memory runs out.
std::uint8_t* Resample(BITMAPINFOHEADER* header, std::uint8_t* pixels, int width, int height) {
  BITMAPINFOHEADER resized;
  MakeBitmapHeader(width, height, &resized);
  std::uint8_t* out = AllocateBitmap(resized);
  if (out) ResampleBitmap(*header, pixels, resized, out);
  BlockFree(pixels);
  *header = resized;
  return out;
}

// The raster object's pixels as a layer at one pixel per unit (see Gather).
// Null with *result kSkipped when it has no pixels or no usable placement,
// kOutOfMemory when its pixels cannot be had.
CRendering* ReadRasterLayer(HostArt art, GatherResult* result) {
  *result = GatherResult::kSkipped;
  RasterRecord record{};
  HostMatrix m{};
  if (Suites().raster->GetRasterInfo(art, &record) != kHostNoErr ||
      Suites().raster->GetRasterMatrix(art, &m) != kHostNoErr)
    return nullptr;
  if (record.bounds.right <= record.bounds.left || record.bounds.bottom <= record.bounds.top ||
      !std::isfinite(m.tx) || !std::isfinite(m.ty))
    return nullptr;
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  ReadRasterArt(art, &header, &pixels);
  // The raster has pixels, so not getting them means they could not be held.
  *result = GatherResult::kOutOfMemory;
  if (!pixels) return nullptr;
  // Without an alpha channel the alpha bytes were left 0: the raster is opaque.
  if (!(record.colorSpace & kAlphaChannel)) SetChannel(header, pixels, 3, 255);
  const int width = m.a == 1 ? header.biWidth : ScaledSide(m.a, header.biWidth);
  const int height = m.d == 1 ? header.biHeight : ScaledSide(m.d, header.biHeight);
  if (width == 0 || height == 0) {
    BlockFree(pixels);
    *result = GatherResult::kSkipped;
    return nullptr;
  }
  if (width != header.biWidth || height != header.biHeight) {
    pixels = Resample(&header, pixels, width, height);
    if (!pixels) return nullptr;
  }
  auto* layer = new (std::nothrow) CRendering;
  if (!layer) {
    BlockFree(pixels);
    return nullptr;
  }
  layer->header = header;
  layer->bits = pixels;
  layer->rect.xMin = m.tx;
  layer->rect.xMax = m.tx + float(width);
  layer->rect.yMin = m.ty - float(height);
  layer->rect.yMax = m.ty;
  *result = GatherResult::kKept;
  return layer;
}

// The object's shape, converted and rebuilt as the outline of the region it
// fills as an effect's input is. Null with *result kSkipped when nothing
// closed is left.
CCurveGroup* ReadShape(HostArt art, int* openCurves, GatherResult* result) {
  *result = GatherResult::kOutOfMemory;
  CCurveGroup* group = ConvertArtObject(art, openCurves);
  if (!group) return nullptr;
  *result = GatherResult::kSkipped;
  if (!group->curve) {
    delete group;
    return nullptr;
  }
  bool ok = true;
  group = UniteOutlines(group, FillRule::kNonZero, &ok);
  if (!ok) {
    *result = GatherResult::kOutOfMemory;
    return nullptr;
  }
  *result = group ? GatherResult::kKept : GatherResult::kSkipped;
  return group;
}

}  // namespace

HostArtSet SelectedTaggableArt() {
  static const ArtSpec kSpecs[] = {
      {kPathArt, kArtSelected, kArtSelected},
      {kCompoundPathArt, kArtSelected, kArtSelected},
      {kTextArt, kArtSelected, kArtSelected},
      {kRasterArt, kArtSelected, kArtSelected},
  };
  const ArtSetSuite* sets = Suites().artSet;
  HostArtSet set = nullptr;
  if (sets->NewArtSet(&set) != kHostNoErr || !set) return nullptr;
  if (sets->MatchingArtSet(kSpecs, 4, set) != kHostNoErr) {
    sets->DisposeArtSet(&set);
    return nullptr;
  }
  return set;
}

int CountTaggedObjects(HostArtSet set) {
  std::int32_t count = 0;
  Suites().artSet->CountArtSet(set, &count);
  int tagged = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    HostArt art = nullptr;
    std::int32_t tags = 0;
    const char* type = nullptr;
    const char* value = nullptr;
    if (Suites().artSet->IndexArtSet(set, i, &art) != kHostNoErr || !art) continue;
    if (Suites().tag->CountTags(art, &tags) != kHostNoErr || tags <= 0) continue;
    tagged += Suites().tag->GetTag(art, kObjectTagsName, &type, &value) == kHostNoErr;
  }
  return tagged;
}

TaggedEntries::~TaggedEntries() {
  for (int i = 0; i < count_; ++i) ReleaseEntry(&entries_[i]);
  BlockFree(entries_);
}

bool TaggedEntries::Reserve(int n) {
  if (entries_ || n <= 0) return n <= capacity_;
  entries_ = static_cast<TaggedEntry*>(BlockAlloc(sizeof(TaggedEntry) * std::size_t(n)));
  if (!entries_) return false;
  capacity_ = n;
  return true;
}

GatherResult TaggedEntries::Gather(HostArt art, int* openCurves) {
  if (count_ >= capacity_) return GatherResult::kSkipped;
  std::string text;
  // Released unless it is kept, also when reading the names or the text
  // throws for want of memory.
  PendingEntry pending;
  TaggedEntry& e = pending.entry;
  e.tag = FirstLoadableTag(art, &text);
  if (!e.tag) return GatherResult::kSkipped;
  std::int16_t kind = 0;
  Suites().art->GetArtType(art, &kind);
  GatherResult result = GatherResult::kOutOfMemory;
  if (kind == kRasterArt) e.layer = ReadRasterLayer(art, &result);
  else e.shape = ReadShape(art, openCurves, &result);
  if (result == GatherResult::kKept) {
    e.text = CopyText(text);
    if (!e.text) result = GatherResult::kOutOfMemory;
  }
  if (result != GatherResult::kKept) return result;
  entries_[count_++] = e;
  e = TaggedEntry{};
  return result;
}

void TaggedEntries::SortByLayer() {
  for (int i = 0; i + 1 < count_; ++i) {
    for (int k = i + 1; k < count_; ++k) {
      if (TagLayer(entries_[k]) < TagLayer(entries_[i])) std::swap(entries_[i], entries_[k]);
    }
  }
}

bool TaggedEntries::MergeNeighbours() {
  int i = 1;
  while (i < count_) {
    TaggedEntry& first = entries_[i - 1];
    TaggedEntry& second = entries_[i];
    if (!first.shape || !second.shape || !TagMerges(first) ||
        std::strcmp(first.text, second.text) != 0) {
      ++i;
      continue;
    }
    first.shape->AppendSiblings(second.shape);
    second.shape = nullptr;
    ReleaseEntry(&second);
    std::memmove(&entries_[i], &entries_[i + 1], sizeof(TaggedEntry) * std::size_t(count_ - i - 1));
    --count_;
    bool ok = true;
    first.shape = UniteOutlines(first.shape, FillRule::kNonZero, &ok);
    if (!ok) return false;
  }
  return true;
}

bool TaggedEntries::RenderLayer(int i) {
  TaggedEntry& e = entries_[i];
  if (!e.shape) return true;
  auto* layer = new (std::nothrow) CRendering;
  if (!layer) return false;
  auto* tag = static_cast<CTagSettings*>(e.tag);
  CEffectSettings* look = tag->effects;
  tag->effects = nullptr;
  CompositeRender(&e.shape, look, &layer->header, &layer->bits, &layer->rect);
  delete e.shape;
  e.shape = nullptr;
  e.layer = layer;
  return true;
}
