// Runs the built quillfire program and collects what it printed.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

struct RunResult {
  int status = -1;
  std::string out, err;
};

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// Runs quillfire with the arguments (shell words) and collects its output.
inline RunResult Quillfire(const std::string& args) {
  std::string out = testing::TempDir() + "quillfire_cli_stdout";
  std::string err = testing::TempDir() + "quillfire_cli_stderr";
  std::string cmd = std::string("'") + QF_CLI_PATH + "' " + args + " >" + out + " 2>" + err;
  int raw = std::system(cmd.c_str());
  RunResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(out);
  r.err = Slurp(err);
  return r;
}

inline int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}
