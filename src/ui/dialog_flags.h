// The two flags every dialog of the plug-in keeps beside its working values.
#pragma once

struct DialogFlags {
  bool cancelled = false;  // the dialog ended through Cancel; set by Cancel, cleared by OK
  bool drawn = false;      // the first draw happened (swatch rectangles are read)
};
