/*
 * Prints a progress line on stderr only when the work outlasts kQuietTime. A watcher thread waits
 * on done_ for finished_, and the destructor prints the elapsed time only if the watcher set
 * shown_.
 */
#include "cli/progress.h"

#include <cstdio>

#include "base/text_io.h"

namespace {

constexpr std::chrono::seconds kQuietTime{1};

}  // namespace

// watcher_ is declared last, so the thread starts only after what_, start_, the mutex and the
// flags exist.
ProgressNotice::ProgressNotice(std::string what)
    : what_(std::move(what)), start_(std::chrono::steady_clock::now()),
      watcher_(&ProgressNotice::Watch, this) {}

ProgressNotice::~ProgressNotice() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
  }
  done_.notify_one();
  // The watcher is joined before shown_ is read, so that read cannot race with the watcher's
  // write.
  watcher_.join();
  if (!shown_) return;
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start_;
  char seconds[32];
  FormatFloat(seconds, sizeof seconds, took.count(), 'g');
  std::fprintf(stderr, "quillfire: done in %s s\n", seconds);
}

void ProgressNotice::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (done_.wait_for(lock, kQuietTime, [this] { return finished_; })) return;
  shown_ = true;
  std::fprintf(stderr, "quillfire: rendering %s...\n", what_.c_str());
}
