/*
 * Checks how a host document is written back to SVG. An untouched document comes out byte for
 * byte, and geometry set back unchanged keeps its original text. Edits made through the host
 * suites are written and survive a fresh read, and tags and the document dictionary round-trip
 * whatever bytes they hold. SvgEditTest adds Reopen, which writes the current document, keeps the
 * text in written and reads it back as the new current document, so every check after it sees only
 * what the file carried. The last tests cover WriteSvgFile: it replaces a file's content whole,
 * leaves no temporary file, and keeps mode, owner and symbolic links.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host_fixture.h"
#include "hostapp/dictionary.h"
#include "hostapp/raster_pixels.h"
#include "svg_test_util.h"

namespace {

// White space outside the root element is not kept; all else is.
const char* kUntouched =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<!DOCTYPE svg [ <!ENTITY ns_a \"http://example.com/a\"> ]>"
    "<!-- a comment -->"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:a=\"&ns_a;\" width=\"50\" height=\"50\">\r\n"
    "  <a:thing a:x=\"1\"><a:inner>kept &amp; kept</a:inner></a:thing>\n"
    "  <style><![CDATA[ .c { fill: red } ]]></style>\n"
    "  <?app instruction?>\n"
    "  <rect class=\"c\" x=\"1\" y=\"1\" width=\"5\" height=\"5\" data-x=\"&lt;&#65;\"/>\n"
    "  <text x=\"1\" y=\"20\">Hello <tspan>world</tspan></text>\n"
    "</svg>";

}  // namespace

TEST(SvgWrite, AnUnchangedDocumentIsWrittenByteForByte) {
  HostApplication app;
  Open(app, kUntouched);
  // The text holds a declaration, an internal entity used for a namespace, a comment, CRLF line
  // ends, foreign elements, CDATA, a processing instruction and character references, all expected
  // back unchanged.
  EXPECT_EQ(Write(app), kUntouched);
  // Values read from between single quotes may hold double quotes.
  Open(app, "<svg xmlns='http://www.w3.org/2000/svg'><desc title='say \"hi\"'/></svg>");
  std::string out = Write(app);
  // Attributes are written in double quotes, so inner double quotes become &quot;, and the result
  // must read again.
  EXPECT_EQ(out, "<svg xmlns=\"http://www.w3.org/2000/svg\"><desc title=\"say &quot;hi&quot;\"/></svg>");
  std::string error;
  EXPECT_TRUE(ReadSvg(out.data(), out.size(), &error)) << error;
}

TEST(SvgWrite, GeometrySetBackAsReadIsNotRewritten) {
  HostApplication app;
  const char* svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect x=\"1.000001\" width=\"3\" height=\"4\"/>"
                    "<path d=\"M 0,0 L 5,5 z m 1 1 l 2 2 z\"/></svg>";
  Open(app, svg);
  for (HostArtObject* a : AllArt(app.Document())) {
    // Gives each object its own anchors back and marks the geometry changed. The anchors equal
    // what was read, so the writer keeps the original text, down to x='1.000001' and the d
    // string's spacing and relative commands.
    std::vector<PathSegment> same = a->segments;
    a->segments = same;
    a->geometryChanged = true;
  }
  EXPECT_EQ(Write(app), svg);
  HostArtObject* rect = AllArt(app.Document())[0];
  // Moving the rect's first anchor by 1 makes the geometry differ, so the rect is written in
  // another form.
  rect->segments[0].p.x += 1;
  rect->geometryChanged = true;
  EXPECT_EQ(Write(app).find("<rect"), std::string::npos) << "a changed anchor is written";
}

class SvgEditTest : public HostFixture {
 protected:
  // Reopens what was written as the current document.
  void Reopen() {
    // written keeps the text as produced, since the document read from it replaces the old one.
    std::string text = Write(app);
    written = text;
    Open(app, text);
  }
  std::string written;
};

TEST_F(SvgEditTest, EditedArtIsWrittenAndReadBack) {
  Open(app, "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><desc>keep me</desc>"
            "<g transform='translate(10 10)'><rect width='10' height='10'/><circle cx='50' cy='50' r='5'/></g>"
            "<foo:bar xmlns:foo='urn:x'/></svg>");
  std::vector<HostArtObject*> read = AllArt(app.Document());
  ASSERT_EQ(read.size(), 3u);
  // AllArt lists a parent before its children, so the group comes before the rect and circle
  // inside it.
  HostArt group = read[0], rect = read[1], circle = read[2];

  // Move the rectangle's first anchor, dispose the circle, add a triangle
  // on top inside the group and a raster above all.
  PathSegment first;
  ASSERT_EQ(path->GetPathSegments(rect, 0, 1, &first), kHostNoErr);
  first.p.x -= 5;
  // Puts both handles on the moved anchor so the first segment stays a corner.
  first.in = first.out = first.p;
  ASSERT_EQ(path->SetPathSegments(rect, 0, 1, &first), kHostNoErr);
  ASSERT_EQ(art->DisposeArt(circle), kHostNoErr);
  // Placed inside the group on top, the triangle follows the edited rect in AllArt order after
  // reopening.
  HostArt tri = New(kPathArt, kPlaceInsideOnTop, group);
  PathSegment corners[3] = {{{0, 0}, {0, 0}, {0, 0}, true}, {{30, 0}, {30, 0}, {30, 0}, true},
                            {{0, 30}, {0, 30}, {0, 30}, true}};
  ASSERT_EQ(path->SetPathSegmentCount(tri, 3), kHostNoErr);
  ASSERT_EQ(path->SetPathSegments(tri, 0, 3, corners), kHostNoErr);
  ASSERT_EQ(path->SetPathClosed(tri, true), kHostNoErr);
  PathStyle style{};
  // Starts from the current path style and changes only the fill, so the triangle's other style
  // values are those new art gets.
  ASSERT_EQ(pathStyle->GetCurrentPathStyle(&style), kHostNoErr);
  style.fillColor = {kThreeColor, {1, 0, 0, 0}};
  ASSERT_EQ(pathStyle->SetPathStyle(tri, &style), kHostNoErr);
  HostArt picture = New(kRasterArt);
  RasterRecord record{};
  // A 2 by 1 RGB raster with no alpha, filled from one tile holding both pixels.
  record.bounds = {0, 0, 2, 1};
  record.colorSpace = kRGBColorSpace;
  ASSERT_EQ(raster->SetRasterInfo(picture, &record), kHostNoErr);
  std::uint8_t rgb[6] = {10, 20, 30, 40, 50, 60};
  RasterTile tile{};
  tile.data = rgb;
  tile.bounds = {0, 0, 1, 2, 0, 3};
  // Each row holds 2 pixels of 3 bytes, so rowBytes is 6 and colBytes 3; the identity channel
  // interleave keeps the bytes in stored order.
  tile.rowBytes = 6;
  tile.colBytes = 3;
  for (int i = 0; i < 16; ++i) tile.channelInterleave[i] = std::int16_t(i);
  RasterSlice whole{0, 0, 1, 2, 0, 3};
  ASSERT_EQ(raster->SetRasterTile(picture, &whole, &tile, &whole), kHostNoErr);
  // Scale 3 in each axis with a translation of 60, 90, expected back within 1e-4 after the round
  // trip.
  HostMatrix m{3, 0, 0, 3, 60, 90};
  ASSERT_EQ(raster->SetRasterMatrix(picture, &m), kHostNoErr);

  Reopen();
  EXPECT_NE(written.find("<desc>keep me</desc>"), std::string::npos);
  EXPECT_NE(written.find("<foo:bar xmlns:foo=\"urn:x\"/>"), std::string::npos);
  EXPECT_EQ(written.find("circle"), std::string::npos);
  EXPECT_EQ(written.find("<rect"), std::string::npos) << "the edited rectangle is a path now";

  std::vector<HostArtObject*> again = AllArt(app.Document());
  // After reopening there are 4 objects in paint order: the group, the edited rect as a path, the
  // triangle and the raster.
  ASSERT_EQ(again.size(), 4u);
  EXPECT_EQ(again[0]->kind, kGroupArt);
  ASSERT_EQ(again[1]->kind, kPathArt);
  EXPECT_NEAR(again[1]->segments[0].p.x, first.p.x, 1e-4);
  EXPECT_NEAR(again[1]->segments[0].p.y, first.p.y, 1e-4);
  ASSERT_EQ(again[2]->kind, kPathArt);
  ASSERT_EQ(again[2]->segments.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(again[2]->segments[i].p.x, corners[i].p.x, 1e-4);
    EXPECT_NEAR(again[2]->segments[i].p.y, corners[i].p.y, 1e-4);
  }
  EXPECT_TRUE(again[2]->closed);
  EXPECT_NEAR(again[2]->style.fillColor.c[0], 1, 1e-6);
  ASSERT_EQ(again[3]->kind, kRasterArt);
  std::string error;
  ASSERT_TRUE(EnsureRasterPixels(app.Document(), again[3], &error)) << error;
  // The raster's 6 RGB bytes must come back unchanged.
  EXPECT_EQ(again[3]->pixels, std::vector<std::uint8_t>(rgb, rgb + 6));
  // Compares all six matrix fields through pointers to members.
  for (float HostMatrix::*f : {&HostMatrix::a, &HostMatrix::b, &HostMatrix::c, &HostMatrix::d, &HostMatrix::tx,
                               &HostMatrix::ty})
    EXPECT_NEAR(again[3]->placement.*f, m.*f, 1e-4);
}

// A subpath the host closed because SVG fills it is written back as the file
// had it, without "z", so that its stroke gains no closing line; one closed
// on purpose through the suites is written closed.
TEST_F(SvgEditTest, SubpathsTheHostClosedAreWrittenWithoutClose) {
  // The first path is filled by default, so the host closes it. The second ends where it starts.
  // The third is stroke only and stays open.
  Open(app, "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
            "<path d='M0 0 L10 0 L10 10' stroke='red'/><path d='M0 0 L10 0 L10 10 L0 0' fill='none'/>"
            "<path d='M20 0 L30 0 L30 10' fill='none' stroke='red'/></svg>");
  std::vector<HostArtObject*> paths = AllArt(app.Document());
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_TRUE(paths[0]->closed && paths[1]->closed);
  EXPECT_FALSE(paths[2]->closed);
  // After ForgetReadGeometry every path is written from its anchors, as the compact d strings
  // expected below show.
  app.Document()->ForgetReadGeometry();
  // Closing the third path through the suite is a deliberate close, so it is written with Z.
  ASSERT_EQ(path->SetPathClosed(paths[2], true), kHostNoErr);
  Reopen();
  EXPECT_NE(written.find("d=\"M0 0L10 0L10 10\""), std::string::npos) << written;
  EXPECT_NE(written.find("d=\"M0 0L10 0L10 10L0 0\""), std::string::npos) << written;
  EXPECT_NE(written.find("d=\"M20 0L30 0L30 10Z\""), std::string::npos) << written;
  // Once read again, all three are closed: the first is filled, the second ends at its start and
  // the third carries Z.
  for (HostArtObject* a : AllArt(app.Document())) EXPECT_TRUE(a->closed);
}

TEST_F(SvgEditTest, NewArtFollowsPaintOrderAmongKeptElements) {
  Open(app, "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><g id='g'>"
            "<title>t</title><rect id='a' width='1' height='1'/><rect id='b' width='1' height='1'/></g></svg>");
  HostArt group = AllArt(app.Document())[0];
  // New art inside a group is written among the kept children by paint order. A path on the bottom
  // comes before rect a. An empty group on top, written as '<g/>', comes after rect b.
  New(kPathArt, kPlaceInsideOnBottom, group);
  New(kGroupArt, kPlaceInsideOnTop, group);
  std::string out = Write(app);
  std::size_t bottom = out.find("<path"), a = out.find("id=\"a\""), b = out.find("id=\"b\""), top = out.find("<g/>");
  ASSERT_NE(bottom, std::string::npos);
  ASSERT_NE(top, std::string::npos);
  EXPECT_LT(bottom, a);
  EXPECT_LT(b, top);
}

TEST_F(SvgEditTest, TagsAndTheDictionarySurviveSaveAndReopen) {
  Open(app, "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='1' height='1'/>"
            "<text x='1' y='5'>Tagged</text></svg>");
  std::vector<HostArtObject*> objects = AllArt(app.Document());
  // Both tag values end in a newline. The second holds quotes, an ampersand and angle brackets,
  // which must survive escaping.
  ASSERT_EQ(tag->SetTag(objects[0], "__TW_OBJTAGS__", kStringTagType, "neon\nglow\n"), kHostNoErr);
  ASSERT_EQ(tag->SetTag(objects[1], "__TW_OBJTAGS__", kStringTagType, "a \"quoted\" & <odd> name\n"), kHostNoErr);
  HostDictionary d = nullptr;
  ASSERT_EQ(document->GetDictionary(&d), kHostNoErr);
  HostDictionary tags = nullptr;
  ASSERT_EQ(dict->CreateDictionary(&tags), kHostNoErr);
  // The nested dictionary is stored in the document dictionary and released, then fetched again to
  // be filled, so the entries land in the stored one.
  ASSERT_EQ(dict->SetDictEntry(d, dict->Key("__TW_TAG_DICT__"), tags), kHostNoErr);
  dict->Release(tags);
  ASSERT_EQ(dict->GetDictEntry(d, dict->Key("__TW_TAG_DICT__"), &tags), kHostNoErr);
  // One value holds newlines and a tab and another is empty; both must survive the written file.
  ASSERT_EQ(dict->SetStringEntry(tags, dict->Key("neon"), "1\n10\n\t-1\n"), kHostNoErr);
  ASSERT_EQ(dict->SetStringEntry(tags, dict->Key("glow"), ""), kHostNoErr);
  dict->Release(tags);
  ASSERT_EQ(dict->SetStringEntry(d, dict->Key("plain"), "x"), kHostNoErr);
  dict->Release(d);

  Reopen();
  objects = AllArt(app.Document());
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[1]->kind, kTextArt);
  EXPECT_EQ(objects[1]->text, "Tagged") << "tags do not change a text's characters";
  const char* type = nullptr;
  const char* value = nullptr;
  ASSERT_EQ(tag->GetTag(objects[0], "__TW_OBJTAGS__", &type, &value), kHostNoErr);
  EXPECT_STREQ(type, "string");
  EXPECT_STREQ(value, "neon\nglow\n");
  ASSERT_EQ(tag->GetTag(objects[1], "__TW_OBJTAGS__", &type, &value), kHostNoErr);
  EXPECT_STREQ(value, "a \"quoted\" & <odd> name\n");

  ASSERT_EQ(document->GetDictionary(&d), kHostNoErr);
  ASSERT_EQ(dict->GetDictEntry(d, dict->Key("__TW_TAG_DICT__"), &tags), kHostNoErr);
  std::vector<std::string> keys;
  HostDictionaryIterator it = nullptr;
  ASSERT_EQ(dict->Begin(tags, &it), kHostNoErr);
  for (; !dictIter->AtEnd(it); dictIter->Next(it)) keys.push_back(dict->GetKeyString(dictIter->GetKey(it)));
  dictIter->Release(it);
  // Keys come back in the order they were set, neon before glow.
  EXPECT_EQ(keys, (std::vector<std::string>{"neon", "glow"}));
  ASSERT_EQ(dict->GetStringEntry(tags, dict->Key("neon"), &value), kHostNoErr);
  EXPECT_STREQ(value, "1\n10\n\t-1\n");
  dict->Release(tags);

  // Removing tags and entries removes them from the file too.
  ASSERT_EQ(tag->RemoveTag(objects[0], "__TW_OBJTAGS__"), kHostNoErr);
  // d is still held from the earlier fetch, so the entry can be deleted before d is released.
  ASSERT_EQ(dict->DeleteEntry(d, dict->Key("__TW_TAG_DICT__")), kHostNoErr);
  dict->Release(d);
  Reopen();
  // With the rect's tag removed and the nested dictionary deleted, neither key name appears in the
  // file, while the plain entry stays.
  EXPECT_EQ(written.find("neon"), std::string::npos);
  EXPECT_EQ(written.find("glow"), std::string::npos);
  EXPECT_NE(written.find("plain"), std::string::npos);
}

// Names and values are bytes the user chose; what XML 1.0 cannot carry
// (control bytes, bytes that are not UTF-8, U+FFFE) must still give a file
// XML readers take, and come back as stored.
TEST_F(SvgEditTest, AnyBytesInTagsAndTheDictionaryMakeValidXmlAndComeBack) {
  // Each string is used as a tag name and value and as a dictionary key and value: control bytes,
  // bytes 0xff and 0xfe, the encoding of U+FFFE, a cut-off multi-byte sequence, and valid UTF-8
  // with XML's special characters.
  const std::string texts[] = {std::string("look\x01one"), std::string("bell\x07\x1f"), std::string("\xff\xfe latin"),
                               std::string("not \xef\xbf\xbe a char"), std::string("cut \xe2\x82"),
                               std::string("caf\xc3\xa9 &<>\"\t\n\r ok")};
  for (const std::string& t : texts) {
    // A fresh document each round keeps tags and entries from earlier strings out of this one.
    Open(app, "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='1' height='1'/></svg>");
    HostArt rect = AllArt(app.Document())[0];
    ASSERT_EQ(tag->SetTag(rect, t.c_str(), kStringTagType, (t + "\n").c_str()), kHostNoErr);
    HostDictionary d = nullptr;
    ASSERT_EQ(document->GetDictionary(&d), kHostNoErr);
    ASSERT_EQ(dict->SetStringEntry(d, dict->Key(t.c_str()), t.c_str()), kHostNoErr);
    dict->Release(d);
    Reopen();
    // Every written byte must be printable, a tab, LF or CR, and never 0xfe or 0xff, which no
    // UTF-8 text contains.
    for (unsigned char c : written) {
      EXPECT_TRUE(c >= 0x20 || c == '\t' || c == '\n' || c == '\r') << "byte " << int(c) << " written for " << t;
      EXPECT_TRUE(c != 0xfe && c != 0xff) << "a byte that is never UTF-8, written for " << t;
    }
    EXPECT_EQ(written.find("\xef\xbf\xbe"), std::string::npos) << t;
    const char* type = nullptr;
    const char* value = nullptr;
    ASSERT_EQ(tag->GetTag(AllArt(app.Document())[0], t.c_str(), &type, &value), kHostNoErr) << t;
    // The tag was stored with a trailing newline, which must come back too.
    EXPECT_EQ(std::string(value), t + "\n");
    ASSERT_EQ(document->GetDictionary(&d), kHostNoErr);
    ASSERT_EQ(dict->GetStringEntry(d, dict->Key(t.c_str()), &value), kHostNoErr) << t;
    EXPECT_EQ(std::string(value), t);
    dict->Release(d);
  }
}

TEST_F(SvgEditTest, OutlinedTextIsWrittenAsPaths) {
  Open(app, "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
            "<text x='10' y='80' font-family='DejaVu Sans' font-size='40' fill='navy'>Oh</text></svg>");
  HostArt t = AllArt(app.Document())[0];
  HostArt outline = nullptr;
  // The outline is made from the text and the text is then disposed, so only outline art is left
  // to write.
  ASSERT_EQ(text->CreateTextOutline(t, &outline), kHostNoErr);
  ASSERT_EQ(art->DisposeArt(t), kHostNoErr);
  Reopen();
  EXPECT_EQ(written.find("<text"), std::string::npos);
  std::vector<HostArtObject*> again = AllArt(app.Document());
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again[0]->kind, kGroupArt);
  int compounds = 0;
  // Counts compound paths among all objects, the group's children included.
  for (HostArtObject* a : again) compounds += a->kind == kCompoundPathArt;
  EXPECT_EQ(compounds, 1) << "O has a hole; h is one contour";
  ArtBounds b;
  GrowBounds(b, again[0]);
  // The lowest anchors lie near the baseline, so 1.5 units of slack are allowed.
  EXPECT_NEAR(b.yMin, 20, 1.5) << "the baseline at SVG y 80 is document y 20";
  // The outlines must start to the right of the text's x of 10.
  EXPECT_GT(b.xMin, 10);
}

TEST(SvgWriteFile, WritesWholeFilesOrNothing) {
  HostApplication app;
  Open(app, "<svg xmlns='http://www.w3.org/2000/svg'><rect width='1' height='1'/></svg>");
  // The process id in the name keeps parallel runs out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("qf_svg_write_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "out.svg").string();
  {
    // Existing content must be fully replaced, not appended to.
    std::ofstream old(path);
    old << "old content";
  }
  std::string error;
  ASSERT_TRUE(WriteSvgFile(app.Document(), path.c_str(), &error)) << error;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), Write(app));
  // A path in a directory that does not exist fails with a message.
  EXPECT_FALSE(WriteSvgFile(app.Document(), (dir / "missing" / "out.svg").c_str(), &error));
  EXPECT_FALSE(error.empty());
  // Only out.svg may remain after both writes, the failed one included.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left behind";
  std::filesystem::remove_all(dir);
}

namespace {

// Reads a whole file into a string.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Saving in place keeps the file what it was: its permissions, its owner, and
// a link stays a link whose target gets the new content.
TEST(SvgWriteFile, KeepsModeOwnerAndLinks) {
  namespace fs = std::filesystem;
  HostApplication app;
  Open(app, "<svg xmlns='http://www.w3.org/2000/svg'><rect width='1' height='1'/></svg>");
  const fs::path dir = fs::temp_directory_path() / ("qf_svg_keep_" + std::to_string(::getpid()));
  fs::create_directories(dir / "real");
  struct Case {
    const char* written;  // the name written to
    const char* link;     // where that name links to, or null
    // Permission bits set on the file before the save and expected after it.
    mode_t mode;
  } cases[] = {{"plain.svg", nullptr, 0600}, {"shared.svg", nullptr, 0664}, {"linked.svg", "real/a.svg", 0600},
               {"chained.svg", "linked2.svg", 0640}};
  // The cases cover a private mode, a group-writable mode, a link into real, and a chain of two
  // links ending at real/b.svg.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const fs::path written = dir / c.written;
    fs::path target = written;
    if (c.link) {
      // The link text is relative, so it resolves against dir, where the link lives.
      fs::create_symlink(c.link, written);
      target = dir / c.link;
      // A chain of two links when the first leads to another link.
      if (std::string(c.link) == "linked2.svg") {
        fs::create_symlink("real/b.svg", target);
        target = dir / "real/b.svg";
      }
    }
    // Old content and mode go on the final target, since that is the file whose mode is checked.
    std::ofstream(target) << "old content";
    ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
    // Ownership can only be changed as root; otherwise the owner checks are skipped.
    const bool root = geteuid() == 0;
    if (root) {
      ASSERT_EQ(chown(target.c_str(), 4321, 4322), 0);
    }
    std::string error;
    ASSERT_TRUE(WriteSvgFile(app.Document(), written.c_str(), &error)) << error;
    EXPECT_EQ(Slurp(target), Write(app));
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // Masking with 07777 compares permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    if (root) {
      EXPECT_EQ(st.st_uid, 4321u);
      EXPECT_EQ(st.st_gid, 4322u);
    }
    if (c.link) {
      // Saving through a link must write its target rather than replace the link with a file.
      EXPECT_TRUE(fs::is_symlink(written)) << "the link is still a link";
    }
  }
  // A new file gets what the umask gives.
  const mode_t mask = umask(027);
  std::string error;
  ASSERT_TRUE(WriteSvgFile(app.Document(), (dir / "new.svg").c_str(), &error)) << error;
  // Restores the earlier mask so code run later sees it again.
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat((dir / "new.svg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // No temporary file is left anywhere.
  int files = 0;
  // is_regular_file follows links, so links are excluded separately; the five regular files are
  // plain.svg, shared.svg, real/a.svg, real/b.svg and new.svg.
  for (auto& e : fs::recursive_directory_iterator(dir)) files += e.is_regular_file() && !e.is_symlink();
  EXPECT_EQ(files, 5);
  fs::remove_all(dir);
}
