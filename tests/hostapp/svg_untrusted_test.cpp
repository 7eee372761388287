/*
 * Feeds ReadSvg text that is malformed, too large or too deeply nested, or that relies on DTD
 * entities, outside references or extreme numbers. Each text is either refused with an error
 * naming the reason or read without following anything outside it. A refusal is checked by a null
 * result plus a key phrase in the error text.
 */
#include <algorithm>

#include "svg_test_util.h"

TEST(SvgUntrusted, DamagedAndOversizedFilesAreRefusedWithAReason) {
  // Tight limits let small generated texts cross each bound: 12 nested groups exceed depth 10, 60
  // groups exceed 50 nodes, a path of 1 + 120 = 121 anchors exceeds 100, and 5000 spaces exceed
  // 4000 bytes.
  SvgLimits small;
  small.maxFileBytes = 4000;
  small.maxNodes = 50;
  small.maxDepth = 10;
  small.maxAnchors = 100;
  std::string deep = "<svg xmlns='http://www.w3.org/2000/svg'>";
  for (int i = 0; i < 12; ++i) deep += "<g>";
  for (int i = 0; i < 12; ++i) deep += "</g>";
  deep += "</svg>";
  std::string many = "<svg xmlns='http://www.w3.org/2000/svg'>";
  for (int i = 0; i < 60; ++i) many += "<g/>";
  many += "</svg>";
  std::string longPath = "<svg xmlns='http://www.w3.org/2000/svg'><path d='M0 0";
  for (int i = 0; i < 120; ++i) longPath += " L1 1";
  longPath += "'/></svg>";
  std::string big(5000, ' ');
  big = "<svg xmlns='http://www.w3.org/2000/svg'>" + big + "</svg>";
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"", "well-formed"},
      {"<svg xmlns='http://www.w3.org/2000/svg'><g></svg>", "well-formed"},
      {"<svg><rect width='1' height='1'></svg>", "well-formed"},
      {"<html/>", "not svg"},
      {"just text", "well-formed"},
      {deep, "nested deeper"},
      {many, "nodes"},
      {longPath, "anchors"},
      {big, "larger"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Only the first 80 characters of an input are printed on failure, since some inputs are
    // thousands of bytes long.
    EXPECT_EQ(ReadSvg(c.text.data(), c.text.size(), &error, small), nullptr) << c.text.substr(0, 80);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(SvgUntrusted, OnePathHoldsAtMost32767Anchors) {
  std::string d = "M0 0";
  // One move plus 33000 lines gives 33001 anchors, just past 32767, the largest signed 16-bit
  // value; the error must name that bound.
  for (int i = 0; i < 33000; ++i) d += " L1 1";
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg'><path d='" + d + "'/></svg>";
  std::string error;
  EXPECT_EQ(ReadSvg(svg.data(), svg.size(), &error), nullptr);
  EXPECT_NE(error.find("32767"), std::string::npos) << error;
}

TEST(SvgUntrusted, EntitiesAreNeverExpandedAndNothingOutsideIsRead) {
  const std::string svg =
      "<?xml version=\"1.0\"?>"
      "<!DOCTYPE svg [ <!ENTITY xxe SYSTEM 'file:///etc/passwd'>"
      " <!ENTITY a 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'> <!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
      " <!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'> <!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'> ]>"
      "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
      "<text x='1' y='5'>&xxe;&d;</text>"
      "<image width='5' height='5' href='file:///etc/passwd'/></svg>";
  HostApplication app;
  HostDocument* doc = Open(app, svg);
  std::vector<HostArtObject*> art = AllArt(doc);
  // Only the text becomes art; the image pointing at a local file makes none.
  ASSERT_EQ(art.size(), 1u);
  EXPECT_EQ(art[0]->text, "&xxe;&d;") << "references to DTD entities stay as written";
  std::string doubleQuoted = svg;
  // Every attribute from the root on is expected in double quotes, so the expected text swaps all
  // single quotes but keeps only the part from the root element onward.
  std::replace(doubleQuoted.begin(), doubleQuoted.end(), '\'', '"');
  // The DTD keeps its own quotes.
  std::size_t dtd = svg.find("<svg");
  EXPECT_EQ(Write(app), svg.substr(0, dtd) + doubleQuoted.substr(dtd));
}

TEST(SvgUntrusted, NumbersOutOfRangeStopThePathOrFailTheDocument) {
  HostApplication app;
  // A number too large ends the path data there, as renderers do.
  HostDocument* doc = Open(app, "<svg xmlns='http://www.w3.org/2000/svg'><path d='M0 0 L 5 5 L 1e300 0'/></svg>");
  std::vector<HostArtObject*> art = AllArt(doc);
  ASSERT_EQ(art.size(), 1u);
  // The move and the first line survive; the line to 1e300 and anything after it are dropped.
  EXPECT_EQ(art[0]->segments.size(), 2u);
  // Transforms that together overflow the document's range refuse the file.
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg'>";
  // Three nested scale(1e8) give a factor of 1e24 on the 10-unit rect, beyond the document's
  // range.
  for (int i = 0; i < 3; ++i) svg += "<g transform='scale(1e8)'>";
  svg += "<rect width='10' height='10'/>";
  for (int i = 0; i < 3; ++i) svg += "</g>";
  svg += "</svg>";
  std::string error;
  EXPECT_EQ(ReadSvg(svg.data(), svg.size(), &error), nullptr);
  EXPECT_NE(error.find("range"), std::string::npos) << error;
}
