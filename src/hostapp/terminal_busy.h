// The command line's busy indicator. While the output is a terminal, a
// spinner on one line (the frames | / - \ before "rendering"), cleared when
// the indicator goes. While the input is a terminal, its keys are read one by
// one without echo (non-canonical mode): Escape asks to stop, an escape
// sequence (an arrow key, say) does not. Ctrl-C asks to stop as well: for as
// long as the indicator lives, SIGINT only sets a flag. The terminal's mode
// and the signal's previous handling are restored when it goes. A job in the
// background of its terminal leaves the terminal alone: no mode change, no
// spinner, no key read, any of which would stop the job.
#pragma once

#include <memory>

#include "hostapp/host_application.h"

constexpr int kStdinDescriptor = 0;
constexpr int kStderrDescriptor = 2;

std::unique_ptr<BusyIndicator> MakeTerminalBusy(int inDescriptor, int outDescriptor);
