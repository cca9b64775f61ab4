/*
 * Checks the holder of an automation object: how it counts references, which status a failed
 * creation carries, and how a caught exception maps to a status code. Failures arrive as
 * COleException, so the tests read the code from m_sc in the catch blocks.
 */
#include "platform/classlib/automation_object.h"

#include "platform/win/com_class_table.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace classlib {
namespace {

struct Thing {
  virtual ~Thing() = default;
  int value = 7;
};

TEST(AutomationObject, HoldsOneReferenceAndReleasesItWhenReplacedOrDestroyed) {
  auto first = std::make_shared<Thing>();
  auto second = std::make_shared<Thing>();
  {
    AutomationObject<Thing> object(first);
    // One count is the local pointer and the other is the holder's.
    EXPECT_EQ(first.use_count(), 2);
    object.AttachDispatch(second);
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_EQ(second.use_count(), 2);
    const auto detached = object.DetachDispatch();
    EXPECT_TRUE(object.IsEmpty());
    EXPECT_EQ(second.use_count(), 2); // handed back, not released
    object.AttachDispatch(first);
    EXPECT_EQ(object->value, 7);
  }
  // The block's end destroyed the holder, which had first attached again, so only the local
  // pointer is left.
  EXPECT_EQ(first.use_count(), 1);
  AutomationObject<Thing> empty;
  try {
    empty->value = 1;
    FAIL() << "an empty object answered";
  } catch (const COleException &error) {
    EXPECT_EQ(error.m_sc, win::E_POINTER);
  }
}

TEST(AutomationObject, CreationFailsWithTheStatusOfTheFailedStep) {
  testsupport::ScopedPlatformRoot root;
  AutomationObject<Thing> object;
  // Nothing is registered under this name, so creation stops at turning the name into a class id.
  try {
    object.CreateDispatch("No.Such.Class");
    FAIL() << "created";
  } catch (const COleException &error) {
    EXPECT_EQ(error.m_sc, win::CO_E_CLASSSTRING);
  }
  const win::CLSID clsid{0x1234, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  // The name now resolves to a class id, but no factory serves it. The failure therefore moves one
  // step on and gets a different status.
  ASSERT_TRUE(win::registerClassKeys(clsid, "Test.Thing"));
  try {
    object.CreateDispatch("Test.Thing");
    FAIL() << "created";
  } catch (const COleException &error) {
    EXPECT_EQ(error.m_sc, win::CO_E_SERVER_EXEC_FAILURE);
  }
  win::RegisterClassFactory<Thing>(clsid, [] { return std::make_shared<Thing>(); });
  object.CreateDispatch("Test.Thing");
  EXPECT_FALSE(object.IsEmpty());
  // Withdraws the factory that this test registered.
  win::RevokeClassFactory(clsid);
}

TEST(AutomationObject, ExceptionsBecomeStatusCodes) {
  const struct {
    std::exception_ptr exception;
    win::HRESULT code;
  } cases[] = {
      {std::make_exception_ptr(COleException(win::REGDB_E_CLASSNOTREG)), win::REGDB_E_CLASSNOTREG},
      {std::make_exception_ptr(std::bad_alloc()), win::E_OUTOFMEMORY},
      {std::make_exception_ptr(CNotSupportedException()), win::E_NOTIMPL},
      {std::make_exception_ptr(std::runtime_error("raised by Excel")), win::E_UNEXPECTED},
      {std::make_exception_ptr(42), win::E_UNEXPECTED},
  };
  // Exceptions with no status of their own share E_UNEXPECTED, even a thrown int such as 42.
  for (const auto &c : cases)
    EXPECT_EQ(COleExceptionProcess(c.exception), c.code);
}

} // namespace
} // namespace classlib
