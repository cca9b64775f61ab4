/*
 * Reads a workbook's built-in document properties from the core and extended properties parts into
 * a map keyed by property name. Only elements that are present and readable get an entry, so a
 * reader of the map can tell an unset property from an empty one. The names used as keys have to
 * match builtinDocumentPropertyNames(), which also fixes the order for access by position.
 */
#include "platform/office/xlsx/document_properties_reader.h"

#include "platform/office/xlsx/serial_date.h"
#include "platform/office/xlsx/xml_part.h"
#include "platform/win/ole_date.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace office {

// The order matters: ExcelDocumentProperties::Item takes a position as an index into this list, so
// inserting or moving a name changes what existing positions mean. The list is built once, on the
// first call, and the reference stays valid until the program ends.
const std::vector<std::string> &builtinDocumentPropertyNames() {
  static const std::vector<std::string> names = {"Title",
                                                 "Subject",
                                                 "Author",
                                                 "Keywords",
                                                 "Comments",
                                                 "Template",
                                                 "Last Author",
                                                 "Revision Number",
                                                 "Application Name",
                                                 "Last Print Date",
                                                 "Creation Date",
                                                 "Last Save Time",
                                                 "Total Editing Time",
                                                 "Number of Pages",
                                                 "Number of Words",
                                                 "Number of Characters",
                                                 "Security",
                                                 "Category",
                                                 "Format",
                                                 "Manager",
                                                 "Company",
                                                 "Number of Bytes",
                                                 "Number of Lines",
                                                 "Number of Paragraphs",
                                                 "Number of Slides",
                                                 "Number of Notes",
                                                 "Number of Hidden Slides",
                                                 "Number of Multimedia Clips",
                                                 "Hyperlink base",
                                                 "Number of Characters (with spaces)",
                                                 "Content type",
                                                 "Content status",
                                                 "Language",
                                                 "Document version"};
  return names;
}

// Gives seconds since the Unix epoch in UTC, or nothing when the text lacks a full date and time
// or a checked field is out of range. A date without a time is therefore refused.
std::optional<std::int64_t> parseW3cDateTime(std::string_view text) {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  const std::string copy(text);
  int consumed = 0;
  // %n stores how far the text was read and is not counted in the result, so six fields mean a
  // complete match, and only then is consumed set.
  const int fields = std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day,
                                 &hour, &minute, &second, &consumed);
  if (fields < 6 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
      second > 60)
    return std::nullopt;
  std::size_t at = static_cast<std::size_t>(consumed);
  // Fractions of a second are dropped, not rounded.
  if (at < copy.size() && copy[at] == '.') {
    ++at;
    while (at < copy.size() && std::isdigit(static_cast<unsigned char>(copy[at])))
      ++at;
  }
  std::int64_t offset = 0;
  // Without a numeric offset the time counts as UTC, which covers both a "Z" and no zone at all. A
  // sign that is not followed by hours and minutes refuses the whole text.
  if (at < copy.size() && (copy[at] == '+' || copy[at] == '-')) {
    int offsetHours = 0, offsetMinutes = 0;
    if (std::sscanf(copy.c_str() + at + 1, "%2d:%2d", &offsetHours, &offsetMinutes) != 2)
      return std::nullopt;
    offset = (copy[at] == '-' ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
  }
  // The offset is subtracted because local time runs ahead of UTC by that much: 10:30:00+02:00
  // gives 37800 - 7200 = 30600 seconds, which is 08:30 UTC.
  return daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
}

// Either part may be empty and is then skipped. The two parts fill different properties, so the
// order in which they are read does not affect the result. Several built-in names, such as "Number
// of Pages" and "Format", are not filled here at all.
DocumentPropertyValues readDocumentProperties(const std::string &coreBytes,
                                              const std::string &appBytes,
                                              const std::string &file) {
  DocumentPropertyValues values;
  if (!coreBytes.empty()) {
    const pugi::xml_document document = parseXmlPart(coreBytes, file, "the core properties part");
    const pugi::xml_node root = childNamed(document, "coreProperties");
    struct TextEntry {
      std::string_view element;
      const char *property;
    };
    // Element names and property names differ in places: "creator" is the "Author" and
    // "description" the "Comments". A new entry needs the exact spelling of the built-in list, or
    // Item will never lead to its value.
    constexpr TextEntry kTexts[] = {{"title", "Title"},
                                    {"subject", "Subject"},
                                    {"creator", "Author"},
                                    {"keywords", "Keywords"},
                                    {"description", "Comments"},
                                    {"lastModifiedBy", "Last Author"},
                                    {"revision", "Revision Number"},
                                    {"category", "Category"},
                                    {"contentStatus", "Content status"},
                                    {"contentType", "Content type"},
                                    {"language", "Language"},
                                    {"version", "Document version"}};
    // An element that is present but empty stores an empty string; a missing one stores nothing.
    for (const TextEntry &entry : kTexts)
      if (pugi::xml_node node = childNamed(root, entry.element))
        values[entry.property] = std::string(node.text().get());
    constexpr TextEntry kDates[] = {{"created", "Creation Date"},
                                    {"modified", "Last Save Time"},
                                    {"lastPrinted", "Last Print Date"}};
    // A date that cannot be parsed or converted is left out without an error, so it later looks as
    // if it had never been set. VariantDate keeps the value apart from a plain number.
    for (const TextEntry &entry : kDates)
      if (pugi::xml_node node = childNamed(root, entry.element))
        if (const auto seconds = parseW3cDateTime(node.text().get()))
          if (const auto date = win::oleDateFromTime(static_cast<std::time_t>(*seconds)))
            values[entry.property] = VariantDate{*date};
  }
  if (!appBytes.empty()) {
    const pugi::xml_document document =
        parseXmlPart(appBytes, file, "the extended properties part");
    const pugi::xml_node root = childNamed(document, "Properties");
    struct Entry {
      std::string_view element;
      const char *property;
      bool number;
    };
    constexpr Entry kEntries[] = {{"Application", "Application Name", false},
                                  {"Company", "Company", false},
                                  {"Manager", "Manager", false},
                                  {"Template", "Template", false},
                                  {"HyperlinkBase", "Hyperlink base", false},
                                  {"TotalTime", "Total Editing Time", true},
                                  {"DocSecurity", "Security", true}};
    for (const Entry &entry : kEntries)
      if (pugi::xml_node node = childNamed(root, entry.element)) {
        // as_int gives 0 for text that is not a number, so a malformed count is stored as 0 rather
        // than left out.
        if (entry.number)
          values[entry.property] = static_cast<std::int32_t>(node.text().as_int());
        else
          values[entry.property] = std::string(node.text().get());
      }
  }
  return values;
}

} // namespace office
