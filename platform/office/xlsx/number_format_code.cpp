/*
 * Reads a number format code into sections of tokens. parseSections cuts the code at its
 * semicolons, and parseSection walks each piece from left to right, handing bracketed parts to
 * parseBracket, which may add a token, set the section's condition or ignore them. Nothing is
 * rejected: an unclosed quote or bracket runs to the end of its piece, and characters without a
 * meaning become literal text.
 */
#include "platform/office/xlsx/number_format_code.h"

#include "platform/win/text.h"

#include <cctype>
#include <cstdlib>

namespace office {

namespace {

// The position must not lie past the end of the text, or the unsigned subtraction wraps around.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size())
    return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// Joins neighbouring literals into one token. Other code relies on this: formatText returns the
// first token of an all-literal section, and the fraction code reads a fixed denominator such as
// 16 from a single token.
void addLiteral(std::vector<Token> &tokens, std::string_view text) {
  if (!tokens.empty() && tokens.back().kind == TokenKind::Literal)
    tokens.back().text += text;
  else
    tokens.push_back({TokenKind::Literal, std::string(text)});
}

void parseBracket(std::string_view content, Section &section) {
  if (content.empty())
    return;
  const char first = content[0];
  if (first == '$') {
    // [$€-407]: the currency text before the locale id.
    const std::size_t dash = content.find('-');
    // Without a dash the currency text runs to the closing bracket. With the dash right after the
    // dollar sign an empty literal is added.
    addLiteral(
        section.tokens,
        content.substr(1, dash == std::string_view::npos ? std::string_view::npos : dash - 1));
    return;
  }
  if (first == '<' || first == '>' || first == '=') {
    std::size_t opLength = 1;
    // Takes two-character operators whole: "[>=100]" gives the operator ">=" and the value 100.
    if (content.size() > 1 && (content[1] == '=' || content[1] == '>'))
      opLength = 2;
    Condition condition{std::string(content.substr(0, opLength)), 0};
    // Text that is not a number reads as 0.
    condition.value = std::atof(std::string(content.substr(opLength)).c_str());
    // The condition is kept beside the tokens and not among them; a later one in the same section
    // replaces it.
    section.condition = condition;
    return;
  }
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(first)));
  // Each character must be the same letter. "[mm]" is therefore elapsed minutes, while "[Magenta]"
  // also starts with m but falls through and is ignored.
  if ((lower == 'h' || lower == 'm' || lower == 's') &&
      std::all_of(content.begin(), content.end(), [lower](char c) {
        return std::tolower(static_cast<unsigned char>(c)) == lower;
      })) {
    section.tokens.push_back({TokenKind::Elapsed, std::string(content.size(), lower)});
    return;
  }
  // Colours and other switches do not show in the text.
}

Section parseSection(std::string_view code) {
  Section section;
  auto &tokens = section.tokens;
  std::size_t i = 0;
  while (i < code.size()) {
    const char c = code[i];
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == '"') {
      const std::size_t end = code.find('"', i + 1);
      const std::size_t stop = end == std::string_view::npos ? code.size() : end;
      addLiteral(tokens, code.substr(i + 1, stop - i - 1));
      // For an unclosed quote this lands one past the end, which simply ends the loop; the same
      // holds for brackets.
      i = stop + 1;
    } else if (c == '\\') {
      if (i + 1 < code.size()) {
        // Steps over a whole character, which may take several bytes, so that it is not cut in the
        // middle.
        const std::size_t length = win::characterLength(code, i + 1);
        addLiteral(tokens, code.substr(i + 1, length));
        i += 1 + length;
      } else {
        ++i;
      }
    } else if (c == '_') {
      // Stands for a gap as wide as the next character. The text gets one space whatever that
      // character is, and the character itself is skipped.
      addLiteral(tokens, " ");
      i += 1 + (i + 1 < code.size() ? win::characterLength(code, i + 1) : 0);
    } else if (c == '*') {
      // A fill character repeats to the cell's width; it adds nothing to the text itself.
      i += 1 + (i + 1 < code.size() ? win::characterLength(code, i + 1) : 0);
    } else if (c == '[') {
      const std::size_t end = code.find(']', i + 1);
      const std::size_t stop = end == std::string_view::npos ? code.size() : end;
      parseBracket(code.substr(i + 1, stop - i - 1), section);
      i = stop + 1;
    } else if (c == '0' || c == '#' || c == '?') {
      // One token for each placeholder, so that the formatters can give each its own digits.
      tokens.push_back({TokenKind::Digit, std::string(1, c)});
      ++i;
    } else if (c == '.') {
      tokens.push_back({TokenKind::Point, "."});
      ++i;
    } else if (c == ',') {
      tokens.push_back({TokenKind::Comma, ","});
      ++i;
    } else if (c == '%') {
      tokens.push_back({TokenKind::Percent, "%"});
      ++i;
    } else if (lower == 'e' && i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-')) {
      // An E without a sign after it is not an exponent and ends up as literal text.
      tokens.push_back({TokenKind::Exponent, std::string(1, code[i + 1])});
      i += 2;
    } else if (c == '/') {
      tokens.push_back({TokenKind::Slash, "/"});
      ++i;
    } else if (c == '@') {
      tokens.push_back({TokenKind::TextAt, "@"});
      ++i;
    } else if (startsWithNoCase(code, i, "am/pm")) {
      // Matched as a unit; read letter by letter it would give a literal, date runs and a slash.
      tokens.push_back({TokenKind::AmPm, "AM/PM"});
      i += 5;
    } else if (startsWithNoCase(code, i, "a/p")) {
      // Keeps the case of the code, unlike the longer form above.
      tokens.push_back({TokenKind::AmPm, std::string(code.substr(i, 3))});
      i += 3;
    } else if (startsWithNoCase(code, i, "general")) {
      tokens.push_back({TokenKind::General, "General"});
      i += 7;
    } else if (lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's') {
      // A run of the same letter is one token in lower case, so "MMM" becomes "mmm". Whether an m
      // means months or minutes is not decided here.
      std::size_t run = 1;
      while (i + run < code.size() &&
             std::tolower(static_cast<unsigned char>(code[i + run])) == lower)
        ++run;
      tokens.push_back({TokenKind::Date, std::string(run, lower)});
      i += run;
    } else {
      // The loop relies on this length being at least 1 to move on.
      const std::size_t length = win::characterLength(code, i);
      addLiteral(tokens, code.substr(i, length));
      i += length;
    }
  }
  return section;
}

} // namespace

std::vector<Section> parseSections(std::string_view code) {
  std::vector<Section> sections;
  std::size_t start = 0;
  bool quoted = false;
  bool bracket = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '\\' && !quoted) {
      // Skips the escaped character, so that an escaped semicolon does not split and an escaped
      // quote does not open a quotation. Inside quotes a backslash is ordinary text.
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == '[') {
      bracket = true;
    } else if (!quoted && c == ']') {
      bracket = false;
    } else if (!quoted && !bracket && c == ';') {
      sections.push_back(parseSection(code.substr(start, i - start)));
      start = i + 1;
    }
  }
  // Added even when nothing is left: an empty code gives one empty section, and "0;" gives two.
  sections.push_back(parseSection(code.substr(start)));
  return sections;
}

} // namespace office
