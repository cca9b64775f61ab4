#pragma once

#include <string>
#include <string_view>

// Absolute A1 references: "$", one or two column letters, "$", the row ($B$2, $AB$120).
// Column letters count from A = 1, two letters as first * 26 + second; a letter's value is its
// code minus 64 without changing case, so a lower-case letter gives a value above 26.

// The parsers answer 1 with the row and column, or 0; the column may already be written when the
// result is 0. They read nothing past the text and accept exactly the form above.

// The reference at the first "$" of the range text; 0 when the text is empty, holds no "$" or is
// malformed.
int ParseRangeStart(std::string_view range, int &row, int &column);

// The reference right after the first ":"; 0 when the text is empty, holds no ":", the ":" is not
// followed by "$", or the reference is malformed.
int ParseRangeEnd(std::string_view range, int &row, int &column);

// The absolute reference of a cell; an empty text and the class library's message box when the
// row or column is below 1 or the column lies past ZZ (702).
std::string CellAddress(int row, int column);
