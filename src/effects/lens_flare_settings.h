// Lens flare: a primary flare and halos strung along a line through the
// centre of an image that earlier effects rendered. It works only
// procedurally; its Render draws nothing.
#pragma once

#include "effects/procedural_effect.h"
#include "effects/lens_flare_element.h"

// Elements a lens flare can hold.
constexpr int kMaxFlareElements = 32;

class CLensFlareSettings : public CProceduralEffectSettings {
 public:
  static constexpr int kVersion = 2;

  float angle = 2.3561945f;  // radians, direction of the flare line
  std::int32_t count = 0;    // elements in use, 0..kMaxFlareElements
  std::int32_t referenceSize = 128;  // pixels the elements' sizes refer to
  std::int32_t kinds[kMaxFlareElements] = {};
  float positions[kMaxFlareElements] = {};  // along the flare line
  float scales[kMaxFlareElements] = {};
  CFlareElement* elements[kMaxFlareElements] = {};  // the first `count` are owned
  std::int32_t applyType = ApplyToComposite;

  // One primary flare with ray width 2.0 at position 0.4, scale 1.63. When
  // that element cannot be allocated the flare has no elements (count 0);
  // NewLensFlareSettings reports that as a failure.
  CLensFlareSettings();
  // Copies the parameters and clones the elements in use; when a clone fails
  // `count` is the number cloned.
  CLensFlareSettings(const CLensFlareSettings& o);
  CLensFlareSettings& operator=(const CLensFlareSettings&) = delete;
  ~CLensFlareSettings() override;

  int GetTypeID() const override { return kLensFlareEffect; }
  int CanRender() const override { return 1; }
  // Null when the object or any element clone cannot be allocated.
  CEffectSettings* Copy() const override;
  // Replaces the target's elements and parameters by copies of these (the
  // target's `next` is cleared). False when an element clone fails; the
  // target then holds the elements cloned so far.
  bool CopyTo(CLensFlareSettings* target) const;
  // Releases the cached bitmap of every element in use.
  void DeleteAllBitmaps();

  // After the base: angle, count, applyType, referenceSize, then per element
  // "%d %f %f\n" (kind, position, scale) and the element's record.
  bool Write(std::FILE* f) const override;
  // referenceSize is in records from version 2 on. Rejects a count outside
  // 0..kMaxFlareElements and an element whose record is of another kind.
  bool Read(std::FILE* f) override;

 protected:
  int GetApplyType() const override { return applyType; }
  void DrawProcedural(CCurveGroup* group, const ProceduralTarget& target) override;

 private:
  void DeleteElements();
  // Copies the parameters and clones the elements of o; false when a clone
  // fails (count is then the number cloned).
  bool CopyFrom(const CLensFlareSettings& o);
};

// A default lens flare; null when it or its primary flare cannot be
// allocated.
CLensFlareSettings* NewLensFlareSettings();
