/*
 * Runs the registry calls against a machine root of the test's own and compares their status codes
 * with the hive text found in its registry folder. A change goes through a key handle into the
 * tree of a root key, and from there into that root key's .reg file, either at once or when the
 * outermost RegistryBatch ends. After root_.restart() the content has to come from the files
 * again, which shows what was really stored. Hives written by hand are put in place before the
 * first registry call of their test.
 */
#include "platform/win/observable_log.h"
#include "platform/win/registry.h"
#include "platform/win/registry_hive.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

using namespace win;

// REG_SZ data with its terminating zero.
std::vector<BYTE> textData(std::string_view text) {
  std::vector<BYTE> data(text.begin(), text.end());
  data.push_back(0);
  return data;
}

// Lowest byte first, the order of REG_DWORD data: 0x1F gives {0x1F, 0, 0, 0}.
std::vector<BYTE> dwordData(DWORD value) {
  return {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
}

// Binary mode keeps line ends as they are, so results can be compared byte for byte. A file that
// cannot be opened gives an empty string and no error.
std::string readFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class RegistryTest : public ::testing::Test {
protected:
  // Opens the key, or creates it together with missing parents. The caller closes the handle. A
  // failure is recorded by EXPECT only, so the test runs on after it.
  HKEY create(HKEY root, std::string_view path, REGSAM access = KEY_READ | KEY_WRITE) {
    HKEY key;
    EXPECT_EQ(RegCreateKeyExA(root, path, access, key), ERROR_SUCCESS) << path;
    return key;
  }
  // Asks twice: the first call has no buffer and yields the size, the second fills a vector of
  // just that size. A status other than success gives nullopt, so a missing value can be told from
  // an empty one, which gives an empty vector. A null type means the caller does not need it.
  std::optional<std::vector<BYTE>> query(HKEY key, std::string_view name, DWORD *type = nullptr) {
    DWORD size = 0;
    if (RegQueryValueExA(key, name, type, {}, &size) != ERROR_SUCCESS)
      return std::nullopt;
    std::vector<BYTE> data(size);
    if (RegQueryValueExA(key, name, type, data, &size) != ERROR_SUCCESS)
      return std::nullopt;
    return data;
  }
  std::filesystem::path hiveFile(std::string_view name) const {
    return root_.folder() / "registry" / (std::string(name) + ".reg");
  }
  // Creates the folder first, because an ofstream does not make missing folders and would fail
  // without a word.
  void writeHive(std::string_view name, std::string_view content) const {
    std::filesystem::create_directories(hiveFile(name).parent_path());
    std::ofstream(hiveFile(name), std::ios::binary) << content;
  }

  testsupport::ScopedPlatformRoot root_;
};

TEST_F(RegistryTest, StandardKeysExistOnAFreshMachine) {
  HKEY key;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software", KEY_READ, key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_READ, key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nothing", KEY_READ, key),
            ERROR_FILE_NOT_FOUND);
  // The same variable held an open key before, so a failed open has to clear the handle and not
  // just leave it alone.
  EXPECT_FALSE(key);
  EXPECT_FALSE(std::filesystem::exists(hiveFile("HKEY_CURRENT_USER")))
      << "nothing is written before a change";
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  DWORD disposition = 0;
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quandrel\\QuandrelV8", KEY_ALL_ACCESS,
                            key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  ASSERT_EQ(RegSetValueExA(key, "FuncState", REG_DWORD, dwordData(1)), ERROR_SUCCESS);
  // Replaces the data but not the name: the enumeration further down still finds FuncState, now
  // with the value 2.
  ASSERT_EQ(RegSetValueExA(key, "FUNCSTATE", REG_DWORD, dwordData(2)), ERROR_SUCCESS);
  RegCloseKey(key);

  HKEY again;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\quandrel\\QUANDRELV8", KEY_READ, again,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(query(again, "funcstate"), dwordData(2));
  std::string name;
  DWORD length = 260;
  ASSERT_EQ(RegEnumValueA(again, 0, name, &length, nullptr, {}, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(name, "FuncState");
  RegCloseKey(again);
  // The file keeps the spelling of the call that created the key, although the later call used
  // other capitals.
  EXPECT_NE(readFile(hiveFile("HKEY_CURRENT_USER"))
                .find("[HKEY_CURRENT_USER\\Software\\Quandrel\\QuandrelV8]"),
            std::string::npos);
}

TEST_F(RegistryTest, CaseFoldingReachesBeyondAscii) {
  // In UTF-8 Ä and ä take two bytes each and differ in the second, so folding only the letters A
  // to Z would not match them.
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Ärger");
  RegCloseKey(key);
  HKEY again;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\ärger", KEY_READ, again), ERROR_SUCCESS);
  RegCloseKey(again);
}

TEST_F(RegistryTest, ValuesKeepInsertionOrderAndSubkeysAreListedByName) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Order");
  for (auto name : {"zeta", "alpha", "Mid"})
    ASSERT_EQ(RegSetValueExA(key, name, REG_SZ, textData(name)), ERROR_SUCCESS);
  for (auto name : {"b", "C", "a"})
    RegCloseKey(create(key, name));

  std::vector<std::string> values, subkeys;
  std::string name;
  for (DWORD i = 0;; ++i) {
    // Set again in each round, because a successful call replaces the buffer size with the length
    // of the name it found.
    DWORD length = 260;
    if (RegEnumValueA(key, i, name, &length, nullptr, {}, nullptr) != ERROR_SUCCESS)
      break;
    values.push_back(name);
  }
  for (DWORD i = 0;; ++i) {
    DWORD length = 260;
    const LONG status = RegEnumKeyExA(key, i, name, &length);
    if (status != ERROR_SUCCESS) {
      // Only the end of the list may stop the loop; any other error would otherwise pass for a
      // short list.
      EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
      break;
    }
    subkeys.push_back(name);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"zeta", "alpha", "Mid"}));
  // C comes after b because the order ignores case. A plain byte comparison would put C first.
  EXPECT_EQ(subkeys, (std::vector<std::string>{"a", "b", "C"}));
  RegCloseKey(key);
}

TEST_F(RegistryTest, QueryAnswersTheSizeFirstAndMoreDataForSmallBuffers) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Q");
  ASSERT_EQ(RegSetValueExA(key, "Path", REG_SZ, textData("C:\\x")), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  ASSERT_EQ(RegQueryValueExA(key, "Path", &type, {}, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  // Four characters and the terminating zero make five bytes.
  EXPECT_EQ(size, 5u);

  // One byte less than the five needed. The call must still report the full size, so that a caller
  // can make a larger buffer and ask again.
  std::vector<BYTE> small(4, 0xAA);
  size = static_cast<DWORD>(small.size());
  EXPECT_EQ(RegQueryValueExA(key, "Path", &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(small, std::vector<BYTE>(4, 0xAA)) << "nothing is written into a small buffer";

  std::vector<BYTE> exact(5);
  size = 5;
  EXPECT_EQ(RegQueryValueExA(key, "Path", &type, exact, &size), ERROR_SUCCESS);
  EXPECT_EQ(exact, textData("C:\\x"));
  EXPECT_EQ(RegQueryValueExA(key, "Missing", &type, exact, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, EnumerationRespectsBufferLimits) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Limits");
  const std::string longName(259, 'n');
  // 259 characters and the zero are 260 bytes, which just fit into data, so at first the name is
  // the only thing that can be too long.
  ASSERT_EQ(RegSetValueExA(key, longName, REG_SZ, textData(std::string(259, 't'))), ERROR_SUCCESS);
  std::string name = "unchanged";
  BYTE data[260];
  DWORD length = 259, size = sizeof data, type = 0;
  EXPECT_EQ(RegEnumValueA(key, 0, name, &length, &type, data, &size), ERROR_MORE_DATA)
      << "259 characters and the terminator need 260";
  EXPECT_EQ(name, "unchanged");
  EXPECT_EQ(length, 259u);
  // On input the length counts the room for the terminator, on output it does not: 260 goes in and
  // 259 comes back.
  length = 260;
  EXPECT_EQ(RegEnumValueA(key, 0, name, &length, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(length, 259u);
  EXPECT_EQ(size, 260u);

  // One more character makes 261 bytes of data, one too many for the buffer. The name still fits,
  // so the refusal comes from the data, and size has to tell how much is needed.
  ASSERT_EQ(RegSetValueExA(key, longName, REG_SZ, textData(std::string(260, 't'))), ERROR_SUCCESS);
  length = 260, size = sizeof data;
  EXPECT_EQ(RegEnumValueA(key, 0, name, &length, &type, data, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 261u);
  // The second write replaced the value instead of adding one, so index 1 is already past the end.
  EXPECT_EQ(RegEnumValueA(key, 1, name, &length, &type, data, &size), ERROR_NO_MORE_ITEMS);

  RegCloseKey(create(key, "subkey"));
  // The name has six characters: 6 leaves no room for the terminator, and 7 is the smallest size
  // that works.
  length = 6;
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &length), ERROR_MORE_DATA);
  length = 7;
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &length), ERROR_SUCCESS);
  EXPECT_EQ(name, "subkey");

  DWORD subKeys = 0, maxSubKey = 0, values = 0, maxName = 0, maxData = 0;
  ASSERT_EQ(RegQueryInfoKeyA(key, &subKeys, &maxSubKey, &values, &maxName, &maxData),
            ERROR_SUCCESS);
  // The longest names are given without a terminator, as 6 and 259, while the data size includes
  // the stored zero, as 261.
  EXPECT_EQ(subKeys, 1u);
  EXPECT_EQ(maxSubKey, 6u);
  EXPECT_EQ(values, 1u);
  EXPECT_EQ(maxName, 259u);
  EXPECT_EQ(maxData, 261u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, ReadOnlyHandlesRefuseWrites) {
  RegCloseKey(create(HKEY_CURRENT_USER, "Software\\RO\\Child"));
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\RO", KEY_READ, key), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, "v", REG_DWORD, dwordData(1)), ERROR_ACCESS_DENIED);
  // The value does not exist, since the write above was refused, yet the answer is not
  // ERROR_FILE_NOT_FOUND: the rights of the handle are checked first.
  EXPECT_EQ(RegDeleteValueA(key, "v"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(key, "Child"), ERROR_ACCESS_DENIED);
  HKEY child;
  EXPECT_EQ(RegCreateKeyExA(key, "New", KEY_READ, child), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyExA(key, "Child", KEY_READ, child), ERROR_SUCCESS)
      << "an existing key opens without the right to create";
  RegCloseKey(child);
  RegCloseKey(key);
}

TEST_F(RegistryTest, DeletingKeysAndValues) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Del");
  // One call creates both levels, Inner and then Deep.
  RegCloseKey(create(key, "Inner\\Deep"));
  ASSERT_EQ(RegSetValueExA(key, "a", REG_DWORD, dwordData(1)), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "A"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "a"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(key, "Inner"), ERROR_ACCESS_DENIED) << "it still has a subkey";

  HKEY deep;
  // This handle stays open while its key is deleted through another one. After that it refuses
  // work with ERROR_KEY_DELETED, which differs from an invalid handle, and it can still be closed.
  ASSERT_EQ(RegOpenKeyExA(key, "inner\\deep", KEY_ALL_ACCESS, deep), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(key, "Inner\\Deep"), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(deep, "x", REG_DWORD, dwordData(1)), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(deep), ERROR_SUCCESS);
  // The same call was refused above; it succeeds now that Deep is gone and Inner has no subkey
  // left.
  EXPECT_EQ(RegDeleteKeyA(key, "Inner"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(key, "Inner"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, HandlesAreChecked) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\H");
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // The variable still holds the old handle, so a closed handle has to be recognised in later
  // calls.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegSetValueExA(key, "v", REG_DWORD, dwordData(1)), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY{}), ERROR_INVALID_HANDLE);
  // Closing a root key is accepted and does not end its use: the calls below still start from it.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  HKEY bad;
  // An empty part is a bad path, be it at the start or between two separators. A line break within
  // a name gets a different status; a section line of the hive text could not hold it.
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "\\Software", KEY_READ, bad), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\\\x", KEY_READ, bad), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\a\nb", KEY_ALL_ACCESS, bad),
            ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, EveryKindOfValueSurvivesARestart) {
  const std::vector<BYTE> binary{0, 1, 0xFE, 0xFF};
  const std::vector<BYTE> oddText{'a', 0, 'b'};           // no terminator, embedded zero
  const std::vector<BYTE> latin1{'c', 'a', 'f', 0xE9, 0}; // not UTF-8
  {
    HKEY key = create(HKEY_CURRENT_USER, "Software\\Kinds");
    ASSERT_EQ(RegSetValueExA(key, "", REG_SZ, textData("default")), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "quote\"back\\slash", REG_SZ, textData("say \"hi\" \\ bye")),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "number", REG_DWORD, dwordData(0xA)), ERROR_SUCCESS);
    // One byte instead of the usual four. It cannot be written as dword: without growing to four
    // bytes, so it goes out as hex(4):07, where 4 is the number of REG_DWORD.
    ASSERT_EQ(RegSetValueExA(key, "short", REG_DWORD, std::vector<BYTE>{7}), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "binary", REG_BINARY, binary), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "empty", REG_BINARY, std::vector<BYTE>{}), ERROR_SUCCESS);
    // Quoted text implies a single terminating zero, so this data needs another form if it is to
    // come back without one.
    ASSERT_EQ(RegSetValueExA(key, "odd", REG_SZ, oddText), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "latin1", REG_SZ, latin1), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "lines", REG_SZ, textData("a\r\nb")), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "multi", REG_MULTI_SZ, std::vector<BYTE>{'x', 0, 0}),
              ERROR_SUCCESS);
    RegCloseKey(key);
    RegCloseKey(create(HKEY_CURRENT_USER, "Software\\Kinds\\Empty key"));
  }
  // Read before the restart and kept, as the end of the test compares the file with it again.
  const std::string written = readFile(hiveFile("HKEY_CURRENT_USER"));
  EXPECT_NE(written.find("\"number\"=dword:0000000a\n"), std::string::npos);
  // The value with the empty name, the default value of the key, is written as @ without quotes.
  EXPECT_NE(written.find("@=\"default\"\n"), std::string::npos);
  // Quotes and backslashes get a backslash in front, in the name as well as in the data.
  EXPECT_NE(written.find("\"quote\\\"back\\\\slash\"=\"say \\\"hi\\\" \\\\ bye\"\n"),
            std::string::npos);
  EXPECT_NE(written.find("\"binary\"=hex:00,01,fe,ff\n"), std::string::npos);
  EXPECT_NE(written.find("\"short\"=hex(4):07\n"), std::string::npos);

  root_.restart();
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Kinds", KEY_READ, key), ERROR_SUCCESS);
  DWORD type = 0;
  EXPECT_EQ(query(key, "", &type), textData("default"));
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(query(key, "QUOTE\"BACK\\SLASH"), textData("say \"hi\" \\ bye"));
  EXPECT_EQ(query(key, "number", &type), dwordData(0xA));
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(query(key, "short", &type), std::vector<BYTE>{7});
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(query(key, "binary", &type), binary);
  EXPECT_EQ(type, REG_BINARY);
  // Zero bytes of data are still a value: the answer is an empty vector and not nullopt.
  EXPECT_EQ(query(key, "empty"), std::vector<BYTE>{});
  EXPECT_EQ(query(key, "odd", &type), oddText);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(query(key, "latin1"), latin1);
  EXPECT_EQ(query(key, "lines"), textData("a\r\nb"));
  EXPECT_EQ(query(key, "multi", &type), (std::vector<BYTE>{'x', 0, 0}));
  EXPECT_EQ(type, REG_MULTI_SZ);
  HKEY empty;
  // This key has neither values nor subkeys, so its section line alone has to bring it back.
  EXPECT_EQ(RegOpenKeyExA(key, "empty KEY", KEY_READ, empty), ERROR_SUCCESS);
  RegCloseKey(empty);
  RegCloseKey(key);

  // The same content gives the same bytes.
  HKEY rewrite = create(HKEY_CURRENT_USER, "Software\\Kinds");
  ASSERT_EQ(RegSetValueExA(rewrite, "number", REG_DWORD, dwordData(0xA)), ERROR_SUCCESS);
  RegCloseKey(rewrite);
  EXPECT_EQ(readFile(hiveFile("HKEY_CURRENT_USER")), written);
}

TEST_F(RegistryTest, AFailedSaveLeavesTheHiveAsItWas) {
  // With a plain file at this path the registry folder cannot be created, so saving has to fail.
  std::ofstream(root_.folder() / "registry") << "a file where the folder should be";
  HKEY key;
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\New", KEY_ALL_ACCESS, key),
            ERROR_WRITE_FAULT);
  EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "v", REG_DWORD, dwordData(1)), ERROR_WRITE_FAULT);
  // The calls above reported failure, so the tree in memory must not keep what the disk does not
  // have: neither the key nor the value may be visible.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\New", KEY_READ, key), ERROR_FILE_NOT_FOUND);
  // Without type, buffer and size the call only asks whether the value exists.
  EXPECT_EQ(RegQueryValueExA(HKEY_CURRENT_USER, "v", nullptr, {}, nullptr), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, AValueWrittenAgainUnchangedIsNotSaved) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Same");
  ASSERT_EQ(RegSetValueExA(key, "v", REG_DWORD, dwordData(1)), ERROR_SUCCESS);
  // Every save fails from here on.
  std::filesystem::remove_all(root_.folder() / "registry");
  std::ofstream(root_.folder() / "registry") << "a file where the folder should be";
  // Same type and same data: the call succeeds although saving is impossible, which shows that no
  // save was tried.
  EXPECT_EQ(RegSetValueExA(key, "v", REG_DWORD, dwordData(1)), ERROR_SUCCESS);
  // The same bytes under another type do count as a change, and so do other bytes under the same
  // type.
  EXPECT_EQ(RegSetValueExA(key, "v", REG_BINARY, dwordData(1)), ERROR_WRITE_FAULT);
  EXPECT_EQ(RegSetValueExA(key, "v", REG_DWORD, dwordData(2)), ERROR_WRITE_FAULT);
  DWORD type = 0;
  // Both refused changes must be undone in full, the type included.
  EXPECT_EQ(query(key, "v", &type), dwordData(1));
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  RegCloseKey(key);
}

TEST_F(RegistryTest, ABatchSavesItsChangesOnceWhenTheOutermostEnds) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Batch");
  // The key was created outside the batch and is already saved, so this text differs from the
  // later one only by what the batch adds.
  const std::string before = readFile(hiveFile("HKEY_CURRENT_USER"));
  {
    const RegistryBatch outer;
    {
      // A batch ends with its scope. This one closes while the outer one is open, so a must not
      // reach the file yet.
      const RegistryBatch inner;
      ASSERT_EQ(RegSetValueExA(key, "a", REG_DWORD, dwordData(1)), ERROR_SUCCESS);
    }
    ASSERT_EQ(RegSetValueExA(key, "b", REG_DWORD, dwordData(2)), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(key, "a", nullptr, {}, nullptr), ERROR_SUCCESS) << "seen at once";
    EXPECT_EQ(readFile(hiveFile("HKEY_CURRENT_USER")), before) << "saved only at the end";
  }
  const std::string after = readFile(hiveFile("HKEY_CURRENT_USER"));
  EXPECT_NE(after.find("\"a\"=dword:00000001"), std::string::npos);
  EXPECT_NE(after.find("\"b\"=dword:00000002"), std::string::npos);
  RegCloseKey(key);
}

TEST_F(RegistryTest, ABatchThatCannotBeSavedPutsTheHiveBack) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Batch");
  {
    const RegistryBatch batch;
    // Success here means that the value is in the tree, not that it is in the file; saving waits
    // for the end of the batch.
    ASSERT_EQ(RegSetValueExA(key, "a", REG_DWORD, dwordData(1)), ERROR_SUCCESS);
    std::filesystem::remove(hiveFile("HKEY_CURRENT_USER"));
    // A folder now stands where the file should go, and x keeps it from being empty, so the save
    // at the end of the scope fails.
    std::filesystem::create_directories(hiveFile("HKEY_CURRENT_USER") / "x");
  }
  // A destructor returns no status, so the caller learns of the failed save by finding the value
  // gone. The key itself was saved before the batch and stays.
  EXPECT_EQ(RegQueryValueExA(key, "a", nullptr, {}, nullptr), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

// A save that fails halfway leaves no temporary file behind.
TEST_F(RegistryTest, AFailedSaveRemovesItsTemporaryFile) {
  // Loads and saves the hive while the folder is still sound, so that the later failure comes from
  // replacing the file and not from reading it.
  RegCloseKey(create(HKEY_CURRENT_USER, "Software\\Loaded"));
  // A folder in the hive file's place makes the rename fail.
  std::filesystem::remove(hiveFile("HKEY_CURRENT_USER"));
  std::filesystem::create_directories(hiveFile("HKEY_CURRENT_USER") / "x");
  HKEY key;
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\New", KEY_ALL_ACCESS, key),
            ERROR_WRITE_FAULT);
  std::vector<std::string> files;
  for (const auto &entry : std::filesystem::directory_iterator(root_.folder() / "registry"))
    files.push_back(entry.path().filename().string());
  // The one entry left is the folder made above, which bears the name of the hive file.
  EXPECT_EQ(files, std::vector<std::string>{"HKEY_CURRENT_USER.reg"});
}

// What the hive could not be read back with is refused when written, and nothing changes.
TEST_F(RegistryTest, AChangeThatMakesTheHiveTooLargeIsRefused) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Big");
  ASSERT_EQ(RegSetValueExA(key, "small", REG_DWORD, dwordData(1)), ERROR_SUCCESS);
  const std::string before = readFile(hiveFile("HKEY_CURRENT_USER"));
  // The division rounds down, and the extra byte makes up for it: a limit of 100 would give 34
  // bytes, or about 102 characters of hex text.
  const std::vector<BYTE> huge(kMaxHiveTextSize / 3 + 1, 0xAB); // three text bytes each
  EXPECT_EQ(RegSetValueExA(key, "huge", REG_BINARY, huge), ERROR_NO_SYSTEM_RESOURCES);
  // Adding a value and replacing one are tried separately, because undoing them differs: the first
  // must vanish, the second must get its old type and data back.
  EXPECT_EQ(RegSetValueExA(key, "small", REG_BINARY, huge), ERROR_NO_SYSTEM_RESOURCES);
  EXPECT_EQ(query(key, "huge"), std::nullopt);
  EXPECT_EQ(query(key, "small"), dwordData(1));
  EXPECT_EQ(readFile(hiveFile("HKEY_CURRENT_USER")), before);
  RegCloseKey(key);
  root_.restart();
  // The file is read anew after the restart, and no error means that the refused changes left it
  // readable.
  EXPECT_FALSE(registryHiveError(HKEY_CURRENT_USER));
}

TEST_F(RegistryTest, HivesAreKeptApart) {
  HKEY key = create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quandrel");
  ASSERT_EQ(RegSetValueExA(key, "Path", REG_SZ, textData("Z:\\opt\\")), ERROR_SUCCESS);
  RegCloseKey(key);
  HKEY user;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Quandrel", KEY_READ, user),
            ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(std::filesystem::exists(hiveFile("HKEY_LOCAL_MACHINE")));
  // The failed open above only read from this hive, so it must not have created a file for it.
  EXPECT_FALSE(std::filesystem::exists(hiveFile("HKEY_CURRENT_USER")));
}

TEST_F(RegistryTest, ReadsAHiveWrittenByHand) {
  // Covers what an editor or another program may put into such a file: a byte order mark, CRLF
  // line ends, a comment, hex data continued on a second line, and a dword with fewer than eight
  // digits.
  writeHive("HKEY_CLASSES_ROOT",
            "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
            "; set up by hand\r\n"
            "[HKEY_CLASSES_ROOT\\CLSID\\{385761CF-171B-4284-86E7-42824E4947CD}]\r\n"
            "@=\"Companion\"\r\n"
            "\"Data\"=hex:01,02,\\\r\n  03\r\n"
            "\"Count\"=dword:1F\r\n");
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "clsid\\{385761cf-171b-4284-86e7-42824e4947cd}",
                          KEY_READ, key),
            ERROR_SUCCESS);
  EXPECT_EQ(query(key, ""), textData("Companion"));
  EXPECT_EQ(query(key, "Data"), (std::vector<BYTE>{1, 2, 3}));
  EXPECT_EQ(query(key, "Count"), dwordData(0x1F));
  RegCloseKey(key);
}

TEST_F(RegistryTest, AKeyOrValueGivenTwiceInAHiveFileIsReadOnce) {
  // The key and one of its values appear twice in different spellings. The sections are merged:
  // the first spelling and position stay, while the last type and data win, so First ends up as
  // the text "again".
  writeHive("HKEY_CURRENT_USER", "Windows Registry Editor Version 5.00\n"
                                 "[HKEY_CURRENT_USER\\Software\\Twice]\n"
                                 "\"First\"=dword:1\n"
                                 "\"Second\"=dword:2\n"
                                 "[HKEY_CURRENT_USER\\Software\\Zeta]\n"
                                 "[HKEY_CURRENT_USER\\SOFTWARE\\TWICE]\n"
                                 "\"FIRST\"=\"again\"\n"
                                 "[HKEY_CURRENT_USER\\Software\\alpha]\n");
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", KEY_READ, key), ERROR_SUCCESS);
  std::vector<std::string> subkeys;
  for (DWORD index = 0;; ++index) {
    std::string name;
    DWORD length = 260;
    if (RegEnumKeyExA(key, index, name, &length) != ERROR_SUCCESS)
      break;
    subkeys.push_back(name);
  }
  // The name order holds for a hive read from a file too, even though alpha comes last in it.
  EXPECT_EQ(subkeys, (std::vector<std::string>{"alpha", "Twice", "Zeta"}));
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Twice", KEY_READ, key), ERROR_SUCCESS);
  std::vector<std::string> values;
  for (DWORD index = 0;; ++index) {
    std::string name;
    DWORD length = 260;
    if (RegEnumValueA(key, index, name, &length, nullptr, {}, nullptr) != ERROR_SUCCESS)
      break;
    values.push_back(name);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"First", "Second"}));
  DWORD type = 0;
  EXPECT_EQ(query(key, "first", &type), textData("again"));
  EXPECT_EQ(type, REG_SZ);
  RegCloseKey(key);
}

// One damaged file. The name becomes part of the test's name, so it has to be made of characters
// GoogleTest accepts there, without spaces or dashes. The content ends at its first zero byte,
// since it is read as a C string.
struct DamagedHive {
  const char *name;
  const char *content;
};

// RegistryTest already derives from ::testing::Test, so only the parameter interface is added
// here; TestWithParam would bring in a second Test base.
class DamagedHiveTest : public RegistryTest, public ::testing::WithParamInterface<DamagedHive> {};

TEST_P(DamagedHiveTest, IsRefusedAndKeptByteForByte) {
  const auto file = hiveFile("HKEY_CURRENT_USER");
  std::filesystem::create_directories(file.parent_path());
  const std::string content = GetParam().content;
  std::ofstream(file, std::ios::binary) << content;

  HKEY key;
  // Changes to keys and to values are both refused, as a save would replace the damaged file with
  // a tree that lacks its content.
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\New", KEY_ALL_ACCESS, key), ERROR_BADDB);
  EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "v", REG_DWORD, dwordData(1)), ERROR_BADDB);
  const auto error = registryHiveError(HKEY_CURRENT_USER);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
  // The error returned for the hive must also be in the log, in the same words.
  EXPECT_TRUE(ObservableLog::instance().contains("error", *error));
  EXPECT_FALSE(registryHiveError(HKEY_LOCAL_MACHINE));
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ok", KEY_ALL_ACCESS, key), ERROR_SUCCESS)
      << "other hives stay usable";
  RegCloseKey(key);
  EXPECT_EQ(readFile(file), content);
}

// The cases differ in where reading has to stop. BadDword has nine digits where 32 bits take at
// most eight, BadEscape has a backslash before n, EmptyKeyName has two separators in a row, and
// HexRunsOff announces a further line that never comes.
INSTANTIATE_TEST_SUITE_P(
    Registry, DamagedHiveTest,
    ::testing::Values(
        DamagedHive{"NoHeader", "[HKEY_CURRENT_USER\\Software]\n"}, DamagedHive{"Empty", ""},
        DamagedHive{"OtherHive", "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\X]\n"},
        DamagedHive{"OpenSection", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\X\n"},
        DamagedHive{"ValueFirst", "Windows Registry Editor Version 5.00\n\"a\"=dword:1\n"},
        DamagedHive{"BadDword", "Windows Registry Editor Version "
                                "5.00\n[HKEY_CURRENT_USER\\X]\n\"a\"=dword:123456789\n"},
        DamagedHive{
            "BadHex",
            "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\X]\n\"a\"=hex:1,zz\n"},
        DamagedHive{"UnclosedText",
                    "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\X]\n\"a\"=\"open\n"},
        DamagedHive{
            "BadEscape",
            "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\X]\n\"a\"=\"\\n\"\n"},
        DamagedHive{
            "TrailingText",
            "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\X]\n\"a\"=\"t\" x\n"},
        DamagedHive{"EmptyKeyName",
                    "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\X\\\\Y]\n"},
        DamagedHive{
            "HexRunsOff",
            "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\X]\n\"a\"=hex:01,\\\n"},
        DamagedHive{"Garbage", "Windows Registry Editor Version 5.00\nhello\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// Windows keeps keys at most 512 levels deep; a hive nested far deeper is refused, not followed.
TEST_F(RegistryTest, HiveNestedTooDeeplyIsRefused) {
  const auto file = hiveFile("HKEY_CURRENT_USER");
  std::filesystem::create_directories(file.parent_path());
  std::string content = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER";
  // Two bytes for each level make a single line of about 6 MB. Code that went one call deeper for
  // each level could run out of stack.
  for (int level = 0; level < 3000000; ++level)
    content += "\\k";
  content += "]\n";
  std::ofstream(file, std::ios::binary) << content;
  HKEY key;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "k", KEY_READ, key), ERROR_BADDB);
  EXPECT_TRUE(registryHiveError(HKEY_CURRENT_USER));
  EXPECT_EQ(readFile(file), content);
}

TEST_F(RegistryTest, KeysDeeperThanWindowsAllowsAreNotCreated) {
  std::string path = "Software";
  // Software is level 1 and the loop adds 511 more, so the path has exactly 512 levels; the
  // refused one below would be level 513.
  for (int level = 1; level < 512; ++level)
    path += "\\k";
  HKEY key = create(HKEY_CURRENT_USER, path);
  RegCloseKey(key);
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path + "\\deeper", KEY_ALL_ACCESS, key),
            ERROR_INVALID_PARAMETER);
  root_.restart();
  // The deepest key that can be created must also load. If reading were stricter than writing, a
  // saved hive would be refused after the next start.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, KEY_READ, key), ERROR_SUCCESS);
  RegCloseKey(key);
}

} // namespace
