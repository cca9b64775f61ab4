#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace office {

// Parses one XML part of a package; malformed XML raises a workbook error naming the file
// and the part.
pugi::xml_document parseXmlPart(const std::string &bytes, const std::string &file,
                                const std::string &partName);

// Element names without their namespace prefix, as writers differ in prefixes.
std::string_view localName(const pugi::xml_node &node);
bool isNamed(const pugi::xml_node &node, std::string_view name);
pugi::xml_node childNamed(const pugi::xml_node &node, std::string_view name);
// An attribute by its local name ("r:id" and "id" alike when prefixed is false).
pugi::xml_attribute attributeNamed(const pugi::xml_node &node, std::string_view name);

} // namespace office
