/*
 * Asks for a preset name in a modal dialog whose state, a PresetNameRun, is passed as the dialog's
 * user data. InitPresetName puts the proposed text in the field, selects it and hooks the OK item.
 * The OK notifier copies the field's text into the run's fixed buffer before the default handling
 * ends the dialog. AskPresetName hands that text to *name only when the dialog ended with OK and
 * the text was read.
 */
#include "ui/preset_name_dialog.h"

#include <new>

#include "host/plugin_suites.h"
#include "ui/dialog_items.h"

namespace {

// One run of the dialog: what it opens with and the name OK took.
struct PresetNameRun {
  const char* proposed = nullptr;
  // The buffer holds up to kPresetNameMaxLength bytes plus the terminator, and GetText is given
  // its full size.
  char name[kPresetNameMaxLength + 1] = {};
  bool taken = false;
};

PresetNameRun* PresetNameRunOf(HostDialog dialog) {
  void* data = nullptr;
  if (Suites().dialog->GetUserData(dialog, &data) != kHostNoErr) return nullptr;
  return static_cast<PresetNameRun*>(data);
}

void NotifyPresetNameOk(HostItem item, HostNotifier notifier) {
  HostDialog dialog = nullptr;
  HostItem field = nullptr;
  PresetNameRun* run = nullptr;
  if (Suites().item->GetDialog(item, &dialog) == kHostNoErr &&
      (run = PresetNameRunOf(dialog)) != nullptr &&
      (field = DialogItem(dialog, kPresetNameItem)) != nullptr) {
    // If the text cannot be read, taken stays false, and AskPresetName then treats the OK like a
    // Cancel.
    run->taken = Suites().item->GetText(field, run->name, sizeof run->name) == kHostNoErr;
  }
  Suites().item->DefaultNotify(item, notifier);
}

HostErr InitPresetName(HostDialog dialog) {
  PresetNameRun* run = PresetNameRunOf(dialog);
  HostItem field = DialogItem(dialog, kPresetNameItem);
  HostItem ok = DialogItem(dialog, kDialogOkItem);
  if (!run || !field || !ok) return kHostBadParameterErr;
  // A null proposal shows an empty field.
  Suites().item->SetText(field, run->proposed ? run->proposed : "");
  Suites().item->SelectAll(field);
  Suites().item->SetNotifyProc(ok, NotifyPresetNameOk);
  return kHostNoErr;
}

}  // namespace

bool AskPresetName(HostPluginRef plugin, std::string* name, const char* proposed) {
  PresetNameRun run;
  run.proposed = proposed;
  std::int32_t endItem = 0;
  if (Suites().dialog->Modal(plugin, kPresetNameDialogName, kPresetNameDialogId, 0, InitPresetName,
                             &run, &endItem) != kHostNoErr ||
      endItem != kDialogOkItem || !run.taken) {
    return false;
  }
  // An allocation failure while copying is reported as false, leaving *name as it was.
  try {
    name->assign(run.name);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
