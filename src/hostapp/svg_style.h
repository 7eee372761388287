// The style of SVG elements: presentation attributes, simple <style> sheets
// (type, class and id selectors and their combinations on one element) and
// the style attribute, in the cascade's order, with inheritance.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "hostapp/svg_color.h"

struct CssDeclaration {
  std::string property;
  std::string value;
  bool important = false;
};

// "a: b; c: d !important" into declarations, lower-case property names.
void ParseCssDeclarations(std::string_view text, std::vector<CssDeclaration>* out);

struct CssSelector {
  std::string type;  // empty or "*" for any
  std::string id;
  std::vector<std::string> classes;
  int Specificity() const;
};

struct CssRule {
  CssSelector selector;
  std::vector<CssDeclaration> declarations;
};

class CssStyleSheet {
 public:
  // Adds the rules of one <style> element's text. Rules with selectors this
  // sheet does not handle (combinators, pseudo-classes, attributes) and
  // at-rules are skipped. Stops adding once `maxRules` rules are held.
  void Add(std::string_view css, std::size_t maxRules);
  const std::vector<CssRule>& Rules() const { return rules_; }

 private:
  std::vector<CssRule> rules_;
};

// Every <style> element under `root`, in document order, into `sheet`.
void CollectStyleSheets(pugi::xml_node root, std::size_t maxRules, CssStyleSheet* sheet);

// The declarations the element gets from sheet rules that would no longer
// reach it, or reach it with other values, were it named `newName`: what
// must move into its style attribute when the element is renamed.
std::vector<CssDeclaration> DeclarationsLostByRenaming(const CssStyleSheet& sheet, pugi::xml_node element,
                                                       std::string_view newName);

// The properties the document model takes from an element.
struct SvgStyle {
  SvgPaint fill{SvgPaint::kColor};
  bool evenOdd = false;
  SvgPaint stroke;
  double strokeWidth = 1;
  SvgPaint color{SvgPaint::kColor};
  bool display = true;
  bool visible = true;
  std::string fontFamily = "serif";
  double fontSize = 12;
  int fontWeight = 400;
  bool italic = false;
};

// The element's style, given its parent's.
SvgStyle ComputeStyle(const CssStyleSheet& sheet, pugi::xml_node element, const SvgStyle& parent);
