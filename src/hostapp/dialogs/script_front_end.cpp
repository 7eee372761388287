/*
 * Drives dialogs from a script in place of a person. Opened pairs each dialog with the first
 * unused answer that names it and pushes a Running record. NextEvent hands out that answer's
 * events in order, then exactly one ending event. A rejected event or an unmet expectation marks
 * the record failed, so the dialog's next event is a close. Closed reports any scripted events
 * left over and drops the record; records are searched innermost first, so nested dialogs each
 * find their own. Every failure becomes one line in errors_ and, while a trace file is open, a
 * JSON trace line; Finish, called after the run, adds answers that no dialog took.
 */
#include "hostapp/dialogs/script_front_end.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "hostapp/dialogs/item_values.h"

namespace {
// Helpers of this file only, apart from the other sources of the library.
namespace script_checks {

// Expected values within this of the item's value match: slider mappings
// seldom land exactly on the script's decimal.
constexpr double kValueTolerance = 0.0001;

// Text as a JSON string (bad UTF-8 bytes replaced).
std::string Quote(const std::string& text) {
  // The indent of -1 gives compact output, and the replace handler puts replacement characters
  // where bytes are not valid UTF-8, so the dump does not throw on them.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Number(double v) {
  char buf[32];
  // to_chars writes the shortest form that reads back to the same double, for example 0.5 as
  // "0.5". The returned pointer marks the end of the text.
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

const char* Boolean(bool b) { return b ? "true" : "false"; }

// A box's value is its state; other items hold a number.
double ItemValue(const HostItemObject& item) {
  // A checked box reads as 1, so a value expectation of 1 matches it.
  if (HoldsBoolean(item.kind)) return item.boolean ? 1 : 0;
  return item.value;
}

using EntryPaths = std::vector<std::vector<std::int32_t>>;

// The paths of the selected entries, depth first in display order; `path`
// is the list's own path. Lists deeper than a path reaches are not walked.
void CollectSelected(const HostListObject& list, std::vector<std::int32_t>& path, EntryPaths* out) {
  // Each index is pushed before its entry is visited and popped after, so `path` is unchanged on
  // return. For example, a selected child 0 under top entry 2 yields [2,0].
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    path.push_back(std::int32_t(i));
    const HostEntryObject& e = *list.entries[i];
    if (e.selected) out->push_back(path);
    if (e.children && path.size() < kMaxEntryPathDepth) CollectSelected(*e.children, path, out);
    path.pop_back();
  }
}

std::string PathsText(const EntryPaths& paths) {
  return nlohmann::json(paths).dump();
}

// "expected X, found Y" for each property of the expectation the item does
// not meet.
std::vector<std::string> Mismatches(const ItemExpectation& x, const HostItemObject& item) {
  std::vector<std::string> found;
  auto differ = [&found](const std::string& what, const std::string& expected, const std::string& actual) {
    found.push_back("expected " + what + " " + expected + ", found " + what + " " + actual);
  };
  // Only the properties the expectation carries are checked, and every one that differs adds its
  // own line, so one item can report several mismatches.
  if (x.hasText && ItemText(item) != x.text) differ("text", Quote(x.text), Quote(ItemText(item)));
  // The negated comparison also counts a NaN value as a mismatch. With an expected value of 0.5,
  // an item value of 0.50005 differs by 0.00005 and matches.
  if (x.hasValue && !(std::fabs(ItemValue(item) - x.value) <= kValueTolerance))
    differ("value", Number(x.value), Number(ItemValue(item)));
  if (x.hasBoolean && item.boolean != x.boolean) differ("boolean", Boolean(x.boolean), Boolean(item.boolean));
  if (x.hasEnabled && item.enabled != x.enabled) differ("enabled", Boolean(x.enabled), Boolean(item.enabled));
  if (x.hasVisible && item.visible != x.visible) differ("visible", Boolean(x.visible), Boolean(item.visible));
  // Selections are compared in the exact depth-first order. An item with no list gets its own
  // message, because it has no selection to print.
  if (x.hasSelected) {
    EntryPaths selected;
    std::vector<std::int32_t> path;
    if (item.list) CollectSelected(*item.list, path, &selected);
    if (!item.list)
      found.push_back("expected selected " + PathsText(x.selected) + ", found no list");
    else if (selected != x.selected)
      differ("selected", PathsText(x.selected), PathsText(selected));
  }
  return found;
}

}  // namespace script_checks
}  // namespace

// One used flag is kept per answer, all of them starting false.
ScriptFrontEnd::ScriptFrontEnd(DialogScript script)
    : script_(std::move(script)), used_(script_.answers.size(), false) {}

bool ScriptFrontEnd::WriteTraceTo(const std::string& path, std::string* error) {
  // Closing any earlier file and clearing the error bits first lets a new path be opened even
  // after an earlier trace failed.
  trace_.close();
  trace_.clear();
  trace_.open(path, std::ios::binary | std::ios::trunc);
  if (!trace_) {
    if (error) *error = path + ": cannot be created";
    return false;
  }
  tracePath_ = path;
  return true;
}

void ScriptFrontEnd::Trace(const std::string& line) {
  // With no trace file open this does nothing. Each line is flushed at once. On a write error the
  // file is closed, so the failure is recorded only once.
  if (!trace_.is_open()) return;
  trace_ << line << '\n';
  trace_.flush();
  if (!trace_) {
    trace_.close();
    Fail(tracePath_ + ": the trace cannot be written");
  }
}

void ScriptFrontEnd::Fail(const std::string& line) { errors_.push_back(line); }

ScriptFrontEnd::Running* ScriptFrontEnd::Find(const HostDialogObject& dialog) {
  for (auto it = running_.rbegin(); it != running_.rend(); ++it)
    if (it->dialog == &dialog) return &*it;
  return nullptr;
}

// An answer is marked used as soon as it is taken, so a second dialog with the same name takes the
// next answer. When no answer matches, the record has a null answer and the dialog is confirmed
// with OK.
void ScriptFrontEnd::Opened(const HostDialogObject& dialog) {
  Running r;
  r.dialog = &dialog;
  for (std::size_t i = 0; i < script_.answers.size(); ++i) {
    if (!used_[i] && script_.answers[i].dialog == dialog.name) {
      used_[i] = true;
      r.answer = &script_.answers[i];
      break;
    }
  }
  running_.push_back(r);
  Trace("{\"trace\":\"opened\",\"state\":" + DialogStateJson(dialog) + "}");
}

void ScriptFrontEnd::Stamp(DialogEvent* event, bool timed) {
  // A timed event sets the clock to its own time, and untimed events count on from there. For
  // example, events timed at 5000, then untimed, then untimed, get the times 5000, 6000 and 7000.
  clock_ = timed ? event->time : clock_ + kScriptEventInterval;
  event->time = clock_;
}

bool ScriptFrontEnd::MeetsExpectations(const Running& r) {
  bool met = true;
  // Every expectation is checked, not only up to the first miss. The caller makes sure that
  // r.answer is not null.
  for (const ItemExpectation& x : r.answer->expectations) {
    const std::string place = "dialog " + r.dialog->name + ", item " + std::to_string(x.item) + ": ";
    const HostItemObject* item = r.dialog->FindItem(x.item);
    std::vector<std::string> mismatches;
    if (item)
      mismatches = script_checks::Mismatches(x, *item);
    else
      mismatches.push_back("expected an item, found none");
    for (const std::string& m : mismatches) {
      Fail(place + m);
      Trace("{\"trace\":\"failed\",\"dialog\":" + script_checks::Quote(r.dialog->name) +
            ",\"why\":" + script_checks::Quote(place + m) + "}");
      met = false;
    }
  }
  return met;
}

// Each dialog gets at most one ending. Expectations are checked only here, after all scripted
// events have been applied. A false return tells the loop there is nothing more, and the loop then
// ends the dialog as Cancel.
bool ScriptFrontEnd::SendEnding(Running& r, DialogEvent* event) {
  *event = DialogEvent{};
  if (r.failed) {
    // A failed dialog gets one close; after that the loop ends it.
    if (r.ended) return false;
    r.ended = true;
    r.sent = "the close after a failure";
    event->kind = DialogEvent::Kind::kClose;
  } else {
    if (r.ended) return false;
    r.ended = true;
    if (r.answer && !MeetsExpectations(r)) {
      r.failed = true;
      r.sent = "the close after a failure";
      event->kind = DialogEvent::Kind::kClose;
    } else if (!r.answer || r.answer->endWithOk) {
      r.sent = "end OK";
      event->kind = DialogEvent::Kind::kClick;
      event->item = kDialogOkItem;
    } else {
      r.sent = "end Cancel";
      event->kind = DialogEvent::Kind::kClose;
    }
  }
  // Ending events never carry a time of their own.
  Stamp(event, false);
  return true;
}

bool ScriptFrontEnd::NextEvent(const HostDialogObject& dialog, DialogEvent* event) {
  Running* r = Find(dialog);
  if (!r) return false;
  // Once a dialog has failed, its remaining scripted events are skipped. `sent` names the event so
  // that a rejection can point to it.
  if (!r->failed && r->answer && r->next < r->answer->events.size()) {
    const ScriptEvent& s = r->answer->events[r->next];
    r->sent = "events[" + std::to_string(r->next) + "]";
    ++r->next;
    *event = s.event;
    Stamp(event, s.timed);
  } else if (!SendEnding(*r, event)) {
    return false;
  }
  Trace("{\"trace\":\"event\",\"dialog\":" + script_checks::Quote(dialog.name) +
        ",\"event\":" + DialogEventJson(*event) + "}");
  return true;
}

void ScriptFrontEnd::Rejected(const HostDialogObject& dialog, const DialogEvent& event,
                              const std::string& why) {
  Running* r = Find(dialog);
  // This gives messages such as "dialog X, events[3]: why".
  const std::string line = "dialog " + dialog.name + ", " + (r ? r->sent : "an event") + ": " + why;
  Fail(line);
  Trace("{\"trace\":\"rejected\",\"dialog\":" + script_checks::Quote(dialog.name) +
        ",\"event\":" + DialogEventJson(event) + ",\"why\":" + script_checks::Quote(why) + "}");
  if (r) r->failed = true;
}

void ScriptFrontEnd::Closed(const HostDialogObject& dialog, std::int32_t endItem) {
  Running* r = Find(dialog);
  // Leftover events are reported only for a dialog that has not failed, since a failed one has
  // already been reported. The index named is the first event that was not sent.
  if (r && r->answer && !r->failed && r->next < r->answer->events.size()) {
    Fail("dialog " + dialog.name + ", events[" + std::to_string(r->next) +
         "]: event for a closed dialog (it ended with item " + std::to_string(endItem) + ")");
  }
  Trace("{\"trace\":\"closed\",\"endItem\":" + std::to_string(endItem) +
        ",\"state\":" + DialogStateJson(dialog) + "}");
  // `r` points into running_, so subtracting data() gives its index.
  if (r) running_.erase(running_.begin() + (r - running_.data()));
}

void ScriptFrontEnd::Beeped() {
  ++beeps_;
  Trace("{\"trace\":\"beep\"}");
}

bool ScriptFrontEnd::Finish() {
  for (std::size_t i = 0; i < used_.size(); ++i) {
    if (!used_[i])
      Fail("script[" + std::to_string(i) + "]: no dialog " + script_checks::Quote(script_.answers[i].dialog) +
           " opened to take this answer");
  }
  // Setting every flag makes a second Finish report nothing new. The result still counts every
  // error from the whole run.
  std::fill(used_.begin(), used_.end(), true);  // each reported once
  return errors_.empty();
}
