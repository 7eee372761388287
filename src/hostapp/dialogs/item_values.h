// The values of dialog items, as both the item suite (the plug-in) and the
// events of a front end (the user) change them: texts, numbers held in
// range, check boxes and the radios of a group.
#pragma once

#include <cstdint>
#include <string>

#include "hostapp/dialogs/dialog_model.h"

// The longest text an item holds; longer texts are refused.
constexpr std::size_t kMaxItemTextLength = 65536;

// Items whose text is their content (fields and combo boxes); the others
// show their label as their text.
bool HoldsEditableText(DialogItemKind kind);
bool HoldsNumber(DialogItemKind kind);   // sliders and integer fields
bool HoldsBoolean(DialogItemKind kind);  // check boxes and radios

const std::string& ItemText(const HostItemObject& item);
// Sets the text (label of items without editable text); an integer field's
// value follows when the text starts with a whole number. Throws bad_alloc.
void SetItemText(HostItemObject& item, const std::string& text);

// The value clamped into the item's range: a slider always has one, an
// integer field when its maximum lies above its minimum.
float ClampIntoRange(const HostItemObject& item, float value);
// Sets a slider's or integer field's value, clamped; an integer field holds
// the nearest whole number and shows it as its text. Throws bad_alloc.
void SetItemNumber(HostItemObject& item, float value);

// The value as the nearest whole number, held within 32 bits.
std::int32_t RoundToInt32(double value);

// Sets a check box or radio; setting a radio clears the others of its group
// (radios without a group form one group).
void SetItemBoolean(HostItemObject& item, bool value);

// The whole number a text starts with, after blanks and an optional sign, as
// "%d" reads it; false when there is none or it does not fit.
bool ReadLeadingInteger(const std::string& text, std::int32_t* value);
