/*
 * Wraps win::mbstowcs as an mdlCnv call; a null destination answers kError, otherwise its old text
 * is replaced.
 */
#include "platform/ustation/text_conversion.h"

#include "platform/ustation/element.h"
#include "platform/win/text.h"

int mdlCnv_convertMultibyteToUnicode(std::string_view multibyte, std::u16string *unicode,
                                     std::size_t maxChars) {
  if (!unicode)
    return ustation::kError;
  *unicode = win::mbstowcs(multibyte, maxChars);
  return ustation::kSuccess;
}
