// Branch: a named child effect list inside a list. It renders nothing; its
// children are written and read right after its record.
#pragma once

#include "effects/effect_settings.h"
#include "effects/record_io.h"

class CBranchSettings : public CEffectSettings {
 public:
  static constexpr int kVersion = 1;

  char name[kSettingsNameSize] = "branch";
  CEffectSettings* children = nullptr;  // owned effect list

  CBranchSettings() = default;
  // Copies the name; the copy has no children (Copy gives it a copy of them).
  CBranchSettings(const CBranchSettings& o);
  CBranchSettings& operator=(const CBranchSettings&) = delete;
  ~CBranchSettings() override;

  int GetTypeID() const override { return kBranchEffect; }
  int IsBranch() const override { return 1; }
  int CanRender() const override { return 1; }
  // A failure inside the children's copy leaves the copy a shorter child list.
  CEffectSettings* Copy() const override;
  // The record holds the name only (an empty name is written as "branch").
  bool Write(std::FILE* f) const override;
  bool Read(std::FILE* f) override;
};
