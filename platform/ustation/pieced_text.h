#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace ustation {

// Where a writer's text goes, piece by piece.
using TextSink = std::function<void(std::string_view)>;

// Text a writer builds in a buffer of its own. With a sink, what is written leaves in pieces of
// about kPieceBytes at the points the writer calls pass(), so a large document never stands
// whole in memory; without one the whole text stays for finish().
class PiecedText {
public:
  static constexpr std::size_t kPieceBytes = std::size_t{1} << 16;

  PiecedText() = default;
  explicit PiecedText(TextSink sink) : sink_(std::move(sink)) { grow(2 * kPieceBytes); }

  void add(char c) {
    if (size_ == buffer_.size())
      grow(1);
    buffer_[size_++] = c;
  }
  void add(std::string_view text) {
    if (text.size() > buffer_.size() - size_)
      grow(text.size());
    std::memcpy(buffer_.data() + size_, text.data(), text.size());
    size_ += text.size();
  }
  // At least bytes of room past the text; done(end) then takes the text to end.
  char *room(std::size_t bytes) {
    if (bytes > buffer_.size() - size_)
      grow(bytes);
    return buffer_.data() + size_;
  }
  void done(const char *end) { size_ = static_cast<std::size_t>(end - buffer_.data()); }
  // The text so far, and dropping it (the buffer stays for what follows).
  std::string_view text() const { return {buffer_.data(), size_}; }
  void clear() { size_ = 0; }
  // A text made apart: with a sink it leaves as a piece of its own, behind the text so far.
  void addPiece(std::string_view text) {
    if (!sink_) {
      add(text);
      return;
    }
    if (size_ > 0)
      handOn();
    sink_(text);
  }

  void pass() {
    if (sink_ && size_ >= kPieceBytes)
      handOn();
  }
  // The text left: handed on with a sink (the answer is then empty), answered without one.
  std::string finish() {
    if (sink_) {
      handOn();
      return {};
    }
    buffer_.resize(size_);
    size_ = 0;
    return std::move(buffer_);
  }

private:
  void grow(std::size_t bytes) { buffer_.resize(std::max(2 * buffer_.size(), size_ + bytes)); }
  void handOn() {
    sink_(std::string_view(buffer_.data(), size_));
    size_ = 0;
  }

  TextSink sink_;
  std::string buffer_; // its size is the room; the text is its first size_ bytes
  std::size_t size_ = 0;
};

} // namespace ustation
