// The look of a tag, edited by the composite editor in tag mode.
#pragma once

#include "host/dialog_suites.h"

class CEffectSettings;

// Edits *effects (which may be null) in the composite editor. On OK the old
// list is destroyed and *effects holds the edited one; on Cancel it is left
// as it was. True on OK.
bool EditTagLook(HostPluginRef plugin, CEffectSettings** effects);
