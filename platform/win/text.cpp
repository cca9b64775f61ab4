/*
 * Converts between UTF-8 and UTF-16 and compares text without regard to case. Two decoders, one
 * for each encoding, report a code point, the units it took and whether it was valid; the
 * conversions, the code point lists and the comparison loop are built on them. Conversions turn
 * invalid input into the replacement character, while comparisons keep invalid units distinct so
 * that different broken texts do not compare equal. No state is kept between calls.
 */
#include "platform/win/text.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace win {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Invalid bytes compare as values above every code point, each distinct.
constexpr char32_t kInvalidByteBase = 0x110000;

struct Decoded {
  char32_t codePoint;
  std::size_t length; // bytes consumed, at least 1
  bool valid;
};

Decoded decodeUtf8(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  // An invalid sequence consumes just its first byte, so decoding resumes at the next one and a
  // valid character after a broken lead is not lost.
  const Decoded invalid{kInvalidByteBase + lead, 1, false};
  if (lead < 0x80)
    return {lead, 1, true};
  std::size_t length;
  char32_t codePoint;
  // The smallest code point that needs this many bytes. Anything below it is an overlong form and
  // is refused: C0 80 would decode to 0, which is under 0x80.
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, minimum = 0x10000;
  } else {
    return invalid;
  }
  if (pos + length > text.size())
    return invalid;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80)
      return invalid;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29, which is
    // 0xE9.
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // Surrogate values and anything above U+10FFFF are no characters in UTF-8, even when the byte
  // pattern fits.
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return invalid;
  return {codePoint, length, true};
}

// Code point at pos of UTF-16 text; unpaired surrogates are invalid.
Decoded decodeUtf16(std::u16string_view text, std::size_t pos) {
  const char16_t unit = text[pos];
  if (unit < 0xD800 || unit > 0xDFFF)
    return {unit, 1, true};
  // A high surrogate supplies the upper ten bits and the low one after it the lower ten: D83D DE00
  // gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
  if (unit <= 0xDBFF && pos + 1 < text.size() && text[pos + 1] >= 0xDC00 && text[pos + 1] <= 0xDFFF)
    return {0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[pos + 1]) - 0xDC00), 2,
            true};
  return {kInvalidByteBase + unit, 1, false};
}

// The reverse of the pair arithmetic in decodeUtf16. The code point must be U+10FFFF or below, or
// the halves leave the surrogate range.
void appendUtf16(std::u16string &out, char32_t codePoint) {
  if (codePoint < 0x10000) {
    out += static_cast<char16_t>(codePoint);
  } else {
    out += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
  }
}

std::size_t utf16Length(char32_t codePoint) { return codePoint < 0x10000 ? 1 : 2; }
std::size_t utf8Length(char32_t codePoint) {
  return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

char32_t foldAscii(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Simple case folding of the Latin, Greek and Cyrillic letters.
char32_t foldLetter(char32_t c) {
  if (c < 0x80)
    return foldAscii(c);
  // These capitals lie 32 below their small letters. 0xD7 is the multiplication sign and 0x3A2 is
  // unassigned, so both are left alone.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
      (c >= 0x410 && c <= 0x42F))
    return c + 32;
  if (c >= 0x400 && c <= 0x40F)
    return c + 80;
  // In these blocks capital and small letters alternate with the capital on the even number, so
  // 0x100 becomes 0x101.
  if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x460 && c <= 0x481) ||
       (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) &&
      c % 2 == 0)
    return c + 1;
  // Here the capital has the odd number, so 0x139 becomes 0x13A.
  if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E) || (c >= 0x4C1 && c <= 0x4CE)) &&
      c % 2 == 1)
    return c + 1;
  // The small form of this letter lies back in Latin-1, outside the pairs above.
  if (c == 0x178)
    return 0xFF;
  return c;
}

// Compares two texts one folded code point at a time. Both texts must use the same encoding, but
// matching characters may differ in length, which is why each side has its own position.
template <typename Text, typename Decode, typename Fold>
int compareFolded(Text a, Text b, Decode decode, Fold fold) {
  using Unit = std::make_unsigned_t<typename Text::value_type>;
  std::size_t i = 0, j = 0;
  // ASCII is its own code point: no decoding while both texts stay in it.
  for (; i < a.size() && j < b.size() && static_cast<Unit>(a[i]) < 0x80 &&
         static_cast<Unit>(b[j]) < 0x80;
       ++i, ++j) {
    // The unsigned cast in the loop condition matters: where char is signed, a byte such as 0xC3
    // would be negative and pass as ASCII.
    const char32_t fx = fold(static_cast<Unit>(a[i])), fy = fold(static_cast<Unit>(b[j]));
    if (fx != fy)
      return fx < fy ? -1 : 1;
  }
  // Continues from where the ASCII loop stopped. Invalid units skip folding and sort after every
  // valid character.
  while (i < a.size() && j < b.size()) {
    const Decoded x = decode(a, i), y = decode(b, j);
    const char32_t fx = x.valid ? fold(x.codePoint) : x.codePoint;
    const char32_t fy = y.valid ? fold(y.codePoint) : y.codePoint;
    if (fx != fy)
      return fx < fy ? -1 : 1;
    i += x.length;
    j += y.length;
  }
  // All shared characters matched, so the longer text is the greater: "abc" comes after "ab".
  if (i < a.size())
    return 1;
  if (j < b.size())
    return -1;
  return 0;
}

template <typename Text, typename Decode> std::u32string codePointsOf(Text text, Decode decode) {
  std::u32string out;
  // Each step consumes at least one unit, so the input length is an upper bound for the result.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = decode(text, pos);
    out += d.valid ? d.codePoint : kReplacement;
    pos += d.length;
  }
  return out;
}

} // namespace

void appendUtf8(std::string &out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::u32string codePoints(std::string_view text) { return codePointsOf(text, decodeUtf8); }

std::u32string codePoints(std::u16string_view text) { return codePointsOf(text, decodeUtf16); }

// The position must lie inside the text, as the byte there is read without a check.
std::size_t characterLength(std::string_view text, std::size_t at) {
  return decodeUtf8(text, at).length;
}

std::u16string ansiToWide(std::string_view text) { return mbstowcs(text, text.size()); }

// Three bytes for each unit is enough room for any text: a lone unit needs at most three, and a
// surrogate pair takes four for its two. The limit therefore never cuts anything.
std::string wideToAnsi(std::u16string_view text) { return wcstombs(text, text.size() * 3); }

std::u16string mbstowcs(std::string_view text, std::size_t maxUnits) {
  // ASCII that fits is its own units.
  if (text.size() <= maxUnits &&
      std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
    return std::u16string(text.begin(), text.end());
  std::u16string out;
  out.reserve(std::min(text.size(), maxUnits)); // a byte gives at most one unit
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = decodeUtf8(text, pos);
    const char32_t codePoint = d.valid ? d.codePoint : kReplacement;
    // Conversion ends at the first character that does not fit, even if a shorter one follows.
    // With room for one unit, U+1F600 needs two and the result is empty.
    if (out.size() + utf16Length(codePoint) > maxUnits)
      break;
    appendUtf16(out, codePoint);
    pos += d.length;
  }
  return out;
}

std::string wcstombs(std::u16string_view text, std::size_t maxBytes) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = decodeUtf16(text, pos);
    const char32_t codePoint = d.valid ? d.codePoint : kReplacement;
    // With room for four bytes, "a" and a three-byte character fit exactly, and the next character
    // ends the loop.
    if (out.size() + utf8Length(codePoint) > maxBytes)
      break;
    appendUtf8(out, codePoint);
    pos += d.length;
  }
  return out;
}

int lstrcmpiA(std::string_view a, std::string_view b) {
  return compareFolded(a, b, decodeUtf8, foldLetter);
}

int lstrcmpiW(std::u16string_view a, std::u16string_view b) {
  return compareFolded(a, b, decodeUtf16, foldLetter);
}

// Only A to Z are folded, so a capital and a small accented letter that lstrcmpiA treats as equal
// differ here.
int _stricmp(std::string_view a, std::string_view b) {
  return compareFolded(a, b, decodeUtf8, foldAscii);
}

bool equalsNoCase(std::string_view a, std::string_view b) { return lstrcmpiA(a, b) == 0; }

int _mbsicmp(std::string_view a, std::string_view b) { return lstrcmpiA(a, b); }

} // namespace win
