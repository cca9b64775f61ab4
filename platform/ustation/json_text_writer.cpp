#include "platform/ustation/json_text_writer.h"

#include "platform/win/text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace ustation {

void JsonTextWriter::open(char bracket, bool object) {
  beforeValue();
  out_.add(bracket);
  levels_.push_back({object});
}

void JsonTextWriter::close(char bracket) {
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (!empty)
    newLine(levels_.size(), false);
  out_.add(bracket);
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
  beforeValue();
  if (!std::isfinite(number)) {
    out_.add("null");
    return;
  }
  constexpr std::size_t kRoom = 64;
  char *at = out_.room(kRoom);
  char *end = writeWholeNumber(at, number);
  out_.done(end ? end : nlohmann::detail::to_chars(at, at + kRoom, number));
}

void JsonTextWriter::value(std::int64_t number) {
  beforeValue();
  constexpr std::size_t kRoom = 24;
  char *at = out_.room(kRoom);
  out_.done(std::to_chars(at, at + kRoom, number).ptr);
}

void JsonTextWriter::value(std::uint64_t number) {
  beforeValue();
  constexpr std::size_t kRoom = 24;
  char *at = out_.room(kRoom);
  out_.done(std::to_chars(at, at + kRoom, number).ptr);
}

void JsonTextWriter::value(bool flag) {
  beforeValue();
  out_.add(flag ? "true" : "false");
}

void JsonTextWriter::value(std::string_view text) {
  beforeValue();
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
