#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) in wide and narrow text.
class CBase64 {
public:
  CBase64() = delete;

  static void encode(std::span<const std::uint8_t> bytes, std::u16string &text);
  static void encode(std::span<const std::uint8_t> bytes, std::string &text);

  // 1, or 0 with the class library's message box when the bytes decoded differ from the count
  // the text's length promises. Either way the buffer holds that many bytes (zeros where nothing
  // was decoded). Characters outside the alphabet are skipped; the wide form looks at the low
  // byte of each unit.
  static int decode(std::u16string_view text, std::vector<std::uint8_t> &bytes);
  static int decode(std::string_view text, std::vector<std::uint8_t> &bytes);

  // Value of each byte in the alphabet, -1 for none.
  static std::array<std::int8_t, 256> BuildDecodeTable();
};
