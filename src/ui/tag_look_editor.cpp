#include "ui/tag_look_editor.h"

#include "ui/composite_editor.h"

// A tag's look is edited in the composite editor in tag mode: the list
// alone, without background or "Delete original paths".
bool EditTagLook(HostPluginRef plugin, CEffectSettings** effects) {
  return RunCompositeEditor(plugin, effects, nullptr, nullptr, nullptr);
}
