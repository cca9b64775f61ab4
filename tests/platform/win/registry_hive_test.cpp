/*
 * Checks the conversion of a RegistryKey tree to hive text and back, on values in memory and
 * without registry calls. hiveText() writes a tree under the name of its root key, and
 * readHiveText() returns either a tree or a refusal that carries its reason.
 */
#include "platform/win/registry_hive.h"

#include <gtest/gtest.h>

namespace {

using namespace win;

RegistryKey sampleTree() {
  RegistryKey top;
  top.values.push_back({"", REG_SZ, {'t', 'o', 'p', 0}});
  RegistryKey &software = top.addSubkey("Software");
  software.values.push_back({"text", REG_SZ, {'a', 'b', 0}});
  // Text data that looks like the start of continued hex data.
  software.values.push_back({"tricky", REG_SZ, {'=', 'h', 'e', 'x', ':', '\\', 0}});
  software.values.push_back({"hex", REG_BINARY, {0x00, 0xFF}});
  software.values.push_back({"odd", 0x1234, {}});
  // addSubkey() returns the new key, so the chained call puts child below zeta. Alpha is added
  // after zeta to leave the sorting to the tree.
  software.addSubkey("zeta").addSubkey("child");
  software.addSubkey("Alpha");
  return top;
}

TEST(RegistryHiveTest, ATreeReadsBackFromItsText) {
  const RegistryKey top = sampleTree();
  const std::string text = hiveText(top, "HKEY_CURRENT_USER");
  const auto read = readHiveText(text, "HKEY_CURRENT_USER");
  ASSERT_TRUE(read) << read.refusal().reason;
  EXPECT_EQ(*read, top);
  // Writing the tree that was read must give the same text, so a load followed by a save does not
  // alter the content.
  EXPECT_EQ(hiveText(*read, "HKEY_CURRENT_USER"), text);
}

TEST(RegistryHiveTest, SubkeysAreKeptInNameOrderAndFoundWithoutRegardToCase) {
  RegistryKey top;
  for (const char *name : {"m", "B", "z", "a", "Ä", "ä2"})
    top.addSubkey(name);
  std::vector<std::string> names;
  for (const auto &subkey : top.subkeys)
    names.push_back(subkey.name);
  // The order ignores case, so B stands between a and m, and ä2 follows Ä as the same letter with
  // more after it.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "B", "m", "z", "Ä", "ä2"}));
  ASSERT_TRUE(top.findSubkey("b"));
  EXPECT_EQ(top.findSubkey("b")->name, "B");
  EXPECT_EQ(top.findSubkey("ä")->name, "Ä");
  EXPECT_FALSE(top.findSubkey("c"));
  EXPECT_FALSE(top.findSubkey(""));
}

TEST(RegistryHiveTest, RefusalsNameTheLine) {
  const auto read =
      readHiveText("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\X]\n\"a\"\n",
                   "HKEY_CURRENT_USER");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.refusal().reason, "line 4: a value without \"=\"");
}

TEST(RegistryHiveTest, TextLargerThanTheLimitIsRefused) {
  std::string text = "Windows Registry Editor Version 5.00\n";
  // One byte above the limit. The filler is empty lines after a valid header, which leaves the
  // size as the reason to refuse.
  text.resize(kMaxHiveTextSize + 1, '\n');
  const auto read = readHiveText(text, "HKEY_CURRENT_USER");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.refusal().reason, "it is too large");
}

} // namespace
