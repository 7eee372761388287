// A progress line on stderr for work that takes more than a second: nothing
// for quick renders, "quillfire: rendering NAME..." once a second has passed,
// and the time taken when it ends.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class ProgressNotice {
 public:
  explicit ProgressNotice(std::string what);
  // Stops the watcher; prints the time taken when the line was shown.
  ~ProgressNotice();

  ProgressNotice(const ProgressNotice&) = delete;
  ProgressNotice& operator=(const ProgressNotice&) = delete;

 private:
  void Watch();

  std::string what_;
  std::chrono::steady_clock::time_point start_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  bool shown_ = false;
  std::thread watcher_;
};
