// What one opening of the composite editor works on, shared by its parts
// (the list edits, the presets, the dialog's procedures), and the editor's
// state kept for the whole process.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"
#include "ui/composite_entries.h"

class CBackgroundSettings;
class CEffectSettings;

struct CompositeEditorRun {
  HostPluginRef plugin = nullptr;
  bool commandMode = false;  // the background and "Delete original paths" shown
  CEffectSettings* working = nullptr;  // the copy to edit, until the entries take it
  std::int32_t deleteOriginals = 0;    // the flag as loaded or confirmed
  HostHierarchyList effects = nullptr;  // the top list of 1033
  EntryObjects objects;                 // what the entries own
  bool confirmed = false;               // OK built `result`
  CEffectSettings* result = nullptr;    // the list handed over on OK
};

// The opening the dialog runs for; null when the host hands none back.
CompositeEditorRun* EditorRunOf(HostDialog dialog);

// The editor's own background, kept between openings.
CBackgroundSettings& CompositeEditorBackground();
