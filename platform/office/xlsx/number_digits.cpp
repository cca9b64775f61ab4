/*
 * Turns doubles into digit strings and lays them out under the placeholders of a format section.
 * Rounding goes through roundDigits, which returns integer and fraction digits without a sign.
 * formatPlainNumber and formatScientific walk the tokens twice: first to collect placeholders,
 * then to write the prepared text of each one in the same order. Both passes must therefore assign
 * a digit token to the same part, or the indexes run out of step. formatGeneral has no
 * placeholders and chooses between decimal and scientific form by width.
 */
#include "platform/office/xlsx/number_digits.h"

#include "platform/office/xlsx/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace office {

namespace {

// A result of 0 means that nothing is written, as for '#'.
char padFor(char placeholder) { return placeholder == '0' ? '0' : placeholder == '?' ? ' ' : 0; }

} // namespace

// Rounds half up on the 15 significant decimal digits and not on the binary value, so 1.005 to two
// decimals gives 1.01 although the stored double lies slightly below it. The fraction has exactly
// `decimals` characters, and decimals must not be negative. The integer part carries no leading
// zeros and is empty below 1.
RoundedDigits roundDigits(double value, int decimals) {
  value = std::fabs(value);
  RoundedDigits result;
  // Zero has no usable exponent, and infinity or NaN would not print as digits; they give an empty
  // integer part and a fraction of zeros.
  if (value == 0 || !std::isfinite(value)) {
    result.fraction.assign(static_cast<std::size_t>(decimals), '0');
    return result;
  }
  // As "%.14e" prints it: d.dddddddddddddde+XX.
  char buffer[40];
  const char *end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
  std::string digits;
  // The layout is fixed: one digit, the point, 14 digits at 2 to 15, 'e' at 16, the sign at 17 and
  // the exponent from 18.
  digits += buffer[0];
  digits.append(buffer + 2, 14);
  // The exponent's sign, then its digits.
  int exponent = 0;
  // from_chars does not accept a plus sign, so the sign is read separately.
  std::from_chars(buffer + 18, end, exponent);
  // 1234 has exponent 3 and gives 4; 0.05 has exponent -2 and gives -1, meaning one zero between
  // the point and the first digit.
  int pointPosition = (buffer[17] == '-' ? -exponent : exponent) + 1; // digits before the point
  const long keep = static_cast<long>(pointPosition) + decimals;
  // The first digit lies at least two places beyond the last one kept, so the value cannot round
  // up: 0.004 to one decimal is 0.0. With keep at 0 it still can: 0.05 to one decimal becomes 0.1
  // through the carry below.
  if (keep < 0) {
    result.fraction.assign(static_cast<std::size_t>(decimals), '0');
    return result;
  }
  if (static_cast<std::size_t>(keep) < digits.size()) {
    const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
      long at = keep - 1;
      while (at >= 0 && digits[static_cast<std::size_t>(at)] == '9')
        digits[static_cast<std::size_t>(at--)] = '0';
      if (at >= 0) {
        ++digits[static_cast<std::size_t>(at)];
      } else {
        // The carry ran past the first digit, so the number gains a place: 9.99 to one decimal
        // goes from "99" to "00" to "100", with the point now after two digits.
        digits.insert(digits.begin(), '1');
        ++pointPosition;
      }
    }
  }
  // Writes out the zeros after the point, so that the cuts below can count from position 0: 0.005
  // to three decimals turns "5" into "005".
  if (pointPosition < 0) {
    digits.insert(0, static_cast<std::size_t>(-pointPosition), '0');
    pointPosition = 0;
  }
  const std::size_t needed = static_cast<std::size_t>(pointPosition + decimals);
  if (digits.size() < needed)
    digits.resize(needed, '0');
  result.integer = digits.substr(0, static_cast<std::size_t>(pointPosition));
  result.fraction =
      digits.substr(static_cast<std::size_t>(pointPosition), static_cast<std::size_t>(decimals));
  const std::size_t firstNonZero = result.integer.find_first_not_of('0');
  result.integer.erase(0, firstNonZero == std::string::npos ? result.integer.size() : firstNonZero);
  return result;
}

// roundDigits leaves zero with an empty integer part, so the "0" is supplied here.
std::string wholeNumberDigits(double value) {
  const std::string digits = roundDigits(value, 0).integer;
  return digits.empty() ? "0" : digits;
}

// Returns one text per placeholder, so that literals between placeholders can be written in their
// places. Digits beyond the placeholders go to the first one. With "###0", thousands and digits
// 1234567, the texts are "1,234,", "5", "6" and "7".
std::vector<std::string> fillIntegerPlaceholders(const std::string &digits,
                                                 const std::string &placeholders, bool thousands) {
  const std::size_t count = placeholders.size();
  std::vector<std::string> texts(count);
  if (count == 0)
    return texts;
  const std::size_t width = std::max(count, digits.size());
  const std::size_t padding = width - digits.size();
  const std::size_t overflow = width - count; // extra cells of the first placeholder
  for (std::size_t cell = 0; cell < width; ++cell) {
    const std::size_t owner = cell <= overflow ? 0 : cell - overflow;
    char produced = 0;
    // Cells left of the number show their placeholder's padding: 5 under "000" gives 0, 0, 5.
    if (cell < padding)
      produced = padFor(placeholders[owner]);
    else
      produced = digits[cell - padding];
    if (produced != 0)
      texts[owner] += produced;
    // A separator follows a cell with a multiple of three cells to its right. After a '?' blank it
    // becomes a space to keep columns aligned, and after an empty '#' it is left out.
    if (thousands && cell + 1 < width && (width - 1 - cell) % 3 == 0) {
      if (produced == ' ')
        texts[owner] += ' ';
      else if (produced != 0)
        texts[owner] += ',';
    }
  }
  return texts;
}

namespace {

// Fraction digits under their placeholders: trailing zeros drop for '#' and become spaces for
// '?'.
std::vector<std::string> fillDecimalPlaceholders(const std::string &digits,
                                                 const std::string &placeholders) {
  std::vector<std::string> texts(placeholders.size());
  // Runs from the right until a nonzero digit or a '0' placeholder; from there on every digit is
  // kept. The digits 50 under "0#" give "5" and an empty text. The digits must be as many as the
  // placeholders, which roundDigits ensures.
  bool trimming = true;
  for (std::size_t k = placeholders.size(); k-- > 0;) {
    const char digit = digits[k];
    if (trimming && digit == '0' && placeholders[k] != '0') {
      if (placeholders[k] == '?')
        texts[k].assign(1, ' ');
      continue;
    }
    trimming = false;
    texts[k].assign(1, digit);
  }
  return texts;
}

// How each comma of a number section acts.
enum class CommaRole { Literal, Thousands, Scale };

// In "#,##0,," the first comma separates thousands and the last two each divide by 1000. A comma
// before the first digit, or in a run that follows something other than a digit, stays literal.
// The function only raises thousands and scaleCount, so the caller sets their starting values.
std::vector<CommaRole> commaRoles(const std::vector<Token> &tokens, bool &thousands,
                                  int &scaleCount) {
  std::vector<CommaRole> roles(tokens.size(), CommaRole::Literal);
  bool seenDigit = false;
  bool inInteger = true;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token &token = tokens[i];
    if (token.kind == TokenKind::Digit)
      seenDigit = true;
    if (token.kind == TokenKind::Point || token.kind == TokenKind::Exponent)
      inInteger = false;
    if (token.kind != TokenKind::Comma || !seenDigit)
      continue;
    // Commas in a row are judged as one run, by what stands directly after and before it.
    std::size_t next = i + 1;
    while (next < tokens.size() && tokens[next].kind == TokenKind::Comma)
      ++next;
    if (inInteger && next < tokens.size() && tokens[next].kind == TokenKind::Digit) {
      roles[i] = CommaRole::Thousands;
      thousands = true;
    } else {
      std::size_t previous = i;
      while (previous > 0 && tokens[previous - 1].kind == TokenKind::Comma)
        --previous;
      if (previous > 0 && tokens[previous - 1].kind == TokenKind::Digit) {
        roles[i] = CommaRole::Scale;
        ++scaleCount;
      }
    }
  }
  return roles;
}

} // namespace

std::string formatPlainNumber(double value, const Section &section) {
  const auto &tokens = section.tokens;
  bool thousands = false;
  int scaleCount = 0;
  const std::vector<CommaRole> roles = commaRoles(tokens, thousands, scaleCount);
  // Percent and scaling must come before rounding, since they move the digits that the
  // placeholders show: 0.125 under "0.0%" is rounded as 12.5.
  for (const Token &token : tokens)
    if (token.kind == TokenKind::Percent)
      value *= 100;
  for (int i = 0; i < scaleCount; ++i)
    value /= 1000;

  std::string integerPlaceholders, decimalPlaceholders;
  bool afterPoint = false;
  for (const Token &token : tokens) {
    if (token.kind == TokenKind::Point)
      afterPoint = true;
    else if (token.kind == TokenKind::Digit)
      (afterPoint ? decimalPlaceholders : integerPlaceholders).push_back(token.digit());
  }
  // Both parts come from one rounding, so a carry out of the decimals reaches the integer digits.
  const RoundedDigits rounded = roundDigits(value, static_cast<int>(decimalPlaceholders.size()));
  const auto integerTexts =
      fillIntegerPlaceholders(rounded.integer, integerPlaceholders, thousands);
  const auto decimalTexts = fillDecimalPlaceholders(rounded.fraction, decimalPlaceholders);

  std::string out;
  std::size_t integerIndex = 0, decimalIndex = 0;
  bool pointSeen = false;
  bool integerWritten = integerPlaceholders.empty();
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token &token = tokens[i];
    switch (token.kind) {
    case TokenKind::Digit:
      out += pointSeen ? decimalTexts[decimalIndex++] : integerTexts[integerIndex++];
      break;
    case TokenKind::Point:
      if (!integerWritten && integerIndex == 0 && !rounded.integer.empty())
        out += rounded.integer; // a format without integer placeholders still shows them
      integerWritten = true;
      pointSeen = true;
      out += '.';
      break;
    case TokenKind::Comma:
      // The other commas have already acted, through the separators in integerTexts or the
      // division above.
      if (roles[i] == CommaRole::Literal)
        out += ',';
      break;
    case TokenKind::General:
      // Unlike the placeholder digits, this text carries the sign of the value.
      out += formatGeneral(value);
      break;
    case TokenKind::Percent:
    case TokenKind::Literal:
    case TokenKind::Slash:
      out += token.text;
      break;
    case TokenKind::TextAt:
    case TokenKind::Exponent:
    case TokenKind::Date:
    case TokenKind::Elapsed:
    case TokenKind::AmPm:
      break;
    }
  }
  return out;
}

// Scales the magnitude by a power of ten, rounds the mantissa and fills mantissa and exponent
// placeholders separately. 12345 under "00.0E+00" gives 12.3E+03. The sign of the value is not
// written.
std::string formatScientific(double value, const Section &section) {
  const auto &tokens = section.tokens;
  std::string integerPlaceholders, decimalPlaceholders, exponentPlaceholders;
  int part = 0; // 0 integer, 1 decimals, 2 exponent
  std::string exponentSign = "+";
  for (const Token &token : tokens) {
    if (token.kind == TokenKind::Point && part == 0)
      part = 1;
    else if (token.kind == TokenKind::Exponent) {
      part = 2;
      exponentSign = token.text;
    } else if (token.kind == TokenKind::Digit)
      (part == 0   ? integerPlaceholders
       : part == 1 ? decimalPlaceholders
                   : exponentPlaceholders)
          .push_back(token.digit());
  }
  const int integerCount = std::max<int>(1, static_cast<int>(integerPlaceholders.size()));
  // With a '#' among several integer placeholders, the exponent moves in steps of their count:
  // 12345 under "##0.0E+0" gives 12.3E+3.
  const bool engineering = std::find(integerPlaceholders.begin(), integerPlaceholders.end(), '#') !=
                               integerPlaceholders.end() &&
                           integerCount > 1;
  const double magnitude = std::fabs(value);
  int exponent = 0;
  RoundedDigits mantissa;
  const int decimals = static_cast<int>(decimalPlaceholders.size());
  // Zero has no logarithm, so it keeps exponent 0.
  if (magnitude != 0) {
    const int e = static_cast<int>(std::floor(std::log10(magnitude)));
    auto chooseExponent = [&](int leading) {
      // Dividing as double and then flooring keeps negative exponents stepping down: for 0.05 and
      // three placeholders, -2 becomes -3 and the mantissa is 50.
      return engineering
                 ? static_cast<int>(std::floor(static_cast<double>(leading) / integerCount)) *
                       integerCount
                 : leading - integerCount + 1;
    };
    exponent = chooseExponent(e);
    mantissa = roundDigits(magnitude / std::pow(10.0, exponent), decimals);
    // Rounding can add an integer digit: 9.99 under "0.0E+00" becomes 10.0, so the exponent goes
    // up by one and the result is 1.0E+01.
    if (!engineering && static_cast<int>(mantissa.integer.size()) > integerCount) {
      exponent = chooseExponent(e + 1);
      mantissa = roundDigits(magnitude / std::pow(10.0, exponent), decimals);
    }
  } else {
    mantissa = roundDigits(0, decimals);
  }
  const auto integerTexts = fillIntegerPlaceholders(mantissa.integer, integerPlaceholders, false);
  const auto decimalTexts = fillDecimalPlaceholders(mantissa.fraction, decimalPlaceholders);
  std::string exponentDigits = std::to_string(std::abs(exponent));
  const auto exponentTexts = fillIntegerPlaceholders(exponentDigits, exponentPlaceholders, false);

  std::string out;
  std::size_t indexes[3] = {0, 0, 0};
  part = 0;
  for (const Token &token : tokens) {
    switch (token.kind) {
    case TokenKind::Digit:
      out += part == 0   ? integerTexts[indexes[0]++]
             : part == 1 ? decimalTexts[indexes[1]++]
                         : exponentTexts[indexes[2]++];
      break;
    case TokenKind::Point:
      if (part == 0)
        part = 1;
      out += '.';
      break;
    case TokenKind::Exponent:
      part = 2;
      out += 'E';
      // A minus is written for a negative exponent whatever the format says; a plus appears only
      // when the token's text is "+".
      if (exponent < 0)
        out += '-';
      else if (exponentSign == "+")
        out += '+';
      break;
    case TokenKind::Literal:
    case TokenKind::Percent:
    case TokenKind::Slash:
    case TokenKind::Comma:
      out += token.text;
      break;
    default:
      break;
    }
  }
  return out;
}
// Tries the decimal form first and falls back to scientific when the number does not fit in
// maxDigits characters or would lose digits. The point counts towards that width, the minus sign
// does not.
std::string formatGeneral(double value, int maxDigits) {
  if (!std::isfinite(value))
    return "#NUM!";
  if (value == 0)
    return "0";
  const std::string sign = value < 0 ? "-" : "";
  const double magnitude = std::fabs(value);
  const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));

  // Decimal form: as many decimals as fit.
  std::string decimal;
  int decimalSignificant = 0;
  if (exponent < maxDigits) {
    const int integerDigits = std::max(1, exponent + 1);
    // One character goes to the point. With maxDigits 11, a third gets nine decimals and fills the
    // width as 0.333333333.
    const int decimals = std::max(0, maxDigits - integerDigits - 1);
    RoundedDigits digits = roundDigits(magnitude, decimals);
    if (static_cast<int>(digits.integer.size()) <= maxDigits) {
      while (!digits.fraction.empty() && digits.fraction.back() == '0')
        digits.fraction.pop_back();
      decimal = digits.integer.empty() ? "0" : digits.integer;
      if (!digits.fraction.empty())
        decimal += "." + digits.fraction;
      const std::string all = digits.integer + digits.fraction;
      const std::size_t first = all.find_first_not_of('0');
      // Leading zeros do not count, so 0.00012 shows two significant digits.
      decimalSignificant = first == std::string::npos ? 0 : static_cast<int>(all.size() - first);
      if (static_cast<int>(decimal.size()) > maxDigits)
        decimal.clear();
    }
  }

  // From 1 up, a decimal form that fits and shows a digit wins over the scientific one.
  if (exponent >= 0 && !decimal.empty() && decimalSignificant >= 1)
    return sign + decimal;

  // Scientific form: d.ddddE+XX within the width.
  const int exponentWidth = std::abs(exponent) >= 100 ? 3 : 2;
  // The 4 covers the leading digit, the point, the 'E' and its sign.
  const int mantissaDecimals = std::max(0, maxDigits - 4 - exponentWidth);
  RoundedDigits mantissa = roundDigits(magnitude / std::pow(10.0, exponent), mantissaDecimals);
  int shownExponent = exponent;
  // The mantissa rounded up to 10, so it is taken again with the next exponent to keep one digit
  // before the point.
  if (mantissa.integer.size() > 1) {
    ++shownExponent;
    mantissa = roundDigits(magnitude / std::pow(10.0, shownExponent), mantissaDecimals);
  }
  while (!mantissa.fraction.empty() && mantissa.fraction.back() == '0')
    mantissa.fraction.pop_back();
  std::string scientific = mantissa.integer.empty() ? "0" : mantissa.integer;
  if (!mantissa.fraction.empty())
    scientific += "." + mantissa.fraction;
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "E%c%02d", shownExponent < 0 ? '-' : '+',
                std::abs(shownExponent));
  scientific += exponentText;
  const int scientificSignificant =
      static_cast<int>(mantissa.integer.size() + mantissa.fraction.size());

  // Below 1 the decimal form stays only if it shows as many significant digits as the scientific
  // one. With maxDigits 11, 0.00012 stays decimal, while 0.0000123456789 would show five digits
  // against six and becomes 1.23457E-05. A value that rounds to a bare "0" has no significant
  // digit and goes scientific as well.
  if (!decimal.empty() && decimalSignificant >= std::min(scientificSignificant, 1) &&
      (exponent >= 0 || decimalSignificant >= scientificSignificant))
    return sign + decimal;
  return sign + scientific;
}

} // namespace office
