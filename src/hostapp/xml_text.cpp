/*
 * Converts between raw XML text and decoded UTF-8 text. DecodeXmlText expands the predefined and
 * numeric references into UTF-8, and EscapeXmlText turns text back into raw form. XmlCarries
 * checks that bytes are UTF-8 of characters XML allows, and LocalName strips a namespace prefix.
 * Escaping relies on the text having passed XmlCarries first.
 */
#include "hostapp/xml_text.h"

#include <cstdint>
#include <cstring>

namespace {

// Picks 1 to 4 bytes by the code point's range. For example, U+00E9 is under 0x800 and becomes
// 0xc3 0xa9. Callers pass only values Reference accepts, which are at most 0x10ffff.
void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xc0 | (c >> 6));
    out += char(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += char(0xe0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3f));
    out += char(0x80 | (c & 0x3f));
  } else {
    out += char(0xf0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3f));
    out += char(0x80 | ((c >> 6) & 0x3f));
    out += char(0x80 | (c & 0x3f));
  }
}

// The character a reference's body ("amp", "#38", "#x26") stands for.
bool Reference(std::string_view body, std::uint32_t* c) {
  struct Named {
    const char* name;
    char c;
  } const named[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const Named& n : named)
    if (body == n.name) {
      *c = std::uint8_t(n.c);
      return true;
    }
  if (body.size() < 2 || body[0] != '#') return false;
  bool hex = body[1] == 'x' || body[1] == 'X';
  std::uint32_t v = 0;
  std::size_t i = hex ? 2 : 1;
  // Refuses "#x" or "#X" with no digits after it.
  if (i == body.size()) return false;
  for (; i < body.size(); ++i) {
    char d = body[i];
    int digit = d >= '0' && d <= '9' ? d - '0' : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                                                 : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
    if (digit < 0) return false;
    v = v * (hex ? 16 : 10) + digit;
    // Checking after each digit keeps v from overflowing 32 bits, since 0x10ffff * 16 + 15 still
    // fits.
    if (v > 0x10ffff) return false;
  }
  // NUL and surrogate halves cannot be encoded as characters, so such a reference is refused and
  // kept as written.
  if (v == 0 || (v >= 0xd800 && v <= 0xdfff)) return false;
  *c = v;
  return true;
}

}  // namespace

std::string DecodeXmlText(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '&') {
      std::size_t semi = raw.find(';', i);
      std::uint32_t c;
      // Bodies longer than 9 characters are never tried. On failure only the '&' is copied and the
      // rest of the reference follows as literal bytes.
      if (semi != std::string_view::npos && semi - i <= 10 && Reference(raw.substr(i + 1, semi - i - 1), &c)) {
        AppendUtf8(out, c);
        // Moves to the ';'; the loop's ++i then steps past it.
        i = semi;
        continue;
      }
    }
    out += raw[i];
  }
  return out;
}

std::string EscapeXmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Works byte by byte, so multi-byte UTF-8 passes unchanged because none of its bytes is below
  // 0x80. Apostrophes are not escaped.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      case '\t': out += "&#9;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {

// The length of the UTF-8 sequence that starts with `lead` and the smallest
// code point it may encode (shorter forms are overlong); 0 for a byte that
// cannot start one.
int Utf8Length(unsigned char lead, std::uint32_t* least, std::uint32_t* bits) {
  if (lead < 0x80) return *least = 0, *bits = lead, 1;
  if ((lead & 0xe0) == 0xc0) return *least = 0x80, *bits = lead & 0x1f, 2;
  if ((lead & 0xf0) == 0xe0) return *least = 0x800, *bits = lead & 0x0f, 3;
  // bits takes the lead byte's payload bits, and each continuation byte shifts in 6 more.
  if ((lead & 0xf8) == 0xf0) return *least = 0x10000, *bits = lead & 0x07, 4;
  return 0;
}

bool XmlChar(std::uint32_t c) {
  // Among the C0 controls only tab, line feed and carriage return are allowed.
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  return (c < 0xd800 || c > 0xdfff) && c != 0xfffe && c != 0xffff && c <= 0x10ffff;
}

}  // namespace

bool XmlCarries(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t least = 0, c = 0;
    const int n = Utf8Length(static_cast<unsigned char>(text[i]), &least, &c);
    // A sequence cut off by the end of the text fails.
    if (n == 0 || text.size() - i < std::size_t(n)) return false;
    for (int k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xc0) != 0x80) return false;
      c = (c << 6) | (b & 0x3f);
    }
    // Overlong forms fail the comparison with least; for example, 0xc0 0x80 decodes to 0, which is
    // below 0x80. Values past 0x10ffff from leads 0xf5 to 0xf7 fail XmlChar.
    if (c < least || !XmlChar(c)) return false;
    i += std::size_t(n);
  }
  return true;
}

// Everything after the first colon is returned, or the whole name when it has none. The view
// points into name.
std::string_view LocalName(const char* name) {
  const char* colon = std::strchr(name, ':');
  return colon ? std::string_view(colon + 1) : std::string_view(name);
}
