#include "platform/ustation/geometry.h"

#include <numbers>

namespace ustation {

Transform multiply(const Transform &a, const Transform &b) {
  Transform r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = j == 3 ? a.form3d[i][3] : 0.0;
      for (int k = 0; k < 3; ++k)
        sum += a.form3d[i][k] * b.form3d[k][j];
      r.form3d[i][j] = sum;
    }
  }
  return r;
}

RotMatrix multiply(const RotMatrix &a, const RotMatrix &b) {
  RotMatrix r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k)
        sum += a.form3d[i][k] * b.form3d[k][j];
      r.form3d[i][j] = sum;
    }
  }
  return r;
}

RotMatrix rotationOf(const Transform &t) {
  RotMatrix r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.form3d[i][j] = t.form3d[i][j];
  return r;
}

} // namespace ustation

void mdlRMatrix_fromAngle(RotMatrix *rotation, double radians) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  *rotation = RotMatrix{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

double mdlRMatrix_toAngle(const RotMatrix *rotation) {
  const double angle = std::atan2(rotation->form3d[1][0], rotation->form3d[0][0]);
  return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

void mdlTMatrix_fromRMatrix(Transform *transform, const RotMatrix *rotation) {
  Transform t;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      t.form3d[i][j] = rotation->form3d[i][j];
    t.form3d[i][3] = 0.0;
  }
  *transform = t;
}

void mdlTMatrix_scale(Transform *out, const Transform *in, double x, double y, double z) {
  Transform t = *in;
  const double factors[3] = {x, y, z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      t.form3d[i][j] *= factors[j];
  *out = t;
}

void mdlTMatrix_setTranslation(Transform *transform, const DPoint3d *origin) {
  transform->form3d[0][3] = origin->x;
  transform->form3d[1][3] = origin->y;
  transform->form3d[2][3] = origin->z;
}

void mdlTMatrix_setOrigin(Transform *transform, const DPoint3d *origin) {
  // p' = M (p - o) + o, so the translation is o - M o.
  const DPoint3d turned = ustation::multiply(ustation::rotationOf(*transform), *origin);
  const DPoint3d shift = *origin - turned;
  mdlTMatrix_setTranslation(transform, &shift);
}
