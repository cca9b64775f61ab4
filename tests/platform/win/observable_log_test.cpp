#include "platform/win/observable_log.h"

#include <gtest/gtest.h>

namespace {

TEST(ObservableLog, KeepsEntriesInOrderAndNotifiesListener) {
  auto &log = win::ObservableLog::instance();
  log.clear();
  std::vector<std::string> heard;
  log.setListener([&](const win::LogEntry &entry) { heard.push_back(entry.kind + ":" + entry.text); });
  log.record("prompt", "Select a table");
  log.record("error", "No table found");
  log.setListener(nullptr);

  EXPECT_EQ(heard, (std::vector<std::string>{"prompt:Select a table", "error:No table found"}));
  EXPECT_TRUE(log.contains("error", "No table found"));
  EXPECT_FALSE(log.contains("prompt", "No table found"));
  EXPECT_EQ(log.textsOf("prompt"), std::vector<std::string>{"Select a table"});
  log.clear();
  EXPECT_TRUE(log.entries().empty());
}

} // namespace
