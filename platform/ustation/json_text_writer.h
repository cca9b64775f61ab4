#pragma once

#include "platform/ustation/pieced_text.h"

#include <cstdint>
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
  void key(std::string_view name);

  void value(double number);
  void value(std::int64_t number);
  void value(std::uint64_t number);
  void value(int number) { value(static_cast<std::int64_t>(number)); }
  void value(std::uint32_t number) { value(static_cast<std::uint64_t>(number)); }
  void value(bool flag);
  // UTF-8; invalid bytes become U+FFFD.
  void value(std::string_view text);
  void value(const char *text) { value(std::string_view(text)); }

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
  void beforeValue();
  void newLine(std::size_t depth, bool comma);
  void writeString(std::string_view text);

  PiecedText out_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

} // namespace ustation
