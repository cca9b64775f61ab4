#include "platform/ustation/json_text_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Texts come out as nlohmann's dump writes them: escapes, UTF-8 kept, bad bytes replaced.
TEST(JsonTextWriterTest, TextsAreEscapedAsTheDocumentFormWritesThem) {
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
    EXPECT_EQ(writer.finish(),
              nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                  "\n")
        << text;
  }
}

} // namespace
