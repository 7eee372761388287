// Fuzz target: any bytes are read as one front-end event and as a dialog
// script. Reading must stay within its bounds and report a refusal in one
// line; an event it accepts must hold the bounds and read back the same from
// its own JSON; a script it accepts answers the host's own dialogs (a
// question box and the colour chooser) and always ends them.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "hostapp/dialogs/dialog_json.h"
#include "hostapp/dialogs/host_dialogs.h"
#include "hostapp/dialogs/script_front_end.h"

namespace {

bool OneLine(const std::string& error) { return !error.empty() && error.find('\n') == std::string::npos; }

bool EventWithinBounds(const DialogEvent& e) {
  if (!std::isfinite(e.value) || std::fabs(e.value) > kMaxEventValue) return false;
  if (e.text.size() > kMaxDialogTextBytes || e.entries.size() > kMaxSelectedEntries) return false;
  for (const auto& path : e.entries) {
    if (path.empty() || path.size() > kMaxEntryPathDepth) return false;
    for (std::int32_t index : path)
      if (index < 0) return false;
  }
  return std::abs(e.point.x) <= kMaxEventCoordinate && std::abs(e.point.y) <= kMaxEventCoordinate &&
         e.time >= 0 && e.time <= kMaxEventTime;
}

bool SameEvent(const DialogEvent& a, const DialogEvent& b) {
  return a.kind == b.kind && a.item == b.item && a.value == b.value && a.intermediate == b.intermediate &&
         a.text == b.text && a.entries == b.entries && a.point.x == b.point.x && a.point.y == b.point.y &&
         a.action == b.action && a.modifiers == b.modifiers && a.time == b.time;
}

void CheckEvent(std::string_view text) {
  DialogEvent event;
  std::string error;
  if (!ReadDialogEvent(text, &event, nullptr, &error)) {
    if (!OneLine(error)) __builtin_trap();
    return;
  }
  if (!EventWithinBounds(event)) __builtin_trap();
  DialogEvent again;
  if (!ReadDialogEvent(DialogEventJson(event), &again, nullptr, &error) || !SameEvent(event, again))
    __builtin_trap();
}

void RunScript(std::string_view text) {
  DialogScript script;
  std::string error;
  if (!ReadDialogScript(text, &script, &error)) {
    if (!OneLine(error)) __builtin_trap();
    return;
  }
  HostApplication host;
  ScriptFrontEnd front(std::move(script));
  host.SetDialogFrontEnd(&front);
  const HostMessage question{kPlainMessage, "", "Replace?", kOkCancelButtons};
  bool confirmed = false;
  if (!RunMessageDialog(host, question, &confirmed)) __builtin_trap();
  std::uint32_t colour = 0x00563412;
  bool picked = false;
  if (!RunColourChooser(host, &colour, &picked) || (colour >> 24) != 0) __builtin_trap();
  front.Finish();
  for (const std::string& line : front.Errors())
    if (!OneLine(line)) __builtin_trap();
  if (!host.RunningDialogs().empty()) __builtin_trap();
  host.SetDialogFrontEnd(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckEvent(text);
  RunScript(text);
  return 0;
}
