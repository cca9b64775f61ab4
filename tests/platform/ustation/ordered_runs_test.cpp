#include "platform/ustation/ordered_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Every run is taken once, in its order, from the part it was made in, with no more runs made
// and not yet taken than there are parts: none, one, fewer than the workers, and many more runs
// than parts, each part used again.
TEST(OrderedRunsTest, TakesEveryRunInOrderFromItsPart) {
  for (const std::size_t runs :
       {std::size_t{0}, std::size_t{1}, std::size_t{3}, ustation::kRunParts * 5 + 3}) {
    std::array<std::string, ustation::kRunParts> parts;
    std::atomic<std::size_t> standing{0};
    std::atomic<std::size_t> mostStanding{0};
    std::vector<std::size_t> taken;
    ustation::makeRunsInOrder(
        runs,
        [&](std::size_t run, std::size_t part) {
          parts[part] = "run " + std::to_string(run);
          const std::size_t now = ++standing;
          std::size_t most = mostStanding;
          while (now > most && !mostStanding.compare_exchange_weak(most, now)) {
          }
        },
        [&](std::size_t run, std::size_t part) {
          EXPECT_EQ(parts[part], "run " + std::to_string(run));
          taken.push_back(run);
          --standing;
        });
    std::vector<std::size_t> expected(runs);
    for (std::size_t run = 0; run < runs; ++run)
      expected[run] = run;
    EXPECT_EQ(taken, expected) << runs << " runs";
    EXPECT_LE(mostStanding, ustation::kRunParts) << runs << " runs";
  }
}

// A failure while making or taking a run ends the work and reaches the caller; the runs before
// a failed one are taken, none after it.
TEST(OrderedRunsTest, FailuresEndTheWorkAndReachTheCaller) {
  constexpr std::size_t kRuns = 100;
  constexpr std::size_t kFailing = 37;
  for (const bool whileMaking : {true, false}) {
    std::vector<std::size_t> taken;
    EXPECT_THROW(ustation::makeRunsInOrder(
                     kRuns,
                     [&](std::size_t run, std::size_t) {
                       if (whileMaking && run == kFailing)
                         throw std::runtime_error("make");
                     },
                     [&](std::size_t run, std::size_t) {
                       if (!whileMaking && run == kFailing)
                         throw std::runtime_error("take");
                       taken.push_back(run);
                     }),
                 std::runtime_error)
        << (whileMaking ? "making" : "taking");
    ASSERT_EQ(taken.size(), kFailing);
    EXPECT_EQ(taken.back(), kFailing - 1);
  }
}

} // namespace
