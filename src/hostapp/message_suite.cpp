// Messages of the plug-in side: message boxes of the dialog manager when a
// front end drives the dialogs, otherwise answered by the application's
// handler (on the command line, a printed line).
#include <cstdio>
#include <string>

#include "hostapp/dialogs/confirming_front_end.h"
#include "hostapp/dialogs/host_dialogs.h"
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
    // The built-in front end would confirm a message box unseen: without a
    // front end of its own the host keeps its handler. A message box that
    // cannot open (dialogs nested too deep) goes to the handler as well.
    const bool boxed = !dynamic_cast<ConfirmingFrontEnd*>(&host->FrontEnd());
    bool ok = false;
    if (!boxed || !RunMessageDialog(*host, message, &ok)) ok = host->ShowMessage(message);
    if (confirmed) *confirmed = ok;
    return kHostNoErr;
  });
}

}  // namespace

const MessageSuite kHostMessageSuite = {ShowMessage};
