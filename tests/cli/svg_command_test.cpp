// render and apply on SVG documents, through the built program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/block_alloc.h"
#include "io/png_read.h"
#include "raster/bitmap.h"
#include "run_quillfire.h"
#include "temp_file.h"

namespace {

// Two squares side by side and an open stroke, in a 100 x 100 page whose
// user space is the document's (y down in the file).
const std::string kPage = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect id="left" x="20" y="30" width="20" height="20" fill="#204080"/>
  <rect id="right" x="60" y="30" width="10" height="30" fill="#802040"/>
  <path id="stroke" d="M10 90 L90 90" stroke="black" fill="none"/>
</svg>
)";

struct Png {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  ~Png() { BlockFree(pixels); }
  bool Read(const std::string& path) { return ReadPng(path.c_str(), &header, &pixels); }
  const std::uint8_t* At(int x, int y) const { return pixels + (y * header.biWidth + x) * 4; }
};

TEST(SvgCommand, RenderTakesAWholeDocumentOrTheSelectedIds) {
  const std::string svg = WriteTempFile("svg_page.svg", kPage);
  const std::string png = testing::TempDir() + "quillfire_cli_svg.png";
  struct Case {
    std::string select;
    int width, height;  // the shapes' bounds grown by the blur width 4
  } cases[] = {
      {"", 58, 38},                  // both squares: x 20..70, y 30..60
      {"--select left", 28, 28},     // 20 x 20
      {"--select right", 18, 38},    // 10 x 30
      {"--select left,right", 58, 38},
      {"--select stroke --select right", 18, 38},  // the open stroke adds nothing
  };
  for (const Case& c : cases) {
    std::remove(png.c_str());
    RunResult r = Quillfire("render --effect blur --set width=4 " + svg + " " + c.select + " -o " + png);
    ASSERT_EQ(r.status, 0) << c.select << ": " << r.err;
    Png out;
    ASSERT_TRUE(out.Read(png)) << c.select;
    EXPECT_EQ(out.header.biWidth, c.width) << c.select;
    EXPECT_EQ(out.header.biHeight, c.height) << c.select;
  }
  // The open stroke is named once, as the plug-in names it.
  RunResult r = Quillfire("render --effect blur " + svg + " -o " + png);
  EXPECT_EQ(r.err, "Error: Input curve must be closed\n");
}

TEST(SvgCommand, BadDocumentsAndSelectionsGetOneLineAndNoFile) {
  const std::string svg = WriteTempFile("svg_bad_page.svg", kPage);
  const std::string broken = WriteTempFile("svg_broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
  const std::string shapes = WriteTempFile("svg_bad.shapes", "1\n1\n2\n1\n0\n0.0, 0.0\n0.0\n-1\n-1\n-1\n");
  const std::string png = testing::TempDir() + "quillfire_cli_svg_never.png";
  const std::string out = testing::TempDir() + "quillfire_cli_svg_never.svg";
  const std::string cases[] = {
      "render --effect blur " + svg + " --select nothere -o " + png,
      "render --effect blur " + svg + " --select stroke -o " + png,
      "render --effect blur " + svg + " --select left, -o " + png,
      "render --effect blur " + broken + " -o " + png,
      "render --effect blur " + shapes + " --select left -o " + png,
      "apply " + svg + " -o " + out + " --select nothere --effect blur",
      "apply " + svg + " -o " + out + " --select stroke --effect blur",
      "apply " + broken + " -o " + out + " --effect blur",
      "apply " + svg + " -o " + out + " --effect sparkle",
      "apply " + svg + " -o " + out,
      "apply " + svg + " --effect blur",
      "apply " + svg + " --select left -o " + testing::TempDir() + "no_such_folder/x.svg --effect blur",
  };
  for (const std::string& args : cases) {
    std::remove(png.c_str());
    std::remove(out.c_str());
    RunResult r = Quillfire(args);
    EXPECT_NE(r.status, 0) << args;
    // An open stroke in the selection adds its own line before the failure.
    const int expected = args.find("stroke") != std::string::npos ? 2 : 1;
    EXPECT_EQ(Lines(r.err), expected) << args << ": " << r.err;
    EXPECT_FALSE(Exists(png)) << args;
    EXPECT_FALSE(Exists(out)) << args;
  }
  EXPECT_EQ(Slurp(svg), kPage) << "the input is never changed";
}

// The applied document, rendered by librsvg, shows the same picture where
// the shape was as the PNG that render makes of the same look.
TEST(SvgCommand, AppliedPictureMatchesTheRenderedOneWhereTheShapeWas) {
  const std::string svg = WriteTempFile("svg_apply_page.svg", kPage);
  const std::string out = testing::TempDir() + "quillfire_cli_applied.svg";
  const std::string png = testing::TempDir() + "quillfire_cli_applied_look.png";
  const std::string page = testing::TempDir() + "quillfire_cli_applied_page.png";
  const std::string look = "--effect blur --set width=4 --set objectColor=#ff8000 --background '#e0f0ff' --seed 3";
  RunResult r = Quillfire("apply " + svg + " -o " + out + " --select left " + look);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Slurp(svg), kPage);
  const std::string applied = Slurp(out);
  EXPECT_NE(applied.find("<image"), std::string::npos);
  EXPECT_NE(applied.find("id=\"left\""), std::string::npos) << "kept without --delete-originals";
  r = Quillfire("render " + svg + " --select left -o " + png + " " + look);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(std::system(("rsvg-convert -b white -o '" + page + "' '" + out + "'").c_str()), 0);
  Png picture, rendered;
  ASSERT_TRUE(picture.Read(png));
  ASSERT_TRUE(rendered.Read(page));
  ASSERT_EQ(picture.header.biWidth, 28);
  // The square (20, 30)-(40, 50) grown by 4: the picture's top-left lies at
  // (16, 26) of the page.
  int worst = 0;
  for (int y = 0; y < picture.header.biHeight; ++y) {
    for (int x = 0; x < picture.header.biWidth; ++x) {
      const std::uint8_t* a = picture.At(x, y);
      const std::uint8_t* b = rendered.At(16 + x, 26 + y);
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
    }
  }
  EXPECT_LE(worst, 1);
  // Just outside the picture the page is as drawn: the background of the
  // page is white, the other square is untouched.
  EXPECT_EQ(rendered.At(14, 40)[0], 255);
  const std::uint8_t* other = rendered.At(65, 45);
  EXPECT_EQ(other[2], 0x80);
  EXPECT_EQ(other[0], 0x40);
}

// The applied document opens in a browser too: Chromium draws the picture
// where the shape was, as render drew it.
TEST(SvgCommand, AppliedDocumentOpensInChromium) {
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "no chromium";
  const std::string svg = WriteTempFile("svg_chromium_page.svg", kPage);
  const std::string out = testing::TempDir() + "quillfire_cli_chromium.svg";
  const std::string png = testing::TempDir() + "quillfire_cli_chromium_look.png";
  const std::string shot = testing::TempDir() + "quillfire_cli_chromium_shot.png";
  const std::string look = "--effect outline --set width=3 --set color=#3070c0 --background '#ffe0a0'";
  ASSERT_EQ(Quillfire("apply " + svg + " -o " + out + " --select left " + look).status, 0);
  ASSERT_EQ(Quillfire("render " + svg + " --select left -o " + png + " " + look).status, 0);
  std::remove(shot.c_str());
  const std::string command = "timeout 120 chromium --headless --no-sandbox --disable-gpu "
                              "--hide-scrollbars --force-device-scale-factor=1 "
                              "--window-size=100,100 --screenshot='" + shot + "' 'file://" + out +
                              "' >/dev/null 2>&1";
  std::system(command.c_str());
  Png picture, browser;
  ASSERT_TRUE(picture.Read(png));
  ASSERT_TRUE(browser.Read(shot)) << "chromium made no screenshot";
  // The outline grows the square by 3: the picture's top-left lies at
  // (17, 27) of the page. The browser may resample colours slightly.
  ASSERT_EQ(picture.header.biWidth, 26);
  int worst = 0;
  for (int y = 0; y < picture.header.biHeight; ++y) {
    for (int x = 0; x < picture.header.biWidth; ++x) {
      const std::uint8_t* a = picture.At(x, y);
      const std::uint8_t* b = browser.At(17 + x, 27 + y);
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
    }
  }
  EXPECT_LE(worst, 3);
}

TEST(SvgCommand, ApplyInPlaceDeletingOriginalsAndOffsetAsPaths) {
  const std::string svg = WriteTempFile("svg_inplace.svg", kPage);
  RunResult r = Quillfire("apply " + svg + " -o " + svg + " --select right --delete-originals --effect outline");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text = Slurp(svg);
  EXPECT_EQ(text.find("id=\"right\""), std::string::npos);
  EXPECT_NE(text.find("id=\"left\""), std::string::npos);
  EXPECT_NE(text.find("<image"), std::string::npos);

  const std::string svg2 = WriteTempFile("svg_offset.svg", kPage);
  const std::string out = testing::TempDir() + "quillfire_cli_offset.svg";
  r = Quillfire("apply " + svg2 + " -o " + out + " --select left --effect offset --set distance=6");
  ASSERT_EQ(r.status, 0) << r.err;
  text = Slurp(out);
  EXPECT_EQ(text.find("<image"), std::string::npos);
  // One new path, unpainted (the outline is there to be styled): the square
  // grown by 6 on every side, x from 14 to 46 and y from 24 to 56.
  const std::size_t group = text.find("<g><path d=\"");
  ASSERT_NE(group, std::string::npos) << text;
  const std::size_t dBegin = group + 12, dEnd = text.find('"', dBegin);
  const std::size_t tagEnd = text.find("/>", dEnd);
  const std::string style = text.substr(dEnd, tagEnd - dEnd);
  EXPECT_NE(style.find("fill:none"), std::string::npos) << style;
  EXPECT_NE(style.find("stroke:none"), std::string::npos) << style;
  EXPECT_EQ(text.find("<path d=", tagEnd), std::string::npos) << "one path";
  // The path data's coordinates, alternately x and y.
  float low[2] = {1e9f, 1e9f}, high[2] = {-1e9f, -1e9f};
  const std::string d = text.substr(dBegin, dEnd - dBegin);
  int k = 0;
  for (const char* p = d.c_str(); *p;) {
    char* end = nullptr;
    const float v = std::strtof(p, &end);
    if (end == p) {
      ++p;
      continue;
    }
    low[k] = std::min(low[k], v);
    high[k] = std::max(high[k], v);
    k ^= 1;
    p = end;
  }
  EXPECT_NEAR(low[0], 14, 0.01);
  EXPECT_NEAR(high[0], 46, 0.01);
  EXPECT_NEAR(low[1], 24, 0.01);
  EXPECT_NEAR(high[1], 56, 0.01);
}

}  // namespace
