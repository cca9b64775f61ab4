// The displayed texts of the format tables Excel wrote: each row holds the text Excel showed
// (column A, a TEXT() result), the format code (B) and the value (C).

#include "platform/office/xlsx/number_format.h"
#include "platform/office/xlsx/workbook_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace office {
namespace {

// Runs the number formatter over whole workbooks, one test per file named here. Each file is read
// with the workbook reader, its sheet "Tests" is looked up, and every usable row is formatted and
// compared with the text stored beside it. Texts are held by index in the workbook's shared list,
// so cells are resolved through the workbook data.
struct FormatTable {
  const char *file;
};

// Picks the formatter by the cell's type. Numbers need the workbook's date system as well, as the
// same serial is another day under 1904 dates; booleans are formatted as the words TRUE or FALSE;
// other types give an empty text.
std::string displayed(const WorkbookData &data, const Cell &value, const std::string &code) {
  switch (value.type) {
  case CellType::Number:
    return formatNumber(value.number, code, data.date1904);
  case CellType::Boolean:
    return formatText(value.number != 0 ? "TRUE" : "FALSE", code);
  case CellType::Text:
    return formatText(data.texts[value.textIndex], code);
  default:
    return {};
  }
}

class DisplayedTextCorpus : public testing::TestWithParam<FormatTable> {};

TEST_P(DisplayedTextCorpus, MatchesTheTextsExcelWrote) {
  const FormatTable &table = GetParam();
  const std::string path = std::string(GRIDMARQ_CORPUS_DIR) + "/real-world/" + table.file;
  const WorkbookData data = readWorkbookFile(path, table.file);
  const SheetData *tests = nullptr;
  for (const SheetData &sheet : data.sheets)
    if (sheet.name == "Tests")
      tests = &sheet;
  ASSERT_NE(tests, nullptr);
  int compared = 0;
  for (std::int32_t row = 2; row <= 2000; ++row) {
    const Cell *expected = tests->findCell(row, 1);
    const Cell *code = tests->findCell(row, 2);
    const Cell *value = tests->findCell(row, 3);
    // Rows lacking one of the three cells, or whose wanted text or code is not text, are passed
    // over.
    if (expected == nullptr || code == nullptr || value == nullptr ||
        expected->type != CellType::Text || code->type != CellType::Text)
      continue;
    ++compared;
    const std::string &formatCode = data.texts[code->textIndex];
    const std::string actual = displayed(data, *value, formatCode);
    const std::string &wanted = data.texts[expected->textIndex];
    EXPECT_EQ(actual, wanted) << table.file << " row " << row << " format [" << formatCode << "]";
  }
  // Without this, a file in which no row qualifies would pass with nothing compared.
  EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(RealWorld, DisplayedTextCorpus,
                         testing::Values(FormatTable{"NumberFormatTests.xlsx"},
                                         FormatTable{"GeneralFormatTests.xlsx"},
                                         FormatTable{"TextFormatTests.xlsx"},
                                         FormatTable{"DateFormatTests.xlsx"}),
                         [](const testing::TestParamInfo<FormatTable> &info) {
                           // GoogleTest does not allow a dot in a test name, so the extension is
                           // cut off: "DateFormatTests.xlsx" becomes "DateFormatTests".
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

} // namespace
} // namespace office
