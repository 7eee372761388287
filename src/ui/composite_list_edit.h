// The composite editor's edits of its effect list (1033): adding a kind,
// moving and removing the selected effect, editing its settings, and the
// buttons that follow the selection.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"
#include "ui/composite_editor_run.h"

// Enables "Move up" when the selected entry's index is above 0, "Move down"
// when it is below its list's last index, "Remove" and "Settings" when an
// entry is selected.
void UpdateEffectButtons(HostDialog dialog, CompositeEditorRun* run);

// Adds an effect of the kind: inserted after the selected entry (first in
// its child list when it is an expanded branch), or appended to the top
// list without a selection; selected alone; then its settings are edited,
// and the entry is removed again when that is not confirmed.
void AddEffectOfKind(HostDialog dialog, CompositeEditorRun* run, std::int32_t typeId);

// Edits the entry's settings, creating the default object of its kind when
// it has none. A branch gets an empty collapsed child list and needs no
// dialog. False when not confirmed, or when no object can be made.
bool EditEntrySettings(CompositeEditorRun* run, HostListEntry entry);

// Moves the selected entry by `step` (-1 up, +1 down) within its list.
void MoveSelectedEffect(HostDialog dialog, CompositeEditorRun* run, std::int32_t step);

// Removes the selected entry and selects the one before it (or the first).
void RemoveSelectedEffect(HostDialog dialog, CompositeEditorRun* run);

// The selected entry of the effect list at any depth; null when none is.
HostListEntry SelectedEffectEntry(const CompositeEditorRun* run);
