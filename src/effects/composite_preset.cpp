/*
 * Writes the current composite preset layout and reads either one. The first integer tells them
 * apart; the flag and background come before the effect list, which is read last in both layouts.
 */
#include "effects/composite_preset.h"

#include "base/text_io.h"
#include "effects/background_settings.h"
#include "effects/effect_list.h"
#include "raster/pixel.h"

namespace {

// The older layout's background: a ramp stop whose position is read and
// dropped and whose colour bytes (each 0..255) become a solid background.
bool ReadOlderBackground(std::FILE* f, CBackgroundSettings* background) {
  // A channel outside 0..255 fails the read before the background is touched.
  float position = 0.0f;
  int rgb[3];
  if (!ReadFloat(f, &position)) return false;
  for (int& c : rgb) {
    if (!ReadInt(f, &c) || c < 0 || c > 255) return false;
  }
  // The old effect list is freed and the kind and boundaries reset, so nothing of an earlier
  // background stays.
  DeleteEffectList(&background->effects);
  background->kind = 0;
  background->boundaryWidth = 0;
  background->boundaryHeight = 0;
  background->color = MakeColour(rgb[0], rgb[1], rgb[2], 255);
  return true;
}

}  // namespace

bool WriteCompositePreset(std::FILE* f, int deleteOriginal, const CBackgroundSettings& background,
                          const CEffectSettings* list) {
  return WriteIntLine(f, kCompositePresetVersion) && WriteIntLine(f, deleteOriginal) &&
         background.Write(f) && WriteEffectList(f, list);
}

bool ReadCompositePreset(std::FILE* f, std::int32_t* deleteOriginal,
                         CBackgroundSettings* background, CEffectSettings** list) {
  // The old list is destroyed before anything is read.
  DeleteEffectList(list);
  int first = 0;
  if (!ReadInt(f, &first)) return false;
  // A first number of 0 or 1 is the older layout's flag; 2 or more starts the current layout.
  if (first < kCompositePresetVersion) {
    *deleteOriginal = first;
    if (!ReadOlderBackground(f, background)) return false;
  } else {
    int flag = 0;
    // The flag is stored only after the background record has been read, so a failure leaves
    // *deleteOriginal unchanged.
    if (!ReadInt(f, &flag) || !ReadEffectRecord(f, background)) return false;
    *deleteOriginal = flag;
  }
  return ReadNestedEffectList(f, list);
}
