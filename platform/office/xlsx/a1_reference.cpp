/*
 * Converts between A1-style text and row and column numbers, both counted from 1. The readers move
 * a shared position through the text and return 0 for failure, which no valid row or column uses;
 * the parsers then check that the whole text was used up. The writers fill caller-supplied buffers
 * and return the end, so pieces can be chained without temporary strings.
 */
#include "platform/office/xlsx/a1_reference.h"

#include <algorithm>
#include <charconv>

namespace office {

namespace {

// A letter's place in the alphabet from 1, either case; 0 for any other character.
int letterNumber(char c) {
  if (c >= 'A' && c <= 'Z')
    return c - 'A' + 1;
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 1;
  return 0;
}

// Reads "$AB" or "AB" at text[at]; 0 when there are no letters or the column is too large.
std::int32_t readColumn(std::string_view text, std::size_t &at) {
  if (at < text.size() && text[at] == '$')
    ++at;
  std::int32_t column = 0;
  std::size_t letters = 0;
  while (at < text.size() && letterNumber(text[at]) != 0) {
    // Three letters reach at most 18278 ("ZZZ"), so the sum cannot overflow before the limit
    // check.
    if (++letters > 3)
      return 0;
    // Base 26 with digits 1 to 26: "AB" is 1 * 26 + 2 = 28.
    column = column * 26 + letterNumber(text[at]);
    ++at;
  }
  return column <= kMaxColumns ? column : 0;
}

// Reads "$12" or "12" at text[at]; 0 when there are no digits, the row is 0 or it is too large.
// Seven digits at most keep the value within an int32_t.
std::int32_t readRow(std::string_view text, std::size_t &at) {
  if (at < text.size() && text[at] == '$')
    ++at;
  std::int32_t row = 0;
  std::size_t digits = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    if (++digits > 7)
      return 0;
    row = row * 10 + (text[at] - '0');
    ++at;
  }
  return row <= kMaxRows ? row : 0;
}

} // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> parseCellReference(std::string_view text) {
  std::size_t at = 0;
  const std::int32_t column = readColumn(text, at);
  const std::int32_t row = readRow(text, at);
  // The position check refuses trailing text such as "B2x". The text has the column first but the
  // pair has the row first: "C7" gives (7, 3).
  if (column == 0 || row == 0 || at != text.size())
    return std::nullopt;
  return std::make_pair(row, column);
}

std::optional<CellBlock> parseBlockReference(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    const auto cell = parseCellReference(text);
    if (!cell)
      return std::nullopt;
    return CellBlock{cell->first, cell->second, cell->first, cell->second};
  }
  const std::string_view first = text.substr(0, colon);
  const std::string_view second = text.substr(colon + 1);
  CellBlock block;
  if (const auto a = parseCellReference(first), b = parseCellReference(second); a && b) {
    block = {a->first, a->second, b->first, b->second};
  } else {
    // Whole columns ("A:C") or whole rows ("2:4").
    std::size_t atA = 0, atB = 0;
    const std::int32_t columnA = readColumn(first, atA), columnB = readColumn(second, atB);
    if (columnA != 0 && columnB != 0 && atA == first.size() && atB == second.size()) {
      block = {1, columnA, kMaxRows, columnB};
    } else {
      // Both sides are read again from their start. Without this, "A2:4" would go on after the "A"
      // and pass as rows 2 to 4.
      atA = atB = 0;
      const std::int32_t rowA = readRow(first, atA), rowB = readRow(second, atB);
      if (rowA == 0 || rowB == 0 || atA != first.size() || atB != second.size())
        return std::nullopt;
      block = {rowA, 1, rowB, kMaxColumns};
    }
  }
  // Rows and columns are put in order separately, so "C1:A4" becomes A1:C4.
  if (block.firstRow > block.lastRow)
    std::swap(block.firstRow, block.lastRow);
  if (block.firstColumn > block.lastColumn)
    std::swap(block.firstColumn, block.lastColumn);
  return block;
}

namespace {

// Writes a column's letters at out (at most 7, for any int32_t); the end.
char *writeColumnLetters(char *out, std::int32_t column) {
  char reversed[8];
  std::size_t count = 0;
  while (column > 0) {
    // There is no digit for zero, hence the column - 1 in both steps: 28 gives "B" and leaves 1,
    // which gives "A", and reversing makes "AB". Without it 26 would not come out as "Z".
    reversed[count++] = static_cast<char>('A' + (column - 1) % 26);
    column = (column - 1) / 26;
  }
  return std::reverse_copy(reversed, reversed + count, out);
}

// Writes "$B$2" at out (at most 20 characters); the end.
char *writeAbsoluteCell(char *out, std::int32_t row, std::int32_t column) {
  *out++ = '$';
  out = writeColumnLetters(out, column);
  *out++ = '$';
  // 11 characters hold any int32_t with its sign.
  return std::to_chars(out, out + 11, row).ptr;
}

} // namespace

std::string columnLetters(std::int32_t column) {
  char letters[8];
  return std::string(letters, writeColumnLetters(letters, column));
}

std::string absoluteAddress(const CellBlock &block) {
  // Two cells of at most 20 characters and a colon need 41.
  char text[48];
  char *end = writeAbsoluteCell(text, block.firstRow, block.firstColumn);
  if (block.firstRow != block.lastRow || block.firstColumn != block.lastColumn) {
    *end++ = ':';
    end = writeAbsoluteCell(end, block.lastRow, block.lastColumn);
  }
  return std::string(text, end);
}

std::pair<std::string, std::string> splitSheetReference(const std::string &text) {
  // The sheet ends at the first "!" outside quotes: the address may hold one ("#REF!").
  std::size_t bang = std::string::npos;
  if (!text.empty() && text[0] == '\'') {
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (text[i] != '\'')
        continue;
      // A doubled quote stands for one quote within the name, so it does not end it.
      if (i + 1 < text.size() && text[i + 1] == '\'') {
        ++i;
        continue;
      }
      if (i + 1 < text.size() && text[i + 1] == '!')
        bang = i + 1;
      break;
    }
  } else {
    bang = text.find('!');
  }
  // Also reached when a closing quote is not followed by "!"; the whole text is then the address.
  if (bang == std::string::npos)
    return {std::string(), text};
  std::string sheet = text.substr(0, bang);
  if (sheet.size() >= 2 && sheet.front() == '\'' && sheet.back() == '\'') {
    sheet = sheet.substr(1, sheet.size() - 2);
    std::string unquoted;
    for (std::size_t i = 0; i < sheet.size(); ++i) {
      unquoted += sheet[i];
      // Skips the second of two quotes: "'It''s'!A1" gives the sheet "It's" and the address "A1".
      if (sheet[i] == '\'' && i + 1 < sheet.size() && sheet[i + 1] == '\'')
        ++i;
    }
    sheet = unquoted;
  }
  return {sheet, text.substr(bang + 1)};
}

} // namespace office
