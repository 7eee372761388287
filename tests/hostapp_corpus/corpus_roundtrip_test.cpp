// Real art no one here drew: SVG files of Debian's openclipart-svg collection
// are read, walked through the suites, written and rendered by librsvg next
// to the originals. At least 99% must render alike (within one level per
// channel); every other file is listed with its cause. How many still render
// alike when every outline and picture is written anew from the document's
// single-precision numbers is counted and listed too.
//
// QF_CORPUS_DIR names the collection (default /usr/share/openclipart/svg);
// QF_CORPUS_SAMPLE the number of files, spread evenly over the sorted list
// (default 200; 0 for every file, which `make corpus` runs); QF_CORPUS_REWRITE=0
// skips the count of files written anew, a third render of every file;
// QF_CORPUS_SHARD=i/n takes every n-th file from the i-th (0 <= i < n), so
// that the whole collection can run as n processes side by side.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../hostapp/suite_walk.h"
#include "hostapp/svg_document.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> CorpusFiles(const fs::path& dir, std::size_t sample) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  if (sample == 0 || sample >= files.size()) return files;
  std::vector<fs::path> picked;
  for (std::size_t i = 0; i < sample; ++i) picked.push_back(files[i * files.size() / sample]);
  return picked;
}

// The files of the shard named "i/n", all of them without a name, none when
// the name does not parse.
std::vector<fs::path> ShardOf(std::vector<fs::path> files, const char* name) {
  if (!name) return files;
  unsigned i = 0, n = 1;
  if (std::sscanf(name, "%u/%u", &i, &n) != 2 || n == 0 || i >= n) return {};
  std::vector<fs::path> shard;
  for (std::size_t k = i; k < files.size(); k += n) shard.push_back(files[k]);
  return shard;
}

// Why a file does not round-trip: empty when it does. `rewrite` writes every
// outline and picture anew from the document's single-precision numbers,
// instead of keeping what was set back as read.
std::string RoundTrip(const fs::path& original, const RasterRecord& a, const std::vector<std::uint8_t>& before,
                      bool rewrite, const fs::path& work) {
  std::string error;
  auto doc = ReadSvgFile(original.c_str(), &error);
  if (!doc) return "read: " + error;
  HostApplication app;
  app.SetDocument(std::move(doc));
  SuiteWalkCounts counts;
  ::testing::AssertionResult walked = WalkThroughSuites(app, &counts);
  if (!walked) return std::string("suites: ") + walked.message();
  if (rewrite) app.Document()->ForgetReadGeometry();
  fs::path written = work / "written.svg";
  if (!WriteSvgFile(app.Document(), written.c_str(), &error)) return "write: " + error;
  RasterRecord b{};
  std::vector<std::uint8_t> after;
  if (std::string why = RenderWithRsvg(written, work / "after.png", &b, &after); !why.empty())
    return "the written file: " + why;
  int difference = LargestDifference(a, before, b, after);
  if (difference < 0) return "render sizes differ";
  if (difference > 1) return "renders differ by up to " + std::to_string(difference) + " levels";
  return {};
}

}  // namespace

TEST(CorpusRoundTrip, AtLeast99PercentRenderAlike) {
  const char* dirVar = std::getenv("QF_CORPUS_DIR");
  const char* sampleVar = std::getenv("QF_CORPUS_SAMPLE");
  fs::path dir = dirVar ? dirVar : "/usr/share/openclipart/svg";
  std::size_t sample = sampleVar ? std::strtoul(sampleVar, nullptr, 10) : 200;
  const char* rewriteVar = std::getenv("QF_CORPUS_REWRITE");
  const bool countRewritten = !rewriteVar || std::string(rewriteVar) != "0";
  ASSERT_TRUE(fs::is_directory(dir)) << dir << " is missing (Debian package openclipart-svg)";
  std::vector<fs::path> files = ShardOf(CorpusFiles(dir, sample), std::getenv("QF_CORPUS_SHARD"));
  ASSERT_FALSE(files.empty());
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // a long run shows each file as it is listed
  fs::path work = fs::temp_directory_path() / ("qf_corpus_" + std::to_string(::getpid()));
  fs::create_directories(work);
  std::size_t alike = 0, rewrittenAlike = 0;
  for (const fs::path& f : files) {
    std::string name = fs::relative(f, dir).string();
    RasterRecord a{};
    std::vector<std::uint8_t> before;
    if (std::string why = RenderWithRsvg(f, work / "before.png", &a, &before); !why.empty()) {
      std::printf("%s: the original: %s\n", name.c_str(), why.c_str());
      continue;
    }
    std::string cause = RoundTrip(f, a, before, false, work);
    if (cause.empty())
      ++alike;
    else
      std::printf("%s: %s\n", name.c_str(), cause.c_str());
    if (!countRewritten) continue;
    std::string rewritten = RoundTrip(f, a, before, true, work);
    if (rewritten.empty())
      ++rewrittenAlike;
    else
      std::printf("%s: rewritten anew: %s\n", name.c_str(), rewritten.c_str());
  }
  fs::remove_all(work);
  std::printf("%zu of %zu files render alike (%.2f%%)\n", alike, files.size(),
              100.0 * alike / files.size());
  if (countRewritten) {
    std::printf("with every outline and picture written anew: %zu (%.2f%%)\n", rewrittenAlike,
                100.0 * rewrittenAlike / files.size());
  }
  EXPECT_GE(alike * 100, files.size() * 99);
}
