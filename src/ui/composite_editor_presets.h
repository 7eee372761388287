// The composite editor's presets: the names in 1096, and "Save", "Recall",
// "Latest" and "Delete" over the kind folder "Composite".
#pragma once

#include "host/dialog_suites.h"
#include "ui/composite_editor_run.h"

// Lists the presets (without "_LATEST") into 1096 and selects the first.
void ListCompositePresets(HostDialog dialog);

// Asks a name and saves the look the entries hold, with the flag and the
// editor's background. A new name is appended to 1096 and selected.
void SaveLookAsPreset(HostDialog dialog, CompositeEditorRun* run);

// Loads the preset selected in 1096; a beep when none is.
void RecallSelectedPreset(HostDialog dialog, CompositeEditorRun* run);

// Loads "_LATEST".
void RecallLatestLook(HostDialog dialog, CompositeEditorRun* run);

// Deletes the preset selected in 1096, removes its name and selects the
// first.
void DeleteSelectedPreset(HostDialog dialog);

// Writes the confirmed look to "_LATEST".
void WriteLatestLook(const CompositeEditorRun& run, const CEffectSettings* list);
