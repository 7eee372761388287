// A new tag, as "New" in the Document Tags and Object Tags dialogs makes it.
#pragma once

#include "host/dialog_suites.h"

class CTagSettings;

// A raster tag (raster true): named from the base "raster" past the stored
// names, its look the raster marker alone, made without a dialog. A path
// tag: named from the base "default", then edited in the Tag dialog. Null
// when the Tag dialog was cancelled or memory runs out.
CTagSettings* MakeNewTag(HostPluginRef plugin, bool raster);
