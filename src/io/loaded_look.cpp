/*
 * Frees the look's effect list and background on destruction.
 */
#include "io/loaded_look.h"

#include "effects/background_settings.h"
#include "effects/effect_list.h"

LoadedLook::~LoadedLook() {
  DeleteEffectList(&list);
  delete background;
}
