#include "platform/ustation/json_text_writer.h"

#include "platform/ustation/short_decimal.h"
#include "platform/win/text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace ustation {

void JsonTextWriter::open(char bracket, bool object) {
  char *at = beforeValue(1);
  *at = bracket;
  out_.done(at + 1);
  levels_.push_back({object});
}

void JsonTextWriter::close(char bracket) {
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  char *at = empty ? out_.room(1) : newLine(levels_.size(), false, 1);
  *at = bracket;
  out_.done(at + 1);
}

std::string JsonTextWriter::finish() {
  out_.add('\n');
  return out_.finish();
}

namespace {

// A whole number under 1e15 as nlohmann writes it, its digits and ".0", without the general
// conversion: its shortest form is its own digits, there being no shorter decimal within half
// a unit of it. Zeros keep their sign. Others: null.
char *writeWholeNumber(char *at, double number) {
  const double magnitude = std::abs(number);
  if (!(magnitude < 1e15) || std::trunc(magnitude) != magnitude)
    return nullptr;
  if (std::signbit(number))
    *at++ = '-';
  at = std::to_chars(at, at + 16, static_cast<std::uint64_t>(magnitude)).ptr;
  *at++ = '.';
  *at++ = '0';
  return at;
}

} // namespace

void JsonTextWriter::value(double number) {
  constexpr std::size_t kRoom = 64;
  char *at = beforeValue(kRoom);
  if (!std::isfinite(number)) {
    std::memcpy(at, "null", 4);
    out_.done(at + 4);
    return;
  }
  if (char *end = writeWholeNumber(at, number)) {
    out_.done(end);
    return;
  }
  // A short decimal well inside the values that round to the number is the shortest text the
  // general conversion finds: no shorter decimal rounds to it, and the conversion's bounds, a
  // sliver inside the exact ones, hold it.
  const auto decimal = shortDecimalOf(std::abs(number));
  if (decimal && wellInside(*decimal, std::abs(number))) {
    out_.done(writeShortDecimal(at, *decimal, number < 0));
    return;
  }
  out_.done(nlohmann::detail::to_chars(at, at + kRoom, number));
}

void JsonTextWriter::value(std::int64_t number) {
  constexpr std::size_t kRoom = 24;
  char *at = beforeValue(kRoom);
  out_.done(std::to_chars(at, at + kRoom, number).ptr);
}

void JsonTextWriter::value(std::uint64_t number) {
  constexpr std::size_t kRoom = 24;
  char *at = beforeValue(kRoom);
  out_.done(std::to_chars(at, at + kRoom, number).ptr);
}

void JsonTextWriter::value(bool flag) {
  char *at = beforeValue(5);
  const std::string_view text = flag ? "true" : "false";
  std::memcpy(at, text.data(), text.size());
  out_.done(at + text.size());
}

void JsonTextWriter::value(std::string_view text) {
  out_.done(beforeValue(0));
  writeString(text);
}

namespace {

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool wellFormedUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    // Past ASCII a character has two bytes or more; one is a byte that starts none.
    const std::size_t length = win::characterLength(text, i);
    if (length == 1)
      return false;
    i += length;
  }
  return true;
}

} // namespace

void JsonTextWriter::writeString(std::string_view text) {
  if (!wellFormedUtf8(text)) {
    out_.add(nlohmann::json(std::string(text))
                 .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return;
  }
  // Escaped as nlohmann's dump escapes: quote, backslash and the controls; the rest as it is.
  static const char hex[] = "0123456789abcdef";
  out_.add('"');
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\')
      continue;
    out_.add(text.substr(plainFrom, i - plainFrom));
    plainFrom = i + 1;
    out_.add('\\');
    switch (byte) {
    case '"':
    case '\\':
      out_.add(static_cast<char>(byte));
      break;
    case '\b':
      out_.add('b');
      break;
    case '\t':
      out_.add('t');
      break;
    case '\n':
      out_.add('n');
      break;
    case '\f':
      out_.add('f');
      break;
    case '\r':
      out_.add('r');
      break;
    default:
      out_.add("u00");
      out_.add(hex[byte >> 4]);
      out_.add(hex[byte & 15]);
    }
  }
  out_.add(text.substr(plainFrom));
  out_.add('"');
}

} // namespace ustation
