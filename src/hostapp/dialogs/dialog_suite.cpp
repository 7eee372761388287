// The dialog suite: modal dialogs from the plug-in's dialog resources.
#include "hostapp/dialogs/dialog_build.h"
#include "hostapp/dialogs/dialog_draw.h"
#include "hostapp/dialogs/dialog_notify.h"
#include "hostapp/dialogs/dialog_suite_support.h"
#include "hostapp/dialogs/modal_loop.h"

namespace {

// Only style 0 is accepted, and the plug-in must be one the current host owns. The resource must
// exist and pass DialogResourceFits before anything is built. *endItem is written only when
// RunDialog reports no error, so a failed run leaves the caller's value as it was.
HostErr RunModalResource(HostPluginRef plugin, const char* name, std::int32_t resourceId, std::int32_t style,
                         DialogInitProc init, void* userData, std::int32_t* endItem) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    if (!host || !host->OwnsPlugin(plugin) || style != 0) return kHostBadParameterErr;
    const PluginResources* resources = host->PluginResourcesOf(plugin);
    const DialogResource* resource = resources ? resources->FindDialog(resourceId) : nullptr;
    if (!resource || !DialogResourceFits(*resource)) return kHostBadParameterErr;
    auto dialog = BuildDialog(*resource, plugin, name ? name : "");
    dialog->userData = userData;
    std::int32_t ended = 0;
    // The init lambda wraps the plug-in's init procedure; a null procedure counts as success, so
    // the dialog then runs with no init step.
    const HostErr error = RunDialog(
        *host, *dialog, [init](HostDialogObject& d) { return init ? init(&d) : kHostNoErr; }, &ended);
    if (error == kHostNoErr && endItem) *endItem = ended;
    return error;
  });
}

// An item id the dialog does not have fails and leaves *item unchanged.
HostErr GetDialogItem(HostDialog dialog, std::int32_t itemId, HostItem* item) {
  return Guarded([&] {
    HostDialogObject* d = LiveDialog(dialog);
    if (!d || !item) return kHostBadParameterErr;
    HostItemObject* found = d->FindItem(itemId);
    if (!found) return kHostBadParameterErr;
    *item = found;
    return kHostNoErr;
  });
}

HostErr GetDialogUserData(HostDialog dialog, void** userData) {
  HostDialogObject* d = LiveDialog(dialog);
  if (!d || !userData) return kHostBadParameterErr;
  *userData = d->userData;
  return kHostNoErr;
}

HostErr SetDialogDrawProc(HostDialog dialog, DialogDrawProc draw) {
  HostDialogObject* d = LiveDialog(dialog);
  if (!d) return kHostBadParameterErr;
  d->draw = draw;
  // Marking the dialog invalid makes the next UpdateDialog repaint it with the new procedure.
  d->invalid = true;
  return kHostNoErr;
}

HostErr SetDialogTrackProc(HostDialog dialog, DialogTrackProc track) {
  HostDialogObject* d = LiveDialog(dialog);
  if (!d) return kHostBadParameterErr;
  d->track = track;
  return kHostNoErr;
}

// Front ends paint the standard items from the dialog's state, so the
// dialog's own drawing adds nothing to the display list.
HostErr DefaultDialogDraw(HostDialog dialog, HostDrawer drawer) {
  HostDialogObject* d = LiveDialog(dialog);
  HostDrawerObject* r = LiveDrawer(drawer);
  // The drawer must be live and must belong to this same dialog; nothing else is checked or
  // recorded.
  return d && r && r->dialog == d ? kHostNoErr : kHostBadParameterErr;
}

HostErr InvalidateDialog(HostDialog dialog) {
  HostDialogObject* d = LiveDialog(dialog);
  if (!d) return kHostBadParameterErr;
  d->invalid = true;
  return kHostNoErr;
}

HostErr UpdateDialog(HostDialog dialog) {
  return Guarded([&] {
    HostDialogObject* d = LiveDialog(dialog);
    if (!d) return kHostBadParameterErr;
    // A dialog not marked invalid is left as it is, and the call still succeeds.
    if (d->invalid) DrawDialog(*d);
    return kHostNoErr;
  });
}

HostErr GetDialogWindow(HostDialog dialog, HostWindow* window) {
  HostDialogObject* d = LiveDialog(dialog);
  if (!d || !window) return kHostBadParameterErr;
  *window = &d->window;
  return kHostNoErr;
}

HostErr EndModalDialog(HostDialog dialog, std::int32_t itemId) {
  HostDialogObject* d = LiveDialog(dialog);
  if (!d) return kHostBadParameterErr;
  // The id is passed on unchecked; nothing here requires it to name one of the dialog's items.
  EndDialog(*d, itemId);
  return kHostNoErr;
}

}  // namespace

const DialogSuite kHostDialogSuite = {RunModalResource, GetDialogItem,     GetDialogUserData, SetDialogDrawProc,
                                      SetDialogTrackProc, DefaultDialogDraw, InvalidateDialog,  UpdateDialog,
                                      GetDialogWindow,    EndModalDialog};
