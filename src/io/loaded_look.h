// A look read from a file: its effect list and, when the file carries one,
// the background it is put over, with the "delete original paths" flag of a
// composite. Owns both.
#pragma once

class CBackgroundSettings;
class CEffectSettings;

struct LoadedLook {
  CEffectSettings* list = nullptr;
  CBackgroundSettings* background = nullptr;  // null: the file names none
  int deleteOriginal = 0;

  LoadedLook() = default;
  ~LoadedLook();
  LoadedLook(const LoadedLook&) = delete;
  LoadedLook& operator=(const LoadedLook&) = delete;
};
