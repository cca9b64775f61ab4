#pragma once

#include "platform/ustation/pieced_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace ustation {

// Writes JSON text straight into a string, in the form nlohmann's dump(1) gives a document
// (one space of indent a level, keys as the caller orders them, the same numbers and escapes),
// without building the document first. With a sink the text leaves in pieces (see PiecedText).
class JsonTextWriter {
public:
  JsonTextWriter() = default;
  explicit JsonTextWriter(TextSink sink) : out_(std::move(sink)) {}

  void beginObject() { open('{', true); }
  void endObject() { close('}'); }
  void beginArray() { open('[', false); }
  void endArray() { close(']'); }
  // The next member's name, plain ASCII that needs no escapes; members must come in the order of
  // their names.
  void key(std::string_view name) {
    char *at = beforeValue(name.size() + 4);
    *at++ = '"';
    std::memcpy(at, name.data(), name.size());
    at += name.size();
    std::memcpy(at, "\": ", 3);
    out_.done(at + 3);
    afterKey_ = true;
  }

  void value(double number);
  void value(std::int64_t number);
  void value(std::uint64_t number);
  void value(int number) { value(static_cast<std::int64_t>(number)); }
  void value(std::uint32_t number) { value(static_cast<std::uint64_t>(number)); }
  void value(bool flag);
  // UTF-8; invalid bytes become U+FFFD.
  void value(std::string_view text);
  void value(const char *text) { value(std::string_view(text)); }

  // A writer that goes on from this one's point into a text of its own, no sink; merge takes
  // its text and its point back, so values written on a branch read as if written here. The
  // branch is then empty at that same point, ready for more.
  JsonTextWriter branch() const {
    JsonTextWriter other;
    other.levels_ = levels_;
    other.afterKey_ = afterKey_;
    return other;
  }
  void merge(JsonTextWriter &branch) {
    out_.addPiece(branch.out_.text());
    branch.out_.clear();
    levels_ = branch.levels_;
    afterKey_ = branch.afterKey_;
  }

  // The depth of the point written to, and a mark of it: since(mark) is the text written after
  // the mark, until the next pass.
  std::size_t depth() const { return levels_.size(); }
  std::size_t mark() const { return out_.text().size(); }
  std::string_view since(std::size_t mark) const { return out_.text().substr(mark); }
  // A value as since() gave it when it was written after its key at the same depth, written
  // again after a key.
  void valueText(std::string_view text) {
    out_.done(beforeValue(0));
    out_.add(text);
  }

  // A point between values where the text so far may leave for the sink.
  void pass() { out_.pass(); }
  // Ends the document with a line break; the text left (see PiecedText::finish).
  std::string finish();

private:
  struct Level {
    bool object;
    bool empty = true;
  };
  void open(char bracket, bool object);
  void close(char bracket);
  // A comma, a line break and enough spaces for most depths. A fixed number of bytes is copied
  // from it, whether the comma is wanted or not, and the text then ends where the indent does:
  // a copy of a size known beforehand costs a few moves.
  static constexpr std::size_t kIndentChars = 30;
  static constexpr std::size_t kCopiedBytes = 2 + kIndentChars;
  static constexpr std::array<char, kCopiedBytes + 1> kCommaAndIndent = [] {
    std::array<char, kCopiedBytes + 1> text{};
    text[0] = ',';
    text[1] = '\n';
    for (std::size_t i = 2; i < text.size(); ++i)
      text[i] = ' ';
    return text;
  }();

  // What goes before a value (a comma, a line break and the indent, unless it follows its key),
  // with room for bytes more: the value goes there and ends with out_.done.
  char *beforeValue(std::size_t bytes) {
    if (afterKey_) {
      afterKey_ = false;
      return out_.room(bytes);
    }
    if (levels_.empty())
      return out_.room(bytes);
    Level &level = levels_.back();
    const bool comma = !level.empty;
    level.empty = false;
    return newLine(levels_.size(), comma, bytes);
  }
  char *newLine(std::size_t depth, bool comma, std::size_t bytes) {
    const std::size_t spaces = std::min(depth, kIndentChars);
    const std::size_t more = depth - spaces;
    char *at = out_.room(kCopiedBytes + more + bytes);
    std::memcpy(at, kCommaAndIndent.data() + (comma ? 0 : 1), kCopiedBytes);
    at += (comma ? 2 : 1) + spaces;
    if (more > 0)
      std::memset(at, ' ', more);
    return at + more;
  }
  void writeString(std::string_view text);

  PiecedText out_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

} // namespace ustation
