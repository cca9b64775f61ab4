#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ustation {

// Reads a JSON text one step at a time, as strictly as RFC 8259 (UTF-8 checked, no comments, no
// trailing commas, no number too large for a double) and as nlohmann's parser does: a byte order
// mark before the value is passed over, and nothing but white space may follow it, up to the end
// or a NUL byte. Each step is taken as soon as its own bytes are read: a member's name before its
// colon, a number before the byte after it. It never reads past the text, and holds nothing of it
// but the open containers and one unescaped string.
class JsonTextReader {
public:
  enum class Step : std::uint8_t {
    BeginObject,
    EndObject,
    BeginArray,
    EndArray,
    Key,      // text(): the member's name
    String,   // text()
    Unsigned, // unsignedValue(): a whole number without a sign that fits 64 bits
    Signed,   // signedValue(): a whole number with a sign that fits 64 bits
    Float,    // floatValue(): any other number, as the C library reads it
    Boolean,  // boolean()
    Null,
    End,     // the text ended after its value
    Invalid, // the text is not JSON; so is every later step
  };

  // Answers the piece of text after the last, or an empty one at the end. Every piece but the
  // last ends with a line break, so that no step spans two pieces.
  using NextPiece = std::function<std::string_view()>;

  explicit JsonTextReader(std::string_view text, NextPiece nextPiece = {})
      : text_(text), nextPiece_(std::move(nextPiece)) {}

  Step next();

  // The last name or string, unescaped UTF-8; unless textInInput(), it lasts only until the next
  // step, and otherwise as long as the piece of text it is in.
  std::string_view text() const { return string_; }
  bool textInInput() const { return stringInInput_; }
  std::uint64_t unsignedValue() const { return unsigned_; }
  std::int64_t signedValue() const { return signed_; }
  double floatValue() const { return float_; }
  bool boolean() const { return boolean_; }

private:
  enum class Expect : std::uint8_t {
    Start,
    Colon,
    Value,
    FirstMember,
    FirstItem,
    AfterValue,
    Over
  };

  Step value();
  Step key();
  Step afterValue();
  Step open(Step step, bool object);
  Step close(Step step);
  Step string();
  Step number();
  Step literal(std::string_view word, Step step);
  Step invalid();
  bool readString();
  bool readEscape();
  bool readHex4(std::uint32_t &unit);
  void skipSpace() {
    for (;;) {
      while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                     text_[pos_] == '\r' || text_[pos_] == '\t'))
        ++pos_;
      if (pos_ < text_.size() || !nextPiece_)
        return;
      // Pieces are asked for only between steps, where the last one ended in white space.
      const std::string_view piece = nextPiece_();
      if (piece.empty())
        return;
      text_ = piece;
      pos_ = 0;
    }
  }

  std::string_view text_; // the piece being read
  NextPiece nextPiece_;
  std::size_t pos_ = 0;
  Expect expect_ = Expect::Start;
  std::vector<bool> objects_; // the open containers, innermost last: true for an object
  std::string unescaped_;
  std::string_view string_;
  bool stringInInput_ = false;
  bool boolean_ = false;
  std::uint64_t unsigned_ = 0;
  std::int64_t signed_ = 0;
  double float_ = 0;
};

} // namespace ustation
