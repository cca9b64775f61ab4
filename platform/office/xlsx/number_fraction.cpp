/*
 * Writes a number as a fraction, with or without a whole number in front. formatFraction first
 * locates the whole-number, numerator and denominator placeholders around the first slash, then
 * computes the values, and finally walks the tokens again to write each part in its place. The
 * denominator is either fixed by the code or found by searching for the closest fraction that fits
 * the placeholders. isFraction must have accepted the section beforehand.
 */
#include "platform/office/xlsx/number_fraction.h"

#include "platform/office/xlsx/number_digits.h"

#include <cmath>
#include <cstdlib>

namespace office {

namespace {

// Best fraction num/den of x (0 <= x < 1) with den <= maxDenominator.
std::pair<long, long> nearestFraction(double x, long maxDenominator) {
  // Starts from 0/1, whose error is x itself.
  long bestNum = 0, bestDen = 1;
  double bestError = x;
  for (long den = 1; den <= maxDenominator; ++den) {
    // The numerator can reach the denominator: 0.99 with denominators up to 9 gives 1/1, which
    // formatFraction carries into the whole number.
    const long num = std::lround(x * static_cast<double>(den));
    const double error = std::fabs(x - static_cast<double>(num) / static_cast<double>(den));
    // The margin keeps rounding noise from replacing a fraction by an equal one with a larger
    // denominator, so 0.5 stays 1/2 and does not become 2/4.
    if (error < bestError - 1e-12) {
      bestError = error;
      bestNum = num;
      bestDen = den;
    }
  }
  return {bestNum, bestDen};
}

} // namespace

bool isFraction(const Section &section) {
  const auto &tokens = section.tokens;
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Slash) {
      // Only the first slash is judged. Placeholders may stand anywhere before or after it, with
      // other text in between.
      bool digitBefore = false, digitAfter = false;
      for (std::size_t j = 0; j < i; ++j)
        digitBefore = digitBefore || tokens[j].kind == TokenKind::Digit;
      for (std::size_t j = i + 1; j < tokens.size(); ++j)
        digitAfter = digitAfter || tokens[j].kind == TokenKind::Digit;
      // The parser makes placeholders of 0, # and ? only, so a denominator such as 8 or 16 arrives
      // as a literal.
      if (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Literal &&
          tokens[i + 1].text[0] >= '1' && tokens[i + 1].text[0] <= '9')
        digitAfter = true;
      return digitBefore && digitAfter;
    }
  return false;
}

std::string formatFraction(double value, const Section &section) {
  const auto &tokens = section.tokens;
  std::size_t slash = 0;
  // Has no bound of its own and relies on the section having a slash.
  while (tokens[slash].kind != TokenKind::Slash)
    ++slash;
  // Numerator: the last run of placeholders before the slash; the whole number: those before.
  std::size_t numeratorEnd = slash;
  while (numeratorEnd > 0 && tokens[numeratorEnd - 1].kind != TokenKind::Digit)
    --numeratorEnd;
  // In "# ?/?" the tokens are #, a space, ?, the slash and ?. The numerator is then token 2, the
  // whole number ends at 1, and the denominator is token 4.
  std::size_t numeratorStart = numeratorEnd;
  while (numeratorStart > 0 && tokens[numeratorStart - 1].kind == TokenKind::Digit)
    --numeratorStart;
  std::string integerPlaceholders, numeratorPlaceholders, denominatorPlaceholders;
  std::size_t integerEnd = 0; // one past the last whole-number placeholder
  for (std::size_t i = 0; i < numeratorStart; ++i)
    if (tokens[i].kind == TokenKind::Digit) {
      integerPlaceholders.push_back(tokens[i].digit());
      integerEnd = i + 1;
    }
  for (std::size_t i = numeratorStart; i < numeratorEnd; ++i)
    numeratorPlaceholders.push_back(tokens[i].digit());
  // Denominator: a fixed number right after the slash, or the next run of placeholders.
  long fixedDenominator = 0;
  std::size_t denominatorStart = slash + 1;
  if (denominatorStart < tokens.size() && tokens[denominatorStart].kind == TokenKind::Literal &&
      tokens[denominatorStart].text[0] >= '1' && tokens[denominatorStart].text[0] <= '9')
    fixedDenominator = std::strtol(tokens[denominatorStart].text.c_str(), nullptr, 10);
  // Skips any text between the slash and the first denominator placeholder.
  while (fixedDenominator == 0 && denominatorStart < tokens.size() &&
         tokens[denominatorStart].kind != TokenKind::Digit)
    ++denominatorStart;
  // A fixed denominator is the single literal token after the slash, so the fraction ends right
  // behind it.
  std::size_t denominatorEnd = fixedDenominator > 0 ? slash + 2 : denominatorStart;
  while (fixedDenominator == 0 && denominatorEnd < tokens.size() &&
         tokens[denominatorEnd].kind == TokenKind::Digit)
    denominatorPlaceholders.push_back(tokens[denominatorEnd++].digit());

  const double magnitude = std::fabs(value);
  const bool hasInteger = !integerPlaceholders.empty();
  double whole = hasInteger ? std::floor(magnitude) : 0;
  const double part = magnitude - whole;
  // Without a whole number the numerator takes the whole value, so it stays a double.
  double numerator = 0;
  long denominator = 1;
  if (fixedDenominator > 0) {
    denominator = fixedDenominator;
    // A fixed denominator is not reduced: 0.5 under "?/8" gives 4/8.
    numerator = std::round(part * static_cast<double>(denominator));
  } else {
    // The number of placeholders limits the denominator: two allow up to 99. More than four count
    // as four, which bounds the search at 9999.
    const std::size_t digits = std::clamp<std::size_t>(denominatorPlaceholders.size(), 1, 4);
    long maxDenominator = 1;
    for (std::size_t i = 0; i < digits; ++i)
      maxDenominator *= 10;
    // The search handles only the part below 1, and the whole units are added back to the
    // numerator. For 2.5 under "?/?" it finds 1/2, and 1 + 2 * 2 gives 5/2.
    auto [num, den] = nearestFraction(part - std::floor(part), maxDenominator - 1);
    numerator = static_cast<double>(num) + std::floor(part) * static_cast<double>(den);
    denominator = den;
  }
  // Rounding can fill up the fraction: 2.99 under "# ?/?" has the part 0.99, found as 1/1, which
  // becomes 3 with a numerator of 0.
  if (hasInteger && numerator >= static_cast<double>(denominator)) {
    const double carried = std::floor(numerator / static_cast<double>(denominator));
    whole += carried;
    numerator -= carried * static_cast<double>(denominator);
  }

  auto contains = [](const std::string &placeholders, char c) {
    return std::find(placeholders.begin(), placeholders.end(), c) != placeholders.end();
  };
  // A zero numerator hides the fraction, unless there is no whole number to show instead or a 0
  // placeholder demands the digit.
  const bool fractionShown = !hasInteger || numerator != 0 || contains(numeratorPlaceholders, '0');
  const bool anyQuestion = contains(integerPlaceholders, '?') ||
                           contains(numeratorPlaceholders, '?') ||
                           contains(denominatorPlaceholders, '?');

  std::string wholeDigits = whole == 0 ? std::string() : roundDigits(whole, 0).integer;
  // A zero whole number shows when nothing else would, or for a zero value under '?'.
  if (hasInteger && wholeDigits.empty() &&
      (!fractionShown || (magnitude == 0 && integerPlaceholders.back() != '#')))
    wholeDigits = "0";
  const auto integerTexts = fillIntegerPlaceholders(wholeDigits, integerPlaceholders, false);
  // Texts of blanks alone do not count as a whole number.
  const bool integerShown =
      std::any_of(integerTexts.begin(), integerTexts.end(), [](const std::string &text) {
        return text.find_first_not_of(' ') != std::string::npos;
      });
  const auto numeratorTexts =
      fillIntegerPlaceholders(wholeNumberDigits(numerator), numeratorPlaceholders, false);
  std::string denominatorText = std::to_string(denominator);
  if (contains(denominatorPlaceholders, '0')) {
    if (denominatorText.size() < denominatorPlaceholders.size())
      denominatorText.insert(0, denominatorPlaceholders.size() - denominatorText.size(), '0');
  } else {
    for (std::size_t i = denominatorText.size(); i < denominatorPlaceholders.size(); ++i)
      if (denominatorPlaceholders[i] == '?')
        denominatorText += ' ';
  }

  // These two decide whether the gap before the numerator keeps its width when no whole number
  // shows: for 0.5 the space stays under "# ?/?" and goes under "# #/#".
  const char lastIntegerPlaceholder = hasInteger ? integerPlaceholders.back() : '#';
  const char firstNumeratorPlaceholder =
      numeratorPlaceholders.empty() ? '#' : numeratorPlaceholders.front();
  std::string out;
  // The indexes advance once per placeholder token, in the order in which the placeholder strings
  // were collected above.
  std::size_t integerIndex = 0, numeratorIndex = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token &token = tokens[i];
    // The range starts right after the last whole-number placeholder, so it includes the gap. Thus
    // 5 under "# ?/?" is followed by four blanks, and under "# #/#" by nothing.
    const bool inFraction = i >= integerEnd && i < denominatorEnd;
    if (inFraction && !fractionShown) {
      // The fraction's place: spaces when a '?' asks to keep it, else nothing.
      if (anyQuestion)
        out.append(token.kind == TokenKind::Digit ? 1 : token.text.size(), ' ');
      continue;
    }
    // The first denominator placeholder writes the whole denominator, and the others write
    // nothing.
    if (token.kind == TokenKind::Digit) {
      if (i < numeratorStart)
        out += integerTexts[integerIndex++];
      else if (i < numeratorEnd)
        out += numeratorTexts[numeratorIndex++];
      else if (i == denominatorStart)
        out += denominatorText;
    } else if (token.kind == TokenKind::Slash) {
      out += '/';
    } else if (hasInteger && i >= integerEnd && i < numeratorStart && !integerShown) {
      // The text between the whole number and the numerator goes with the whole number.
      if (lastIntegerPlaceholder == '?' || firstNumeratorPlaceholder == '?')
        out.append(token.text.size(), ' ');
    } else if (token.kind == TokenKind::Literal || token.kind == TokenKind::Percent ||
               token.kind == TokenKind::Comma || token.kind == TokenKind::Point) {
      out += token.text;
    }
  }
  return out;
}
} // namespace office
