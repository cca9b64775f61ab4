#pragma once

#include <array>
#include <string>
#include <string_view>

// Splits a text into tokens at any of a set of delimiter bytes; runs of delimiters yield no
// empty tokens.
class CStringTokenizer {
public:
  CStringTokenizer(std::string_view source, std::string_view delimiters);

  void AddDelimiters(std::string_view delimiters);
  // The next token; false when none is left.
  bool NextToken(std::string &token);

private:
  bool isDelimiter(char c) const { return delimiters_[static_cast<unsigned char>(c)]; }

  std::string source_;
  std::array<bool, 256> delimiters_{};
  int position_ = 0;
};
