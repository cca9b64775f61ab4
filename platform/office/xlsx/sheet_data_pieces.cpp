#include "platform/office/xlsx/sheet_data_pieces.h"

#include <algorithm>
#include <functional>
#include <string>

namespace office {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

struct Tag {
  enum class Kind { Start, End, Empty } kind;
  std::string_view name; // empty for an end tag
  std::size_t end;       // just past its ">"
};

// The element tag at part[at] == '<'; none for other markup or a tag that does not end.
std::optional<Tag> readTag(std::string_view part, std::size_t at) {
  std::size_t i = at + 1;
  if (i >= part.size() || part[i] == '!' || part[i] == '?')
    return std::nullopt;
  if (part[i] == '/') {
    const std::size_t close = part.find('>', i);
    if (close == std::string_view::npos)
      return std::nullopt;
    return Tag{Tag::Kind::End, {}, close + 1};
  }
  const std::size_t nameBegin = i;
  while (i < part.size() && !isSpace(part[i]) && part[i] != '/' && part[i] != '>')
    ++i;
  const std::string_view name = part.substr(nameBegin, i - nameBegin);
  while (i < part.size()) {
    const char c = part[i];
    if (c == '"' || c == '\'') {
      const std::size_t quote = part.find(c, i + 1);
      if (quote == std::string_view::npos)
        return std::nullopt;
      i = quote + 1;
    } else if (c == '>') {
      return Tag{Tag::Kind::Start, name, i + 1};
    } else if (c == '/' && i + 1 < part.size() && part[i + 1] == '>') {
      return Tag{Tag::Kind::Empty, name, i + 2};
    } else {
      ++i;
    }
  }
  return std::nullopt;
}

// As the reader matches names: without the prefix before the first colon.
std::string_view localPart(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The first <sheetData> with content under the root: where its start tag lies and ends.
std::optional<Tag> findSheetData(std::string_view part, std::size_t &at) {
  std::size_t depth = 0;
  for (;;) {
    at = part.find('<', at);
    if (at == std::string_view::npos)
      return std::nullopt;
    const std::optional<Tag> tag = readTag(part, at);
    if (!tag)
      return std::nullopt;
    if (tag->kind == Tag::Kind::End) {
      if (depth <= 1)
        return std::nullopt;
      --depth;
    } else if (depth == 1 && localPart(tag->name) == "sheetData") {
      if (tag->kind == Tag::Kind::Empty)
        return std::nullopt;
      return tag;
    } else if (tag->kind == Tag::Kind::Start) {
      ++depth;
    }
    at = tag->end;
  }
}

// Where needle first lies in text from the place from on; npos when nowhere. It skips ahead: most
// of a sheet's content is tags that begin as the needles do.
std::size_t findFrom(std::string_view text, std::string_view needle, std::size_t from) {
  const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                 std::boyer_moore_horspool_searcher(needle.begin(), needle.end()));
  return found == text.end() ? std::string_view::npos
                             : static_cast<std::size_t>(found - text.begin());
}

// Whether "<" and the mark open markup in the text ("<!" a comment, CDATA or document type, "<?"
// a processing instruction).
bool holdsOtherMarkup(std::string_view text, char mark) {
  for (std::size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + 1))
    if (at > 0 && text[at - 1] == '<')
      return true;
  return false;
}

} // namespace

std::optional<SheetDataPieces> findSheetDataPieces(std::string_view part, std::size_t pieceBytes) {
  std::size_t at = part.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  if (part.substr(at, 5) == "<?xml") {
    const std::size_t end = part.find("?>", at + 5);
    if (end == std::string_view::npos)
      return std::nullopt;
    at = end + 2;
  }
  const std::optional<Tag> sheetData = findSheetData(part, at);
  if (!sheetData)
    return std::nullopt;
  SheetDataPieces pieces;
  pieces.startTag = at;
  pieces.contentBegin = sheetData->end;
  // Its end and its rows' ends as the start tag names them, with the same prefix.
  const std::string_view name = sheetData->name;
  const std::string dataEnd = "</" + std::string(name);
  const std::string rowEnd =
      "</" + std::string(name.substr(0, name.size() - localPart(name).size())) + "row>";
  pieces.contentEnd = findFrom(part, dataEnd, pieces.contentBegin);
  if (pieces.contentEnd == std::string_view::npos)
    return std::nullopt;
  // A NUL, or markup other than elements, may be read otherwise in a piece than in the part.
  const std::string_view content =
      part.substr(pieces.contentBegin, pieces.contentEnd - pieces.contentBegin);
  if (content.find('\0') != std::string_view::npos || holdsOtherMarkup(content, '!') ||
      holdsOtherMarkup(content, '?'))
    return std::nullopt;
  for (std::size_t begin = pieces.contentBegin; pieces.contentEnd - begin > pieceBytes;) {
    const std::size_t found = findFrom(part, rowEnd, begin + pieceBytes);
    if (found == std::string_view::npos || found + rowEnd.size() >= pieces.contentEnd)
      break;
    begin = found + rowEnd.size();
    pieces.pieceEnds.push_back(begin);
  }
  pieces.pieceEnds.push_back(pieces.contentEnd);
  return pieces;
}

} // namespace office
