/*
 * Checks rotations and transforms by sending single points through them and comparing the results
 * with hand-worked coordinates, within a small tolerance because sines and cosines are rounded.
 * Matrices start from an angle, become transforms, and then get a scale, origin or translation.
 */
#include "platform/ustation/geometry.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

void expectNear(const DPoint3d &actual, const DPoint3d &expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

TEST(RotationAngle, RoundTripsIntoZeroToTwoPi) {
  struct Case {
    double in, out;
  };
  for (const Case c : {Case{0.0, 0.0}, Case{kPi / 6, kPi / 6}, Case{kPi, kPi},
                       Case{-kPi / 6, 2 * kPi - kPi / 6}, Case{3 * kPi, kPi}}) {
    RotMatrix r;
    mdlRMatrix_fromAngle(&r, c.in);
    EXPECT_NEAR(mdlRMatrix_toAngle(&r), c.out, 1e-12) << c.in;
  }
}

TEST(Transforms, RotateCounterClockwiseAboutTheOrigin) {
  RotMatrix r;
  mdlRMatrix_fromAngle(&r, kPi / 2);
  Transform t;
  mdlTMatrix_fromRMatrix(&t, &r);
  const DPoint3d centre{10, 5, 0};
  mdlTMatrix_setOrigin(&t, &centre);
  expectNear(ustation::multiply(t, centre), centre);
  // The point lies 1 to the right of the centre, so the quarter turn puts it 1 above, at (10, 6).
  expectNear(ustation::multiply(t, DPoint3d{11, 5, 0}), {10, 6, 0});
}

TEST(Transforms, ScaleThenTranslate) {
  RotMatrix r;
  mdlRMatrix_fromAngle(&r, kPi / 2);
  Transform t;
  mdlTMatrix_fromRMatrix(&t, &r);
  mdlTMatrix_scale(&t, &t, 2, 3, 1);
  const DPoint3d origin{100, 200, 0};
  mdlTMatrix_setTranslation(&t, &origin);
  // x scaled by 2 then turned onto y; y scaled by 3 then turned onto -x.
  expectNear(ustation::multiply(t, DPoint3d{1, 0, 0}), {100, 202, 0});
  expectNear(ustation::multiply(t, DPoint3d{0, 1, 0}), {97, 200, 0});
}

TEST(Transforms, ProductAppliesRightOperandFirst) {
  // Only the translation is set here, so the expected result relies on a new Transform being the
  // identity otherwise.
  Transform shift;
  const DPoint3d by{5, 0, 0};
  mdlTMatrix_setTranslation(&shift, &by);
  RotMatrix r;
  mdlRMatrix_fromAngle(&r, kPi / 2);
  Transform turn;
  mdlTMatrix_fromRMatrix(&turn, &r);
  // The shift takes (1, 0) to (6, 0) and the turn takes that to (0, 6); turning first would give
  // (5, 1).
  expectNear(ustation::multiply(ustation::multiply(turn, shift), DPoint3d{1, 0, 0}), {0, 6, 0});
}

} // namespace
