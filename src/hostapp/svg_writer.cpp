// Writing a host document as SVG: the kept file is brought up to date with
// the model, then printed exactly as it stands.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hostapp/dictionary.h"
#include "hostapp/png_codec.h"
#include "hostapp/raster_pixels.h"
#include "hostapp/replace_file.h"
#include "hostapp/svg_document.h"
#include "hostapp/svg_namespace.h"
#include "hostapp/svg_style.h"
#include "hostapp/xml_text.h"

namespace {

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* kXlinkNamespace = "http://www.w3.org/1999/xlink";

void AppendNumber(std::string& out, double v) {
  char buf[32];
  // Single precision is what the document holds; its shortest form suffices.
  auto r = std::to_chars(buf, buf + sizeof buf, float(v));
  out.append(buf, r.ptr);
}

void AppendPoint(std::string& out, double x, double y) {
  AppendNumber(out, x);
  out += ' ';
  AppendNumber(out, y);
}

std::string MatrixText(const Affine& m) {
  std::string s = "matrix(";
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) {
    if (s.back() != '(') s += ' ';
    AppendNumber(s, v);
  }
  return s + ")";
}

void SetAttribute(pugi::xml_node e, const char* name, const std::string& raw) {
  pugi::xml_attribute a = e.attribute(name);
  if (!a) a = e.append_attribute(name);
  a.set_value(raw.c_str());
}

// Path data for the anchors of one path, mapped by `toUser`.
void AppendPathData(std::string& d, const HostArtObject* path, const Affine& toUser) {
  const auto& s = path->segments;
  if (s.empty()) return;
  auto point = [&](const HostPoint& p) {
    double x, y;
    Apply(toUser, p.x, p.y, &x, &y);
    AppendPoint(d, x, y);
  };
  auto straight = [](const PathSegment& from, const PathSegment& to) {
    return from.out.x == from.p.x && from.out.y == from.p.y && to.in.x == to.p.x && to.in.y == to.p.y;
  };
  auto segment = [&](const PathSegment& from, const PathSegment& to) {
    if (straight(from, to)) {
      d += 'L';
      point(to.p);
      return;
    }
    d += 'C';
    point(from.out);
    d += ' ';
    point(to.in);
    d += ' ';
    point(to.p);
  };
  if (!d.empty()) d += ' ';
  d += 'M';
  point(s[0].p);
  for (std::size_t i = 1; i < s.size(); ++i) segment(s[i - 1], s[i]);
  if (path->closed && !path->closedByHost) {
    // Closing draws the straight way back itself.
    if (s.size() > 1 && !straight(s.back(), s[0])) segment(s.back(), s[0]);
    d += 'Z';
  }
}

std::string ColorText(const HostColor& c) {
  double r, g, b;
  if (c.kind == kGrayColor) {
    r = g = b = c.c[0];
  } else if (c.kind == kFourColor) {
    r = std::max(0.0f, 1 - (c.c[0] + c.c[3]));
    g = std::max(0.0f, 1 - (c.c[1] + c.c[3]));
    b = std::max(0.0f, 1 - (c.c[2] + c.c[3]));
  } else {
    r = c.c[0];
    g = c.c[1];
    b = c.c[2];
  }
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5));
  return buf;
}

// Merges declarations into the element's style attribute: a property
// already declared there is replaced when `replace` is set, else kept.
void MergeStyle(pugi::xml_node e, const std::vector<CssDeclaration>& merged, bool replace) {
  std::vector<CssDeclaration> decls;
  ParseCssDeclarations(DecodeXmlText(e.attribute("style").value()), &decls);
  for (const CssDeclaration& m : merged) {
    auto it = std::find_if(decls.begin(), decls.end(), [&](const CssDeclaration& d) { return d.property == m.property; });
    if (it == decls.end())
      decls.push_back(m);
    else if (replace)
      *it = m;
  }
  std::string text;
  for (const CssDeclaration& d : decls) {
    if (!text.empty()) text += ';';
    text += d.property + ':' + d.value + (d.important ? "!important" : "");
  }
  SetAttribute(e, "style", EscapeXmlText(text));
}

// Writes fill, fill rule, stroke and stroke width into the style attribute,
// which outranks presentation attributes and style sheets.
void WriteStyle(pugi::xml_node e, const PathStyle& style, const Affine& toUser) {
  double scale = std::sqrt(std::fabs(toUser.a * toUser.d - toUser.b * toUser.c));
  std::string width;
  AppendNumber(width, style.strokeWidth * scale);
  MergeStyle(e,
             {{"fill", style.fillPaint ? ColorText(style.fillColor) : "none", false},
              {"fill-rule", style.evenOdd ? "evenodd" : "nonzero", false},
              {"stroke", style.strokePaint ? ColorText(style.strokeColor) : "none", false},
              {"stroke-width", width, false}},
             true);
}

class Writer {
 public:
  explicit Writer(HostDocument* doc) : doc_(doc) {}
  bool Sync(std::string* error);

 private:
  pugi::xml_node RootElement();
  pugi::xml_node PlaceElement(HostArtObject* art);
  bool Update(HostArtObject* art, std::string* error);
  void WritePath(HostArtObject* art);
  bool WriteRaster(HostArtObject* art, std::string* error);
  void WriteTags(HostArtObject* art);
  void WriteDictionary();
  void WriteEntries(pugi::xml_node into, HostDictionary d);
  const CssStyleSheet& Sheet() {
    if (!sheetRead_) CollectStyleSheets(RootElement(), SvgLimits().maxStyleRules, &sheet_);
    sheetRead_ = true;
    return sheet_;
  }
  const std::string& Prefix() {
    if (prefix_.empty()) prefix_ = EnsureQuillfirePrefix(RootElement());
    return prefix_;
  }

  HostDocument* doc_;
  std::string prefix_;
  CssStyleSheet sheet_;
  bool sheetRead_ = false;
};

pugi::xml_node Writer::RootElement() {
  HostArtObject* root = doc_->Root();
  if (!root->element) {
    // A document that never came from a file: a fresh svg root whose user
    // space is the document's with y turned down.
    pugi::xml_node decl = doc_->Svg().append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");
    root->element = doc_->Svg().append_child("svg");
    root->element.append_attribute("xmlns").set_value(kSvgNamespace);
    root->userToDocument = Affine{1, 0, 0, -1, 0, 0};
  }
  return root->element;
}

// The element of new art, placed among its siblings' elements by paint order.
pugi::xml_node Writer::PlaceElement(HostArtObject* art) {
  const char* name = art->kind == kGroupArt ? "g" : art->kind == kRasterArt ? "image" : "path";
  pugi::xml_node parent = art->parent == doc_->Root() ? RootElement() : art->parent->element;
  for (HostArtObject* below = art->prev; below; below = below->prev)
    if (below->element) return parent.insert_child_after(name, below->element);
  for (HostArtObject* above = art->next; above; above = above->next)
    if (above->element) return parent.insert_child_before(name, above->element);
  return parent.append_child(name);
}

void Writer::WritePath(HostArtObject* art) {
  pugi::xml_node e = art->element;
  // A basic shape whose outline changed becomes a path.
  static const char* const kShapeAttributes[] = {"x", "y", "width", "height", "rx", "ry", "cx", "cy",
                                                 "r", "x1", "y1", "x2", "y2", "points"};
  std::string_view name = LocalName(e.name());
  if (name != "path") {
    // Style rules may have picked the shape by its element name; what they
    // gave it goes into its style attribute, where it stays in force.
    std::vector<CssDeclaration> lost = DeclarationsLostByRenaming(Sheet(), e, "path");
    std::string prefixed(e.name(), name.data() - e.name());
    e.set_name((prefixed + "path").c_str());
    for (const char* a : kShapeAttributes) e.remove_attribute(a);
    if (!lost.empty()) MergeStyle(e, lost, false);
  }
  Affine toUser;
  if (!Invert(art->userToDocument, &toUser)) toUser = Affine{};
  std::string d;
  if (art->kind == kCompoundPathArt) {
    for (const HostArtObject* part = art->firstChild; part; part = part->next) AppendPathData(d, part, toUser);
  } else {
    AppendPathData(d, art, toUser);
  }
  SetAttribute(e, "d", d);
}

bool Writer::WriteRaster(HostArtObject* art, std::string* error) {
  std::vector<std::uint8_t> png;
  if (!EnsureRasterPixels(doc_, art, error)) return false;
  if (art->pixels.empty()) {
    *error = "a raster without pixels";
    return false;
  }
  if (!EncodePng(art->raster, art->pixels, &png)) {
    *error = "a raster could not be encoded";
    return false;
  }
  pugi::xml_node e = art->element;
  // The picture at its pixel size, placed by one transform: pixel (u, v) is
  // the document point (u, -v) * placement, taken into the parent's space.
  Affine parentToUser;
  if (!Invert(art->parent->userToDocument, &parentToUser)) parentToUser = Affine{};
  const HostMatrix& p = art->placement;
  Affine placement{p.a, p.b, p.c, p.d, p.tx, p.ty};
  Affine t = Compose(Compose(Affine{1, 0, 0, -1, 0, 0}, placement), parentToUser);
  int width = art->raster.bounds.right - art->raster.bounds.left;
  int height = art->raster.bounds.bottom - art->raster.bounds.top;
  SetAttribute(e, "x", "0");
  SetAttribute(e, "y", "0");
  SetAttribute(e, "width", std::to_string(width));
  SetAttribute(e, "height", std::to_string(height));
  SetAttribute(e, "preserveAspectRatio", "none");
  SetAttribute(e, "transform", MatrixText(t));
  std::string uri = "data:image/png;base64," + Base64Encode(png);
  if (e.attribute("href")) {
    SetAttribute(e, "href", uri);
  } else {
    pugi::xml_node root = RootElement();
    if (!root.attribute("xmlns:xlink")) root.append_attribute("xmlns:xlink").set_value(kXlinkNamespace);
    SetAttribute(e, "xlink:href", uri);
  }
  art->userToDocument = art->parent->userToDocument;
  return true;
}

void Writer::WriteTags(HostArtObject* art) {
  pugi::xml_node e = art->element;
  const std::string& prefix = Prefix();
  for (pugi::xml_node c = e.first_child(); c;) {
    pugi::xml_node next = c.next_sibling();
    if (IsQuillfireElement(c, prefix, "tag")) e.remove_child(c);
    c = next;
  }
  // Tags go first, so that a text element's characters stay where they were.
  pugi::xml_node after;
  for (const ArtTag& t : art->tags) {
    std::string name = prefix + ":tag";
    pugi::xml_node tag = after ? e.insert_child_after(name.c_str(), after) : e.prepend_child(name.c_str());
    SetOwnTextAttribute(tag, "name", t.name);
    SetOwnTextAttribute(tag, "type", t.type);
    SetOwnTextAttribute(tag, "value", t.value);
    after = tag;
  }
}

bool Writer::Update(HostArtObject* art, std::string* error) {
  if (!art->element) {
    art->element = PlaceElement(art);
    art->geometryChanged = art->styleChanged = true;
    art->tagsChanged = !art->tags.empty();
  }
  bool isPath = art->kind == kPathArt || art->kind == kCompoundPathArt;
  // Geometry set back as it was read is not rewritten.
  if (art->geometryChanged && !GeometryAsRead(art)) {
    if (isPath) WritePath(art);
    if (art->kind == kRasterArt && !WriteRaster(art, error)) return false;
    // What is written now is what a later write compares with.
    for (HostArtObject* part = art->firstChild; part && art->kind == kCompoundPathArt; part = part->next)
      KeepReadGeometry(part);
    KeepReadGeometry(art);
  }
  if (art->styleChanged && isPath) {
    Affine toUser;
    if (!Invert(art->userToDocument, &toUser)) toUser = Affine{};
    WriteStyle(art->element, art->style, toUser);
  }
  if (art->tagsChanged) WriteTags(art);
  art->geometryChanged = art->styleChanged = art->tagsChanged = false;
  return true;
}

void Writer::WriteEntries(pugi::xml_node into, HostDictionary d) {
  const std::string& prefix = Prefix();
  for (const DictionaryEntry& entry : d->entries) {
    pugi::xml_node e = into.append_child((prefix + ":entry").c_str());
    SetOwnTextAttribute(e, "key", entry.key->name);
    if (entry.dictionary) {
      WriteEntries(e.append_child((prefix + ":dictionary").c_str()), entry.dictionary);
    } else {
      SetOwnTextAttribute(e, "value", entry.string);
    }
  }
}

void Writer::WriteDictionary() {
  pugi::xml_node root = RootElement();
  std::string prefix = QuillfirePrefix(root);
  pugi::xml_node ours;
  for (pugi::xml_node meta : root.children()) {
    if (LocalName(meta.name()) != "metadata") continue;
    for (pugi::xml_node c = meta.first_child(); c;) {
      pugi::xml_node next = c.next_sibling();
      if (IsQuillfireElement(c, prefix, "dictionary")) {
        if (!ours) ours = meta;
        meta.remove_child(c);
      }
      c = next;
    }
  }
  if (doc_->Dictionary()->entries.empty()) return;
  if (!ours) {
    std::string name = std::string(root.name(), LocalName(root.name()).data() - root.name()) + "metadata";
    ours = root.prepend_child(name.c_str());
  }
  WriteEntries(ours.append_child((Prefix() + ":dictionary").c_str()), doc_->Dictionary());
}

bool Writer::Sync(std::string* error) {
  RootElement();
  for (HostArtObject* a = doc_->NextInDocumentOrder(doc_->Root()); a; a = doc_->NextInDocumentOrder(a)) {
    // Parts of a compound path live in its element; text can be disposed and
    // tagged but is never rewritten.
    if (a->parent->kind == kCompoundPathArt) continue;
    if (!Update(a, error)) return false;
  }
  if (doc_->Root()->tagsChanged) {
    WriteTags(doc_->Root());
    doc_->Root()->tagsChanged = false;
  }
  WriteDictionary();
  return true;
}

// Attribute values print between double quotes as they stand; a value read
// from between single quotes may hold a double quote, which is escaped now.
void EscapeQuotes(pugi::xml_node root) {
  for (pugi::xml_node n = root; n;) {
    for (pugi::xml_attribute a : n.attributes())
      if (std::strchr(a.value(), '"')) {
        std::string v;
        for (const char* c = a.value(); *c; ++c) v += *c == '"' ? std::string("&quot;") : std::string(1, *c);
        a.set_value(v.c_str());
      }
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != root && !n.next_sibling()) n = n.parent();
    n = n && n != root ? n.next_sibling() : pugi::xml_node();
  }
}

// The text is written as UTF-8, whatever the file was read as.
void DeclareUtf8(pugi::xml_document& svg) {
  pugi::xml_node decl = svg.first_child();
  if (decl.type() != pugi::node_declaration) return;
  if (pugi::xml_attribute enc = decl.attribute("encoding")) enc.set_value("UTF-8");
}

struct StringWriter : pugi::xml_writer {
  std::string* out;
  explicit StringWriter(std::string* o) : out(o) {}
  void write(const void* data, std::size_t size) override { out->append(static_cast<const char*>(data), size); }
};

}  // namespace

bool WriteSvg(HostDocument* doc, std::string* out, std::string* error) {
  try {
    Writer writer(doc);
    if (!writer.Sync(error)) return false;
    EscapeQuotes(doc->Svg());
    DeclareUtf8(doc->Svg());
    out->clear();
    StringWriter sink(out);
    doc->Svg().save(sink, "", pugi::format_raw | pugi::format_no_escapes | pugi::format_no_declaration,
                    pugi::encoding_utf8);
    return true;
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
    return false;
  }
}

bool WriteSvgFile(HostDocument* doc, const char* path, std::string* error) {
  std::string text;
  if (!WriteSvg(doc, &text, error)) return false;
  return ReplaceFileContent(path, text, error);
}
