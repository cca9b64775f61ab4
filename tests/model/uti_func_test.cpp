#include "src/model/uti_func.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

using Parts = std::vector<std::string>;

TEST(UtiFuncCompare, UsesTheMillionthTolerance) {
  EXPECT_TRUE(CUtiFunc::IsEqual(1.0, 1.0000009));
  EXPECT_FALSE(CUtiFunc::IsEqual(1.0, 1.000002));
  EXPECT_FALSE(CUtiFunc::IsGreater(1.0000005, 1.0));
  EXPECT_TRUE(CUtiFunc::IsGreater(1.00001, 1.0));
  EXPECT_TRUE(CUtiFunc::IsGreaterOrEqual(1.0, 1.0000009));
  EXPECT_FALSE(CUtiFunc::IsGreaterOrEqual(1.0, 1.00001));
  EXPECT_TRUE(CUtiFunc::IsLess(1.0, 1.00001));
  EXPECT_FALSE(CUtiFunc::IsLess(1.0, 1.0000005));
  EXPECT_TRUE(CUtiFunc::IsLessOrEqual(1.0000009, 1.0));
  EXPECT_FALSE(CUtiFunc::IsLessOrEqual(1.00001, 1.0));
}

TEST(UtiFuncCompare, SwapExchanges) {
  double a = 1.5;
  double b = -2.0;
  CUtiFunc::Swap(a, b);
  EXPECT_EQ(a, -2.0);
  EXPECT_EQ(b, 1.5);
}

TEST(UtiFuncGeometry, AnglesLieInAFullTurn) {
  const DPoint3d origin{0, 0, 0};
  EXPECT_DOUBLE_EQ(CUtiFunc::GetAngle(origin, {0, -1, 0}), 3 * std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(CUtiFunc::GetAngle(origin, {-1, 0, 0}), std::numbers::pi);
  EXPECT_DOUBLE_EQ(CUtiFunc::GetAngle(origin, {1, 1, 5}), std::numbers::pi / 4);
  EXPECT_EQ(CUtiFunc::GetAngle({2, 3, 0}, {2, 3, 0}), 0.0);
  EXPECT_EQ(CUtiFunc::GetAngle(origin, {5e-7, -5e-7, 0}), 0.0);
}

TEST(UtiFuncGeometry, PolarPointKeepsZ) {
  const auto p = CUtiFunc::PolarPoint({1, 2, 7}, std::numbers::pi / 2, 3);
  EXPECT_NEAR(p.x, 1.0, 1e-12);
  EXPECT_NEAR(p.y, 5.0, 1e-12);
  EXPECT_EQ(p.z, 7.0);
  EXPECT_DOUBLE_EQ(CUtiFunc::GetDistance({1, 2, 3}, {4, 6, 15}), 13.0);
}

struct SplitCase {
  const char *text;
  char separator;
  int result;
  Parts parts;
};

void PrintTo(const SplitCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class UtiFuncSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(UtiFuncSplit, KeepsInnerEmptyPartsAndDropsAnEmptyLastOne) {
  const auto &c = GetParam();
  Parts parts = {"stale"};
  EXPECT_EQ(CUtiFunc::Split(c.text, c.separator, parts), c.result);
  EXPECT_EQ(parts, c.parts);
}

INSTANTIATE_TEST_SUITE_P(Cases, UtiFuncSplit,
                         testing::Values(SplitCase{"3.6.9.0", '.', 1, {"3", "6", "9", "0"}},
                                         SplitCase{"1..2.", '.', 1, {"1", "", "2"}},
                                         SplitCase{"whole", '.', 0, {"whole"}},
                                         SplitCase{"", '.', 0, {""}}, SplitCase{".", '.', 1, {""}},
                                         SplitCase{".a", '.', 1, {"", "a"}}));

TEST(UtiFuncReferences, ParseCellRefWantsTheLeadingDollar) {
  int row = 0;
  int column = 0;
  EXPECT_EQ(CUtiFunc::ParseCellRef("$AB$12", row, column), 1);
  EXPECT_EQ(row, 12);
  EXPECT_EQ(column, 28);
  EXPECT_EQ(CUtiFunc::ParseCellRef("$A1", row, column), 0);
  EXPECT_EQ(CUtiFunc::ParseCellRef("$ABC$1", row, column), 0);
  EXPECT_EQ(CUtiFunc::ParseCellRef("x$A$1", row, column), 0);
  EXPECT_EQ(CUtiFunc::ParseCellRef("", row, column), 0);
}

TEST(UtiFuncReferences, ParseFirstCellWantsARange) {
  int row = 0;
  int column = 0;
  EXPECT_EQ(CUtiFunc::ParseFirstCell("$C$3:$D$9", row, column), 1);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 3);
  EXPECT_EQ(CUtiFunc::ParseFirstCell("$C$3", row, column), 0);
  EXPECT_EQ(CUtiFunc::ParseFirstCell("C3:D9", row, column), 0);
}

TEST(UtiFuncPlatform, CadPlatformIsMicroStation850) {
  EXPECT_EQ(CUtiFunc::GetCadPlatformString(), "MicroStation 850");
}

} // namespace
