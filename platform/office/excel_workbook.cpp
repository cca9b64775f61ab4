/*
 * Serves an opened workbook as Excel-style automation objects: the workbook itself, its sheet
 * list, its defined names and its built-in document properties. ExcelWorkbook owns the loaded
 * data; the small objects it hands out hold a shared pointer to it plus an index or a name, and
 * read the data when they are called. Closing marks the workbook closed and tells the application,
 * but objects already handed out stay alive, so they run checkOpen before they touch the data.
 * Lookups of cells, merged areas and date formats fill their indexes on first use, even from const
 * methods.
 */
#include "platform/office/excel_objects.h"

#include "platform/office/xlsx/document_properties_reader.h"
#include "platform/office/xlsx/number_format.h"
#include "platform/win/observable_log.h"
#include "platform/win/text.h"

#include <algorithm>

namespace office {

namespace {

// Decides what GetValue gives when no value is stored. The comparison is exact, case included, so
// these spellings have to agree with builtinDocumentPropertyNames().
bool isTextProperty(const std::string &name) {
  static const char *const kTextProperties[] = {
      "Title",          "Subject",     "Author",          "Keywords",         "Comments",
      "Template",       "Last Author", "Revision Number", "Application Name", "Category",
      "Format",         "Manager",     "Company",         "Hyperlink base",   "Content type",
      "Content status", "Language",    "Document version"};
  return std::any_of(std::begin(kTextProperties), std::end(kTextProperties),
                     [&](const char *text) { return name == text; });
}

// One built-in property, held by name rather than by value, so each GetValue looks it up again.
// The shared pointer keeps the workbook object in memory even after Close.
class ExcelDocumentProperty : public DocumentProperty {
public:
  ExcelDocumentProperty(std::shared_ptr<const ExcelWorkbook> workbook, std::string name)
      : workbook_(std::move(workbook)), name_(std::move(name)) {}
  std::string GetName() const override {
    workbook_->checkOpen();
    return name_;
  }
  // A stored value comes first. Without one, "Manager" gives an empty string while "Last Print
  // Date" throws, so callers must expect an error here even for a property that Item returned
  // normally.
  Variant GetValue() const override {
    workbook_->checkOpen();
    const auto &values = workbook_->data().properties;
    const auto found = values.find(name_);
    if (found != values.end())
      return found->second;
    // Texts that were never set are empty; Excel has no value for other kinds.
    if (isTextProperty(name_))
      return std::string();
    throw AutomationError(kEFail, "Unspecified error");
  }

private:
  std::shared_ptr<const ExcelWorkbook> workbook_;
  std::string name_;
};

class ExcelDocumentProperties : public DocumentProperties {
public:
  explicit ExcelDocumentProperties(std::shared_ptr<const ExcelWorkbook> workbook)
      : workbook_(std::move(workbook)) {}
  std::int32_t GetCount() const override {
    workbook_->checkOpen();
    return static_cast<std::int32_t>(builtinDocumentPropertyNames().size());
  }
  // Takes a name in any case or a position from 1. The property is created with the list's own
  // spelling, not the caller's: "title" becomes "Title", which the exact lookups in GetValue
  // depend on. An unknown name falls through to the error at the end.
  std::shared_ptr<DocumentProperty> Item(const Variant &index) const override {
    workbook_->checkOpen();
    const auto &names = builtinDocumentPropertyNames();
    if (const auto *text = std::get_if<std::string>(&index)) {
      for (const std::string &name : names)
        if (win::equalsNoCase(name, *text))
          return std::make_shared<ExcelDocumentProperty>(workbook_, name);
    } else {
      // Stays 0, and so fails the range check, for a variant that holds neither integer type.
      // Position 1 is "Title" and 11 is "Creation Date".
      std::int32_t position = 0;
      if (const auto *number = std::get_if<std::int32_t>(&index))
        position = *number;
      else if (const auto *shortNumber = std::get_if<std::int16_t>(&index))
        position = *shortNumber;
      if (position >= 1 && static_cast<std::size_t>(position) <= names.size())
        return std::make_shared<ExcelDocumentProperty>(
            workbook_, names[static_cast<std::size_t>(position - 1)]);
    }
    throw AutomationError(kEInvalidArg, "Invalid procedure call or argument");
  }

private:
  std::shared_ptr<const ExcelWorkbook> workbook_;
};

// A defined name, held as its index from 0 in data().names. The index is not checked here;
// ExcelNames::Item has done that.
class ExcelName : public Name {
public:
  ExcelName(std::shared_ptr<const ExcelWorkbook> workbook, std::size_t index)
      : workbook_(std::move(workbook)), index_(index) {}
  std::string GetName() const override {
    workbook_->checkOpen();
    const DefinedName &name = workbook_->data().names[index_];
    // localSheet is a sheet index, so the prefix shows the sheet's present name: a local
    // Print_Area on the sheet Data reads "Data!Print_Area". A name of the whole workbook has no
    // prefix.
    return name.localSheet ? workbook_->sheet(*name.localSheet).name + "!" + name.name : name.name;
  }
  std::string GetRefersTo() const override {
    workbook_->checkOpen();
    return "=" + workbook_->data().names[index_].reference;
  }

private:
  std::shared_ptr<const ExcelWorkbook> workbook_;
  std::size_t index_;
};

class ExcelNames : public Names {
public:
  explicit ExcelNames(std::shared_ptr<const ExcelWorkbook> workbook)
      : workbook_(std::move(workbook)) {}
  std::int32_t GetCount() const override {
    workbook_->checkOpen();
    return static_cast<std::int32_t>(workbook_->data().names.size());
  }
  std::shared_ptr<Name> Item(std::int32_t index) const override {
    // GetCount also does the checkOpen for this method. Positions run from 1: with three names, 3
    // is the last valid one and becomes index 2.
    if (index < 1 || index > GetCount())
      throw AutomationError(kDispEBadIndex, "Invalid index.");
    return std::make_shared<ExcelName>(workbook_, static_cast<std::size_t>(index - 1));
  }

private:
  std::shared_ptr<const ExcelWorkbook> workbook_;
};

} // namespace

// Takes over the loaded data and sets up the state kept per sheet. The vectors filled here run
// parallel to data_.sheets and are indexed without checks, so code that adds or removes a sheet
// has to change them all together.
ExcelWorkbook::ExcelWorkbook(std::weak_ptr<ExcelApplication> application, WorkbookData data,
                             std::string fullName, std::string name, std::string path)
    : application_(std::move(application)), data_(std::move(data)), fullName_(std::move(fullName)),
      name_(std::move(name)), path_(std::move(path)) {
  // A stored index beyond the sheets falls back to the first: 5 in a workbook of three sheets
  // gives 0.
  activeSheet_ = data_.activeSheet < data_.sheets.size() ? data_.activeSheet : 0;
  for (const SheetData &sheet : data_.sheets) {
    // Selection and visibility are copied out of the loaded data; later changes go to these copies
    // and leave the SheetData values as loaded.
    selections_.push_back(sheet.selection.value_or(CellBlock{}));
    visibility_.push_back(sheet.visibility);
  }
  comments_.resize(data_.sheets.size());
  geometries_.resize(data_.sheets.size());
  rowStarts_.resize(data_.sheets.size());
  mergeIndexes_.resize(data_.sheets.size());
}

// Remembers the answer per format: -1 is not yet known, 0 no, 1 yes. A known answer is never
// worked out again, so a format must not change its number format in place; a changed one has to
// be added as a new entry.
bool ExcelWorkbook::isDateFormat(std::uint32_t formatIndex) const {
  // Formats added by changes are worked out as they come.
  if (dateFormats_.size() < data_.formats.size())
    dateFormats_.resize(data_.formats.size(), -1);
  std::int8_t &known = dateFormats_[formatIndex];
  if (known < 0)
    known = office::isDateFormat(data_.formats[formatIndex].numberFormat) ? 1 : 0;
  return known == 1;
}

ExcelApplication &ExcelWorkbook::application() const {
  checkOpen();
  return *application_.lock();
}

// Compares the objects themselves, so another workbook of the same name does not count as active.
bool ExcelWorkbook::isActive() const { return application().activeWorkbook().get() == this; }

// Builds the geometry from the sheet as it is now. Any earlier one is destroyed, which ends the
// life of references into it.
void ExcelWorkbook::makeGeometry(std::size_t index) const {
  geometries_[index] = std::make_unique<SheetGeometry>(data_.sheets[index], data_.maxDigitWidth);
}

// Finds a cell, or nullptr where none is stored. It relies on the cells being sorted by row and
// then by column. The row index is built only while it is empty, so code that inserts or removes
// cells has to clear it, or the stored positions no longer fit.
const Cell *ExcelWorkbook::findCell(std::size_t index, std::int32_t row,
                                    std::int32_t column) const {
  const std::vector<Cell> &cells = data_.sheets[index].cells;
  if (cells.empty())
    return nullptr;
  std::vector<RowStart> &starts = rowStarts_[index];
  if (starts.empty()) {
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (i == 0 || cells[i].row != cells[i - 1].row)
        starts.push_back({cells[i].row, i});
    // An end mark: the cells of a row end where the next entry begins, and this gives the last row
    // its end. Its row 0 is out of order, so the searches below stop before it.
    starts.push_back({0, cells.size()});
  }
  // Rows and the cells of a row, where none is left out from the first on, are found at their
  // distance from the first.
  const auto rows = static_cast<std::int64_t>(starts.size() - 1);
  // Widened before subtracting so that no pair of row numbers can overflow. With rows 1, 2, 3 and
  // 7 stored, row 2 has offset 1 and is found directly; row 7 has offset 6, beyond the four
  // entries, and goes to the binary search.
  const std::int64_t rowOffset = std::int64_t{row} - starts.front().row;
  auto rowStart =
      rowOffset >= 0 && rowOffset < rows && starts[rowOffset].row == row
          ? starts.begin() + rowOffset
          : std::lower_bound(starts.begin(), starts.end() - 1, row,
                             [](const RowStart &start, std::int32_t r) { return start.row < r; });
  if (rowStart == starts.end() - 1 || rowStart->row != row)
    return nullptr;
  const Cell *first = &cells[rowStart->first];
  const Cell *last = cells.data() + (rowStart + 1)->first;
  const std::int64_t columnOffset = std::int64_t{column} - first->column;
  if (columnOffset >= 0 && columnOffset < last - first && first[columnOffset].column == column)
    return first + columnOffset;
  const Cell *found = std::lower_bound(
      first, last, column, [](const Cell &cell, std::int32_t c) { return cell.column < c; });
  return found != last && found->column == column ? found : nullptr;
}

// Gives the merged area that covers the cell, or nullptr. The index holds pointers into the
// sheet's merges vector, so it has to be dropped whenever that vector changes.
const CellBlock *ExcelWorkbook::mergeAt(std::size_t index, std::int32_t row,
                                        std::int32_t column) const {
  if (data_.sheets[index].merges.empty())
    return nullptr;
  MergeIndex &merges = mergeIndexes_[index];
  // 0 means not yet worked out; rows count from 1, so a real last row is never 0.
  if (merges.lastRow == 0)
    for (const CellBlock &merge : data_.sheets[index].merges)
      merges.lastRow = std::max(merges.lastRow, merge.lastRow);
  // Most cells of a table lie below its merged headings.
  if (row > merges.lastRow)
    return nullptr;
  auto &byColumn = merges.byColumn;
  auto found = byColumn.find(column);
  // The list for a column is made when the column is first asked for, and kept even when empty, so
  // columns without merged areas are not scanned again.
  if (found == byColumn.end()) {
    std::vector<const CellBlock *> crossing;
    for (const CellBlock &merge : data_.sheets[index].merges)
      if (column >= merge.firstColumn && column <= merge.lastColumn)
        crossing.push_back(&merge);
    std::sort(crossing.begin(), crossing.end(),
              [](const CellBlock *a, const CellBlock *b) { return a->firstRow < b->firstRow; });
    found = byColumn.emplace(column, std::move(crossing)).first;
  }
  // Merged areas do not overlap, so in one column the one starting last at or above the row
  // is the only candidate.
  const auto &crossing = found->second;
  // With areas on rows 1-2 and 5-6, row 4 stops at the second area and tests the first, whose last
  // row 2 is above 4, so the result is nullptr.
  auto after =
      std::upper_bound(crossing.begin(), crossing.end(), row,
                       [](std::int32_t r, const CellBlock *merge) { return r < merge->firstRow; });
  if (after == crossing.begin())
    return nullptr;
  const CellBlock *candidate = *(after - 1);
  return row <= candidate->lastRow ? candidate : nullptr;
}

// A name local to the given sheet beats one of the whole workbook, wherever they stand in the
// list: a global match is taken only while nothing is found, a local one replaces it. Names local
// to other sheets are passed over.
const DefinedName *ExcelWorkbook::findName(const std::string &name, std::size_t sheet) const {
  const DefinedName *found = nullptr;
  for (const DefinedName &defined : data_.names)
    if (win::equalsNoCase(defined.name, name) &&
        (!defined.localSheet || *defined.localSheet == sheet) &&
        (found == nullptr || defined.localSheet))
      found = &defined;
  return found;
}

std::optional<std::size_t> ExcelWorkbook::sheetNamed(const std::string &name) const {
  for (std::size_t i = 0; i < data_.sheets.size(); ++i)
    if (win::equalsNoCase(data_.sheets[i].name, name))
      return i;
  return std::nullopt;
}

// Makes no checks of its own; ExcelWorksheet::Activate first makes sure that the workbook is
// active and the sheet visible.
void ExcelWorkbook::activateSheet(std::size_t index) {
  activeSheet_ = index;
  win::ObservableLog::instance().record("excel",
                                        "Activate " + name_ + " " + data_.sheets[index].name);
}

void ExcelWorkbook::select(std::size_t index, const CellBlock &block) {
  selections_[index] = block;
}

// Does not guard the last visible sheet; ExcelWorksheet::SetVisible does that before it calls.
void ExcelWorkbook::setVisibility(std::size_t index, std::int32_t visibility) {
  visibility_[index] = visibility;
}

std::shared_ptr<Sheets> ExcelWorkbook::GetSheets() const {
  checkOpen();
  // shared_from_this gives a pointer to const in a const method, but sheets can change the
  // workbook, so the const is taken off. The workbook must already be owned by a shared_ptr.
  return std::make_shared<ExcelSheets>(std::const_pointer_cast<ExcelWorkbook>(shared_from_this()));
}

std::shared_ptr<Worksheets> ExcelWorkbook::GetWorksheets() const { return GetSheets(); }

std::string ExcelWorkbook::GetFullName() const {
  checkOpen();
  return fullName_;
}

std::string ExcelWorkbook::GetName() const {
  checkOpen();
  return name_;
}

std::string ExcelWorkbook::GetPath() const {
  checkOpen();
  return path_;
}

std::shared_ptr<_Worksheet> ExcelWorkbook::GetActiveSheet() const {
  checkOpen();
  return std::make_shared<ExcelWorksheet>(
      std::const_pointer_cast<ExcelWorkbook>(shared_from_this()), activeSheet_);
}

std::shared_ptr<DocumentProperties> ExcelWorkbook::GetBuiltinDocumentProperties() const {
  checkOpen();
  return std::make_shared<ExcelDocumentProperties>(shared_from_this());
}

std::shared_ptr<Names> ExcelWorkbook::GetNames() const {
  checkOpen();
  return std::make_shared<ExcelNames>(shared_from_this());
}

void ExcelWorkbook::Activate() {
  application().activate(shared_from_this());
  win::ObservableLog::instance().record("excel", "Activate " + name_);
}

void ExcelWorkbook::Close(const Variant &, const Variant &, const Variant &) {
  // The stand-in never writes a workbook, whatever SaveChanges says.
  ExcelApplication &owner = application();
  open_ = false;
  owner.closed(*this);
  win::ObservableLog::instance().record("excel", "Close " + name_);
}

// Hidden sheets are counted too, and Item reaches them by the same positions.
std::int32_t ExcelSheets::GetCount() const {
  workbook_->checkOpen();
  return static_cast<std::int32_t>(workbook_->data().sheets.size());
}

std::shared_ptr<_Worksheet> ExcelSheets::Item(std::int32_t index) const {
  workbook_->checkOpen();
  if (index < 1 || static_cast<std::size_t>(index) > workbook_->data().sheets.size())
    throw AutomationError(kDispEBadIndex, "Invalid index.");
  return std::make_shared<ExcelWorksheet>(workbook_, static_cast<std::size_t>(index - 1));
}

std::shared_ptr<_Worksheet> ExcelSheets::Item(const std::string &name) const {
  workbook_->checkOpen();
  if (const auto index = workbook_->sheetNamed(name))
    return std::make_shared<ExcelWorksheet>(workbook_, *index);
  throw AutomationError(kDispEBadIndex, "Invalid index.");
}

} // namespace office
