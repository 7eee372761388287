#include "hostapp/svg_namespace.h"

#include <cstring>

#include "hostapp/svg_document.h"
#include "hostapp/xml_text.h"

std::string QuillfirePrefix(pugi::xml_node root) {
  for (pugi::xml_attribute a : root.attributes()) {
    const char* name = a.name();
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
  for (int n = 2; root.attribute(("xmlns:" + prefix).c_str()); ++n) prefix = "qf" + std::to_string(n);
  root.append_attribute(("xmlns:" + prefix).c_str()).set_value(kQuillfireSvgNamespace);
  return prefix;
}

bool IsQuillfireElement(pugi::xml_node e, const std::string& prefix, const char* local) {
  if (prefix.empty() || e.type() != pugi::node_element) return false;
  const char* name = e.name();
  return std::strncmp(name, prefix.c_str(), prefix.size()) == 0 && name[prefix.size()] == ':' &&
         std::strcmp(name + prefix.size() + 1, local) == 0;
}
