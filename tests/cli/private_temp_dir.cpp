// Each run of these tests keeps its temporary files in a folder of its own,
// so two runs at once (the optimised and the sanitized build side by side)
// never write over each other's documents, looks and pictures.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateTempDir : public testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "quillfire_cli_XXXXXX";
    if (!::mkdtemp(pattern.data())) return;  // then the shared folder serves
    dir_ = pattern;
    ::setenv("TEST_TMPDIR", (dir_ + "/").c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::string dir_;
};

[[maybe_unused]] testing::Environment* const kPrivateTempDir =
    testing::AddGlobalTestEnvironment(new PrivateTempDir);

}  // namespace
