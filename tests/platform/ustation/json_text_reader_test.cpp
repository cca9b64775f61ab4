#include "platform/ustation/json_text_reader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

using Step = ustation::JsonTextReader::Step;
using nlohmann::json;

// The document the steps describe, or nothing when a step says the text is not JSON.
std::optional<json> readSteps(std::string_view text) {
  ustation::JsonTextReader reader(text);
  std::vector<json> open;
  std::vector<std::string> keys;
  json root;
  const auto place = [&](json value) {
    if (open.empty())
      root = std::move(value);
    else if (open.back().is_object())
      open.back()[keys.back()] = std::move(value);
    else
      open.back().push_back(std::move(value));
  };
  for (;;) {
    switch (reader.next()) {
    case Step::BeginObject:
      open.push_back(json::object());
      keys.emplace_back();
      break;
    case Step::BeginArray:
      open.push_back(json::array());
      keys.emplace_back();
      break;
    case Step::EndObject:
    case Step::EndArray: {
      json done = std::move(open.back());
      open.pop_back();
      keys.pop_back();
      place(std::move(done));
      break;
    }
    case Step::Key:
      keys.back() = std::string(reader.text());
      break;
    case Step::String:
      place(std::string(reader.text()));
      break;
    case Step::Unsigned:
      place(reader.unsignedValue());
      break;
    case Step::Signed:
      place(reader.signedValue());
      break;
    case Step::Float:
      place(reader.floatValue());
      break;
    case Step::Boolean:
      place(reader.boolean());
      break;
    case Step::Null:
      place(nullptr);
      break;
    case Step::End:
      EXPECT_EQ(reader.next(), Step::Invalid);
      return root;
    case Step::Invalid:
      EXPECT_EQ(reader.next(), Step::Invalid);
      return std::nullopt;
    }
  }
}

// nlohmann's parser is the measure: the same texts refused, the same values, kinds of number
// included, from the others.
TEST(JsonTextReaderTest, ReadsAndRefusesWhatNlohmannsParserDoes) {
  using namespace std::string_literals;
  const std::string cases[] = {
      // containers and literals
      "{}", "[]", " \t\r\n[ 1 , 2 ]\n ", "{\"a\": {\"b\": [true, false, null]}}", "[[[]]]",
      "{\"a\" : 1 , \"b\":2}", "{\"a\": 1, \"a\": 2}", "[1,]", "{\"a\": 1,}", "[1 2]", "{\"a\" 1}",
      "{1: 2}", "{\"a\"}", "[", "{", "]", "[}", "{]", "tru", "truex", "nul", "True", "", "   ",
      "1 2", "[1] x", "// c\n1", "/* c */ 1",
      // numbers
      "0", "-0", "1", "-1", "01", "-01", "00", "1.", ".5", "-", "+1", "1.5", "-1.5e3", "1E+2",
      "1e-2", "1e", "1e+", "0.1e1", "1.5.2", "18446744073709551615", "18446744073709551616",
      "-9223372036854775808", "-9223372036854775809", "1e308", "1e309", "-1e400", "1e-400",
      "2.5e-324", "123456789012345678901234567890", "1" + std::string(400, '0'), "[0x10]", "NaN",
      "Infinity", "[-]", "[1e5x]",
      // strings
      "\"\"", "\"plain\"", "\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t\"", "\"\\u0041\\u00e9\\u20AC\"",
      "\"\\u0000\"", "\"\\uD83D\\uDE00\"", "\"\\uD83D\"", "\"\\uD83Dx\"", "\"\\uD83D\\u0041\"",
      "\"\\uDE00\"", "\"\\u12\"", "\"\\u12G4\"", "\"\\x41\"", "\"\\\"", "\"abc", "\"tab\there\"",
      "\"line\nbreak\"", "\"\x7f\"", "\"\xC3\xA9\"", "\"\xE2\x82\xAC\"", "\"\xF0\x9F\x98\x80\"",
      "\"\xF4\x8F\xBF\xBF\"", "\"\xF4\x90\x80\x80\"", "\"\xC0\xAF\"", "\"\xC1\xBF\"",
      "\"\xE0\x80\xAF\"", "\"\xED\xA0\x80\"", "\"\xED\x9F\xBF\"", "\"\xF0\x80\x80\x80\"",
      "\"\xF5\x80\x80\x80\"", "\"\xFF\"", "\"\x80\"", "\"\xE2\x82\"", "\"\xE2\x82", "\"\xC3",
      "{\"k\\u00e9y\": 1}", "{\"\": 1}",
      // byte order mark and NUL bytes
      "\xEF\xBB\xBF[1]", "\xEF\xBB\xBF", "\xEF\xBB[1]", " \xEF\xBB\xBF[1]", "[1]\xEF\xBB\xBF",
      "[1]\0garbage"s, "[1] \0\0"s, "5\0"s, "\0[1]"s, "[1\0]"s, "[\"a\0\"]"s, "{\"a\"\0: 1}"s};
  for (const std::string &text : cases) {
    const json expected = json::parse(text, nullptr, false);
    const std::optional<json> read = readSteps(text);
    ASSERT_EQ(read.has_value(), !expected.is_discarded()) << text;
    if (read) {
      EXPECT_EQ(read->dump(), expected.dump()) << text;
    }
  }
}

// Numbers read as the C library reads them, to the bit, whatever their digits and exponent.
TEST(JsonTextReaderTest, NumbersAreCorrectlyRounded) {
  std::vector<double> values;
  for (int i = 1; i < 400; ++i)
    values.push_back((i % 2 ? 1 : -1) * std::pow(10.0, i % 45 - 25) * (i / 7.0));
  for (const double value : values) {
    for (int digits = 1; digits <= 17; ++digits) {
      char text[64];
      std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
      const std::string forms[] = {text, std::to_string(std::strtod(text, nullptr))};
      for (const std::string &form : forms) {
        ustation::JsonTextReader reader(form);
        ASSERT_EQ(reader.next(), Step::Float) << form;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(reader.floatValue()),
                  std::bit_cast<std::uint64_t>(std::strtod(form.c_str(), nullptr)))
            << form;
      }
    }
  }
}

// Steps are taken as their own bytes are read, so what a reader finds wrong in a name or a
// number is met before the fault after it.
TEST(JsonTextReaderTest, StepsComeBeforeTheFaultThatFollowsThem) {
  const struct {
    const char *text;
    std::vector<Step> steps;
  } cases[] = {
      {"{\"a\" x", {Step::BeginObject, Step::Key, Step::Invalid}},
      {"[01]", {Step::BeginArray, Step::Unsigned, Step::Invalid}},
      {"[1.5.2]", {Step::BeginArray, Step::Float, Step::Invalid}},
      {"[truex]", {Step::BeginArray, Step::Boolean, Step::Invalid}},
      {"[1}", {Step::BeginArray, Step::Unsigned, Step::Invalid}},
      {"[1e999]", {Step::BeginArray, Step::Invalid}},
  };
  for (const auto &c : cases) {
    ustation::JsonTextReader reader(c.text);
    std::vector<Step> steps;
    do
      steps.push_back(reader.next());
    while (steps.back() != Step::Invalid && steps.back() != Step::End);
    EXPECT_EQ(steps, c.steps) << c.text;
  }
}

// Every text cut short is refused, and nothing past its end is read (the sanitizer build checks
// the reads).
TEST(JsonTextReaderTest, EveryCutOfADocumentIsRefused) {
  const std::string document = "\xEF\xBB\xBF{\"name\": \"caf\xC3\xA9 \\u00e9\\uD83D\\uDE00\\n\", "
                               "\"list\": [0, -12, 3.25e-2, true, false, null, {}, []]}";
  ASSERT_TRUE(readSteps(document));
  for (std::size_t size = 0; size < document.size(); ++size) {
    const std::string cut = document.substr(0, size);
    EXPECT_FALSE(readSteps(std::string_view(cut.data(), cut.size()))) << cut;
  }
}

// A name or string with escapes is unescaped apart from the text; one without is a part of it.
TEST(JsonTextReaderTest, PlainTextsAreTheInputsOwnBytes) {
  const std::string text = "[\"plain\", \"es\\tcaped\"]";
  ustation::JsonTextReader reader(text);
  ASSERT_EQ(reader.next(), Step::BeginArray);
  ASSERT_EQ(reader.next(), Step::String);
  EXPECT_TRUE(reader.textInInput());
  EXPECT_EQ(reader.text().data(), text.data() + 2);
  ASSERT_EQ(reader.next(), Step::String);
  EXPECT_FALSE(reader.textInInput());
  EXPECT_EQ(reader.text(), "es\tcaped");
}

} // namespace
