// The dialog state as JSON and events and scripts read from JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hostapp/dialogs/dialog_json.h"

namespace {

using nlohmann::json;

// The dialog owns the item through a unique_ptr, so the returned pointer stays valid as the vector
// grows.
HostItemObject* AddItem(HostDialogObject* d, std::int32_t id, DialogItemKind kind, const char* label,
                        HostRect bounds) {
  auto item = std::make_unique<HostItemObject>();
  item->dialog = d;
  item->id = id;
  item->kind = kind;
  item->label = label;
  item->bounds = bounds;
  d->items.push_back(std::move(item));
  return d->items.back().get();
}

// Entries are owned by their list in the same way, and keep a pointer back to it.
HostEntryObject* AddEntry(HostListObject* list, const char* text, std::int32_t id, bool selected) {
  auto e = std::make_unique<HostEntryObject>();
  e->list = list;
  e->text = text;
  e->id = id;
  e->selected = selected;
  list->entries.push_back(std::move(e));
  return list->entries.back().get();
}

// Every list of a tree, nested ones included, points to the same tree item, as the sample below
// shows.
std::unique_ptr<HostListObject> NewList(HostItemObject* item, bool hierarchical) {
  auto list = std::make_unique<HostListObject>();
  list->item = item;
  list->hierarchical = hierarchical;
  return list;
}

// A dialog with an item of every kind that carries a value of its own and a
// display list with an operation of every kind.
std::unique_ptr<HostDialogObject> SampleDialog() {
  auto d = std::make_unique<HostDialogObject>();
  d->name = "Sample";
  d->resourceId = 111;
  d->caption = "Sample \xff caption";  // not UTF-8
  d->width = 400;
  d->height = 300;
  AddItem(d.get(), 1, DialogItemKind::kDefaultButton, "OK", {300, 260, 380, 284});
  HostItemObject* box = AddItem(d.get(), 1003, DialogItemKind::kCheckBox, "Delete", {10, 260, 100, 280});
  box->boolean = true;
  HostItemObject* radio = AddItem(d.get(), 1004, DialogItemKind::kRadio, "Hard", {10, 230, 100, 250});
  radio->group = "edge";
  HostItemObject* slider = AddItem(d.get(), 1010, DialogItemKind::kSlider, "", {10, 10, 210, 30});
  // 0.3f is not exactly 0.3 as a double, which lets the state test check that floats are written
  // as the shortest decimal.
  slider->value = 0.3f;
  slider->minimum = 0;
  slider->maximum = 1000;
  slider->enabled = false;
  HostItemObject* field = AddItem(d.get(), 1005, DialogItemKind::kTextField, "", {10, 40, 210, 60});
  field->text = "Glow \"12\"";
  field->textSelected = true;
  field->visible = false;
  HostItemObject* icon = AddItem(d.get(), 1020, DialogItemKind::kIcon, "", {220, 10, 252, 42});
  icon->iconId = 130;
  HostItemObject* list = AddItem(d.get(), 1032, DialogItemKind::kList, "", {220, 50, 380, 150});
  list->list = NewList(list, false);
  AddEntry(list->list.get(), "Blur", 4, false);
  AddEntry(list->list.get(), "Noise", 5, true);
  HostItemObject* tree = AddItem(d.get(), 1033, DialogItemKind::kHierarchyList, "", {10, 70, 210, 220});
  tree->list = NewList(tree, true);
  AddEntry(tree->list.get(), "Outline", 7, false);
  HostEntryObject* parent = AddEntry(tree->list.get(), "Composite", 8, false);
  parent->expanded = true;
  parent->children = NewList(tree, true);
  // A child list points back to the entry that holds it.
  parent->children->parent = parent;
  AddEntry(parent->children.get(), "Stars", 9, true);

  DrawOp op;
  op.kind = DrawOp::Kind::kColor;
  op.colour = {65535, 257 * 128, 0};
  d->display.push_back(op);
  for (DrawOp::Kind k : {DrawOp::Kind::kFillRect, DrawOp::Kind::kFrameRect, DrawOp::Kind::kFrameOval}) {
    DrawOp r;
    r.kind = k;
    r.rect = {1, 2, 30, 40};
    d->display.push_back(r);
  }
  for (DrawOp::Kind k : {DrawOp::Kind::kLine, DrawOp::Kind::kFillPolygon, DrawOp::Kind::kFramePolygon}) {
    DrawOp p;
    p.kind = k;
    p.points = {{0, 0}, {5, -3}, {7, 9}};
    d->display.push_back(p);
  }
  // Pictures of 1, 2 and 3 pixels: 4, 8 and 12 bytes leave every padding of base64.
  for (std::int32_t w = 1; w <= 3; ++w) {
    DrawOp pic;
    pic.kind = DrawOp::Kind::kPicture;
    // The picture's rect is as wide as its pixel count, and each pixel takes four bytes.
    pic.rect = {50, 60, 50 + w, 61};
    pic.width = w;
    pic.height = 1;
    // The bytes differ by position and by picture, so a shifted or misplaced byte changes the
    // decoded result.
    for (std::int32_t i = 0; i < 4 * w; ++i) pic.pixels.push_back(std::uint8_t(i * 67 + w));
    d->display.push_back(pic);
  }
  DrawOp ic;
  ic.kind = DrawOp::Kind::kIcon;
  ic.rect = {220, 10, 252, 42};
  ic.iconId = 130;
  d->display.push_back(ic);
  return d;
}

// Each character adds six bits to `bits`. Whenever eight or more are pending, the top eight are
// emitted as a byte, so two characters give one byte and leave four bits unused. Reading stops at
// the first '='.
std::vector<std::uint8_t> DecodeBase64(const std::string& s) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::vector<std::uint8_t> out;
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : s) {
    if (c == '=') break;
    int v = value(c);
    EXPECT_GE(v, 0) << "bad base64 character " << c;
    bits = (bits << 6) | std::uint32_t(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(std::uint8_t(bits >> count));
    }
  }
  // A length that is a multiple of four means the writer kept its '=' padding.
  EXPECT_EQ(s.size() % 4, 0u);
  return out;
}

// Rects are written as the array left, top, right, bottom.
json Rect(const HostRect& r) { return json::array({r.left, r.top, r.right, r.bottom}); }

// Checks entries recursively: "expanded" appears only in hierarchical lists, and "children" only
// where an entry has a child list.
void ExpectEntries(const json& j, const HostListObject& list) {
  ASSERT_TRUE(j.is_array());
  ASSERT_EQ(j.size(), list.entries.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    const HostEntryObject& e = *list.entries[i];
    EXPECT_EQ(j[i]["text"], e.text);
    EXPECT_EQ(j[i]["id"], e.id);
    EXPECT_EQ(j[i]["selected"], e.selected);
    EXPECT_EQ(j[i].contains("expanded"), list.hierarchical);
    if (list.hierarchical) {
      EXPECT_EQ(j[i]["expanded"], e.expanded);
    }
    EXPECT_EQ(j[i].contains("children"), e.children != nullptr);
    if (e.children) ExpectEntries(j[i]["children"], *e.children);
  }
}

TEST(DialogJsonTest, StateCarriesEveryItemAndDrawing) {
  auto d = SampleDialog();
  const json j = json::parse(DialogStateJson(*d));
  EXPECT_EQ(j["dialog"], d->name);
  EXPECT_EQ(j["resource"], d->resourceId);
  EXPECT_EQ(j["caption"], "Sample \xef\xbf\xbd caption");  // the bad byte replaced
  EXPECT_EQ(j["width"], d->width);
  EXPECT_EQ(j["height"], d->height);
  EXPECT_EQ(j["ended"], false);
  // The end item is written only once the dialog has ended, as the end of this test shows.
  EXPECT_FALSE(j.contains("endItem"));

  ASSERT_EQ(j["items"].size(), d->items.size());
  for (std::size_t i = 0; i < d->items.size(); ++i) {
    const HostItemObject& item = *d->items[i];
    const json& ji = j["items"][i];
    SCOPED_TRACE(item.id);
    EXPECT_EQ(ji["id"], item.id);
    EXPECT_EQ(ji["kind"], DialogItemKindName(item.kind));
    EXPECT_EQ(ji["label"], item.label);
    EXPECT_EQ(ji["rect"], Rect(item.bounds));
    EXPECT_EQ(ji["visible"], item.visible);
    EXPECT_EQ(ji["enabled"], item.enabled);
    // Each kind carries only its own value keys: boolean for check boxes and radios, group for
    // radios, value and bounds for sliders, text for fields, icon for icons, and entries for
    // lists.
    const bool boxed = item.kind == DialogItemKind::kCheckBox || item.kind == DialogItemKind::kRadio;
    EXPECT_EQ(ji.contains("boolean"), boxed);
    if (boxed) {
      EXPECT_EQ(ji["boolean"], item.boolean);
    }
    EXPECT_EQ(ji.contains("group"), item.kind == DialogItemKind::kRadio);
    EXPECT_EQ(ji.contains("value"), item.kind == DialogItemKind::kSlider);
    if (ji.contains("value")) {
      // Floats go out as the shortest decimal that reads back the same.
      EXPECT_EQ(ji["value"].get<double>(), 0.3);
      EXPECT_EQ(float(ji["value"].get<double>()), item.value);
      EXPECT_EQ(ji["minimum"], item.minimum);
      EXPECT_EQ(ji["maximum"], item.maximum);
    }
    EXPECT_EQ(ji.contains("text"), item.kind == DialogItemKind::kTextField);
    if (ji.contains("text")) {
      EXPECT_EQ(ji["text"], item.text);
      EXPECT_EQ(ji["textSelected"], item.textSelected);
    }
    EXPECT_EQ(ji.contains("icon"), item.kind == DialogItemKind::kIcon);
    if (ji.contains("icon")) {
      EXPECT_EQ(ji["icon"], item.iconId);
    }
    EXPECT_EQ(ji.contains("entries"), item.list != nullptr);
    if (item.list) ExpectEntries(ji["entries"], *item.list);
  }

  // The names follow the order in which SampleDialog appends its display operations.
  const char* names[] = {"color", "fillRect", "frameRect", "frameOval", "line", "fillPolygon",
                         "framePolygon", "picture", "picture", "picture", "icon"};
  ASSERT_EQ(j["display"].size(), d->display.size());
  for (std::size_t i = 0; i < d->display.size(); ++i) {
    const DrawOp& op = d->display[i];
    const json& jo = j["display"][i];
    SCOPED_TRACE(i);
    EXPECT_EQ(jo["op"], names[i]);
    switch (op.kind) {
      case DrawOp::Kind::kColor:
        EXPECT_EQ(jo["rgb"], json::array({op.colour.red, op.colour.green, op.colour.blue}));
        break;
      case DrawOp::Kind::kLine:
      case DrawOp::Kind::kFillPolygon:
      case DrawOp::Kind::kFramePolygon:
        ASSERT_EQ(jo["points"].size(), op.points.size());
        for (std::size_t k = 0; k < op.points.size(); ++k)
          EXPECT_EQ(jo["points"][k], json::array({op.points[k].x, op.points[k].y}));
        break;
      case DrawOp::Kind::kPicture:
        EXPECT_EQ(jo["rect"], Rect(op.rect));
        EXPECT_EQ(jo["width"], op.width);
        EXPECT_EQ(jo["height"], op.height);
        // Pixels travel as base64 text and are compared after decoding.
        EXPECT_EQ(DecodeBase64(jo["pixels"]), op.pixels);
        break;
      case DrawOp::Kind::kIcon:
        EXPECT_EQ(jo["rect"], Rect(op.rect));
        EXPECT_EQ(jo["icon"], op.iconId);
        break;
      // The rect fill, rect frame and oval frame operations carry only their rect.
      default:
        EXPECT_EQ(jo["rect"], Rect(op.rect));
    }
  }

  d->ended = true;
  d->endItem = 2;
  const json closed = json::parse(DialogStateJson(*d));
  EXPECT_EQ(closed["ended"], true);
  EXPECT_EQ(closed["endItem"], 2);
}

// Entries deeper than any path can reach are left out of the state.
TEST(DialogJsonTest, StateStopsAtTheDeepestReachableEntry) {
  HostDialogObject d;
  HostItemObject* tree = AddItem(&d, 1033, DialogItemKind::kHierarchyList, "", {0, 0, 10, 10});
  tree->list = NewList(tree, true);
  HostListObject* list = tree->list.get();
  // Builds a chain of single entries four levels deeper than kMaxEntryPathDepth.
  for (std::size_t level = 0; level < kMaxEntryPathDepth + 4; ++level) {
    HostEntryObject* e = AddEntry(list, "deeper", std::int32_t(level), false);
    e->children = NewList(tree, true);
    list = e->children.get();
  }
  json j = json::parse(DialogStateJson(d))["items"][0]["entries"];
  std::size_t levels = 0;
  // Follows the first entry's children down; a missing "children" key gives null, which ends the
  // count.
  for (; j.is_array() && !j.empty(); ++levels) j = j[0].contains("children") ? j[0]["children"] : json();
  EXPECT_EQ(levels, kMaxEntryPathDepth);
}

// Events count as equal only if every field the reader can set matches.
bool SameEvent(const DialogEvent& a, const DialogEvent& b) {
  return a.kind == b.kind && a.item == b.item && a.value == b.value &&
         a.intermediate == b.intermediate && a.text == b.text && a.entries == b.entries &&
         a.point.x == b.point.x && a.point.y == b.point.y && a.action == b.action &&
         a.modifiers == b.modifiers && a.time == b.time;
}

TEST(DialogJsonTest, EventsRoundTrip) {
  std::vector<DialogEvent> events;
  DialogEvent e;
  e.kind = DialogEvent::Kind::kClick;
  e.item = 1;
  e.time = 1200;
  events.push_back(e);
  e = {};
  e.kind = DialogEvent::Kind::kSetValue;
  e.item = 1010;
  e.value = 512.25;
  e.intermediate = true;
  events.push_back(e);
  e.intermediate = false;
  // -1e9 is the lowest value the reader accepts, kMaxEventTime the latest time and
  // -kMaxEventCoordinate the lowest coordinate, so the bounds themselves must round-trip.
  e.value = -1e9;
  events.push_back(e);
  e = {};
  e.kind = DialogEvent::Kind::kSetText;
  e.item = -7;
  e.text = "line \"one\"\n\ttwo \xc3\xa9";
  events.push_back(e);
  e = {};
  e.kind = DialogEvent::Kind::kSelectEntries;
  e.item = 1033;
  e.entries = {{0}, {1, 2}, {3, 0, 5}};
  e.time = kMaxEventTime;
  events.push_back(e);
  // An empty selection is written and read back as well.
  e.entries.clear();
  events.push_back(e);
  for (std::int32_t action : {kMouseDown, kMouseDrag, kMouseUp}) {
    e = {};
    e.kind = DialogEvent::Kind::kMouse;
    e.point = {-kMaxEventCoordinate, 20};
    e.action = action;
    // Modifiers are bit flags and combine by or.
    e.modifiers = action == kMouseDown ? kAltKey : kShiftKey | kControlKey | kAltKey;
    e.time = 99;
    events.push_back(e);
  }
  e = {};
  e.kind = DialogEvent::Kind::kClose;
  events.push_back(e);

  for (const DialogEvent& sent : events) {
    const std::string text = DialogEventJson(sent);
    DialogEvent read;
    bool timed = false;
    std::string error;
    ASSERT_TRUE(ReadDialogEvent(text, &read, &timed, &error)) << text << ": " << error;
    // Even events whose time was left at 0 read back as timed.
    EXPECT_TRUE(timed);
    EXPECT_TRUE(SameEvent(sent, read)) << text;
  }
}

TEST(DialogJsonTest, ReadsTheEventsFrontEndsSend) {
  struct Case {
    const char* text;
    DialogEvent::Kind kind;
    std::int32_t item;
    bool timed;
  } cases[] = {
      {R"({"type":"click","item":1})", DialogEvent::Kind::kClick, 1, false},
      {R"({"type":"set","item":1010,"value":500,"dragging":true})", DialogEvent::Kind::kSetValue, 1010, false},
      {R"({"type":"set","item":1003,"value":true})", DialogEvent::Kind::kSetValue, 1003, false},
      {R"({"type":"text","item":1005,"text":"12"})", DialogEvent::Kind::kSetText, 1005, false},
      {R"({"type":"select","item":1033,"entries":[[0],[1,2]]})", DialogEvent::Kind::kSelectEntries, 1033, false},
      {R"({"type":"mouse","x":10,"y":20,"action":"down","modifiers":["alt"],"time":1200})",
       DialogEvent::Kind::kMouse, 0, true},
      {R"({"type":"close"})", DialogEvent::Kind::kClose, 0, false},
  };
  for (const Case& c : cases) {
    DialogEvent e;
    e.time = 77;  // replaced: an event without a time reads as 0
    // The flag starts opposite to the expected answer, so the reader must set it either way.
    bool timed = !c.timed;
    std::string error;
    ASSERT_TRUE(ReadDialogEvent(c.text, &e, &timed, &error)) << c.text << ": " << error;
    EXPECT_EQ(e.kind, c.kind) << c.text;
    EXPECT_EQ(e.item, c.item) << c.text;
    EXPECT_EQ(timed, c.timed) << c.text;
    EXPECT_EQ(e.time, c.timed ? 1200 : 0) << c.text;
  }
  DialogEvent e;
  // Null pointers for the timed flag and the error are accepted.
  ASSERT_TRUE(ReadDialogEvent(cases[1].text, &e, nullptr, nullptr));
  EXPECT_EQ(e.value, 500);
  EXPECT_TRUE(e.intermediate);
  ASSERT_TRUE(ReadDialogEvent(cases[2].text, &e, nullptr, nullptr));
  // A boolean value is read as the number 1.
  EXPECT_EQ(e.value, 1);
  ASSERT_TRUE(ReadDialogEvent(cases[4].text, &e, nullptr, nullptr));
  EXPECT_EQ(e.entries, (std::vector<std::vector<std::int32_t>>{{0}, {1, 2}}));
  ASSERT_TRUE(ReadDialogEvent(cases[5].text, &e, nullptr, nullptr));
  EXPECT_EQ(e.point.x, 10);
  EXPECT_EQ(e.point.y, 20);
  EXPECT_EQ(e.action, kMouseDown);
  EXPECT_EQ(e.modifiers, kAltKey);
}

// Nested(3) gives "[[[]]]": depth levels of empty arrays.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(DialogJsonTest, BadEventsGetOneLineNamingThePlace) {
  // 4097 bytes of text, one over the 4096-byte limit.
  const std::string longText = R"({"type":"text","item":1,"text":")" + std::string(4097, 'a') + "\"}";
  std::string manyEntries = R"({"type":"select","item":1,"entries":[)";
  // i runs from 0 to 4096, giving 4097 entry paths, one over the limit.
  for (int i = 0; i <= 4096; ++i) manyEntries += i ? ",[0]" : "[0]";
  manyEntries += "]}";
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"{\"type\":\"click\",\n \"item\": 1,,}", "event: malformed JSON at line 2, column 12"},
      {"", "event: malformed JSON at line 1, column 1"},
      {"[1]", "event: expected an event object"},
      {R"({"item":1})", "event: missing \"type\""},
      {R"({"type":3})", "event.type: expected a string"},
      {R"({"type":"doubleclick","item":1})", "event.type: unknown event type \"doubleclick\""},
      {R"({"type":"click"})", "event: missing \"item\""},
      {R"({"type":"click","item":1,"value":3})", "event: unknown key \"value\""},
      {R"({"type":"click","item":"1"})", "event.item: expected a whole number"},
      {R"({"type":"click","item":2147483648})", "event.item: out of range -2147483648..2147483647"},
      {R"({"type":"click","item":18446744073709551615})",
       "event.item: out of range -2147483648..2147483647"},
      {R"({"type":"click","item":1.5})", "event.item: expected a whole number"},
      {R"({"type":"set","item":1})", "event: missing \"value\""},
      {R"({"type":"set","item":1,"value":1e10})", "event.value: number out of range -1e9..1e9"},
      {R"({"type":"set","item":1,"value":1e400})", "event: malformed JSON: a number too large to read"},
      {R"({"type":"set","item":1,"value":"5"})", "event.value: expected a number"},
      {R"({"type":"set","item":1,"value":5,"dragging":1})", "event.dragging: expected true or false"},
      {R"({"type":"text","item":1,"text":null})", "event.text: expected a string"},
      {longText, "event.text: text longer than 4096 bytes"},
      {R"({"type":"select","item":1,"entries":[[]]})", "event.entries[0]: an empty entry path"},
      {R"({"type":"select","item":1,"entries":[[0],[1,-2]]})", "event.entries[1][1]: out of range 0..2147483647"},
      {R"({"type":"select","item":1,"entries":[[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]]})",
       "event.entries[0]: more than 16 elements"},
      {manyEntries, "event.entries: more than 4096 elements"},
      {R"({"type":"select","item":1,"entries":)" + Nested(16) + "}", "event: nested more than 16 levels deep"},
      {R"({"type":"mouse","x":1,"y":2})", "event: missing \"action\""},
      {R"({"type":"mouse","x":1,"y":2,"action":"click"})", "event.action: expected \"down\", \"drag\" or \"up\""},
      {R"({"type":"mouse","x":1048577,"y":2,"action":"up"})", "event.x: out of range -1048576..1048576"},
      {R"({"type":"mouse","x":1,"y":2,"action":"up","modifiers":["meta"]})", "event.modifiers[0]: unknown modifier \"meta\""},
      {R"({"type":"mouse","x":1,"y":2,"action":"up","item":4})", "event: unknown key \"item\""},
      {R"({"type":"close","time":-1})", "event.time: out of range 0..1000000000000000"},
      {R"({"type":"close","bad\nkey":0})", "event: unknown key \"bad?key\""},
  };
  // Each message names the path from "event" to the offending value. A number too large even to
  // parse, as 1e400, fails in the JSON reading rather than in the range check.
  for (const Case& c : cases) {
    DialogEvent e;
    std::string error;
    EXPECT_FALSE(ReadDialogEvent(c.text, &e, nullptr, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text.substr(0, 80);
    // Even a key holding a line break is reported on one line, as the "bad?key" case expects.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(DialogJsonTest, ReadsScripts) {
  const char* text = R"([
    {"dialog": "Preset Name",
     "events": [{"type": "text", "item": 1005, "text": "Glow"}, {"type": "click", "item": 9, "time": 40}],
     "expect": [{"item": 1005, "text": "Glow", "enabled": true},
                {"item": 1010, "value": 500, "boolean": false, "visible": true, "selected": [[1, 0]]}],
     "end": "Cancel"},
    {"dialog": "Color"}])";
  DialogScript script;
  std::string error;
  // An answer without "end" ends with OK, while "Cancel" clears endWithOk. An expectation sets a
  // has-flag only for the keys it gives.
  ASSERT_TRUE(ReadDialogScript(text, &script, &error)) << error;
  ASSERT_EQ(script.answers.size(), 2u);
  const DialogAnswer& a = script.answers[0];
  EXPECT_EQ(a.dialog, "Preset Name");
  ASSERT_EQ(a.events.size(), 2u);
  EXPECT_EQ(a.events[0].event.kind, DialogEvent::Kind::kSetText);
  // Only events that give a time are marked timed.
  EXPECT_FALSE(a.events[0].timed);
  EXPECT_TRUE(a.events[1].timed);
  EXPECT_EQ(a.events[1].event.time, 40);
  ASSERT_EQ(a.expectations.size(), 2u);
  const ItemExpectation& x = a.expectations[0];
  EXPECT_TRUE(x.hasText && x.hasEnabled && x.enabled);
  EXPECT_FALSE(x.hasValue || x.hasBoolean || x.hasVisible || x.hasSelected);
  EXPECT_EQ(x.text, "Glow");
  const ItemExpectation& y = a.expectations[1];
  EXPECT_TRUE(y.hasValue && y.hasBoolean && y.hasVisible && y.hasSelected);
  EXPECT_FALSE(y.hasText || y.hasEnabled);
  EXPECT_EQ(y.value, 500);
  EXPECT_EQ(y.selected, (std::vector<std::vector<std::int32_t>>{{1, 0}}));
  EXPECT_FALSE(a.endWithOk);
  EXPECT_EQ(script.answers[1].dialog, "Color");
  EXPECT_TRUE(script.answers[1].events.empty());
  EXPECT_TRUE(script.answers[1].endWithOk);
}

// Script errors name the path from "script" through answer and event indices, as
// "script[1].events[1].value". The nesting limit counts the event object itself: Nested(16) inside
// an event is 17 levels, as is Nested(17) alone.
TEST(DialogJsonTest, BadScriptsGetOneLineNamingThePlace) {
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"[{\"dialog\": \"A\"}", "script: malformed JSON at line 1, column 17"},
      {R"({"dialog": "A"})", "script: expected an array"},
      {R"([{"events": []}])", "script[0]: missing \"dialog\""},
      {R"([{"dialog": "A", "answer": 1}])", "script[0]: unknown key \"answer\""},
      {R"([{"dialog": "A", "end": "Yes"}])", "script[0].end: expected \"OK\" or \"Cancel\""},
      {R"([{"dialog": "A"}, {"dialog": "B", "events": [{"type": "click", "item": 1}, {"type": "set", "item": 2, "value": -1e300}]}])",
       "script[1].events[1].value: number out of range -1e9..1e9"},
      {R"([{"dialog": "A", "expect": [{"item": 3}]}])", "script[0].expect[0]: expects nothing of the item"},
      {R"([{"dialog": "A", "expect": [{"item": 3, "checked": true}]}])",
       "script[0].expect[0]: unknown key \"checked\""},
      {R"([{"dialog": "A", "expect": [{"item": 3, "selected": [[0, 1e3]]}]}])",
       "script[0].expect[0].selected[0][1]: expected a whole number"},
      {R"([{"dialog": "A", "events": {"type": "close"}}])", "script[0].events: expected an array"},
      {Nested(17), "script: nested more than 16 levels deep"},
      {std::string(kMaxDialogJsonBytes + 1, ' '), "script: longer than 16777216 bytes"},
  };
  for (const Case& c : cases) {
    DialogScript script;
    script.answers.emplace_back();  // a failed read leaves the script as it was
    std::string error;
    EXPECT_FALSE(ReadDialogScript(c.text, &script, &error)) << c.text.substr(0, 80);
    EXPECT_EQ(error, c.error) << c.text.substr(0, 80);
    // Every failed read, including those at the first error, leaves the one preset answer
    // untouched.
    EXPECT_EQ(script.answers.size(), 1u);
  }
}

}  // namespace
