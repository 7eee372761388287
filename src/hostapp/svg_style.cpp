/*
 * Builds a small CSS cascade for SVG elements. CollectStyleSheets walks the tree for <style>
 * elements and feeds their text to CssStyleSheet::Add, which strips comments, cuts the text into
 * rule blocks and keeps the simple selectors, each with a copy of its parsed declarations.
 * ComputeStyle starts from the parent's style and applies, in rising precedence, presentation
 * attributes, matching normal rules sorted by specificity, the style attribute and then important
 * rules. Each step goes through Apply, so a later step overwrites an earlier one.
 * DeclarationsLostByRenaming runs the same matching and Winners selection under two element names
 * and compares the results.
 */
#include "hostapp/svg_style.h"

#include <algorithm>
#include <cctype>

#include "hostapp/svg_number.h"
#include "hostapp/xml_text.h"

namespace {

std::string_view Trim(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

std::string Lower(std::string_view t) {
  std::string s(t);
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// CSS comments removed.
std::string WithoutComments(std::string_view css) {
  std::string out;
  out.reserve(css.size());
  for (std::size_t i = 0; i < css.size(); ++i) {
    // An unterminated comment drops the rest of the text. Otherwise i lands on the closing '/' and
    // the loop's increment steps past it.
    if (css[i] == '/' && i + 1 < css.size() && css[i + 1] == '*') {
      std::size_t end = css.find("*/", i + 2);
      if (end == std::string_view::npos) break;
      i = end + 1;
      continue;
    }
    out += css[i];
  }
  return out;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// One compound selector ("path.a.b#c"); false for anything else.
bool ParseSelector(std::string_view text, CssSelector* out) {
  // Example: "path.a#c" gives type path, classes {a} and id c. Any other character, such as a
  // space, '>', ':' or '[', rejects the whole selector, and a later '#' replaces an earlier id.
  text = Trim(text);
  if (text.empty()) return false;
  CssSelector sel;
  std::size_t i = 0;
  auto name = [&] {
    std::size_t start = i;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    return std::string(text.substr(start, i - start));
  };
  if (text[0] == '*') {
    sel.type.push_back('*');
    ++i;
  } else if (IsNameChar(text[0])) {
    sel.type = name();
  }
  while (i < text.size()) {
    char c = text[i++];
    std::string n = name();
    if (n.empty()) return false;
    if (c == '.') {
      sel.classes.push_back(n);
    } else if (c == '#') {
      sel.id = n;
    } else {
      return false;
    }
  }
  *out = std::move(sel);
  return true;
}

// Compares whole whitespace-separated tokens, so a class list "ab" does not match class "a".
bool HasClass(std::string_view list, const std::string& name) {
  std::size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && std::isspace(static_cast<unsigned char>(list[i]))) ++i;
    std::size_t start = i;
    while (i < list.size() && !std::isspace(static_cast<unsigned char>(list[i]))) ++i;
    if (list.substr(start, i - start) == name) return true;
  }
  return false;
}

// Whether the selector picks the element, taken as named `name`.
bool Matches(const CssSelector& s, pugi::xml_node e, std::string_view name) {
  // The type is compared case-sensitively against the name passed in, not the element's own, so
  // DeclarationsLostByRenaming can test a new name.
  if (!s.type.empty() && s.type != "*" && name != s.type) return false;
  if (!s.id.empty() && DecodeXmlText(e.attribute("id").value()) != s.id) return false;
  std::string classes = DecodeXmlText(e.attribute("class").value());
  for (const std::string& c : s.classes)
    if (!HasClass(classes, c)) return false;
  return true;
}

// These eleven names are both the presentation attributes read and the only properties the cascade
// applies. Other properties stay in the rules but are ignored by ComputeStyle.
const char* const kStyleProperties[] = {"fill", "fill-rule", "stroke", "stroke-width", "color", "display",
                                        "visibility", "font-family", "font-size", "font-weight", "font-style"};

bool IsStyleProperty(const std::string& p) {
  for (const char* k : kStyleProperties)
    if (p == k) return true;
  return false;
}

void Apply(const std::string& property, std::string_view raw, const SvgStyle& parent, SvgStyle* s) {
  std::string value(Trim(raw));
  std::string lower = Lower(value);
  if (lower == "inherit") return;  // the inherited value is already there
  // Lengths take the parent's font size as their font base.
  LengthContext lengths{parent.fontSize, 0};
  double number;
  // Values that fail to parse leave the field unchanged. The exceptions are display, visibility
  // and font-style, where any other word sets the flag to its other setting: only "none" hides,
  // only "visible" shows, and only italic or oblique slants.
  if (property == "fill") {
    ParseSvgPaint(value, &s->fill);
  } else if (property == "stroke") {
    ParseSvgPaint(value, &s->stroke);
  } else if (property == "color") {
    ParseSvgColor(value, &s->color);
  } else if (property == "fill-rule") {
    if (lower == "evenodd" || lower == "nonzero") s->evenOdd = lower == "evenodd";
  } else if (property == "stroke-width") {
    if (ParseSvgLength(value, lengths, &number) && number >= 0) s->strokeWidth = number;
  } else if (property == "display") {
    s->display = lower != "none";
  } else if (property == "visibility") {
    s->visible = lower == "visible";
  } else if (property == "font-family") {
    if (!value.empty()) s->fontFamily = value;
  } else if (property == "font-size") {
    if (ParseSvgLength(value, lengths, &number) && number > 0) s->fontSize = number;
  } else if (property == "font-weight") {
    if (lower == "bold" || lower == "bolder") {
      s->fontWeight = 700;
    } else if (lower == "normal" || lower == "lighter") {
      s->fontWeight = 400;
    } else if (ParseSvgNumber(value, &number) && number >= 1 && number <= 1000) {
      s->fontWeight = int(number);
    }
  } else if (property == "font-style") {
    s->italic = lower == "italic" || lower == "oblique";
  }
}

// The rules that pick the element (taken as named `name`), weakest first.
std::vector<const CssRule*> MatchingRules(const CssStyleSheet& sheet, pugi::xml_node e, std::string_view name) {
  std::vector<const CssRule*> matching;
  for (const CssRule& r : sheet.Rules())
    if (Matches(r.selector, e, name)) matching.push_back(&r);
  // stable_sort keeps sheet order among equal specificities, so a later rule is applied later and
  // wins.
  std::stable_sort(matching.begin(), matching.end(), [](const CssRule* a, const CssRule* b) {
    return a->selector.Specificity() < b->selector.Specificity();
  });
  return matching;
}

// The winning declaration of each property among the rules, in the order
// properties first appear.
std::vector<CssDeclaration> Winners(const std::vector<const CssRule*>& rules) {
  std::vector<CssDeclaration> won;
  // Normal declarations go first, then important ones, and a later declaration overwrites the
  // earlier entry in place. Example: A color:red, B color:blue !important, C color:green gives
  // color:blue.
  for (bool important : {false, true})
    for (const CssRule* r : rules)
      for (const CssDeclaration& d : r->declarations) {
        if (d.important != important) continue;
        auto it = std::find_if(won.begin(), won.end(), [&](const CssDeclaration& w) { return w.property == d.property; });
        if (it == won.end())
          won.push_back(d);
        else
          *it = d;
      }
  return won;
}

// The character data of a <style> element: text with references decoded,
// CDATA as written.
std::string StyleText(pugi::xml_node style) {
  std::string text;
  for (pugi::xml_node c : style.children()) {
    // Comments, processing instructions and child elements add nothing.
    if (c.type() == pugi::node_pcdata) text += DecodeXmlText(c.value());
    if (c.type() == pugi::node_cdata) text += c.value();
  }
  return text;
}

}  // namespace

void CollectStyleSheets(pugi::xml_node root, std::size_t maxRules, CssStyleSheet* sheet) {
  // Iterative pre-order walk: descend to the first child, or else climb until a node has a next
  // sibling. The climb stops at root, so root's own siblings are never visited.
  pugi::xml_node n = root;
  while (n) {
    if (n.type() == pugi::node_element && LocalName(n.name()) == "style") sheet->Add(StyleText(n), maxRules);
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != root && !n.next_sibling()) n = n.parent();
    n = n && n != root ? n.next_sibling() : pugi::xml_node();
  }
}

std::vector<CssDeclaration> DeclarationsLostByRenaming(const CssStyleSheet& sheet, pugi::xml_node e,
                                                       std::string_view newName) {
  // Only the name changes between the two matchings; id and classes stay the element's. Non-style
  // properties count too, since Winners does not filter them.
  std::vector<CssDeclaration> before = Winners(MatchingRules(sheet, e, LocalName(e.name())));
  std::vector<CssDeclaration> after = Winners(MatchingRules(sheet, e, newName));
  std::vector<CssDeclaration> lost;
  for (const CssDeclaration& b : before) {
    auto it = std::find_if(after.begin(), after.end(), [&](const CssDeclaration& a) { return a.property == b.property; });
    // A declaration is lost when the new name drops it or when its value or importance differs.
    if (it == after.end() || it->value != b.value || it->important != b.important) lost.push_back(b);
  }
  return lost;
}

void ParseCssDeclarations(std::string_view text, std::vector<CssDeclaration>* out) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Splits at every ';', and a piece without ':' is skipped.
    std::size_t end = text.find(';', i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view decl = text.substr(i, end - i);
    i = end + 1;
    std::size_t colon = decl.find(':');
    if (colon == std::string_view::npos) continue;
    CssDeclaration d;
    d.property = Lower(Trim(decl.substr(0, colon)));
    std::string_view value = Trim(decl.substr(colon + 1));
    // Only the text after the last '!' is tested, so "fill: red ! IMPORTANT" gives an important
    // "red".
    std::size_t bang = value.rfind('!');
    if (bang != std::string_view::npos && Lower(Trim(value.substr(bang + 1))) == "important") {
      d.important = true;
      value = Trim(value.substr(0, bang));
    }
    d.value = std::string(value);
    if (!d.property.empty()) out->push_back(std::move(d));
  }
}

int CssSelector::Specificity() const {
  // Example: "path.a.b#c" scores 10000 + 200 + 1 = 10201.
  return (id.empty() ? 0 : 10000) + int(classes.size()) * 100 + (type.empty() || type == "*" ? 0 : 1);
}

void CssStyleSheet::Add(std::string_view cssText, std::size_t maxRules) {
  std::string css = WithoutComments(cssText);
  std::size_t i = 0;
  // The limit also counts rules from earlier Add calls, since rules_ is never cleared.
  while (i < css.size() && rules_.size() < maxRules) {
    std::size_t open = css.find('{', i);
    if (open == std::string::npos) break;
    std::string_view prelude = Trim(std::string_view(css).substr(i, open - i));
    // The block ends at its matching brace; at-rules may nest blocks.
    int depth = 0;
    std::size_t close = open;
    // If the braces never balance, close reaches the end, the body runs to the end of the text and
    // the outer loop ends.
    for (; close < css.size(); ++close) {
      if (css[close] == '{') ++depth;
      if (css[close] == '}' && --depth == 0) break;
    }
    std::string_view body = std::string_view(css).substr(open + 1, close - open - 1);
    i = close + 1;
    // At-rules are dropped together with their whole nested block.
    if (prelude.empty() || prelude[0] == '@') continue;
    std::vector<CssDeclaration> decls;
    ParseCssDeclarations(body, &decls);
    std::size_t start = 0;
    // Each comma-separated selector becomes its own rule with a copy of the declarations, and a
    // bad one is dropped alone, so "a, b:hover" keeps a. The <= lets the last segment run once,
    // after which start passes the end.
    while (start <= prelude.size() && rules_.size() < maxRules) {
      std::size_t comma = prelude.find(',', start);
      if (comma == std::string_view::npos) comma = prelude.size();
      CssRule rule;
      if (ParseSelector(prelude.substr(start, comma - start), &rule.selector)) {
        rule.declarations = decls;
        rules_.push_back(std::move(rule));
      }
      start = comma + 1;
    }
  }
}

SvgStyle ComputeStyle(const CssStyleSheet& sheet, pugi::xml_node e, const SvgStyle& parent) {
  SvgStyle s = parent;
  s.display = true;  // not inherited
  // Lowest first: presentation attributes, sheet rules by specificity then
  // order, the style attribute, important sheet rules.
  for (const char* p : kStyleProperties)
    if (pugi::xml_attribute a = e.attribute(p)) Apply(p, DecodeXmlText(a.value()), parent, &s);
  std::vector<const CssRule*> matching = MatchingRules(sheet, e, LocalName(e.name()));
  std::vector<CssDeclaration> inline_;
  if (pugi::xml_attribute a = e.attribute("style")) ParseCssDeclarations(DecodeXmlText(a.value()), &inline_);
  // The style attribute is applied once, in the normal pass, after normal rules and before
  // important ones, whatever its declarations' important flags.
  for (bool important : {false, true}) {
    for (const CssRule* r : matching)
      for (const CssDeclaration& d : r->declarations)
        if (d.important == important && IsStyleProperty(d.property)) Apply(d.property, d.value, parent, &s);
    if (!important)
      for (const CssDeclaration& d : inline_)
        if (IsStyleProperty(d.property)) Apply(d.property, d.value, parent, &s);
  }
  return s;
}
