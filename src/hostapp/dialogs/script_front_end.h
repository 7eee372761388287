// A front end that answers dialogs from a dialog script, without a person:
// each dialog that opens takes the first answer not yet used that names it,
// gets that answer's events, has the answer's expectations checked, and is
// ended as the answer says. A dialog no answer names is confirmed with OK as
// it opened. Failures (a rejected event, an expectation not met, events left
// for a dialog that already ended) are collected as one line each for the
// caller; the failing dialog ends as Cancel. The front end can write a trace
// of the run: every dialog's state when it opened and when it closed, the
// events sent, and the beeps (docs/dialog-protocol.md).
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "hostapp/dialogs/dialog_front_end.h"
#include "hostapp/dialogs/dialog_json.h"

// What an event without a time of its own adds to the script's clock.
constexpr std::int64_t kScriptEventInterval = 1000;

class ScriptFrontEnd : public DialogFrontEnd {
 public:
  explicit ScriptFrontEnd(DialogScript script);

  // Writes the trace, one JSON object a line, to the file from now on; false
  // with one line in *error when the file cannot be created.
  bool WriteTraceTo(const std::string& path, std::string* error);

  void Opened(const HostDialogObject& dialog) override;
  bool NextEvent(const HostDialogObject& dialog, DialogEvent* event) override;
  void Rejected(const HostDialogObject& dialog, const DialogEvent& event,
                const std::string& why) override;
  void Changed(const HostDialogObject&) override {}
  void Closed(const HostDialogObject& dialog, std::int32_t endItem) override;
  void Beeped() override;

  // Ends the run: every answer that no dialog used becomes an error. True
  // when the run had no errors.
  bool Finish();
  const std::vector<std::string>& Errors() const { return errors_; }
  std::int32_t Beeps() const { return beeps_; }

 private:
  // A dialog open now (dialogs nest: a colour chooser opened from a dialog).
  struct Running {
    const HostDialogObject* dialog = nullptr;
    const DialogAnswer* answer = nullptr;  // null: confirmed as it opened
    std::size_t next = 0;                  // the answer's next event
    std::string sent;                      // the place of the last event sent, for messages
    bool ended = false;                    // its ending was sent
    bool failed = false;                   // a failure: it is being closed
  };

  Running* Find(const HostDialogObject& dialog);
  // Sets the event's time from the script or the clock.
  void Stamp(DialogEvent* event, bool timed);
  // The ending the answer asks for, or a close once the dialog failed.
  bool SendEnding(Running& r, DialogEvent* event);
  // Checks the answer's expectations; false after recording the mismatches.
  bool MeetsExpectations(const Running& r);
  void Fail(const std::string& line);
  void Trace(const std::string& line);

  DialogScript script_;
  std::vector<bool> used_;
  std::vector<Running> running_;  // innermost last
  std::int64_t clock_ = 0;
  std::int32_t beeps_ = 0;
  std::vector<std::string> errors_;
  std::ofstream trace_;
  std::string tracePath_;
};
