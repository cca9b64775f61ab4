/*
 * Converts between absolute A1 references and row and column numbers. The two range parsers only
 * find where a reference starts; one shared parser then reads the letters and hands the digits to
 * the row parser. Building an address goes the other way, for columns of one or two letters.
 */
#include "src/model/cell_reference.h"

#include "platform/classlib/message_box.h"

#include <climits>

namespace {

constexpr int kLettersInAlphabet = 26;
constexpr int kLastTwoLetterColumn = kLettersInAlphabet * (kLettersInAlphabet + 1); // ZZ

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int letterValue(char c) { return c - 64; }

// The row as atoi reads it (blanks, sign, digits; 0 without digits); false when it overflows.
bool parseRow(std::string_view text, int &row) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so the value is at most INT_MAX before the next multiplication and
    // long long cannot overflow.
    if (value > INT_MAX)
      return false;
  }
  row = static_cast<int>(negative ? -value : value);
  return true;
}

// The reference that starts the text.
int parseReference(std::string_view reference, int &row, int &column) {
  if (reference.size() < 3 || reference[0] != '$' || !isAsciiLetter(reference[1]))
    return 0;
  column = letterValue(reference[1]);
  std::size_t rowStart = 3;
  if (reference[2] != '$') {
    if (!isAsciiLetter(reference[2]) || reference.size() < 4 || reference[3] != '$')
      return 0;
    // $AB$120 gives 1 * 26 + 2 = 28, and its row starts at index 4.
    column = column * kLettersInAlphabet + letterValue(reference[2]);
    rowStart = 4;
  }
  // The row ends at the first character that is no digit, so $B$2:$C$5 gives row 2.
  return parseRow(reference.substr(rowStart), row) ? 1 : 0;
}

} // namespace

int ParseRangeStart(std::string_view range, int &row, int &column) {
  const auto dollar = range.find('$');
  if (dollar == std::string_view::npos)
    return 0;
  return parseReference(range.substr(dollar), row, column);
}

int ParseRangeEnd(std::string_view range, int &row, int &column) {
  const auto colon = range.find(':');
  if (colon == std::string_view::npos)
    return 0;
  return parseReference(range.substr(colon + 1), row, column);
}

std::string CellAddress(int row, int column) {
  if (row < 1 || column < 1 || column > kLastTwoLetterColumn) {
    classlib::AfxMessageBox("The row index and column index should be a positive number.",
                            classlib::kMbOk);
    return {};
  }
  std::string address = "$";
  // Columns count from 1, so one is taken off before dividing: 52 gives 51 / 26 = 1 and 51 % 26 =
  // 25, hence AZ.
  if (column > kLettersInAlphabet)
    address += static_cast<char>(64 + (column - 1) / kLettersInAlphabet);
  address += static_cast<char>('A' + (column - 1) % kLettersInAlphabet);
  address += '$';
  address += std::to_string(row);
  return address;
}
