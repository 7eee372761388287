/*
 * Thin wrappers over the host's message suite. When that suite was not acquired, ShowMessage does
 * nothing and AskOkCancel answers false.
 */
#include "host/messages.h"

#include "host/plugin_suites.h"

void ShowMessage(std::int32_t kind, const char* caption, const char* text) {
  if (Suites().message) Suites().message->ShowMessage(kind, caption, text, kOkButton, nullptr);
}

bool AskOkCancel(const char* text) { return AskOkCancel(kPlainMessage, nullptr, text); }

bool AskOkCancel(std::int32_t kind, const char* caption, const char* text) {
  bool confirmed = false;
  if (!Suites().message) return false;
  // The answer is OK only when the call succeeds and the host set the flag, so an error answers
  // false.
  return Suites().message->ShowMessage(kind, caption, text, kOkCancelButtons, &confirmed) ==
             kHostNoErr &&
         confirmed;
}
