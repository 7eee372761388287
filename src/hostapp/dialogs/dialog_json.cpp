/*
 * Turns dialog state and events into JSON text, and reads events and dialog scripts from JSON
 * text. Writing builds an ordered_json document through ItemJson, EntriesJson and DrawOpJson and
 * dumps it on one line. Reading first bounds the text's size and nesting in ParseBounded. The Read
 * functions then check each value's type, range and allowed keys, throwing DialogJsonError with a
 * message that starts with the Place path of the offending value. At each public reader, Guard
 * turns that error, or bad_alloc, into false plus a message.
 */
#include "hostapp/dialogs/dialog_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <new>
#include <nlohmann/json.hpp>

#include "hostapp/dialogs/item_values.h"
#include "hostapp/dialogs/json_depth.h"

namespace {
// Helpers of this file only, apart from the other readers of the library.
namespace dialog_json_format {

using Json = nlohmann::ordered_json;

// ----------------------------------------------------------------- writing ---

// A float as the shortest decimal that reads back to the same float.
Json FloatJson(float v) {
  // to_chars with no format writes the shortest text that reads back to the same float. Parsing
  // that text as a double means 0.1f is written as 0.1 rather than 0.100000001490116.
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  double d = 0;
  // The text comes from to_chars, so parsing it cannot fail and the result is not checked.
  std::from_chars(buf, end, d);
  return d;
}

// The order is left, top, right, bottom.
Json RectJson(const HostRect& r) { return Json::array({r.left, r.top, r.right, r.bottom}); }

Json PointsJson(const std::vector<HostPointI>& points) {
  Json a = Json::array();
  for (const HostPointI& p : points) a.push_back(Json::array({p.x, p.y}));
  return a;
}

// The bytes as base64 (RFC 4648, with padding).
std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Every started group of three bytes takes four characters: 5 bytes give (5 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    // Up to three bytes are packed into 24 bits, first byte highest.
    std::uint32_t group = std::uint32_t(bytes[i]) << 16;
    if (n > 1) group |= std::uint32_t(bytes[i + 1]) << 8;
    if (n > 2) group |= bytes[i + 2];
    for (std::size_t k = 0; k < 4; ++k)
      out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

const char* DrawOpName(DrawOp::Kind kind) {
  switch (kind) {
    case DrawOp::Kind::kColor: return "color";
    case DrawOp::Kind::kFillRect: return "fillRect";
    case DrawOp::Kind::kFrameRect: return "frameRect";
    case DrawOp::Kind::kFrameOval: return "frameOval";
    case DrawOp::Kind::kLine: return "line";
    case DrawOp::Kind::kFillPolygon: return "fillPolygon";
    case DrawOp::Kind::kFramePolygon: return "framePolygon";
    case DrawOp::Kind::kPicture: return "picture";
    case DrawOp::Kind::kIcon: return "icon";
  }
  // Reached only for a value outside the enumerators.
  return "unknown";
}

Json DrawOpJson(const DrawOp& op) {
  Json j;
  j["op"] = DrawOpName(op.kind);
  // Each kind writes only the fields it uses, next to its "op" name.
  switch (op.kind) {
    case DrawOp::Kind::kColor:
      j["rgb"] = Json::array({op.colour.red, op.colour.green, op.colour.blue});
      break;
    case DrawOp::Kind::kFillRect:
    case DrawOp::Kind::kFrameRect:
    case DrawOp::Kind::kFrameOval:
      j["rect"] = RectJson(op.rect);
      break;
    case DrawOp::Kind::kLine:
    case DrawOp::Kind::kFillPolygon:
    case DrawOp::Kind::kFramePolygon:
      j["points"] = PointsJson(op.points);
      break;
    case DrawOp::Kind::kPicture:
      j["rect"] = RectJson(op.rect);
      j["width"] = op.width;
      j["height"] = op.height;
      j["pixels"] = Base64(op.pixels);
      break;
    case DrawOp::Kind::kIcon:
      j["rect"] = RectJson(op.rect);
      j["icon"] = op.iconId;
      break;
  }
  return j;
}

// The entries of a list; child lists below kMaxEntryPathDepth levels are
// left out (no path could reach them).
Json EntriesJson(const HostListObject& list, std::size_t depth) {
  Json a = Json::array();
  for (const auto& e : list.entries) {
    Json j;
    j["text"] = e->text;
    j["id"] = e->id;
    j["selected"] = e->selected;
    // Only hierarchical lists write "expanded" and "children".
    if (list.hierarchical) {
      j["expanded"] = e->expanded;
      // A path of k indices reaches a list at depth k - 1, and paths hold at most
      // kMaxEntryPathDepth indices. The deepest reachable list is therefore at depth
      // kMaxEntryPathDepth - 1, which is exactly where this test stops.
      if (e->children && depth + 1 < kMaxEntryPathDepth)
        j["children"] = EntriesJson(*e->children, depth + 1);
    }
    a.push_back(std::move(j));
  }
  return a;
}

Json ItemJson(const HostItemObject& item) {
  Json j;
  j["id"] = item.id;
  j["kind"] = DialogItemKindName(item.kind);
  j["label"] = item.label;
  j["rect"] = RectJson(item.bounds);
  j["visible"] = item.visible;
  j["enabled"] = item.enabled;
  // Fields follow the item's kind: a boolean for boolean holders, a group only for radios, value
  // and range for number holders, text and its selection for editable text.
  if (HoldsBoolean(item.kind)) j["boolean"] = item.boolean;
  if (item.kind == DialogItemKind::kRadio) j["group"] = item.group;
  if (HoldsNumber(item.kind)) {
    j["value"] = FloatJson(item.value);
    j["minimum"] = FloatJson(item.minimum);
    j["maximum"] = FloatJson(item.maximum);
  }
  if (HoldsEditableText(item.kind)) {
    j["text"] = item.text;
    j["textSelected"] = item.textSelected;
  }
  if (item.kind == DialogItemKind::kIcon) j["icon"] = item.iconId;
  if (item.list) j["entries"] = EntriesJson(*item.list, 0);
  return j;
}

// Indent -1 puts everything on one line, and ensure_ascii false keeps UTF-8 as it is. The replace
// handler writes U+FFFD for invalid UTF-8 instead of throwing.
std::string DumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// ----------------------------------------------------------------- reading ---

// Where a value sits in the text, for messages: "script[2].events[0].value".
struct Place {
  std::string path;
  // Field and Index extend the path, so "script" becomes "script[2]" and then "script[2].events".
  Place Field(const std::string& name) const { return {path + "." + name}; }
  Place Index(std::size_t i) const { return {path + "[" + std::to_string(i) + "]"}; }
};

// Raised with the message by the readers; caught at the top.
struct DialogJsonError {
  std::string message;
};

// Never returns, which lets readers end with a Fail call and no return value.
[[noreturn]] void Fail(const Place& at, const std::string& what) {
  throw DialogJsonError{at.path + ": " + what};
}

// A name taken from the input, fit for a one-line message: at most 40
// characters, control characters as '?'.
std::string Quoted(const std::string& name) {
  // The limit counts bytes: a 50-byte name keeps its first 40 and ends in ..." instead of ".
  std::string s = name.substr(0, 40);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return "\"" + s + (name.size() > 40 ? "...\"" : "\"");
}

// Every key must be one of the allowed names, and the first unknown key fails. Missing keys are
// not checked here; Required does that.
void CheckObjectKeys(const Json& v, const Place& at, std::initializer_list<const char*> allowed) {
  if (!v.is_object()) Fail(at, "expected an object");
  for (auto& [key, value] : v.items()) {
    bool known = false;
    for (const char* name : allowed) known = known || key == name;
    if (!known) Fail(at, "unknown key " + Quoted(key));
  }
}

const Json& Required(const Json& v, const char* key, const Place& at) {
  auto it = v.find(key);
  if (it == v.end()) Fail(at, std::string("missing \"") + key + "\"");
  // The reference points into v, so it is valid only while v is.
  return *it;
}

std::int64_t ReadWhole(const Json& v, const Place& at, std::int64_t lo, std::int64_t hi) {
  // JSON such as 1.0 is stored as a float and is refused here.
  if (!v.is_number_integer()) Fail(at, "expected a whole number");
  // Values above INT64_MAX are stored unsigned and would wrap in get<int64_t>, so they are
  // compared against hi first. For example, 2^63 fails here.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(hi))
    Fail(at, "out of range " + std::to_string(lo) + ".." + std::to_string(hi));
  const std::int64_t i = v.get<std::int64_t>();
  if (i < lo || i > hi) Fail(at, "out of range " + std::to_string(lo) + ".." + std::to_string(hi));
  return i;
}

std::int32_t ReadItemId(const Json& v, const Place& at) {
  // Any int32 is accepted; whether the item exists is decided when the event is applied.
  return std::int32_t(ReadWhole(v, at, INT32_MIN, INT32_MAX));
}

// A finite number of magnitude at most kMaxEventValue; true and false read
// as 1 and 0 (a check box).
double ReadValue(const Json& v, const Place& at) {
  // Booleans are accepted as values, so a check box can be set with true or false.
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (!v.is_number()) Fail(at, "expected a number");
  const double d = v.get<double>();
  // The magnitude bound is inclusive; the message states the range in text.
  if (!std::isfinite(d) || std::fabs(d) > kMaxEventValue) Fail(at, "number out of range -1e9..1e9");
  return d;
}

bool ReadBool(const Json& v, const Place& at) {
  if (!v.is_boolean()) Fail(at, "expected true or false");
  return v.get<bool>();
}

std::string ReadText(const Json& v, const Place& at) {
  if (!v.is_string()) Fail(at, "expected a string");
  const std::string& s = v.get_ref<const std::string&>();
  // The limit counts UTF-8 bytes, not characters.
  if (s.size() > kMaxDialogTextBytes)
    Fail(at, "text longer than " + std::to_string(kMaxDialogTextBytes) + " bytes");
  return s;
}

const Json& ReadArray(const Json& v, const Place& at, std::size_t most) {
  if (!v.is_array()) Fail(at, "expected an array");
  if (v.size() > most) Fail(at, "more than " + std::to_string(most) + " elements");
  return v;
}

// Entry paths: each a list of indices from the top list down its child
// lists, [[0], [1, 2]].
std::vector<std::vector<std::int32_t>> ReadEntryPaths(const Json& v, const Place& at) {
  std::vector<std::vector<std::int32_t>> paths;
  // At most kMaxSelectedEntries paths, each non-empty with at most kMaxEntryPathDepth indices.
  // [[0], [1, 2]] selects top entry 0 and child 2 of top entry 1.
  ReadArray(v, at, kMaxSelectedEntries);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Place here = at.Index(i);
    const Json& path = ReadArray(v[i], here, kMaxEntryPathDepth);
    if (path.empty()) Fail(here, "an empty entry path");
    std::vector<std::int32_t> indices;
    for (std::size_t k = 0; k < path.size(); ++k)
      indices.push_back(std::int32_t(ReadWhole(path[k], here.Index(k), 0, INT32_MAX)));
    paths.push_back(std::move(indices));
  }
  return paths;
}

struct ModifierName {
  const char* name;
  std::int32_t bit;
};
constexpr ModifierName kModifierNames[] = {
    {"shift", kShiftKey}, {"control", kControlKey}, {"alt", kAltKey}};

std::int32_t ReadModifiers(const Json& v, const Place& at) {
  std::int32_t bits = 0;
  // At most 8 names. A repeated name is harmless, since the bits are OR'd: ["shift", "shift"]
  // gives just kShiftKey.
  ReadArray(v, at, 8);
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) Fail(at.Index(i), "expected \"shift\", \"control\" or \"alt\"");
    const std::string& name = v[i].get_ref<const std::string&>();
    std::int32_t bit = 0;
    for (const ModifierName& m : kModifierNames)
      if (name == m.name) bit = m.bit;
    // A name that matched no entry left bit at 0.
    if (!bit) Fail(at.Index(i), "unknown modifier " + Quoted(name));
    bits |= bit;
  }
  return bits;
}

struct MouseActionName {
  const char* name;
  std::int32_t action;
};
constexpr MouseActionName kMouseActionNames[] = {
    {"down", kMouseDown}, {"drag", kMouseDrag}, {"up", kMouseUp}};

std::int32_t ReadMouseAction(const Json& v, const Place& at) {
  if (v.is_string()) {
    for (const MouseActionName& m : kMouseActionNames)
      if (v.get_ref<const std::string&>() == m.name) return m.action;
  }
  // Reached for a non-string and for an unknown name alike.
  Fail(at, "expected \"down\", \"drag\" or \"up\"");
}

// Event types by name with the keys each may carry besides "type".
struct EventType {
  const char* name;
  DialogEvent::Kind kind;
};
constexpr EventType kEventTypes[] = {
    {"set", DialogEvent::Kind::kSetValue},      {"text", DialogEvent::Kind::kSetText},
    {"click", DialogEvent::Kind::kClick},       {"select", DialogEvent::Kind::kSelectEntries},
    {"mouse", DialogEvent::Kind::kMouse},       {"close", DialogEvent::Kind::kClose},
};

const char* EventTypeName(DialogEvent::Kind kind) {
  for (const EventType& t : kEventTypes)
    if (t.kind == kind) return t.name;
  return "unknown";
}

// "time" is allowed on every kind, and "item" on every kind except mouse and close.
void CheckEventKeys(const Json& v, const Place& at, DialogEvent::Kind kind) {
  switch (kind) {
    case DialogEvent::Kind::kSetValue:
      return CheckObjectKeys(v, at, {"type", "item", "value", "dragging", "time"});
    case DialogEvent::Kind::kSetText:
      return CheckObjectKeys(v, at, {"type", "item", "text", "time"});
    case DialogEvent::Kind::kClick:
      return CheckObjectKeys(v, at, {"type", "item", "time"});
    case DialogEvent::Kind::kSelectEntries:
      return CheckObjectKeys(v, at, {"type", "item", "entries", "time"});
    case DialogEvent::Kind::kMouse:
      return CheckObjectKeys(v, at, {"type", "x", "y", "action", "modifiers", "time"});
    case DialogEvent::Kind::kClose:
      return CheckObjectKeys(v, at, {"type", "time"});
  }
}

ScriptEvent ReadEvent(const Json& v, const Place& at) {
  if (!v.is_object()) Fail(at, "expected an event object");
  // The type is read first because the allowed keys depend on it.
  const Json& type = Required(v, "type", at);
  if (!type.is_string()) Fail(at.Field("type"), "expected a string");
  ScriptEvent s;
  DialogEvent& e = s.event;
  bool known = false;
  // The names in kEventTypes are distinct, so at most one matches and no break is needed.
  for (const EventType& t : kEventTypes) {
    if (type.get_ref<const std::string&>() == t.name) {
      e.kind = t.kind;
      known = true;
    }
  }
  if (!known) Fail(at.Field("type"), "unknown event type " + Quoted(type.get<std::string>()));
  CheckEventKeys(v, at, e.kind);
  if (e.kind != DialogEvent::Kind::kMouse && e.kind != DialogEvent::Kind::kClose)
    e.item = ReadItemId(Required(v, "item", at), at.Field("item"));
  switch (e.kind) {
    case DialogEvent::Kind::kSetValue:
      e.value = ReadValue(Required(v, "value", at), at.Field("value"));
      // "dragging" is optional; when absent, intermediate keeps its default of false.
      if (v.contains("dragging")) e.intermediate = ReadBool(v["dragging"], at.Field("dragging"));
      break;
    case DialogEvent::Kind::kSetText:
      e.text = ReadText(Required(v, "text", at), at.Field("text"));
      break;
    case DialogEvent::Kind::kSelectEntries:
      e.entries = ReadEntryPaths(Required(v, "entries", at), at.Field("entries"));
      break;
    case DialogEvent::Kind::kMouse:
      // Coordinates are only bounded by kMaxEventCoordinate here; ApplyMouse later requires them
      // to lie within the dialog.
      e.point.x = std::int32_t(ReadWhole(Required(v, "x", at), at.Field("x"), -kMaxEventCoordinate,
                                         kMaxEventCoordinate));
      e.point.y = std::int32_t(ReadWhole(Required(v, "y", at), at.Field("y"), -kMaxEventCoordinate,
                                         kMaxEventCoordinate));
      e.action = ReadMouseAction(Required(v, "action", at), at.Field("action"));
      if (v.contains("modifiers")) e.modifiers = ReadModifiers(v["modifiers"], at.Field("modifiers"));
      break;
    case DialogEvent::Kind::kClick:
    case DialogEvent::Kind::kClose:
      break;
  }
  if (v.contains("time")) {
    e.time = ReadWhole(v["time"], at.Field("time"), 0, kMaxEventTime);
    // timed records that a time was given, because 0 is itself a valid time.
    s.timed = true;
  }
  return s;
}

ItemExpectation ReadExpectation(const Json& v, const Place& at) {
  CheckObjectKeys(v, at, {"item", "text", "value", "boolean", "enabled", "visible", "selected"});
  ItemExpectation x;
  x.item = ReadItemId(Required(v, "item", at), at.Field("item"));
  // CheckObjectKeys has already refused unknown keys and "item" is required, so a size below 2
  // means only "item" is present: {"item": 3} fails.
  if (v.size() < 2) Fail(at, "expects nothing of the item");
  // Each has flag records whether its key was present, so an expectation checks only what it
  // names.
  if ((x.hasText = v.contains("text"))) x.text = ReadText(v["text"], at.Field("text"));
  if ((x.hasValue = v.contains("value"))) x.value = ReadValue(v["value"], at.Field("value"));
  if ((x.hasBoolean = v.contains("boolean"))) x.boolean = ReadBool(v["boolean"], at.Field("boolean"));
  if ((x.hasEnabled = v.contains("enabled"))) x.enabled = ReadBool(v["enabled"], at.Field("enabled"));
  if ((x.hasVisible = v.contains("visible"))) x.visible = ReadBool(v["visible"], at.Field("visible"));
  if ((x.hasSelected = v.contains("selected")))
    x.selected = ReadEntryPaths(v["selected"], at.Field("selected"));
  return x;
}

// "dialog" is required. "events", "expect" and "end" are optional, and when "end" is absent
// endWithOk keeps its default.
DialogAnswer ReadAnswer(const Json& v, const Place& at) {
  CheckObjectKeys(v, at, {"dialog", "events", "expect", "end"});
  DialogAnswer a;
  a.dialog = ReadText(Required(v, "dialog", at), at.Field("dialog"));
  if (v.contains("events")) {
    const Place here = at.Field("events");
    const Json& events = ReadArray(v["events"], here, kMaxScriptEvents);
    for (std::size_t i = 0; i < events.size(); ++i) a.events.push_back(ReadEvent(events[i], here.Index(i)));
  }
  if (v.contains("expect")) {
    const Place here = at.Field("expect");
    const Json& expect = ReadArray(v["expect"], here, kMaxScriptExpectations);
    for (std::size_t i = 0; i < expect.size(); ++i)
      a.expectations.push_back(ReadExpectation(expect[i], here.Index(i)));
  }
  if (v.contains("end")) {
    const Json& end = v["end"];
    // The match is exact and case-sensitive: "ok" is refused.
    const bool ok = end.is_string() && end.get_ref<const std::string&>() == "OK";
    const bool cancel = end.is_string() && end.get_ref<const std::string&>() == "Cancel";
    if (!ok && !cancel) Fail(at.Field("end"), "expected \"OK\" or \"Cancel\"");
    a.endWithOk = ok;
  }
  return a;
}

// "line L, column C" of the byte at `offset` (counted from 1).
std::string LineAndColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Parses bounded JSON text; throws DialogJsonError with one line.
Json ParseBounded(std::string_view text, const Place& at) {
  // Size is checked first and nesting second, both before the parser sees the text.
  if (text.size() > kMaxDialogJsonBytes)
    Fail(at, "longer than " + std::to_string(kMaxDialogJsonBytes) + " bytes");
  if (JsonBracketDepth(text) > kMaxDialogJsonDepth)
    Fail(at, "nested more than " + std::to_string(kMaxDialogJsonDepth) + " levels deep");
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // The parse error's byte offset becomes a line and column in the message.
    Fail(at, "malformed JSON at " + LineAndColumn(text, e.byte));
  } catch (const Json::out_of_range&) {
    Fail(at, "malformed JSON: a number too large to read");
  }
}

// Runs a reader, turning its failure into false and the message.
template <class Body>
bool Guard(std::string* error, Body body) {
  // Only DialogJsonError and bad_alloc are caught; any other exception passes to the caller.
  try {
    body();
    return true;
  } catch (const DialogJsonError& e) {
    // error may be null, and the result is still false.
    if (error) *error = e.message;
  } catch (const std::bad_alloc&) {
    if (error) *error = "out of memory";
  }
  return false;
}

}  // namespace dialog_json_format
}  // namespace

std::string DialogStateJson(const HostDialogObject& dialog) {
  using namespace dialog_json_format;
  Json j;
  j["dialog"] = dialog.name;
  j["resource"] = dialog.resourceId;
  j["caption"] = dialog.caption;
  j["width"] = dialog.width;
  j["height"] = dialog.height;
  j["ended"] = dialog.ended;
  // "endItem" is written only once the dialog has ended. Keys come out in insertion order because
  // the document is an ordered_json.
  if (dialog.ended) j["endItem"] = dialog.endItem;
  Json items = Json::array();
  for (const auto& item : dialog.items) items.push_back(ItemJson(*item));
  j["items"] = std::move(items);
  Json display = Json::array();
  for (const DrawOp& op : dialog.display) display.push_back(DrawOpJson(op));
  j["display"] = std::move(display);
  return DumpJson(j);
}

std::string DialogEventJson(const DialogEvent& e) {
  using namespace dialog_json_format;
  Json j;
  // Written with the same field names ReadEvent reads.
  j["type"] = EventTypeName(e.kind);
  switch (e.kind) {
    case DialogEvent::Kind::kSetValue:
      j["item"] = e.item;
      j["value"] = e.value;
      // "dragging" appears only when true, while "time" is always written, even when it is 0.
      if (e.intermediate) j["dragging"] = true;
      break;
    case DialogEvent::Kind::kSetText:
      j["item"] = e.item;
      j["text"] = e.text;
      break;
    case DialogEvent::Kind::kClick:
      j["item"] = e.item;
      break;
    case DialogEvent::Kind::kSelectEntries:
      j["item"] = e.item;
      j["entries"] = e.entries;
      break;
    case DialogEvent::Kind::kMouse: {
      j["x"] = e.point.x;
      j["y"] = e.point.y;
      for (const MouseActionName& m : kMouseActionNames)
        if (m.action == e.action) j["action"] = m.name;
      Json modifiers = Json::array();
      for (const ModifierName& m : kModifierNames)
        if (e.modifiers & m.bit) modifiers.push_back(m.name);
      if (!modifiers.empty()) j["modifiers"] = std::move(modifiers);
      break;
    }
    case DialogEvent::Kind::kClose:
      break;
  }
  j["time"] = e.time;
  return DumpJson(j);
}

bool ReadDialogEvent(std::string_view json, DialogEvent* event, bool* timed, std::string* error) {
  using namespace dialog_json_format;
  return Guard(error, [&] {
    const Place at{"event"};
    // *event and *timed are written only after the whole event has been read; timed may be null.
    ScriptEvent s = ReadEvent(ParseBounded(json, at), at);
    *event = std::move(s.event);
    if (timed) *timed = s.timed;
  });
}

bool ReadDialogScript(std::string_view json, DialogScript* script, std::string* error) {
  using namespace dialog_json_format;
  return Guard(error, [&] {
    const Place at{"script"};
    const Json j = ParseBounded(json, at);
    ReadArray(j, at, kMaxScriptAnswers);
    // Answers are read into a local and moved out only at the end, so a failure leaves *script as
    // it was.
    DialogScript read;
    for (std::size_t i = 0; i < j.size(); ++i) read.answers.push_back(ReadAnswer(j[i], at.Index(i)));
    *script = std::move(read);
  });
}

bool LoadDialogScript(const std::string& path, DialogScript* script, std::string* error) {
  // The file is read in binary, so the bytes and the offsets in parse messages match the file
  // exactly.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be opened";
    return false;
  }
  std::string text;
  try {
    char buf[65536];
    // A short final read fails but still sets gcount. A 70000-byte file reads 65536 bytes, then
    // 4464 that are appended, and then stops when gcount is 0.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
      text.append(buf, std::size_t(in.gcount()));
      // Reading stops just past the limit, so a huge file is never read whole and ReadDialogScript
      // reports the oversize.
      if (text.size() > kMaxDialogJsonBytes) break;  // the reader names the size
    }
  } catch (const std::bad_alloc&) {
    if (error) *error = path + ": out of memory";
    return false;
  }
  // bad() signals a read error; reaching end of file only sets eof and fail.
  if (in.bad()) {
    if (error) *error = path + ": cannot be read";
    return false;
  }
  if (!ReadDialogScript(text, script, error)) {
    // The path is put in front of the reader's message, giving the file name followed by the Place
    // path of the failure.
    if (error) *error = path + ": " + *error;
    return false;
  }
  return true;
}
