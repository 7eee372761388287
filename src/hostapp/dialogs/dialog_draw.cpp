#include "hostapp/dialogs/dialog_draw.h"

#include "hostapp/dialogs/dialog_suite_support.h"

void DrawDialog(HostDialogObject& dialog) {
  if (dialog.drawing) return;
  dialog.display.clear();
  // Marked drawn before the procedure runs: one that invalidates the dialog
  // while it draws is drawn again after the next event, not at once forever.
  dialog.invalid = false;
  if (!dialog.draw) return;
  HostDrawerObject drawer{&dialog, {0, 0, dialog.width, dialog.height}};
  ScopedHandle live(CurrentHost()->LiveDialogHandles(), &drawer, DialogHandleKind::kDrawer);
  dialog.drawing = true;
  struct DrawingEnds {
    HostDialogObject& dialog;
    ~DrawingEnds() { dialog.drawing = false; }
  } ends{dialog};
  dialog.draw(&dialog, &drawer);
}

bool RecordDrawOp(HostDrawerObject& drawer, DrawOp op) {
  DisplayList& display = drawer.dialog->display;
  if (display.size() >= kMaxDisplayOps) return false;
  display.push_back(std::move(op));
  return true;
}
