// The system suite: the host's colour chooser, the beep and the double-click
// time.
#include "hostapp/dialogs/dialog_suite_support.h"
#include "hostapp/dialogs/host_dialogs.h"

namespace {

// The longest pause between the two clicks of a double click.
constexpr std::int32_t kDoubleClickMilliseconds = 500;

HostErr ChooseColor(HostWindow owner, std::uint32_t* colour, bool* picked) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    if (!host || !colour || !picked || (owner && !LiveWindow(owner))) return kHostBadParameterErr;
    return RunColourChooser(*host, colour, picked) ? kHostNoErr : kHostBadParameterErr;
  });
}

// The front end shows or records the beep; there is nothing else to sound.
HostErr Beep() {
  HostApplication* host = CurrentHost();
  if (!host) return kHostBadParameterErr;
  host->FrontEnd().Beeped();
  return kHostNoErr;
}

HostErr GetDoubleClickTime(std::int32_t* milliseconds) {
  if (!milliseconds) return kHostBadParameterErr;
  *milliseconds = kDoubleClickMilliseconds;
  return kHostNoErr;
}

}  // namespace

const SystemSuite kHostSystemSuite = {ChooseColor, Beep, GetDoubleClickTime};
