/*
 * Turns one cell into the fields of a cell record. The work is split by what it touches: readCell
 * makes all the automation calls and keeps the text and value raw, and fillTexts then converts
 * them without going back to Excel. A caller can therefore read on one thread and convert on
 * another, as long as each reading is filled after it is read.
 */
#include "platform/office/companion/cell_fields.h"

#include "platform/win/ole_date.h"
#include "platform/win/text.h"

#include <charconv>

namespace office {

namespace {

BorderTriple borderOf(const Borders &borders, std::int32_t edge) {
  const auto border = borders.Item(edge);
  return {border->GetLineStyle(), border->GetWeight(), border->GetColor()};
}

// Merges the call operators of several lambdas into one overload set, from which std::visit picks
// the handler by the type the variant holds.
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Clang 14 does not deduce an aggregate's arguments by itself.
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

std::string valueText(const Variant &value) {
  return std::visit(
      Overloaded{[](std::monostate) { return std::string(); },
                 [](Missing) { return std::string(); },
                 [](bool flag) { return std::string(flag ? "TRUE" : "FALSE"); },
                 [](std::int16_t number) { return std::to_string(number); },
                 [](std::int32_t number) { return std::to_string(number); },
                 [](double number) {
                   char text[32];
                   // Without a precision, to_chars writes the fewest digits that read back as the
                   // same double, whatever the locale: 0.1 gives "0.1". The longest double takes
                   // 24 characters, so 32 are enough. No terminator is written; result.ptr marks
                   // the end.
                   const auto result = std::to_chars(text, text + sizeof text, number);
                   return std::string(text, result.ptr);
                 },
                 [](const std::string &text) { return text; },
                 [](VariantDate date) {
                   std::u16string text;
                   win::VarBstrFromDate(date.value, win::LOCALE_USER_DEFAULT, 0, text);
                   // The date conversion gives UTF-16, while every handler here must return the
                   // same narrow string type.
                   return win::wideToAnsi(text);
                 }},
      value);
}

CellRecordFields cellFieldsOf(const Range &cell) {
  CellReading reading = readCell(cell);
  fillTexts(reading);
  // The move is spelled out because a member of a local object would otherwise be copied on
  // return.
  return std::move(reading.fields);
}

CellReading readCell(const Range &cell) {
  CellReading reading;
  CellRecordFields &fields = reading.fields;
  fields.left = cell.GetLeft();
  fields.top = cell.GetTop();
  fields.width = cell.GetWidth();
  fields.height = cell.GetHeight();
  // For an unmerged cell Excel gives the cell itself as its merge area, so these fields then
  // repeat the cell's own size and address.
  const auto mergeArea = cell.GetMergeArea();
  fields.mergeWidth = mergeArea->GetWidth();
  fields.mergeHeight = mergeArea->GetHeight();
  fields.mergeArea = mergeArea->GetAddress();
  fields.address = cell.GetAddress();

  const auto font = cell.GetFont();
  fields.fontName = font->GetName();
  fields.fontSize = font->GetSize();
  fields.bold = font->GetBold();
  fields.italic = font->GetItalic();
  fields.underline = font->GetUnderline();
  fields.fontColor = font->GetColor();

  fields.orientation = cell.GetOrientation();
  fields.indentLevel = cell.GetIndentLevel();
  fields.horizontalAlignment = cell.GetHorizontalAlignment();
  fields.verticalAlignment = cell.GetVerticalAlignment();
  fields.wrapText = cell.GetWrapText();

  const auto interior = cell.GetInterior();
  fields.fillColor = interior->GetColor();
  fields.fillColorIndex = interior->GetColorIndex();
  fields.pattern = interior->GetPattern();
  fields.patternColor = interior->GetPatternColor();

  const auto borders = cell.GetBorders();
  fields.leftBorder = borderOf(*borders, kXlEdgeLeft);
  fields.topBorder = borderOf(*borders, kXlEdgeTop);
  fields.rightBorder = borderOf(*borders, kXlEdgeRight);
  fields.bottomBorder = borderOf(*borders, kXlEdgeBottom);
  fields.diagonalDown = borderOf(*borders, kXlDiagonalDown);
  fields.diagonalUp = borderOf(*borders, kXlDiagonalUp);

  // Kept as read; fillTexts makes the record's text and AuxText1 from these two.
  reading.text = cell.GetText();
  reading.value = cell.GetValue();
  fields.auxText2 = cell.GetNumberFormat();
  return reading;
}

void fillTexts(CellReading &reading) {
  reading.fields.text = win::ansiToWide(reading.text);
  reading.fields.auxText1 = valueText(reading.value);
}

} // namespace office
