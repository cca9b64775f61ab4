/*
 * Turns a number or a text into what a cell shows under a format code. The code is parsed into
 * sections through a per-thread cache, one section is chosen by the value's sign or by bracketed
 * conditions, and that section goes to the date, scientific, fraction or plain formatter. Numbers
 * are formatted by magnitude, and the minus is added afterwards when the chosen section does not
 * express it itself. Texts take their own route, through the fourth section or the first one with
 * an @.
 */
#include "platform/office/xlsx/number_format.h"

#include "platform/office/xlsx/number_date.h"
#include "platform/office/xlsx/number_digits.h"
#include "platform/office/xlsx/number_format_code.h"
#include "platform/office/xlsx/number_fraction.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace office {

namespace {

// Ids 23 to 36 are not in the table, so looking them up gives an empty code. In the code of id 13
// the escaped question mark keeps the compiler from reading a trigraph.
struct BuiltinFormat {
  int id;
  const char *code;
};

// The formats every workbook has without listing them, by id.
constexpr BuiltinFormat kBuiltinFormats[] = {
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {5, "$#,##0_);($#,##0)"},
    {6, "$#,##0_);[Red]($#,##0)"},
    {7, "$#,##0.00_);($#,##0.00)"},
    {8, "$#,##0.00_);[Red]($#,##0.00)"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/??"},
    {14, "m/d/yyyy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "m/d/yyyy h:mm"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
    {42, "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
    {43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"?\?_);_(@_)"},
    {44, "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"?\?_);_(@_)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mmss.0"},
    {48, "##0.0E+0"},
    {49, "@"}};

// Expects the magnitude, since formatNumber puts the sign in front. The order of the tests decides
// mixed sections: one with both an exponent and a slash is written as scientific, not as a
// fraction.
std::string applyNumberSection(double value, const Section &section, bool date1904) {
  if (section.isDate())
    return formatDateTime(value, section, date1904);
  if (section.has(TokenKind::Exponent))
    return formatScientific(value, section);
  if (isFraction(section))
    return formatFraction(value, section);
  return formatPlainNumber(value, section);
}

// Each code is parsed once; a workbook has a few. The cache starts over when many were seen.
const std::vector<Section> &sectionsOf(std::string_view code) {
  constexpr std::size_t kMaxCachedCodes = 512;
  // Each thread has its own map, so no lock is needed. The transparent comparator lets find take
  // the string_view without building a string first.
  thread_local std::map<std::string, std::vector<Section>, std::less<>> parsed;
  if (const auto found = parsed.find(code); found != parsed.end())
    return found->second;
  // Clearing destroys the vectors that earlier calls returned by reference. A caller must be done
  // with its sections before another code is looked up on the same thread; plain insertions leave
  // them in place.
  if (parsed.size() >= kMaxCachedCodes)
    parsed.clear();
  return parsed.emplace(std::string(code), parseSections(code)).first->second;
}

// Colours and conditions add no tokens, so "[Red]General" still counts, while General followed by
// literal text has two tokens and does not.
bool showsOnlyGeneral(const Section &section) {
  return section.tokens.size() == 1 && section.tokens[0].kind == TokenKind::General;
}

} // namespace

std::string builtinNumberFormat(int id) {
  for (const BuiltinFormat &format : kBuiltinFormats)
    if (format.id == id)
      return format.code;
  return {};
}

std::string formatNumber(double value, std::string_view code, bool date1904) {
  // Settled first, so the comparisons with conditions and zero below never see a NaN.
  if (!std::isfinite(value))
    return "#NUM!";
  const std::vector<Section> &sections = sectionsOf(code);
  // Text-only sections (with @) do not take numbers; the first three others do.
  std::array<const Section *, 3> numberSections{};
  // Counts the sections kept, in the order of the code. For "0;@" only the first is kept, so
  // negative numbers use it too.
  std::size_t count = 0;
  for (const Section &section : sections)
    if (!section.has(TokenKind::TextAt) && count < numberSections.size())
      numberSections[count++] = &section;
  // A code such as "@" has no section for numbers, so the number is shown as General.
  if (count == 0)
    return formatGeneral(value);

  const Section *chosen = numberSections[0];
  bool withSign = true;
  // A condition in either of the first two sections replaces the usual split into positive,
  // negative and zero. A second section without a condition then takes what the first one refuses.
  const bool conditional = numberSections[0]->condition.has_value() ||
                           (count > 1 && numberSections[1]->condition.has_value());
  if (conditional) {
    if (numberSections[0]->condition && numberSections[0]->condition->holds(value)) {
      chosen = numberSections[0];
    } else if (count > 1 &&
               (!numberSections[1]->condition || numberSections[1]->condition->holds(value))) {
      chosen = numberSections[1];
    } else if (count > 2) {
      chosen = numberSections[2];
    }
    // A section chosen by a condition shows the sign only when its condition does not say it.
    withSign = value < 0 && !(chosen->condition && chosen->condition->op.find('<') == 0);
  } else if (value < 0 && count > 1) {
    chosen = numberSections[1];
    // The negative section carries its own marks: -5 under "0;(0)" is formatted as 5 between the
    // parentheses, without a minus.
    withSign = false;
  } else if (value == 0 && count > 2) {
    // Zero has its own section only when there are three; with fewer it uses the first.
    chosen = numberSections[2];
  }

  if (showsOnlyGeneral(*chosen))
    return formatGeneral(withSign ? value : std::fabs(value));
  if (chosen->isDate()) {
    if (value < 0)
      return std::string(); // Excel shows hashes for negative dates; the text itself is empty
    return formatDateTime(value, *chosen, date1904);
  }
  // The minus goes before the whole text, leading literals included, so -5 under "$0" reads "-$5".
  std::string text = applyNumberSection(std::fabs(value), *chosen, date1904);
  if (withSign && value < 0)
    text.insert(0, "-");
  return text;
}

std::string formatText(std::string_view text, std::string_view code) {
  const std::vector<Section> &sections = sectionsOf(code);
  const Section *textSection = nullptr;
  // With four sections the last one takes texts even when it has no @, in which case the text
  // itself is not shown.
  if (sections.size() >= 4)
    textSection = &sections[3];
  else
    for (const Section &section : sections)
      if (section.has(TokenKind::TextAt)) {
        textSection = &section;
        break;
      }
  if (textSection == nullptr) {
    // A single section of only literal text shows that text (as TEXT() does); others leave
    // the text as it is.
    if (sections.size() == 1 &&
        std::all_of(sections[0].tokens.begin(), sections[0].tokens.end(),
                    [](const Token &t) { return t.kind == TokenKind::Literal; }) &&
        !sections[0].tokens.empty()) {
      // addLiteral merges neighbouring literals, so a section of literals alone has exactly one
      // token.
      return sections[0].tokens[0].text;
    }
    return std::string(text);
  }
  std::string out;
  // Digit, date and other number tokens write nothing for a text.
  for (const Token &token : textSection->tokens) {
    if (token.kind == TokenKind::TextAt)
      out += text;
    else if (token.kind == TokenKind::Literal || token.kind == TokenKind::Comma ||
             token.kind == TokenKind::Point || token.kind == TokenKind::Percent ||
             token.kind == TokenKind::Slash)
      out += token.text;
  }
  return out;
}

// Index 0 always exists, because parseSections yields one section even for an empty code.
bool isDateFormat(std::string_view code) { return sectionsOf(code)[0].isDate(); }

} // namespace office
