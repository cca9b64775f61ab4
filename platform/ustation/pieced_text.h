#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ustation {

// Where a writer's text goes, piece by piece.
using TextSink = std::function<void(std::string_view)>;

// Text a writer builds in a string. With a sink, what is written leaves in pieces of about
// kPieceBytes at the points the writer calls pass(), so a large document never stands whole in
// memory; without one the whole text stays for finish().
class PiecedText {
public:
  static constexpr std::size_t kPieceBytes = std::size_t{1} << 16;

  PiecedText() = default;
  explicit PiecedText(TextSink sink) : sink_(std::move(sink)) { text_.reserve(2 * kPieceBytes); }

  std::string &text() { return text_; }
  void pass() {
    if (sink_ && text_.size() >= kPieceBytes)
      handOn();
  }
  // The text left: handed on with a sink (the answer is then empty), answered without one.
  std::string finish() {
    if (!sink_)
      return std::move(text_);
    handOn();
    return {};
  }

private:
  void handOn() {
    sink_(text_);
    text_.clear();
  }

  TextSink sink_;
  std::string text_;
};

} // namespace ustation
