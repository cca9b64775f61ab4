/*
 * Turns the bytes of one XML part into a pugixml document and offers lookups that ignore namespace
 * prefixes. The two raising parsers first bound the node count by a scan of the raw bytes, then
 * parse and turn a failed parse into a workbook error. The two parsers that answer with a bool
 * make no count, so a caller that wants the bound runs checkXmlPartNodes itself.
 */
#include "platform/office/xlsx/xml_part.h"

#include "platform/office/xlsx/workbook_error.h"

#include <algorithm>

namespace office {

namespace {

// The "<" and "=" in the bytes, counted in blocks whose count fits a byte (the loop vectorises).
std::size_t markupCount(std::string_view bytes) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    // 255 is the most one block can add to a byte without wrapping: 600 bytes go as blocks of 255,
    // 255 and 90.
    const std::size_t end = std::min(bytes.size(), at + 255);
    unsigned char block = 0;
    for (; at < end; ++at)
      block = static_cast<unsigned char>(block + (bytes[at] == '<' || bytes[at] == '='));
    count += block;
  }
  return count;
}

void checkParsed(const pugi::xml_parse_result &result, const std::string &file,
                 const std::string &partName) {
  if (!result)
    throwWorkbookError(file, partName + " is not well-formed XML (" + result.description() +
                                 " at offset " + std::to_string(result.offset) + ")");
}

// The default options drop text made up only of white space; parse_ws_pcdata keeps it, so an
// element holding a single blank does not read as empty.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;
constexpr unsigned kInPlaceOptions = kParseOptions | pugi::parse_embed_pcdata;

} // namespace

// An upper bound of the nodes, counted before pugixml allocates any.
void checkXmlPartNodes(const std::string &bytes, const std::string &file,
                       const std::string &partName) {
  // A part with exactly the limit passes. The message spells the number out, so it has to change
  // along with kMaxXmlPartNodes.
  if (markupCount(bytes) > kMaxXmlPartNodes)
    throwWorkbookError(file, partName + " holds more than 8,000,000 XML tags and attributes");
}

pugi::xml_document parseXmlPart(const std::string &bytes, const std::string &file,
                                const std::string &partName) {
  checkXmlPartNodes(bytes, file, partName);
  pugi::xml_document document;
  checkParsed(document.load_buffer(bytes.data(), bytes.size(), kParseOptions), file, partName);
  return document;
}

pugi::xml_document parseXmlPartInPlace(std::string &bytes, const std::string &file,
                                       const std::string &partName) {
  checkXmlPartNodes(bytes, file, partName);
  pugi::xml_document document;
  // pugixml writes terminators and decoded entities into the buffer, so afterwards bytes no longer
  // holds the part's XML as it was read.
  checkParsed(document.load_buffer_inplace(bytes.data(), bytes.size(), kInPlaceOptions), file,
              partName);
  return document;
}

bool parseUtf8XmlPartInPlace(pugi::xml_document &document, std::string &bytes) {
  const pugi::xml_parse_result result =
      document.load_buffer_inplace(bytes.data(), bytes.size(), kInPlaceOptions);
  // A UTF-16 part may parse well and still give false, with the document already filled.
  return result && result.encoding == pugi::encoding_utf8;
}

bool parseXmlPiece(pugi::xml_document &document, std::string_view piece) {
  // With parse_fragment an empty piece succeeds and gives an empty document.
  return static_cast<bool>(document.load_buffer(
      piece.data(), piece.size(), kInPlaceOptions | pugi::parse_fragment, pugi::encoding_utf8));
}

std::string_view localName(const pugi::xml_node &node) {
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool isNamed(const pugi::xml_node &node, std::string_view name) {
  if (node.type() != pugi::node_element)
    return false;
  // The local name, past the prefix up to the first colon, compared where it lies.
  const char *local = node.name();
  for (const char *c = local; *c != '\0'; ++c)
    if (*c == ':') {
      local = c + 1;
      break;
    }
  // The terminating zero of local ends the loop in time: "row" against the name "rows" differs at
  // the fourth step. The final test refuses "rows" against "row".
  std::size_t at = 0;
  for (; at < name.size(); ++at)
    if (local[at] != name[at])
      return false;
  return local[at] == '\0';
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
    // The first match in document order wins when both "id" and "r:id" are present.
    if ((colon == std::string_view::npos ? full : full.substr(colon + 1)) == name)
      return attribute;
  }
  return {};
}

} // namespace office
