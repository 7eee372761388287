/*
 * Writes a long into a text item as decimal text and reads one back, cast to int32; both do
 * nothing when the item is missing or the text cannot be formatted or scanned.
 */
#include "ui/numeric_field.h"

#include "base/text_io.h"
#include "ui/dialog_items.h"

void WriteIntField(HostDialog dialog, std::int32_t itemId, long value) {
  HostItem item = DialogItem(dialog, itemId);
  char text[24];
  if (item && FormatInt(text, sizeof text, value) > 0) Suites().item->SetText(item, text);
}

bool ReadIntField(HostDialog dialog, std::int32_t itemId, std::int32_t* value) {
  HostItem item = DialogItem(dialog, itemId);
  char text[kStringBufferSize];
  long number = 0;
  if (!item || Suites().item->GetText(item, text, sizeof text) != kHostNoErr ||
      !ScanInt(text, &number)) {
    return false;
  }
  *value = static_cast<std::int32_t>(number);
  return true;
}
