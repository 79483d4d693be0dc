// QvMatrix: 3x3 matrix of doubles (row-major) for rotations and small linear
// algebra on coordinates.
#ifndef QV_MATRIX_H
#define QV_MATRIX_H

#include "core/QvVector.h"

class QvMatrix {
 public:
  QvMatrix();
  // Rows a, b and c.
  QvMatrix(const QvVector& a, const QvVector& b, const QvVector& c);
  explicit QvMatrix(const double d[3][3]);
  QvMatrix(const QvMatrix&) = default;
  QvMatrix& operator=(const QvMatrix&) = default;

  // Element (r, c); an index outside 0..2 is reported and gives element (0, 0).
  double& operator()(int r, int c);
  const double& operator()(int r, int c) const;

  double Determinant() const;
  // Adjugate over determinant; a (nearly) singular matrix is reported and
  // returned unchanged.
  QvMatrix Inverse() const;
  QvMatrix Transpose() const;
  // Sets this matrix so that (row vector) * matrix rotates by degrees about axis.
  void RotAboutAxisByAngle(const QvVector& axis, double degrees);

  QvMatrix& operator*=(double d);
  QvMatrix& operator/=(double d);  // multiplies by 1/d

 private:
  double _ele[9];
};

// Matrix times column vector.
QvVector operator*(const QvMatrix& m, const QvVector& v);
// Row vector times matrix.
QvVector operator*(const QvVector& v, const QvMatrix& m);
QvMatrix operator*(const QvMatrix& a, const QvMatrix& b);

#endif  // QV_MATRIX_H
