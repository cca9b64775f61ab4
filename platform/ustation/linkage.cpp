/*
 * Stores keyed UTF-16 texts on an element and reads them back. Both writers work on a copy of the
 * element, measure the whole copy with fits, and move it over the original only when it passes.
 * Both readers leave their outputs untouched on failure and shorten texts through cut.
 */
#include "platform/ustation/linkage.h"

#include <algorithm>

namespace {

std::u16string cut(const std::u16string &text, std::size_t maxChars) {
  if (maxChars == 0)
    return {};
  // One unit of maxChars is the terminator's: with maxChars 4, a five-unit text is cut to 3. If
  // the third unit is a high surrogate, its partner was cut off, so the length drops to 2. An
  // uncut text is not examined.
  std::size_t length = std::min(text.size(), maxChars - 1);
  if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 &&
      text[length - 1] <= 0xDBFF)
    --length;
  return text.substr(0, length);
}

bool fits(const MSElement &element) { return ustation::elementSize(element) <= kMaxElementBytes; }

} // namespace

int mdlLinkage_appendStringLinkage(MSElement *element, std::uint16_t key,
                                   const std::u16string &text) {
  if (!element)
    return ustation::kError;
  MSElement changed = *element;
  changed.linkages.push_back({key, text});
  if (!fits(changed))
    return ustation::kError;
  *element = std::move(changed);
  return ustation::kSuccess;
}

int mdlLinkage_setStringLinkage(MSElement *element, std::uint16_t key, const std::u16string &text) {
  if (!element)
    return ustation::kError;
  MSElement changed = *element;
  // Later linkages with the same key keep their texts; extracting by key with index 0 reads the
  // one set here.
  auto found = std::find_if(changed.linkages.begin(), changed.linkages.end(),
                            [&](const StringLinkage &l) { return l.key == key; });
  if (found == changed.linkages.end())
    changed.linkages.push_back({key, text});
  else
    found->text = text;
  if (!fits(changed))
    return ustation::kError;
  *element = std::move(changed);
  return ustation::kSuccess;
}

int mdlLinkage_extractStringLinkageByIndex(std::uint16_t *key, std::u16string *text,
                                           std::size_t maxChars, const MSElement &element,
                                           int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= element.linkages.size())
    return ustation::kError;
  const auto &linkage = element.linkages[static_cast<std::size_t>(index)];
  if (key)
    *key = linkage.key;
  if (text)
    *text = cut(linkage.text, maxChars);
  return ustation::kSuccess;
}

int mdlLinkage_extractNamedStringLinkageByIndex(std::u16string *text, std::size_t maxChars,
                                                std::uint16_t key, int index,
                                                const MSElement &element) {
  if (index < 0)
    return ustation::kError;
  int seen = 0;
  for (const auto &linkage : element.linkages) {
    if (linkage.key != key)
      continue;
    // Counts matches only: for keys 5, 7, 5, key 5 with index 1 gives the third linkage.
    if (seen++ == index) {
      if (text)
        *text = cut(linkage.text, maxChars);
      return ustation::kSuccess;
    }
  }
  return ustation::kError;
}
