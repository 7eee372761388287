// The value-noise lattice: its fill, the bilinear lookup and the four-octave
// turbulence, checked against the generator's own sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/block_alloc.h"
#include "base/random.h"
#include "effects/noise_lattice.h"
#include "support/alloc_fault.h"

namespace {

constexpr unsigned kSeed = 4242;

// The lattice FillNoiseLattice makes with the pinned seed, regenerated from
// the generator: element i * 512 + j is L[i][j].
class NoiseLatticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PinRandomSeed(kSeed);
    FillNoiseLattice();
    SeedRandom(kSeed);
    lattice.resize(kNoiseLatticeSize * kNoiseLatticeSize);
    for (float& v : lattice) v = float(RandomNext()) / 32767.0f - 0.5f;
  }
  void TearDown() override { UnpinRandomSeed(); }

  float L(int i, int j) const {
    return lattice[std::size_t(i % 512) * 512 + std::size_t(j % 512)];
  }
  // The bilinear blend of the four values around (x, y), both non-negative.
  float Bilinear(double x, double y) const {
    int ix = int(x), iy = int(y);
    float fx = float(x - ix), fy = float(y - iy);
    float m0 = L(ix, iy) + fx * (L(ix + 1, iy) - L(ix, iy));
    float m1 = L(ix, iy + 1) + fx * (L(ix + 1, iy + 1) - L(ix, iy + 1));
    return m0 + fy * (m1 - m0);
  }

  std::vector<float> lattice;
};

TEST_F(NoiseLatticeTest, ValuesAreUniformInTheHalfUnitAroundZero) {
  float low = 1, high = -1;
  for (float v : lattice) {
    low = std::fmin(low, v);
    high = std::fmax(high, v);
  }
  EXPECT_GE(low, -0.5f);
  EXPECT_LE(high, 0.5f);
  EXPECT_LT(low, -0.49f);  // a uniform fill reaches near both ends
  EXPECT_GT(high, 0.49f);
}

TEST_F(NoiseLatticeTest, LatticeNoiseBlendsTheFourValuesAroundThePoint) {
  struct Case {
    float x, y;
  } cases[] = {
      {0, 0},          {3, 7},       {511, 0},      {0, 511},   // lattice points
      {3.25f, 7.5f},   {10.75f, 0.125f},                         // between them
      {511.5f, 511.5f},                                          // wraps to row and column 0
      {700.25f, 1030.625f},                                      // beyond 512, taken modulo 512
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_FLOAT_EQ(LatticeNoise(RPoint2(c.x, c.y)), Bilinear(c.x, c.y));
  }
  EXPECT_FLOAT_EQ(LatticeNoise(RPoint2(3, 7)), L(3, 7));
  EXPECT_FLOAT_EQ(LatticeNoise(RPoint2(512, 1024)), L(0, 0));
}

TEST_F(NoiseLatticeTest, NegativeCoordinatesMirrorAndStayInsideTheLattice) {
  const float points[][2] = {{2.5f, 9.25f}, {300.75f, 0.5f}, {0.0f, 17.0f}};
  for (const auto& p : points) {
    float expected = LatticeNoise(RPoint2(p[0], p[1]));
    EXPECT_FLOAT_EQ(LatticeNoise(RPoint2(-p[0], p[1])), expected);
    EXPECT_FLOAT_EQ(LatticeNoise(RPoint2(p[0], -p[1])), expected);
    EXPECT_FLOAT_EQ(LatticeNoise(RPoint2(-p[0], -p[1])), expected);
  }
  // Far and non-finite coordinates neither overflow nor read outside.
  EXPECT_LE(std::fabs(LatticeNoise(RPoint2(-3e9f, 5e30f))), 0.5f);
  EXPECT_EQ(LatticeNoise(RPoint2(INFINITY, 1)), 0.0f);
  EXPECT_EQ(LatticeNoise(RPoint2(1, NAN)), 0.0f);
}

TEST_F(NoiseLatticeTest, TurbulenceSumsFourOctavesWithHalvingWeights) {
  const float points[][2] = {{0.3f, 0.7f}, {12.5f, 40.25f}, {333.125f, 2.0625f}};
  for (const auto& p : points) {
    RPoint2 q(p[0], p[1]);
    float expected = LatticeNoise(q) + 0.5f * LatticeNoise(2.0f * q) +
                     0.25f * LatticeNoise(4.0f * q) + 0.125f * LatticeNoise(8.0f * q);
    EXPECT_NEAR(Turbulence(q), expected, 1e-6f);
  }
}

TEST_F(NoiseLatticeTest, TurbulenceStaysWithinItsBound) {
  float largest = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      largest = std::fmax(largest, std::fabs(Turbulence(RPoint2(x * 0.37f, y * 0.53f))));
    }
  }
  EXPECT_LE(largest, 0.9375f);
  EXPECT_GT(largest, 0.3f);  // the noise is not flat
}

// The bits of a float, so that -0 and 0 (and NaNs) are told apart.
std::uint32_t Bits(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return bits;
}

TEST_F(NoiseLatticeTest, TurbulenceAtPreparedColumnsIsTurbulenceAtEveryPointBitForBit) {
  // Points as a marble fill makes them (ascending, crossing cells every few
  // points), descending ones, ones that jump back and forth across cells and
  // zero, and far and non-finite points among ordinary ones; each read in
  // windows that start and end inside runs of one cell, and as a whole.
  std::vector<std::vector<float>> sets(4);
  for (int i = 0; i < 700; ++i) sets[0].push_back(std::trunc(float(i) * 0.7f) / 13.3f);
  for (int i = 0; i < 300; ++i) sets[1].push_back(40.0f - float(i) * 0.1371f);
  for (int i = 0; i < 90; ++i) sets[2].push_back(float((i * 37) % 23 - 11) * 0.61f);
  sets[3] = {0.5f, 3e8f, 2.25f, -1e12f, INFINITY, 7.75f, NAN, 134217728.0f, 134217720.0f, 0};
  const float ys[] = {0, 0.37f, 5.9f, 511.5f, 1000.25f, -3.2f, 2e9f, 3e38f, INFINITY, NAN};
  for (std::size_t s = 0; s < sets.size(); ++s) {
    const std::vector<float>& x = sets[s];
    const int n = int(x.size());
    TurbulenceColumns columns;
    ASSERT_TRUE(columns.Prepare(x.data(), n));
    ASSERT_EQ(columns.Count(), n);
    const int windows[][2] = {{0, n}, {1, n - 2}, {n / 3, n / 4}, {n - 1, 1}, {5, 0}};
    for (float y : ys) {
      TurbulenceRow row = PrepareTurbulenceRow(y);
      for (const auto& w : windows) {
        std::vector<float> out(std::size_t(w[1]) + 1, 99.0f);
        columns.Along(row, w[0], w[1], out.data());
        for (int j = 0; j < w[1]; ++j) {
          float xj = x[std::size_t(w[0] + j)];
          ASSERT_EQ(Bits(out[std::size_t(j)]), Bits(Turbulence(RPoint2(xj, y))))
              << "set " << s << ", y " << y << ", x " << xj;
        }
        EXPECT_EQ(out.back(), 99.0f) << "written past the window";
      }
    }
  }
}

TEST_F(NoiseLatticeTest, PreparingColumnsWithoutMemoryHoldsNone) {
  const float x[] = {0.25f, 1.5f, 2.75f};
  WalkAllocationFailures([&] {
    TurbulenceColumns fresh;
    return fresh.Prepare(x, 3);
  });
  TurbulenceColumns columns;  // one that held points before
  ASSERT_TRUE(columns.Prepare(x, 3));
  FailNthAllocation(1);
  EXPECT_FALSE(columns.Prepare(x, 3));
  FailNthAllocation(0);
  EXPECT_EQ(columns.Count(), 0);
}

TEST_F(NoiseLatticeTest, APinnedSeedRefillsTheSameLatticeAndAnotherSeedDiffers) {
  float before = LatticeNoise(RPoint2(17.5f, 99.25f));
  FillNoiseLattice();
  EXPECT_EQ(LatticeNoise(RPoint2(17.5f, 99.25f)), before);
  PinRandomSeed(kSeed + 1);
  FillNoiseLattice();
  EXPECT_NE(LatticeNoise(RPoint2(17.5f, 99.25f)), before);
}

}  // namespace
