/*
 * Steps through its own copy of the text with a position that only moves forward, testing each
 * byte in a 256-entry table. For "a,,b" split at commas, NextToken gives "a", then "b", then false
 * with an empty token.
 */
#include "src/model/string_tokenizer.h"

CStringTokenizer::CStringTokenizer(std::string_view source, std::string_view delimiters)
    : source_(source) {
  AddDelimiters(delimiters);
}

// Adds to the set already there; the change takes effect from the next token on.
void CStringTokenizer::AddDelimiters(std::string_view delimiters) {
  for (char c : delimiters)
    delimiters_[static_cast<unsigned char>(c)] = true;
}

bool CStringTokenizer::NextToken(std::string &token) {
  token.clear();
  const auto size = static_cast<int>(source_.size());
  while (position_ < size && isDelimiter(source_[position_]))
    ++position_;
  if (position_ >= size)
    return false;
  const int start = position_;
  while (position_ < size && !isDelimiter(source_[position_]))
    ++position_;
  token.assign(source_, start, position_ - start);
  return true;
}
