#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Multibyte (the ANSI code page, UTF-8) to wide text of at most maxChars UTF-16 units, cut
// before a character that would not fit whole. Answers ustation::kSuccess.
int mdlCnv_convertMultibyteToUnicode(std::string_view multibyte, std::u16string *unicode,
                                     std::size_t maxChars);
