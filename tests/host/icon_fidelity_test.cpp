// Conversion fidelity: documents no one here drew, converted as a selection
// the way an effect converts it and filled in one colour, against librsvg's
// rendering of the same file at the same placement. Two collections:
//
// - the symbolic icons of the Adwaita theme, drawn on a 16-unit page, each
//   given a page of 256 units (its root's size set to 256 x 256 over its own
//   view box). A pixel on which the two disagree about being more or less
//   than half covered counts against the icon; an icon passes when such
//   pixels make up at most 2% of its area (the pixels librsvg covers at least
//   half).
// - the drawings of Debian's openclipart-svg, each scaled so that its page's
//   longer side is 240 units. A drawing passes when the area both cover
//   makes up at least 97% of the area either covers (intersection over
//   union, each pixel counting by its coverage).
//
// A unit is a pixel of both renderings, as in a document at that size. The
// plain fill is opaque and has no stroke, and an effect fills every closed
// shape whatever its paint: librsvg draws with a style sheet that fills every
// shape opaque (in white, which leaves masks open) and strokes nothing, so
// that what is compared is the filled geometry.
//
// The fixed samples (every 16th icon by name, 40 drawings spread over the
// sorted list) run with the tests: every one of them passes, or fails for a
// reason the conversion owns to (an open path that is only stroked, which an
// effect refuses, or art so fine that most of its pixels are edges, where
// the two rasterisers' edges differ more than the shapes). QF_ICONS=all
// (make corpus) runs every icon and every drawing, lists each one that fails
// with its likely cause, and asks that 99% of each collection pass.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/block_alloc.h"
#include "curves/curve.h"
#include "curves/curve_group.h"
#include "geometry/matrix.h"
#include "host/art_conversion.h"
#include "host/selection_effect.h"
#include "io/png_read.h"
#include "plugin_fixture.h"
#include "raster/rasterize.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kIconFolder = "/usr/share/icons/Adwaita/scalable";
constexpr const char* kClipartFolder = "/usr/share/openclipart/svg";
constexpr int kIconPage = 256;        // the page the icons are given, in units and pixels
constexpr int kClipartPage = 240;     // the longer side of a drawing's page
constexpr int kMargin = 8;            // least room round the page, for art that reaches past it
constexpr int kMaxMargin = 1024;      // art that reaches further is not drawn
constexpr double kMaxDisagreement = 0.02;
constexpr double kMinIntersectionOverUnion = 0.97;
constexpr double kMinPassing = 0.99;  // share of a collection that must pass
constexpr double kFineDetail = 0.3;   // share of edge pixels that makes art fine detail
constexpr int kIconSampleStride = 16;
constexpr int kClipartSample = 40;
// Drawings larger than this are left out: librsvg and the conversion would
// take minutes over the few of them.
constexpr std::uintmax_t kMaxClipartBytes = std::uintmax_t(1) << 20;

std::vector<fs::path> SymbolicIcons() {
  std::vector<fs::path> icons;
  if (!fs::is_directory(kIconFolder)) return icons;
  for (auto& e : fs::recursive_directory_iterator(kIconFolder)) {
    const std::string name = e.path().filename().string();
    if (name.size() > 13 && name.compare(name.size() - 13, 13, "-symbolic.svg") == 0)
      icons.push_back(e.path());
  }
  std::sort(icons.begin(), icons.end());
  return icons;
}

// Every drawing of the collection no larger than kMaxClipartBytes, sorted.
std::vector<fs::path> ClipartDrawings() {
  std::vector<fs::path> drawings;
  if (!fs::is_directory(kClipartFolder)) return drawings;
  for (auto& e : fs::recursive_directory_iterator(kClipartFolder))
    if (e.is_regular_file() && e.path().extension() == ".svg" && e.file_size() <= kMaxClipartBytes)
      drawings.push_back(e.path());
  std::sort(drawings.begin(), drawings.end());
  return drawings;
}

// Alpha of every pixel, row 0 at the top.
struct Coverage {
  int width = 0, height = 0;
  std::vector<unsigned char> alpha;
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The root element's start tag in the text: its start and the position of
// its closing ">" (npos when there is none). Declarations, comments and the
// DOCTYPE before it are skipped.
std::pair<std::size_t, std::size_t> RootTag(const std::string& text) {
  std::size_t at = 0;
  for (;;) {
    at = text.find('<', at);
    if (at == std::string::npos) return {at, at};
    if (text.compare(at, 2, "<?") == 0) {
      at = text.find("?>", at);
    } else if (text.compare(at, 4, "<!--") == 0) {
      at = text.find("-->", at);
    } else if (text.compare(at, 2, "<!") == 0) {
      // A DOCTYPE, perhaps with an internal subset in brackets.
      const std::size_t bracket = text.find('[', at), end = text.find('>', at);
      at = bracket < end ? text.find("]", bracket) : end;
    } else {
      break;
    }
    if (at == std::string::npos) return {at, at};
    ++at;
  }
  char quote = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return {at, text[i - 1] == '/' ? i - 1 : i};
    }
  }
  return {std::string::npos, std::string::npos};
}

// Where the attribute `name` of the start tag begins (at the white space
// before it) and ends (after its closing quote); npos when it has none.
std::pair<std::size_t, std::size_t> FindAttribute(const std::string& tag, const std::string& name) {
  for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    std::size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const std::size_t end = tag.find(tag[i], i + 1);
    if (end == std::string::npos) return {std::string::npos, std::string::npos};
    return {at - 1, end + 1};
  }
  return {std::string::npos, std::string::npos};
}

std::string AttributeValue(const std::string& tag, const std::string& name) {
  const auto [begin, end] = FindAttribute(tag, name);
  if (begin == std::string::npos) return {};
  const std::size_t open = tag.find_first_of("\"'", begin);
  return tag.substr(open + 1, end - open - 2);
}

// A root length in user units (px, pt, pc, mm, cm, in); 0 when missing,
// relative or not a number.
double RootLength(const std::string& tag, const std::string& name) {
  const std::string value = AttributeValue(tag, name);
  char* end = nullptr;
  const double v = std::strtod(value.c_str(), &end);
  if (end == value.c_str() || !(v > 0)) return 0;
  std::string unit(end);
  unit.erase(std::remove_if(unit.begin(), unit.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
             unit.end());
  const struct {
    const char* unit;
    double scale;
  } units[] = {{"", 1}, {"px", 1}, {"pt", 4.0 / 3}, {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54}, {"in", 96}};
  for (const auto& u : units)
    if (unit == u.unit) return v * u.scale;
  return 0;
}

// The document with its root sized to a page of `longSide` units along its
// longer side, over its own view box (made from its size when it has none):
// the page's size in *width and *height. False when it has no svg root or no
// size of its own.
bool Resize(const fs::path& document, const fs::path& out, int longSide, int* width, int* height) {
  std::string text = Slurp(document);
  const auto [open, close] = RootTag(text);
  if (open == std::string::npos || text.compare(open, 4, "<svg") != 0) return false;
  std::string tag = text.substr(open, close - open);
  double w = RootLength(tag, "width"), h = RootLength(tag, "height");
  std::string viewBox = AttributeValue(tag, "viewBox");
  double box[4] = {0, 0, 0, 0};
  const bool hasBox =
      std::sscanf(viewBox.c_str(), "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &box[0], &box[1], &box[2], &box[3]) == 4 &&
      box[2] > 0 && box[3] > 0;
  if (!(w > 0 && h > 0) && hasBox) {
    w = box[2];
    h = box[3];
  }
  if (!(w > 0 && h > 0)) return false;
  *width = std::max(1, int(std::lround(longSide * w / std::max(w, h))));
  *height = std::max(1, int(std::lround(longSide * h / std::max(w, h))));
  for (const char* name : {"width", "height", "preserveAspectRatio"}) {
    const auto [begin, end] = FindAttribute(tag, name);
    if (begin != std::string::npos) tag.erase(begin, end - begin);
  }
  // The page keeps the drawing's proportions up to the rounding of its size.
  std::string added = " width=\"" + std::to_string(*width) + "\" height=\"" + std::to_string(*height) +
                      "\" preserveAspectRatio=\"none\"";
  if (!hasBox) {
    const auto [begin, end] = FindAttribute(tag, "viewBox");
    if (begin != std::string::npos) tag.erase(begin, end - begin);
    added += " viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\"";
  }
  text.replace(open, close - open, tag + added);
  std::ofstream(out) << text;
  return true;
}

bool RenderWithLibrsvg(const fs::path& icon, const fs::path& png, const fs::path& css, Coverage* out) {
  const std::string command = "timeout 60 rsvg-convert -s '" + css.string() + "' -o '" +
                              png.string() + "' '" + icon.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return false;
  BITMAPINFOHEADER h;
  std::uint8_t* pixels = nullptr;
  if (!ReadPng(png.c_str(), &h, &pixels)) return false;
  out->width = h.biWidth;
  out->height = h.biHeight;
  out->alpha.resize(std::size_t(out->width) * out->height);
  for (std::size_t i = 0; i < out->alpha.size(); ++i) out->alpha[i] = pixels[4 * i + 3];
  BlockFree(pixels);
  return true;
}

// A tiny triangle at a page corner: it makes the filled group's bounds the
// page, so the fill maps the page onto the bitmap one to one, and it is too
// small to cover a sample.
bool AddCornerMark(CCurveGroup* group, float x, float y, float dx, float dy) {
  auto* c = new (std::nothrow) CCurve;
  if (!c) return false;
  c->start = RPoint2(x, y);
  if (!c->LineTo(x + dx, y) || !c->LineTo(x, y + dy) || !c->LineTo(x, y) || !group->AddCurve(c)) {
    delete c;
    return false;
  }
  return true;
}

// Drops the loops of the flat chain that lie wholly off the page: librsvg
// draws only the page, and a loop there encloses none of its points. Returns
// the new head.
CCurveGroup* DropOffPage(CCurveGroup* chain, int width, int height) {
  CCurveGroup* head = chain;
  for (CCurveGroup* n = chain; n;) {
    CCurveGroup* next = n->next;
    const FPRect b = n->curve->GetBounds();
    if (b.xMax < 0 || b.yMax < 0 || b.xMin > width || b.yMin > height) {
      if (n == head) head = next;
      n->Unlink();
      delete n;
    }
    n = next;
  }
  return head;
}

class FilledConversion : public PluginFixture {
 protected:
  // An open path that is not filled (a part of a compound path paints with
  // the compound path's style): one an effect refuses by rule.
  static bool StrokedOpenPath(const HostArtObject* a) {
    if (a->kind != kPathArt || a->closed) return false;
    const bool inCompound = a->parent && a->parent->kind == kCompoundPathArt;
    return !(inCompound ? a->parent->style : a->style).fillPaint;
  }

  // Converts the whole document as a selection and fills it into a bitmap of
  // the page's size. Empty coverage when nothing closed is there.
  bool FillConverted(const fs::path& document, int width, int height, Coverage* out, std::string* why) {
    std::string error;
    auto doc = ReadSvgFile(document.c_str(), &error);
    if (!doc) {
      *why = "the host cannot read it: " + error;
      return false;
    }
    for (HostArtObject* a = doc->Root()->firstChild; a; a = a->next) doc->Select(a, true);
    strokedOpenPaths = false;
    doc->ForEachArt([&](HostArtObject* a) { strokedOpenPaths = strokedOpenPaths || StrokedOpenPath(a); });
    app.SetDocument(std::move(doc));
    messages.clear();
    SelectionShapes status;
    CCurveGroup* g = ConvertSelectionForEffect(false, &status);
    out->width = width;
    out->height = height;
    out->alpha.assign(std::size_t(width) * height, 0);
    if (g) g = DropOffPage(g, width, height);
    if (!g) return status != SelectionShapes::kOutOfMemory;
    // The fill is made over the page grown by a margin that holds the rest
    // of the art, and the page cut out of it.
    const FPRect b = g->GetBounds();
    const float reach = std::max({-b.xMin, -b.yMin, b.xMax - width, b.yMax - height});
    const int margin = std::max(kMargin, int(std::ceil(reach)) + 1);
    if (margin > kMaxMargin) {
      delete g;
      *why = "art reaches far outside the page";
      return false;
    }
    // Marks at the corners of the grown page fix the frame.
    const float mark = 0.05f, w = float(width + 2 * margin), h = float(height + 2 * margin);
    if (!AddCornerMark(g, -margin, -margin, mark, mark) ||
        !AddCornerMark(g, width + margin, height + margin, -mark, -mark)) {
      delete g;
      return false;
    }
    BITMAPINFOHEADER header;
    std::uint8_t* pixels = nullptr;
    const int result = FillGroup(0xFF000000u, &g, int(w), int(h), &header, &pixels, 0, 0);
    delete g;
    if (result != 0 || !pixels) return false;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        out->alpha[std::size_t(y) * width + x] =
            pixels[4 * ((std::size_t(y) + margin) * header.biWidth + x + margin) + 3];
      }
    }
    BlockFree(pixels);
    return true;
  }

  // Whether the document last filled holds an open path that is not filled.
  bool strokedOpenPaths = false;
};

std::string Percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", share * 100);
  return text;
}

// What in the file can make librsvg draw other than a plain fill of its
// closed shapes. An open path that is only stroked an effect refuses ("Input
// curve must be closed"). Art whose pixels are mostly edges (`edgeShare` of
// those librsvg touches) compares the two rasterisers' edges more than the
// shapes: the fill's edges stand about 1/32 unit outside librsvg's.
std::string LikelyCause(const fs::path& document, bool strokedOpenPaths, double edgeShare) {
  const std::string text = Slurp(document);
  std::string uses;
  for (const char* word : {"fill=\"none\"", "fill:none", "fill-rule", "clip-path", "mask", "<use", "<image",
                           "<text", "filter", "display", "Gradient", "pattern", "<switch", "<foreignObject"})
    if (text.find(word) != std::string::npos) uses += std::string(uses.empty() ? "uses " : ", ") + word;
  std::string known;
  if (strokedOpenPaths) known = "an open path that is only stroked";
  if (edgeShare > kFineDetail)
    known += (known.empty() ? "" : "; ") + std::string("fine detail, ") + Percent(edgeShare) + " of its pixels on edges";
  if (known.empty()) return uses.empty() ? "unknown" : uses;
  return uses.empty() ? known : known + "; " + uses;
}

// How the two renderings of one document compare: the pixels librsvg covers
// at least half and those on which the two disagree about that; and the
// coverage both give, pixel by pixel the smaller and the larger of the two.
struct Agreement {
  long theirs = 0, disagree = 0, touched = 0, edges = 0;
  double both = 0, either = 0;

  Agreement(const Coverage& a, const Coverage& b) {
    for (std::size_t p = 0; p < a.alpha.size(); ++p) {
      const bool inA = a.alpha[p] >= 128, inB = b.alpha[p] >= 128;
      theirs += inA;
      touched += a.alpha[p] > 0;
      edges += a.alpha[p] > 0 && a.alpha[p] < 255;
      disagree += inA != inB;
      both += std::min(a.alpha[p], b.alpha[p]);
      either += std::max(a.alpha[p], b.alpha[p]);
    }
  }
  // Pixels on which the two disagree, as a share of librsvg's area.
  double DisagreementShare() const { return theirs ? double(disagree) / theirs : (disagree ? 1.0 : 0.0); }
  // The area both cover over the area either covers, each pixel counting by
  // its coverage: an edge pixel that the two cover 45% and 55% counts as
  // nearly agreed, not as wholly in one and out of the other.
  double IntersectionOverUnion() const { return either > 0 ? both / either : 1.0; }
  // Partly covered pixels among those librsvg covers at all.
  double EdgeShare() const { return touched ? double(edges) / double(touched) : 0.0; }
};

// One collection of documents and how its members pass.
struct Collection {
  const char* noun;                  // plural, for the report
  std::vector<fs::path> documents;   // all of them, sorted
  std::vector<fs::path> sample;      // what runs with the tests
  int page;                          // the longer side of each page
  bool (*passes)(const Agreement&);
  std::string (*measure)(const Agreement&);  // the number judged, for a failure
};

Collection SymbolicIconCollection() {
  Collection c{"icons", SymbolicIcons(), {}, kIconPage,
               [](const Agreement& a) { return a.DisagreementShare() <= kMaxDisagreement; },
               [](const Agreement& a) { return Percent(a.DisagreementShare()) + " of the area"; }};
  for (std::size_t i = 0; i < c.documents.size(); i += kIconSampleStride) c.sample.push_back(c.documents[i]);
  return c;
}

Collection ClipartCollection() {
  Collection c{"drawings", ClipartDrawings(), {}, kClipartPage,
               [](const Agreement& a) { return a.IntersectionOverUnion() >= kMinIntersectionOverUnion; },
               [](const Agreement& a) { return "intersection over union " + Percent(a.IntersectionOverUnion()); }};
  const std::size_t n = c.documents.size();
  for (std::size_t i = 0; n && i < std::size_t(kClipartSample); ++i) c.sample.push_back(c.documents[i * n / kClipartSample]);
  return c;
}

class ConversionFidelity : public FilledConversion {
 protected:
  // Whether the document fills as librsvg draws it, and if not why, and
  // whether for a reason the conversion owns to: an open path that is only
  // stroked (refused by rule) or fine detail (the two rasterisers' edges).
  struct Verdict {
    bool passed = false;
    bool explained = false;
    std::string why;
  };

  Verdict Compare(const Collection& c, const fs::path& document, const fs::path& work) {
    const fs::path png = work / "page.png", svg = work / "page.svg", css = work / "plain.css";
    if (!fs::exists(css))
      std::ofstream(css) << "* { opacity: 1 !important; fill: #fff !important; fill-opacity: 1 !important; "
                            "stroke: none !important; }\n";
    int width = 0, height = 0;
    Coverage theirs, ours;
    std::string why;
    if (!Resize(document, svg, c.page, &width, &height)) return {false, false, "no svg root with a size"};
    if (!RenderWithLibrsvg(svg, png, css, &theirs)) return {false, false, "librsvg cannot render it"};
    if (!FillConverted(svg, theirs.width, theirs.height, &ours, &why))
      return {false, false, why.empty() ? "no fill" : why};
    const Agreement agreement(theirs, ours);
    if (c.passes(agreement)) return {true, false, {}};
    return {false, strokedOpenPaths || agreement.EdgeShare() > kFineDetail,
            c.measure(agreement) + " (" + LikelyCause(document, strokedOpenPaths, agreement.EdgeShare()) + ")"};
  }

  // Runs the sample, or with QF_ICONS=all every document. In the sample
  // every document passes or fails for a reason the conversion owns to; of
  // all of them kMinPassing pass.
  void Run(const Collection& c) {
    const char* all = std::getenv("QF_ICONS");
    const bool every = all && std::string(all) == "all";
    const fs::path work = fs::temp_directory_path() / ("qf_fidelity_" + std::to_string(::getpid()));
    fs::create_directories(work);
    int tried = 0, passed = 0;
    std::string failures;
    for (const fs::path& document : every ? c.documents : c.sample) {
      ++tried;
      const Verdict v = Compare(c, document, work);
      if (v.passed) {
        ++passed;
        continue;
      }
      failures += "  " + document.string() + ": " + v.why + "\n";
      EXPECT_TRUE(every || v.explained) << document.string() << ": " << v.why;
    }
    fs::remove_all(work);
    std::printf("%d of %d %s fill as librsvg draws them\n%s", passed, tried, c.noun, failures.c_str());
    if (every) {
      EXPECT_GE(passed, kMinPassing * tried) << failures;
    }
  }
};

TEST_F(ConversionFidelity, SymbolicIconsFillAsLibrsvgDrawsThem) {
  const Collection icons = SymbolicIconCollection();
  if (icons.documents.empty()) GTEST_SKIP() << "adwaita-icon-theme is not installed";
  Run(icons);
}

TEST_F(ConversionFidelity, ClipartDrawingsFillAsLibrsvgDrawsThem) {
  const Collection drawings = ClipartCollection();
  if (drawings.documents.empty()) GTEST_SKIP() << "openclipart-svg is not installed";
  Run(drawings);
}

}  // namespace
