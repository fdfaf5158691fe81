#include "engine/util/BoundedXml.h"

#include "engine/core/Log.h"

namespace engine {

int XmlNestingDepth(const pugi::xml_node& root, int limit) {
  int depth = 0, deepest = 0;
  pugi::xml_node node = root.first_child();
  while (node) {
    if (node.type() == pugi::node_element && depth + 1 > deepest) deepest = depth + 1;
    if (deepest > limit) return deepest;
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    while (node && !node.next_sibling() && node != root) {
      node = node.parent();
      --depth;
    }
    if (!node || node == root) break;
    node = node.next_sibling();
  }
  return deepest;
}

bool LoadBoundedXml(pugi::xml_document& doc, std::string_view text, std::string_view source,
                    std::string* error) {
  text = text.substr(0, text.find('\0'));
  pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    if (error) *error = result.description();
    return false;
  }
  if (XmlNestingDepth(doc) > kMaxXmlDepth) {
    std::string why = std::string(source) + ": XML nested deeper than " +
                      std::to_string(kMaxXmlDepth) + " levels; refused";
    Log::Error(why);
    if (error) *error = why;
    doc.reset();
    return false;
  }
  return true;
}

}  // namespace engine
