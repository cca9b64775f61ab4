#pragma once

// Bounded reads of the fixed-layout blocks the companion add-in sends: every read names its field
// and never reaches past the block.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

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

  std::int32_t int32(RecordField field) const;
  double float64(RecordField field) const;
  // Any non-zero byte is on.
  bool flag(RecordField field) const;
  // Up to the first NUL, or the whole field when it has none.
  std::string text(RecordField field) const;
  // UTF-16 units up to the first NUL unit, or the whole field when it has none.
  std::u16string wideText(RecordField field) const;

private:
  std::span<const std::byte> bytesOf(RecordField field) const;

  std::span<const std::byte> block_;
};
