/*
 * Checks the parsers that read one dollar-style reference out of a range text and the builder that
 * makes such a reference from a row and a column. The parsers report 1 or 0 and hand row and
 * column back through reference arguments. The builder returns an empty text and shows a message
 * for a cell it refuses. The last test joins both directions by parsing what the builder made.
 */
#include "src/model/cell_reference.h"

#include "platform/classlib/message_box.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char *kPositiveMessage =
    "The row index and column index should be a positive number.";

struct ReferenceCase {
  const char *text;
  int result;
  int row;
  int column;
};

void PrintTo(const ReferenceCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class RangeStart : public testing::TestWithParam<ReferenceCase> {};

TEST_P(RangeStart, ReadsTheReferenceAtTheFirstDollar) {
  const auto &c = GetParam();
  // No case expects -99, so a parser that reports success without setting an output fails the
  // comparison; 0 would not do, since "$A$" really gives row 0.
  int row = -99;
  int column = -99;
  ASSERT_EQ(ParseRangeStart(c.text, row, column), c.result);
  if (c.result == 1) {
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(column, c.column);
  }
}

// Column letters count in base 26 with A as 1: AB is 1 * 26 + 2 = 28 and ZZ is 26 * 26 + 26 = 702.
// One or two letters must stand between two dollars, so "$AB12" and "$ABC$1" fail. A row too large
// for an int fails as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeStart,
    testing::Values(ReferenceCase{"$C$3:$D$9", 1, 3, 3}, ReferenceCase{"$AB$12", 1, 12, 28},
                    ReferenceCase{"$ZZ$1", 1, 1, 702}, ReferenceCase{"Sheet1!$B$2", 1, 2, 2},
                    // Letters keep their case: a is 97 - 64.
                    ReferenceCase{"$a$1", 1, 1, 33},
                    // The row is read as atoi reads it.
                    ReferenceCase{"$A$", 1, 0, 1}, ReferenceCase{"$A$x", 1, 0, 1},
                    ReferenceCase{"$A$ 7", 1, 7, 1},
                    ReferenceCase{"$A$2147483647", 1, 2147483647, 1}, ReferenceCase{"", 0, 0, 0},
                    ReferenceCase{"C3", 0, 0, 0}, ReferenceCase{"$", 0, 0, 0},
                    ReferenceCase{"$A", 0, 0, 0}, ReferenceCase{"$AB", 0, 0, 0},
                    ReferenceCase{"$A1", 0, 0, 0}, ReferenceCase{"$AB12", 0, 0, 0},
                    ReferenceCase{"$ABC$1", 0, 0, 0}, ReferenceCase{"$1$1", 0, 0, 0},
                    ReferenceCase{"$\xC3\x84$1", 0, 0, 0},
                    ReferenceCase{"$A$99999999999", 0, 0, 0}));

TEST(RangeEnd, ReadsTheReferenceAfterTheColon) {
  int row = 0;
  int column = 0;
  EXPECT_EQ(ParseRangeEnd("$C$3:$D$9", row, column), 1);
  EXPECT_EQ(row, 9);
  EXPECT_EQ(column, 4);
  EXPECT_EQ(ParseRangeEnd("$A$1:$AB$120", row, column), 1);
  EXPECT_EQ(row, 120);
  EXPECT_EQ(column, 28);
}

// The second reference must begin with its dollar directly after the colon; a space there is
// enough to fail.
TEST(RangeEnd, FailsWithoutAReferenceAfterTheColon) {
  int row = 0;
  int column = 0;
  for (const char *text : {"", "$C$3", "$C$3:", "$C$3:D9", "$C$3: $D$9", "$C$3:$D"})
    EXPECT_EQ(ParseRangeEnd(text, row, column), 0) << text;
}

class CellAddressTest : public testing::Test {
protected:
  testsupport::ScopedPlatformRoot root_;
  // The log is reached through a shared instance and keeps earlier messages, so a test that asks
  // more than once has to clear it in between.
  static bool showedMessage() {
    return win::ObservableLog::instance().contains("afxMessageBox", kPositiveMessage);
  }
};

TEST_F(CellAddressTest, MakesAbsoluteReferences) {
  EXPECT_EQ(CellAddress(3, 28), "$AB$3");
  EXPECT_EQ(CellAddress(1, 1), "$A$1");
  EXPECT_EQ(CellAddress(10, 26), "$Z$10");
  EXPECT_EQ(CellAddress(5, 27), "$AA$5");
  // 52 is 1 * 26 + 26, so Z stands for 26 and there is no zero digit.
  EXPECT_EQ(CellAddress(65536, 52), "$AZ$65536");
  EXPECT_EQ(CellAddress(7, 702), "$ZZ$7");
  EXPECT_FALSE(showedMessage());
}

TEST_F(CellAddressTest, RefusesCellsOutsideTheTwoLetterColumns) {
  // Rows and columns start at 1, and 703 is the first column that would need three letters.
  for (auto [row, column] : {std::pair{0, 1}, {1, 0}, {-3, 5}, {1, 703}, {2, 100000}}) {
    win::ObservableLog::instance().clear();
    EXPECT_EQ(CellAddress(row, column), "") << row << "," << column;
    EXPECT_TRUE(showedMessage()) << row << "," << column;
  }
}

TEST_F(CellAddressTest, ParsesBackWhatItMakes) {
  for (int column = 1; column <= 702; ++column) {
    const auto address = CellAddress(42, column);
    int row = 0;
    int parsed = 0;
    ASSERT_EQ(ParseRangeStart(address, row, parsed), 1) << address;
    EXPECT_EQ(row, 42);
    EXPECT_EQ(parsed, column) << address;
  }
}

} // namespace
