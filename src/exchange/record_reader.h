#pragma once

// Bounded reads of the fixed-layout blocks the companion add-in sends: every read names its field
// and never reaches past the block.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Where a field starts in its record and how many bytes it takes.
struct RecordField {
  std::size_t offset;
  std::size_t size;
  constexpr std::size_t end() const { return offset + size; }
};

// Little-endian reads; a field that does not lie wholly inside the block reads as zero or empty.
class RecordReader {
public:
  explicit RecordReader(std::span<const std::byte> block) : block_(block) {}

  std::int32_t int32(RecordField field) const { return number<std::int32_t>(field); }
  double float64(RecordField field) const { return number<double>(field); }
  // Any non-zero byte is on.
  bool flag(RecordField field) const {
    const auto bytes = bytesOf({field.offset, 1});
    return !bytes.empty() && bytes[0] != std::byte{0};
  }
  // Up to the first NUL, or the whole field when it has none; a view into the block.
  std::string_view text(RecordField field) const;
  // UTF-16 units up to the first NUL unit, or the whole field when it has none.
  std::u16string wideText(RecordField field) const;

private:
  std::span<const std::byte> bytesOf(RecordField field) const {
    if (field.offset > block_.size() || field.size > block_.size() - field.offset)
      return {};
    return block_.subspan(field.offset, field.size);
  }

  // A field of the value's size; a little-endian machine copies it as it is.
  template <typename Value> Value number(RecordField field) const {
    const auto bytes = bytesOf({field.offset, sizeof(Value)});
    if (bytes.empty())
      return Value{};
    using Bits = std::conditional_t<sizeof(Value) == 4, std::uint32_t, std::uint64_t>;
    Bits bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&bits, bytes.data(), sizeof(Value));
    } else {
      for (std::size_t i = sizeof(Value); i-- > 0;)
        bits = static_cast<Bits>(bits << 8) | std::to_integer<Bits>(bytes[i]);
    }
    return std::bit_cast<Value>(bits);
  }

  std::span<const std::byte> block_;
};
