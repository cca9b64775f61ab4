#include "platform/ustation/json_text_writer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace ustation {

namespace {

// A comma, a line break and enough spaces for most depths, appended in one piece.
constexpr std::size_t kIndentChars = 64;
constexpr auto kCommaAndIndent = [] {
  std::array<char, 2 + kIndentChars> text{};
  text[0] = ',';
  text[1] = '\n';
  for (std::size_t i = 2; i < text.size(); ++i)
    text[i] = ' ';
  return text;
}();

} // namespace

void JsonTextWriter::newLine(std::size_t depth, bool comma) {
  std::string &out = out_.text();
  const char *from = kCommaAndIndent.data() + (comma ? 0 : 1);
  const std::size_t lead = comma ? 2 : 1;
  const std::size_t spaces = std::min(depth, kIndentChars);
  out.append(from, lead + spaces);
  if (depth > spaces)
    out.append(depth - spaces, ' ');
}

void JsonTextWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty())
    return;
  Level &level = levels_.back();
  newLine(levels_.size(), !level.empty);
  level.empty = false;
}

void JsonTextWriter::key(std::string_view name) {
  beforeValue();
  std::string &out = out_.text();
  out += '"';
  out += name;
  out.append("\": ", 3);
  afterKey_ = true;
}

void JsonTextWriter::open(char bracket, bool object) {
  beforeValue();
  out_.text() += bracket;
  levels_.push_back({object});
}

void JsonTextWriter::close(char bracket) {
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (!empty)
    newLine(levels_.size(), false);
  out_.text() += bracket;
}

std::string JsonTextWriter::finish() {
  out_.text() += '\n';
  return out_.finish();
}

void JsonTextWriter::value(double number) {
  beforeValue();
  if (!std::isfinite(number)) {
    out_.text() += "null";
    return;
  }
  std::array<char, 64> text{};
  char *end = nlohmann::detail::to_chars(text.data(), text.data() + text.size(), number);
  out_.text().append(text.data(), end);
}

void JsonTextWriter::value(std::int64_t number) {
  beforeValue();
  std::array<char, 24> text{};
  out_.text().append(text.data(),
                     std::to_chars(text.data(), text.data() + text.size(), number).ptr);
}

void JsonTextWriter::value(std::uint64_t number) {
  beforeValue();
  std::array<char, 24> text{};
  out_.text().append(text.data(),
                     std::to_chars(text.data(), text.data() + text.size(), number).ptr);
}

void JsonTextWriter::value(bool flag) {
  beforeValue();
  out_.text() += flag ? "true" : "false";
}

void JsonTextWriter::value(std::string_view text) {
  beforeValue();
  writeString(text);
}

void JsonTextWriter::writeString(std::string_view text) {
  bool plain = true;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out_.text() += '"';
    out_.text() += text;
    out_.text() += '"';
    return;
  }
  out_.text() += nlohmann::json(std::string(text))
                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace ustation
