// Messages of the plug-in side, answered by the application's handler.
#include <cstdio>
#include <string>

#include "hostapp/suite_tables.h"

bool PrintMessage(const HostMessage& message, bool answer) {
  const bool question = message.buttons == kOkCancelButtons;
  // A question answered yes was answered by the user's own option (such as
  // --replace): the command goes on, and there is nothing to report.
  if (question && answer) return true;
  const char* label = message.kind == kWarningMessage ? "Warning" : "Error";
  // One line: a message's line breaks become spaces.
  std::string line = message.text;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "%s: %s\n", label, line.c_str());
  return question ? answer : true;
}

namespace {

HostErr ShowMessage(std::int32_t kind, const char* caption, const char* text, std::int32_t buttons,
                    bool* confirmed) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    if (!host || !text) return kHostBadParameterErr;
    if (kind < kPlainMessage || kind > kWarningMessage) return kHostBadParameterErr;
    if (buttons != kOkButton && buttons != kOkCancelButtons) return kHostBadParameterErr;
    HostMessage message{kind, caption ? caption : "", text, buttons};
    const bool ok = host->ShowMessage(message);
    if (confirmed) *confirmed = ok;
    return kHostNoErr;
  });
}

}  // namespace

const MessageSuite kHostMessageSuite = {ShowMessage};
