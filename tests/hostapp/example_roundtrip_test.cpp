// Every example SVG is opened in the host application, walked through the
// suites as the plug-in side walks a document (every path's anchors read and
// written back, every raster's pixels read and written back, tags and a
// dictionary set), written, and rendered by librsvg next to the original:
// the two renders must agree within one level per channel.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host_fixture.h"
#include "hostapp/png_codec.h"
#include "hostapp/svg_document.h"

namespace fs = std::filesystem;

namespace {

// Renders an SVG file with rsvg-convert into straight RGBA pixels.
bool Render(const fs::path& svg, const fs::path& png, RasterRecord* record, std::vector<std::uint8_t>* pixels) {
  std::string command = "rsvg-convert -b white -o '" + png.string() + "' '" + svg.string() + "'";
  if (std::system(command.c_str()) != 0) return false;
  std::ifstream in(png, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodePng(bytes.data(), bytes.size(), record, pixels);
}

// The largest difference of any channel of any pixel.
int LargestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
  return worst;
}

class ExampleRoundTrip : public HostFixture {
 protected:
  void Walk();
  void WalkPath(HostArt p);
  void WalkRaster(HostArt r);
  int paths = 0, rasters = 0, texts = 0;
};

void ExampleRoundTrip::WalkPath(HostArt p) {
  std::int16_t n = 0;
  ASSERT_EQ(path->GetPathSegmentCount(p, &n), kHostNoErr);
  std::vector<PathSegment> anchors(n);
  // In runs of at most 8, as a reader with a small buffer would.
  for (std::int16_t first = 0; first < n; first += 8) {
    std::int16_t count = std::min<std::int16_t>(8, n - first);
    ASSERT_EQ(path->GetPathSegments(p, first, count, &anchors[first]), kHostNoErr);
  }
  bool closed = false;
  ASSERT_EQ(path->GetPathClosed(p, &closed), kHostNoErr);
  ASSERT_EQ(path->SetPathSegmentCount(p, n), kHostNoErr);
  ASSERT_EQ(path->SetPathSegments(p, 0, n, anchors.data()), kHostNoErr);
  ASSERT_EQ(path->SetPathClosed(p, closed), kHostNoErr);
  ASSERT_EQ(tag->SetTag(p, "__TW_OBJTAGS__", kStringTagType, "default\n"), kHostNoErr);
  ++paths;
}

void ExampleRoundTrip::WalkRaster(HostArt r) {
  RasterRecord info{};
  ASSERT_EQ(raster->GetRasterInfo(r, &info), kHostNoErr);
  int w = info.bounds.right, h = info.bounds.bottom;
  // Into a 32-bit block of blue, green, red, alpha bytes and back.
  std::vector<std::uint8_t> block(std::size_t(w) * h * 4);
  RasterTile tile{};
  tile.data = block.data();
  tile.bounds = {0, 0, h, w, 0, 4};
  tile.rowBytes = w * 4;
  tile.colBytes = 4;
  std::int16_t interleave[16] = {2, 1, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  std::copy(interleave, interleave + 16, tile.channelInterleave);
  RasterSlice whole{0, 0, h, w, 0, 4};
  ASSERT_EQ(raster->GetRasterTile(r, &whole, &tile, &whole), kHostNoErr);
  ASSERT_EQ(raster->SetRasterInfo(r, &info), kHostNoErr);  // pixels cleared
  ASSERT_EQ(raster->SetRasterTile(r, &whole, &tile, &whole), kHostNoErr);
  HostMatrix m{};
  ASSERT_EQ(raster->GetRasterMatrix(r, &m), kHostNoErr);
  ASSERT_EQ(raster->SetRasterMatrix(r, &m), kHostNoErr);
  ++rasters;
}

void ExampleRoundTrip::Walk() {
  HostArtSet set = nullptr;
  ASSERT_EQ(artSet->NewArtSet(&set), kHostNoErr);
  ArtSpec all{kAnyArt, 0, 0};
  ASSERT_EQ(artSet->MatchingArtSet(&all, 1, set), kHostNoErr);
  std::int32_t count = 0;
  ASSERT_EQ(artSet->CountArtSet(set, &count), kHostNoErr);
  for (std::int32_t i = 0; i < count; ++i) {
    HostArt a = nullptr;
    ASSERT_EQ(artSet->IndexArtSet(set, i, &a), kHostNoErr);
    std::int16_t kind = 0;
    ASSERT_EQ(art->GetArtType(a, &kind), kHostNoErr);
    if (kind == kPathArt) WalkPath(a);
    if (kind == kRasterArt) WalkRaster(a);
    if (kind == kTextArt) ++texts;
    if (kind == kCompoundPathArt) {
      EXPECT_FALSE(Children(a).empty());
    }
  }
  artSet->DisposeArtSet(&set);
  HostDictionary d = nullptr;
  ASSERT_EQ(document->GetDictionary(&d), kHostNoErr);
  ASSERT_EQ(dict->SetStringEntry(d, dict->Key("walked"), "yes"), kHostNoErr);
  dict->Release(d);
}

}  // namespace

TEST_F(ExampleRoundTrip, WrittenExamplesRenderLikeTheOriginals) {
  fs::path examples = fs::path(QF_SOURCE_DIR) / "examples" / "svg";
  fs::path out = fs::temp_directory_path() / ("qf_examples_" + std::to_string(::getpid()));
  fs::create_directories(out);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.path().extension() != ".svg") continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    std::string error;
    auto doc = ReadSvgFile(entry.path().c_str(), &error);
    ASSERT_TRUE(doc) << error;
    app.SetDocument(std::move(doc));
    paths = rasters = texts = 0;
    Walk();
    EXPECT_GT(paths + rasters + texts, 0);
    fs::path written = out / entry.path().filename();
    ASSERT_TRUE(WriteSvgFile(app.Document(), written.c_str(), &error)) << error;

    RasterRecord a{}, b{};
    std::vector<std::uint8_t> before, after;
    ASSERT_TRUE(Render(entry.path(), out / "before.png", &a, &before));
    ASSERT_TRUE(Render(written, out / "after.png", &b, &after));
    ASSERT_EQ(a.bounds.right, b.bounds.right);
    ASSERT_EQ(a.bounds.bottom, b.bounds.bottom);
    ASSERT_EQ(before.size(), after.size());
    EXPECT_LE(LargestDifference(before, after), 1);
  }
  EXPECT_EQ(files, 5);
  fs::remove_all(out);
}
