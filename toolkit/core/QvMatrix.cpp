// QvMatrix members and the matrix/vector products.
#include "core/QvMatrix.h"

#include <cmath>

#include "core/QvError.h"

namespace {
// Both indices must lie in 0..2; the accessors check this so that an index such as 3 never reads
// or writes past _ele.
bool InRange(int r, int c) {
  return r >= 0 && r < 3 && c >= 0 && c < 3;
}
}  // namespace

QvMatrix::QvMatrix() : _ele{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0} {}

QvMatrix::QvMatrix(const QvVector& a, const QvVector& b, const QvVector& c)
    : _ele{a.x(), a.y(), a.z(), b.x(), b.y(), b.z(), c.x(), c.y(), c.z()} {}

// Copies the array row by row, so d[r][c] lands at _ele[r * 3 + c], the same row-major layout the
// row-vector constructor uses.
QvMatrix::QvMatrix(const double d[3][3]) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) _ele[r * 3 + c] = d[r][c];
}

double& QvMatrix::operator()(int r, int c) {
  // A bad index is only logged: writes through the returned reference land on element (0, 0), so
  // m(3, 0) = 5 sets m(0, 0) to 5.
  if (!InRange(r, c)) {
    gErrorLog.Throw("operator()", "pos out of range.", qvWarning);
    return _ele[0];
  }
  return _ele[r * 3 + c];
}

const double& QvMatrix::operator()(int r, int c) const {
  if (!InRange(r, c)) {
    gErrorLog.Throw("operator()", "pos out of range.", qvWarning);
    return _ele[0];
  }
  return _ele[r * 3 + c];
}

// Cofactor expansion along the first row; the identity gives 1 * (1 * 1 - 0) - 0 + 0 = 1.
double QvMatrix::Determinant() const {
  const double* e = _ele;
  return e[0] * (e[4] * e[8] - e[5] * e[7]) - e[1] * (e[3] * e[8] - e[5] * e[6]) +
         e[2] * (e[3] * e[7] - e[4] * e[6]);
}

QvMatrix QvMatrix::Inverse() const {
  const double det = Determinant();
  // The threshold is absolute, so 0.01 times the identity (determinant 1e-6) is reported although
  // it is invertible.
  if (std::fabs(det) <= 1e-6) {
    gErrorLog.Throw("Inverse", "can not be called on matrix with |determinant| <= 1e-6.\n",
                    qvWarning);
    return *this;
  }
  const double* e = _ele;
  QvMatrix inv;
  // Adjugate: transpose of the cofactor matrix.
  inv._ele[0] = e[4] * e[8] - e[5] * e[7];
  inv._ele[1] = e[2] * e[7] - e[1] * e[8];
  inv._ele[2] = e[1] * e[5] - e[2] * e[4];
  inv._ele[3] = e[5] * e[6] - e[3] * e[8];
  inv._ele[4] = e[0] * e[8] - e[2] * e[6];
  inv._ele[5] = e[2] * e[3] - e[0] * e[5];
  inv._ele[6] = e[3] * e[7] - e[4] * e[6];
  inv._ele[7] = e[1] * e[6] - e[0] * e[7];
  inv._ele[8] = e[0] * e[4] - e[1] * e[3];
  // For 2 times the identity, the adjugate is 4 times the identity and the determinant is 8,
  // giving 0.5 times the identity.
  inv /= det;
  return inv;
}

QvMatrix QvMatrix::Transpose() const {
  QvMatrix t;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) t._ele[c * 3 + r] = _ele[r * 3 + c];
  return t;
}

void QvMatrix::RotAboutAxisByAngle(const QvVector& axis, double degrees) {
  QvVector u = axis;
  u.Normalize();
  const double x = u.x(), y = u.y(), z = u.z();
  const double theta = degrees * DEG_TO_RAD;
  const double s = std::sin(theta), c = std::cos(theta), t = 1.0 - c;
  // Entries are the transpose of the usual column-vector rotation, which is why a row vector times
  // this matrix rotates: axis z at 90 degrees takes (1,0,0) to (0,1,0).
  _ele[0] = t * x * x + c;
  _ele[1] = s * z + t * x * y;
  _ele[2] = t * x * z - s * y;
  _ele[3] = t * x * y - s * z;
  _ele[4] = t * y * y + c;
  _ele[5] = s * x + t * y * z;
  _ele[6] = s * y + t * x * z;
  _ele[7] = t * y * z - s * x;
  _ele[8] = t * z * z + c;
}

QvMatrix& QvMatrix::operator*=(double d) {
  for (double& e : _ele) e *= d;
  return *this;
}

QvMatrix& QvMatrix::operator/=(double d) {
  return *this *= (1.0 / d);
}

QvVector operator*(const QvMatrix& m, const QvVector& v) {
  return QvVector(m(0, 0) * v.x() + m(0, 1) * v.y() + m(0, 2) * v.z(),
                  m(1, 0) * v.x() + m(1, 1) * v.y() + m(1, 2) * v.z(),
                  m(2, 0) * v.x() + m(2, 1) * v.y() + m(2, 2) * v.z());
}

// Dots v with each column, so the result equals Transpose() * v.
QvVector operator*(const QvVector& v, const QvMatrix& m) {
  return QvVector(v.x() * m(0, 0) + v.y() * m(1, 0) + v.z() * m(2, 0),
                  v.x() * m(0, 1) + v.y() * m(1, 1) + v.z() * m(2, 1),
                  v.x() * m(0, 2) + v.y() * m(1, 2) + v.z() * m(2, 2));
}

QvMatrix operator*(const QvMatrix& a, const QvMatrix& b) {
  QvMatrix p;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) p(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c);
  return p;
}
