#include "ui/background_dialog.h"

#include <new>

#include "effects/background_settings.h"
#include "effects/effect_list.h"
#include "ui/common_dialog.h"
#include "ui/composite_editor.h"
#include "ui/dialog_items.h"
#include "ui/working_values.h"

namespace {

// Kinds of CBackgroundSettings.
constexpr std::int32_t kBackgroundSolid = 0;
constexpr std::int32_t kBackgroundTransparent = 1;
constexpr std::int32_t kBackgroundRendered = 2;

// The Background dialog's process-wide working value: the copy it edits.
WorkingValues<CBackgroundSettings*> gBackgroundWorking;
// The plug-in whose dialog runs, for the composite editor it opens.
HostPluginRef gBackgroundPlugin = nullptr;

int CountBackgroundEffects(const CEffectSettings* list) {
  int n = 0;
  for (; list; list = list->next) ++n;
  return n;
}

// A copy of the settings and of their whole effect list; null when either
// cannot be made in full.
CBackgroundSettings* CopyBackground(const CBackgroundSettings& settings) {
  auto* copy = new (std::nothrow) CBackgroundSettings(settings);
  if (!copy || !settings.effects) return copy;
  copy->effects = settings.effects->CopyList();
  if (CountBackgroundEffects(copy->effects) != CountBackgroundEffects(settings.effects)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

// The copy's values replace those of *settings; its effect list moves over.
void MoveBackground(CBackgroundSettings* copy, CBackgroundSettings* settings) {
  settings->kind = copy->kind;
  settings->color = copy->color;
  settings->boundaryWidth = copy->boundaryWidth;
  settings->boundaryHeight = copy->boundaryHeight;
  DeleteEffectList(&settings->effects);
  settings->effects = copy->effects;
  copy->effects = nullptr;
}

// "Set Properties": the composite editor, in tag mode, edits a copy of the
// copy's effect list and on OK replaces it.
void EditBackgroundEffects(CBackgroundSettings* copy) {
  RunCompositeEditor(gBackgroundPlugin, &copy->effects, nullptr, nullptr, nullptr);
}

void NotifyBackgroundProperties(HostItem item, HostNotifier notifier) {
  if (gBackgroundWorking.values) EditBackgroundEffects(gBackgroundWorking.values);
  Suites().item->DefaultNotify(item, notifier);
}

void WriteBoundaryField(HostDialog dialog, std::int32_t itemId, std::int32_t value) {
  if (HostItem item = DialogItem(dialog, itemId)) Suites().item->SetIntValue(item, value);
}

void ReadBoundaryField(HostDialog dialog, std::int32_t itemId, std::int32_t* value) {
  std::int32_t read = 0;
  HostItem item = DialogItem(dialog, itemId);
  if (item && Suites().item->GetIntValue(item, &read) == kHostNoErr) *value = read;
}

// A kind other than solid or rendered shows as transparent, which is what
// confirming the dialog then stores. Set Properties gets its notification
// here too, as the items are set up.
void WriteBackgroundItems(HostDialog dialog, DialogMode /*mode*/) {
  const CBackgroundSettings& copy = *gBackgroundWorking.values;
  const bool solid = copy.kind == kBackgroundSolid;
  const bool rendered = copy.kind == kBackgroundRendered;
  SetItemChecked(dialog, kBackgroundSolidItem, solid);
  SetItemChecked(dialog, kBackgroundRenderedItem, rendered);
  SetItemChecked(dialog, kBackgroundTransparentItem, !solid && !rendered);
  WriteBoundaryField(dialog, kBackgroundWidthItem, copy.boundaryWidth);
  WriteBoundaryField(dialog, kBackgroundHeightItem, copy.boundaryHeight);
  if (HostItem item = DialogItem(dialog, kBackgroundPropertiesItem)) {
    Suites().item->SetNotifyProc(item, NotifyBackgroundProperties);
  }
}

void ReadBackgroundItems(HostDialog dialog, DialogMode /*mode*/) {
  CBackgroundSettings& copy = *gBackgroundWorking.values;
  if (IsItemChecked(dialog, kBackgroundSolidItem)) {
    copy.kind = kBackgroundSolid;
  } else if (IsItemChecked(dialog, kBackgroundRenderedItem)) {
    copy.kind = kBackgroundRendered;
  } else {
    copy.kind = kBackgroundTransparent;
  }
  ReadBoundaryField(dialog, kBackgroundWidthItem, &copy.boundaryWidth);
  ReadBoundaryField(dialog, kBackgroundHeightItem, &copy.boundaryHeight);
}

bool RunBackgroundOnWorkingValues(HostPluginRef plugin) {
  ColourSwatch swatches[] = {{kBackgroundColourItem, &gBackgroundWorking.values->color, {}}};
  CommonDialog dialog;
  dialog.name = kBackgroundDialogName;
  dialog.resourceId = kBackgroundDialogId;
  dialog.mode = DialogMode::kComposite;
  dialog.swatches = swatches;
  dialog.flags = &gBackgroundWorking.flags;
  dialog.writeItems = WriteBackgroundItems;
  dialog.readItems = ReadBackgroundItems;
  return RunCommonDialog(plugin, &dialog);
}

}  // namespace

bool RunBackgroundDialog(HostPluginRef plugin, CBackgroundSettings* settings) {
  CBackgroundSettings* copy = CopyBackground(*settings);
  if (!copy) return false;
  const HostPluginRef outerPlugin = gBackgroundPlugin;
  gBackgroundPlugin = plugin;
  const bool confirmed = RunOnObjectValues(&gBackgroundWorking, &copy,
                                           [&] { return RunBackgroundOnWorkingValues(plugin); });
  gBackgroundPlugin = outerPlugin;
  if (confirmed) MoveBackground(copy, settings);
  delete copy;
  return confirmed;
}
