#include "platform/office/xlsx/xml_part.h"

#include "platform/office/xlsx/workbook_error.h"

#include <algorithm>

namespace office {

pugi::xml_document parseXmlPart(const std::string &bytes, const std::string &file,
                                const std::string &partName) {
  // An upper bound of the nodes, counted before pugixml allocates any.
  const std::size_t nodes = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '<') +
                                                     std::count(bytes.begin(), bytes.end(), '='));
  if (nodes > kMaxXmlPartNodes)
    throwWorkbookError(file, partName + " holds more than 8,000,000 XML tags and attributes");
  pugi::xml_document document;
  const pugi::xml_parse_result result =
      document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!result)
    throwWorkbookError(file, partName + " is not well-formed XML (" + result.description() +
                                 " at offset " + std::to_string(result.offset) + ")");
  return document;
}

std::string_view localName(const pugi::xml_node &node) {
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool isNamed(const pugi::xml_node &node, std::string_view name) {
  return node.type() == pugi::node_element && localName(node) == name;
}

pugi::xml_node childNamed(const pugi::xml_node &node, std::string_view name) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (isNamed(child, name))
      return child;
  return {};
}

pugi::xml_attribute attributeNamed(const pugi::xml_node &node, std::string_view name) {
  for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    std::string_view full = attribute.name();
    const std::size_t colon = full.find(':');
    if ((colon == std::string_view::npos ? full : full.substr(colon + 1)) == name)
      return attribute;
  }
  return {};
}

} // namespace office
