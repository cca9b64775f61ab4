// The receiver's translation of one cell record into a cell of the table model.

#include "platform/office/excel_interfaces.h"
#include "src/exchange/cell_record.h"
#include "src/exchange/signal_dialog.h"
#include "src/model/command_state.h"
#include "src/model/table.h"

namespace {

// Stores the three Excel values first, because ConvertExcelStyle takes no arguments and can only
// work from what the border holds by then.
void setBorder(CGmBorder &border, const xlsborderinfo &triple) {
  border.excelLineStyle = triple.lineStyle;
  border.excelWeight = triple.weight;
  border.colour = static_cast<std::uint32_t>(triple.color);
  border.ConvertExcelStyle();
}

} // namespace

// Needs CurrentSetup and targetTable_ to be set. Neither is checked here: OnCopyData tests the
// table and ReceiveCellRecord the setup before a record gets this far.
void CSignalDlg::FillCell(CGmCell &cell, const xlscellinfo &record) const {
  cell.SetLeft(record.left);
  cell.SetTop(record.top);
  cell.SetWidth(record.width);
  cell.SetHeight(record.height);
  cell.SetMergeWidth(record.mergeWidth);
  cell.SetMergeHeight(record.mergeHeight);

  cell.SetOrientation(record.orientation);
  cell.SetIndentLevel(record.indentLevel);
  cell.SetHorizontalAlignment(record.horizontalAlignment);
  cell.SetVerticalAlignment(record.verticalAlignment);
  cell.SetWrapText(record.wrapText ? 1 : 0);

  CGmInterior &interior = *cell.GetInterior();
  interior.colorIndex = record.fillColorIndex;
  // The index alone tells that a cell has no fill; its interior then keeps the fill colour it had,
  // whatever the record's fillColor says.
  if (!IsNoFillColorIndex(record.fillColorIndex))
    interior.fillColour = static_cast<std::uint32_t>(record.fillColor);
  interior.SetPattern(record.pattern, static_cast<std::uint32_t>(record.patternColor));

  CGmFont &font = *cell.GetFont();
  font.bold = record.bold ? 1 : 0;
  font.italic = record.italic ? 1 : 0;
  font.colour = static_cast<std::uint32_t>(record.fontColor);
  // Single, double and accounting underlines all become 1; only their presence is kept.
  font.underline = record.underline == office::kXlNone ? 0 : 1;
  // The factor is applied once, on receipt: size 10 with a factor of 1.5 is stored as 15.
  font.size = record.fontSize * CurrentSetup->TextSizeFactor();
  font.name = record.fontName;
  // Although the method is const, this changes the target table, which it reaches through a
  // pointer.
  targetTable_->options.FontMap.AddIfMissing(font.name, record.bold, record.italic);

  CGmBorders &borders = *cell.GetBorders();
  setBorder(borders.left, record.leftBorder);
  setBorder(borders.top, record.topBorder);
  setBorder(borders.right, record.rightBorder);
  setBorder(borders.bottom, record.bottomBorder);
  setBorder(borders.diagonalDown, record.diagonalDown);
  setBorder(borders.diagonalUp, record.diagonalUp);

  cell.SetAddress(std::string(record.address));
  cell.SetMergeArea(std::string(record.mergeArea));
  cell.SetText(record.text);
  cell.SetAuxText2(std::string(record.auxText2));
  cell.SetAuxText1(std::string(record.auxText1));
}
