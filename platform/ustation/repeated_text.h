#pragma once

// A writer's text kept with the numbers it was written from, to be copied when the next is
// written from the same numbers: a table's texts mostly share their settings.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ustation {

// What a value is written from, to the bit (signed zeros told apart).
inline std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }
inline std::uint64_t bitsOf(int v) {
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
}

template <std::size_t N> class RepeatedText {
public:
  using Numbers = std::array<std::uint64_t, N>;

  // The text kept for these numbers; null when none was kept, or for other numbers.
  const std::string *find(const Numbers &numbers) const {
    return kept_ && numbers == numbers_ ? &text_ : nullptr;
  }
  void keep(const Numbers &numbers, std::string_view text) {
    numbers_ = numbers;
    text_.assign(text);
    kept_ = true;
  }

private:
  Numbers numbers_{};
  std::string text_;
  bool kept_ = false;
};

} // namespace ustation
