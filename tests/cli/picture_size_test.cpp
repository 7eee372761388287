// render --scale, --width and --height, through the built program: the
// shapes and every length of the look scale together, so the picture is the
// same look at another size.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/block_alloc.h"
#include "io/png_read.h"
#include "run_quillfire.h"
#include "temp_file.h"

namespace {

// A 20 x 20 square and a 10 x 10 one beside it, 40 x 20 in all.
const char kSquares[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="40">
  <rect x="10" y="10" width="20" height="20" fill="#2050a0"/>
  <rect x="40" y="15" width="10" height="10" fill="#a02050"/></svg>)";

struct Picture {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  ~Picture() { BlockFree(pixels); }
  bool Read(const std::string& path) { return ReadPng(path.c_str(), &header, &pixels); }
  int Channel(int x, int y, int c) const { return pixels[(y * header.biWidth + x) * 4 + c]; }
};

TEST(PictureSize, ScaleWidthAndHeightSizeTheShapesAndTheLook) {
  const std::string svg = WriteTempFile("picture_squares.svg", kSquares);
  const std::string png = testing::TempDir() + "quillfire_cli_sized.png";
  // Blur width 4 on the 40 x 20 shapes: 48 x 28 at one pixel per unit, and
  // the blur grows with the shapes (a blur that did not would leave 4).
  const struct {
    const char* size;
    int width, height;
  } cases[] = {
      {"", 48, 28},
      {"--scale 3", 144, 84},
      {"--scale=0.5", 24, 14},
      {"--width 80", 96, 56},               // scale 2
      {"--height 60", 144, 84},             // scale 3
      {"--width 80 --height 200", 96, 56},  // the smaller scale: 2
      {"--width 400 --height 60", 144, 84},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    std::remove(png.c_str());
    RunResult r = Quillfire("render --effect blur --set width=4 " + svg + " " + c.size + " -o " + png);
    ASSERT_EQ(r.status, 0) << r.err;
    Picture p;
    ASSERT_TRUE(p.Read(png));
    EXPECT_EQ(p.header.biWidth, c.width);
    EXPECT_EQ(p.header.biHeight, c.height);
  }
}

// The look drawn twice as large and reduced again is the look drawn at one
// pixel per unit, up to the rounding along its edges.
TEST(PictureSize, ALookLooksTheSameAtTwiceTheSize) {
  const std::string svg = WriteTempFile("picture_same.svg", kSquares);
  const std::string small = testing::TempDir() + "quillfire_cli_small.png";
  const std::string large = testing::TempDir() + "quillfire_cli_large.png";
  const std::string look = "--effect shadow --set width=3 --set objectColor=#000000 --seed 1 ";
  ASSERT_EQ(Quillfire("render " + look + svg + " -o " + small).status, 0);
  ASSERT_EQ(Quillfire("render " + look + svg + " --scale 2 -o " + large).status, 0);
  Picture a, b;
  ASSERT_TRUE(a.Read(small));
  ASSERT_TRUE(b.Read(large));
  ASSERT_EQ(b.header.biWidth, 2 * a.header.biWidth);
  ASSERT_EQ(b.header.biHeight, 2 * a.header.biHeight);
  long difference = 0, samples = 0;
  for (int y = 0; y < a.header.biHeight; ++y) {
    for (int x = 0; x < a.header.biWidth; ++x) {
      for (int c = 0; c < 4; ++c) {
        const int reduced = (b.Channel(2 * x, 2 * y, c) + b.Channel(2 * x + 1, 2 * y, c) +
                             b.Channel(2 * x, 2 * y + 1, c) + b.Channel(2 * x + 1, 2 * y + 1, c)) / 4;
        difference += std::abs(reduced - a.Channel(x, y, c));
        ++samples;
      }
    }
  }
  // Edges reduced from twice the resolution differ by a few levels (4.5 on
  // average over this picture, whose shadow and square edges are most of it).
  EXPECT_LT(double(difference) / samples, 6.0);
}

TEST(PictureSize, RefusesSizesThatAreNoneOrTooLarge) {
  const std::string svg = WriteTempFile("picture_refused.svg", kSquares);
  const std::string png = testing::TempDir() + "quillfire_cli_never_sized.png";
  std::remove(png.c_str());
  const struct {
    std::string args;
    int status;
    const char* mentions;
  } cases[] = {
      {"render --effect blur --scale 0 " + svg + " -o " + png, 2, "--scale"},
      {"render --effect blur --scale -2 " + svg + " -o " + png, 2, "--scale"},
      {"render --effect blur --scale 1001 " + svg + " -o " + png, 2, "at most 1000"},
      {"render --effect blur --scale nan " + svg + " -o " + png, 2, "--scale"},
      {"render --effect blur --width 0 " + svg + " -o " + png, 2, "--width"},
      {"render --effect blur --height 20000 " + svg + " -o " + png, 2, "16384"},
      {"render --effect blur --scale 2 --width 30 " + svg + " -o " + png, 2, "not both"},
      // 40 x 20 units at scale 500: 20000 pixels wide.
      {"render --effect blur --scale 500 " + svg + " -o " + png, 1, "20000 x 10000"},
      {"apply " + svg + " -o " + testing::TempDir() + "quillfire_cli_never.svg --effect blur --width 30",
       2, "apply places"},
  };
  for (const auto& c : cases) {
    RunResult r = Quillfire(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(Lines(r.err), 1) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << ": " << r.err;
    EXPECT_FALSE(Exists(png)) << c.args;
  }
}

}  // namespace
