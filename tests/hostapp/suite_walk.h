// Walking a host document through the suites as the plug-in side walks it,
// and comparing librsvg renders of SVG files. Shared by the example and
// corpus round-trip tests.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/host_suites.h"
#include "hostapp/host_application.h"
#include "hostapp/png_codec.h"

struct SuiteWalkCounts {
  int paths = 0, compounds = 0, rasters = 0, texts = 0;
};

// Through suites acquired from the host's basic suite: every object of the
// document by a matching-art set; every path's anchors read in runs of 8 and
// written back whole (which rewrites its outline in the file), with a tag
// set on it; every raster's pixels read into a 32-bit block, the raster
// reset, the pixels and placement written back; a dictionary entry set.
inline ::testing::AssertionResult WalkThroughSuites(HostApplication& app, SuiteWalkCounts* counts) {
  const BasicSuite* basic = app.Basic();
  const void* tables[6] = {};
  const char* names[6] = {kArtSuiteName, kArtSetSuiteName, kPathSuiteName, kRasterSuiteName, kTagSuiteName,
                          kDictionarySuiteName};
  int versions[6] = {kArtSuiteVersion, kArtSetSuiteVersion, kPathSuiteVersion, kRasterSuiteVersion,
                     kTagSuiteVersion, kDictionarySuiteVersion};
  for (int i = 0; i < 6; ++i)
    if (basic->AcquireSuite(names[i], versions[i], &tables[i]) != kHostNoErr)
      return ::testing::AssertionFailure() << "cannot acquire " << names[i];
  auto* art = static_cast<const ArtSuite*>(tables[0]);
  auto* sets = static_cast<const ArtSetSuite*>(tables[1]);
  auto* paths = static_cast<const PathSuite*>(tables[2]);
  auto* rasters = static_cast<const RasterSuite*>(tables[3]);
  auto* tags = static_cast<const TagSuite*>(tables[4]);
  auto* dict = static_cast<const DictionarySuite*>(tables[5]);
  const void* documentTable = nullptr;
  basic->AcquireSuite(kDocumentSuiteName, kDocumentSuiteVersion, &documentTable);
  auto* document = static_cast<const DocumentSuite*>(documentTable);

  auto fail = [](const char* what) { return ::testing::AssertionFailure() << what << " failed"; };
  HostArtSet set = nullptr;
  ArtSpec all{kAnyArt, 0, 0};
  std::int32_t count = 0;
  if (sets->NewArtSet(&set) || sets->MatchingArtSet(&all, 1, set) || sets->CountArtSet(set, &count))
    return fail("the art set");
  for (std::int32_t i = 0; i < count; ++i) {
    HostArt a = nullptr;
    std::int16_t kind = 0;
    if (sets->IndexArtSet(set, i, &a) || art->GetArtType(a, &kind)) return fail("reading the art set");
    if (kind == kPathArt) {
      std::int16_t n = 0;
      bool closed = false;
      if (paths->GetPathSegmentCount(a, &n) || paths->GetPathClosed(a, &closed)) return fail("reading a path");
      std::vector<PathSegment> anchors(n);
      for (std::int16_t first = 0; first < n; first += 8)
        if (paths->GetPathSegments(a, first, std::min<std::int16_t>(8, n - first), &anchors[first]))
          return fail("reading anchors");
      if (paths->SetPathSegmentCount(a, n) || paths->SetPathSegments(a, 0, n, anchors.data()) ||
          paths->SetPathClosed(a, closed) || tags->SetTag(a, "__TW_OBJTAGS__", kStringTagType, "default\n"))
        return fail("writing a path");
      ++counts->paths;
    } else if (kind == kCompoundPathArt) {
      HostArt child = nullptr;
      if (art->GetArtFirstChild(a, &child) || !child) return fail("a compound path's first child");
      ++counts->compounds;
    } else if (kind == kRasterArt) {
      RasterRecord info{};
      HostMatrix m{};
      if (rasters->GetRasterInfo(a, &info) || rasters->GetRasterMatrix(a, &m)) return fail("reading a raster");
      int w = info.bounds.right, h = info.bounds.bottom;
      std::vector<std::uint8_t> block(std::size_t(w) * h * 4);
      RasterTile tile{};
      tile.data = block.data();
      tile.bounds = {0, 0, h, w, 0, 4};
      tile.rowBytes = w * 4;
      tile.colBytes = 4;
      const std::int16_t interleave[16] = {2, 1, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
      std::copy(interleave, interleave + 16, tile.channelInterleave);
      RasterSlice whole{0, 0, h, w, 0, 4};
      if (rasters->GetRasterTile(a, &whole, &tile, &whole) || rasters->SetRasterInfo(a, &info) ||
          rasters->SetRasterTile(a, &whole, &tile, &whole) || rasters->SetRasterMatrix(a, &m))
        return fail("rewriting a raster");
      ++counts->rasters;
    } else if (kind == kTextArt) {
      ++counts->texts;
    }
  }
  sets->DisposeArtSet(&set);
  HostDictionary d = nullptr;
  if (!document || document->GetDictionary(&d) || dict->SetStringEntry(d, dict->Key("walked"), "yes"))
    return fail("the document dictionary");
  dict->Release(d);
  for (int i = 0; i < 6; ++i) basic->ReleaseSuite(names[i], versions[i]);
  basic->ReleaseSuite(kDocumentSuiteName, kDocumentSuiteVersion);
  return ::testing::AssertionSuccess();
}

// Runs a program with its arguments (no shell, so no file name can change
// the command), stderr discarded; true when it exits with status 0.
inline bool RunQuietly(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Renders an SVG file with rsvg-convert over white into RGB(A) pixels. The
// empty string when done, else why not: librsvg failed or took longer than a
// minute, or its picture is beyond what our PNG reader takes (or damaged).
inline std::string RenderWithRsvg(const std::filesystem::path& svg, const std::filesystem::path& png,
                                  RasterRecord* record, std::vector<std::uint8_t>* pixels) {
  if (!RunQuietly({"timeout", "60", "rsvg-convert", "-b", "white", "-o", png.string(), svg.string()}))
    return "librsvg cannot render it";
  std::ifstream in(png, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!DecodePng(bytes.data(), bytes.size(), record, pixels))
    return "librsvg's picture of it is too large or damaged for our PNG reader";
  return {};
}

// The largest difference of any channel of any pixel; -1 when the sizes differ.
inline int LargestDifference(const RasterRecord& ra, const std::vector<std::uint8_t>& a, const RasterRecord& rb,
                             const std::vector<std::uint8_t>& b) {
  if (ra.bounds.right != rb.bounds.right || ra.bounds.bottom != rb.bounds.bottom || a.size() != b.size()) return -1;
  int worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
  return worst;
}
