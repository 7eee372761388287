// Every example SVG is opened in the host application, walked through the
// suites as the plug-in side walks a document, written, and rendered by
// librsvg next to the original: the renders agree within one level per
// channel.
#include <filesystem>

#include "hostapp/svg_document.h"
#include "suite_walk.h"

namespace fs = std::filesystem;

TEST(ExampleRoundTrip, WrittenExamplesRenderLikeTheOriginals) {
  fs::path examples = fs::path(QF_SOURCE_DIR) / "examples" / "svg";
  fs::path out = fs::temp_directory_path() / ("qf_examples_" + std::to_string(::getpid()));
  fs::create_directories(out);
  struct Expected {
    const char* file;
    SuiteWalkCounts counts;  // paths (parts of compound paths included), compounds, rasters, texts
  } examples_[] = {
      {"logo.svg", {7, 3, 0, 0}},  {"headline.svg", {1, 0, 0, 2}},         {"nested_transforms.svg", {8, 0, 0, 0}},
      {"picture.svg", {2, 0, 2, 0}}, {"styled_export.svg", {7, 1, 0, 0}}, {"badge.svg", {4, 0, 1, 0}},
  };
  for (const Expected& e : examples_) {
    SCOPED_TRACE(e.file);
    fs::path original = examples / e.file;
    std::string error;
    auto doc = ReadSvgFile(original.c_str(), &error);
    ASSERT_TRUE(doc) << error;
    HostApplication app;
    app.SetDocument(std::move(doc));
    SuiteWalkCounts counts;
    ASSERT_TRUE(WalkThroughSuites(app, &counts));
    EXPECT_EQ(counts.paths, e.counts.paths);
    EXPECT_EQ(counts.compounds, e.counts.compounds);
    EXPECT_EQ(counts.rasters, e.counts.rasters);
    EXPECT_EQ(counts.texts, e.counts.texts);
    EXPECT_EQ(app.AcquiredSuites(), 0) << "the walk releases what it acquires";
    // The walk set everything back as it was; write every outline and
    // picture anew all the same, from the document's own numbers.
    app.Document()->ForgetReadGeometry();
    fs::path written = out / e.file;
    ASSERT_TRUE(WriteSvgFile(app.Document(), written.c_str(), &error)) << error;

    RasterRecord a{}, b{};
    std::vector<std::uint8_t> before, after;
    ASSERT_EQ(RenderWithRsvg(original, out / "before.png", &a, &before), "");
    ASSERT_EQ(RenderWithRsvg(written, out / "after.png", &b, &after), "");
    int difference = LargestDifference(a, before, b, after);
    EXPECT_GE(difference, 0) << "sizes differ";
    EXPECT_LE(difference, 1);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(examples), fs::directory_iterator()), 6)
      << "a new example needs a row above";
  fs::remove_all(out);
}
