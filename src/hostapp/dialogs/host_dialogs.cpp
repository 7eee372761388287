/*
 * Builds the host's own message box and colour chooser as dialog resources laid out in code, and
 * runs them through the host's RunHostDialog. The message box is sized from its text, and its OK
 * and Cancel buttons are placed right to left. The colour chooser converts a colour, with red in
 * the low byte, then green, then blue, to and from the "#rrggbb" text its colour field edits.
 */
#include "hostapp/dialogs/host_dialogs.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// Message box layout, in dialog units: the text's lines are estimated at
// kUnitsPerCharacter a byte and wrapped at the text width.
constexpr std::int32_t kMessageMargin = 10;
constexpr std::int32_t kUnitsPerCharacter = 3;
constexpr std::int32_t kMinMessageWidth = 120;
constexpr std::int32_t kMaxMessageWidth = 300;
constexpr std::int32_t kMessageLineHeight = 10;
constexpr std::int32_t kMaxMessageLines = 40;
constexpr std::int32_t kButtonWidth = 50;
constexpr std::int32_t kButtonHeight = 14;
constexpr std::int32_t kButtonGap = 10;

// The width of the text's longest line and the lines it takes wrapped at
// that width (capped: a longer text is cut off at the bottom).
void MeasureMessage(const std::string& text, std::int32_t* width, std::int32_t* lines) {
  // Starting with one zero-length line means an empty text still measures one line and max_element
  // never sees an empty vector.
  std::vector<std::size_t> lengths(1, 0);
  for (char c : text) {
    if (c == '\n') lengths.push_back(0);
    else lengths.back()++;
  }
  std::size_t longest = *std::max_element(lengths.begin(), lengths.end());
  // After the cap, longest * 3 is at most 900, which fits an int32. The width is then clamped to
  // 120..300; a 50-byte longest line gives 150.
  longest = std::min<std::size_t>(longest, kMaxMessageWidth);  // keeps the product small
  *width = std::clamp(std::int32_t(longest) * kUnitsPerCharacter, kMinMessageWidth, kMaxMessageWidth);
  std::size_t count = 0;
  for (std::size_t length : lengths) {
    const std::size_t units = length * kUnitsPerCharacter;
    // This is a ceiling division with at least one line each. At width 150, a 120-byte line is 360
    // units, which takes 3 lines, and an empty line takes 1.
    count += std::max<std::size_t>(1, (units + std::size_t(*width) - 1) / std::size_t(*width));
    if (count >= std::size_t(kMaxMessageLines)) break;
  }
  *lines = std::min(std::int32_t(count), kMaxMessageLines);
}

DialogResource MessageResource(const HostMessage& message) {
  std::int32_t width = 0, lines = 0;
  MeasureMessage(message.text, &width, &lines);
  // Only kOkCancelButtons adds Cancel; any other value gives OK alone.
  const bool question = message.buttons == kOkCancelButtons;
  const std::int32_t right = kMessageMargin + width;
  // For width 150 and 3 lines: right is 160, textBottom 40, top 50 and bottom 64, so the dialog is
  // 170 by 74.
  const std::int32_t textBottom = kMessageMargin + lines * kMessageLineHeight;
  const std::int32_t top = textBottom + kMessageMargin;
  const std::int32_t bottom = top + kButtonHeight;
  DialogResource r;
  r.caption = message.caption.empty() ? MessageDialogName(message.kind) : message.caption;
  r.width = right + kMessageMargin;
  r.height = bottom + kMessageMargin;
  DialogItemResource text;
  text.id = kMessageTextItem;
  text.kind = DialogItemKind::kStaticText;
  text.rect = {kMessageMargin, kMessageMargin, right, textBottom};
  r.items.push_back(text);
  // OK at the right; Cancel, for a question, to its left.
  DialogItemResource ok;
  ok.id = kDialogOkItem;
  ok.kind = DialogItemKind::kDefaultButton;
  ok.label = "OK";
  ok.rect = {right - kButtonWidth, top, right, bottom};
  if (question) {
    DialogItemResource cancel;
    cancel.id = kDialogCancelItem;
    cancel.kind = DialogItemKind::kButton;
    cancel.label = "Cancel";
    // With OK at {110, 50, 160, 64}, Cancel is {50, 50, 100, 64}.
    cancel.rect = {ok.rect.left - kButtonGap - kButtonWidth, top, ok.rect.left - kButtonGap, bottom};
    r.items.push_back(cancel);
  }
  // OK is appended after Cancel, so it is always the last item.
  r.items.push_back(ok);
  return r;
}

DialogResource ColourChooserResource() {
  DialogResource r;
  r.caption = "Color";
  r.width = 150;
  r.height = 54;
  DialogItemResource field;
  field.id = kColourFieldItem;
  field.kind = DialogItemKind::kColorField;
  field.rect = {10, 10, 140, 24};
  DialogItemResource cancel;
  cancel.id = kDialogCancelItem;
  cancel.kind = DialogItemKind::kButton;
  cancel.label = "Cancel";
  cancel.rect = {30, 30, 80, 44};
  DialogItemResource ok;
  ok.id = kDialogOkItem;
  ok.kind = DialogItemKind::kDefaultButton;
  ok.label = "OK";
  ok.rect = {90, 30, 140, 44};
  r.items = {field, cancel, ok};
  return r;
}

int ColourHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const char* MessageDialogName(std::int32_t kind) {
  if (kind == kErrorMessage) return "Error";
  if (kind == kWarningMessage) return "Warning";
  return "Message";
}

bool RunMessageDialog(HostApplication& host, const HostMessage& message, bool* confirmed) {
  // The resource's text item has no label; the init callback puts the message text into it once
  // the dialog exists.
  const std::int32_t ended = host.RunHostDialog(
      MessageResource(message), MessageDialogName(message.kind),
      [&message](HostDialogObject& d) { d.FindItem(kMessageTextItem)->label = message.text; });
  // An end item of 0 gives false and leaves *confirmed unchanged; any other end item but OK,
  // Cancel included, gives confirmed false.
  if (ended == 0) return false;
  *confirmed = ended == kDialogOkItem;
  return true;
}

// Bits above the low 24 are ignored. 0x00FF8000 gives red 00, green 80 and blue ff, which is
// "#0080ff".
std::string ColourFieldText(std::uint32_t colour) {
  static const char kHex[] = "0123456789abcdef";
  std::string text = "#";
  for (int channel = 0; channel < 3; ++channel) {  // red, green, blue
    const std::uint32_t v = (colour >> (8 * channel)) & 0xFFu;
    text += kHex[v >> 4];
    text += kHex[v & 15];
  }
  return text;
}

bool ReadColourFieldText(const std::string& text, std::uint32_t* colour) {
  // The text must be exactly seven characters starting with '#'. Digits of either case are read,
  // though ColourFieldText writes lower case.
  if (text.size() != 7 || text[0] != '#') return false;
  std::uint32_t bgr = 0;
  for (int channel = 0; channel < 3; ++channel) {
    const int high = ColourHexDigit(text[1 + 2 * channel]), low = ColourHexDigit(text[2 + 2 * channel]);
    if (high < 0 || low < 0) return false;
    bgr |= std::uint32_t(high * 16 + low) << (8 * channel);
  }
  *colour = bgr;
  return true;
}

bool RunColourChooser(HostApplication& host, std::uint32_t* colour, bool* picked) {
  // *colour is read before the dialog runs, so it must already hold the starting colour.
  std::string text = ColourFieldText(*colour);
  const std::int32_t ended = host.RunHostDialog(
      ColourChooserResource(), "Color",
      [&text](HostDialogObject& d) { d.FindItem(kColourFieldItem)->text = text; },
      [&text](const HostDialogObject& d) { text = d.FindItem(kColourFieldItem)->text; });
  if (ended == 0) return false;
  std::uint32_t chosen = 0;
  *picked = ended == kDialogOkItem && ReadColourFieldText(text, &chosen);
  if (*picked) *colour = chosen;
  return true;
}
