// The values a dialog edits live in process-wide working values of its own,
// so that it opens with what it showed when it was last confirmed. A run
// copies the caller's values in, runs the dialog and copies them back only
// when it was confirmed: on Cancel nothing the caller holds changes.
#pragma once

#include "ui/dialog_flags.h"
#include "ui/dialog_mode.h"

template <class Values>
struct WorkingValues {
  Values values{};
  DialogFlags flags;
};

// Copies *caller into the working values with fresh flags, then runs the
// dialog: `run` returns true when it ended with OK. Unless it was cancelled
// the working values go back to *caller. True when they did.
template <class Values, class Run>
bool RunOnWorkingValues(WorkingValues<Values>* working, Values* caller, Run run) {
  working->values = *caller;
  working->flags = DialogFlags{};
  const bool confirmed = run() && !working->flags.cancelled;
  if (confirmed) *caller = working->values;
  return confirmed;
}

// The composite editor's run on one effect's values: the working values the
// command last used are set aside while the dialog edits *object, and come
// back afterwards, so the command's dialog keeps showing its own values.
template <class Values, class Run>
bool RunOnObjectValues(WorkingValues<Values>* working, Values* object, Run run) {
  const Values saved = working->values;
  const bool confirmed = RunOnWorkingValues(working, object, run);
  working->values = saved;
  return confirmed;
}

// The run a dialog's mode asks for: the command's on the working values, the
// composite editor's on its object's values with the command's set aside.
template <class Values, class Run>
bool RunOnValuesInMode(DialogMode mode, WorkingValues<Values>* working, Values* values, Run run) {
  return mode == DialogMode::kCommand ? RunOnWorkingValues(working, values, run)
                                      : RunOnObjectValues(working, values, run);
}
