// The command line's busy indicator on a pseudo-terminal and on pipes: the
// spinner only on a terminal, Escape read key by key, Ctrl-C caught, and the
// terminal and the signal handling restored afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "hostapp/terminal_busy.h"

namespace {

// Everything the descriptor holds now (it is read without blocking).
std::string Drain(int fd) {
  std::string text;
  char buffer[256];
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, std::size_t(n));
  }
  return text;
}

void Send(int fd, const std::string& keys) {
  ASSERT_EQ(write(fd, keys.data(), keys.size()), ssize_t(keys.size()));
}

class PseudoTerminal : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
  void TearDown() override {
    close(master);
    close(slave);
  }
  int master = -1, slave = -1;
};

TEST_F(PseudoTerminal, SpinnerFramesEscapeKeysAndTheTerminalRestored) {
  termios before{};
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  {
    auto busy = MakeTerminalBusy(slave, slave);
    termios during{};
    ASSERT_EQ(tcgetattr(slave, &during), 0);
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u) << "keys arrive one by one, unechoed";
    for (int frame = 0; frame < 4; ++frame) busy->ShowFrame(frame);
    const std::string shown = Drain(master);
    for (const char* frame : {"\r| rendering", "\r/ rendering", "\r- rendering", "\r\\ rendering"})
      EXPECT_NE(shown.find(frame), std::string::npos) << frame;

    struct Case {
      const char* keys;
      bool stop;
    };
    const Case cases[] = {
        {"", false},         {"x", false},    {"\x1b", true},  {"\x1b[A", false},
        {"\x1bOP", false},   {"a\x1b", true}, {"\x1b[A\x1b", true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::PrintToString(std::string(c.keys)));
      Send(master, c.keys);
      EXPECT_EQ(busy->Wait(100), c.stop);
      EXPECT_FALSE(busy->Wait(0)) << "the keys were consumed";
    }
  }
  termios after{};
  ASSERT_EQ(tcgetattr(slave, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
  EXPECT_NE(Drain(master).find("\r\033[K"), std::string::npos) << "the spinner's line is cleared";
}

// Runs `job` in a process of its own whose controlling terminal is the pseudo-
// terminal, in the terminal's foreground group or in a background group of
// the same session (as `quillfire ... &` from a shell). The exit status of
// the job; -1 when the job was stopped instead (and is killed).
int RunAsJob(int slave, bool foreground, bool (*job)(int terminal, bool foreground)) {
  const pid_t leader = fork();
  if (leader == 0) {
    // A new session that takes the terminal: its group is the foreground.
    if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(3);
    if (foreground) _exit(job(slave, true) ? 0 : 1);
    const pid_t background = fork();
    if (background == 0) {
      setpgid(0, 0);
      _exit(job(slave, false) ? 0 : 1);
    }
    int status = 0;
    if (waitpid(background, &status, WUNTRACED) != background) _exit(4);
    if (WIFSTOPPED(status)) {
      kill(background, SIGKILL);
      waitpid(background, &status, 0);
      _exit(5);
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 6);
  }
  int status = 0;
  if (waitpid(leader, &status, 0) != leader || !WIFEXITED(status)) return 7;
  return WEXITSTATUS(status) == 5 ? -1 : WEXITSTATUS(status);
}

// The indicator's whole life in the job: raw mode only in the foreground,
// and the mode as it was afterwards.
bool BusyLeavesTheModeAsItShould(int terminal, bool foreground) {
  termios before{}, during{}, after{};
  if (tcgetattr(terminal, &before) != 0) return false;
  {
    auto busy = MakeTerminalBusy(terminal, terminal);
    busy->ShowFrame(0);
    busy->Wait(10);
    if (tcgetattr(terminal, &during) != 0) return false;
  }
  if (tcgetattr(terminal, &after) != 0) return false;
  const bool raw = (during.c_lflag & (ICANON | ECHO)) == 0;
  return raw == foreground && after.c_lflag == before.c_lflag;
}

TEST_F(PseudoTerminal, ABackgroundJobLeavesTheTerminalAloneAndIsNotStopped) {
  // Writing from the background stops a job only with tostop set.
  termios mode{};
  ASSERT_EQ(tcgetattr(slave, &mode), 0);
  mode.c_lflag |= TOSTOP;
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &mode), 0);
  for (bool foreground : {true, false}) {
    EXPECT_EQ(RunAsJob(slave, foreground, BusyLeavesTheModeAsItShould), 0)
        << (foreground ? "foreground" : "background") << " (-1: the job was stopped)";
  }
  Drain(master);
}

TEST(TerminalBusy, OnPipesNothingIsShownAndCtrlCIsCaughtOnlyWhileBusy) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGINT, nullptr, &previous), 0);
  {
    auto busy = MakeTerminalBusy(in[0], out[1]);
    busy->ShowFrame(0);
    Send(in[1], "\x1b");
    EXPECT_FALSE(busy->Wait(20)) << "keys on a pipe are not read";
    raise(SIGINT);
    EXPECT_TRUE(busy->Wait(20)) << "Ctrl-C asks to stop";
    EXPECT_FALSE(busy->Wait(0)) << "once";
  }
  char c;
  EXPECT_EQ(read(out[0], &c, 1), -1) << "nothing written to a pipe";
  struct sigaction restored {};
  ASSERT_EQ(sigaction(SIGINT, nullptr, &restored), 0);
  EXPECT_EQ(restored.sa_handler, previous.sa_handler);
  for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
}

}  // namespace
