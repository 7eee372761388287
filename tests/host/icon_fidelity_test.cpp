// Symbolic icons of the Adwaita theme, converted as a selection the way an
// effect converts it and filled in one colour, against librsvg's rendering of
// the same file at the same placement. A pixel on which the two disagree
// about being more or less than half covered counts against the icon; an
// icon passes when such pixels make up at most 2% of its area (the pixels
// librsvg covers at least half).
//
// The icons are drawn on a 16-unit page; each is given a page of 256 units
// (its root's size set to 256 x 256 over its own view box), so that a unit is
// a pixel of both renderings, as in a document at that size. The plain fill
// is opaque and has no stroke: librsvg draws with a style sheet that makes
// every shape opaque and strokes nothing, so that what is compared is the
// filled geometry.
//
// The fixed sample (every 16th icon by name) runs with the tests: every icon
// of it passes. QF_ICONS=all (make corpus) runs every icon, lists each one
// that fails with its likely cause, and asks that 99% of them pass.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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
constexpr int kPage = 256;            // the page the icons are given, in units and pixels
constexpr int kMargin = 8;            // least room round the page, for art that reaches past it
constexpr int kMaxMargin = 4 * kPage; // art that reaches further is not drawn
constexpr double kMaxDisagreement = 0.02;
constexpr double kMinPassing = 0.99;  // share of icons that must pass
constexpr int kSampleStride = 16;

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

// The icon's number of units of a root attribute ("16px" is 16); 16 when
// the attribute is missing.
double RootLength(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return 16;
  return std::atof(tag.c_str() + at + name.size() + 3);
}

// Removes the attribute from the tag.
void Drop(std::string* tag, const std::string& name) {
  const std::size_t at = tag->find(" " + name + "=\"");
  if (at == std::string::npos) return;
  const std::size_t end = tag->find('"', at + name.size() + 3);
  tag->erase(at, end + 1 - at);
}

// The icon with its root sized kPage x kPage over its own view box; false
// when it has no svg root.
bool Enlarge(const fs::path& icon, const fs::path& out) {
  std::string text = Slurp(icon);
  const std::size_t open = text.find("<svg");
  const std::size_t close = open == std::string::npos ? open : text.find('>', open);
  if (close == std::string::npos) return false;
  std::string tag = text.substr(open, close - open);
  const double width = RootLength(tag, "width"), height = RootLength(tag, "height");
  Drop(&tag, "width");
  Drop(&tag, "height");
  std::string added = " width=\"" + std::to_string(kPage) + "\" height=\"" + std::to_string(kPage) + "\"";
  if (tag.find(" viewBox=") == std::string::npos)
    added += " viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\"";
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

class IconFidelity : public PluginFixture {
 protected:
  // Converts the whole icon as a selection and fills it into a bitmap of the
  // page's size. Empty coverage when nothing closed is there.
  bool FillConverted(const fs::path& icon, int width, int height, Coverage* out, std::string* why) {
    std::string error;
    auto doc = ReadSvgFile(icon.c_str(), &error);
    if (!doc) {
      *why = "the host cannot read it: " + error;
      return false;
    }
    for (HostArtObject* a = doc->Root()->firstChild; a; a = a->next) doc->Select(a, true);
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
};

// What in the file can make librsvg draw other than a plain fill of its
// closed shapes. An open path, which SVG fills as if closed, an effect
// refuses ("Input curve must be closed").
std::string LikelyCause(const fs::path& icon, bool openPaths) {
  const std::string text = Slurp(icon);
  std::string uses;
  for (const char* word : {"fill=\"none\"", "fill:none", "fill-rule", "clip", "mask", "<use",
                           "<image", "<text", "filter", "display"})
    if (text.find(word) != std::string::npos) uses += std::string(uses.empty() ? "uses " : ", ") + word;
  if (openPaths) return uses.empty() ? "an open path" : "an open path; " + uses;
  return uses.empty() ? "unknown" : uses;
}

TEST_F(IconFidelity, SymbolicIconsFillAsLibrsvgDrawsThem) {
  std::vector<fs::path> icons = SymbolicIcons();
  if (icons.empty()) GTEST_SKIP() << "adwaita-icon-theme is not installed";
  const char* all = std::getenv("QF_ICONS");
  const bool every = all && std::string(all) == "all";
  const fs::path work = fs::temp_directory_path() / ("qf_icons_" + std::to_string(::getpid()));
  fs::create_directories(work);
  const fs::path png = work / "icon.png", svg = work / "icon.svg", css = work / "plain.css";
  std::ofstream(css) << "* { opacity: 1 !important; fill-opacity: 1 !important; "
                        "stroke: none !important; }\n";
  int tried = 0, passed = 0;
  std::string failures;
  for (std::size_t i = 0; i < icons.size(); i += every ? 1 : kSampleStride) {
    ++tried;
    Coverage theirs, ours;
    std::string why;
    if (!Enlarge(icons[i], svg)) {
      why = "no svg root";
    } else if (!RenderWithLibrsvg(svg, png, css, &theirs)) {
      why = "librsvg cannot render it";
    } else if (FillConverted(svg, theirs.width, theirs.height, &ours, &why)) {
      long area = 0, disagree = 0;
      for (std::size_t p = 0; p < theirs.alpha.size(); ++p) {
        area += theirs.alpha[p] >= 128;
        disagree += (theirs.alpha[p] >= 128) != (ours.alpha[p] >= 128);
      }
      const double share = area ? double(disagree) / area : (disagree ? 1.0 : 0.0);
      if (share <= kMaxDisagreement) {
        ++passed;
        continue;
      }
      why = std::to_string(int(share * 1000) / 10.0).substr(0, 5) + "% of the area (" +
            LikelyCause(icons[i], MessagesWith(kInputNotClosedMessage) > 0) + ")";
    }
    failures += "  " + icons[i].filename().string() + ": " + why + "\n";
    EXPECT_TRUE(every) << icons[i].filename().string() << ": " << why;
  }
  fs::remove_all(work);
  std::printf("%d of %d icons within %.0f%%\n%s", passed, tried, kMaxDisagreement * 100, failures.c_str());
  if (every) {
    EXPECT_GE(passed, kMinPassing * tried) << failures;
  }
}

}  // namespace
