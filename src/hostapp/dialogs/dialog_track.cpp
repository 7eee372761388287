/*
 * Passes mouse events and entry clicks to the plug-in's track procedures. Each time, a copy of the
 * event is registered as a live tracker handle, so the procedure's tracker calls pass LiveTracker
 * while the call lasts.
 */
#include "hostapp/dialogs/dialog_track.h"

#include "hostapp/dialogs/dialog_suite_support.h"
#include "hostapp/dialogs/list_model.h"

namespace {

bool PointInRect(const HostPointI& p, const HostRect& r) {
  // Edges are inclusive: for {0, 0, 10, 10}, the point (10, 10) is inside.
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

HostItemObject* TrackingItemAt(const HostDialogObject& dialog, const HostPointI& point) {
  // Items are searched from last to first, so where items overlap the later one gets the event.
  for (auto it = dialog.items.rbegin(); it != dialog.items.rend(); ++it) {
    HostItemObject& item = **it;
    if (item.track && item.visible && item.enabled && PointInRect(point, item.bounds)) return &item;
  }
  return nullptr;
}

}  // namespace

void TrackDialogMouse(HostDialogObject& dialog, const HostTrackerObject& event) {
  HostTrackerObject tracker = event;
  ScopedHandle live(CurrentHost()->LiveDialogHandles(), &tracker, DialogHandleKind::kTracker);
  if (HostItemObject* item = TrackingItemAt(dialog, event.point))
    if (item->track(item, &tracker)) return;
  if (dialog.track) dialog.track(&dialog, &tracker);
}

bool EntryClickTaken(HostEntryObject& entry, const HostTrackerObject& event) {
  EntryTrackProc track = EntryTrackProcOf(*entry.list);
  if (!track) return false;
  HostTrackerObject tracker = event;
  ScopedHandle live(CurrentHost()->LiveDialogHandles(), &tracker, DialogHandleKind::kTracker);
  return track(&entry, &tracker);
}
