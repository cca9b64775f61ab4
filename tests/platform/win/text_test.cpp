#include "platform/win/text.h"

#include <gtest/gtest.h>

namespace {

using namespace win;

TEST(Text, ConvertsBetweenAnsiAndWide) {
  EXPECT_EQ(ansiToWide("Book1.xlsx"), u"Book1.xlsx");
  EXPECT_EQ(ansiToWide("Größe €"), u"Größe €");
  EXPECT_EQ(ansiToWide("\xF0\x9F\x93\x8A"), u"\U0001F4CA");
  EXPECT_EQ(wideToAnsi(u"Größe € \U0001F4CA"), "Größe € \xF0\x9F\x93\x8A");
  EXPECT_EQ(ansiToWide(std::string_view("a\0b", 3)), std::u16string(u"a\0b", 3));
}

struct BadAnsi {
  const char *name;
  std::string_view text;
  std::u16string_view wide;
};

class BadAnsiTest : public ::testing::TestWithParam<BadAnsi> {};

TEST_P(BadAnsiTest, BecomesReplacementCharacters) {
  EXPECT_EQ(ansiToWide(GetParam().text), GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(
    Text, BadAnsiTest,
    ::testing::Values(BadAnsi{"Latin1", "caf\xE9", u"caf\uFFFD"},
                      BadAnsi{"CutSequence", "ab\xE2\x82", u"ab\uFFFD\uFFFD"},
                      BadAnsi{"LoneContinuation", "\x80x", u"\uFFFDx"},
                      BadAnsi{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      BadAnsi{"Surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      BadAnsi{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      BadAnsi{"InvalidLead", "\xFF", u"\uFFFD"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Text, UnpairedSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(wideToAnsi(std::u16string{u'a', char16_t(0xD800)}), "a\xEF\xBF\xBD");
  EXPECT_EQ(wideToAnsi(std::u16string{char16_t(0xDC00), u'b'}), "\xEF\xBF\xBD"
                                                                "b");
  EXPECT_EQ(wideToAnsi(std::u16string{char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)}),
            "\xEF\xBF\xBD\xF0\x90\x80\x80");
}

TEST(Text, FieldLimitsCutOnCharacterBoundaries) {
  EXPECT_EQ(mbstowcs("abcdef", 4), u"abcd");
  EXPECT_EQ(mbstowcs("abc", 511), u"abc");
  EXPECT_EQ(mbstowcs("a\xF0\x9F\x93\x8A", 2), u"a") << "a surrogate pair is never split";
  EXPECT_EQ(mbstowcs("a\xF0\x9F\x93\x8A", 3), u"a\U0001F4CA");
  EXPECT_EQ(mbstowcs("abc", 0), u"");
  EXPECT_EQ(wcstombs(u"aé", 2), "a") << "a two-byte character does not fit in one byte";
  EXPECT_EQ(wcstombs(u"aé", 3), "aé");
  EXPECT_EQ(wcstombs(u"€€", 5), "€");
  EXPECT_EQ(wcstombs(std::u16string(600, u'x'), 259), std::string(259, 'x'));
}

TEST(Text, ComparesWithoutRegardToCase) {
  EXPECT_EQ(lstrcmpiA("Cell_Gridmarq", "CELL_GRIDMARQ"), 0);
  EXPECT_EQ(lstrcmpiA("Ärger", "äRGER"), 0);
  EXPECT_EQ(lstrcmpiA("ΣΟΦΙΑ", "σοφια"), 0);
  EXPECT_EQ(lstrcmpiA("Москва", "МОСКВА"), 0);
  EXPECT_EQ(lstrcmpiA("Łódź", "łÓDŹ"), 0);
  EXPECT_LT(lstrcmpiA("apple", "Banana"), 0);
  EXPECT_GT(lstrcmpiA("abc", "AB"), 0);
  EXPECT_LT(lstrcmpiA("AB", "abc"), 0);
  EXPECT_NE(lstrcmpiA("caf\xE9", "caf\xC9"), 0) << "invalid bytes are not letters";
  EXPECT_EQ(lstrcmpiW(u"Cell_Gridmarq", u"cell_gridmarq"), 0);
  EXPECT_EQ(lstrcmpiW(u"ÉTÉ", u"été"), 0);
  EXPECT_EQ(_stricmp("WinNT", "WINNT"), 0);
  EXPECT_NE(_stricmp("É", "é"), 0) << "ASCII letters only";
  EXPECT_EQ(_mbsicmp("D:\\Données\\Été.xlsx", "d:\\DONNÉES\\ÉTÉ.XLSX"), 0);
  EXPECT_LT(_mbsicmp("apple", "Banana"), 0);
  EXPECT_TRUE(equalsNoCase("Software", "SOFTWARE"));
  EXPECT_FALSE(equalsNoCase("Software", "Softwar"));
}

} // namespace
