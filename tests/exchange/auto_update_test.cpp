/*
 * Checks how the auto-update switch is read, turned and announced, starting once from an empty
 * registry and once from an unusual stored value.
 */
#include "src/exchange/exports.h"

#include "platform/win/observable_log.h"
#include "src/model/options_registry.h"
#include "src/model/registry_store.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

namespace {

TEST(AutoUpdate, TurningTwiceOnAFreshUserEndsOff) {
  testsupport::ScopedPlatformRoot root;
  auto &log = win::ObservableLog::instance();
  EXPECT_EQ(IsAutoUpdate(), 0);
  EXPECT_EQ(Gridmarq_TurnAutoUpdate(), 1);
  EXPECT_EQ(IsAutoUpdate(), 1);
  EXPECT_EQ(Gridmarq_TurnAutoUpdate(), 1);
  // The second turn starts from the 1 stored by the first, so the switch goes 0, 1, 0.
  EXPECT_EQ(IsAutoUpdate(), 0);
  EXPECT_EQ(log.textsOf("messageBox"),
            (std::vector<std::string>{"Auto-Update is enabled.", "Auto-Update is disabled."}));
}

// Turning sets any value other than 0 to 0: a stored 5 is read back as 5 but does not become 1.
TEST(AutoUpdate, AStoredFiveIsTurnedOff) {
  testsupport::ScopedPlatformRoot root;
  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, kCompanyPath);
  CRegistry::WriteProfileInt(kProductSection, "AutoUpdateAll", 5);
  EXPECT_EQ(IsAutoUpdate(), 5);
  // Drops earlier entries, so the list below holds just the message of this turn.
  win::ObservableLog::instance().clear();
  Gridmarq_TurnAutoUpdate();
  EXPECT_EQ(IsAutoUpdate(), 0);
  EXPECT_EQ(win::ObservableLog::instance().textsOf("messageBox"),
            std::vector<std::string>{"Auto-Update is disabled."});
}

} // namespace
