#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// ANSI text is UTF-8; wide text is UTF-16.
namespace win {

inline constexpr char16_t kReplacementChar = u'\uFFFD';

// Invalid UTF-8 bytes and unpaired surrogates become U+FFFD.
std::u16string ansiToWide(std::string_view text);
std::string wideToAnsi(std::u16string_view text);

// The characters of UTF-8 or UTF-16 text; each byte or unit that is not part of a valid
// character is one U+FFFD.
std::u32string codePoints(std::string_view text);
std::u32string codePoints(std::u16string_view text);
// The bytes of the character at text[at]: 1 for a byte that is not part of a valid character.
std::size_t characterLength(std::string_view text, std::size_t at);
// Appends a code point of U+10FFFF or below as UTF-8.
void appendUtf8(std::string &out, char32_t codePoint);

// At most maxUnits UTF-16 units (or maxBytes bytes), cut before a character that would not fit
// whole; no terminator is counted.
std::u16string mbstowcs(std::string_view text, std::size_t maxUnits);
std::string wcstombs(std::u16string_view text, std::size_t maxBytes);

// Case-insensitive comparisons: <0, 0 or >0 in code point order of the case-folded text.
// The A/W forms fold letters beyond ASCII; _stricmp folds ASCII letters only.
int lstrcmpiA(std::string_view a, std::string_view b);
int lstrcmpiW(std::u16string_view a, std::u16string_view b);
int _stricmp(std::string_view a, std::string_view b);
bool equalsNoCase(std::string_view a, std::string_view b);
// The runtime's multibyte compare: folds as lstrcmpiA does.
int _mbsicmp(std::string_view a, std::string_view b);

} // namespace win
