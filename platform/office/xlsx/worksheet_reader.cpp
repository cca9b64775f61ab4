/*
 * Turns the XML of one worksheet part into a SheetData. readWorksheet first has the rows parsed in
 * pieces, which keeps the node memory small; if that attempt gives up for whatever reason, its
 * results are undone and the whole part is parsed, so that errors come from this second read. Both
 * ways use SheetReader in the same order: settings and columns, rows, then merged areas and
 * sorting. The rows depend on the settings, and findCell depends on the final sorting. Texts go to
 * a list shared by the workbook, and cells and merged areas draw on a shared budget.
 */
#include "platform/office/xlsx/worksheet_reader.h"

#include "platform/office/xlsx/a1_reference.h"
#include "platform/office/xlsx/serial_date.h"
#include "platform/office/xlsx/sheet_data_pieces.h"
#include "platform/office/xlsx/workbook_error.h"
#include "platform/office/xlsx/xml_part.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

namespace office {

namespace {

// Holds the state of one read of one sheet. It refers to the caller's sheet, texts and budget, so
// whatever it has stored before an error stays there until readWorksheet undoes it.
struct SheetReader {
  const SheetReadContext &context;
  bool date1904;
  SheetData &sheet;
  std::vector<std::string> &texts;
  // Carried on from piece to piece: if one piece ends with row 40, an unnumbered row opening the
  // next piece becomes row 41.
  std::int32_t nextRow = 1; // of a row without its number

  // During readInPieces the error thrown here is caught and dropped; the read of the whole part
  // raises it for the caller.
  [[noreturn]] void fail(const std::string &what) const {
    throwWorkbookError(context.file, context.partName + ": " + what);
  }

  std::uint32_t formatIndex(const pugi::xml_attribute &attribute) const {
    if (!attribute)
      return 0;
    // Compared as a 64-bit value before the cast, so a huge index is refused and cannot wrap to a
    // valid one.
    const unsigned long long index = attribute.as_ullong();
    if (index >= context.formatCount)
      fail("cell format " + std::to_string(index) + " does not exist");
    return static_cast<std::uint32_t>(index);
  }

  static std::string cellName(const Cell &cell) {
    return columnLetters(cell.column) + std::to_string(cell.row);
  }

  // from_chars ignores the locale but does not skip white space, hence the trimming first. The
  // whole text has to be used up: 12.5 with spaces around it is read, while 12abc and an empty
  // value fail. The finite check is needed because from_chars also accepts inf and nan.
  double parseNumber(std::string_view text, const Cell &cell) const {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n'))
      text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
      text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
      fail("the value of " + cellName(cell) + " is not a number");
    return value;
  }

  // ISO 8601 date-time text of a cell of type d, as a serial.
  double parseIsoDate(std::string_view text, const Cell &cell) const {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    const int fields = std::sscanf(copy.c_str(), "%d-%d-%dT%d:%d:%lf", &year, &month, &day, &hour,
                                   &minute, &second);
    // Three fields are enough, so a plain date counts as midnight, since the time fields start at
    // 0. The test is written as !(second >= 0) because it also refuses a NaN, which %lf can read.
    if (fields < 3 || month < 1 || month > 12 || day < 1 || day > 31 || year < 1900 ||
        year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || !(second >= 0) ||
        second >= 60)
      fail("the date of " + cellName(cell) + " is not valid");
    // Counting from 30 December 1899 gives 1 March 1900 the serial 61, as in Excel. The real 28
    // February 1900 then comes out as 60 and is lowered to 59 below, which leaves 60 for the day
    // that never existed.
    const std::int64_t base = date1904 ? daysFromCivil(1904, 1, 1) : daysFromCivil(1899, 12, 30);
    double serial = static_cast<double>(daysFromCivil(year, month, day) - base);
    if (!date1904 && serial < 61)
      serial -= 1; // before Excel's 29 February 1900
    // The time is a fraction of a day: 2024-01-01T12:00 in the 1900 system gives 45292 + 43200 /
    // 86400 = 45292.5.
    return serial + (hour * 3600 + minute * 60 + second) / 86400.0;
  }

  // nextColumn is both input and output: a cell without a reference takes it, and each cell sets
  // it to the column after its own. After C5, an unreferenced cell is D5.
  void readCell(const pugi::xml_node &node, std::int32_t row, std::int32_t &nextColumn) {
    // The first attribute of each name, as a look-up by name finds it, in one pass.
    pugi::xml_attribute reference, style, typeAttribute;
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
      const char *name = attribute.name();
      // Only names of exactly one letter can match, so longer names starting with r, s or t are
      // passed over.
      pugi::xml_attribute *slot = name[0] == '\0' || name[1] != '\0' ? nullptr
                                  : name[0] == 'r'                   ? &reference
                                  : name[0] == 's'                   ? &style
                                  : name[0] == 't'                   ? &typeAttribute
                                                                     : nullptr;
      if (slot != nullptr && !*slot)
        *slot = attribute;
    }
    Cell cell;
    cell.row = row;
    if (reference) {
      const auto position = parseCellReference(reference.as_string());
      // The reference has to agree with the row being read: B6 inside row 5 is an error and does
      // not move the cell.
      if (!position || position->first != row)
        fail("the cell reference \"" + std::string(reference.as_string()) +
             "\" is not a cell of row " + std::to_string(row));
      cell.column = position->second;
    } else {
      cell.column = nextColumn;
    }
    if (cell.column < 1 || cell.column > kMaxColumns)
      fail("a cell of row " + std::to_string(row) + " lies outside the sheet");
    nextColumn = cell.column + 1;
    cell.formatIndex = formatIndex(style);

    const std::string_view type = typeAttribute.as_string("n");
    // A cell without a value, such as one that is only formatted, keeps the initial type of Cell
    // and is still stored below.
    const pugi::xml_node value = childNamed(node, "v");
    if (type == "inlineStr") {
      cell.type = CellType::Text;
      // The size before the push is the index of the new text, so this line has to come first. The
      // str and e types below do the same.
      cell.textIndex = static_cast<std::uint32_t>(texts.size());
      texts.push_back(readRichText(childNamed(node, "is")));
    } else if (value) {
      const std::string_view text = value.text().get();
      if (type == "s") {
        unsigned long long index = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
        // Checked against the count of shared strings and not texts.size(), because texts also
        // holds inline texts that no shared index may reach.
        if (error != std::errc() || end != text.data() + text.size() ||
            index >= context.sharedStringCount)
          fail("the shared string of " + cellName(cell) + " does not exist");
        cell.type = CellType::Text;
        cell.textIndex = static_cast<std::uint32_t>(index);
      } else if (type == "str") {
        cell.type = CellType::Text;
        cell.textIndex = static_cast<std::uint32_t>(texts.size());
        texts.emplace_back(text);
      } else if (type == "b") {
        cell.type = CellType::Boolean;
        // Any text other than 1 or true counts as false and raises no error.
        cell.number = (text == "1" || text == "true") ? 1 : 0;
      } else if (type == "e") {
        cell.type = CellType::Error;
        cell.textIndex = static_cast<std::uint32_t>(texts.size());
        texts.emplace_back(text);
      } else if (type == "d") {
        cell.type = CellType::Number;
        cell.number = parseIsoDate(text, cell);
      } else {
        // Takes the default type n and also every type not named above, so the value of an unknown
        // type has to be a number.
        cell.type = CellType::Number;
        cell.number = parseNumber(text, cell);
      }
    }
    // Tested before the decrement because the budget is unsigned and would wrap at 0. Repeated
    // cells are charged too, since they are removed only after the rows.
    if (context.cellBudget == 0)
      fail("the sheet holds too many cells");
    --context.cellBudget;
    sheet.cells.push_back(cell);
  }

  // The rows among the children of parent: the sheet data, or a piece of it.
  void readRows(const pugi::xml_node &parent) {
    for (pugi::xml_node rowNode = parent.first_child(); rowNode; rowNode = rowNode.next_sibling()) {
      if (!isNamed(rowNode, "row"))
        continue;
      std::int32_t row = nextRow;
      if (pugi::xml_attribute r = rowNode.attribute("r")) {
        // Read as a 64-bit value and checked against the limits before it is narrowed to a row
        // number.
        const long long value = r.as_llong();
        if (value < 1 || value > kMaxRows)
          fail("row " + std::string(r.as_string()) + " lies outside the sheet");
        row = static_cast<std::int32_t>(value);
      }
      // Reached with a row too large only when the number is missing: an unnumbered row after row
      // kMaxRows would be kMaxRows + 1.
      if (row > kMaxRows)
        fail("a row lies outside the sheet");
      nextRow = row + 1;
      // A row with no height, hidden flag or format of its own normally adds no RowInfo, but its
      // cells are read in any case.
      RowInfo info;
      info.row = row;
      if (pugi::xml_attribute height = rowNode.attribute("ht")) {
        const double points = height.as_double();
        // An unusable height is ignored and the row is kept, unlike a bad row number, which ends
        // the read.
        if (std::isfinite(points) && points >= 0 && points <= 409.5)
          info.height = points;
      }
      info.hidden = rowNode.attribute("hidden").as_bool();
      // The row's style index counts only together with customFormat; without that flag it is not
      // even checked.
      if (rowNode.attribute("customFormat").as_bool())
        info.formatIndex = formatIndex(rowNode.attribute("s"));
      // Under zeroHeight every row the file lists is shown, so each is kept.
      if (info.height || info.hidden || info.formatIndex || sheet.rowsHiddenByDefault)
        sheet.rows.push_back(info);
      std::int32_t nextColumn = 1;
      for (pugi::xml_node cellNode = rowNode.first_child(); cellNode;
           cellNode = cellNode.next_sibling())
        if (isNamed(cellNode, "c"))
          readCell(cellNode, row, nextColumn);
    }
  }

  void readColumns(const pugi::xml_node &cols) {
    for (pugi::xml_node col = cols.first_child(); col; col = col.next_sibling()) {
      if (!isNamed(col, "col"))
        continue;
      ColumnSpan span;
      const long long first = col.attribute("min").as_llong();
      const long long last = col.attribute("max").as_llong();
      // A missing min reads as 0 and fails here as well.
      if (first < 1 || last < first || last > kMaxColumns)
        fail("a column range lies outside the sheet");
      span.first = static_cast<std::int32_t>(first);
      span.last = static_cast<std::int32_t>(last);
      if (pugi::xml_attribute width = col.attribute("width")) {
        const double value = width.as_double();
        if (std::isfinite(value) && value >= 0 && value <= 255)
          span.width = value;
      }
      span.hidden = col.attribute("hidden").as_bool();
      if (col.attribute("style"))
        span.formatIndex = formatIndex(col.attribute("style"));
      sheet.columns.push_back(span);
    }
    std::sort(sheet.columns.begin(), sheet.columns.end(),
              [](const ColumnSpan &a, const ColumnSpan &b) { return a.first < b.first; });
    // After sorting by first column, comparing neighbours is enough to find any overlap. Spans 1-3
    // and 4-5 pass, while 1-3 and 3-5 fail because 3 <= 3.
    for (std::size_t i = 1; i < sheet.columns.size(); ++i)
      if (sheet.columns[i].first <= sheet.columns[i - 1].last)
        fail("column ranges overlap");
  }

  // Takes the selection of the active pane. Selections and panes that name no pane count as
  // topLeft, so a view without panes works the same way. If several match, the last one that
  // parses wins.
  void readView(const pugi::xml_node &sheetView) {
    std::string activePane = "topLeft";
    if (pugi::xml_node pane = childNamed(sheetView, "pane"))
      activePane = pane.attribute("activePane").as_string("topLeft");
    for (pugi::xml_node selection = sheetView.first_child(); selection;
         selection = selection.next_sibling()) {
      if (!isNamed(selection, "selection") ||
          selection.attribute("pane").as_string("topLeft") != activePane)
        continue;
      std::string sqref = selection.attribute("sqref").as_string("");
      if (sqref.empty())
        sqref = selection.attribute("activeCell").as_string("A1");
      // Only the first area is kept: B2:C4 E7 becomes B2:C4. Without a space find gives npos and
      // the text stays whole.
      sqref = sqref.substr(0, sqref.find(' '));
      if (const auto block = parseBlockReference(sqref))
        sheet.selection = *block;
    }
  }

  // Has to run before readRows, which uses rowsHiddenByDefault to decide which rows to keep. Sizes
  // out of range are ignored and leave the values SheetData started with.
  void readBeforeRows(const pugi::xml_node &worksheet) {
    if (pugi::xml_node views = childNamed(worksheet, "sheetViews"))
      if (pugi::xml_node view = childNamed(views, "sheetView"))
        readView(view);
    if (pugi::xml_node format = childNamed(worksheet, "sheetFormatPr")) {
      const double rowHeight = format.attribute("defaultRowHeight").as_double(15);
      if (std::isfinite(rowHeight) && rowHeight >= 0 && rowHeight <= 409.5)
        sheet.defaultRowHeight = rowHeight;
      sheet.rowsHiddenByDefault = format.attribute("zeroHeight").as_bool();
      if (pugi::xml_attribute width = format.attribute("defaultColWidth")) {
        const double value = width.as_double();
        if (std::isfinite(value) && value >= 0 && value <= 255)
          sheet.defaultColumnWidth = value;
      }
      const double base = format.attribute("baseColWidth").as_double(8);
      if (std::isfinite(base) && base >= 0 && base <= 255)
        sheet.baseColumnWidth = base;
    }
    if (pugi::xml_node cols = childNamed(worksheet, "cols"))
      readColumns(cols);
  }

  void readAfterRows(const pugi::xml_node &worksheet) {
    if (pugi::xml_node merges = childNamed(worksheet, "mergeCells")) {
      for (pugi::xml_node merge = merges.first_child(); merge; merge = merge.next_sibling()) {
        if (!isNamed(merge, "mergeCell"))
          continue;
        const auto block = parseBlockReference(merge.attribute("ref").as_string());
        if (!block)
          fail("the merged area \"" + std::string(merge.attribute("ref").as_string()) +
               "\" is not a valid range");
        // A merged area costs one unit whatever its size, from the same budget as the cells.
        if (context.cellBudget == 0)
          fail("the sheet holds too many merged areas");
        --context.cellBudget;
        sheet.merges.push_back(*block);
      }
    }
    // Keep one cell per position, the last one written, in row and column order (files as Excel
    // writes them are in that order already).
    const auto byPosition = [](const Cell &a, const Cell &b) {
      return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    // Repeated positions do not break the sorted test. The sort has to be stable so that repeats
    // stay in file order, which the removal below relies on.
    if (!std::is_sorted(sheet.cells.begin(), sheet.cells.end(), byPosition))
      std::stable_sort(sheet.cells.begin(), sheet.cells.end(), byPosition);
    // Going backwards, unique keeps the first of each run, which is the last one written, and
    // gathers the kept cells at the end of the vector; base() then marks where they begin. From
    // A1=1, A1=2, B1=3 it keeps A1=2 and B1=3, and the erase drops the one cell in front.
    auto last =
        std::unique(sheet.cells.rbegin(), sheet.cells.rend(), [](const Cell &a, const Cell &b) {
          return a.row == b.row && a.column == b.column;
        });
    sheet.cells.erase(sheet.cells.begin(), last.base());
    // Rows are only sorted: a row listed twice keeps both entries, in file order.
    const auto byRow = [](const RowInfo &a, const RowInfo &b) { return a.row < b.row; };
    if (!std::is_sorted(sheet.rows.begin(), sheet.rows.end(), byRow))
      std::stable_sort(sheet.rows.begin(), sheet.rows.end(), byRow);
  }

  // The order for a part parsed whole. readInPieces takes the same three steps itself, so a step
  // added here is needed there too.
  void read(const pugi::xml_node &worksheet) {
    readBeforeRows(worksheet);
    if (pugi::xml_node sheetData = childNamed(worksheet, "sheetData"))
      readRows(sheetData);
    readAfterRows(worksheet);
  }
};

// Pieces of about this many bytes are parsed one after the other in the same nodes' memory.
constexpr std::size_t kPieceBytes = std::size_t{1} << 17;

// Reads the sheet with its rows parsed piece by piece, the rest from the part without them.
// False, with the sheet and texts partly read, when the parser does not confirm the pieces or
// the sheet holds an error: the whole part then tells what is wrong.
bool readInPieces(const std::string &bytes, const SheetReadContext &context, bool date1904,
                  SheetData &sheet, std::vector<std::string> &texts) {
  const std::optional<SheetDataPieces> pieces = findSheetDataPieces(bytes, kPieceBytes);
  if (!pieces)
    return false;
  const std::string_view part(bytes);
  std::string outlineBytes;
  outlineBytes.reserve(bytes.size() - (pieces->contentEnd - pieces->contentBegin));
  // Joins the text before and after the row content, so the outline has an empty sheetData
  // element. outlineBytes is declared before the document because the document is parsed inside it
  // and has to be destroyed first.
  outlineBytes.append(part.substr(0, pieces->contentBegin)).append(part.substr(pieces->contentEnd));
  pugi::xml_document outline;
  if (!parseUtf8XmlPartInPlace(outline, outlineBytes))
    return false;
  const pugi::xml_node worksheet = childNamed(outline, "worksheet");
  // The text in front of the cut is unchanged, so an offset in the outline equals the offset in
  // the part. offset_debug points at the element's name, one character after the opening bracket,
  // hence startTag + 1 in the test below.
  const pugi::xml_node sheetData = childNamed(worksheet, "sheetData");
  // The sheet data cut out is the one the reader takes, and its content was all of it.
  if (!sheetData || sheetData.first_child() ||
      sheetData.offset_debug() != static_cast<std::ptrdiff_t>(pieces->startTag + 1))
    return false;
  try {
    // One reader serves all pieces, so that row numbering continues across their borders.
    SheetReader reader{context, date1904, sheet, texts};
    reader.readBeforeRows(worksheet);
    // Reused for each piece. This works because readRows copies what it needs into sheet and texts
    // and keeps no nodes.
    pugi::xml_document piece;
    std::size_t begin = pieces->contentBegin;
    for (const std::size_t end : pieces->pieceEnds) {
      if (!parseXmlPiece(piece, part.substr(begin, end - begin)))
        return false;
      reader.readRows(piece);
      begin = end;
    }
    reader.readAfterRows(worksheet);
  } catch (const AutomationError &) {
    // The message is dropped on purpose: the caller reads the whole part again and reports from
    // there.
    return false;
  }
  return true;
}

} // namespace

// Runs are joined without a separator: Net and " sales" give "Net sales". A missing node or an
// item without text gives an empty string, as pugixml returns empty text for a null node.
std::string readRichText(const pugi::xml_node &item) {
  std::string text;
  for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
    if (isNamed(child, "t"))
      text += child.text().get();
    else if (isNamed(child, "r"))
      text += childNamed(child, "t").text().get();
  }
  return text;
}

void readWorksheet(std::string &bytes, const SheetReadContext &context, bool date1904,
                   SheetData &sheet, std::vector<std::string> &texts) {
  checkXmlPartNodes(bytes, context.file, context.partName);
  // Copied before the first attempt, when the sheet holds little more than its name and
  // visibility, so the copy costs little.
  const SheetData unread = sheet;
  const std::size_t textCount = texts.size();
  const std::size_t cellBudget = context.cellBudget;
  if (readInPieces(bytes, context, date1904, sheet, texts))
    return;
  // Undoes the first attempt. Without this the second read would add cells and texts twice and
  // charge the budget twice. Texts of the shared strings and of earlier sheets lie below textCount
  // and keep their indices.
  sheet = unread;
  texts.resize(textCount);
  context.cellBudget = cellBudget;
  // Parsing in place changes bytes, so this comes last; the attempt in pieces only reads them.
  const pugi::xml_document document = parseXmlPartInPlace(bytes, context.file, context.partName);
  const pugi::xml_node worksheet = childNamed(document, "worksheet");
  if (!worksheet)
    throwWorkbookError(context.file, context.partName + " is not a worksheet");
  SheetReader{context, date1904, sheet, texts}.read(worksheet);
}

// A binary search that relies on the order by row and column, with one cell per position, that
// readAfterRows leaves. The pointer holds only until cells changes.
const Cell *SheetData::findCell(std::int32_t row, std::int32_t column) const {
  const auto found = std::lower_bound(
      cells.begin(), cells.end(), std::make_pair(row, column),
      [](const Cell &cell, const std::pair<std::int32_t, std::int32_t> &key) {
        return cell.row != key.first ? cell.row < key.first : cell.column < key.second;
      });
  // lower_bound gives the first cell not before the key, which may be another one: with A1, C1 and
  // B2, a search for B1 lands on C1 and returns null.
  if (found == cells.end() || found->row != row || found->column != column)
    return nullptr;
  return &*found;
}

} // namespace office
