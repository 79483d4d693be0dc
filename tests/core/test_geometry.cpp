// Tests of QvVector, QvMatrix and the free geometric functions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/QvMatrix.h"
#include "core/QvVector.h"
#include "support/LogCapture.h"

// Readable failure output for vectors and matrices.
void PrintTo(const QvVector& v, std::ostream* os) {
  *os << "(" << v.x() << ", " << v.y() << ", " << v.z() << ")";
}

namespace {

using qvtest::LogCapture;
using qvtest::WarningBlock;

void ExpectNear(const QvVector& actual, const QvVector& expected, double tol) {
  EXPECT_NEAR(actual.x(), expected.x(), tol);
  EXPECT_NEAR(actual.y(), expected.y(), tol);
  EXPECT_NEAR(actual.z(), expected.z(), tol);
}

void ExpectMatrixNear(const QvMatrix& a, const QvMatrix& b, double tol) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE("element (" + std::to_string(r) + ", " + std::to_string(c) + ")");
      EXPECT_NEAR(a(r, c), b(r, c), tol);
    }
}

// Reference dihedral in the IUPAC convention (atan2 form), written out
// independently of Torsion: for a-b-c-d seen along b->c, positive when a has
// to turn clockwise to eclipse d.
double IupacDihedral(const QvVector& a, const QvVector& b, const QvVector& c, const QvVector& d) {
  const QvVector b1 = b - a, b2 = c - b, b3 = d - c;
  const QvVector n1 = Cross(b1, b2), n2 = Cross(b2, b3);
  const double y = b2.Length() * Dot(b1, n2);
  const double x = Dot(n1, n2);
  return std::atan2(y, x) * 180.0 / M_PI;
}

// ---- constants and construction ---------------------------------------------

TEST(GeometryConstants, ValuesAsPublished) {
  EXPECT_EQ(EPSILON, 1e-11);
  EXPECT_EQ(PI, 3.1415926535898);
  EXPECT_NE(PI, M_PI);  // 13 decimals, not the full double value of pi
  // The conversion factors are the exact double quotients with this PI.
  EXPECT_EQ(RAD_TO_DEG, 180.0 / PI);
  EXPECT_EQ(DEG_TO_RAD, PI / 180.0);
  EXPECT_EQ(COLLISION_DIST, 1.0);
  EXPECT_EQ(VDW_BUMP_RANGE, 0.6);
  EXPECT_EQ(SINGLE, 1);
  EXPECT_EQ(DOUBLE, 2);
}

TEST(GeometryConstants, UnitVectors) {
  const struct {
    const char* name;
    const QvVector& v;
    double x, y, z;
  } cases[] = {
      {"VZero", VZero, 0, 0, 0}, {"VX", VX, 1, 0, 0}, {"VY", VY, 0, 1, 0}, {"VZ", VZ, 0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.v.GetX(), c.x);
    EXPECT_EQ(c.v.GetY(), c.y);
    EXPECT_EQ(c.v.GetZ(), c.z);
  }
}

TEST(QvVectorTest, ComponentsByReference) {
  QvVector v;
  EXPECT_TRUE(v.IsZeroVec());
  v.x() = 1.5;
  v.y() += 2.0;
  v.z() = -3.0;
  EXPECT_EQ(v.GetX(), 1.5);
  EXPECT_EQ(v.GetY(), 2.0);
  EXPECT_EQ(v.GetZ(), -3.0);
  const QvVector& cv = v;
  EXPECT_EQ(&cv.x(), &v.x());
  EXPECT_EQ(v[0], 1.5);
  EXPECT_EQ(v[1], 2.0);
  EXPECT_EQ(v[2], -3.0);
}

TEST(QvVectorTest, IndexOutOfRangeWarnsAndGivesZero) {
  const QvVector v(4, 5, 6);
  for (int i : {-1, 3, 100}) {
    SCOPED_TRACE(i);
    LogCapture log;
    EXPECT_EQ(v[i], 0.0);
    EXPECT_EQ(log.str(), WarningBlock("operator[]", "pos out of range."));
  }
}

TEST(QvVectorTest, EqualityWithinEpsilon) {
  const QvVector a(1, 2, 3);
  EXPECT_TRUE(a == QvVector(1 + 5e-12, 2 - 5e-12, 3));
  EXPECT_FALSE(a != QvVector(1 + 5e-12, 2 - 5e-12, 3));
  EXPECT_FALSE(a == QvVector(1, 2, 3 + 1e-9));
  EXPECT_TRUE(a != QvVector(1, 2, 3 + 1e-9));
}

TEST(QvVectorTest, Arithmetic) {
  const QvVector a(1, 2, 3), b(-4, 0.5, 2);
  EXPECT_EQ(a + b, QvVector(-3, 2.5, 5));
  EXPECT_EQ(a - b, QvVector(5, 1.5, 1));
  EXPECT_EQ(-a, QvVector(-1, -2, -3));
  EXPECT_EQ(a * 2.0, QvVector(2, 4, 6));
  EXPECT_EQ(2.0 * a, QvVector(2, 4, 6));
  EXPECT_EQ(a / 4.0, QvVector(0.25, 0.5, 0.75));

  QvVector c = a;
  c += b;
  EXPECT_EQ(c, QvVector(-3, 2.5, 5));
  c -= b;
  EXPECT_EQ(c, a);
  c *= -2.0;
  EXPECT_EQ(c, QvVector(-2, -4, -6));
  c /= -2.0;
  EXPECT_EQ(c, a);
}

TEST(QvVectorTest, DivisionMultipliesByReciprocal) {
  // x / 3 and x * (1/3) differ in the last bit for x = 7.
  ASSERT_NE(7.0 / 3.0, 7.0 * (1.0 / 3.0));
  const QvVector v = QvVector(7, 0, 0) / 3.0;
  EXPECT_EQ(v.x(), 7.0 * (1.0 / 3.0));
  QvVector w(7, 0, 0);
  w /= 3.0;
  EXPECT_EQ(w.x(), 7.0 * (1.0 / 3.0));
}

TEST(QvVectorTest, Lengths) {
  // 3-4-12-13 is a Pythagorean quadruple.
  const QvVector v(3, 4, 12);
  EXPECT_EQ(v.Length(), 13.0);
  EXPECT_EQ(v.Length_2(), 169.0);
  EXPECT_EQ(v.distSq(QvVector(3, 4, 0)), 144.0);
  EXPECT_EQ(Distance(v, VZero), 13.0);
  EXPECT_EQ(Distance(v, 3.0, 4.0, 0.0), 12.0);
  const double xyz[3] = {0.0, 0.0, 12.0};
  EXPECT_EQ(Distance(v, xyz), 5.0);
  EXPECT_EQ(Distance2(v, VZero), 169.0);
  EXPECT_EQ(Distance2(v, 0.0, 4.0, 12.0), 9.0);
}

TEST(QvVectorTest, IsZeroVec) {
  EXPECT_TRUE(QvVector(0, 0, 0).IsZeroVec());
  EXPECT_TRUE(QvVector(9e-12, -9e-12, 0).IsZeroVec());
  EXPECT_FALSE(QvVector(0, 0, 1e-10).IsZeroVec());
}

TEST(QvVectorTest, IsApproxRelativeToSmallerLength) {
  const QvVector a(10, 0, 0);
  // Squared distance 0.01; smaller squared length 100: passes for precision
  // 0.01 (0.0001 * 100 = 0.01), fails just below.
  EXPECT_TRUE(a.IsApprox(QvVector(10.1, 0, 0), 0.01));
  EXPECT_FALSE(a.IsApprox(QvVector(10.1, 0, 0), 0.0099));
  // The smaller vector sets the scale.
  EXPECT_FALSE(QvVector(1, 0, 0).IsApprox(QvVector(100, 0, 0), 0.5));
  EXPECT_FALSE(VZero.IsApprox(QvVector(1e-3, 0, 0), 1e6));
}

TEST(QvVectorTest, CanBeNormalized) {
  const struct {
    const char* name;
    QvVector v;
    bool expected;
  } cases[] = {
      {"plain", QvVector(0, 3, 4), true},
      {"zero", QvVector(0, 0, 0), false},
      {"below epsilon", QvVector(1e-12, -1e-12, 0), false},
      {"too large to square", QvVector(1e200, 0, 0), false},
      {"just below 1e150", QvVector(1e149, 0, 0), true},
      {"too small to square", QvVector(1e-160, 1, 0), false},
      {"negative large", QvVector(1, -1e151, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.v.CanBeNormalized(), c.expected);
  }
  EXPECT_TRUE(CanBeSquared(0.0));
  EXPECT_FALSE(CanBeSquared(1e-150));
  EXPECT_FALSE(CanBeSquared(1e150));
  EXPECT_TRUE(CanBeSquared(-2.0));
}

TEST(QvVectorTest, NormalizeScalesToUnitLength) {
  LogCapture log;
  QvVector v(0, 3, 4);
  QvVector& r = v.Normalize();
  EXPECT_EQ(&r, &v);
  ExpectNear(v, QvVector(0, 0.6, 0.8), 1e-15);
  EXPECT_EQ(log.str(), "");
}

TEST(QvVectorTest, NormalizeRefusesDegenerateVectors) {
  for (const QvVector& start : {QvVector(0, 0, 0), QvVector(1e200, 0, 0)}) {
    SCOPED_TRACE(start.x());
    LogCapture log;
    QvVector v = start;
    v.Normalize();
    EXPECT_EQ(v.x(), start.x());
    EXPECT_EQ(v.y(), start.y());
    EXPECT_EQ(v.z(), start.z());
    EXPECT_EQ(log.str(), WarningBlock("Normalize", "can not be normalized!"));
  }
}

TEST(QvVectorTest, RandomUnitVectorHasUnitLength) {
  QvVector v;
  v.RandomUnitVector();
  EXPECT_NEAR(v.Length(), 1.0, 1e-12);
}

TEST(QvVectorTest, DotAndCross) {
  const QvVector a(1, 2, 3), b(4, 5, 6);
  EXPECT_EQ(Dot(a, b), 32.0);  // 4 + 10 + 18
  EXPECT_EQ(Cross(a, b), QvVector(-3, 6, -3));
  EXPECT_EQ(Cross(VX, VY), VZ);
  EXPECT_EQ(Cross(VY, VX), -VZ);
  EXPECT_EQ(Dot(Cross(a, b), a), 0.0);
}

// ---- angles -----------------------------------------------------------------

TEST(AngleTest, AngleOfTwoVectors) {
  const struct {
    const char* name;
    QvVector a, b;
    double expected;
  } cases[] = {
      {"vector and its double", QvVector(1, 2, 3), QvVector(2, 4, 6), 0.0},
      {"vector and its negative", QvVector(1, 2, 3), QvVector(-1, -2, -3), 180.0},
      {"zero and anything", VZero, QvVector(1, 2, 3), 0.0},
      {"anything and zero", QvVector(1, 2, 3), VZero, 0.0},
      {"perpendicular", VX, QvVector(0, 0, 5), 90.0},
      {"45 degrees", VX, QvVector(1, 1, 0), 45.0},
      {"135 degrees", VX, QvVector(-1, 1, 0), 135.0},
      {"60 degrees", VX, QvVector(0.5, std::sqrt(3.0) / 2.0, 0), 60.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double angle = AngleOfTwoVectors(c.a, c.b);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_NEAR(angle, c.expected, 1e-6);
  }
}

TEST(AngleTest, AngleAtMiddlePointAndCollinearity) {
  EXPECT_NEAR(Angle(VX, VZero, VY), 90.0, 1e-12);
  EXPECT_NEAR(Angle(QvVector(2, 1, 0), QvVector(1, 1, 0), QvVector(1, 3, 0)), 90.0, 1e-12);
  // Water-like: H-O-H with both arms of equal length at 104.5 degrees.
  const double half = 104.5 / 2.0 * M_PI / 180.0;
  EXPECT_NEAR(Angle(QvVector(std::sin(half), std::cos(half), 0), VZero,
                    QvVector(-std::sin(half), std::cos(half), 0)),
              104.5, 1e-9);

  EXPECT_TRUE(IsInALine(QvVector(0, 0, 0), QvVector(1, 1, 1), QvVector(2, 2, 2)));  // 180
  EXPECT_TRUE(IsInALine(QvVector(2, 2, 2), QvVector(0, 0, 0), QvVector(1, 1, 1)));  // 0
  EXPECT_FALSE(IsInALine(QvVector(0, 0, 0), QvVector(1, 1, 1), QvVector(2, 2, 2.01)));
}

TEST(AngleTest, TorsionSignRuleAndSpecialCases) {
  // Expected values by hand: the sign is + when b2 . (nA x nB) is not positive.
  const QvVector a(1, 0, 0), b(0, 0, 0), c(0, 1, 0);
  const struct {
    const char* name;
    QvVector d;
    double expected;
  } cases[] = {
      {"nA=(0,0,-1), nB=(1,0,0): +90", QvVector(0, 1, 1), 90.0},
      {"mirror image: -90", QvVector(0, 1, -1), -90.0},
      {"cis", QvVector(1, 1, 0), 0.0},
      {"trans", QvVector(-1, 1, 0), 180.0},
      {"b, c, d collinear", QvVector(0, 2, 0), 0.0},
      {"60 degrees", QvVector(0.5, 1, std::sqrt(3.0) / 2.0), 60.0},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    EXPECT_NEAR(Torsion(a, b, c, cs.d), cs.expected, 1e-9);
  }
  // a, b, c collinear also gives 0.
  EXPECT_EQ(Torsion(QvVector(0, -1, 0), b, c, QvVector(0, 1, 1)), 0.0);
}

TEST(AngleTest, TorsionIsTheNegativeOfTheIupacDihedral) {
  // Compared against the independent atan2 form on scattered quadruples.
  const QvVector pts[][4] = {
      {{0.1, 0.3, -0.2}, {1.2, 0.4, 0.1}, {1.9, 1.5, 0.3}, {3.1, 1.3, 1.1}},
      {{-1, 2, 0.5}, {0, 0, 0}, {1.4, 0.2, -0.3}, {2.0, -1.1, -1.7}},
      {{1.5, 0.5, 2}, {0.2, 0.1, 0.3}, {-1.0, 0.4, 0.2}, {-1.7, -0.8, 0.9}},
      {{3, 3, 3}, {2, 2.5, 3.5}, {1, 2.2, 3.9}, {0.5, 3.0, 2.8}},
  };
  for (const auto& p : pts) {
    const double t = Torsion(p[0], p[1], p[2], p[3]);
    EXPECT_NEAR(t, -IupacDihedral(p[0], p[1], p[2], p[3]), 1e-7);
    // Reversing the order of the four points keeps the torsion.
    EXPECT_NEAR(Torsion(p[3], p[2], p[1], p[0]), t, 1e-7);
  }
}

TEST(AngleTest, AcuteAngle) {
  EXPECT_EQ(AcuteAngle(30.0), 30.0);
  EXPECT_EQ(AcuteAngle(90.0), 90.0);
  EXPECT_EQ(AcuteAngle(150.0), 30.0);
}

TEST(AngleTest, MinTorsion) {
  const struct {
    double t, expected;
  } cases[] = {{170, 10}, {-100, 80}, {0, 0}, {180, 0}, {-180, 0}, {45, 45}, {-45, 45}, {90, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    LogCapture log;
    EXPECT_EQ(MinTorsion(c.t), c.expected);
    EXPECT_EQ(log.str(), "");
  }
}

TEST(AngleTest, MinTorsionOutsideRangeWarnsAndReturnsInput) {
  for (double t : {200.0, -180.5}) {
    SCOPED_TRACE(t);
    LogCapture log;
    EXPECT_EQ(MinTorsion(t), t);
    EXPECT_EQ(log.str(), WarningBlock("MinTorsion", "torsion must be [-180,180]."));
  }
}

TEST(AngleTest, AngleOfTwoPlanes) {
  const QvVector o(0, 0, 0);
  // xy plane against xz plane.
  EXPECT_NEAR(AngleOfTwoPlanes(o, VX, VY, o, VX, VZ), 90.0, 1e-9);
  // The same plane, with both orientations of its normal: 0 (180 folds to 0).
  EXPECT_NEAR(AngleOfTwoPlanes(o, VX, VY, o, VX, VY), 0.0, 1e-9);
  EXPECT_NEAR(AngleOfTwoPlanes(o, VX, VY, o, VY, VX), 0.0, 1e-9);
  // A plane tilted by 60 degrees about x; its mirror gives 120, folded to 60.
  const QvVector tilt(0, 0.5, std::sqrt(3.0) / 2.0);
  EXPECT_NEAR(AngleOfTwoPlanes(o, VX, VY, o, VX, tilt), 60.0, 1e-9);
  EXPECT_NEAR(AngleOfTwoPlanes(o, VX, VY, o, tilt, VX), 60.0, 1e-9);
  // Parallel planes built from scaled, offset points: no NaN from rounding.
  const QvVector p1(0.1, 0.7, 0.3), p2(1.3, -0.2, 0.9), p3(-0.4, 0.5, 2.2);
  const QvVector shift(0.33, -1.7, 2.9);
  const double same = AngleOfTwoPlanes(p1, p2, p3, p1 * 3 + shift, p2 * 3 + shift, p3 * 3 + shift);
  EXPECT_FALSE(std::isnan(same));
  EXPECT_NEAR(same, 0.0, 1e-5);
}

TEST(DistanceTest, PointToPlane) {
  // Plane z = 1 through three of its points.
  const QvVector a(0, 0, 1), b(2, 0, 1), c(0, 3, 1);
  EXPECT_NEAR(DistanceOfPointToPlane(QvVector(5, -2, 4), a, b, c), 3.0, 1e-12);
  EXPECT_NEAR(DistanceOfPointToPlane(QvVector(1, 1, -1), a, b, c), 2.0, 1e-12);
  EXPECT_NEAR(DistanceOfPointToPlane(QvVector(7, 8, 1), a, b, c), 0.0, 1e-12);
  EXPECT_EQ(DistanceOfPointToPlane(a, a, b, c), 0.0);
}

TEST(DistanceTest, PointToLine) {
  // Line through (0, 0, 1) along z; the direction need not be unit length.
  const QvVector dir(0, 0, 2), q(0, 0, 1);
  EXPECT_NEAR(DistanceFromPointToLine(dir, q, QvVector(3, 4, 7)), 5.0, 1e-12);
  EXPECT_EQ(DistanceFromPointToLine(dir, q, QvVector(0, 0, -9)), 0.0);
  EXPECT_EQ(DistanceFromPointToLine(dir, q, q), 0.0);
  // Diagonal line through the origin; (1, 0, 0) is sqrt(2/3) away.
  EXPECT_NEAR(DistanceFromPointToLine(QvVector(1, 1, 1), VZero, VX), std::sqrt(2.0 / 3.0), 1e-12);
}

// ---- rotation ------------------------------------------------------------------

TEST(RotationTest, RotatePointByRightHandRule) {
  const struct {
    const char* name;
    QvVector axis, center, p;
    double degrees;
    QvVector expected;
  } cases[] = {
      {"x to y about z", VZ, VZero, VX, 90.0, VY},
      {"y to z about x", VX, VZero, VY, 90.0, VZ},
      {"negative angle", VZ, VZero, VX, -90.0, -VY},
      {"beyond 360", VZ, VZero, VX, 450.0, VY},
      {"off-centre", VZ, QvVector(1, 1, 0), QvVector(2, 1, 5), 90.0, QvVector(1, 2, 5)},
      {"unnormalised axis", QvVector(0, 0, 7), VZero, QvVector(2, 0, 0), 180.0, QvVector(-2, 0, 0)},
      {"120 about the diagonal cycles the axes", QvVector(1, 1, 1), VZero, VX, 120.0, VY},
      {"origin about an axis missing it", VZ, QvVector(1, 0, 0), VZero, 180.0, QvVector(2, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(RotatePoint(c.axis, c.center, c.p, c.degrees), c.expected, 1e-12);
  }
}

TEST(RotationTest, RotatePointFixedCases) {
  const QvVector p(1.25, -0.5, 3.0);
  // 0 degrees (and -360, which becomes 0) gives the point exactly.
  for (double deg : {0.0, -360.0}) {
    const QvVector r = RotatePoint(QvVector(0.3, 0.4, 0.5), QvVector(1, 2, 3), p, deg);
    EXPECT_EQ(r.x(), p.x());
    EXPECT_EQ(r.y(), p.y());
    EXPECT_EQ(r.z(), p.z());
  }
  // A full turn gives it back within rounding.
  ExpectNear(RotatePoint(QvVector(0.3, 0.4, 0.5), QvVector(1, 2, 3), p, 360.0), p, 1e-12);
  // A point on the axis line does not move.
  const QvVector onAxis = QvVector(1, 2, 3) + QvVector(0.3, 0.4, 0.5) * 2.0;
  EXPECT_EQ(RotatePoint(QvVector(0.3, 0.4, 0.5), QvVector(1, 2, 3), onAxis, 77.0), onAxis);
  // A zero axis leaves the point, without a report.
  LogCapture log;
  EXPECT_EQ(RotatePoint(VZero, VZero, p, 90.0), p);
  EXPECT_EQ(log.str(), "");
}

TEST(RotationTest, RotationKeepsDistanceToAxisAndAngle) {
  const QvVector axis(0.2, -0.7, 0.4), center(0.5, 1.5, -2.0), p(3.0, 0.1, 1.0);
  for (double deg : {15.0, 90.0, 200.0, 333.0}) {
    SCOPED_TRACE(deg);
    const QvVector r = RotatePoint(axis, center, p, deg);
    EXPECT_NEAR(DistanceFromPointToLine(axis, center, r), DistanceFromPointToLine(axis, center, p),
                1e-12);
    EXPECT_NEAR(Distance(r, center), Distance(p, center), 1e-12);
    // Seen down the axis, the turn from p to r is deg (mod 360); the sign of
    // the projection of the cross product tells the sense.
    QvVector u = axis;
    u.Normalize();
    const QvVector pp = (p - center) - u * Dot(p - center, u);
    const QvVector rp = (r - center) - u * Dot(r - center, u);
    const double turn = AngleOfTwoVectors(pp, rp);
    const double expected = deg <= 180.0 ? deg : 360.0 - deg;
    EXPECT_NEAR(turn, expected, 1e-7);
    EXPECT_EQ(Dot(Cross(pp, rp), u) > 0.0, deg < 180.0);
  }
}

// ---- matrix --------------------------------------------------------------------

TEST(QvMatrixTest, ConstructionAndAccess) {
  const QvMatrix zero;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(zero(r, c), 0.0);

  const double d[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
  const QvMatrix m(d);
  const QvMatrix rows(QvVector(1, 2, 3), QvVector(4, 5, 6), QvVector(7, 8, 10));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(m(r, c), d[r][c]);
      EXPECT_EQ(rows(r, c), d[r][c]);
    }
  QvMatrix copy = m;
  copy(1, 2) = -1.0;
  EXPECT_EQ(copy(1, 2), -1.0);
  EXPECT_EQ(m(1, 2), 6.0);
}

TEST(QvMatrixTest, OutOfRangeAccessWarnsAndGivesFirstElement) {
  const double d[3][3] = {{9, 2, 3}, {4, 5, 6}, {7, 8, 10}};
  QvMatrix m(d);
  const QvMatrix& cm = m;
  const int bad[][2] = {{3, 0}, {0, 3}, {-1, 1}, {1, -1}};
  for (const auto& rc : bad) {
    SCOPED_TRACE(std::to_string(rc[0]) + "," + std::to_string(rc[1]));
    LogCapture log;
    EXPECT_EQ(cm(rc[0], rc[1]), 9.0);
    EXPECT_EQ(&m(rc[0], rc[1]), &m(0, 0));
    EXPECT_EQ(log.str(), WarningBlock("operator()", "pos out of range.") +
                             WarningBlock("operator()", "pos out of range."));
  }
}

TEST(QvMatrixTest, DeterminantInverseTranspose) {
  // det by cofactor expansion by hand: 1(50-48) - 2(40-42) + 3(32-35) = -3.
  const double d[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
  const QvMatrix m(d);
  EXPECT_NEAR(m.Determinant(), -3.0, 1e-12);

  LogCapture log;
  const QvMatrix inv = m.Inverse();
  EXPECT_EQ(log.str(), "");
  // Inverse by hand: adjugate / -3.
  const double e[3][3] = {{-2.0 / 3, -4.0 / 3, 1}, {-2.0 / 3, 11.0 / 3, -2}, {1, -2, 1}};
  ExpectMatrixNear(inv, QvMatrix(e), 1e-12);
  const double id[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  ExpectMatrixNear(m * inv, QvMatrix(id), 1e-12);
  ExpectMatrixNear(inv * m, QvMatrix(id), 1e-12);

  const QvMatrix t = m.Transpose();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(t(r, c), m(c, r));
}

TEST(QvMatrixTest, InverseOfSingularMatrixWarnsAndReturnsItself) {
  const double rank2[3][3] = {{1, 2, 3}, {2, 4, 6}, {0, 1, 1}};
  for (const QvMatrix& m : {QvMatrix(), QvMatrix(rank2)}) {
    LogCapture log;
    const QvMatrix inv = m.Inverse();
    ExpectMatrixNear(inv, m, 0.0);
    EXPECT_EQ(log.str(),
              WarningBlock("Inverse", "can not be called on matrix with |determinant| <= 1e-6.\n"));
  }
}

TEST(QvMatrixTest, ScalarAndProducts) {
  const double d[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
  QvMatrix m(d);
  m *= 2.0;
  EXPECT_EQ(m(2, 2), 20.0);
  m /= 4.0;
  EXPECT_EQ(m(1, 0), 2.0);
  EXPECT_EQ(m(2, 2), 5.0);

  const QvMatrix a(d);
  const QvVector v(1, -1, 2);
  // Column vector: row i . v = (1-2+6, 4-5+12, 7-8+20).
  EXPECT_EQ(a * v, QvVector(5, 11, 19));
  // Row vector: v . column j = (1-4+14, 2-5+16, 3-6+20).
  EXPECT_EQ(v * a, QvVector(11, 13, 17));
  // Matrix product by hand.
  const double b[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 2}};
  const double ab[3][3] = {{2, 1, 6}, {5, 4, 12}, {8, 7, 20}};
  ExpectMatrixNear(a * QvMatrix(b), QvMatrix(ab), 0.0);
}

TEST(QvMatrixTest, RotAboutAxisByAngleAgreesWithRotatePoint) {
  QvMatrix rz;
  rz.RotAboutAxisByAngle(VZ, 90.0);
  ExpectNear(VX * rz, VY, 1e-12);
  const QvVector axes[] = {QvVector(1, 2, 3), QvVector(-0.5, 0.1, 0.9), QvVector(0, 4, 0)};
  const QvVector p(0.7, -1.3, 2.1);
  for (const auto& axis : axes) {
    for (double deg : {30.0, 145.0, 290.0}) {
      QvMatrix r;
      r.RotAboutAxisByAngle(axis, deg);
      ExpectNear(p * r, RotatePoint(axis, VZero, p, deg), 1e-12);
      // A rotation: determinant 1, inverse equals transpose.
      EXPECT_NEAR(r.Determinant(), 1.0, 1e-12);
      ExpectMatrixNear(r.Inverse(), r.Transpose(), 1e-12);
    }
  }
}

TEST(GeometryTest, SignedVolume) {
  // Rows d-a = (0,0,1), d-b = (-1,0,1), d-c = (0,-1,1): determinant 1 by hand.
  EXPECT_NEAR(signed_volume(VZero, VX, VY, VZ), 1.0, 1e-15);
  // Swapping two points flips the sign.
  EXPECT_NEAR(signed_volume(VZero, VY, VX, VZ), -1.0, 1e-15);
  EXPECT_NEAR(signed_volume(VZero, VX, VY, QvVector(1, 1, 0)), 0.0, 1e-15);
}

// ---- random numbers ------------------------------------------------------------

TEST(RandomTest, AverageRandomFollowsTheWrappedProduct) {
  // k = 1000, imin = 2000, imax = 5000: ((r % 3000) + 2000) / 1000, with r
  // the product of two draws wrapped to 32 bits signed and % truncating, so
  // a negative r gives a value below the lower bound. The draws are those of
  // the GNU C library for each seed.
  struct Case {
    unsigned seed;
    int draw1, draw2;
    double expected;
  };
  const Case cases[] = {
      // 1528108405744583338 mod 2^32 = 2930885290 -> r = -1364082006, % 3000 = -6
      {1u, 1804289383, 846930886, 1.994},
      // 1948999021151643423 mod 2^32 = 2471749407 -> r = -1823217889, % 3000 = -889
      {7u, 1045618677, 1863967299, 1.111},
      // 328815901967620179 mod 2^32 = 424122451 = r, % 3000 = 451
      {12345u, 383100999, 858300821, 2.451},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    srand(c.seed);
    const int d1 = rand();
    const int d2 = rand();
    ASSERT_EQ(d1, c.draw1) << "the C library draws another sequence";
    ASSERT_EQ(d2, c.draw2);
    srand(c.seed);
    EXPECT_DOUBLE_EQ(AverageRandom(5.0, 2.0, 3), c.expected);
  }
}

TEST(RandomTest, AverageRandomSpecialCases) {
  EXPECT_EQ(AverageRandom(2.5, 2.5, 4), 2.5);
  // A range narrower than one step has the single value imin / k.
  EXPECT_EQ(AverageRandom(0.00001, 0.00002, 4), 0.0);
  EXPECT_EQ(AverageRandom(0.30001, 0.30004, 4), 0.3);
}

TEST(RandomTest, RandomVectorComponentsOnTheGrid) {
  // Each component is ((r mod 10000) / 10000): a multiple of 1e-4 in (-1, 1).
  for (int i = 0; i < 20; ++i) {
    const QvVector v = RandomVector();
    for (int k = 0; k < 3; ++k) {
      EXPECT_GT(v[k], -1.0);
      EXPECT_LT(v[k], 1.0);
      EXPECT_NEAR(v[k] * 1e4, std::round(v[k] * 1e4), 1e-6);
    }
  }
}

// ---- idealised directions ------------------------------------------------------

// The four directions of a regular tetrahedron.
const QvVector kTet[4] = {QvVector(1, 1, 1) / std::sqrt(3.0), QvVector(1, -1, -1) / std::sqrt(3.0),
                          QvVector(-1, 1, -1) / std::sqrt(3.0),
                          QvVector(-1, -1, 1) / std::sqrt(3.0)};

TEST(IdealDirectionsTest, Sp1AndSp2) {
  QvVector out;
  GetSp1Coordinates(QvVector(2, 0, 0), out);
  ExpectNear(out, -VX, 1e-15);

  // Two sp2 neighbours at 120 degrees: the third bond bisects the outer angle.
  const QvVector a(2, 0, 0), b(-0.5, std::sqrt(3.0) / 2.0, 0);
  GetSp2Coordinates(a, b, out);
  ExpectNear(out, QvVector(-0.5, -std::sqrt(3.0) / 2.0, 0), 1e-12);

  QvVector o1, o2;
  GetSp2Coordinates2(QvVector(3, 0, 0), QvVector(1, 1, 0), o1, o2);
  for (const QvVector& o : {o1, o2}) {
    EXPECT_NEAR(o.Length(), 1.0, 1e-12);
    EXPECT_NEAR(AngleOfTwoVectors(o, VX), 120.0, 1e-9);
    EXPECT_NEAR(o.z(), 0.0, 1e-12);  // in the plane of the inputs
  }
  EXPECT_NEAR(AngleOfTwoVectors(o1, o2), 120.0, 1e-9);
}

TEST(IdealDirectionsTest, Sp3FromThreeNeighbours) {
  QvVector out;
  // Three tetrahedral neighbours (lengths do not matter): the fourth direction.
  GetSp3Coordinates(kTet[0] * 1.5, kTet[1] * 0.9, kTet[2], out);
  ExpectNear(out, kTet[3], 1e-12);
  // Three coplanar neighbours: the plane normal a x b.
  GetSp3Coordinates(QvVector(2, 0, 0), QvVector(0, 3, 0), QvVector(-1, -1, 0), out);
  ExpectNear(out, VZ, 1e-15);
}

TEST(IdealDirectionsTest, Sp3FromTwoNeighbours) {
  QvVector o1, o2;
  GetSp3Coordinates2(kTet[0] * 1.1, kTet[1] * 2.0, o1, o2);
  // Hand check: s lies along x; a turned 90 degrees about x and negated gives
  // (-1, 1, -1) / sqrt(3), b gives (-1, -1, 1) / sqrt(3).
  ExpectNear(o1, kTet[2], 1e-12);
  ExpectNear(o2, kTet[3], 1e-12);
}

TEST(IdealDirectionsTest, Sp3FromOneNeighbourAndAngle) {
  const double tet = std::acos(-1.0 / 3.0) * 180.0 / M_PI;
  for (double angle : {tet, 100.0, 120.0}) {
    SCOPED_TRACE(angle);
    QvVector o1, o2, o3;
    const QvVector a(0, 0, 1.4), b(1, 0.3, 0);
    GetSp3Coordinates3(a, b, o1, o2, o3, angle);
    for (const QvVector& o : {o1, o2, o3}) {
      EXPECT_NEAR(o.Length(), 1.0, 1e-12);
      EXPECT_NEAR(AngleOfTwoVectors(o, a), angle, 1e-7);
    }
    // The first one lies in the plane of a and b, opposite to b.
    EXPECT_NEAR(Dot(o1, Cross(a, b)), 0.0, 1e-12);
    EXPECT_LT(Dot(o1, b), 0.0);
    // The three are spread evenly about a.
    const double expectedTorsion = 120.0;
    EXPECT_NEAR(std::fabs(Torsion(o1, VZero, a, o2)), expectedTorsion, 1e-7);
    EXPECT_NEAR(std::fabs(Torsion(o1, VZero, a, o3)), expectedTorsion, 1e-7);
  }
  // At the tetrahedral angle the three new bonds are tetrahedral to each other too.
  QvVector o1, o2, o3;
  GetSp3Coordinates3(VZ, VX, o1, o2, o3, tet);
  EXPECT_NEAR(AngleOfTwoVectors(o1, o2), tet, 1e-7);
  EXPECT_NEAR(AngleOfTwoVectors(o2, o3), tet, 1e-7);
}

// ---- derivatives ---------------------------------------------------------------

TEST(DerivativeTest, LengthDerivative) {
  QvVector a(4, 4, 1), b(1, 0, 1);
  EXPECT_EQ(VectorLengthDerivative(a, b), 5.0);
  ExpectNear(a, QvVector(-0.6, -0.8, 0), 1e-15);
  ExpectNear(b, QvVector(0.6, 0.8, 0), 1e-15);

  // Coincident points: a random direction, length 0.1.
  QvVector c(1, 1, 1), d(1, 1, 1);
  EXPECT_EQ(VectorLengthDerivative(c, d), 0.1);
  EXPECT_NEAR(c.Length(), 1.0, 1e-12);
  EXPECT_EQ(c, -d);
}

// Out-of-plane angle of b->d against the plane of b->a and b->c, written out
// on its own to check the derivative form.
double OopAngle(const QvVector& a, const QvVector& b, const QvVector& c, const QvVector& d) {
  const QvVector n = Cross(a - b, c - b);
  const QvVector w = d - b;
  return std::asin(Dot(n, w) / (n.Length() * w.Length())) * 180.0 / M_PI;
}

using Value4 = std::function<double(const QvVector*)>;
using Deriv4 = std::function<double(QvVector*)>;

// Central differences of value against the negative gradients written by deriv.
void CheckGradient(const QvVector* start, int n, const Value4& value, const Deriv4& deriv) {
  std::vector<QvVector> g(start, start + n);
  const double v0 = deriv(g.data());
  EXPECT_NEAR(v0, value(start), 1e-9);
  QvVector sum;
  for (int i = 0; i < n; ++i) sum += g[static_cast<size_t>(i)];
  ExpectNear(sum, VZero, 1e-9);  // moving all points together changes nothing
  const double h = 1e-6;
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE("point " + std::to_string(i) + " component " + std::to_string(k));
      std::vector<QvVector> plus(start, start + n), minus(start, start + n);
      double* pp[3] = {&plus[i].x(), &plus[i].y(), &plus[i].z()};
      double* pm[3] = {&minus[i].x(), &minus[i].y(), &minus[i].z()};
      *pp[k] += h;
      *pm[k] -= h;
      const double numeric = (value(plus.data()) - value(minus.data())) / (2 * h);
      EXPECT_NEAR(-g[static_cast<size_t>(i)][k], numeric, 1e-4 * (1.0 + std::fabs(numeric)));
    }
  }
}

TEST(DerivativeTest, AngleTorsionAndOutOfPlaneMatchFiniteDifferences) {
  const QvVector p[4] = {QvVector(1.2, 0.3, -0.4), QvVector(0.1, 0.2, 0.1),
                         QvVector(-0.6, 1.3, 0.4), QvVector(-1.9, 1.1, 1.2)};
  CheckGradient(
      p, 3, [](const QvVector* q) { return Angle(q[0], q[1], q[2]); },
      [](QvVector* q) { return VectorAngleDerivative(q[0], q[1], q[2]); });
  CheckGradient(
      p, 4, [](const QvVector* q) { return Torsion(q[0], q[1], q[2], q[3]); },
      [](QvVector* q) { return VectorTorsionDerivative(q[0], q[1], q[2], q[3]); });
  CheckGradient(
      p, 4, [](const QvVector* q) { return OopAngle(q[0], q[1], q[2], q[3]); },
      [](QvVector* q) { return VectorOOPDerivative(q[0], q[1], q[2], q[3]); });
}

TEST(DerivativeTest, DegenerateGeometriesGiveZeroGradients) {
  // Straight angle, collinear torsion, zero-area out-of-plane reference.
  QvVector a(1, 0, 0), b(0, 0, 0), c(-1, 0, 0);
  EXPECT_NEAR(VectorAngleDerivative(a, b, c), 180.0, 1e-9);
  for (const QvVector& v : {a, b, c}) EXPECT_TRUE(v.IsZeroVec());

  QvVector t1(0, -1, 0), t2(0, 0, 0), t3(0, 1, 0), t4(0, 1, 1);
  EXPECT_EQ(VectorTorsionDerivative(t1, t2, t3, t4), 0.0);
  for (const QvVector& v : {t1, t2, t3, t4}) EXPECT_TRUE(v.IsZeroVec());

  QvVector o1(1, 0, 0), o2(0, 0, 0), o3(2, 0, 0), o4(0, 0, 1);
  EXPECT_EQ(VectorOOPDerivative(o1, o2, o3, o4), 0.0);
  for (const QvVector& v : {o1, o2, o3, o4}) EXPECT_TRUE(v.IsZeroVec());
}

TEST(DerivativeTest, OutOfPlaneValueByHand) {
  // Plane of x and y at the origin, bond towards (1, 0, 1): 45 degrees above.
  QvVector a = VX, b = VZero, c = VY, d(1, 0, 1);
  EXPECT_NEAR(VectorOOPDerivative(a, b, c, d), 45.0, 1e-12);
}

}  // namespace
