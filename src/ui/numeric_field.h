// Whole numbers in text items, written as "%d" writes them and read back as
// "%d" reads them: the number at the start of the text, whatever follows it.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

// Shows `value` in the text item.
void WriteIntField(HostDialog dialog, std::int32_t itemId, long value);
// Reads the item's number into *value; a text that starts with no number (or
// one beyond an int) leaves *value as it was. True when a number was read.
bool ReadIntField(HostDialog dialog, std::int32_t itemId, std::int32_t* value);
