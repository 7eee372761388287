// The plug-in side's messages to the user, all through the host's message
// suite. Texts and captions are the ones the user sees.
#pragma once

#include <cstdint>

#include "host/host_suites.h"

constexpr const char* kErrorCaption = "Error";
constexpr const char* kWarningCaption = "Warning";

// Shows `text` under `caption` (null: the host's default caption) with an OK
// button; `kind` is kErrorMessage, kWarningMessage or kPlainMessage.
void ShowMessage(std::int32_t kind, const char* caption, const char* text);
// Shows `text` with OK and Cancel under the default caption; true for OK.
// Without an answer from the host the question counts as cancelled.
bool AskOkCancel(const char* text);
// The same question of `kind` under `caption`.
bool AskOkCancel(std::int32_t kind, const char* caption, const char* text);
