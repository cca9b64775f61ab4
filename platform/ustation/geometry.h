#pragma once

#include <cmath>

// The CAD host's value types for points, rotations and transforms. Coordinates are doubles in
// the units the caller works in (master units inside a mdlCurrTrans_begin/end bracket).

struct DPoint3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  friend bool operator==(const DPoint3d &, const DPoint3d &) = default;
  friend DPoint3d operator+(const DPoint3d &a, const DPoint3d &b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend DPoint3d operator-(const DPoint3d &a, const DPoint3d &b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend DPoint3d operator*(const DPoint3d &a, double s) { return {a.x * s, a.y * s, a.z * s}; }
};

// Row-major 3x3 matrix; a point p turns into form3d * p.
struct RotMatrix {
  double form3d[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  friend bool operator==(const RotMatrix &, const RotMatrix &) = default;
};

// Row-major 3x4 matrix: the left 3x3 block and a translation column.
struct Transform {
  double form3d[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  friend bool operator==(const Transform &, const Transform &) = default;
};

// The host's exported tolerances and angle constants.
inline constexpr double fc_nearZeroP = 1.0e-14;
inline constexpr double fc_piover180P = 0.017453292519943295;
inline constexpr double fc_piover2P = 1.5707963267948966;

namespace ustation {

inline DPoint3d multiply(const RotMatrix &m, const DPoint3d &p) {
  return {m.form3d[0][0] * p.x + m.form3d[0][1] * p.y + m.form3d[0][2] * p.z,
          m.form3d[1][0] * p.x + m.form3d[1][1] * p.y + m.form3d[1][2] * p.z,
          m.form3d[2][0] * p.x + m.form3d[2][1] * p.y + m.form3d[2][2] * p.z};
}

inline DPoint3d multiply(const Transform &t, const DPoint3d &p) {
  return {t.form3d[0][0] * p.x + t.form3d[0][1] * p.y + t.form3d[0][2] * p.z + t.form3d[0][3],
          t.form3d[1][0] * p.x + t.form3d[1][1] * p.y + t.form3d[1][2] * p.z + t.form3d[1][3],
          t.form3d[2][0] * p.x + t.form3d[2][1] * p.y + t.form3d[2][2] * p.z + t.form3d[2][3]};
}

// a * b: applying the result equals applying b first, then a.
Transform multiply(const Transform &a, const Transform &b);
RotMatrix multiply(const RotMatrix &a, const RotMatrix &b);

// The 3x3 block of a transform.
RotMatrix rotationOf(const Transform &t);

inline DPoint3d translationOf(const Transform &t) {
  return {t.form3d[0][3], t.form3d[1][3], t.form3d[2][3]};
}

// Scale of the x axis of a transform (the length of its first column).
inline double xScaleOf(const Transform &t) {
  return std::hypot(t.form3d[0][0], t.form3d[1][0], t.form3d[2][0]);
}

} // namespace ustation

// Rotation about the z axis by radians, counter-clockwise.
void mdlRMatrix_fromAngle(RotMatrix *rotation, double radians);
// The rotation angle about z of a matrix, in radians in [0, 2 pi), from its first column.
double mdlRMatrix_toAngle(const RotMatrix *rotation);

void mdlTMatrix_fromRMatrix(Transform *transform, const RotMatrix *rotation);
// Scales the transform's axes: out = in * diag(x, y, z); out and in may be the same.
void mdlTMatrix_scale(Transform *out, const Transform *in, double x, double y, double z);
void mdlTMatrix_setTranslation(Transform *transform, const DPoint3d *origin);
// Makes origin the fixed point of the transform's 3x3 block.
void mdlTMatrix_setOrigin(Transform *transform, const DPoint3d *origin);
