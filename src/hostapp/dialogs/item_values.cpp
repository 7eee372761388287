/*
 * Decides which item kinds hold text, numbers or on/off states, and keeps an item's stored value
 * matching its kind whenever the item suite or a front end sets it. An integer field keeps its
 * text and its number together: text that starts with a whole number moves the number, and setting
 * the number rewrites the text. Numbers pass through the item's range before they are stored, and
 * turning a radio on turns off the others of its group across the whole dialog.
 */
#include "hostapp/dialogs/item_values.h"

#include <charconv>
#include <cmath>

bool HoldsEditableText(DialogItemKind kind) {
  return kind == DialogItemKind::kTextField || kind == DialogItemKind::kIntegerField ||
         kind == DialogItemKind::kColorField || kind == DialogItemKind::kComboBox;
}

bool HoldsNumber(DialogItemKind kind) {
  return kind == DialogItemKind::kSlider || kind == DialogItemKind::kIntegerField;
}

bool HoldsBoolean(DialogItemKind kind) {
  return kind == DialogItemKind::kCheckBox || kind == DialogItemKind::kRadio;
}

// Returns a reference into the item, so it stays valid only while the item lives and its text or
// label is not replaced.
const std::string& ItemText(const HostItemObject& item) {
  return HoldsEditableText(item.kind) ? item.text : item.label;
}

// Example: " +42abc" reads 42, "-7" reads -7, while "abc", a blank text, "+-5" and "99999999999"
// (too large for 32 bits, so from_chars reports out of range) all give false and leave *value
// untouched.
bool ReadLeadingInteger(const std::string& text, std::int32_t* value) {
  std::size_t at = text.find_first_not_of(" \t\n\r\f\v");
  if (at == std::string::npos) return false;
  // from_chars takes a minus sign only; a plus must be followed by a digit.
  const bool plus = text[at] == '+';
  if (plus) ++at;
  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  // Without this check the minus left after the skipped plus would be parsed, and "+-5" would read
  // as -5.
  if (plus && first != last && *first == '-') return false;
  std::int32_t read = 0;
  auto [end, error] = std::from_chars(first, last, read);
  if (error != std::errc() || end == first) return false;
  *value = read;
  return true;
}

// The text is stored as given even when it is out of range: with range 0..10, "12px" keeps "12px"
// as its text but sets the value to 10. Text that does not start with a number leaves the value as
// it was.
void SetItemText(HostItemObject& item, const std::string& text) {
  if (!HoldsEditableText(item.kind)) {
    item.label = text;
    return;
  }
  item.text = text;
  item.textSelected = false;
  std::int32_t number = 0;
  if (item.kind == DialogItemKind::kIntegerField && ReadLeadingInteger(text, &number))
    item.value = ClampIntoRange(item, static_cast<float>(number));
}

float ClampIntoRange(const HostItemObject& item, float value) {
  // SetFloatRange refuses a minimum above the maximum, so the clamp below never sees an inverted
  // pair from the suite. An integer field whose minimum equals its maximum counts as having no
  // range.
  const bool ranged = item.kind == DialogItemKind::kSlider || item.maximum > item.minimum;
  if (!ranged) return value;
  return std::fmin(std::fmax(value, item.minimum), item.maximum);
}

// Clamps first and rounds second. Example: an integer field with range 0..10 given 3.6 stores 4
// and shows "4"; given 12.2 it stores 10.
void SetItemNumber(HostItemObject& item, float value) {
  value = ClampIntoRange(item, value);
  if (item.kind != DialogItemKind::kIntegerField) {
    item.value = value;
    return;
  }
  const std::int32_t whole = RoundToInt32(value);
  item.text = std::to_string(whole);
  item.value = static_cast<float>(whole);
}

// NaN gives 0, and values outside 32 bits are held at the limits before the cast, so the
// conversion stays defined: 3e9 gives 2147483647.
std::int32_t RoundToInt32(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::fmin(std::fmax(std::nearbyint(value), -2147483648.0), 2147483647.0));
}

void SetItemBoolean(HostItemObject& item, bool value) {
  // Clears every radio of the group, including this one, before setting it. Turning a radio off
  // leaves the others unchanged, so a group can end with none on.
  if (item.kind == DialogItemKind::kRadio && value)
    for (auto& other : item.dialog->items)
      if (other->kind == DialogItemKind::kRadio && other->group == item.group) other->boolean = false;
  item.boolean = value;
}
