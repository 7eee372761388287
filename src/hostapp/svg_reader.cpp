// Reading SVG into a host document.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "hostapp/dictionary.h"
#include "hostapp/path_corners.h"
#include "hostapp/png_codec.h"
#include "hostapp/svg_document.h"
#include "hostapp/svg_namespace.h"
#include "hostapp/svg_shapes.h"
#include "hostapp/svg_style.h"
#include "hostapp/svg_transform.h"
#include "hostapp/xml_text.h"

namespace {

// Largest coordinate magnitude taken into the document.
constexpr double kMaxCoordinate = 1e12;
constexpr std::size_t kMaxPathAnchors = 32767;
// Ends of a subpath closer than this (in document units) meet: the path is
// closed, as the effects' own closing test would take it.
constexpr double kEndsMeet = 1e-4;

// Keeps every byte as written: no entity expansion, no end-of-line or
// attribute white-space normalisation; the DOCTYPE is kept, never expanded.
constexpr unsigned kParseOptions = pugi::parse_pi | pugi::parse_comments | pugi::parse_cdata |
                                   pugi::parse_declaration | pugi::parse_doctype | pugi::parse_ws_pcdata;

// Elements whose content is not drawn where it stands, or that the model
// does not hold; they stay in the file as they are.
bool Skipped(std::string_view name) {
  static const char* const kSkipped[] = {"defs",   "symbol", "clipPath", "mask",   "pattern",        "marker",
                                         "linearGradient", "radialGradient", "filter", "style", "script", "title",
                                         "desc",   "metadata", "foreignObject", "use", "view", "cursor"};
  for (const char* s : kSkipped)
    if (name == s) return true;
  return false;
}

// Whether a renderer draws the element as the child a switch picks: one
// that asks for no extension (none is supported), is no foreign object, and
// whose languages, when it names any, include English.
bool SwitchMayPick(pugi::xml_node e) {
  if (e.type() != pugi::node_element || LocalName(e.name()) == "foreignObject") return false;
  if (pugi::xml_attribute x = e.attribute("requiredExtensions"); x && *x.value()) return false;
  pugi::xml_attribute languages = e.attribute("systemLanguage");
  if (!languages) return true;
  const std::string text = DecodeXmlText(languages.value());
  SvgScanner s(text);
  for (s.SkipSeparator(); !s.AtEnd(); s.SkipSeparator()) {
    std::string_view language = s.Word();
    if (language.empty()) return false;
    if (language.substr(0, 2) == "en" && (language.size() == 2 || language[2] == '-')) return true;
  }
  return false;
}

// Element count and nesting depth, walked without recursion.
bool CheckTree(pugi::xml_node root, const SvgLimits& limits, std::string* error) {
  std::size_t nodes = 0;
  int depth = 0;
  pugi::xml_node n = root.first_child();
  while (n) {
    if (++nodes > limits.maxNodes) {
      *error = "more than " + std::to_string(limits.maxNodes) + " nodes";
      return false;
    }
    if (n.first_child()) {
      if (++depth > limits.maxDepth) {
        *error = "elements nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        return false;
      }
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling()) {
      n = n.parent();
      --depth;
      if (n == root) return true;
    }
    if (n) n = n.next_sibling();
  }
  return true;
}

// The character data of an element and (when `deep`) its descendants, raw
// entity references decoded; CDATA as written.
void AppendText(pugi::xml_node e, bool deep, std::string* out, std::size_t limit) {
  for (pugi::xml_node c : e.children()) {
    if (out->size() > limit) return;
    if (c.type() == pugi::node_pcdata) *out += DecodeXmlText(c.value());
    if (c.type() == pugi::node_cdata) *out += c.value();
    if (deep && c.type() == pugi::node_element) {
      std::string_view n = LocalName(c.name());
      if (n == "tspan" || n == "textPath" || n == "a") AppendText(c, true, out, limit);
    }
  }
}

std::string CollapsedSpaces(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n' || c == '\r') continue;
    if (c == '\t') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The first number of an x or y list attribute.
bool FirstNumber(pugi::xml_node e, const char* name, double* value) {
  std::string text = DecodeXmlText(e.attribute(name).value());
  SvgScanner s(text);
  s.SkipSpace();
  return s.Number(value);
}

HostColor ToColor(const SvgPaint& p, const SvgStyle& style) {
  const SvgPaint& c = p.kind == SvgPaint::kCurrentColor ? style.color : p;
  return HostColor{kThreeColor, {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0}};
}

// Scale of lengths from user space into the document.
double LengthScale(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

PathStyle ToPathStyle(const SvgStyle& s, const Affine& ctm) {
  PathStyle p{};
  p.fillPaint = s.fill.kind != SvgPaint::kNone;
  p.fillColor = ToColor(s.fill, s);
  p.evenOdd = s.evenOdd;
  p.strokePaint = s.stroke.kind != SvgPaint::kNone;
  p.strokeColor = ToColor(s.stroke, s);
  p.strokeWidth = float(s.strokeWidth * LengthScale(ctm));
  return p;
}

// How a box of size (w, h) is fitted into a viewport (x, y, vw, vh) by a
// preserveAspectRatio value: the transform from box to viewport.
Affine FitBox(double w, double h, double x, double y, double vw, double vh, const std::string& aspect) {
  Affine m;
  m.a = vw / w;
  m.d = vh / h;
  std::string align = "xMidYMid";
  bool slice = false;
  SvgScanner s(aspect);
  s.SkipSpace();
  std::string_view word = s.Word();
  if (word == "defer") {
    s.SkipSpace();
    word = s.Word();
  }
  if (!word.empty()) align = std::string(word);
  s.SkipSpace();
  slice = s.Word() == "slice";
  if (align != "none") {
    double k = slice ? std::max(m.a, m.d) : std::min(m.a, m.d);
    m.a = m.d = k;
  }
  m.tx = x;
  m.ty = y;
  if (align.find("xMid") != std::string::npos) m.tx += (vw - w * m.a) / 2;
  if (align.find("xMax") != std::string::npos) m.tx += vw - w * m.a;
  if (align.find("YMid") != std::string::npos) m.ty += (vh - h * m.d) / 2;
  if (align.find("YMax") != std::string::npos) m.ty += vh - h * m.d;
  return m;
}

class Reader {
 public:
  Reader(HostDocument* doc, const SvgLimits& limits, std::string* error)
      : doc_(doc), limits_(limits), error_(error), anchorsLeft_(limits.maxAnchors) {}

  bool Read(pugi::xml_node root);

 private:
  struct Frame {
    pugi::xml_node next;  // the next child to read
    HostArtObject* art;
    SvgStyle style;
    Affine ctm;
    bool onlyOne = false;  // a switch: only its picked child is read
  };

  bool Fail(std::string message) {
    *error_ = std::move(message);
    return false;
  }
  Affine ViewportTransform(pugi::xml_node svg, bool outermost);
  bool Element(pugi::xml_node e, Frame& parent, std::vector<Frame>* stack);
  HostArtObject* NewArt(std::int16_t kind, HostArtObject* parent, pugi::xml_node e, const Affine& ctm,
                        const SvgStyle& style);
  bool Shape(pugi::xml_node e, HostArtObject* parent, const SvgStyle& style, const Affine& ctm, bool* made);
  bool Anchors(const SvgSubpath& s, const Affine& ctm, bool filled, HostArtObject* path);
  void Text(pugi::xml_node e, HostArtObject* parent, const SvgStyle& style, const Affine& ctm);
  void Image(pugi::xml_node e, HostArtObject* parent, const SvgStyle& style, const Affine& ctm);
  void Tags(pugi::xml_node e, HostArtObject* art);
  bool Dictionary(pugi::xml_node e, HostDictionary into, int depth);

  HostDocument* doc_;
  const SvgLimits& limits_;
  std::string* error_;
  std::size_t anchorsLeft_;
  CssStyleSheet sheet_;
  std::string prefix_;
  SvgViewport viewport_;
};

Affine Reader::ViewportTransform(pugi::xml_node svg, bool outermost) {
  SvgViewport outer = viewport_;
  double box[4] = {0, 0, 0, 0};
  std::string viewBox = DecodeXmlText(svg.attribute("viewBox").value());
  SvgScanner s(viewBox);
  s.SkipSpace();
  bool hasBox = true;
  for (double& v : box) {
    hasBox = hasBox && s.Number(&v);
    s.SkipSeparator();
  }
  hasBox = hasBox && box[2] > 0 && box[3] > 0;
  // The outermost viewport's percentages refer to the view box (or 100).
  if (outermost) outer = hasBox ? SvgViewport{box[2], box[3]} : SvgViewport{100, 100};
  double w = LengthAttribute(svg, "width", 'x', outer, 12, outer.width);
  double h = LengthAttribute(svg, "height", 'y', outer, 12, outer.height);
  double x = outermost ? 0 : LengthAttribute(svg, "x", 'x', outer, 12, 0);
  double y = outermost ? 0 : LengthAttribute(svg, "y", 'y', outer, 12, 0);
  if (!(w > 0)) w = outer.width;
  if (!(h > 0)) h = outer.height;
  viewport_ = hasBox ? SvgViewport{box[2], box[3]} : SvgViewport{w, h};
  if (!hasBox) return Affine{1, 0, 0, 1, x, y};
  Affine fit = FitBox(box[2], box[3], x, y, w, h, DecodeXmlText(svg.attribute("preserveAspectRatio").value()));
  return Compose(Affine{1, 0, 0, 1, -box[0], -box[1]}, fit);
}

HostArtObject* Reader::NewArt(std::int16_t kind, HostArtObject* parent, pugi::xml_node e, const Affine& ctm,
                              const SvgStyle& style) {
  HostArtObject* art = doc_->InsertArt(kind, parent, nullptr);
  art->element = e;
  art->userToDocument = ctm;
  art->hidden = parent->hidden || !style.display || !style.visible;
  if (e) Tags(e, art);
  return art;
}

void Reader::Tags(pugi::xml_node e, HostArtObject* art) {
  for (pugi::xml_node c : e.children()) {
    if (!IsQuillfireElement(c, prefix_, "tag")) continue;
    std::string name = OwnTextAttribute(c, "name");
    if (name.empty()) continue;
    art->tags.push_back(ArtTag{name, OwnTextAttribute(c, "type"), OwnTextAttribute(c, "value")});
  }
}

// True when the path's last anchor lies on its first.
bool EndsMeet(const std::vector<PathSegment>& anchors) {
  if (anchors.size() < 3) return false;
  const HostPoint &a = anchors.front().p, &b = anchors.back().p;
  return std::hypot(double(a.x) - b.x, double(a.y) - b.y) <= kEndsMeet;
}

// Whether SVG fills the shape: paths, polylines and the closed shapes do when
// their fill paint is not none; a line never does.
bool FillsShape(pugi::xml_node e, const SvgStyle& style) {
  return style.fill.kind != SvgPaint::kNone && LocalName(e.name()) != "line";
}

bool Reader::Anchors(const SvgSubpath& s, const Affine& ctm, bool filled, HostArtObject* path) {
  if (s.anchors.size() > kMaxPathAnchors) return Fail("a path with more than 32767 anchors");
  path->segments.reserve(s.anchors.size());
  auto map = [&](const SvgPoint& p, HostPoint* out) {
    double x, y;
    Apply(ctm, p.x, p.y, &x, &y);
    if (!(std::fabs(x) <= kMaxCoordinate && std::fabs(y) <= kMaxCoordinate)) return false;
    *out = HostPoint{float(x), float(y)};
    return true;
  };
  for (const SvgAnchor& a : s.anchors) {
    PathSegment seg{};
    if (!map(a.p, &seg.p) || !map(a.in, &seg.in) || !map(a.out, &seg.out))
      return Fail("coordinates beyond the document's range");
    path->segments.push_back(seg);
  }
  MarkCorners(path->segments);
  path->closed = s.closed;
  // A subpath without "z" is a closed outline to the host when it ends where
  // it starts, or when it is filled: SVG fills it as closed by the straight
  // line back to its start, which is the closing segment of a closed path
  // (the first anchor's incoming and the last one's outgoing controls are
  // their own points). Stroked only, it stays open.
  if (!s.closed && (filled || EndsMeet(path->segments))) path->closed = path->closedByHost = true;
  return true;
}

bool Reader::Shape(pugi::xml_node e, HostArtObject* parent, const SvgStyle& style, const Affine& ctm, bool* made) {
  std::vector<SvgSubpath> subpaths;
  bool tooLarge = false;
  *made = ShapeSubpaths(e, viewport_, style.fontSize, anchorsLeft_, &subpaths, &tooLarge);
  if (tooLarge) return Fail("more than " + std::to_string(limits_.maxAnchors) + " anchors in all");
  if (!*made || subpaths.empty()) return true;
  for (const SvgSubpath& s : subpaths) anchorsLeft_ -= std::min(anchorsLeft_, s.anchors.size());
  PathStyle pathStyle = ToPathStyle(style, ctm);
  const bool filled = FillsShape(e, style);
  HostArtObject* holder = nullptr;
  if (subpaths.size() > 1) {
    holder = NewArt(kCompoundPathArt, parent, e, ctm, style);
    holder->style = pathStyle;
  }
  for (const SvgSubpath& s : subpaths) {
    HostArtObject* path = holder ? NewArt(kPathArt, holder, pugi::xml_node(), ctm, style)
                                 : NewArt(kPathArt, parent, e, ctm, style);
    path->style = pathStyle;
    if (!Anchors(s, ctm, filled, path)) return false;
    KeepReadGeometry(path);
  }
  if (holder) KeepReadGeometry(holder);
  return true;
}

void Reader::Text(pugi::xml_node e, HostArtObject* parent, const SvgStyle& style, const Affine& ctm) {
  std::string raw;
  AppendText(e, true, &raw, limits_.maxTextBytes);
  raw.resize(std::min(raw.size(), limits_.maxTextBytes));
  double x = 0, y = 0;
  pugi::xml_node first = e.child("tspan");
  if (!FirstNumber(e, "x", &x) && first) FirstNumber(first, "x", &x);
  if (!FirstNumber(e, "y", &y) && first) FirstNumber(first, "y", &y);
  HostArtObject* text = NewArt(kTextArt, parent, e, ctm, style);
  text->text = CollapsedSpaces(raw);
  text->font = style.fontFamily;
  text->fontWeight = style.fontWeight;
  text->italic = style.italic;
  text->fontSize = float(style.fontSize);
  text->position = HostPoint{float(x), float(y)};
  text->style = ToPathStyle(style, ctm);
}

void Reader::Image(pugi::xml_node e, HostArtObject* parent, const SvgStyle& style, const Affine& ctm) {
  pugi::xml_attribute href = e.attribute("xlink:href");
  if (!href) href = e.attribute("href");
  std::string uri = DecodeXmlText(href.value());
  // Only embedded PNG data is read; any other reference is kept, never followed.
  std::size_t comma = uri.find(',');
  std::string head = uri.substr(0, comma == std::string::npos ? 0 : comma);
  for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (head.rfind("data:image/png", 0) != 0 || head.find(";base64") == std::string::npos) return;
  std::vector<std::uint8_t> png;
  RasterRecord record{};
  // Only the header is read now; the pixels are decoded when first needed.
  if (!Base64Decode(std::string_view(uri).substr(comma + 1), &png) ||
      !ReadPngRecord(png.data(), png.size(), &record))
    return;  // a damaged picture is not drawn; its element stays as it is
  double pw = record.bounds.right, ph = record.bounds.bottom;
  double w = LengthAttribute(e, "width", 'x', viewport_, style.fontSize, pw);
  double h = LengthAttribute(e, "height", 'y', viewport_, style.fontSize, ph);
  if (!(w > 0 && h > 0)) return;
  double x = LengthAttribute(e, "x", 'x', viewport_, style.fontSize, 0);
  double y = LengthAttribute(e, "y", 'y', viewport_, style.fontSize, 0);
  Affine fit = FitBox(pw, ph, x, y, w, h, DecodeXmlText(e.attribute("preserveAspectRatio").value()));
  // Pixel (u, v) is the point (u, -v) of the placement; the fit takes (u, v).
  Affine placement = Compose(Compose(Affine{1, 0, 0, -1, 0, 0}, fit), ctm);
  if (!IsFiniteAffine(placement)) return;
  HostArtObject* raster = NewArt(kRasterArt, parent, e, ctm, style);
  raster->raster = record;
  raster->png = std::move(png);
  raster->placement = HostMatrix{float(placement.a),  float(placement.b),  float(placement.c),
                                 float(placement.d),  float(placement.tx), float(placement.ty)};
  KeepReadGeometry(raster);
}

bool Reader::Element(pugi::xml_node e, Frame& parent, std::vector<Frame>* stack) {
  const char* fullName = e.name();
  std::string_view name = LocalName(fullName);
  // Elements of other namespaces are kept but not read.
  if (name.data() != fullName && std::strncmp(fullName, "svg:", 4) != 0) return true;
  if (Skipped(name)) return true;
  SvgStyle style = ComputeStyle(sheet_, e, parent.style);
  Affine own;
  if (pugi::xml_attribute t = e.attribute("transform")) ParseSvgTransform(DecodeXmlText(t.value()), &own);
  Affine ctm = Compose(own, parent.ctm);
  if (name == "g" || name == "a") {
    HostArtObject* group = NewArt(kGroupArt, parent.art, e, ctm, style);
    stack->push_back(Frame{e.first_child(), group, style, ctm});
    return true;
  }
  if (name == "switch") {
    // A group of the one child it draws: the first a renderer may pick.
    pugi::xml_node picked = e.first_child();
    while (picked && !SwitchMayPick(picked)) picked = picked.next_sibling();
    HostArtObject* group = NewArt(kGroupArt, parent.art, e, ctm, style);
    stack->push_back(Frame{picked, group, style, ctm, true});
    return true;
  }
  if (name == "svg") {
    SvgViewport saved = viewport_;
    Affine inner = Compose(ViewportTransform(e, false), parent.ctm);
    HostArtObject* group = NewArt(kGroupArt, parent.art, e, inner, style);
    viewport_ = saved;  // percentages inside keep to the outermost viewport
    stack->push_back(Frame{e.first_child(), group, style, inner});
    return true;
  }
  if (name == "text") {
    Text(e, parent.art, style, ctm);
    return true;
  }
  if (name == "image") {
    Image(e, parent.art, style, ctm);
    return true;
  }
  bool shape = false;
  return Shape(e, parent.art, style, ctm, &shape);
}

bool Reader::Dictionary(pugi::xml_node e, HostDictionary into, int depth) {
  if (depth >= kMaxDictionaryHeight) return Fail("dictionaries nested too deep");
  for (pugi::xml_node entry : e.children()) {
    if (!IsQuillfireElement(entry, prefix_, "entry")) continue;
    std::string key = OwnTextAttribute(entry, "key");
    if (key.empty()) continue;
    HostDictionaryKey k = InternKey(key.c_str());
    if (HasOwnTextAttribute(entry, "value")) {
      PutString(into, k, OwnTextAttribute(entry, "value").c_str());
      continue;
    }
    for (pugi::xml_node inner : entry.children()) {
      if (!IsQuillfireElement(inner, prefix_, "dictionary")) continue;
      HostDictionary empty = NewDictionary();
      bool stored = PutDictionary(into, k, empty);
      ReleaseDictionary(empty);
      if (!stored) return Fail("dictionaries nested too deep");
      if (!Dictionary(inner, FindEntry(into, k)->dictionary, depth + 1)) return false;
      break;
    }
  }
  return true;
}

bool Reader::Read(pugi::xml_node root) {
  if (LocalName(root.name()) != "svg") return Fail("the root element is not svg");
  prefix_ = QuillfirePrefix(root);
  CollectStyleSheets(root, limits_.maxStyleRules, &sheet_);
  HostArtObject* top = doc_->Root();
  top->element = root;
  SvgStyle rootStyle = ComputeStyle(sheet_, root, SvgStyle());
  Affine view = ViewportTransform(root, true);
  // Document space is y-up with the viewport's bottom edge at y = 0.
  double height = LengthAttribute(root, "height", 'y', viewport_, 12, viewport_.height);
  if (!(height > 0)) height = viewport_.height;
  top->userToDocument = Compose(view, Affine{1, 0, 0, -1, 0, height});
  Tags(root, top);
  std::vector<Frame> stack{Frame{root.first_child(), top, rootStyle, top->userToDocument}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    pugi::xml_node e = f.next;
    if (!e) {
      stack.pop_back();
      continue;
    }
    f.next = f.onlyOne ? pugi::xml_node() : e.next_sibling();
    if (e.type() != pugi::node_element) continue;
    // Element may push a frame, which invalidates f.
    if (!Element(e, f, &stack)) return false;
  }
  for (pugi::xml_node meta : root.children())
    if (LocalName(meta.name()) == "metadata")
      for (pugi::xml_node d : meta.children())
        if (IsQuillfireElement(d, prefix_, "dictionary") && !Dictionary(d, doc_->Dictionary(), 1)) return false;
  return true;
}

}  // namespace

std::unique_ptr<HostDocument> ReadSvg(const char* bytes, std::size_t size, std::string* error,
                                      const SvgLimits& limits) {
  try {
    if (size > limits.maxFileBytes) {
      *error = "file larger than " + std::to_string(limits.maxFileBytes) + " bytes";
      return nullptr;
    }
    auto doc = std::make_unique<HostDocument>();
    doc->SetPixelBudget(limits.maxPixels);
    pugi::xml_parse_result parsed = doc->Svg().load_buffer(bytes, size, kParseOptions, pugi::encoding_auto);
    if (!parsed) {
      *error = std::string("not well-formed XML at byte ") + std::to_string(parsed.offset) + ": " +
               parsed.description();
      return nullptr;
    }
    pugi::xml_node root = doc->Svg().document_element();
    if (!root) {
      *error = "no root element";
      return nullptr;
    }
    if (!CheckTree(doc->Svg(), limits, error)) return nullptr;
    Reader reader(doc.get(), limits, error);
    if (!reader.Read(root)) return nullptr;
    return doc;
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
    return nullptr;
  }
}

std::unique_ptr<HostDocument> ReadSvgFile(const char* path, std::string* error, const SvgLimits& limits) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = std::string("cannot open ") + path;
    return nullptr;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0 || std::size_t(size) > limits.maxFileBytes) {
    *error = "file larger than " + std::to_string(limits.maxFileBytes) + " bytes";
    return nullptr;
  }
  in.seekg(0);
  std::string bytes(std::size_t(size), '\0');
  if (!in.read(bytes.data(), size)) {
    *error = std::string("cannot read ") + path;
    return nullptr;
  }
  return ReadSvg(bytes.data(), bytes.size(), error, limits);
}
