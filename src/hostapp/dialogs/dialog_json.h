// The dialog manager's front-end formats as JSON text: the state of a running
// dialog going out to a front end, the events coming back from it, and the
// dialog script the scripted front end answers dialogs from. The browser's
// front end speaks the same formats (docs/dialog-protocol.md).
//
// Events and scripts are untrusted: every reader bounds sizes, lengths,
// numbers and nesting, and reports the first problem as one line naming its
// place ("script[2].events[0].value: expected a number").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hostapp/dialogs/dialog_front_end.h"
#include "hostapp/dialogs/dialog_model.h"

// Bounds of what the readers accept.
constexpr std::size_t kMaxDialogJsonBytes = 16u << 20;     // a whole event or script
constexpr int kMaxDialogJsonDepth = 16;                    // bracket nesting
constexpr std::size_t kMaxDialogTextBytes = 4096;          // a text, a name
constexpr std::size_t kMaxScriptAnswers = 4096;
constexpr std::size_t kMaxScriptEvents = 100000;           // events of one answer
constexpr std::size_t kMaxScriptExpectations = 1024;       // expectations of one answer
constexpr std::size_t kMaxSelectedEntries = 4096;          // entries of one selection
constexpr std::size_t kMaxEntryPathDepth = 16;             // indices of one entry path
constexpr double kMaxEventValue = 1e9;                     // |value| of a set event
constexpr std::int32_t kMaxEventCoordinate = 1 << 20;      // |x|, |y| of a mouse event
constexpr std::int64_t kMaxEventTime = 1000000000000000;   // ms, about 31,000 years

// The dialog's state as one JSON object: name, resource, caption, size, its
// items (with values, texts and list entries as their kinds have them) and
// the display list its drawing recorded. Texts that are not UTF-8 have their
// bad bytes replaced. Throws std::bad_alloc.
std::string DialogStateJson(const HostDialogObject& dialog);

// One event as JSON, in the form ReadDialogEvent reads (with its time).
std::string DialogEventJson(const DialogEvent& event);

// Reads one event. *timed (may be null) tells whether the event gave its
// time; without one the time is 0. False and one line in *error when the
// text is not an event.
bool ReadDialogEvent(std::string_view json, DialogEvent* event, bool* timed, std::string* error);

// What a script expects of an item once its events are done; each property
// is checked when given.
struct ItemExpectation {
  std::int32_t item = 0;
  bool hasText = false;
  std::string text;
  bool hasValue = false;
  double value = 0;  // a slider's or integer field's value; a box's 0 or 1
  bool hasBoolean = false;
  bool boolean = false;
  bool hasEnabled = false;
  bool enabled = false;
  bool hasVisible = false;
  bool visible = false;
  bool hasSelected = false;
  std::vector<std::vector<std::int32_t>> selected;  // entry paths, in display order
};

struct ScriptEvent {
  DialogEvent event;
  bool timed = false;  // the script gave the event's time
};

// The answer to one opening of a dialog.
struct DialogAnswer {
  std::string dialog;  // the internal name it answers
  std::vector<ScriptEvent> events;
  std::vector<ItemExpectation> expectations;
  bool endWithOk = true;  // "end": "OK" (a click on item 1) or "Cancel" (a close)
};

struct DialogScript {
  std::vector<DialogAnswer> answers;
};

// Reads a dialog script: a JSON array of answers. False and one line in
// *error when it is not one.
bool ReadDialogScript(std::string_view json, DialogScript* script, std::string* error);
bool LoadDialogScript(const std::string& path, DialogScript* script, std::string* error);
