#include "hostapp/terminal_busy.h"

#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

namespace {

constexpr char kFrames[] = "|/-\\";
constexpr unsigned char kEscape = 27;

// Set by the SIGINT handler; an atomic that needs no lock is safe to set
// from a signal handler.
std::atomic<bool> gInterrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnInterrupt(int) { gInterrupted.store(true, std::memory_order_relaxed); }

void WriteAll(int fd, const char* text, std::size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, text, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    text += w;
    n -= static_cast<std::size_t>(w);
  }
}

// True when the bytes hold an Escape key of its own: an escape byte that does
// not start a sequence ("ESC [" or "ESC O", which arrow and function keys
// send in one burst).
bool HoldsEscapeKey(const unsigned char* bytes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (bytes[i] != kEscape) continue;
    if (i + 1 < n && (bytes[i + 1] == '[' || bytes[i + 1] == 'O')) continue;
    return true;
  }
  return false;
}

// False when the descriptor is our controlling terminal and another process
// group is in the foreground there (we run as a background job): setting its
// mode, reading it or (with tostop) writing to it would stop the whole job
// with SIGTTOU or SIGTTIN. A terminal that is not our controlling one has no
// foreground group of ours to wait for.
bool MayUseTerminal(int fd) {
  const pid_t foreground = tcgetpgrp(fd);
  return foreground == -1 || foreground == getpgrp();
}

// Sets the terminal's mode with SIGTTOU blocked, so that a job sent to the
// background since it took the terminal still puts the mode back.
void RestoreTerminalMode(int fd, const termios& mode) {
  sigset_t ttou, previous;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &ttou, &previous);
  tcsetattr(fd, TCSANOW, &mode);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

class TerminalBusy : public BusyIndicator {
 public:
  TerminalBusy(int in, int out) : in_(in), out_(out), spin_(isatty(out) == 1) {
    keys_ = isatty(in) == 1 && MayUseTerminal(in) && tcgetattr(in, &saved_) == 0;
    if (keys_) {
      termios raw = saved_;
      raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
      raw.c_cc[VMIN] = 0;
      raw.c_cc[VTIME] = 0;
      keys_ = tcsetattr(in, TCSANOW, &raw) == 0;
    }
    gInterrupted.store(false, std::memory_order_relaxed);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    caught_ = sigaction(SIGINT, &action, &previous_) == 0;
  }

  ~TerminalBusy() override {
    if (caught_) sigaction(SIGINT, &previous_, nullptr);
    if (keys_) RestoreTerminalMode(in_, saved_);
    if (shown_ && MayUseTerminal(out_)) WriteAll(out_, "\r\033[K", 4);
  }

  void ShowFrame(int frame) override {
    if (!spin_ || !MayUseTerminal(out_)) return;
    char line[] = "\r? rendering (Escape or Ctrl-C stops)";
    line[1] = kFrames[frame % 4];
    WriteAll(out_, line, std::strlen(line));
    shown_ = true;
  }

  bool Wait(int milliseconds) override {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    bool stop = false;
    for (;;) {
      stop = stop || gInterrupted.exchange(false, std::memory_order_relaxed);
      stop = stop || (keys_ && MayUseTerminal(in_) && EscapePending());
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (stop || left <= 0) return stop;
      // Wakes for a key, a signal or the end of the wait.
      pollfd key{in_, POLLIN, 0};
      poll(keys_ ? &key : nullptr, keys_ ? 1 : 0, static_cast<int>(left));
    }
  }

 private:
  // Reads every key waiting (the input returns at once in this mode).
  bool EscapePending() {
    bool escape = false;
    unsigned char bytes[64];
    for (;;) {
      ssize_t n = read(in_, bytes, sizeof bytes);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return escape;
      escape = escape || HoldsEscapeKey(bytes, static_cast<std::size_t>(n));
    }
  }

  int in_, out_;
  bool spin_;
  bool keys_ = false;
  bool caught_ = false;
  bool shown_ = false;
  termios saved_{};
  struct sigaction previous_ {};
};

}  // namespace

std::unique_ptr<BusyIndicator> MakeTerminalBusy(int inDescriptor, int outDescriptor) {
  return std::make_unique<TerminalBusy>(inDescriptor, outDescriptor);
}
