/*
 * Reads step text into a Script, checking the shape of each line so that a mistyped step is found
 * before any is played. parseScript and parseSteps differ only in how they obtain lines; both hand
 * them to addLine, which splits the words, checks them and stores the step. Actions for a dialog
 * are nested in the answer step they follow. Reading stops at the first error, which is kept in
 * the Script, so callers must look at it before using the steps.
 */
#include "host/script.h"

#include <charconv>
#include <cmath>

namespace host {

namespace {

bool isNumber(const std::string &word) { return parseNumber(word).has_value(); }
bool isInteger(const std::string &word) { return parseInteger(word).has_value(); }

bool isRowList(const std::string &word) {
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = word.find(',', start);
    // For the last number comma is npos, and the huge count is cut to the end of the word. "0,2"
    // passes; "1," and "1,,2" fail on an empty number.
    const auto row = parseInteger(std::string_view(word).substr(start, comma - start));
    if (!row || *row < 0)
      return false;
    if (comma == std::string::npos)
      return true;
    start = comma + 1;
  }
}

// Nothing when the words fit the usage, else the usage.
std::optional<std::string> fits(bool ok, const char *usage) {
  if (ok)
    return std::nullopt;
  return std::string("expected: ") + usage;
}

// The usage of a step whose words do not fit; nothing when they do.
std::optional<std::string> usageError(const std::vector<std::string> &w) {
  // The words must not be empty; addLine drops blank lines first. n counts the arguments without
  // the keyword, so "point 1 2 view 3" has n = 4.
  const std::string &keyword = w.front();
  const std::size_t n = w.size() - 1;
  if (keyword == "keyin")
    return fits(n == 1, "keyin EXPORT");
  if (keyword == "point")
    return fits((n == 2 || (n == 4 && w[3] == "view" && isInteger(w[4]))) && isNumber(w[1]) &&
                    isNumber(w[2]),
                "point X Y [view N]");
  if (keyword == "motion")
    return fits(n == 2 && isNumber(w[1]) && isNumber(w[2]), "motion X Y");
  if (keyword == "reset" || keyword == "undo")
    return fits(n == 0, keyword == "reset" ? "reset" : "undo");
  if (keyword == "identify")
    return fits(n == 1 && isInteger(w[1]), "identify POS");
  if (keyword == "view")
    return fits(n == 1 && isInteger(w[1]), "view N");
  if (keyword == "select") {
    bool ok = n == 1 && (w[1] == "all" || w[1] == "none");
    // Each word must be a position, so "select 4 9" fits but "select all 9" and a bare "select" do
    // not.
    if (!ok && n >= 1) {
      ok = true;
      for (std::size_t i = 1; i <= n; ++i)
        ok = ok && isInteger(w[i]);
    }
    return fits(ok, "select POS...|all|none");
  }
  // The search for '=' comes first, so front() is never called on an empty word. "A=" fits, with
  // an empty value; "=1" does not.
  if (keyword == "cfg")
    return fits(n == 1 && w[1].find('=') != std::string::npos && w[1].front() != '=',
                "cfg NAME=VALUE");
  if (keyword == "excel") {
    const bool withArgument =
        n == 2 && (w[1] == "open" || w[1] == "sheet" || w[1] == "select" || w[1] == "crash");
    const bool alone = n == 1 && (w[1] == "send" || w[1] == "cancel" || w[1] == "used");
    return fits(withArgument || alone,
                "excel open PATH|sheet NAME|select RANGE|used|send|cancel|crash FILENAME");
  }
  if (keyword == "turn")
    return fits((n == 2 || n == 3) && isInteger(w[1]) && isNumber(w[2]) &&
                    (n == 2 || isNumber(w[3])),
                "turn POS DEGREES [SCALE]");
  if (keyword == "answer") {
    const bool dialog = n == 2 && w[1] == "dialog";
    const bool box = n == 3 && w[1] == "box";
    const bool file = n == 2 && (w[1] == "file" || w[1] == "folder");
    return fits(dialog || box || file,
                "answer dialog CAPTION|box TEXT BUTTON|file PATH|cancel|folder PATH|cancel");
  }
  if (keyword == "expect")
    return fits(n == 2, "expect KIND TEXT");
  return "unknown step \"" + keyword + "\"";
}

// addLine asks this first, so these keywords never reach usageError, and actionUsageError sees no
// others.
bool isAction(const std::string &keyword) {
  return keyword == "set" || keyword == "check" || keyword == "choose" || keyword == "rows" ||
         keyword == "show" || keyword == "press" || keyword == "enter" || keyword == "esc";
}

std::optional<std::string> actionUsageError(const std::vector<std::string> &w) {
  const std::string &keyword = w.front();
  const std::size_t n = w.size() - 1;
  if (keyword == "set" || keyword == "choose")
    return fits(n == 2 && isInteger(w[1]), keyword == "set" ? "set ID TEXT" : "choose ID TEXT");
  if (keyword == "check")
    return fits(n == 2 && isInteger(w[1]) && (w[2] == "0" || w[2] == "1"), "check ID 0|1");
  if (keyword == "rows")
    return fits(n == 2 && isInteger(w[1]) && isRowList(w[2]), "rows ID I,J");
  if (keyword == "press" || keyword == "show")
    return fits(n == 1 && isInteger(w[1]), keyword == "press" ? "press ID" : "show ID");
  // Only enter and esc are left here, and neither takes an argument.
  return fits(n == 0, keyword == "enter" ? "enter" : "esc");
}

// Adds the line's step to the script; false with the script's error set when it is not one.
bool addLine(Script &script, int line, std::string_view text) {
  std::string reason;
  auto words = splitWords(text, &reason);
  if (!words) {
    script.error = ScriptError{line, reason};
    return false;
  }
  // A blank or comment line adds no step, but the callers have counted it, so later line numbers
  // stay right.
  if (words->empty())
    return true;
  Step step{line, std::move(*words), {}};
  if (isAction(step.keyword())) {
    if (auto error = actionUsageError(step.words)) {
      script.error = ScriptError{line, *error};
      return false;
    }
    // words[1] exists because a stored answer step has passed usageError. Actions are not added to
    // steps themselves, so several in a row all find the same answer dialog at the back; any other
    // step in between ends the group.
    const bool afterDialog = !script.steps.empty() && script.steps.back().keyword() == "answer" &&
                             script.steps.back().words[1] == "dialog";
    if (!afterDialog) {
      script.error = ScriptError{line, "\"" + step.keyword() + "\" belongs to an answer dialog"};
      return false;
    }
    script.steps.back().actions.push_back(std::move(step));
    return true;
  }
  if (auto error = usageError(step.words)) {
    script.error = ScriptError{line, *error};
    return false;
  }
  script.steps.push_back(std::move(step));
  return true;
}

} // namespace

// Joins the words without quoting them, so a word with blanks does not split back into the same
// words.
std::string Step::text() const {
  std::string out;
  for (const auto &word : words) {
    if (!out.empty())
      out += ' ';
    out += word;
  }
  return out;
}

std::optional<std::vector<std::string>> splitWords(std::string_view line, std::string *reason) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const char c = line[pos];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++pos;
      continue;
    }
    // A # starts a comment only at the start of a word: a#b is one word.
    if (c == '#')
      break;
    std::string word;
    if (c == '"') {
      ++pos;
      while (true) {
        if (pos >= line.size()) {
          if (reason)
            *reason = "unterminated quote";
          return std::nullopt;
        }
        if (line[pos] == '"') {
          // A doubled quote stands for one quote and the word goes on; a single one ends it. So "a
          // ""b""" reads as a "b", and a bare pair gives an empty word.
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            word += '"';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        word += line[pos++];
      }
    } else {
      // A quote inside an unquoted word is an ordinary character.
      while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r')
        word += line[pos++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

Script parseScript(std::string_view text) {
  Script script;
  int line = 0;
  std::size_t start = 0;
  // With <=, text that ends in a line feed yields one more empty line, which adds nothing, and
  // empty text yields a script without steps.
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view lineText =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!addLine(script, ++line, lineText))
      return script;
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  return script;
}

Script parseSteps(const std::vector<std::string> &lines) {
  Script script;
  int line = 0;
  for (const auto &text : lines)
    if (!addLine(script, ++line, text))
      return script;
  return script;
}

std::optional<double> parseNumber(std::string_view text) {
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used, so "12mm" and a leading blank or plus sign are refused.
  // from_chars also reads "inf" and "nan", which isfinite turns away; "1e3" is 1000.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<long long> parseInteger(std::string_view text) {
  long long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // "1.5" stops at the point and is refused; a number too large for long long sets ec and gives
  // nothing.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
    return std::nullopt;
  return value;
}

} // namespace host
