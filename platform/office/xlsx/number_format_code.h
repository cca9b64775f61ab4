#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A number format code read into its sections and their tokens.
namespace office {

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

// The sections of a code, split at the semicolons outside quotes and brackets.
std::vector<Section> parseSections(std::string_view code);

} // namespace office
