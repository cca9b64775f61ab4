/*
 * Converts bytes to Base64 text and back; the wide and narrow overloads share one template for
 * encoding and one for decoding. Encoding takes up to three bytes at a time as a 24-bit group,
 * while decoding gathers six bits per character and checks the number of bytes against the text's
 * length.
 */
#include "src/model/base64.h"

#include "platform/classlib/message_box.h"

#include <algorithm>

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';

template <typename Text> void encodeInto(std::span<const std::uint8_t> bytes, Text &text) {
  text.clear();
  text.reserve(4 * ((bytes.size() + 2) / 3));
  // A group gives groupSize + 1 letters and then padding: the single byte 0x4D gives the values 19
  // and 16, so TQ==.
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t groupSize = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (groupSize > 1)
      group |= std::uint32_t{bytes[i + 1]} << 8;
    if (groupSize > 2)
      group |= bytes[i + 2];
    for (std::size_t k = 0; k < 4; ++k) {
      const bool present = k <= groupSize;
      text.push_back(static_cast<typename Text::value_type>(
          present ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : kPadding));
    }
  }
}

template <typename View> int decodeFrom(View text, std::vector<std::uint8_t> &bytes) {
  const std::size_t length = text.size();
  // TQ== promises 3 - 2 = 1 byte. The length counts skipped characters too and takes missing
  // padding for data, so TQ alone promises 3 bytes, yields 1 and fails.
  std::size_t expected = 3 * ((length + 3) / 4);
  if (length >= 1 && text[length - 1] == kPadding) {
    --expected;
    if (length >= 2 && text[length - 2] == kPadding)
      --expected;
  }
  bytes.assign(expected, 0);
  const auto table = CBase64::BuildDecodeTable();
  std::uint32_t bits = 0;
  int bitCount = 0;
  std::size_t emitted = 0;
  for (auto unit : text) {
    const auto value = table[static_cast<std::uint8_t>(unit & 0xFF)];
    if (value < 0)
      continue;
    // Old bits are never cleared: they shift out at the top, and the cast to a byte keeps just the
    // eight that are due.
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      if (emitted < expected)
        bytes[emitted] = static_cast<std::uint8_t>(bits >> bitCount);
      ++emitted;
    }
  }
  if (emitted != expected) {
    classlib::AfxMessageBox("Miscalculated data length in CBase64::decode.", classlib::kMbOk);
    return 0;
  }
  return 1;
}

} // namespace

std::array<std::int8_t, 256> CBase64::BuildDecodeTable() {
  std::array<std::int8_t, 256> table;
  table.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}

void CBase64::encode(std::span<const std::uint8_t> bytes, std::u16string &text) {
  encodeInto(bytes, text);
}

void CBase64::encode(std::span<const std::uint8_t> bytes, std::string &text) {
  encodeInto(bytes, text);
}

int CBase64::decode(std::u16string_view text, std::vector<std::uint8_t> &bytes) {
  return decodeFrom(text, bytes);
}

int CBase64::decode(std::string_view text, std::vector<std::uint8_t> &bytes) {
  return decodeFrom(text, bytes);
}
