/*
 * Checks the text helpers against C formats under a decimal-comma locale: line writers, stream
 * readers, and string formatters and scanners. Writers must give the C locale's text and readers
 * must accept it back. Readers and scanners must refuse input that does not fit their type,
 * leaving their output as it was.
 */
#include "base/text_io.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A stream in memory holding `text`, read back or written through FILE.
struct MemoryFile {
  std::FILE* f;
  explicit MemoryFile(const std::string& text) {
    // A null buffer lets fmemopen allocate one, 4096 bytes larger than the text so writers have
    // room; the text is written and the position rewound for reading.
    f = fmemopen(nullptr, text.size() + 4096, "w+");
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
  }
  ~MemoryFile() { std::fclose(f); }
  std::string Written() {
    std::fflush(f);
    // The stream is written from its start, so the current position is the length of what was
    // written.
    long n = std::ftell(f);
    std::string s(static_cast<size_t>(n), '\0');
    std::rewind(f);
    size_t got = std::fread(s.data(), 1, s.size(), f);
    s.resize(got);
    return s;
  }
};

// Switches the numeric locale to one with a decimal comma for the scope.
struct CommaLocale {
  std::string previous;
  bool active = false;
  CommaLocale() {
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer shows.
    previous = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (std::setlocale(LC_ALL, name)) {
        active = true;
        break;
      }
    }
  }
  ~CommaLocale() { std::setlocale(LC_ALL, previous.c_str()); }
};

std::string WriteAll() {
  MemoryFile m("");
  EXPECT_TRUE(WriteIntLine(m.f, -42));
  EXPECT_TRUE(WriteUnsignedLine(m.f, 4278190335ul));
  EXPECT_TRUE(WriteFloatLine(m.f, 1.5));
  EXPECT_TRUE(WriteFloatGLine(m.f, 0.0001234));
  EXPECT_TRUE(WriteFloat2Line(m.f, -0.25, 3.0));
  EXPECT_TRUE(WriteFloat3Line(m.f, 1.0, 2.5, -3.125));
  return m.Written();
}

// One line per writer: %d, %u, %f, %g, a %f pair joined by a comma and a space, and a %f triple
// joined by spaces.
const char kExpected[] =
    "-42\n4278190335\n1.500000\n0.0001234\n-0.250000, 3.000000\n1.000000 2.500000 -3.125000\n";

TEST(TextIo, WritesCFormatsWhateverTheLocale) {
  // Written once in the starting locale, then again under a decimal comma, and both must equal
  // kExpected.
  EXPECT_EQ(WriteAll(), kExpected);
  CommaLocale comma;
  ASSERT_TRUE(comma.active) << "no locale with a decimal comma; run scripts/deps.sh";
  char probe[32];
  // Confirms the locale really prints 1.5 as 1,5, so the second write tests something.
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5") << "the locale does not use a decimal comma";
  EXPECT_EQ(WriteAll(), kExpected);
}

TEST(TextIo, ReadsBackWhateverTheLocale) {
  CommaLocale comma;
  ASSERT_TRUE(comma.active);
  MemoryFile m(kExpected);
  int i = 0;
  unsigned u = 0;
  float f = 0, g = 0, a = 0, b = 0, x = 0, y = 0, z = 0;
  ASSERT_TRUE(ReadInt(m.f, &i));
  ASSERT_TRUE(ReadUnsigned(m.f, &u));
  ASSERT_TRUE(ReadFloat(m.f, &f));
  ASSERT_TRUE(ReadFloat(m.f, &g));
  ASSERT_TRUE(ReadFloat2(m.f, &a, &b));
  ASSERT_TRUE(ReadFloat3(m.f, &x, &y, &z));
  EXPECT_EQ(i, -42);
  EXPECT_EQ(u, 4278190335u);
  EXPECT_EQ(f, 1.5f);
  EXPECT_FLOAT_EQ(g, 0.0001234f);
  EXPECT_EQ(a, -0.25f);
  EXPECT_EQ(b, 3.0f);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 2.5f);
  EXPECT_EQ(z, -3.125f);
  EXPECT_FALSE(ReadInt(m.f, &i)) << "end of input";
}

TEST(TextIo, RejectsWhatDoesNotFit) {
  struct Case {
    const char* text;
    bool intOk, unsignedOk, floatOk;
  };
  // int refuses 2147483648, one past the 32-bit signed maximum; unsigned refuses -1 and
  // 4294967296, one past its maximum; float refuses nan, inf and 1e39; all three refuse the
  // 70-digit number.
  const Case cases[] = {
      {"12", true, true, true},
      {"+7", true, true, true},
      {"-1", true, false, true},
      {"2147483648", false, true, true},
      {"4294967296", false, false, true},
      {"1.5", false, false, true},
      {"1e3", false, false, true},
      {"nan", false, false, false},
      {"inf", false, false, false},
      {"1e39", false, false, false},  // beyond the float range
      {"abc", false, false, false},
      {"", false, false, false},
      {"--5", false, false, false},
      {"1111111111111111111111111111111111111111111111111111111111111111111111", false, false, false},
  };
  for (const Case& c : cases) {
    int i = 99;
    unsigned u = 99;
    float f = 99;
    {
      MemoryFile m(c.text);
      EXPECT_EQ(ReadInt(m.f, &i), c.intOk) << c.text;
    }
    {
      MemoryFile m(c.text);
      EXPECT_EQ(ReadUnsigned(m.f, &u), c.unsignedOk) << c.text;
    }
    {
      MemoryFile m(c.text);
      EXPECT_EQ(ReadFloat(m.f, &f), c.floatOk) << c.text;
    }
    if (!c.intOk) {
      EXPECT_EQ(i, 99) << "output changed on failure: " << c.text;
    }
  }
}

TEST(TextIo, PairNeedsItsComma) {
  float a = 0, b = 0;
  // Blanks and a newline around the comma are accepted; without the comma the pair is refused.
  MemoryFile good("1.0 ,\n 2.0");
  EXPECT_TRUE(ReadFloat2(good.f, &a, &b));
  EXPECT_EQ(b, 2.0f);
  MemoryFile bad("1.0 2.0");
  EXPECT_FALSE(ReadFloat2(bad.f, &a, &b));
}

TEST(TextIo, FormatsAndParsesStrings) {
  char buf[64];
  // The double 3.4028235e38 prints under %f as 39 digits, a point and 6 decimals: 46 characters.
  EXPECT_EQ(FormatFloat(buf, sizeof buf, 3.4028235e38), 46);
  // 123.500000 needs 11 bytes with its terminator, so a 4-byte buffer gets 0.
  EXPECT_EQ(FormatFloat(buf, 4, 123.5), 0) << "too small a buffer";
  FormatFloat(buf, sizeof buf, 1e-5, 'g');
  EXPECT_STREQ(buf, "1e-05");
  float f = 0;
  EXPECT_TRUE(ParseFloat("0.5", &f));
  EXPECT_EQ(f, 0.5f);
  EXPECT_FALSE(ParseFloat("0.5x", &f));
  EXPECT_FALSE(ParseFloat(nullptr, &f));
  long l = 0;
  EXPECT_TRUE(ParseInt("-3", &l));
  EXPECT_EQ(l, -3);
}

}  // namespace

namespace {

TEST(TextIo, ExactFloatGLinesReadBackTheSameFloat) {
  struct Case {
    float v;
    const char* text;  // as "%g" would write it, or null when "%g" loses digits
  } cases[] = {
      {2.0f, "2\n"},       {0.4f, "0.4\n"},        {-0.02f, "-0.02\n"}, {1e-05f, "1e-05\n"},
      {0.0f, "0\n"},       {0.000245684f, nullptr}, {2.0050869f, nullptr},
      {-6.4088e-05f, nullptr}, {3.4e38f, nullptr}, {1.17549435e-38f, nullptr},
  };
  for (const Case& c : cases) {
    MemoryFile out("");
    // Where the %g text would not read back exactly, the written text is left unchecked and only
    // the round trip to the same float is required.
    ASSERT_TRUE(WriteExactFloatGLine(out.f, c.v));
    const std::string text = out.Written();
    if (c.text) {
      EXPECT_EQ(text, c.text);
    }
    MemoryFile in(text);
    float back = -1;
    ASSERT_TRUE(ReadFloat(in.f, &back)) << text;
    EXPECT_EQ(back, c.v) << text;
  }
}

}  // namespace

namespace {

TEST(TextIo, FormatsIntegersAsPercentD) {
  char buf[16];
  EXPECT_EQ(FormatInt(buf, sizeof buf, -2147483647L - 1), 11);
  EXPECT_STREQ(buf, "-2147483648");
  EXPECT_EQ(FormatInt(buf, sizeof buf, 10), 2);
  EXPECT_STREQ(buf, "10");
  // Three digits need four bytes with the terminator, so 0 is returned.
  EXPECT_EQ(FormatInt(buf, 3, 123), 0) << "no room for the digits and the terminator";
}

TEST(TextIo, ScansTheLeadingIntegerAsPercentD) {
  struct Case {
    const char* text;
    bool ok;
    long value;  // when ok
  } cases[] = {
      {"42", true, 42},          {"  -7px", true, -7},      {"+12.9", true, 12},
      {"\t3 4", true, 3},        {"2147483647", true, 2147483647L},
      {"2147483648", false, 0},  {"abc", false, 0},         {"", false, 0},
      {"-", false, 0},           {"+-3", false, 0},         {"x12", false, 0},
      {nullptr, false, 0},
  };
  // Leading blanks are skipped and scanning stops at the first non-digit, so +12.9 gives 12 and a
  // tab before 3 4 gives 3; 2147483648 is out of range, and any failure leaves v at 99.
  for (const Case& c : cases) {
    long v = 99;
    EXPECT_EQ(ScanInt(c.text, &v), c.ok) << (c.text ? c.text : "(null)");
    EXPECT_EQ(v, c.ok ? c.value : 99) << (c.text ? c.text : "(null)");
  }
}

TEST(TextIo, FormatsFixedNumbersPaddedToAWidth) {
  struct Case {
    double v;
    int width, precision;
    const char* want;
  } cases[] = {
      {0.5, 5, 2, " 0.50"}, {1.0, 5, 2, " 1.00"}, {-0.25, 5, 2, "-0.25"},
      {123.456, 5, 2, "123.46"}, {0.125, 0, 3, "0.125"},
  };
  // The width pads on the left with spaces; 123.456 needs 6 characters and is not cut to the width
  // of 5.
  for (const Case& c : cases) {
    char buf[16];
    EXPECT_EQ(FormatFixed(buf, sizeof buf, c.v, c.width, c.precision),
              static_cast<int>(std::strlen(c.want))) << c.want;
    EXPECT_STREQ(buf, c.want);
  }
  char small[5];
  // " 0.50" needs 6 bytes with its terminator, one more than small holds.
  EXPECT_EQ(FormatFixed(small, sizeof small, 0.5, 5, 2), 0) << "no room for the terminator";
}

TEST(TextIo, ScansTheLeadingFloatAsPercentF) {
  struct Case {
    const char* text;
    bool ok;
    float value;  // when ok
  } cases[] = {
      {"1.7", true, 1.7f},   {"  .125x", true, 0.125f}, {"+2e1 3", true, 20.0f},
      {"-3", true, -3.0f},   {"abc", false, 0},         {"", false, 0},
      {"-", false, 0},       {"inf", false, 0},         {nullptr, false, 0},
  };
  // As with integers, leading blanks are skipped and trailing text ignored: "  .125x" gives 0.125
  // and "+2e1 3" gives 20, while inf is refused.
  for (const Case& c : cases) {
    float v = 99;
    EXPECT_EQ(ScanFloat(c.text, &v), c.ok) << (c.text ? c.text : "(null)");
    EXPECT_EQ(v, c.ok ? c.value : 99.0f) << (c.text ? c.text : "(null)");
  }
}

}  // namespace
