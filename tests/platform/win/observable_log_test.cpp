#include "platform/win/observable_log.h"

#include <gtest/gtest.h>

namespace {

TEST(ObservableLog, KeepsEntriesInOrderAndNotifiesListener) {
  auto &log = win::ObservableLog::instance();
  log.clear();
  std::vector<std::string> heard;
  log.setListener(
      [&](const win::LogEntry &entry) { heard.push_back(entry.kind + ":" + entry.text); });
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

namespace {

TEST(ObservableLog, ListenerMayRecordEntriesOfItsOwn) {
  auto &log = win::ObservableLog::instance();
  log.clear();
  std::vector<std::string> heard;
  log.setListener([&](const win::LogEntry &entry) {
    if (entry.kind == "box")
      for (int i = 0; i < 64; ++i)
        log.record("echo", entry.text);
    heard.push_back(entry.text);
  });
  log.record("box", "Saved");
  log.setListener(nullptr);
  EXPECT_EQ(heard.back(), "Saved");
  EXPECT_EQ(log.textsOf("echo").size(), 64u);
  log.clear();
}

} // namespace
