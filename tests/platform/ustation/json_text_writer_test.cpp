/*
 * Compares the writer's output, byte for byte, with nlohmann's dump of the same value plus a final
 * newline. Texts and numbers each get a fresh writer, while the last test builds one document from
 * branches merged into a main writer. With a sink, the pieces it received followed by what finish
 * returns must make up the whole document; without one, finish returns all of it.
 */
#include "platform/ustation/json_text_writer.h"

#include "tests/support/arbitrary_numbers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The entry at index n is 10 to the power n, up to 12; the number test uses the table both to
// limit digits and to place the decimal point.
constexpr std::uint64_t kPowersOfTen[] = {
    1,        10,        100,        1000,        10000,        100000,       1000000,
    10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000};

// Texts come out as nlohmann's dump writes them: escapes, UTF-8 kept, bad bytes replaced.
TEST(JsonTextWriterTest, TextsAreEscapedAsTheDocumentFormWritesThem) {
  // The array keeps its size, so the text built from it below includes the NUL in the middle and
  // drops just the terminator; building from the pointer alone would stop at that NUL.
  const char controls[] = "controls \b\t\n\f\r \x01\x1f \0 end";
  const std::string cases[] = {"",
                               "plain",
                               "quote \" backslash \\ slash /",
                               std::string(controls, sizeof controls - 1),
                               "\x7f delete",
                               "\xEF\xBB\xBF"
                               "byte order mark",
                               "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                               "\xF4\x8F\xBF\xBF last code point",
                               "bad \xFF byte",
                               "cut \xE2\x82",
                               "overlong \xC0\xAF and \xE0\x80\xAF",
                               "surrogate \xED\xA0\x80",
                               "past the last \xF4\x90\x80\x80",
                               "lone continuation \x80 \"after\""};
  for (const std::string &text : cases) {
    ustation::JsonTextWriter writer;
    writer.value(text);
    // The replace handler is needed because dump otherwise throws on invalid UTF-8. The false
    // argument keeps valid non-ASCII characters as they are instead of escaping them.
    EXPECT_EQ(writer.finish(),
              nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                  "\n")
        << text;
  }
}

// Numbers come out as nlohmann's dump writes them: whole ones, signed zeros, fractions, extremes
// and arbitrary bit patterns.
TEST(JsonTextWriterTest, NumbersAreWrittenAsTheDocumentFormWritesThem) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                1e15,
                                1e15 - 1,
                                -1e15 + 1,
                                1e16,
                                2e20,
                                0.5,
                                -12.0,
                                5.6925,
                                7.59,
                                1e-5,
                                1e-300,
                                5e-324,
                                1.7976931348623157e308};
  for (int i = -3000; i <= 3000; ++i)
    for (double factor : {1.0, 1000.0, 0.25, 1e12, 123456789.0})
      values.push_back(i * factor);
  // Short decimals of every length and place, and their neighbours.
  std::uint64_t digits = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 200000; ++i) {
    digits = digits * 6364136223846793005u + 1442695040888963407u;
    // For i = 15 there is 1 decimal place and whole stays below 1000, giving values up to 99.9.
    // Both operands are exact as doubles, so the quotient is the double nearest to that decimal.
    const int places = i % 7;
    const std::uint64_t whole = (digits >> 16) % kPowersOfTen[1 + i / 7 % 12];
    const double value = static_cast<double>(whole) / static_cast<double>(kPowersOfTen[places]);
    values.push_back(value);
    // Neighbouring doubles differ in the last bit, so a writer that rounded to the short decimal
    // would be caught.
    values.push_back(std::nextafter(value, 0.0));
    values.push_back(-std::nextafter(value, 1e300));
  }
  const std::vector<double> arbitrary = testsupport::arbitraryNumbers(20000);
  values.insert(values.end(), arbitrary.begin(), arbitrary.end());
  for (double value : values) {
    ustation::JsonTextWriter writer;
    writer.value(value);
    ASSERT_EQ(writer.finish(), nlohmann::json(value).dump() + "\n") << value;
  }
}

// Values written on branches and merged back read as the document written in one go: branches
// taken at an empty array, after values, inside an object, reused after a merge, with and
// without a sink.
TEST(JsonTextWriterTest, MergedBranchesReadAsOneDocument) {
  // nlohmann's objects are dumped with sorted keys, so the writer below has to write its keys in
  // that same order.
  nlohmann::json expected = {{"list", nlohmann::json::array()}, {"z", 1}};
  auto &list = expected["list"];
  for (int i = 0; i < 40; ++i)
    list.push_back({{"a", i}, {"b", {i, "x"}}});
  const auto writeItem = [](ustation::JsonTextWriter &w, int i) {
    w.beginObject();
    w.key("a");
    w.value(i);
    w.key("b");
    w.beginArray();
    w.value(i);
    w.value("x");
    w.endArray();
    w.endObject();
    w.pass();
  };
  for (const bool withSink : {false, true}) {
    std::string piecesText;
    ustation::JsonTextWriter w =
        withSink ? ustation::JsonTextWriter([&](std::string_view piece) { piecesText += piece; })
                 : ustation::JsonTextWriter();
    w.beginObject();
    w.key("list");
    w.beginArray();
    ustation::JsonTextWriter first = w.branch();
    writeItem(first, 0);
    w.merge(first);
    std::vector<ustation::JsonTextWriter> branches(3, w.branch());
    // Each pass hands out up to 15 items, five to a branch: 1 to 15, 16 to 30, then 31 to 39. In
    // the last pass the third branch gets none, so merging an empty branch must add nothing, not
    // even a comma.
    for (int i = 1; i < 40;) {
      for (auto &branch : branches)
        for (int k = 0; k < 5 && i < 40; ++k)
          writeItem(branch, i++);
      // Merging in branch order keeps the items in sequence. The same branches are filled again in
      // the next pass, so a merge must leave them empty or earlier items would appear twice.
      for (auto &branch : branches)
        w.merge(branch);
    }
    w.endArray();
    w.key("z");
    w.value(1);
    w.endObject();
    piecesText += w.finish();
    EXPECT_EQ(piecesText, expected.dump(1) + "\n") << withSink;
  }
}

} // namespace
