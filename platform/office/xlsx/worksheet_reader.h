#pragma once

#include "platform/office/xlsx/workbook_data.h"

#include <pugixml.hpp>

#include <string>

namespace office {

struct SheetReadContext {
  const std::string &file;
  const std::string &partName;
  std::size_t sharedStringCount;
  std::size_t formatCount;
  std::size_t &cellBudget; // cells the workbook may still hold
};

// Reads the rich text of a shared or inline string item (<si>, <is>): its runs joined,
// phonetic runs left out.
std::string readRichText(const pugi::xml_node &item);

// Reads one worksheet part, parsed in its bytes, into sheet (name and visibility already set);
// inline strings and error texts are appended to texts.
void readWorksheet(std::string &bytes, const SheetReadContext &context, bool date1904,
                   SheetData &sheet, std::vector<std::string> &texts);

} // namespace office
