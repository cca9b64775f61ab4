#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The user's steps, one a line: words separated by blanks, "quoted texts" (a doubled quote
// inside stands for one), # starts a comment. The shape of every step is checked when it is
// read; values that depend on the session (views, file positions, exports) when it runs.

namespace host {

struct Step {
  int line = 0; // in the script, or the position of a short command's step
  std::vector<std::string> words;
  // "answer dialog": the actions on the lines that follow it.
  std::vector<Step> actions;

  const std::string &keyword() const { return words.front(); }
  std::string text() const; // the words as one line, for messages
};

struct ScriptError {
  int line = 0;
  std::string reason;
};

struct Script {
  std::vector<Step> steps;
  std::optional<ScriptError> error;
};

// Reads every line; stops at the first one that is not a step.
Script parseScript(std::string_view text);
// Steps given one a string (the -e arguments and the short commands), numbered from 1.
Script parseSteps(const std::vector<std::string> &lines);

// The words of one line; nothing and the reason for an unterminated quote.
std::optional<std::vector<std::string>> splitWords(std::string_view line, std::string *reason);

// Numbers as the steps write them, in the C locale; nothing when the whole text is not one.
std::optional<double> parseNumber(std::string_view text);
std::optional<long long> parseInteger(std::string_view text);

} // namespace host
