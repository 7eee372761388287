/*
 * Parses SVG colour and paint text into SvgPaint. ParseSvgPaint handles the none and currentColor
 * keywords and url(...) references, keeping the rgb of a fallback colour written after a
 * reference. It passes any other text to ParseSvgColor. ParseSvgColor trims the text and picks
 * hex, rgb()/rgba() or a CSS colour name; each form writes through SetRgb, which makes the paint a
 * plain colour. ParseSvgColor parses into a local paint and copies it out only on success, so
 * failed text leaves the caller's paint as it was.
 */
#include "hostapp/svg_color.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "hostapp/svg_number.h"

namespace {

// CSS colour names and their values.
struct NamedColor {
  const char* name;
  std::uint32_t rgb;
};
// Looked up by exact match on the lower-cased name; the gray and grey spellings are separate
// entries with the same value.
const NamedColor kNamedColors[] = {
    {"aliceblue", 0xf0f8ff}, {"antiquewhite", 0xfaebd7}, {"aqua", 0x00ffff}, {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff}, {"beige", 0xf5f5dc}, {"bisque", 0xffe4c4}, {"black", 0x000000},
    {"blanchedalmond", 0xffebcd}, {"blue", 0x0000ff}, {"blueviolet", 0x8a2be2}, {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887}, {"cadetblue", 0x5f9ea0}, {"chartreuse", 0x7fff00}, {"chocolate", 0xd2691e},
    {"coral", 0xff7f50}, {"cornflowerblue", 0x6495ed}, {"cornsilk", 0xfff8dc}, {"crimson", 0xdc143c},
    {"cyan", 0x00ffff}, {"darkblue", 0x00008b}, {"darkcyan", 0x008b8b}, {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9}, {"darkgreen", 0x006400}, {"darkgrey", 0xa9a9a9}, {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b}, {"darkolivegreen", 0x556b2f}, {"darkorange", 0xff8c00}, {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000}, {"darksalmon", 0xe9967a}, {"darkseagreen", 0x8fbc8f}, {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f}, {"darkslategrey", 0x2f4f4f}, {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3}, {"deeppink", 0xff1493}, {"deepskyblue", 0x00bfff}, {"dimgray", 0x696969},
    {"dimgrey", 0x696969}, {"dodgerblue", 0x1e90ff}, {"firebrick", 0xb22222}, {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22}, {"fuchsia", 0xff00ff}, {"gainsboro", 0xdcdcdc}, {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700}, {"goldenrod", 0xdaa520}, {"gray", 0x808080}, {"grey", 0x808080}, {"green", 0x008000},
    {"greenyellow", 0xadff2f}, {"honeydew", 0xf0fff0}, {"hotpink", 0xff69b4}, {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082}, {"ivory", 0xfffff0}, {"khaki", 0xf0e68c}, {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5}, {"lawngreen", 0x7cfc00}, {"lemonchiffon", 0xfffacd}, {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080}, {"lightcyan", 0xe0ffff}, {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3}, {"lightgreen", 0x90ee90}, {"lightgrey", 0xd3d3d3}, {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a}, {"lightseagreen", 0x20b2aa}, {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899}, {"lightslategrey", 0x778899}, {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0}, {"lime", 0x00ff00}, {"limegreen", 0x32cd32}, {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66cdaa}, {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3}, {"mediumpurple", 0x9370db}, {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee}, {"mediumspringgreen", 0x00fa9a}, {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585}, {"midnightblue", 0x191970}, {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1}, {"moccasin", 0xffe4b5}, {"navajowhite", 0xffdead}, {"navy", 0x000080},
    {"oldlace", 0xfdf5e6}, {"olive", 0x808000}, {"olivedrab", 0x6b8e23}, {"orange", 0xffa500},
    {"orangered", 0xff4500}, {"orchid", 0xda70d6}, {"palegoldenrod", 0xeee8aa}, {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee}, {"palevioletred", 0xdb7093}, {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9}, {"peru", 0xcd853f}, {"pink", 0xffc0cb}, {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6}, {"purple", 0x800080}, {"rebeccapurple", 0x663399}, {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f}, {"royalblue", 0x4169e1}, {"saddlebrown", 0x8b4513}, {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460}, {"seagreen", 0x2e8b57}, {"seashell", 0xfff5ee}, {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0}, {"skyblue", 0x87ceeb}, {"slateblue", 0x6a5acd}, {"slategray", 0x708090},
    {"slategrey", 0x708090}, {"snow", 0xfffafa}, {"springgreen", 0x00ff7f}, {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c}, {"teal", 0x008080}, {"thistle", 0xd8bfd8}, {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0}, {"violet", 0xee82ee}, {"wheat", 0xf5deb3}, {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5}, {"yellow", 0xffff00}, {"yellowgreen", 0x9acd32},
};

// Whitespace as std::isspace sees it is cut from both ends; all-space input gives an empty string.
std::string Trimmed(std::string_view t) {
  std::size_t b = 0, e = t.size();
  while (b < e && std::isspace(static_cast<unsigned char>(t[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(t[e - 1]))) --e;
  return std::string(t.substr(b, e - b));
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Returns 0..15 for a hex digit in either case, and -1 for anything else.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Whatever kind the paint had, it becomes a plain colour; the top 8 bits of rgb are ignored.
void SetRgb(SvgPaint* p, std::uint32_t rgb) {
  p->kind = SvgPaint::kColor;
  p->r = std::uint8_t(rgb >> 16);
  p->g = std::uint8_t(rgb >> 8);
  p->b = std::uint8_t(rgb);
}

bool Hex(const std::string& t, SvgPaint* p) {
  std::uint32_t v = 0;
  // Every character after '#' must be a hex digit, whatever the length; for example, "#12g" fails
  // here before the length is checked.
  for (std::size_t i = 1; i < t.size(); ++i) {
    int d = HexDigit(t[i]);
    if (d < 0) return false;
    v = v * 16 + d;
  }
  if (t.size() == 4) {  // #rgb: each digit doubled
    // Each digit is multiplied by 0x11 within its byte, so #f80 (v = 0xf80) becomes 0xff8800.
    SetRgb(p, ((v >> 8) & 0xf) * 0x110000 + ((v >> 4) & 0xf) * 0x1100 + (v & 0xf) * 0x11);
    return true;
  }
  if (t.size() == 7) {
    SetRgb(p, v);
    return true;
  }
  // Any other length, including a bare '#' and eight digits, is refused.
  return false;
}

// rgb(r, g, b) or rgba(r, g, b, a): numbers 0..255 or percentages, clamped.
bool Functional(const std::string& t, SvgPaint* p) {
  std::size_t open = t.find('(');
  // The name before '(' is trimmed and lower-cased, so "RGB (" matches. The closing ')' must be
  // the last character of the trimmed text.
  std::string name = Lower(Trimmed(std::string_view(t).substr(0, open)));
  if (open == std::string::npos || t.back() != ')' || (name != "rgb" && name != "rgba")) return false;
  // The scanner sees only the text between the parentheses.
  SvgScanner s(std::string_view(t).substr(open + 1, t.size() - open - 2));
  double c[3];
  s.SkipSpace();
  for (double& v : c) {
    if (!s.Number(&v)) return false;
    // A percentage is scaled to 0..255 before clamping: 50% gives 127.5, and a plain 300 clamps to
    // 255.
    if (s.Consume('%')) v = v * 255 / 100;
    v = std::clamp(v, 0.0, 255.0);
    s.SkipSeparator();
  }
  double alpha;
  // A fourth number is read only for rgba, with an optional percent sign. Any text left over,
  // including a fourth number given to rgb, makes the value invalid.
  if (name == "rgba" && s.Number(&alpha)) {
    s.Consume('%');
    s.SkipSpace();
  }
  if (!s.AtEnd()) return false;
  // Channels are rounded to the nearest integer by adding 0.5 before truncation, so 127.5 becomes
  // 128.
  SetRgb(p, (std::uint32_t(c[0] + 0.5) << 16) | (std::uint32_t(c[1] + 0.5) << 8) | std::uint32_t(c[2] + 0.5));
  return true;
}

}  // namespace

bool ParseSvgColor(std::string_view text, SvgPaint* paint) {
  std::string t = Trimmed(text);
  if (t.empty()) return false;
  // Parsing goes into a local paint, so the caller's paint is written only on success.
  SvgPaint p;
  bool ok = false;
  // The text picks the form: a leading '#' means hex, any '(' means a functional colour, and
  // anything else must be a CSS name.
  if (t[0] == '#') {
    ok = Hex(t, &p);
  } else if (t.find('(') != std::string::npos) {
    ok = Functional(t, &p);
  } else {
    std::string name = Lower(t);
    for (const NamedColor& n : kNamedColors)
      if (name == n.name) {
        SetRgb(&p, n.rgb);
        ok = true;
        break;
      }
  }
  if (ok) *paint = p;
  return ok;
}

bool ParseSvgPaint(std::string_view text, SvgPaint* paint) {
  std::string t = Trimmed(text);
  std::string lower = Lower(t);
  // Keywords and the url( prefix are matched case-insensitively on the lower-cased copy, while the
  // fallback colour is taken from the original text.
  if (lower == "none") {
    *paint = SvgPaint{};
    return true;
  }
  if (lower == "currentcolor") {
    *paint = SvgPaint{SvgPaint::kCurrentColor};
    return true;
  }
  if (lower.rfind("url(", 0) == 0) {
    // The first ')' ends the reference; any text after it is tried as a fallback colour.
    std::size_t close = t.find(')');
    if (close == std::string::npos) return false;
    SvgPaint p{SvgPaint::kServer};
    SvgPaint fallback;
    std::string rest = Trimmed(std::string_view(t).substr(close + 1));
    // A fallback that does not parse is ignored, and the result is still a server paint with the
    // default channels.
    if (!rest.empty() && ParseSvgColor(rest, &fallback)) {
      p.r = fallback.r;
      p.g = fallback.g;
      p.b = fallback.b;
    }
    *paint = p;
    return true;
  }
  // Any other text must be a colour; on failure the paint is left untouched.
  return ParseSvgColor(t, paint);
}
