#include "ui/tag_look_editor.h"

#include "host/messages.h"
#include "ui/background_dialog.h"

// Until the composite editor can edit a tag's look, the user is told so and
// the look stays as it is.
bool EditTagLook(HostPluginRef /*plugin*/, CEffectSettings** /*effects*/) {
  ShowMessage(kWarningMessage, kWarningCaption, kCompositeEditorMissingText);
  return false;
}
