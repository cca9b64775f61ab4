#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace office {

// Where the rows of a worksheet part lie, cut between whole rows into pieces of about
// pieceBytes, so that each piece can be parsed alone and its nodes let go before the next.
struct SheetDataPieces {
  std::size_t startTag = 0;           // the "<" of the first <sheetData> under the root
  std::size_t contentBegin = 0;       // just past that start tag
  std::size_t contentEnd = 0;         // the "<" of its end tag
  std::vector<std::size_t> pieceEnds; // ascending, the last one contentEnd
};

// The pieces of a part plain enough to be cut without parsing it: none when the part has no
// sheet data with content under its root, or its content holds a NUL, a comment, a CDATA
// section, a document type or a processing instruction. Pieces end after the end tag of a row;
// they are a guess at the structure that the parser confirms: each a run of whole elements.
std::optional<SheetDataPieces> findSheetDataPieces(std::string_view part, std::size_t pieceBytes);

} // namespace office
