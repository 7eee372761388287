// quillfire tags: a document's tags added, assigned, listed, unassigned and
// deleted through the built program, each change written back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "run_quillfire.h"
#include "temp_file.h"

namespace {

// The fixture has a plain rect "a", a compound path "ring" of two even-odd subpaths, a group
// "pair" holding "b" and "c", and an embedded image "pic". Each element ends its line, so an
// element has no tag element right after it until the command writes one.
const std::string kDoc = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60">
  <rect id="a" x="10" y="10" width="20" height="20"/>
  <path id="ring" d="M80 40h15v15h-15z M84 44h5v5h-5z" fill-rule="evenodd"/>
  <g id="pair"><rect id="b" x="40" y="10" width="10" height="10"/><circle id="c" cx="70" cy="20" r="8"/></g>
  <image id="pic" x="0" y="40" width="2" height="1" href="data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAIAAAB7QOjdAAAADUlEQVR4nGP4zwAE/wEHAAH/4iOeWQAAAABJRU5ErkJggg=="/>
</svg>
)";

// A look file with one blur effect of width 5. The list check below finds that width again in the
// stored tag.
const char kBlurLook[] = R"({"effects":[{"effect":"blur","width":5}]})";

// The start tag of the element with the id, with the tag element that
// follows it when there is one.
std::string ElementLine(const std::string& svg, const std::string& id) {
  // This matches the quoted id only, so "a" does not match "pair". The first match wins.
  const std::size_t at = svg.find("id=\"" + id + "\"");
  // An unknown id gives "", so HasTag is false for it.
  if (at == std::string::npos) return "";
  const std::size_t from = svg.rfind('<', at);
  // `to` ends just past the start tag's '>' (for a self-closing rect, past "/>").
  std::size_t to = svg.find('>', at) + 1;
  // The span grows only when "<qf:tag" starts right at `to`, with nothing between. It then runs to
  // that tag's "/>", so the tag written after an element counts as part of it.
  if (svg.compare(to, 7, "<qf:tag") == 0) to = svg.find("/>", to) + 2;
  return svg.substr(from, to - from);
}

bool HasTag(const std::string& svg, const std::string& id, const std::string& name) {
  // The name must be followed by the encoded newline "&#10;" and the closing quote. So "other"
  // does not match a tag such as "other2", and only the tag right after this element is searched.
  return ElementLine(svg, id).find("value=\"" + name + "&#10;\"") != std::string::npos;
}

TEST(TagsCommand, AddAssignListUnassignAndDeleteWriteTheDocument) {
  const std::string doc = WriteTempFile("tags_doc.svg", kDoc);
  const std::string look = WriteTempFile("tags_look.json", kBlurLook);
  // The output is deleted first, so a file left by an earlier run cannot satisfy the checks.
  const std::string out = testing::TempDir() + "quillfire_cli_tags_out.svg";
  std::remove(out.c_str());

  // The quoted name has a space. The checks below expect it listed as soft_glow.
  RunResult r = Quillfire("tags " + doc + " add 'soft glow' --look " + look +
                          " --layer 3 --merge -o " + out);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Slurp(doc), kDoc) << "-o leaves the input as it was";
  // Later steps work on the -o copy in place. The input fixture is never written.
  r = Quillfire("tags " + out + " add pixels --raster --layer 1 --in-place");
  ASSERT_EQ(r.status, 0) << r.err;

  r = Quillfire("tags " + out + " list");
  ASSERT_EQ(r.status, 0) << r.err;
  // Each tag lists as "name: layer N, merge 0|1". --merge gives merge 1, and a raster tag adds ",
  // raster tag".
  EXPECT_NE(r.out.find("soft_glow: layer 3, merge 1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"width\": 5"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("pixels: layer 1, merge 0, raster tag\n"), std::string::npos) << r.out;
  // soft_glow is found before pixels because it was added first.
  EXPECT_LT(r.out.find("soft_glow"), r.out.find("pixels")) << "in the order they were stored";

  // A group stands for what it holds; a compound path is tagged as a whole.
  r = Quillfire("tags " + out + " assign soft_glow --select a pair ring --in-place");
  ASSERT_EQ(r.status, 0) << r.err;
  r = Quillfire("tags " + out + " assign pixels --select pic --in-place");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string svg = Slurp(out);
  for (const char* id : {"a", "b", "c", "ring"}) EXPECT_TRUE(HasTag(svg, id, "soft_glow")) << id;
  EXPECT_TRUE(HasTag(svg, "pic", "pixels"));

  // Assigning another tag replaces the one an object had.
  r = Quillfire("tags " + out + " add other --look " + look + " --in-place");
  ASSERT_EQ(r.status, 0) << r.err;
  r = Quillfire("tags " + out + " assign other --select b --in-place");
  ASSERT_EQ(r.status, 0) << r.err;
  svg = Slurp(out);
  EXPECT_TRUE(HasTag(svg, "b", "other"));
  EXPECT_FALSE(HasTag(svg, "b", "soft_glow"));

  // --select takes comma-separated ids and can be repeated. Here it unassigns a, c and ring while
  // leaving b alone.
  r = Quillfire("tags " + out + " unassign --select a,c --select ring --in-place");
  ASSERT_EQ(r.status, 0) << r.err;
  svg = Slurp(out);
  // The marker text must be gone from each unassigned element together with any tag element after
  // it.
  EXPECT_EQ(ElementLine(svg, "ring").find("__TW_OBJTAGS__"), std::string::npos);
  EXPECT_EQ(ElementLine(svg, "a").find("__TW_OBJTAGS__"), std::string::npos);
  EXPECT_EQ(ElementLine(svg, "c").find("__TW_OBJTAGS__"), std::string::npos);
  EXPECT_TRUE(HasTag(svg, "b", "other"));

  r = Quillfire("tags " + out + " delete soft_glow --in-place");
  ASSERT_EQ(r.status, 0) << r.err;
  // This status is not asserted; only the listed text is checked.
  r = Quillfire("tags " + out + " list");
  EXPECT_EQ(r.out.find("soft_glow"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("other: layer 0, merge 0"), std::string::npos) << r.out;
}

// Every mistake gets one line, a non-zero exit, and the document stays as it
// was.
TEST(TagsCommand, BadInputGetsOneLineAndChangesNothing) {
  const std::string look = WriteTempFile("tags_look.json", kBlurLook);
  const std::string bad = WriteTempFile("tags_bad_look.json", R"({"effects":[{"effect":"nope"}]})");
  const std::string doc = WriteTempFile("tags_bad_doc.svg", kDoc);
  // Two tags are stored first, so the cases can hit a taken name, a raster tag and a path tag.
  ASSERT_EQ(Quillfire("tags " + doc + " add glow --look " + look + " --in-place").status, 0);
  ASSERT_EQ(Quillfire("tags " + doc + " add pix --raster --in-place").status, 0);
  // This snapshot is compared at the end. The one successful case, 'gl ow', changes the file after
  // it.
  const std::string stored = Slurp(doc);
  // The rect is never closed, so listing this file fails to parse.
  const std::string broken = WriteTempFile("tags_broken.svg", "<svg><rect></svg>");
  // Status 2 marks a usage error caught before any work, 1 a failure while doing it, and 0
  // success.
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"tags", 2},
      {doc + " list --in-place", 2},
      {doc + " rename glow --in-place", 2},
      {doc + " add glow2 --look " + look, 2},                          // nowhere to write
      {doc + " add glow2 --look " + look + " -o x.svg --in-place", 2}, // both
      {doc + " add glow2 --in-place", 2},                              // no look
      {doc + " add glow2 --raster --look " + look + " --in-place", 2},
      {doc + " add glow2 --look " + look + " --layer many --in-place", 2},
      {doc + " assign glow --in-place", 2},                            // no ids
      {doc + " assign glow --select a --layer 2 --in-place", 2},
      {doc + " delete --in-place", 2},                                 // no name
      {doc + " add glow --look " + look + " --in-place", 1},           // name taken
      {doc + " add 'gl ow' --look " + look + " --in-place", 0},        // stored as gl_ow
      {doc + " add '' --look " + look + " --in-place", 1},
      {doc + " add " + std::string(300, 'n') + " --look " + look + " --in-place", 1},
      {doc + " add glow3 --look " + bad + " --in-place", 1},
      {doc + " add glow3 --look /nonexistent.json --in-place", 1},
      {doc + " assign missing --select a --in-place", 1},
      {doc + " assign glow --select nosuchid --in-place", 1},
      {doc + " assign pix --select a --in-place", 1},                  // raster tag on a path
      {doc + " assign glow --select pic --in-place", 1},               // path tag on an image
      {doc + " assign glow --select a,pic --in-place", 1},             // mixed
      {doc + " delete missing --in-place", 1},
      {broken + " list", 1},
  };
  for (const Case& c : cases) {
    // The snapshot is taken per case, because the successful case changes the document part way
    // through.
    const std::string before = Slurp(doc);
    // The lone "tags" case runs the command with no arguments. Every other case is prefixed with
    // "tags ".
    RunResult r = Quillfire("tags " + (c.args == "tags" ? "" : c.args));
    EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
    // Only failures are held to one line of stderr and an unchanged document.
    if (c.status != 0) {
      EXPECT_EQ(Lines(r.err), 1) << c.args << ": " << r.err;
      EXPECT_EQ(Slurp(doc), before) << c.args;
    }
  }
  EXPECT_NE(Slurp(doc), stored) << "the one good add was written";
  // The space in 'gl ow' is stored as an underscore, and the tag gets the default layer 0.
  EXPECT_NE(Quillfire("tags " + doc + " list").out.find("gl_ow: layer 0"), std::string::npos);
}

}  // namespace
