/*
 * Follows a COM class from its textual id and ProgID through the registry to a factory, and checks
 * the result code at each point where that path can break. Creation needs both the registry keys
 * and a registered factory, so the tests add them one at a time. The running object table is
 * tested apart from this: it hands out existing objects under a class id until their cookies are
 * revoked.
 */
#include "platform/win/com_class_table.h"

#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Application {
  virtual ~Application() = default;
  std::string name = "Excel";
};
// Unrelated to Application, so asking for it must fail with E_NOINTERFACE.
struct Other {};

constexpr char kExcelClass[] = "{00024500-0000-0000-C000-000000000046}";

// kExcelClass has to stay in the braced form, as the parsed result is dereferenced directly.
win::CLSID excelClass() { return *win::CLSIDFromString(kExcelClass); }

class ComClassTableTest : public ::testing::Test {
protected:
  // A factory may capture a test's local variables, so it must not remain registered for the next
  // test.
  void TearDown() override { win::RevokeClassFactory(excelClass()); }

  testsupport::ScopedPlatformRoot root;
};

TEST(ClassIdText, ParsesAndFormatsTheBracedForm) {
  // Lower-case digits are accepted here, while formatting gives upper case.
  const auto clsid = win::CLSIDFromString("{385761cf-171b-4284-86e7-42824e4947cd}");
  ASSERT_TRUE(clsid);
  EXPECT_EQ(clsid->Data1, 0x385761CFu);
  EXPECT_EQ(clsid->Data2, 0x171B);
  EXPECT_EQ(clsid->Data3, 0x4284);
  EXPECT_EQ(clsid->Data4[0], 0x86);
  EXPECT_EQ(clsid->Data4[7], 0xCD);
  EXPECT_EQ(win::StringFromCLSID(*clsid), "{385761CF-171B-4284-86E7-42824E4947CD}");

  // In turn: no braces, a digit short, a plus for a hyphen, a G among the hex digits, nothing at
  // all, and braces alone.
  for (const char *bad :
       {"385761CF-171B-4284-86E7-42824E4947CD", "{385761CF-171B-4284-86E7-42824E4947C}",
        "{385761CF+171B-4284-86E7-42824E4947CD}", "{385761CG-171B-4284-86E7-42824E4947CD}", "",
        "{}"})
    EXPECT_FALSE(win::CLSIDFromString(bad)) << bad;
}

TEST_F(ComClassTableTest, ProgIdLeadsThroughTheRegistryToTheFactory) {
  win::CLSID clsid;
  EXPECT_EQ(win::CLSIDFromProgID("Excel.Application", clsid), win::CO_E_CLASSSTRING);
  ASSERT_TRUE(win::registerClassKeys(excelClass(), "Excel.Application"));
  // The ProgID is found whatever its case.
  ASSERT_EQ(win::CLSIDFromProgID("excel.application", clsid), win::S_OK);
  EXPECT_EQ(clsid, excelClass());

  int made = 0;
  win::RegisterClassFactory<Application>(clsid, [&] {
    ++made;
    return std::make_shared<Application>();
  });
  auto created = win::CoCreateInstance<Application>(clsid);
  ASSERT_TRUE(created);
  EXPECT_EQ(created.hr, win::S_OK);
  EXPECT_EQ(created.object->name, "Excel");
  // Every creation calls the factory again, so the objects differ and the count reaches 2.
  EXPECT_NE(win::CoCreateInstance<Application>(clsid).object, created.object);
  EXPECT_EQ(made, 2);
}

TEST_F(ComClassTableTest, CreationFailsWithTheRightCode) {
  const win::CLSID clsid = excelClass();
  win::RegisterClassFactory<Application>(clsid, [] { return std::make_shared<Application>(); });
  EXPECT_EQ(win::CoCreateInstance<Application>(clsid).hr, win::REGDB_E_CLASSNOTREG)
      << "a factory without the class key is not enough";

  ASSERT_TRUE(win::registerClassKeys(clsid, "Excel.Application"));
  EXPECT_EQ(win::CoCreateInstance<Other>(clsid).hr, win::E_NOINTERFACE);
  // Replaces the factory registered above. One that returns no object gives the same code as
  // having no factory at all, provided the class key exists.
  win::RegisterClassFactory<Application>(clsid, [] { return std::shared_ptr<Application>(); });
  const auto nothing = win::CoCreateInstance<Application>(clsid);
  EXPECT_EQ(nothing.hr, win::CO_E_SERVER_EXEC_FAILURE);
  EXPECT_FALSE(nothing);
  win::RevokeClassFactory(clsid);
  EXPECT_EQ(win::CoCreateInstance<Application>(clsid).hr, win::CO_E_SERVER_EXEC_FAILURE);
}

TEST_F(ComClassTableTest, ProgIdsThatCannotNameAKeyAreRefused) {
  win::CLSID clsid;
  // A backslash separates keys in a registry path, and CLSID is the key that holds the class ids,
  // so neither can serve as a ProgID.
  for (const char *bad : {"", "Excel\\Application", "CLSID"})
    EXPECT_EQ(win::CLSIDFromProgID(bad, clsid), win::CO_E_CLASSSTRING) << bad;
}

TEST_F(ComClassTableTest, RunningObjectTableHoldsObjectsUntilRevoked) {
  const win::CLSID clsid = excelClass();
  EXPECT_EQ(win::GetActiveObject<Application>(clsid).hr, win::MK_E_UNAVAILABLE);
  auto first = std::make_shared<Application>();
  std::weak_ptr<Application> watch = first;
  const win::DWORD cookie = win::RegisterActiveObject(clsid, first);
  EXPECT_NE(cookie, 0u);
  const win::DWORD laterCookie = win::RegisterActiveObject(clsid, std::make_shared<Application>());
  // From here the table's own reference is all that keeps the first object alive.
  first.reset();

  auto active = win::GetActiveObject<Application>(clsid);
  ASSERT_TRUE(active);
  // With two objects registered for the class, the earlier one is returned.
  EXPECT_EQ(active.object, watch.lock());
  EXPECT_EQ(win::GetActiveObject<Other>(clsid).hr, win::E_NOINTERFACE);
  // This reference would otherwise keep the object alive and the check for expiry after revoking
  // would fail.
  active = {};

  EXPECT_TRUE(win::RevokeActiveObject(cookie));
  EXPECT_TRUE(watch.expired());
  // A cookie works once; the later registration is untouched and now becomes the active object.
  EXPECT_FALSE(win::RevokeActiveObject(cookie));
  EXPECT_TRUE(win::GetActiveObject<Application>(clsid));
  EXPECT_TRUE(win::RevokeActiveObject(laterCookie));
  EXPECT_EQ(win::GetActiveObject<Application>(clsid).hr, win::MK_E_UNAVAILABLE);
}

TEST_F(ComClassTableTest, ANewPlatformRootHasNoRunningObjects) {
  const win::CLSID clsid = excelClass();
  win::RegisterActiveObject(clsid, std::make_shared<Application>());
  // Opened while the fixture's root still stands, the new root must not see the object registered
  // under the old one.
  testsupport::ScopedPlatformRoot other;
  EXPECT_EQ(win::GetActiveObject<Application>(clsid).hr, win::MK_E_UNAVAILABLE);
  EXPECT_FALSE(win::IsClassRegistered(clsid));
}

} // namespace
