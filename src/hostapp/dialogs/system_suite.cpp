// The system suite: the host's colour chooser, the beep and the double-click
// time.
#include <charconv>
#include <cstdio>

#include "hostapp/dialogs/dialog_suite_support.h"

namespace {

constexpr std::int32_t kChooserColourItem = 3;

// The colour chooser's dialog: a colour field, OK and Cancel.
DialogResource ColourChooserResource() {
  DialogResource chooser;
  chooser.caption = "Color";
  chooser.width = 150;
  chooser.height = 50;
  chooser.items = {{kChooserColourItem, DialogItemKind::kColorField, "", {10, 10, 140, 24}, "", 0, 0, 0},
                   {kDialogOkItem, DialogItemKind::kDefaultButton, "OK", {30, 30, 80, 44}, "", 0, 0, 0},
                   {kDialogCancelItem, DialogItemKind::kButton, "Cancel", {90, 30, 140, 44}, "", 0, 0, 0}};
  return chooser;
}

// 0x00BBGGRR as "#rrggbb" and back.
std::string ColourFieldText(std::uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFFu, (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu);
  return text;
}

bool ReadColourFieldText(const std::string& text, std::uint32_t* colour) {
  std::uint32_t rgb = 0;
  if (text.size() != 7 || text[0] != '#') return false;
  auto [end, error] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
  if (error != std::errc() || end != text.data() + 7) return false;
  *colour = ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
  return true;
}

HostErr ChooseColor(HostWindow owner, std::uint32_t* colour, bool* picked) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    if (!host || !colour || !picked || (owner && !LiveWindow(owner))) return kHostBadParameterErr;
    std::string text = ColourFieldText(*colour);
    const std::int32_t ended = host->RunHostDialog(
        ColourChooserResource(), "Color",
        [&](HostDialogObject& d) { d.FindItem(kChooserColourItem)->text = text; },
        [&](const HostDialogObject& d) { text = d.FindItem(kChooserColourItem)->text; });
    if (ended == 0) return kHostBadParameterErr;
    std::uint32_t chosen = 0;
    *picked = ended == kDialogOkItem && ReadColourFieldText(text, &chosen);
    if (*picked) *colour = chosen;
    return kHostNoErr;
  });
}

HostErr Beep() { return kHostNoErr; }

HostErr GetDoubleClickTime(std::int32_t* milliseconds) {
  if (!milliseconds) return kHostBadParameterErr;
  *milliseconds = 500;
  return kHostNoErr;
}

}  // namespace

const SystemSuite kHostSystemSuite = {ChooseColor, Beep, GetDoubleClickTime};
