/*
 * Opens the host's colour chooser over a dialog and returns the picked colour with only its low
 * three bytes kept.
 */
#include "ui/choose_colour.h"

#include "host/plugin_suites.h"

namespace {

constexpr std::uint32_t kChooserRgbBytes = 0x00FFFFFFu;

}  // namespace

bool ChooseColour(HostDialog dialog, std::uint32_t* colour) {
  HostWindow owner = nullptr;
  // If the lookup fails, the owner falls back to null rather than aborting.
  if (Suites().dialog->GetWindow(dialog, &owner) != kHostNoErr) owner = nullptr;
  std::uint32_t chosen = *colour & kChooserRgbBytes;
  bool picked = false;
  if (Suites().system->ChooseColor(owner, &chosen, &picked) != kHostNoErr || !picked) return false;
  *colour = chosen & kChooserRgbBytes;
  return true;
}
