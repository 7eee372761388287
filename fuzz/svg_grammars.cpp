// Fuzz target: the grammars of SVG attribute values read on their own (path
// data, transform lists, numbers and lengths, paint, CSS declarations and
// style sheets). The first byte picks the grammar, the rest is the value.
// Whatever a reader accepts must be finite and within its limits.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "hostapp/svg_color.h"
#include "hostapp/svg_number.h"
#include "hostapp/svg_path_data.h"
#include "hostapp/svg_style.h"
#include "hostapp/svg_transform.h"

namespace {

constexpr std::size_t kMaxAnchors = 4096;
constexpr std::size_t kMaxRules = 64;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool Finite(SvgPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void FuzzPathData(std::string_view text) {
  std::vector<SvgSubpath> subpaths;
  PathDataResult result = ParsePathData(text, kMaxAnchors, &subpaths);
  std::size_t anchors = 0;
  for (const SvgSubpath& s : subpaths) {
    Require(!s.anchors.empty());
    anchors += s.anchors.size();
    for (const SvgAnchor& a : s.anchors) Require(Finite(a.p) && Finite(a.in) && Finite(a.out));
  }
  Require(anchors <= kMaxAnchors);
  if (result.tooLarge) Require(!result.complete);
}

void FuzzTransform(std::string_view text) {
  Affine m;
  if (ParseSvgTransform(text, &m)) Require(IsFiniteAffine(m));
}

void FuzzNumbers(std::string_view text) {
  double v = 0;
  if (ParseSvgNumber(text, &v)) Require(std::isfinite(v) && std::fabs(v) <= kMaxSvgNumber);
  LengthContext context;
  context.percentBase = 1000;
  if (ParseSvgLength(text, context, &v)) Require(std::isfinite(v));
}

void FuzzPaint(std::string_view text) {
  SvgPaint paint;
  ParseSvgPaint(text, &paint);
  ParseSvgColor(text, &paint);
}

void FuzzDeclarations(std::string_view text) {
  std::vector<CssDeclaration> declarations;
  ParseCssDeclarations(text, &declarations);
  for (const CssDeclaration& d : declarations)
    for (char c : d.property) Require(!std::isupper(static_cast<unsigned char>(c)));
}

void FuzzStyleSheet(std::string_view text) {
  CssStyleSheet sheet;
  sheet.Add(text, kMaxRules);
  Require(sheet.Rules().size() <= kMaxRules);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 6) {
    case 0: FuzzPathData(text); break;
    case 1: FuzzTransform(text); break;
    case 2: FuzzNumbers(text); break;
    case 3: FuzzPaint(text); break;
    case 4: FuzzDeclarations(text); break;
    default: FuzzStyleSheet(text); break;
  }
  return 0;
}
