#include "platform/win/fonts.h"

#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Walk {
  std::vector<std::string> seen;
  std::size_t stopAfter = 0; // 0: never stop
};

int record(const win::LOGFONTA *font, win::DWORD fontType, win::LPARAM lParam) {
  auto &walk = *reinterpret_cast<Walk *>(lParam);
  EXPECT_EQ(fontType, win::TRUETYPE_FONTTYPE);
  walk.seen.push_back(font->lfFaceName + "/" + std::to_string(font->lfCharSet));
  return walk.seen.size() == walk.stopAfter ? 0 : 1;
}

class FontsTest : public testing::Test {
protected:
  FontsTest() {
    win::SetEnumeratedFonts({win::EnumeratedFace(win::ANSI_CHARSET, "Arial"),
                             win::EnumeratedFace(win::GREEK_CHARSET, "Arial"),
                             win::EnumeratedFace(win::ANSI_CHARSET, "Tahoma")});
  }

  Walk walk(const win::LOGFONTA &filter, std::size_t stopAfter = 0) {
    Walk seen{{}, stopAfter};
    win::EnumFontFamiliesExA(filter, record, reinterpret_cast<win::LPARAM>(&seen));
    return seen;
  }

  testsupport::ScopedPlatformRoot root;
};

TEST_F(FontsTest, EveryFaceOncePerCharacterSet) {
  EXPECT_EQ(walk({}).seen, (std::vector<std::string>{"Arial/0", "Arial/161", "Tahoma/0"}));
  EXPECT_EQ(walk(win::EnumeratedFace(win::GREEK_CHARSET, "")).seen,
            std::vector<std::string>{"Arial/161"});
  EXPECT_EQ(walk(win::EnumeratedFace(win::DEFAULT_CHARSET, "tahoma")).seen,
            std::vector<std::string>{"Tahoma/0"});
}

TEST_F(FontsTest, AZeroAnswerStopsTheWalk) {
  EXPECT_EQ(walk({}, 2).seen.size(), 2u);
  Walk seen{{}, 1};
  EXPECT_EQ(win::EnumFontFamiliesExA({}, record, reinterpret_cast<win::LPARAM>(&seen)), 0);
}

TEST_F(FontsTest, ANewSessionWalksTheInstalledFamilies) {
  root.restart();
  std::vector<std::string> expected;
  for (const win::FontFamily &family : win::InstalledFontFamilies()) {
    EXPECT_FALSE(family.regularFile.empty()) << family.name;
    for (const win::BYTE charset : family.charsets)
      expected.push_back(family.name + "/" + std::to_string(charset));
  }
  EXPECT_EQ(walk({}).seen, expected);
}

} // namespace
