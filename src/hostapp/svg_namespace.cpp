/*
 * Finds or binds the root's prefix for the host's namespace, recognises elements under that
 * prefix, and stores attribute text in one of two forms. Writers call EnsureQuillfirePrefix and
 * then SetOwnTextAttribute; readers call QuillfirePrefix, test children with IsQuillfireElement
 * and read values with OwnTextAttribute.
 */
#include "hostapp/svg_namespace.h"

#include <cstring>

#include <vector>

#include "hostapp/png_codec.h"
#include "hostapp/svg_document.h"
#include "hostapp/xml_text.h"

std::string QuillfirePrefix(pugi::xml_node root) {
  for (pugi::xml_attribute a : root.attributes()) {
    const char* name = a.name();
    // Only the root's own declarations are searched. The value is decoded first, so an
    // entity-escaped URI still matches.
    if (std::strncmp(name, "xmlns:", 6) == 0 && DecodeXmlText(a.value()) == kQuillfireSvgNamespace)
      return name + 6;
  }
  return {};
}

std::string EnsureQuillfirePrefix(pugi::xml_node root) {
  std::string prefix = QuillfirePrefix(root);
  if (!prefix.empty()) return prefix;
  // "qf", or "qf2", "qf3"... when the file uses "qf" for something else.
  prefix = "qf";
  // Example: a file that binds "qf" and "qf2" to other URIs gets "qf3".
  for (int n = 2; root.attribute(("xmlns:" + prefix).c_str()); ++n) prefix = "qf" + std::to_string(n);
  root.append_attribute(("xmlns:" + prefix).c_str()).set_value(kQuillfireSvgNamespace);
  return prefix;
}

bool IsQuillfireElement(pugi::xml_node e, const std::string& prefix, const char* local) {
  if (prefix.empty() || e.type() != pugi::node_element) return false;
  const char* name = e.name();
  // The strncmp match ensures name[prefix.size()] lies within the name, at worst on its
  // terminator. With prefix "qf" and local "tag", "qf:tag" matches but "qf2:tag" and "qf:tags" do
  // not.
  return std::strncmp(name, prefix.c_str(), prefix.size()) == 0 && name[prefix.size()] == ':' &&
         std::strcmp(name + prefix.size() + 1, local) == 0;
}

namespace {

std::string Base64Name(const std::string& name) { return name + "-base64"; }

}  // namespace

void SetOwnTextAttribute(pugi::xml_node e, const std::string& name, std::string_view text) {
  if (XmlCarries(text)) {
    e.append_attribute(name.c_str()).set_value(EscapeXmlText(text).c_str());
    return;
  }
  e.append_attribute(Base64Name(name).c_str())
      .set_value(Base64Encode(std::vector<std::uint8_t>(text.begin(), text.end())).c_str());
}

bool HasOwnTextAttribute(pugi::xml_node e, const std::string& name) {
  return e.attribute(name.c_str()) || e.attribute(Base64Name(name).c_str());
}

std::string OwnTextAttribute(pugi::xml_node e, const std::string& name) {
  // The plain form is tried first, so it wins when an element carries both forms.
  if (pugi::xml_attribute a = e.attribute(name.c_str())) return DecodeXmlText(a.value());
  std::vector<std::uint8_t> bytes;
  if (!Base64Decode(DecodeXmlText(e.attribute(Base64Name(name).c_str()).value()), &bytes)) return {};
  return std::string(bytes.begin(), bytes.end());
}
