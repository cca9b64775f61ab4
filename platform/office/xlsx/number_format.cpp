#include "platform/office/xlsx/number_format.h"

#include "platform/office/xlsx/serial_date.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace office {

namespace {

enum class TokenKind {
  Literal,
  Digit,    // 0 # ?
  Point,    // .
  Comma,    // ,
  Percent,  // %
  Exponent, // E+ E- (text holds the sign)
  Slash,    // /
  TextAt,   // @
  Date,     // y m d h s runs, lower case (text holds the run)
  Elapsed,  // [h] [mm] [ss] (text holds the run)
  AmPm,     // AM/PM (text "AM/PM"), A/P (text "A/P" or "a/p")
  General,
};

struct Token {
  TokenKind kind;
  std::string text;
  char digit() const { return text.empty() ? '#' : text[0]; }
};

struct Condition {
  std::string op;
  double value = 0;
  bool holds(double v) const {
    if (op == "<")
      return v < value;
    if (op == "<=")
      return v <= value;
    if (op == ">")
      return v > value;
    if (op == ">=")
      return v >= value;
    if (op == "<>")
      return v != value;
    return v == value;
  }
};

struct Section {
  std::vector<Token> tokens;
  std::optional<Condition> condition;
  bool has(TokenKind kind) const {
    return std::any_of(tokens.begin(), tokens.end(),
                       [kind](const Token &t) { return t.kind == kind; });
  }
  bool isDate() const { return has(TokenKind::Date) || has(TokenKind::Elapsed); }
};

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size())
    return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// Length of the UTF-8 sequence that starts at text[at].
std::size_t codePointLength(std::string_view text, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::min(length, text.size() - at);
}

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
    addLiteral(
        section.tokens,
        content.substr(1, dash == std::string_view::npos ? std::string_view::npos : dash - 1));
    return;
  }
  if (first == '<' || first == '>' || first == '=') {
    std::size_t opLength = 1;
    if (content.size() > 1 && (content[1] == '=' || content[1] == '>'))
      opLength = 2;
    Condition condition{std::string(content.substr(0, opLength)), 0};
    condition.value = std::atof(std::string(content.substr(opLength)).c_str());
    section.condition = condition;
    return;
  }
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(first)));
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
      i = stop + 1;
    } else if (c == '\\') {
      if (i + 1 < code.size()) {
        const std::size_t length = codePointLength(code, i + 1);
        addLiteral(tokens, code.substr(i + 1, length));
        i += 1 + length;
      } else {
        ++i;
      }
    } else if (c == '_') {
      addLiteral(tokens, " ");
      i += 1 + (i + 1 < code.size() ? codePointLength(code, i + 1) : 0);
    } else if (c == '*') {
      // A fill character repeats to the cell's width; it adds nothing to the text itself.
      i += 1 + (i + 1 < code.size() ? codePointLength(code, i + 1) : 0);
    } else if (c == '[') {
      const std::size_t end = code.find(']', i + 1);
      const std::size_t stop = end == std::string_view::npos ? code.size() : end;
      parseBracket(code.substr(i + 1, stop - i - 1), section);
      i = stop + 1;
    } else if (c == '0' || c == '#' || c == '?') {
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
      tokens.push_back({TokenKind::Exponent, std::string(1, code[i + 1])});
      i += 2;
    } else if (c == '/') {
      tokens.push_back({TokenKind::Slash, "/"});
      ++i;
    } else if (c == '@') {
      tokens.push_back({TokenKind::TextAt, "@"});
      ++i;
    } else if (startsWithNoCase(code, i, "am/pm")) {
      tokens.push_back({TokenKind::AmPm, "AM/PM"});
      i += 5;
    } else if (startsWithNoCase(code, i, "a/p")) {
      tokens.push_back({TokenKind::AmPm, std::string(code.substr(i, 3))});
      i += 3;
    } else if (startsWithNoCase(code, i, "general")) {
      tokens.push_back({TokenKind::General, "General"});
      i += 7;
    } else if (lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's') {
      std::size_t run = 1;
      while (i + run < code.size() &&
             std::tolower(static_cast<unsigned char>(code[i + run])) == lower)
        ++run;
      tokens.push_back({TokenKind::Date, std::string(run, lower)});
      i += run;
    } else {
      const std::size_t length = codePointLength(code, i);
      addLiteral(tokens, code.substr(i, length));
      i += length;
    }
  }
  return section;
}

std::vector<Section> parseSections(std::string_view code) {
  std::vector<Section> sections;
  std::size_t start = 0;
  bool quoted = false;
  bool bracket = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '\\' && !quoted) {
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
  sections.push_back(parseSection(code.substr(start)));
  return sections;
}

// |value| rounded to decimals places, with Excel's 15 significant digits: the integer digits
// (empty for zero) and exactly `decimals` fraction digits.
struct RoundedDigits {
  std::string integer;
  std::string fraction;
};

RoundedDigits roundDigits(double value, int decimals) {
  value = std::fabs(value);
  RoundedDigits result;
  if (value == 0 || !std::isfinite(value)) {
    result.fraction.assign(static_cast<std::size_t>(decimals), '0');
    return result;
  }
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);
  std::string digits;
  digits += buffer[0];
  digits.append(buffer + 2, 14);
  int pointPosition = std::atoi(buffer + 17) + 1; // digits before the decimal point
  const long keep = static_cast<long>(pointPosition) + decimals;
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
        digits.insert(digits.begin(), '1');
        ++pointPosition;
      }
    }
  }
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

// The decimal digits of a whole number of any size ("0" for zero), to 15 significant digits.
std::string wholeNumberDigits(double value) {
  const std::string digits = roundDigits(value, 0).integer;
  return digits.empty() ? "0" : digits;
}

char padFor(char placeholder) { return placeholder == '0' ? '0' : placeholder == '?' ? ' ' : 0; }

// Writes digits right-aligned into a group of placeholders (extra digits go to the first one),
// with thousands separators when asked. Returns, per placeholder, its text.
std::vector<std::string> fillIntegerPlaceholders(const std::string &digits,
                                                 const std::vector<char> &placeholders,
                                                 bool thousands) {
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
    if (cell < padding)
      produced = padFor(placeholders[owner]);
    else
      produced = digits[cell - padding];
    if (produced != 0)
      texts[owner] += produced;
    if (thousands && cell + 1 < width && (width - 1 - cell) % 3 == 0) {
      if (produced == ' ')
        texts[owner] += ' ';
      else if (produced != 0)
        texts[owner] += ',';
    }
  }
  return texts;
}

// Fraction digits under their placeholders: trailing zeros drop for '#' and become spaces for
// '?'.
std::vector<std::string> fillDecimalPlaceholders(const std::string &digits,
                                                 const std::vector<char> &placeholders) {
  std::vector<std::string> texts(placeholders.size());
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

std::string formatPlainNumber(double value, const Section &section) {
  const auto &tokens = section.tokens;
  bool thousands = false;
  int scaleCount = 0;
  const std::vector<CommaRole> roles = commaRoles(tokens, thousands, scaleCount);
  for (const Token &token : tokens)
    if (token.kind == TokenKind::Percent)
      value *= 100;
  for (int i = 0; i < scaleCount; ++i)
    value /= 1000;

  std::vector<char> integerPlaceholders, decimalPlaceholders;
  bool afterPoint = false;
  for (const Token &token : tokens) {
    if (token.kind == TokenKind::Point)
      afterPoint = true;
    else if (token.kind == TokenKind::Digit)
      (afterPoint ? decimalPlaceholders : integerPlaceholders).push_back(token.digit());
  }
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
      if (roles[i] == CommaRole::Literal)
        out += ',';
      break;
    case TokenKind::General:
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

std::string formatScientific(double value, const Section &section) {
  const auto &tokens = section.tokens;
  std::vector<char> integerPlaceholders, decimalPlaceholders, exponentPlaceholders;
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
  const bool engineering = std::find(integerPlaceholders.begin(), integerPlaceholders.end(), '#') !=
                               integerPlaceholders.end() &&
                           integerCount > 1;
  const double magnitude = std::fabs(value);
  int exponent = 0;
  RoundedDigits mantissa;
  const int decimals = static_cast<int>(decimalPlaceholders.size());
  if (magnitude != 0) {
    const int e = static_cast<int>(std::floor(std::log10(magnitude)));
    auto chooseExponent = [&](int leading) {
      return engineering
                 ? static_cast<int>(std::floor(static_cast<double>(leading) / integerCount)) *
                       integerCount
                 : leading - integerCount + 1;
    };
    exponent = chooseExponent(e);
    mantissa = roundDigits(magnitude / std::pow(10.0, exponent), decimals);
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

// Best fraction num/den of x (0 <= x < 1) with den <= maxDenominator.
std::pair<long, long> nearestFraction(double x, long maxDenominator) {
  long bestNum = 0, bestDen = 1;
  double bestError = x;
  for (long den = 1; den <= maxDenominator; ++den) {
    const long num = std::lround(x * static_cast<double>(den));
    const double error = std::fabs(x - static_cast<double>(num) / static_cast<double>(den));
    if (error < bestError - 1e-12) {
      bestError = error;
      bestNum = num;
      bestDen = den;
    }
  }
  return {bestNum, bestDen};
}

std::string formatFraction(double value, const Section &section) {
  const auto &tokens = section.tokens;
  std::size_t slash = 0;
  while (tokens[slash].kind != TokenKind::Slash)
    ++slash;
  // Numerator: the last run of placeholders before the slash; the whole number: those before.
  std::size_t numeratorEnd = slash;
  while (numeratorEnd > 0 && tokens[numeratorEnd - 1].kind != TokenKind::Digit)
    --numeratorEnd;
  std::size_t numeratorStart = numeratorEnd;
  while (numeratorStart > 0 && tokens[numeratorStart - 1].kind == TokenKind::Digit)
    --numeratorStart;
  std::vector<char> integerPlaceholders, numeratorPlaceholders, denominatorPlaceholders;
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
  while (fixedDenominator == 0 && denominatorStart < tokens.size() &&
         tokens[denominatorStart].kind != TokenKind::Digit)
    ++denominatorStart;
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
    numerator = std::round(part * static_cast<double>(denominator));
  } else {
    const std::size_t digits = std::clamp<std::size_t>(denominatorPlaceholders.size(), 1, 4);
    long maxDenominator = 1;
    for (std::size_t i = 0; i < digits; ++i)
      maxDenominator *= 10;
    auto [num, den] = nearestFraction(part - std::floor(part), maxDenominator - 1);
    numerator = static_cast<double>(num) + std::floor(part) * static_cast<double>(den);
    denominator = den;
  }
  if (hasInteger && numerator >= static_cast<double>(denominator)) {
    const double carried = std::floor(numerator / static_cast<double>(denominator));
    whole += carried;
    numerator -= carried * static_cast<double>(denominator);
  }

  auto contains = [](const std::vector<char> &placeholders, char c) {
    return std::find(placeholders.begin(), placeholders.end(), c) != placeholders.end();
  };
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

  const char lastIntegerPlaceholder = hasInteger ? integerPlaceholders.back() : '#';
  const char firstNumeratorPlaceholder =
      numeratorPlaceholders.empty() ? '#' : numeratorPlaceholders.front();
  std::string out;
  std::size_t integerIndex = 0, numeratorIndex = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token &token = tokens[i];
    const bool inFraction = i >= integerEnd && i < denominatorEnd;
    if (inFraction && !fractionShown) {
      // The fraction's place: spaces when a '?' asks to keep it, else nothing.
      if (anyQuestion)
        out.append(token.kind == TokenKind::Digit ? 1 : token.text.size(), ' ');
      continue;
    }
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

bool isElapsedOrTime(const std::vector<Token> &tokens, std::size_t index) {
  // 'm' is minutes right after an hour or right before a second.
  for (std::size_t i = index; i-- > 0;) {
    if (tokens[i].kind == TokenKind::Date || tokens[i].kind == TokenKind::Elapsed) {
      if (tokens[i].text[0] == 'h')
        return true;
      break;
    }
  }
  for (std::size_t i = index + 1; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Date || tokens[i].kind == TokenKind::Elapsed)
      return tokens[i].text[0] == 's';
  }
  return false;
}

std::string twoDigits(long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02ld", value);
  return buffer;
}

std::string formatDateTime(double value, const Section &section, bool date1904) {
  const auto &tokens = section.tokens;
  // Fraction-of-second digits decide the rounding.
  int secondDecimals = 0;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Point && tokens[i + 1].kind == TokenKind::Digit &&
        tokens[i + 1].digit() == '0') {
      std::size_t j = i + 1;
      while (j < tokens.size() && tokens[j].kind == TokenKind::Digit && tokens[j].digit() == '0')
        ++j;
      secondDecimals = std::min<int>(3, static_cast<int>(j - i - 1));
    }
  const bool hasAmPm = section.has(TokenKind::AmPm);
  const SerialDateTime when = splitSerial(value, date1904, secondDecimals);
  static const std::array<const char *, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  static const std::array<const char *, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
  std::string out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token &token = tokens[i];
    const std::size_t n = token.text.size();
    switch (token.kind) {
    case TokenKind::Date: {
      const char c = token.text[0];
      if (c == 'y') {
        out += n <= 2 ? twoDigits(when.year % 100) : std::to_string(when.year);
      } else if (c == 'd') {
        if (n == 1)
          out += std::to_string(when.day);
        else if (n == 2)
          out += twoDigits(when.day);
        else if (n == 3)
          out += std::string(kDays[static_cast<std::size_t>(when.weekday)]).substr(0, 3);
        else
          out += kDays[static_cast<std::size_t>(when.weekday)];
      } else if (c == 'm' && n <= 2 && isElapsedOrTime(tokens, i)) {
        out += n == 1 ? std::to_string(when.minute) : twoDigits(when.minute);
      } else if (c == 'm') {
        const std::string name = kMonths[static_cast<std::size_t>(when.month - 1)];
        if (n == 1)
          out += std::to_string(when.month);
        else if (n == 2)
          out += twoDigits(when.month);
        else if (n == 3)
          out += name.substr(0, 3);
        else if (n == 5)
          out += name.substr(0, 1);
        else
          out += name;
      } else if (c == 'h') {
        long hour = when.hour;
        if (hasAmPm) {
          hour %= 12;
          if (hour == 0)
            hour = 12;
        }
        out += n == 1 ? std::to_string(hour) : twoDigits(hour);
      } else if (c == 's') {
        out += n == 1 ? std::to_string(when.second) : twoDigits(when.second);
      }
      break;
    }
    case TokenKind::Elapsed: {
      const double totalSeconds = std::round(std::fabs(value) * 86400.0);
      const char c = token.text[0];
      const double amount = c == 'h'   ? std::floor(totalSeconds / 3600)
                            : c == 'm' ? std::floor(totalSeconds / 60)
                                       : totalSeconds;
      std::string digits = wholeNumberDigits(amount);
      if (digits.size() < n)
        digits.insert(0, n - digits.size(), '0');
      out += digits;
      break;
    }
    case TokenKind::AmPm: {
      const bool pm = when.hour >= 12;
      if (token.text == "AM/PM")
        out += pm ? "PM" : "AM";
      else
        out += token.text[pm ? 2 : 0];
      break;
    }
    case TokenKind::Point: {
      if (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Digit && secondDecimals > 0) {
        std::string fraction = std::to_string(when.millisecond + 1000).substr(1);
        std::size_t j = i + 1;
        std::size_t written = 0;
        out += '.';
        while (j < tokens.size() && tokens[j].kind == TokenKind::Digit) {
          if (written < fraction.size())
            out += fraction[written++];
          ++j;
        }
        i = j - 1;
      } else {
        out += '.';
      }
      break;
    }
    case TokenKind::Digit:
      out += token.digit() == '?' ? " " : token.digit() == '0' ? "0" : "";
      break;
    case TokenKind::Literal:
    case TokenKind::Comma:
    case TokenKind::Percent:
    case TokenKind::Slash:
      out += token.text;
      break;
    default:
      break;
    }
  }
  return out;
}

bool isFraction(const Section &section) {
  const auto &tokens = section.tokens;
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Slash) {
      bool digitBefore = false, digitAfter = false;
      for (std::size_t j = 0; j < i; ++j)
        digitBefore = digitBefore || tokens[j].kind == TokenKind::Digit;
      for (std::size_t j = i + 1; j < tokens.size(); ++j)
        digitAfter = digitAfter || tokens[j].kind == TokenKind::Digit;
      if (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Literal &&
          tokens[i + 1].text[0] >= '1' && tokens[i + 1].text[0] <= '9')
        digitAfter = true;
      return digitBefore && digitAfter;
    }
  return false;
}

std::string applyNumberSection(double value, const Section &section, bool date1904) {
  if (section.isDate())
    return formatDateTime(value, section, date1904);
  if (section.has(TokenKind::Exponent))
    return formatScientific(value, section);
  if (isFraction(section))
    return formatFraction(value, section);
  return formatPlainNumber(value, section);
}

bool showsOnlyGeneral(const Section &section) {
  return section.tokens.size() == 1 && section.tokens[0].kind == TokenKind::General;
}

} // namespace

std::string builtinNumberFormat(int id) {
  switch (id) {
  case 0:
    return "General";
  case 1:
    return "0";
  case 2:
    return "0.00";
  case 3:
    return "#,##0";
  case 4:
    return "#,##0.00";
  case 5:
    return "$#,##0_);($#,##0)";
  case 6:
    return "$#,##0_);[Red]($#,##0)";
  case 7:
    return "$#,##0.00_);($#,##0.00)";
  case 8:
    return "$#,##0.00_);[Red]($#,##0.00)";
  case 9:
    return "0%";
  case 10:
    return "0.00%";
  case 11:
    return "0.00E+00";
  case 12:
    return "# ?/?";
  case 13:
    return "# ?\?/??";
  case 14:
    return "m/d/yyyy";
  case 15:
    return "d-mmm-yy";
  case 16:
    return "d-mmm";
  case 17:
    return "mmm-yy";
  case 18:
    return "h:mm AM/PM";
  case 19:
    return "h:mm:ss AM/PM";
  case 20:
    return "h:mm";
  case 21:
    return "h:mm:ss";
  case 22:
    return "m/d/yyyy h:mm";
  case 37:
    return "#,##0 ;(#,##0)";
  case 38:
    return "#,##0 ;[Red](#,##0)";
  case 39:
    return "#,##0.00;(#,##0.00)";
  case 40:
    return "#,##0.00;[Red](#,##0.00)";
  case 41:
    return "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)";
  case 42:
    return "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)";
  case 43:
    return "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"?\?_);_(@_)";
  case 44:
    return "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"?\?_);_(@_)";
  case 45:
    return "mm:ss";
  case 46:
    return "[h]:mm:ss";
  case 47:
    return "mmss.0";
  case 48:
    return "##0.0E+0";
  case 49:
    return "@";
  default:
    return {};
  }
}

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
      decimalSignificant = first == std::string::npos ? 0 : static_cast<int>(all.size() - first);
      if (static_cast<int>(decimal.size()) > maxDigits)
        decimal.clear();
    }
  }

  // Scientific form: d.ddddE+XX within the width.
  const int exponentWidth = std::abs(exponent) >= 100 ? 3 : 2;
  const int mantissaDecimals = std::max(0, maxDigits - 4 - exponentWidth);
  RoundedDigits mantissa = roundDigits(magnitude / std::pow(10.0, exponent), mantissaDecimals);
  int shownExponent = exponent;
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

  if (!decimal.empty() && decimalSignificant >= std::min(scientificSignificant, 1) &&
      (exponent >= 0 || decimalSignificant >= scientificSignificant))
    return sign + decimal;
  return sign + scientific;
}

std::string formatNumber(double value, std::string_view code, bool date1904) {
  if (!std::isfinite(value))
    return "#NUM!";
  const std::vector<Section> sections = parseSections(code);
  // Text-only sections (with @) do not take numbers.
  std::vector<const Section *> numberSections;
  for (const Section &section : sections)
    if (!section.has(TokenKind::TextAt) || numberSections.size() >= 3)
      numberSections.push_back(&section);
  if (numberSections.empty())
    return formatGeneral(value);
  if (numberSections.size() > 3)
    numberSections.resize(3);

  const Section *chosen = numberSections[0];
  bool withSign = true;
  const bool conditional = numberSections[0]->condition.has_value() ||
                           (numberSections.size() > 1 && numberSections[1]->condition.has_value());
  if (conditional) {
    if (numberSections[0]->condition && numberSections[0]->condition->holds(value)) {
      chosen = numberSections[0];
    } else if (numberSections.size() > 1 &&
               (!numberSections[1]->condition || numberSections[1]->condition->holds(value))) {
      chosen = numberSections[1];
    } else if (numberSections.size() > 2) {
      chosen = numberSections[2];
    }
    // A section chosen by a condition shows the sign only when its condition does not say it.
    withSign = value < 0 && !(chosen->condition && chosen->condition->op.find('<') == 0);
  } else if (value < 0 && numberSections.size() > 1) {
    chosen = numberSections[1];
    withSign = false;
  } else if (value == 0 && numberSections.size() > 2) {
    chosen = numberSections[2];
  }

  if (showsOnlyGeneral(*chosen))
    return formatGeneral(withSign ? value : std::fabs(value));
  if (chosen->isDate()) {
    if (value < 0)
      return std::string(); // Excel shows hashes for negative dates; the text itself is empty
    return formatDateTime(value, *chosen, date1904);
  }
  std::string text = applyNumberSection(std::fabs(value), *chosen, date1904);
  if (withSign && value < 0)
    text.insert(0, "-");
  return text;
}

std::string formatText(std::string_view text, std::string_view code) {
  const std::vector<Section> sections = parseSections(code);
  const Section *textSection = nullptr;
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
      return sections[0].tokens[0].text;
    }
    return std::string(text);
  }
  std::string out;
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

bool isDateFormat(std::string_view code) { return parseSections(code)[0].isDate(); }

} // namespace office
