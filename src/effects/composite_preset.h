// The composite preset: a whole look in one text file, the effect list
// together with the background it is put over and the "delete original
// paths" flag.
//
// Current layout (version 2): "2", the flag, the background's record (its
// own effect list included), then the effect list. The older layout, told by
// a first number below 2, has the flag as its first number, then a ramp stop
// ("%g" position, "%d %d %d" red, green and blue) whose colour is the solid
// background's, then the effect list.
#pragma once

#include <cstdint>
#include <cstdio>

class CBackgroundSettings;
class CEffectSettings;

constexpr int kCompositePresetVersion = 2;

// Writes the current layout; false on a stream error.
bool WriteCompositePreset(std::FILE* f, int deleteOriginal, const CBackgroundSettings& background,
                          const CEffectSettings* list);

// Reads either layout. The background and *list are replaced (their old
// contents destroyed); an older file gives a solid opaque background of its
// colour. Returns false when the input ends or is malformed before the
// effect list is complete (the parts read so far are kept in the outputs
// for the caller to destroy). Nothing after the list is read.
bool ReadCompositePreset(std::FILE* f, std::int32_t* deleteOriginal,
                         CBackgroundSettings* background, CEffectSettings** list);
