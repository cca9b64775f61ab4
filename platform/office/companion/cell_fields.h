#pragma once

// One cell of the selection as the companion reads it through Excel's object model.

#include "platform/office/companion/records/records.h"
#include "platform/office/excel_interfaces.h"

#include <string>

namespace office {

// Every field but the range and worksheet fields: AuxText1 is the value as text, AuxText2 the
// number format. Automation errors pass through.
CellRecordFields cellFieldsOf(const Range &cell);

// cellFieldsOf in two steps: what is read through the object model, then the text and AuxText1
// made from what was read, without an automation call.
struct CellReading {
  CellRecordFields fields; // all but the text and AuxText1
  std::string text;        // as Range.Text gives it
  Variant value;
};
CellReading readCell(const Range &cell);
void fillTexts(CellReading &reading);

// A value as text: numbers in their shortest exact form (C locale), TRUE or FALSE, dates as
// automation writes them, texts as they are, empty for an empty cell.
std::string valueText(const Variant &value);

} // namespace office
