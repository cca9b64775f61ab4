#include "src/exchange/record_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace {

std::uint64_t littleEndian(std::span<const std::byte> bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;)
    value = (value << 8) | std::to_integer<std::uint64_t>(bytes[i]);
  return value;
}

// A field of Size bytes, little-endian; a little-endian machine copies it as it is.
template <typename Value, std::size_t Size> Value fixedLittleEndian(const std::byte *bytes) {
  static_assert(sizeof(Value) == Size);
  if constexpr (std::endian::native == std::endian::little) {
    Value value;
    std::memcpy(&value, bytes, Size);
    return value;
  } else {
    return std::bit_cast<Value>(
        static_cast<std::conditional_t<Size == 4, std::uint32_t, std::uint64_t>>(
            littleEndian(std::span<const std::byte>(bytes, Size))));
  }
}

} // namespace

std::span<const std::byte> RecordReader::bytesOf(RecordField field) const {
  if (field.offset > block_.size() || field.size > block_.size() - field.offset)
    return {};
  return block_.subspan(field.offset, field.size);
}

std::int32_t RecordReader::int32(RecordField field) const {
  const auto bytes = bytesOf({field.offset, 4});
  return bytes.empty() ? 0 : fixedLittleEndian<std::int32_t, 4>(bytes.data());
}

double RecordReader::float64(RecordField field) const {
  const auto bytes = bytesOf({field.offset, 8});
  return bytes.empty() ? 0.0 : fixedLittleEndian<double, 8>(bytes.data());
}

bool RecordReader::flag(RecordField field) const {
  const auto bytes = bytesOf({field.offset, 1});
  return !bytes.empty() && bytes[0] != std::byte{0};
}

std::string RecordReader::text(RecordField field) const {
  const auto bytes = bytesOf(field);
  const auto end = std::find(bytes.begin(), bytes.end(), std::byte{0});
  std::string result(static_cast<std::size_t>(end - bytes.begin()), '\0');
  std::transform(bytes.begin(), end, result.begin(),
                 [](std::byte b) { return static_cast<char>(b); });
  return result;
}

std::u16string RecordReader::wideText(RecordField field) const {
  const auto bytes = bytesOf(field);
  std::u16string result;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(littleEndian(bytes.subspan(i, 2)));
    if (unit == u'\0')
      break;
    result.push_back(unit);
  }
  return result;
}
