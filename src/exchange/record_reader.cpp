/*
 * Cuts narrow and UTF-16 texts out of a block, both through bytesOf, so a field outside the block
 * gives an empty text.
 */
#include "src/exchange/record_reader.h"

std::string_view RecordReader::text(RecordField field) const {
  const auto bytes = bytesOf(field);
  const char *const begin = reinterpret_cast<const char *>(bytes.data());
  const void *const nul = std::memchr(begin, 0, bytes.size());
  return {begin, nul == nullptr ? bytes.size()
                                : static_cast<std::size_t>(static_cast<const char *>(nul) - begin)};
}

std::u16string RecordReader::wideText(RecordField field) const {
  const auto bytes = bytesOf(field);
  // Joins two bytes, low one first, whatever the alignment or the machine's byte order: 41 00
  // gives u'A'.
  const auto unitAt = [&bytes](std::size_t i) {
    return static_cast<char16_t>(std::to_integer<unsigned>(bytes[2 * i]) |
                                 std::to_integer<unsigned>(bytes[2 * i + 1]) << 8);
  };
  std::size_t length = 0;
  // The division drops an odd last byte: a field of 5 bytes has 2 units.
  while (length < bytes.size() / 2 && unitAt(length) != u'\0')
    ++length;
  std::u16string result(length, u'\0');
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(result.data(), bytes.data(), length * 2);
  } else {
    for (std::size_t i = 0; i < length; ++i)
      result[i] = unitAt(i);
  }
  return result;
}
