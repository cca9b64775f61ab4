// Items made ahead on a thread of their own: in order, a maker's failure after the items before
// it, a caller that stops early stopping the maker.

#include "platform/office/companion/made_ahead.h"
#include "platform/office/excel_interfaces.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace office {
namespace {

// Texts of many lengths, most too long to sit inside their string.
std::string itemOf(std::size_t index) {
  return std::to_string(index) + std::string(index * 37 % 700, 'x');
}

void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

TEST(MadeAhead, ItemsComeInOrder) {
  constexpr std::size_t kCount = 3000;
  // Either side now and then slower than the other: each waits for the other in turn.
  MadeAhead<std::string> items(kCount, [](std::size_t index) {
    if (index == 1000 || index == 2500)
      pause();
    return itemOf(index);
  });
  std::size_t received = 0;
  while (const std::string *item = items.next()) {
    ASSERT_EQ(*item, itemOf(received));
    if (received == 200 || received == 2000)
      pause();
    ++received;
  }
  EXPECT_EQ(received, kCount);
  EXPECT_EQ(items.next(), nullptr);
}

TEST(MadeAhead, NothingToMakeGivesNoItem) {
  MadeAhead<std::string> items(0, itemOf);
  EXPECT_EQ(items.next(), nullptr);
}

TEST(MadeAhead, AFailureComesAfterEveryItemBeforeItAndEndsTheMaking) {
  constexpr std::size_t kFailAt = 700;
  std::size_t made = 0; // read once the maker has ended
  std::size_t received = 0;
  try {
    MadeAhead<std::string> items(2000, [&](std::size_t index) {
      ++made;
      if (index == kFailAt)
        throw AutomationError(kXlErrorMethodFailed,
                              "Unable to get the Text property of the Range class");
      return itemOf(index);
    });
    while (const std::string *item = items.next()) {
      ASSERT_EQ(*item, itemOf(received));
      ++received;
    }
    ADD_FAILURE() << "the failure was not raised";
  } catch (const AutomationError &error) {
    EXPECT_EQ(error.description(), "Unable to get the Text property of the Range class");
  }
  EXPECT_EQ(received, kFailAt);
  EXPECT_EQ(made, kFailAt + 1);
}

TEST(MadeAhead, ACallerThatStopsEarlyStopsTheMaker) {
  constexpr std::size_t kTaken = 50;
  std::size_t made = 0; // read once the maker has ended
  {
    MadeAhead<std::string> items(100000, [&](std::size_t index) {
      ++made;
      return itemOf(index);
    });
    for (std::size_t i = 0; i < kTaken; ++i)
      ASSERT_NE(items.next(), nullptr);
    pause(); // the maker gets as far as it may
  }
  EXPECT_GE(made, kTaken);
  EXPECT_LE(made, kTaken + MadeAhead<std::string>::kItemsAhead);
}

} // namespace
} // namespace office
