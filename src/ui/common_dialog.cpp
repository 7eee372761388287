/*
 * Runs a CommonDialog modally and supplies its initialisation, drawing, tracking and button
 * procedures. Each of them finds the CommonDialog through the dialog's user data passed to Modal.
 * Initialisation installs the notifications and procedures and writes the working values. The
 * first draw reads the swatch rectangles, places the controls and sets flags->drawn, which
 * tracking waits for. OK and Cancel record their outcome in flags->cancelled, which
 * RunCommonDialog checks together with the end item.
 */
#include "ui/common_dialog.h"

#include "host/plugin_suites.h"
#include "ui/dialog_items.h"

namespace {

CommonDialog* CommonDialogOf(HostDialog dialog) {
  void* data = nullptr;
  // The pointer is the user data Modal was given in RunCommonDialog, or null when it cannot be
  // read.
  if (Suites().dialog->GetUserData(dialog, &data) != kHostNoErr) return nullptr;
  return static_cast<CommonDialog*>(data);
}

CommonDialog* CommonDialogOfItem(HostItem item) {
  HostDialog dialog = nullptr;
  if (Suites().item->GetDialog(item, &dialog) != kHostNoErr) return nullptr;
  return CommonDialogOf(dialog);
}

bool IsSwatchShown(const CommonDialog& common, const ColourSwatch& swatch) {
  return !IsHiddenByMode(common.mode, common.commandOnlyItems, swatch.itemId);
}

// Reads the items back while they are sure to exist, then lets the button
// end the dialog.
void NotifyCommonOk(HostItem item, HostNotifier notifier) {
  HostDialog dialog = nullptr;
  CommonDialog* common = CommonDialogOfItem(item);
  if (common && Suites().item->GetDialog(item, &dialog) == kHostNoErr) {
    common->readItems(dialog, common->mode);
    for (DialogControl* control : common->controls) control->Confirm();
    // The flags belong to the process-wide working values, so any value left from an earlier run
    // is overwritten here.
    common->flags->cancelled = false;
  }
  Suites().item->DefaultNotify(item, notifier);
}

void NotifyCommonCancel(HostItem item, HostNotifier notifier) {
  if (CommonDialog* common = CommonDialogOfItem(item)) common->flags->cancelled = true;
  Suites().item->DefaultNotify(item, notifier);
}

void DrawCommonDialog(HostDialog dialog, HostDrawer drawer) {
  // The default draw comes first, so the swatches and then the controls paint over it.
  Suites().dialog->DefaultDraw(dialog, drawer);
  CommonDialog* common = CommonDialogOf(dialog);
  if (!common) return;
  // This happens only on the first draw; later draws reuse the stored rectangles and placements.
  if (!common->flags->drawn) {
    for (ColourSwatch& swatch : common->swatches) ReadSwatchRect(dialog, &swatch);
    for (DialogControl* control : common->controls) control->Place(dialog);
    common->flags->drawn = true;
  }
  for (const ColourSwatch& swatch : common->swatches) {
    if (IsSwatchShown(*common, swatch)) PaintSwatch(drawer, swatch);
  }
  for (const DialogControl* control : common->controls) control->Paint(drawer);
}

void TellSettled(const CommonDialog& common, HostDialog dialog) {
  if (common.settled) common.settled(dialog);
}

bool TrackCommonDialog(HostDialog dialog, HostTracker tracker) {
  CommonDialog* common = CommonDialogOf(dialog);
  HostPointI point{};
  std::int32_t action = 0;
  // Before the first draw the swatch rectangles are still unread, so every event is left to the
  // host.
  if (!common || !common->flags->drawn ||
      Suites().tracker->GetPoint(tracker, &point) != kHostNoErr ||
      Suites().tracker->GetAction(tracker, &action) != kHostNoErr) {
    return false;
  }
  std::int32_t modifiers = 0;
  // Modifiers are optional: a failed read counts as no keys held.
  if (Suites().tracker->GetModifiers(tracker, &modifiers) != kHostNoErr) modifiers = 0;
  for (DialogControl* control : common->controls) {
    // The first control that takes the event ends tracking, and swatches are only tried after
    // every control has declined.
    if (control->TrackWithKeys(dialog, point, action, modifiers)) return true;
  }
  for (ColourSwatch& swatch : common->swatches) {
    bool picked = false;
    if (IsSwatchShown(*common, swatch) && TrackSwatch(dialog, &swatch, point, action, &picked)) {
      // Settled fires only when a colour was actually picked, not for a press or a chooser closed
      // without a pick.
      if (picked) TellSettled(*common, dialog);
      return true;
    }
  }
  return false;
}

void NotifyLiveSlider(HostItem item, HostNotifier notifier) {
  HostDialog dialog = nullptr;
  CommonDialog* common = CommonDialogOfItem(item);
  bool released = false;
  if (common && Suites().item->GetDialog(item, &dialog) == kHostNoErr &&
      ApplyLiveSlider(item, notifier, common->liveSliders, &released) && released) {
    TellSettled(*common, dialog);
  }
  // DefaultNotify runs in every case, so the slider keeps its usual behaviour.
  Suites().item->DefaultNotify(item, notifier);
}

void InstallItemNotify(HostDialog dialog, std::int32_t itemId, ItemNotifyProc notify) {
  if (HostItem item = DialogItem(dialog, itemId)) Suites().item->SetNotifyProc(item, notify);
}

HostErr InitCommonDialog(HostDialog dialog) {
  CommonDialog* common = CommonDialogOf(dialog);
  if (!common) return kHostBadParameterErr;
  InstallItemNotify(dialog, kDialogOkItem, NotifyCommonOk);
  InstallItemNotify(dialog, kDialogCancelItem, NotifyCommonCancel);
  for (const LiveSlider& slider : common->liveSliders) {
    InstallItemNotify(dialog, slider.itemId, NotifyLiveSlider);
  }
  Suites().dialog->SetDrawProc(dialog, DrawCommonDialog);
  Suites().dialog->SetTrackProc(dialog, TrackCommonDialog);
  // Items are written before the mode's items are hidden, so hidden items receive their values
  // too.
  common->writeItems(dialog, common->mode);
  HideCommandOnlyItems(dialog, common->mode, common->commandOnlyItems);
  HideCompositeOnlyItems(dialog, common->mode, common->compositeOnlyItems);
  return kHostNoErr;
}

}  // namespace

bool RunCommonDialog(HostPluginRef plugin, CommonDialog* dialog) {
  std::int32_t endItem = 0;
  const HostErr err = Suites().dialog->Modal(plugin, dialog->name, dialog->resourceId, 0,
                                             InitCommonDialog, dialog, &endItem);
  // All three must hold: a host error or another end item is not OK, and neither is a run whose
  // cancel flag is set.
  return err == kHostNoErr && endItem == kDialogOkItem && !dialog->flags->cancelled;
}
