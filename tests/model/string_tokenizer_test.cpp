/*
 * Checks how CStringTokenizer cuts a text at a set of delimiter bytes. tokensOf drains a tokenizer
 * through NextToken, which returns false at the end, and the tests compare the collected tokens.
 */
#include "src/model/string_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> tokensOf(CStringTokenizer &tokenizer) {
  std::vector<std::string> tokens;
  std::string token;
  while (tokenizer.NextToken(token))
    tokens.push_back(token);
  // The call that finds no more tokens also empties its argument, so the last token does not
  // linger.
  EXPECT_EQ(token, "");
  return tokens;
}

TEST(StringTokenizer, RunsOfDelimitersGiveNoEmptyTokens) {
  CStringTokenizer tokenizer("a;;b", ";");
  EXPECT_EQ(tokensOf(tokenizer), (std::vector<std::string>{"a", "b"}));
  // Filled beforehand to show that a further call after the end clears it again.
  std::string token = "x";
  EXPECT_FALSE(tokenizer.NextToken(token));
  EXPECT_EQ(token, "");
}

TEST(StringTokenizer, AnyDelimiterByteSplits) {
  CStringTokenizer tokenizer(";;key=value|other;", ";|");
  tokenizer.AddDelimiters("=");
  EXPECT_EQ(tokensOf(tokenizer), (std::vector<std::string>{"key", "value", "other"}));
}

TEST(StringTokenizer, EmptyOrAllDelimiterSourcesGiveNothing) {
  CStringTokenizer empty("", ";");
  EXPECT_TRUE(tokensOf(empty).empty());
  CStringTokenizer delimiters(";;;", ";");
  EXPECT_TRUE(tokensOf(delimiters).empty());
}

TEST(StringTokenizer, HighBytesAreDelimitersToo) {
  // The literal is split because a hex escape takes in every hex digit that follows: "\xA7b" would
  // be read as one escape.
  CStringTokenizer tokenizer("a\xA7"
                             "b\xA7\xA7"
                             "c",
                             "\xA7");
  EXPECT_EQ(tokensOf(tokenizer), (std::vector<std::string>{"a", "b", "c"}));
  // Without delimiters the whole source is a single token.
  CStringTokenizer noDelimiters("one two", "");
  EXPECT_EQ(tokensOf(noDelimiters), (std::vector<std::string>{"one two"}));
}

} // namespace
