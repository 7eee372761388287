/*
 * Copies text into a caller's buffer of maxLength bytes, keeping at most maxLength - 1 of them
 * plus a terminating null: with maxLength 4, "hello" becomes "hel".
 */
#include <cstring>

#include "hostapp/dialogs/dialog_suite_support.h"

HostErr CopyTextOut(const std::string& text, char* buffer, std::int32_t maxLength) {
  if (!buffer || maxLength < 1) return kHostBadParameterErr;
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(maxLength - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return kHostNoErr;
}
