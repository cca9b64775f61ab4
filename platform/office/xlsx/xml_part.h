#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace office {

// Tags ("<") and attributes ("=") one part may hold: what its parsed nodes take stays within
// about 1 GB, whatever the part's bytes.
inline constexpr std::size_t kMaxXmlPartNodes = 8'000'000;

// Parses one XML part of a package; malformed XML, or a part of more than kMaxXmlPartNodes tags
// and attributes, raises a workbook error naming the file and the part.
pugi::xml_document parseXmlPart(const std::string &bytes, const std::string &file,
                                const std::string &partName);
// The same for a large part, parsed in its own bytes: the document points into them, so they must
// outlive it. An element's leading text is kept in the element rather than in a node of its own;
// what its text() gives is the same.
pugi::xml_document parseXmlPartInPlace(std::string &bytes, const std::string &file,
                                       const std::string &partName);

// For a part read in pieces. The size check of parseXmlPart, raising its error.
void checkXmlPartNodes(const std::string &bytes, const std::string &file,
                       const std::string &partName);
// The parse of parseXmlPartInPlace without an error raised: false when the part is malformed or
// not UTF-8 text.
bool parseUtf8XmlPartInPlace(pugi::xml_document &document, std::string &bytes);
// A run of whole elements of a UTF-8 part, parsed as parseXmlPartInPlace parses them within the
// part, from a copy; false when malformed.
bool parseXmlPiece(pugi::xml_document &document, std::string_view piece);

// Element names without their namespace prefix, as writers differ in prefixes.
std::string_view localName(const pugi::xml_node &node);
bool isNamed(const pugi::xml_node &node, std::string_view name);
pugi::xml_node childNamed(const pugi::xml_node &node, std::string_view name);
// An attribute by its local name ("r:id" and "id" alike when prefixed is false).
pugi::xml_attribute attributeNamed(const pugi::xml_node &node, std::string_view name);

} // namespace office
