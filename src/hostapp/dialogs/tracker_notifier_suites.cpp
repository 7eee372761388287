// The tracker and notifier suites: what a track procedure learns of a mouse
// event, and a notify procedure of the change it hears about.
#include "hostapp/dialogs/dialog_suite_support.h"

namespace {

HostErr GetTrackerPoint(HostTracker tracker, HostPointI* point) {
  // Each getter resolves the handle with LiveTracker and writes the output only when both the
  // handle and the pointer are good; otherwise it returns kHostBadParameterErr and leaves the
  // output untouched.
  HostTrackerObject* t = LiveTracker(tracker);
  if (!t || !point) return kHostBadParameterErr;
  *point = t->point;
  return kHostNoErr;
}

HostErr GetTrackerAction(HostTracker tracker, std::int32_t* action) {
  HostTrackerObject* t = LiveTracker(tracker);
  if (!t || !action) return kHostBadParameterErr;
  *action = t->action;
  return kHostNoErr;
}

HostErr GetTrackerModifiers(HostTracker tracker, std::int32_t* modifiers) {
  HostTrackerObject* t = LiveTracker(tracker);
  if (!t || !modifiers) return kHostBadParameterErr;
  *modifiers = t->modifiers;
  return kHostNoErr;
}

HostErr GetTrackerTime(HostTracker tracker, std::int64_t* milliseconds) {
  HostTrackerObject* t = LiveTracker(tracker);
  if (!t || !milliseconds) return kHostBadParameterErr;
  *milliseconds = t->time;
  return kHostNoErr;
}

HostErr GetNotifierItem(HostNotifier notifier, HostItem* item) {
  // The notifier getters follow the same pattern, resolving the handle through LiveNotifier.
  HostNotifierObject* n = LiveNotifier(notifier);
  if (!n || !item) return kHostBadParameterErr;
  *item = n->item;
  return kHostNoErr;
}

HostErr GetNotifierType(HostNotifier notifier, std::int32_t* type) {
  HostNotifierObject* n = LiveNotifier(notifier);
  if (!n || !type) return kHostBadParameterErr;
  *type = n->type;
  return kHostNoErr;
}

}  // namespace

// The function pointers follow the field order of each suite struct.
const TrackerSuite kHostTrackerSuite = {GetTrackerPoint, GetTrackerAction, GetTrackerModifiers, GetTrackerTime};
const NotifierSuite kHostNotifierSuite = {GetNotifierItem, GetNotifierType};
