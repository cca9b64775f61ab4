/*
 * Exercises the static profile functions of CRegistry against the platform registry. SetUp chooses
 * the company path before each test, and a section name is then resolved below Software and that
 * path. The tests write through CRegistry and look at the result with the Reg functions, or store
 * raw bytes with setRaw and read them through CRegistry. The chosen path is static state, so a
 * test that picks another one relies on the next SetUp to put the usual one back.
 */
#include "src/model/registry_store.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace win;

// Where the section "Gridmarq" ends up: Software, then the company path from SetUp, then the
// section.
constexpr const char *kProductPath = "Software\\Quandrel\\QuandrelV8\\Gridmarq";

// Google Test builds a new fixture for each test, so each one starts with its own root_ and a
// freshly chosen company path.
class RegistryStoreTest : public ::testing::Test {
protected:
  void SetUp() override { CRegistry::SetRegistryKey(HKEY_CURRENT_USER, "Quandrel\\QuandrelV8"); }

  // Sets a raw value below the product key.
  void setRaw(std::string_view section, std::string_view name, DWORD type, std::vector<BYTE> data) {
    HKEY key;
    // A failed ASSERT here returns from this helper only; the calling test carries on.
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER,
                        std::string("Software\\Quandrel\\QuandrelV8\\") + std::string(section),
                        KEY_ALL_ACCESS, key),
        ERROR_SUCCESS);
    // The bytes are stored as given, with no terminating zero added and no check against the type.
    // Tests use this for unterminated texts and for integers of the wrong length.
    ASSERT_EQ(RegSetValueExA(key, name, type, data), ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // Opens for reading instead of creating, so asking does not bring the key into being. Any
  // failure to open counts as absent.
  bool keyExists(std::string_view path) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, KEY_READ, key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }

  // As a member it exists before SetUp touches the registry and lasts until the test body has
  // ended.
  testsupport::ScopedPlatformRoot root_;
};

TEST_F(RegistryStoreTest, WritesReadBackThroughTheCompanyPath) {
  EXPECT_NE(CRegistry::WriteProfileInt("Gridmarq", "FuncState", 2), 0);
  EXPECT_NE(CRegistry::WriteProfileString("Gridmarq", "CurDrawingFolder", "D:\\p\\q\\"), 0);
  EXPECT_NE(CRegistry::WriteProfileInt("Gridmarq\\CurrentOptions", "CellScaleOpt", -1), 0);
  // Section and value names are found whatever their case; the default 7 would show a failed
  // lookup.
  EXPECT_EQ(CRegistry::GetProfileInt("gridmarq", "funcstate", 7), 2);
  EXPECT_EQ(CRegistry::GetProfileString("Gridmarq", "CurDrawingFolder", "x"), "D:\\p\\q\\");
  // -1 has to survive being stored as an unsigned DWORD.
  EXPECT_EQ(CRegistry::GetProfileInt("Gridmarq\\CurrentOptions", "CellScaleOpt", 0), -1);

  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kProductPath, KEY_READ, key), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // An empty buffer asks for the type and size only.
  ASSERT_EQ(RegQueryValueExA(key, "CurDrawingFolder", &type, {}, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  // Seven characters, D:\p\q\, and the zero make 8 bytes.
  EXPECT_EQ(size, 8u) << "the text and its terminating zero";
  ASSERT_EQ(RegQueryValueExA(key, "FuncState", &type, {}, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  RegCloseKey(key);

  // The value must still be found after the restart, so it cannot live in memory alone. The
  // company path is chosen again before reading.
  root_.restart();
  CRegistry::SetRegistryKey(HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
  EXPECT_EQ(CRegistry::GetProfileInt("Gridmarq", "FuncState", 7), 2);
}

// Reading a section that does not exist creates its key but stores no value in it. Code that looks
// for the key afterwards cannot tell a read from a write.
TEST_F(RegistryStoreTest, AMissingValueGivesTheDefaultAndLeavesTheSectionCreated) {
  EXPECT_FALSE(keyExists(kProductPath));
  EXPECT_EQ(CRegistry::GetProfileInt("Gridmarq", "LinkPathType", 0), 0);
  EXPECT_EQ(CRegistry::GetProfileString("Gridmarq\\FontMap", "Arial*Bold", "none"), "none");
  EXPECT_TRUE(keyExists(kProductPath));
  EXPECT_TRUE(keyExists("Software\\Quandrel\\QuandrelV8\\Gridmarq\\FontMap"));
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kProductPath, KEY_READ, key), ERROR_SUCCESS);
  // Starts at 9 so that the 0 checked below must come from the query.
  DWORD values = 9;
  ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, &values, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(values, 0u);
  RegCloseKey(key);
}

// An integer is accepted only when the type is REG_DWORD and the size is exactly 4; otherwise the
// default 99 comes back. The bytes are little-endian: 0A 00 00 00 reads as 10, and four FF bytes
// as -1.
TEST_F(RegistryStoreTest, IntegersComeOnlyFromFourByteDwords) {
  struct Case {
    const char *name;
    DWORD type;
    std::vector<BYTE> data;
    int expected;
  };
  const Case cases[] = {
      {"dword", REG_DWORD, {0x0A, 0, 0, 0}, 10},
      {"negative", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
      {"short dword", REG_DWORD, {0x0A}, 99},
      {"long dword", REG_DWORD, {1, 0, 0, 0, 0}, 99},
      {"four-byte text", REG_SZ, {'1', '2', '3', 0}, 99},
      {"four-byte binary", REG_BINARY, {1, 0, 0, 0}, 99},
      {"empty", REG_DWORD, {}, 99},
  };
  // The case name doubles as the value name, so the values lie side by side in one section and are
  // read after the last is stored.
  for (const auto &c : cases)
    setRaw("Gridmarq", c.name, c.type, c.data);
  for (const auto &c : cases)
    EXPECT_EQ(CRegistry::GetProfileInt("Gridmarq", c.name, 99), c.expected) << c.name;
}

// A text ends at the stored size or at the first zero byte, whichever comes first: 'a', 0, 'b', 0
// gives "a". A value that exists with no bytes gives an empty text; the default is for a missing
// value.
TEST_F(RegistryStoreTest, TextsStopAtTheirSizeOrFirstZero) {
  setRaw("Gridmarq", "unterminated", REG_SZ, {'a', 'b', 'c'});
  setRaw("Gridmarq", "embedded", REG_SZ, {'a', 0, 'b', 0});
  setRaw("Gridmarq", "empty", REG_SZ, {});
  setRaw("Gridmarq", "dword", REG_DWORD, {'h', 'i', 0, 0});
  EXPECT_EQ(CRegistry::GetProfileString("Gridmarq", "unterminated", "d"), "abc");
  EXPECT_EQ(CRegistry::GetProfileString("Gridmarq", "embedded", "d"), "a");
  EXPECT_EQ(CRegistry::GetProfileString("Gridmarq", "empty", "d"), "");
  EXPECT_EQ(CRegistry::GetProfileString("Gridmarq", "dword", "d"), "hi")
      << "the value's type is not examined";
  EXPECT_EQ(CRegistry::GetProfileString("Gridmarq", "missing", "d"), "d");
}

// With an empty company path reads return their default and writes and deletes report 0. Even the
// reads, which otherwise create their section, must leave nothing behind, in the registry or on
// disk.
TEST_F(RegistryStoreTest, AnEmptyCompanyPathTouchesNothing) {
  CRegistry::SetRegistryKey(HKEY_CURRENT_USER, "");
  EXPECT_EQ(CRegistry::GetProfileInt("Gridmarq", "FuncState", 5), 5);
  EXPECT_EQ(CRegistry::GetProfileString("Gridmarq", "CurDrawingFolder", "d"), "d");
  EXPECT_EQ(CRegistry::WriteProfileInt("Gridmarq", "FuncState", 1), 0);
  EXPECT_EQ(CRegistry::WriteProfileString("Gridmarq", "CurDrawingFolder", "x"), 0);
  EXPECT_EQ(CRegistry::DeleteProfileValue("Gridmarq", "FuncState"), 0);
  EXPECT_EQ(CRegistry::WriteProfileBinary("Gridmarq", "Blob", std::vector<BYTE>{1}), 0);
  EXPECT_FALSE(CRegistry::GetProfileBinary("Gridmarq", "Blob"));
  EXPECT_EQ(CRegistry::DeleteSection("Gridmarq"), 0);
  EXPECT_FALSE(keyExists("Software\\Gridmarq"));
  EXPECT_FALSE(std::filesystem::exists(root_.folder() / "registry"));
}

TEST_F(RegistryStoreTest, WithoutARootKeyEverythingFallsBack) {
  // HKEY{} is a null key, so no application key can be opened below it although the company path
  // is valid.
  CRegistry::SetRegistryKey(HKEY{}, "Quandrel\\QuandrelV8");
  EXPECT_FALSE(CRegistry::GetAppRegistryKey());
  EXPECT_EQ(CRegistry::GetProfileInt("Gridmarq", "FuncState", 5), 5);
  EXPECT_EQ(CRegistry::WriteProfileInt("Gridmarq", "FuncState", 1), 0);
}

// Choosing another company path replaces the one from SetUp, and sections then lie directly below
// it. The last check also shows that choosing a path creates no key by itself, since SetUp had
// already chosen the Quandrel one.
TEST_F(RegistryStoreTest, TheExcelAddinPathWritesItsOwnSection) {
  CRegistry::SetRegistryKey(HKEY_CURRENT_USER, "Microsoft\\Office\\Excel\\Addins");
  EXPECT_NE(CRegistry::WriteProfileString("Gridmarq.GridmarqXlV8", "FriendlyName", "GridmarqXlV8"),
            0);
  EXPECT_NE(CRegistry::WriteProfileInt("Gridmarq.GridmarqXlV8", "LoadBehavior", 3), 0);
  EXPECT_TRUE(keyExists("Software\\Microsoft\\Office\\Excel\\Addins\\Gridmarq.GridmarqXlV8"));
  EXPECT_FALSE(keyExists("Software\\Quandrel"));
}

TEST_F(RegistryStoreTest, DeletesValuesAndSections) {
  CRegistry::WriteProfileInt("Gridmarq\\Old", "a", 1);
  // Deletes "a" under the name "A", as case does not matter. The second call returns 0 because the
  // value is already gone.
  EXPECT_NE(CRegistry::DeleteProfileValue("Gridmarq\\Old", "A"), 0);
  EXPECT_EQ(CRegistry::DeleteProfileValue("Gridmarq\\Old", "a"), 0);
  EXPECT_NE(CRegistry::DeleteSection("Gridmarq\\Old"), 0);
  EXPECT_FALSE(keyExists("Software\\Quandrel\\QuandrelV8\\Gridmarq\\Old"));
  // Deleting a nested section leaves its parent in place.
  EXPECT_TRUE(keyExists(kProductPath));
}

TEST_F(RegistryStoreTest, BinaryValuesRoundTrip) {
  // Holds a zero and 0xFF, so a reader that stopped at a zero as for texts would return too
  // little.
  const std::vector<std::uint8_t> bytes{0, 1, 2, 0xFF};
  EXPECT_NE(CRegistry::WriteProfileBinary("Gridmarq", "Blob", bytes), 0);
  EXPECT_EQ(CRegistry::GetProfileBinary("Gridmarq", "Blob"), bytes);
  CRegistry::WriteProfileInt("Gridmarq", "Number", 1);
  // Unlike GetProfileString, the binary reader does look at the type: a REG_DWORD gives no result,
  // the same as a missing value.
  EXPECT_FALSE(CRegistry::GetProfileBinary("Gridmarq", "Number"));
  EXPECT_FALSE(CRegistry::GetProfileBinary("Gridmarq", "Missing"));
}

// Names and texts are listed up to 259 characters, which with the terminating zero fill 260. The
// integer, the name of 260 and the text of 260 are left out, and the listing goes on after them,
// as "Times*Bold" at the end shows. The two lists stay in step, so the same index belongs to the
// same value.
TEST_F(RegistryStoreTest, ListingTakesTextValuesThatFitTheBuffers) {
  const std::string fontMap = "Software\\Quandrel\\QuandrelV8\\Gridmarq\\FontMap";
  CRegistry::WriteProfileString("Gridmarq\\FontMap", "Arial*Regular", "(TrueType) Arial");
  CRegistry::WriteProfileInt("Gridmarq\\FontMap", "Number", 3);
  CRegistry::WriteProfileString("Gridmarq\\FontMap", std::string(259, 'n'), "long name");
  CRegistry::WriteProfileString("Gridmarq\\FontMap", std::string(260, 'n'), "too long a name");
  CRegistry::WriteProfileString("Gridmarq\\FontMap", "fits", std::string(259, 't'));
  CRegistry::WriteProfileString("Gridmarq\\FontMap", "too long", std::string(260, 't'));
  setRaw("Gridmarq\\FontMap", "unterminated", REG_SZ, {'u', 'v'});
  CRegistry::WriteProfileString("Gridmarq\\FontMap", "Times*Bold", "(DGN) ENGINEERING");

  // Results are appended: what the lists held before the call stays in front.
  std::vector<std::string> names{"kept"}, texts{"kept"};
  // The argument 0 lists values; ListingSubkeys passes 1 for subkeys.
  CRegistry::EnumKeysOrValues(HKEY_CURRENT_USER, fontMap, 0, names, texts);
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "Arial*Regular", std::string(259, 'n'), "fits",
                                             "unterminated", "Times*Bold"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"kept", "(TrueType) Arial", "long name",
                                             std::string(259, 't'), "uv", "(DGN) ENGINEERING"}));
}

TEST_F(RegistryStoreTest, ListingAMissingKeyLeavesTheListsAlone) {
  std::vector<std::string> names{"a"}, texts;
  CRegistry::EnumKeysOrValues(HKEY_CURRENT_USER, "Software\\Nothing", 0, names, texts);
  EXPECT_EQ(names, std::vector<std::string>{"a"});
  EXPECT_TRUE(texts.empty());
  EXPECT_FALSE(keyExists("Software\\Nothing")) << "listing opens for reading only";
}

TEST_F(RegistryStoreTest, ListingSubkeys) {
  CRegistry::WriteProfileInt("Gridmarq\\B", "x", 1);
  CRegistry::WriteProfileInt("Gridmarq\\a", "x", 1);
  std::vector<std::string> names, texts;
  CRegistry::EnumKeysOrValues(HKEY_CURRENT_USER, kProductPath, 1, names, texts);
  // Subkeys come sorted without regard to case: "a" precedes "B" although "B" was created first
  // and has the smaller byte value. In this mode the text list is not touched.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "B"}));
  EXPECT_TRUE(texts.empty());
}

TEST_F(RegistryStoreTest, SoftwareKeysOfTheMachine) {
  HKEY key;
  // Creating the deep key also creates the keys above it, and the company key tested below is one
  // of those.
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quandrel\\QuandrelV8\\Gridmarq",
                            KEY_ALL_ACCESS, key),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // The path is taken relative to SOFTWARE of HKEY_LOCAL_MACHINE, and the lower-case q still
  // matches.
  EXPECT_TRUE(CRegistry::SoftwareKeyExists("quandrel\\QuandrelV8"));
  EXPECT_FALSE(CRegistry::SoftwareKeyExists("Other"));
}

} // namespace
