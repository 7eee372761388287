// Reads the plug-in's resource file. The file is JSON:
//
//   {
//     "dialogs": [
//       { "id": 108, "caption": "Outline", "width": 200, "height": 120,
//         "items": [
//           { "id": 1, "kind": "defaultButton", "label": "OK", "rect": [140, 7, 193, 19] },
//           { "id": 1029, "kind": "radio", "label": "Inside", "group": "placement",
//             "rect": [7, 40, 60, 52] },
//           { "id": 1010, "kind": "slider", "min": 0, "max": 1000, "rect": [...] },
//           { "id": 1200, "kind": "icon", "icon": 121, "rect": [...] } ] } ],
//     "strings": [ { "list": 16000, "index": 8, "text": "Contour Gradient" } ],
//     "icons": [
//       { "id": 121, "width": 4, "height": 2,
//         "palette": { ".": "#00000000", "Y": "#ffd000" },
//         "rows": [ ".YY.", "YYYY" ] } ]
//   }
//
// Dialogs: id 0..65535, a caption, width and height in dialog units (1..4096)
// and at most 256 items. Items: "id" (-1..65535, default -1: a label nobody
// looks up; other ids at most once per dialog), "kind" (a name of
// DialogItemKindName; hierarchy lists are created at run time and cannot be
// declared), "label" (default empty), "rect" [left, top, right, bottom] in
// dialog units, each 0..4096, left < right and top < bottom. Radios, and only
// radios, name the "group" they are exclusive in. Sliders and integer fields
// may give "min" and "max" (both, min <= max, each within +-1e6). Icon items,
// and only they, name the icon resource they show with "icon".
//
// Strings: at most 4096 entries, each a list id (0..65535), an index
// (0..65535) and a text; a (list, index) pair at most once.
//
// Icons: at most 256, id 0..65535, sides 1..256. The picture is drawn with
// characters: "rows" holds `height` strings of `width` characters each, top
// row first, and "palette" maps each character used to a colour "#rrggbb"
// (opaque) or "#rrggbbaa". As in every picture of the plug-in, colour is
// premultiplied by alpha, so no channel may exceed the alpha ("#00000000" is
// the transparent pixel). The pixels are stored as blue, green, red, alpha.
//
// Every text (caption, label, group, string, palette key) is at most 1024
// bytes; a dialog or icon id appears once; an unknown field is an error, so a
// misspelt field is not silently dropped. Errors are one line naming the
// place: "dialog 108, item 1013: unknown kind \"swatch\"".
#include "hostapp/dialogs/dialog_resource.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <new>
#include <nlohmann/json.hpp>

#include "hostapp/dialogs/json_depth.h"

namespace {

using ResourceJson = nlohmann::json;

constexpr std::size_t kMaxResourceFileBytes = 16u << 20;
constexpr int kMaxResourceNesting = 16;
constexpr std::size_t kMaxResourceDialogs = 256;
constexpr std::size_t kMaxResourceItems = 256;
constexpr std::size_t kMaxResourceStrings = 4096;
constexpr std::size_t kMaxResourceIcons = 256;
constexpr std::size_t kMaxResourceTextBytes = 1024;
constexpr std::int64_t kMaxResourceId = 65535;
constexpr std::int64_t kMaxResourceCoordinate = 4096;
constexpr std::int64_t kMaxResourceIconSide = 256;
constexpr double kMaxResourceItemRange = 1e6;

struct ItemKindNameEntry {
  DialogItemKind kind;
  const char* name;
};

constexpr ItemKindNameEntry kItemKindNames[] = {
    {DialogItemKind::kButton, "button"},
    {DialogItemKind::kDefaultButton, "defaultButton"},
    {DialogItemKind::kCheckBox, "checkBox"},
    {DialogItemKind::kRadio, "radio"},
    {DialogItemKind::kStaticText, "staticText"},
    {DialogItemKind::kTextField, "textField"},
    {DialogItemKind::kIntegerField, "integerField"},
    {DialogItemKind::kSlider, "slider"},
    {DialogItemKind::kList, "list"},
    {DialogItemKind::kComboBox, "comboBox"},
    {DialogItemKind::kHierarchyList, "hierarchyList"},
    {DialogItemKind::kGroupBox, "groupBox"},
    {DialogItemKind::kPicture, "picture"},
    {DialogItemKind::kIcon, "icon"},
    {DialogItemKind::kColorField, "colorField"},
};

// Raised with a message that already names its place; caught at the top.
struct ResourceReadError {
  std::string message;
};

[[noreturn]] void FailResource(const std::string& place, const std::string& what) {
  throw ResourceReadError{place.empty() ? what : place + ": " + what};
}

// Text from the file quoted for a message: control characters become '?'
// so the message stays one line, and long texts are cut.
std::string QuoteResourceText(const std::string& text) {
  constexpr std::size_t kShown = 40;
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    out += (c < 0x20 || c == 0x7F) ? '?' : char(c);
  }
  if (text.size() > kShown) out += "...";
  return out + "\"";
}

// Fails unless every key of the object is one of `known`.
void RequireKnownResourceFields(const ResourceJson& object, std::initializer_list<const char*> known,
                                const std::string& place) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const bool isKnown =
        std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
    if (!isKnown) FailResource(place, "unknown field " + QuoteResourceText(it.key()));
  }
}

const ResourceJson& RequireResourceObject(const ResourceJson& v, const std::string& place) {
  if (!v.is_object()) FailResource(place, "expected an object");
  return v;
}

const ResourceJson& RequireResourceField(const ResourceJson& object, const char* name,
                                         const std::string& place) {
  auto it = object.find(name);
  if (it == object.end()) FailResource(place, std::string("missing \"") + name + "\"");
  return *it;
}

const ResourceJson& RequireResourceArray(const ResourceJson& v, std::size_t most, const char* what,
                                         const std::string& place) {
  if (!v.is_array()) FailResource(place, std::string("\"") + what + "\" is not an array");
  if (v.size() > most) {
    FailResource(place, std::string("more than ") + std::to_string(most) + " " + what);
  }
  return v;
}

std::int32_t ReadResourceInt(const ResourceJson& v, std::int64_t low, std::int64_t high, const char* what,
                             const std::string& place) {
  // The parser keeps non-negative whole numbers unsigned; those beyond the
  // signed range are out of every range here anyway.
  std::int64_t n = low - 1;
  if (v.is_number_unsigned()) {
    n = std::int64_t(std::min<std::uint64_t>(v.get<std::uint64_t>(), std::uint64_t(high) + 1));
  } else if (v.is_number_integer()) {
    n = v.get<std::int64_t>();
  }
  if (n < low || n > high) {
    FailResource(place, std::string("\"") + what + "\" must be a whole number from " + std::to_string(low) +
                            " to " + std::to_string(high));
  }
  return std::int32_t(n);
}

std::string ReadResourceText(const ResourceJson& v, const char* what, const std::string& place) {
  if (!v.is_string()) FailResource(place, std::string("\"") + what + "\" is not a string");
  const std::string& text = v.get_ref<const std::string&>();
  if (text.size() > kMaxResourceTextBytes) {
    FailResource(place, std::string("\"") + what + "\" longer than " + std::to_string(kMaxResourceTextBytes) +
                            " bytes");
  }
  return text;
}

float ReadItemRangeEnd(const ResourceJson& v, const char* what, const std::string& place) {
  const double d = v.is_number() ? v.get<double>() : 2 * kMaxResourceItemRange;
  if (!(d >= -kMaxResourceItemRange && d <= kMaxResourceItemRange)) {
    FailResource(place, std::string("\"") + what + "\" must be a number within +-1e6");
  }
  return float(d);
}

HostRect ReadItemResourceRect(const ResourceJson& v, const std::string& place) {
  if (!v.is_array() || v.size() != 4) FailResource(place, "\"rect\" must be [left, top, right, bottom]");
  std::int32_t c[4];
  for (std::size_t i = 0; i < 4; ++i) c[i] = ReadResourceInt(v[i], 0, kMaxResourceCoordinate, "rect", place);
  if (c[0] >= c[2] || c[1] >= c[3]) FailResource(place, "\"rect\" is empty (left < right and top < bottom)");
  return HostRect{c[0], c[1], c[2], c[3]};
}

std::string ItemResourcePlace(const std::string& dialogPlace, std::int32_t id, std::size_t index) {
  return dialogPlace + (id != -1 ? ", item " + std::to_string(id) : ", items[" + std::to_string(index) + "]");
}

DialogItemResource ReadItemResource(const ResourceJson& v, const std::string& dialogPlace,
                                    std::size_t index) {
  DialogItemResource item;
  std::string place = ItemResourcePlace(dialogPlace, -1, index);
  RequireResourceObject(v, place);
  if (v.contains("id")) {
    item.id = ReadResourceInt(v["id"], -1, kMaxResourceId, "id", place);
    place = ItemResourcePlace(dialogPlace, item.id, index);
  }
  RequireKnownResourceFields(v, {"id", "kind", "label", "rect", "group", "min", "max", "icon"}, place);
  const std::string kindName = ReadResourceText(RequireResourceField(v, "kind", place), "kind", place);
  if (!DialogItemKindFromName(kindName, &item.kind)) {
    FailResource(place, "unknown kind " + QuoteResourceText(kindName));
  }
  if (item.kind == DialogItemKind::kHierarchyList) {
    FailResource(place, "hierarchy lists are created at run time, not declared");
  }
  if (v.contains("label")) item.label = ReadResourceText(v["label"], "label", place);
  item.rect = ReadItemResourceRect(RequireResourceField(v, "rect", place), place);

  const bool radio = item.kind == DialogItemKind::kRadio;
  if (radio != v.contains("group")) {
    FailResource(place, radio ? "a radio needs a \"group\"" : "only radios have a \"group\"");
  }
  if (radio) {
    item.group = ReadResourceText(v["group"], "group", place);
    if (item.group.empty()) FailResource(place, "\"group\" is empty");
  }

  const bool ranged = item.kind == DialogItemKind::kSlider || item.kind == DialogItemKind::kIntegerField;
  const bool hasMin = v.contains("min"), hasMax = v.contains("max");
  if ((hasMin || hasMax) && !ranged) FailResource(place, "only sliders and integer fields have a range");
  if (hasMin != hasMax) FailResource(place, "a range needs both \"min\" and \"max\"");
  if (hasMin) {
    item.minimum = ReadItemRangeEnd(v["min"], "min", place);
    item.maximum = ReadItemRangeEnd(v["max"], "max", place);
    if (item.minimum > item.maximum) FailResource(place, "\"min\" is above \"max\"");
  }

  const bool icon = item.kind == DialogItemKind::kIcon;
  if (icon != v.contains("icon")) {
    FailResource(place, icon ? "an icon item needs \"icon\"" : "only icon items have \"icon\"");
  }
  if (icon) item.iconId = ReadResourceInt(v["icon"], 0, kMaxResourceId, "icon", place);
  return item;
}

DialogResource ReadDialogResource(const ResourceJson& v, std::size_t index) {
  DialogResource dialog;
  std::string place = "dialogs[" + std::to_string(index) + "]";
  RequireResourceObject(v, place);
  dialog.id = ReadResourceInt(RequireResourceField(v, "id", place), 0, kMaxResourceId, "id", place);
  place = "dialog " + std::to_string(dialog.id);
  RequireKnownResourceFields(v, {"id", "caption", "width", "height", "items"}, place);
  dialog.caption = ReadResourceText(RequireResourceField(v, "caption", place), "caption", place);
  dialog.width =
      ReadResourceInt(RequireResourceField(v, "width", place), 1, kMaxResourceCoordinate, "width", place);
  dialog.height =
      ReadResourceInt(RequireResourceField(v, "height", place), 1, kMaxResourceCoordinate, "height", place);
  const ResourceJson& items =
      RequireResourceArray(RequireResourceField(v, "items", place), kMaxResourceItems, "items", place);
  dialog.items.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    DialogItemResource item = ReadItemResource(items[i], place, i);
    const bool taken =
        item.id != -1 && std::any_of(dialog.items.begin(), dialog.items.end(),
                                     [&](const DialogItemResource& o) { return o.id == item.id; });
    if (taken) FailResource(ItemResourcePlace(place, item.id, i), "id used twice");
    dialog.items.push_back(std::move(item));
  }
  return dialog;
}

void ReadStringResource(const ResourceJson& v, std::size_t index, PluginResources* resources) {
  std::string place = "strings[" + std::to_string(index) + "]";
  RequireResourceObject(v, place);
  RequireKnownResourceFields(v, {"list", "index", "text"}, place);
  const std::int32_t list =
      ReadResourceInt(RequireResourceField(v, "list", place), 0, kMaxResourceId, "list", place);
  const std::int32_t at =
      ReadResourceInt(RequireResourceField(v, "index", place), 0, kMaxResourceId, "index", place);
  place = "string " + std::to_string(list) + "/" + std::to_string(at);
  std::string text = ReadResourceText(RequireResourceField(v, "text", place), "text", place);
  if (!resources->strings.emplace(std::make_pair(list, at), std::move(text)).second) {
    FailResource(place, "given twice");
  }
}

int IconHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa" as the pixel bytes blue, green, red, alpha.
std::array<std::uint8_t, 4> ReadIconPaletteColour(const ResourceJson& v, const std::string& place) {
  const std::string text = v.is_string() ? v.get<std::string>() : std::string();
  const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
  std::uint8_t rgba[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; shaped && 1 + 2 * i < text.size(); ++i) {
    const int high = IconHexDigit(text[1 + 2 * i]), low = IconHexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0)
      FailResource(place, "colour " + QuoteResourceText(text) + " is not #rrggbb or #rrggbbaa");
    rgba[i] = std::uint8_t(high * 16 + low);
  }
  if (!shaped) FailResource(place, "a colour must be \"#rrggbb\" or \"#rrggbbaa\"");
  if (std::max({rgba[0], rgba[1], rgba[2]}) > rgba[3]) {
    FailResource(place, "colour " + QuoteResourceText(text) +
                            " has a channel above its alpha (colour is premultiplied)");
  }
  return {rgba[2], rgba[1], rgba[0], rgba[3]};
}

IconResource ReadIconResource(const ResourceJson& v, std::size_t index) {
  IconResource icon;
  std::string place = "icons[" + std::to_string(index) + "]";
  RequireResourceObject(v, place);
  icon.id = ReadResourceInt(RequireResourceField(v, "id", place), 0, kMaxResourceId, "id", place);
  place = "icon " + std::to_string(icon.id);
  RequireKnownResourceFields(v, {"id", "width", "height", "palette", "rows"}, place);
  icon.width =
      ReadResourceInt(RequireResourceField(v, "width", place), 1, kMaxResourceIconSide, "width", place);
  icon.height =
      ReadResourceInt(RequireResourceField(v, "height", place), 1, kMaxResourceIconSide, "height", place);

  // One colour per byte value; the palette's keys are single characters.
  std::array<std::array<std::uint8_t, 4>, 256> colours{};
  std::array<bool, 256> defined{};
  const ResourceJson& palette =
      RequireResourceObject(RequireResourceField(v, "palette", place), place + ", palette");
  for (auto it = palette.begin(); it != palette.end(); ++it) {
    if (it.key().size() != 1) {
      FailResource(place + ", palette", "key " + QuoteResourceText(it.key()) + " is not one character");
    }
    const unsigned char key = static_cast<unsigned char>(it.key()[0]);
    colours[key] = ReadIconPaletteColour(it.value(), place + ", palette " + QuoteResourceText(it.key()));
    defined[key] = true;
  }

  const ResourceJson& rows = RequireResourceField(v, "rows", place);
  if (!rows.is_array() || rows.size() != std::size_t(icon.height)) {
    FailResource(place, "\"rows\" must hold " + std::to_string(icon.height) + " strings");
  }
  icon.pixels.reserve(std::size_t(icon.width) * std::size_t(icon.height) * 4);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    const std::string rowPlace = place + ", row " + std::to_string(y);
    const ResourceJson& row = rows[y];
    if (!row.is_string() || row.get_ref<const std::string&>().size() != std::size_t(icon.width)) {
      FailResource(rowPlace, "must be a string of " + std::to_string(icon.width) + " characters");
    }
    for (char c : row.get_ref<const std::string&>()) {
      const unsigned char key = static_cast<unsigned char>(c);
      if (!defined[key]) {
        FailResource(rowPlace,
                     "character " + QuoteResourceText(std::string(1, c)) + " is not in the palette");
      }
      icon.pixels.insert(icon.pixels.end(), colours[key].begin(), colours[key].end());
    }
  }
  return icon;
}

void ReadResourceDocument(const ResourceJson& root, PluginResources* out) {
  RequireResourceObject(root, "resources");
  RequireKnownResourceFields(root, {"dialogs", "strings", "icons"}, "resources");
  if (root.contains("dialogs")) {
    const ResourceJson& dialogs =
        RequireResourceArray(root["dialogs"], kMaxResourceDialogs, "dialogs", "resources");
    out->dialogs.reserve(dialogs.size());
    for (std::size_t i = 0; i < dialogs.size(); ++i) {
      DialogResource dialog = ReadDialogResource(dialogs[i], i);
      if (out->FindDialog(dialog.id)) FailResource("dialog " + std::to_string(dialog.id), "id used twice");
      out->dialogs.push_back(std::move(dialog));
    }
  }
  if (root.contains("strings")) {
    const ResourceJson& strings =
        RequireResourceArray(root["strings"], kMaxResourceStrings, "strings", "resources");
    for (std::size_t i = 0; i < strings.size(); ++i) ReadStringResource(strings[i], i, out);
  }
  if (root.contains("icons")) {
    const ResourceJson& icons = RequireResourceArray(root["icons"], kMaxResourceIcons, "icons", "resources");
    out->icons.reserve(icons.size());
    for (std::size_t i = 0; i < icons.size(); ++i) {
      IconResource icon = ReadIconResource(icons[i], i);
      if (out->FindIcon(icon.id)) FailResource("icon " + std::to_string(icon.id), "id used twice");
      out->icons.push_back(std::move(icon));
    }
  }
}

}  // namespace

const char* DialogItemKindName(DialogItemKind kind) {
  for (const ItemKindNameEntry& entry : kItemKindNames) {
    if (entry.kind == kind) return entry.name;
  }
  return "unknown";
}

bool DialogItemKindFromName(std::string_view name, DialogItemKind* kind) {
  for (const ItemKindNameEntry& entry : kItemKindNames) {
    if (name == entry.name) {
      *kind = entry.kind;
      return true;
    }
  }
  return false;
}

const DialogResource* PluginResources::FindDialog(std::int32_t id) const {
  for (const DialogResource& dialog : dialogs) {
    if (dialog.id == id) return &dialog;
  }
  return nullptr;
}

const IconResource* PluginResources::FindIcon(std::int32_t id) const {
  for (const IconResource& icon : icons) {
    if (icon.id == id) return &icon;
  }
  return nullptr;
}

const std::string* PluginResources::FindString(std::int32_t listId, std::int32_t index) const {
  auto it = strings.find(std::make_pair(listId, index));
  return it == strings.end() ? nullptr : &it->second;
}

bool ReadPluginResources(std::string_view json, PluginResources* resources, std::string* error) {
  if (json.size() > kMaxResourceFileBytes) {
    *error = "larger than " + std::to_string(kMaxResourceFileBytes) + " bytes";
    return false;
  }
  if (JsonBracketDepth(json) > kMaxResourceNesting) {
    *error = "nested more than " + std::to_string(kMaxResourceNesting) + " levels deep";
    return false;
  }
  try {
    ResourceJson root;
    try {
      root = ResourceJson::parse(json);
    } catch (const ResourceJson::parse_error& e) {
      // The library's message names the line and column.
      const std::string what = e.what();
      const std::size_t at = what.find("at line");
      throw ResourceReadError{"not valid JSON " + (at == std::string::npos ? what : what.substr(at))};
    } catch (const ResourceJson::out_of_range&) {
      throw ResourceReadError{"not valid JSON: a number too large to read"};
    }
    PluginResources read;
    ReadResourceDocument(root, &read);
    *resources = std::move(read);
    return true;
  } catch (const ResourceReadError& e) {
    *error = e.message;
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
  } catch (const std::exception& e) {
    *error = std::string("cannot read the resources: ") + e.what();
  }
  return false;
}

namespace {

// The whole file, at most kMaxResourceFileBytes; false with the reason.
bool ReadResourceFileText(const std::string& path, std::string* text, std::string* why) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *why = "cannot open";
    return false;
  }
  char chunk[65536];
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    text->append(chunk, std::size_t(file.gcount()));
    if (text->size() > kMaxResourceFileBytes) {
      *why = "larger than " + std::to_string(kMaxResourceFileBytes) + " bytes";
      return false;
    }
  }
  if (file.bad()) {
    *why = "cannot read";
    return false;
  }
  return true;
}

}  // namespace

bool LoadPluginResources(const std::string& path, PluginResources* resources, std::string* error) {
  std::string why;
  try {
    std::string text;
    if (ReadResourceFileText(path, &text, &why) && ReadPluginResources(text, resources, &why)) return true;
  } catch (const std::bad_alloc&) {
    why = "out of memory";
  }
  *error = path + ": " + why;
  return false;
}
