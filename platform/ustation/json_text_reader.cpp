#include "platform/ustation/json_text_reader.h"

#include "platform/win/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ustation {

namespace {

using Step = JsonTextReader::Step;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes a string holds as they are: printable ASCII but the quote and the backslash.
constexpr auto kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c)
    plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

} // namespace

Step JsonTextReader::next() {
  switch (expect_) {
  case Expect::Start:
    // A byte order mark is passed over only as the very first bytes.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF")
      pos_ = 3;
    return value();
  case Expect::Colon:
    skipSpace();
    if (pos_ == text_.size() || text_[pos_] != ':')
      return invalid();
    ++pos_;
    return value();
  case Expect::Value:
    return value();
  case Expect::FirstMember:
    skipSpace();
    if (pos_ < text_.size() && text_[pos_] == '}')
      return close(Step::EndObject);
    return key();
  case Expect::FirstItem:
    skipSpace();
    if (pos_ < text_.size() && text_[pos_] == ']')
      return close(Step::EndArray);
    return value();
  case Expect::AfterValue:
    return afterValue();
  case Expect::Over:
    break;
  }
  return invalid();
}

Step JsonTextReader::afterValue() {
  skipSpace();
  if (objects_.empty()) {
    // A NUL byte ends the text, as it ends a C string.
    if (pos_ != text_.size() && text_[pos_] != '\0')
      return invalid();
    expect_ = Expect::Over;
    return Step::End;
  }
  if (pos_ == text_.size())
    return invalid();
  const char c = text_[pos_];
  if (objects_.back()) {
    if (c == '}')
      return close(Step::EndObject);
    if (c != ',')
      return invalid();
    ++pos_;
    skipSpace();
    return key();
  }
  if (c == ']')
    return close(Step::EndArray);
  if (c != ',')
    return invalid();
  ++pos_;
  return value();
}

Step JsonTextReader::value() {
  skipSpace();
  if (pos_ == text_.size())
    return invalid();
  switch (text_[pos_]) {
  case '{':
    return open(Step::BeginObject, true);
  case '[':
    return open(Step::BeginArray, false);
  case '"':
    return string();
  case 't':
    boolean_ = true;
    return literal("true", Step::Boolean);
  case 'f':
    boolean_ = false;
    return literal("false", Step::Boolean);
  case 'n':
    return literal("null", Step::Null);
  default:
    return number();
  }
}

Step JsonTextReader::key() {
  if (pos_ == text_.size() || text_[pos_] != '"')
    return invalid();
  if (!readString())
    return invalid();
  expect_ = Expect::Colon;
  return Step::Key;
}

Step JsonTextReader::open(Step step, bool object) {
  ++pos_;
  objects_.push_back(object);
  expect_ = object ? Expect::FirstMember : Expect::FirstItem;
  return step;
}

Step JsonTextReader::close(Step step) {
  ++pos_;
  objects_.pop_back();
  expect_ = Expect::AfterValue;
  return step;
}

Step JsonTextReader::literal(std::string_view word, Step step) {
  if (text_.substr(pos_, word.size()) != word)
    return invalid();
  pos_ += word.size();
  expect_ = Expect::AfterValue;
  return step;
}

Step JsonTextReader::string() {
  if (!readString())
    return invalid();
  expect_ = Expect::AfterValue;
  return Step::String;
}

// From the opening quote at pos_ to past the closing one.
bool JsonTextReader::readString() {
  const std::size_t start = ++pos_;
  std::size_t plainFrom = start; // plain bytes not yet in the unescaped text
  bool escaped = false;
  for (;;) {
    while (pos_ < text_.size() && kPlain[static_cast<unsigned char>(text_[pos_])])
      ++pos_;
    if (pos_ == text_.size())
      return false;
    const char c = text_[pos_];
    if (c == '"')
      break;
    if (c == '\\') {
      if (!escaped)
        unescaped_.clear();
      escaped = true;
      unescaped_.append(text_.substr(plainFrom, pos_ - plainFrom));
      if (!readEscape())
        return false;
      plainFrom = pos_;
      continue;
    }
    // A control character, or a byte that is not part of a valid character, is refused.
    const std::size_t length =
        static_cast<unsigned char>(c) < 0x80 ? 0 : win::characterLength(text_, pos_);
    if (length < 2)
      return false;
    pos_ += length;
  }
  if (escaped) {
    unescaped_.append(text_.substr(plainFrom, pos_ - plainFrom));
    string_ = unescaped_;
  } else {
    string_ = text_.substr(start, pos_ - start);
  }
  stringInInput_ = !escaped;
  ++pos_; // the closing quote
  return true;
}

// The escape at pos_, appended to the unescaped text; a high surrogate must have its low one.
bool JsonTextReader::readEscape() {
  if (text_.size() - pos_ < 2)
    return false;
  const char c = text_[pos_ + 1];
  pos_ += 2;
  switch (c) {
  case '"':
  case '\\':
  case '/':
    unescaped_ += c;
    return true;
  case 'b':
    unescaped_ += '\b';
    return true;
  case 'f':
    unescaped_ += '\f';
    return true;
  case 'n':
    unescaped_ += '\n';
    return true;
  case 'r':
    unescaped_ += '\r';
    return true;
  case 't':
    unescaped_ += '\t';
    return true;
  case 'u':
    break;
  default:
    return false;
  }
  std::uint32_t unit = 0;
  if (!readHex4(unit) || (unit >= 0xDC00 && unit <= 0xDFFF))
    return false;
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    std::uint32_t low = 0;
    if (text_.substr(pos_, 2) != "\\u")
      return false;
    pos_ += 2;
    if (!readHex4(low) || low < 0xDC00 || low > 0xDFFF)
      return false;
    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }
  win::appendUtf8(unescaped_, unit);
  return true;
}

bool JsonTextReader::readHex4(std::uint32_t &unit) {
  if (text_.size() - pos_ < 4)
    return false;
  unit = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const char c = text_[pos_ + i];
    unit <<= 4;
    if (c >= '0' && c <= '9')
      unit |= static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      unit |= static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      unit |= static_cast<std::uint32_t>(c - 'A' + 10);
    else
      return false;
  }
  pos_ += 4;
  return true;
}

Step JsonTextReader::number() {
  const std::size_t start = pos_;
  // The digits as one whole number (exact while there are 19 or fewer) and how many there are.
  std::uint64_t mantissa = 0;
  std::size_t digitCount = 0;
  const auto digits = [&] {
    const std::size_t first = pos_;
    for (; pos_ < text_.size() && isDigit(text_[pos_]); ++pos_)
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(text_[pos_] - '0');
    digitCount += pos_ - first;
    return pos_ - first;
  };
  const bool negative = text_[pos_] == '-';
  if (negative)
    ++pos_;
  // A leading 0 is the whole part; a digit after it is the next step's, and wrong there.
  if (pos_ < text_.size() && text_[pos_] == '0') {
    ++pos_;
    ++digitCount;
  } else if (digits() == 0) {
    return invalid();
  }
  bool whole = true;
  std::int64_t exponent = 0; // of ten, applied to the mantissa
  if (pos_ < text_.size() && text_[pos_] == '.') {
    ++pos_;
    const std::size_t fraction = digits();
    if (fraction == 0)
      return invalid();
    exponent = -static_cast<std::int64_t>(std::min<std::size_t>(fraction, 100000));
    whole = false;
  }
  if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    ++pos_;
    const bool below = pos_ < text_.size() && text_[pos_] == '-';
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
      ++pos_;
    std::int64_t written = 0;
    const std::size_t first = pos_;
    for (; pos_ < text_.size() && isDigit(text_[pos_]); ++pos_)
      written = std::min<std::int64_t>(written * 10 + (text_[pos_] - '0'), 100000);
    if (pos_ == first)
      return invalid();
    exponent += below ? -written : written;
    whole = false;
  }
  expect_ = Expect::AfterValue;
  // Whole numbers that do not fit 64 bits are read as floating-point numbers.
  if (whole && digitCount <= 19) {
    if (!negative) {
      unsigned_ = mantissa;
      return Step::Unsigned;
    }
    if (mantissa <= std::uint64_t{1} << 63) {
      signed_ = static_cast<std::int64_t>(0 - mantissa);
      return Step::Signed;
    }
  }
  const char *first = text_.data() + start;
  const char *last = text_.data() + pos_;
  if (whole && digitCount == 20) {
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(first + (negative ? 1 : 0), last, magnitude);
    if (error == std::errc() && end == last && !negative) {
      unsigned_ = magnitude;
      return Step::Unsigned;
    }
  }
  // Up to 15 digits and ten to the power of 22 at most are exact doubles, and one product or
  // quotient of two exact doubles is the correctly rounded value that the C library gives too.
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (digitCount <= 15 && exponent >= -22 && exponent <= 22) {
    const auto exact = static_cast<double>(mantissa);
    const double power = kPowersOfTen[exponent < 0 ? -exponent : exponent];
    const double magnitude = exponent < 0 ? exact / power : exact * power;
    float_ = negative ? -magnitude : magnitude;
    return Step::Float;
  }
  const auto [end, error] = std::from_chars(first, last, float_);
  if (error == std::errc::result_out_of_range) {
    // Too small or too large for a double: what the C library gives, zero or infinite.
    const std::string token(first, last);
    float_ = std::strtod(token.c_str(), nullptr);
  } else if (error != std::errc() || end != last) {
    return invalid();
  }
  // A number too large for a double is refused.
  if (!std::isfinite(float_))
    return invalid();
  return Step::Float;
}

Step JsonTextReader::invalid() {
  expect_ = Expect::Over;
  pos_ = text_.size();
  return Step::Invalid;
}

} // namespace ustation
