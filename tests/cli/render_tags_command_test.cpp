// quillfire render-tags: a tagged document rendered by its tags through the
// built program, into the document or a PNG, and every mistake refused.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include "run_quillfire.h"
#include "temp_file.h"

namespace {

// Three squares and a two-pixel image (red, then blue); the tags are added by
// the tags command.
const std::string kDoc = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60">
  <rect id="a" x="10" y="10" width="20" height="20"/>
  <rect id="b" x="25" y="15" width="20" height="20"/>
  <rect id="c" x="60" y="10" width="10" height="10"/>
  <image id="pic" x="0" y="40" width="2" height="1" href="data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAIAAAB7QOjdAAAADUlEQVR4nGP4zwAE/wEHAAH/4iOeWQAAAABJRU5ErkJggg=="/>
</svg>
)";

const char kBlurLook[] = R"({"effects":[{"effect":"blur","width":3}]})";

// The width and height of a PNG file; 0 x 0 when it cannot be read.
std::pair<int, int> PngSize(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {0, 0};
  png_image_free(&image);
  return {int(image.width), int(image.height)};
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The document with its tags: glow (merging, layer 2) on a, b and c, pix (a
// raster tag, layer 1) on the image.
std::string TaggedDocument(const std::string& name) {
  const std::string doc = WriteTempFile(name, kDoc);
  const std::string look = WriteTempFile("render_tags_look.json", kBlurLook);
  for (const std::string& args : {"add glow --look " + look + " --layer 2 --merge",
                                  std::string("add pix --raster --layer 1"),
                                  std::string("assign glow --select a b c"),
                                  std::string("assign pix --select pic")}) {
    RunResult r = Quillfire("tags " + doc + " " + args + " --in-place");
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
  }
  return doc;
}

TEST(RenderTagsCommand, RendersTheTaggedObjectsIntoTheDocumentOrAPicture) {
  const std::string doc = TaggedDocument("render_tags_doc.svg");
  // Object c carries the name of a tag that is not stored, before glow.
  std::string text = Slurp(doc);
  const std::size_t glowOnC = text.find("glow&#10;", text.find("id=\"c\""));
  ASSERT_NE(glowOnC, std::string::npos);
  text.insert(glowOnC, "old&#10;");
  {
    std::FILE* f = std::fopen(doc.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  const std::string before = Slurp(doc);
  ASSERT_NE(before.find("old&#10;"), std::string::npos);

  const std::string out = testing::TempDir() + "quillfire_render_tags_out.svg";
  const std::string png = testing::TempDir() + "quillfire_render_tags_out.png";
  const std::string part = testing::TempDir() + "quillfire_render_tags_part.png";
  for (const std::string& path : {out, png, part}) std::remove(path.c_str());

  RunResult r = Quillfire("render-tags " + doc + " -o " + out);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Slurp(doc), before) << "-o leaves the input as it was";
  const std::string svg = Slurp(out);
  EXPECT_EQ(Count(svg, "<image"), 2) << "the picture is placed beside the document's image";
  EXPECT_EQ(svg.find("old&#10;"), std::string::npos) << "the stale name is purged";
  EXPECT_NE(svg.find("glow&#10;"), std::string::npos);

  r = Quillfire("render-tags " + doc + " -o " + png + " --seed 3");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto whole = PngSize(png);
  r = Quillfire("render-tags " + doc + " --select c -o " + part);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto one = PngSize(part);
  // The squares a and b span 10..45 by 10..35, c 60..70; the image lies at
  // 0..2 by 40..41; blur widens every shape.
  EXPECT_GT(whole.first, 70);
  EXPECT_GT(whole.second, 31);
  EXPECT_GT(one.first, 10);
  EXPECT_LT(one.first, 30) << "only c is rendered";
}

// Every mistake gets one line and a non-zero exit, and nothing is written.
TEST(RenderTagsCommand, BadInputGetsOneLineAndWritesNothing) {
  const std::string doc = TaggedDocument("render_tags_bad.svg");
  const std::string plain = WriteTempFile("render_tags_plain.svg", kDoc);
  const std::string broken = WriteTempFile("render_tags_broken.svg", "<svg><rect></svg>");
  const std::string out = testing::TempDir() + "quillfire_render_tags_bad.png";
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"", 2},
      {doc, 2},                                         // no output
      {"-o " + out, 2},                                 // no document
      {doc + " -o out.txt", 2},                         // neither svg nor png
      {doc + " -o out.svg --background none", 2},       // a placed picture has no alpha
      {doc + " -o " + out + " --background mauve", 2},
      {doc + " -o " + out + " --seed -1", 2},
      {doc + " -o " + out + " --select", 2},
      {doc + " -o " + out + " --frobnicate", 2},
      {doc + " " + plain + " -o " + out, 2},            // two documents
      {plain + " -o " + out, 1},                        // no tags at all
      {doc + " --select nosuchid -o " + out, 1},
      {broken + " -o " + out, 1},
      {"/nonexistent.svg -o " + out, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::remove(out.c_str());
    RunResult r = Quillfire("render-tags " + c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(Exists(out));
  }
  RunResult help = Quillfire("render-tags --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: quillfire render-tags"), std::string::npos);
}

}  // namespace

namespace {

// True once the process catches SIGINT (its handler is installed).
bool CatchesInterrupt(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return (mask >> (SIGINT - 1)) & 1;
  }
  return false;
}

// Ctrl-C while the looks render: the render stops, "Render Aborted" is
// shown, nothing is written and the exit code says it failed.
TEST(RenderTagsCommand, CtrlCStopsTheRenderAndWritesNothing) {
  // 300 squares under a wide blur each: about a second of work or more.
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="1500">)";
  std::string ids;
  for (int i = 0; i < 300; ++i) {
    char rect[96];
    std::snprintf(rect, sizeof rect, R"(<rect id="s%d" x="%d" y="%d" width="40" height="40"/>)", i,
                  i % 20 * 100, i / 20 * 100);
    svg += rect;
    std::snprintf(rect, sizeof rect, "%ss%d", ids.empty() ? "" : ",", i);
    ids += rect;
  }
  const std::string doc = WriteTempFile("render_tags_slow.svg", svg + "</svg>");
  const std::string look =
      WriteTempFile("render_tags_slow.json", R"({"effects":[{"effect":"blur","width":40}]})");
  ASSERT_EQ(Quillfire("tags " + doc + " add slow --look " + look + " --in-place").status, 0);
  ASSERT_EQ(Quillfire("tags " + doc + " assign slow --select " + ids + " --in-place").status, 0);

  const std::string out = testing::TempDir() + "quillfire_render_tags_stopped.png";
  const std::string err = testing::TempDir() + "quillfire_render_tags_stopped.err";
  std::remove(out.c_str());
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::freopen(err.c_str(), "w", stderr);
    std::freopen("/dev/null", "r", stdin);
    execl(QF_CLI_PATH, QF_CLI_PATH, "render-tags", doc.c_str(), "-o", out.c_str(), nullptr);
    _exit(127);
  }
  // The handler is installed once the render runs.
  bool caught = false;
  for (int i = 0; i < 30000 && !caught; ++i) {
    caught = CatchesInterrupt(pid);
    if (!caught) usleep(1000);
  }
  EXPECT_TRUE(caught) << "SIGINT is caught while rendering";
  kill(pid, SIGINT);
  int raw = 0;
  ASSERT_EQ(waitpid(pid, &raw, 0), pid);
  ASSERT_TRUE(WIFEXITED(raw)) << "the process ends by itself, not by the signal";
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  const std::string said = Slurp(err);
  EXPECT_NE(said.find("Warning: Render Aborted"), std::string::npos) << said;
  EXPECT_FALSE(Exists(out));
}

}  // namespace
