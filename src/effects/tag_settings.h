// Tag: a named look (effect list) with a layer number, assigned to objects
// of a document and rendered by tag. Tags are chained into tag lists through
// nextTag (see effects/tag_list.h). A tag renders nothing itself.
#pragma once

#include "effects/effect_settings.h"
#include "effects/record_io.h"

class CTagSettings : public CEffectSettings {
 public:
  static constexpr int kVersion = 2;

  char name[kSettingsNameSize] = "default";
  std::int32_t layer = 0;
  std::int32_t merge = 1;
  CEffectSettings* effects = nullptr;  // owned effect list
  CTagSettings* nextTag = nullptr;     // next tag of a tag list, not owned

  CTagSettings() { version = kVersion; }
  // Copies the name, layer and merge flag; the copy has no effects (Copy
  // gives it a copy) and no next tag.
  CTagSettings(const CTagSettings& o);
  CTagSettings& operator=(const CTagSettings&) = delete;
  ~CTagSettings() override;

  int GetTypeID() const override { return kTagEffect; }
  int CanRender() const override { return 1; }
  // A failure inside the effects' copy leaves the copy a shorter list.
  CEffectSettings* Copy() const override;
  // The record ends with the effect list; an empty name is written as
  // "default".
  bool Write(std::FILE* f) const override;
  // merge is in records from version 2 on. False when the effect list is cut
  // short.
  bool Read(std::FILE* f) override;

  // Names the tag by the base "raster" (raster non-zero) or "default": the
  // bare base when none of the `count` taken names is it, else the first of
  // base_1, base_2... not taken; after base_999, base_1000 whether or not it
  // is taken.
  void MakeUniqueDefaultName(int raster, const char* const* taken, int count);
};
