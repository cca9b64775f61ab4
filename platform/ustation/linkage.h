#pragma once

#include "platform/ustation/element.h"

#include <cstdint>
#include <string>

// String linkages of an element: a 16-bit key and a wide text each, in the order they were
// appended. An append or set that would make the element larger than kMaxElementBytes is
// refused and leaves the element as it was. Texts read back are cut to maxChars - 1 UTF-16
// units (the buffer keeps room for a terminator), never inside a surrogate pair.

int mdlLinkage_appendStringLinkage(MSElement *element, std::uint16_t key,
                                   const std::u16string &text);
// Replaces the text of the first linkage with the key, or appends one.
int mdlLinkage_setStringLinkage(MSElement *element, std::uint16_t key, const std::u16string &text);
// The linkage at an index among all string linkages; text may be null.
int mdlLinkage_extractStringLinkageByIndex(std::uint16_t *key, std::u16string *text,
                                           std::size_t maxChars, const MSElement &element,
                                           int index);
// The index-th linkage (from 0) among those with the key.
int mdlLinkage_extractNamedStringLinkageByIndex(std::u16string *text, std::size_t maxChars,
                                                std::uint16_t key, int index,
                                                const MSElement &element);
