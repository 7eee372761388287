// The busy suite: the host's busy indicator while a plug-in waits on work of
// its own.
#include "hostapp/suite_tables.h"

namespace {

// *busy is written only when the host starts an indicator; a null handle from the host is reported
// as a bad parameter.
HostErr BeginBusy(HostBusy* busy) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    if (!host || !busy) return kHostBadParameterErr;
    HostBusy started = host->BeginBusy();
    if (!started) return kHostBadParameterErr;
    *busy = started;
    return kHostNoErr;
  });
}

HostErr ShowBusyFrame(HostBusy busy, std::int32_t frame) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    HostBusyObject* live = host ? host->LiveBusy(busy) : nullptr;
    // The handle must be one LiveBusy still knows, so an ended handle is refused; frame must lie
    // in 0 to kBusyFrameCount - 1.
    if (!live || frame < 0 || frame >= kBusyFrameCount) return kHostBadParameterErr;
    live->indicator->ShowFrame(frame);
    return kHostNoErr;
  });
}

HostErr WaitBusy(HostBusy busy, std::int32_t milliseconds, bool* stop) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    HostBusyObject* live = host ? host->LiveBusy(busy) : nullptr;
    // Negative waits are refused. *stop receives whatever the indicator's Wait returns.
    if (!live || !stop || milliseconds < 0) return kHostBadParameterErr;
    *stop = live->indicator->Wait(milliseconds);
    return kHostNoErr;
  });
}

HostErr EndBusy(HostBusy busy) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    // Any false answer from the host's EndBusy becomes a bad parameter.
    return host && host->EndBusy(busy) ? kHostNoErr : kHostBadParameterErr;
  });
}

}  // namespace

const BusySuite kHostBusySuite = {BeginBusy, ShowBusyFrame, WaitBusy, EndBusy};
