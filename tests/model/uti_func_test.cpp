/*
 * Checks the CUtiFunc helpers for tolerant comparison, plane geometry, text splitting, spreadsheet
 * references, and the Windows version and folder queries. The first group works on plain values
 * and needs no setup. The version and folder tests hold a ScopedPlatformRoot, because they read or
 * replace global platform state such as the reported version and the registry. In the version
 * tests the override and the product type must be in place before GetOSVersionString is called, as
 * it builds its text from both.
 */
#include "src/model/uti_func.h"

#include "platform/win/registry.h"
#include "platform/win/special_folders.h"
#include "platform/win/system_info.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

using Parts = std::vector<std::string>;

// The tolerance is 1e-6: a gap of 9e-7 counts as equal and one of 2e-6 doesn't. The strict
// comparisons need a gap beyond the tolerance, while the or-equal forms also accept a value on the
// wrong side within it.
TEST(UtiFuncCompare, UsesTheMillionthTolerance) {
  EXPECT_TRUE(CUtiFunc::IsEqual(1.0, 1.0000009));
  EXPECT_FALSE(CUtiFunc::IsEqual(1.0, 1.000002));
  EXPECT_FALSE(CUtiFunc::IsGreater(1.0000005, 1.0));
  EXPECT_TRUE(CUtiFunc::IsGreater(1.00001, 1.0));
  EXPECT_TRUE(CUtiFunc::IsGreaterOrEqual(1.0, 1.0000009));
  EXPECT_FALSE(CUtiFunc::IsGreaterOrEqual(1.0, 1.00001));
  EXPECT_TRUE(CUtiFunc::IsLess(1.0, 1.00001));
  EXPECT_FALSE(CUtiFunc::IsLess(1.0, 1.0000005));
  EXPECT_TRUE(CUtiFunc::IsLessOrEqual(1.0000009, 1.0));
  EXPECT_FALSE(CUtiFunc::IsLessOrEqual(1.00001, 1.0));
}

TEST(UtiFuncCompare, SwapExchanges) {
  double a = 1.5;
  double b = -2.0;
  CUtiFunc::Swap(a, b);
  EXPECT_EQ(a, -2.0);
  EXPECT_EQ(b, 1.5);
}

TEST(UtiFuncGeometry, AnglesLieInAFullTurn) {
  const DPoint3d origin{0, 0, 0};
  // Straight down is three quarters of a turn, not minus a quarter: results run from 0 up to a
  // full turn.
  EXPECT_DOUBLE_EQ(CUtiFunc::GetAngle(origin, {0, -1, 0}), 3 * std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(CUtiFunc::GetAngle(origin, {-1, 0, 0}), std::numbers::pi);
  // The z difference of 5 is ignored, so only x and y set the angle.
  EXPECT_DOUBLE_EQ(CUtiFunc::GetAngle(origin, {1, 1, 5}), std::numbers::pi / 4);
  EXPECT_EQ(CUtiFunc::GetAngle({2, 3, 0}, {2, 3, 0}), 0.0);
  // Both offsets are within the tolerance, so the points count as one and the answer is 0, where
  // the bare direction would give seven quarters of pi.
  EXPECT_EQ(CUtiFunc::GetAngle(origin, {5e-7, -5e-7, 0}), 0.0);
}

TEST(UtiFuncGeometry, PolarPointKeepsZ) {
  // A quarter turn at distance 3 adds 0 to x and 3 to y, so (1, 2) becomes (1, 5). The cosine of
  // pi / 2 isn't exactly 0 in doubles, hence the near comparison.
  const auto p = CUtiFunc::PolarPoint({1, 2, 7}, std::numbers::pi / 2, 3);
  EXPECT_NEAR(p.x, 1.0, 1e-12);
  EXPECT_NEAR(p.y, 5.0, 1e-12);
  EXPECT_EQ(p.z, 7.0);
  // Distance does use z, unlike the angle: offsets 3, 4 and 12 give 13.
  EXPECT_DOUBLE_EQ(CUtiFunc::GetDistance({1, 2, 3}, {4, 6, 15}), 13.0);
}

// One input and its outcome: result is 1 when the separator occurs in the text and 0 when it
// doesn't, in which case the whole text is the single part.
struct SplitCase {
  const char *text;
  char separator;
  int result;
  Parts parts;
};

// gtest finds this overload by argument-dependent lookup and prints the text in failure messages.
void PrintTo(const SplitCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class UtiFuncSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(UtiFuncSplit, KeepsInnerEmptyPartsAndDropsAnEmptyLastOne) {
  const auto &c = GetParam();
  // Split must replace what the vector held, not append to it.
  Parts parts = {"stale"};
  EXPECT_EQ(CUtiFunc::Split(c.text, c.separator, parts), c.result);
  EXPECT_EQ(parts, c.parts);
}

// In "1..2." the gap between the dots stays as an empty part, but nothing is added after the last
// dot. By the same rule "." gives one empty part, the one before the dot.
INSTANTIATE_TEST_SUITE_P(Cases, UtiFuncSplit,
                         testing::Values(SplitCase{"3.6.9.0", '.', 1, {"3", "6", "9", "0"}},
                                         SplitCase{"1..2.", '.', 1, {"1", "", "2"}},
                                         SplitCase{"whole", '.', 0, {"whole"}},
                                         SplitCase{"", '.', 0, {""}}, SplitCase{".", '.', 1, {""}},
                                         SplitCase{".a", '.', 1, {"", "a"}}));

TEST(UtiFuncReferences, ParseCellRefWantsTheLeadingDollar) {
  int row = 0;
  int column = 0;
  // Column letters count in base 26 from A = 1, so AB is 1 * 26 + 2 = 28. The row comes before the
  // column in the arguments.
  EXPECT_EQ(CUtiFunc::ParseCellRef("$AB$12", row, column), 1);
  EXPECT_EQ(row, 12);
  EXPECT_EQ(column, 28);
  // These fail for a missing second dollar, a third column letter, text before the first dollar,
  // and empty input.
  EXPECT_EQ(CUtiFunc::ParseCellRef("$A1", row, column), 0);
  EXPECT_EQ(CUtiFunc::ParseCellRef("$ABC$1", row, column), 0);
  EXPECT_EQ(CUtiFunc::ParseCellRef("x$A$1", row, column), 0);
  EXPECT_EQ(CUtiFunc::ParseCellRef("", row, column), 0);
}

TEST(UtiFuncReferences, ParseFirstCellWantsARange) {
  int row = 0;
  int column = 0;
  // Only the corner before the colon is returned, here row 3 and column C = 3. A single cell or a
  // range without dollars gives 0.
  EXPECT_EQ(CUtiFunc::ParseFirstCell("$C$3:$D$9", row, column), 1);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 3);
  EXPECT_EQ(CUtiFunc::ParseFirstCell("$C$3", row, column), 0);
  EXPECT_EQ(CUtiFunc::ParseFirstCell("C3:D9", row, column), 0);
}

TEST(UtiFuncPlatform, CadPlatformIsMicroStation850) {
  EXPECT_EQ(CUtiFunc::GetCadPlatformString(), "MicroStation 850");
}

} // namespace

namespace {

win::OSVERSIONINFOEXA version(win::DWORD platform, win::DWORD major, win::DWORD minor,
                              win::DWORD build, std::string servicePack) {
  win::OSVERSIONINFOEXA info;
  info.dwPlatformId = platform;
  info.dwMajorVersion = major;
  info.dwMinorVersion = minor;
  info.dwBuildNumber = build;
  info.szCSDVersion = std::move(servicePack);
  return info;
}

// Returns void because gtest's ASSERT macros need it; a failed one leaves only this helper and the
// calling test goes on.
void setProductType(std::string_view type) {
  win::HKEY key;
  ASSERT_EQ(win::RegCreateKeyExA(win::HKEY_LOCAL_MACHINE,
                                 "SYSTEM\\CurrentControlSet\\Control\\ProductOptions",
                                 win::KEY_ALL_ACCESS, key),
            win::ERROR_SUCCESS);
  std::vector<win::BYTE> data(type.begin(), type.end());
  // REG_SZ data carries its terminating zero as part of the stored bytes.
  data.push_back(0);
  ASSERT_EQ(win::RegSetValueExA(key, "ProductType", win::REG_SZ, data), win::ERROR_SUCCESS);
  win::RegCloseKey(key);
}

// name becomes the test name suffix, so gtest needs it unique and free of spaces and punctuation.
struct VersionCase {
  const char *name;
  win::OSVERSIONINFOEXA info;
  const char *productType; // nullptr: no product options
  const char *text;
};

class UtiFuncOSVersion : public testing::TestWithParam<VersionCase> {
protected:
  testsupport::ScopedPlatformRoot root_;
};

TEST_P(UtiFuncOSVersion, NamesTheWindowsVersion) {
  const auto &c = GetParam();
  // The first argument is the extended version record and the second the basic one used as a
  // fallback; here both agree.
  win::overrideSystemVersion(c.info, c.info);
  if (c.productType)
    setProductType(c.productType);
  EXPECT_EQ(CUtiFunc::GetOSVersionString(), c.text);
}

using win::VER_PLATFORM_WIN32_NT;
using win::VER_PLATFORM_WIN32_WINDOWS;

// NT texts end in the service pack, a space and the build, so an empty pack leaves two spaces
// after "XP". Only the low 16 bits of the build are shown: 0x10000 + 1381 prints as 1381. An
// unknown NT version has no name but keeps that ending, whereas an unknown 9x version or platform
// gives an empty string. An overlong product type adds no edition word.
INSTANTIATE_TEST_SUITE_P(
    Cases, UtiFuncOSVersion,
    testing::Values(
        VersionCase{"Win32s", version(win::VER_PLATFORM_WIN32s, 3, 1, 0, ""), nullptr,
                    "Microsoft Win32s "},
        VersionCase{"Windows95", version(VER_PLATFORM_WIN32_WINDOWS, 4, 0, 950, ""), nullptr,
                    "Microsoft Windows 95 "},
        VersionCase{"Windows95Osr2", version(VER_PLATFORM_WIN32_WINDOWS, 4, 0, 1111, " C"), nullptr,
                    "Microsoft Windows 95 OSR2 "},
        VersionCase{"Windows98Se", version(VER_PLATFORM_WIN32_WINDOWS, 4, 10, 2222, " A"), nullptr,
                    "Microsoft Windows 98 SE "},
        VersionCase{"WindowsMe", version(VER_PLATFORM_WIN32_WINDOWS, 4, 90, 3000, ""), nullptr,
                    "Microsoft Windows Me "},
        VersionCase{"UnknownWindows9x", version(VER_PLATFORM_WIN32_WINDOWS, 5, 0, 1, ""), nullptr,
                    ""},
        VersionCase{
            "Nt4Server", version(VER_PLATFORM_WIN32_NT, 4, 0, 0x10000 + 1381, "Service Pack 6"),
            "lanmannt", "Microsoft Windows NT Server version 4.0 Service Pack 6 (Build 1381)\n"},
        VersionCase{"Windows2000Advanced",
                    version(VER_PLATFORM_WIN32_NT, 5, 0, 2195, "Service Pack 4"), "SERVERNT",
                    "Microsoft Windows 2000 Advanced Server Service Pack 4 (Build 2195)\n"},
        VersionCase{"WindowsXpProfessional",
                    version(VER_PLATFORM_WIN32_NT, 5, 1, 2600, "Service Pack 2"), "WinNT",
                    "Microsoft Windows XP Professional Service Pack 2 (Build 2600)\n"},
        VersionCase{"LaterWithoutOptions", version(VER_PLATFORM_WIN32_NT, 10, 0, 19045, ""),
                    nullptr, " (Build 19045)\n"},
        VersionCase{"LaterWithOtherProduct", version(VER_PLATFORM_WIN32_NT, 6, 1, 7601, "SP1"),
                    "Embedded", "SP1 (Build 7601)\n"},
        VersionCase{
            "OverlongProductType", version(VER_PLATFORM_WIN32_NT, 5, 1, 2600, ""),
            "WINNTWINNTWINNTWINNTWINNTWINNTWINNTWINNTWINNTWINNTWINNTWINNTWINNTWINNTWINNTWINNT",
            "Microsoft Windows XP  (Build 2600)\n"},
        VersionCase{"OtherPlatform", version(3, 1, 0, 0, ""), nullptr, ""}),
    [](const auto &info) { return info.param.name; });

TEST(UtiFuncOSVersionFallback, UsesTheBasicRecordThenNothing) {
  testsupport::ScopedPlatformRoot root;
  // Without the extended record the basic one is read, and with no product type set the text has
  // no edition.
  win::overrideSystemVersion(std::nullopt, version(VER_PLATFORM_WIN32_NT, 5, 1, 2600, ""));
  EXPECT_EQ(CUtiFunc::GetOSVersionString(), "Microsoft Windows XP  (Build 2600)\n");
  win::overrideSystemVersion(std::nullopt, std::nullopt);
  EXPECT_EQ(CUtiFunc::GetOSVersionString(), "");
}

// Sets no override, so it relies on none surviving from the test above, which would make the text
// empty.
TEST(UtiFuncOSVersionFallback, ThisMachineIsALaterNtVersion) {
  testsupport::ScopedPlatformRoot root;
  const auto text = CUtiFunc::GetOSVersionString();
  EXPECT_TRUE(text.starts_with(" (Build ")) << text;
  EXPECT_TRUE(text.ends_with(")\n")) << text;
}

TEST(UtiFuncSpecialFolder, AddsTheTrailingBackslash) {
  testsupport::ScopedPlatformRoot root;
  std::string path = "unchanged";
  ASSERT_EQ(CUtiFunc::GetSpecialFolder(path, win::CSIDL_COMMON_APPDATA), 1);
  // The expected folder is asked from the platform, so the test doesn't depend on the machine's
  // paths.
  EXPECT_EQ(path, *win::SHGetSpecialFolderPathA(win::CSIDL_COMMON_APPDATA) + "\\");
  path = "unchanged";
  // An unknown folder id gives 0 and leaves the caller's path as it was.
  EXPECT_EQ(CUtiFunc::GetSpecialFolder(path, 0x7777), 0);
  EXPECT_EQ(path, "unchanged");
}

} // namespace
