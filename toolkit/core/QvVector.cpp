// QvVector members and the free geometric functions.
#include "core/QvVector.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "core/QvError.h"
#include "core/QvMatrix.h"

const QvVector VZero(0.0, 0.0, 0.0);
const QvVector VX(1.0, 0.0, 0.0);
const QvVector VY(0.0, 1.0, 0.0);
const QvVector VZ(0.0, 0.0, 1.0);

// ---- members -----------------------------------------------------------------

double QvVector::operator[](int i) const {
  switch (i) {
    case 0:
      return _vx;
    case 1:
      return _vy;
    case 2:
      return _vz;
    default:
      gErrorLog.Throw("operator[]", "pos out of range.", qvWarning);
      return 0.0;
  }
}

double QvVector::Length() const {
  return std::sqrt(Length_2());
}

double QvVector::Length_2() const {
  return _vx * _vx + _vy * _vy + _vz * _vz;
}

// Squared distance, without the square root that Length takes.
double QvVector::distSq(const QvVector& other) const {
  return Distance2(*this, other);
}

bool QvVector::operator==(const QvVector& other) const {
  // The tolerance is absolute and per component, so equality is not transitive: x values 0, 0.6
  // EPSILON and 1.2 EPSILON give a == b and b == c but a != c.
  return std::fabs(_vx - other._vx) < EPSILON && std::fabs(_vy - other._vy) < EPSILON &&
         std::fabs(_vz - other._vz) < EPSILON;
}

bool QvVector::operator!=(const QvVector& other) const {
  return !(*this == other);
}

QvVector& QvVector::operator+=(const QvVector& v) {
  _vx += v._vx;
  _vy += v._vy;
  _vz += v._vz;
  return *this;
}

QvVector& QvVector::operator-=(const QvVector& v) {
  _vx -= v._vx;
  _vy -= v._vy;
  _vz -= v._vz;
  return *this;
}

QvVector& QvVector::operator*=(double d) {
  _vx *= d;
  _vy *= d;
  _vz *= d;
  return *this;
}

QvVector& QvVector::operator/=(double d) {
  return *this *= (1.0 / d);
}

bool QvVector::IsZeroVec() const {
  return std::fabs(_vx) < EPSILON && std::fabs(_vy) < EPSILON && std::fabs(_vz) < EPSILON;
}

bool QvVector::IsApprox(const QvVector& other, double precision) const {
  // Relative test: (1,0,0) against (1.01,0,0) with precision 0.1 compares 0.0001 <= 0.01, so true;
  // when either vector is zero the bound is 0 and only an identical vector passes.
  const double smaller = std::fmin(Length_2(), other.Length_2());
  return Distance2(*this, other) <= precision * precision * smaller;
}

bool CanBeSquared(double d) {
  if (d == 0.0) return true;
  const double a = std::fabs(d);
  // The bounds keep the square between 1e-300 and 1e300, inside the double range and clear of
  // underflow to zero; 0 itself squares exactly.
  return a > 1e-150 && a < 1e150;
}

bool QvVector::CanBeNormalized() const {
  if (IsZeroVec()) return false;
  // A zero component passes, so besides the zero vector only a component that is tiny but nonzero,
  // or huge, blocks normalisation.
  return CanBeSquared(_vx) && CanBeSquared(_vy) && CanBeSquared(_vz);
}

QvVector& QvVector::Normalize() {
  if (CanBeNormalized()) {
    *this /= Length();
  } else {
    gErrorLog.Throw("Normalize", "can not be normalized!", qvWarning);
  }
  return *this;
}

void QvVector::RandomUnitVector() {
  // Reseeding from time() makes calls within the same second give the same direction, and restarts
  // the sequence for every other rand() user.
  srand(static_cast<unsigned>(time(nullptr)));
  double l2 = 0.0;
  do {
    _vz = AverageRandom(0.0, 1.0, 4);
    _vy = AverageRandom(0.0, 1.0, 4);
    _vx = AverageRandom(0.0, 1.0, 4);
    l2 = Length_2();
  } while (l2 < 0.0001 || l2 > 1.0);
  Normalize();
}

// ---- arithmetic ----------------------------------------------------------------

QvVector operator+(const QvVector& a, const QvVector& b) {
  return QvVector(a.x() + b.x(), a.y() + b.y(), a.z() + b.z());
}

QvVector operator-(const QvVector& a, const QvVector& b) {
  return QvVector(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}

QvVector operator-(const QvVector& a) {
  return QvVector(-a.x(), -a.y(), -a.z());
}

QvVector operator*(const QvVector& a, double d) {
  return QvVector(a.x() * d, a.y() * d, a.z() * d);
}

QvVector operator*(double d, const QvVector& a) {
  return a * d;
}

QvVector operator/(const QvVector& a, double d) {
  return a * (1.0 / d);
}

double Distance2(const QvVector& a, double x, double y, double z) {
  const double dx = a.x() - x, dy = a.y() - y, dz = a.z() - z;
  return dx * dx + dy * dy + dz * dz;
}

double Distance2(const QvVector& a, const QvVector& b) {
  return Distance2(a, b.x(), b.y(), b.z());
}

double Distance(const QvVector& a, double x, double y, double z) {
  return std::sqrt(Distance2(a, x, y, z));
}

double Distance(const QvVector& a, const QvVector& b) {
  return Distance(a, b.x(), b.y(), b.z());
}

double Distance(const QvVector& a, const double* xyz) {
  return Distance(a, xyz[0], xyz[1], xyz[2]);
}

double Dot(const QvVector& a, const QvVector& b) {
  return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

QvVector Cross(const QvVector& a, const QvVector& b) {
  return QvVector(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
                  a.x() * b.y() - a.y() * b.x());
}

// ---- angles ----------------------------------------------------------------------

double AngleOfTwoVectors(const QvVector& a, const QvVector& b) {
  const double lengths = a.Length() * b.Length();
  if (lengths < EPSILON) return 0.0;
  // Rounding can push the cosine just past ±1, where acos would give NaN; those ends map to 180
  // and 0.
  const double cosine = Dot(a, b) / lengths;
  if (cosine < -1.0) return 180.0;
  if (cosine > 1.0) return 0.0;
  return std::acos(cosine) * RAD_TO_DEG;
}

double Angle(const QvVector& a, const QvVector& b, const QvVector& c) {
  // b - a and b - c are both reversed from the arms b->a and b->c, which leaves the angle
  // unchanged: a = (1,0,0), b at the origin and c = (0,1,0) give 90.
  return AngleOfTwoVectors(b - a, b - c);
}

bool IsInALine(const QvVector& a, const QvVector& b, const QvVector& c) {
  // A repeated point makes a zero arm and so angle 0, which counts as in line.
  const double angle = Angle(a, b, c);
  return std::fabs(angle) < EPSILON || std::fabs(angle - 180.0) < EPSILON;
}

double Torsion(const QvVector& a, const QvVector& b, const QvVector& c, const QvVector& d) {
  const QvVector b1 = b - a, b2 = c - b, b3 = d - c;
  const QvVector nA = Cross(b1, b2);
  const QvVector nB = Cross(b2, b3);
  // The threshold is on the product of the two normals' lengths, an absolute value that depends on
  // the coordinate scale.
  if (nA.Length() * nB.Length() < 0.001) return 0.0;
  const double t = AngleOfTwoVectors(nA, nB);
  // The sign comes from the middle bond: negative when b2 points along nA x nB.
  return Dot(b2, Cross(nA, nB)) > 0.0 ? -t : t;
}

double AcuteAngle(double t) {
  // Folds an angle in [0, 180] into [0, 90]: 120 gives 60.
  return t < 90.0 ? t : 180.0 - t;
}

double MinTorsion(double t) {
  if (t < -180.0 || t > 180.0) {
    gErrorLog.Throw("MinTorsion", "torsion must be [-180,180].", qvWarning);
    return t;
  }
  // 150 gives min(150, 30) = 30; -170 gives min(170, 10) = 10.
  if (t > 0.0) return std::fmin(t, 180.0 - t);
  return std::fmin(-t, 180.0 + t);
}

double AngleOfTwoPlanes(const QvVector& a1, const QvVector& a2, const QvVector& a3,
                        const QvVector& b1, const QvVector& b2, const QvVector& b3) {
  const QvVector nA = Cross(a2 - a1, a3 - a1);
  const QvVector nB = Cross(b2 - b1, b3 - b1);
  double cosine = Dot(nA, nB) / (nA.Length() * nB.Length());
  // Parallel planes can give a cosine a rounding step beyond 1; acos would
  // then be NaN. A zero normal still gives NaN (0/0): the planes are undefined.
  if (cosine > 1.0) cosine = 1.0;
  if (cosine < -1.0) cosine = -1.0;
  const double angle = std::acos(cosine) * RAD_TO_DEG;
  // Folding into [0, 90] makes the normals' orientation irrelevant: 120 gives 60.
  return angle > 90.0 ? std::fabs(180.0 - angle) : angle;
}

double DistanceOfPointToPlane(const QvVector& p, const QvVector& a, const QvVector& b,
                              const QvVector& c) {
  const QvVector v = p - a;
  const QvVector n = Cross(b - a, c - a);
  // |v| times |cos| of its angle to the normal is the length of v's projection on the normal;
  // collinear a, b, c give a zero normal, the angle helper returns 0 and the result is |v|.
  return v.Length() * std::fabs(std::cos(AngleOfTwoVectors(v, n) * DEG_TO_RAD));
}

double DistanceFromPointToLine(const QvVector& dir, const QvVector& q, const QvVector& p) {
  QvVector u = dir;
  // A zero dir cannot be normalised and stays zero, so along is 0 and the result is |p - q|.
  u.Normalize();
  const QvVector w = p - q;
  const double along = Dot(w, u);
  // Pythagoras: the squared distance to q minus its squared part along the line; rounding can make
  // it slightly negative, hence the clamp.
  const double d2 = w.Length_2() - along * along;
  return d2 > 0.0 ? std::sqrt(d2) : 0.0;
}

QvVector RotatePoint(const QvVector& axis, const QvVector& center, const QvVector& p,
                     double degrees) {
  while (degrees < 0.0) degrees += 360.0;
  while (degrees > 360.0) degrees -= 360.0;
  // A point at the centre or on the axis line stays where it is. (The test is on
  // p - center: a point at the origin does move when the axis misses the origin.)
  if (std::fabs(degrees) < EPSILON || (p - center).Length() < EPSILON ||
      IsInALine(p, p - axis, center))
    return p;

  // The angle arrives here reduced to [0, 360]: -30 became 330 and 720 became 360.
  QvVector u = axis;
  u.Normalize();
  const double x = u.x(), y = u.y(), z = u.z();
  const double s = std::sin(degrees * DEG_TO_RAD);
  const double c = std::cos(degrees * DEG_TO_RAD);
  const double t = 1.0 - c;
  QvMatrix m;
  // Entries of the axis-angle (Rodrigues) rotation about unit axis (x, y, z), with s = sin, c =
  // cos and t = 1 - c; x*x + (1 - x*x)*c equals t*x*x + c.
  m(0, 0) = x * x + (1.0 - x * x) * c;
  m(1, 0) = x * y * t - z * s;
  m(2, 0) = x * z * t + y * s;
  m(0, 1) = x * y * t + z * s;
  m(1, 1) = y * y + (1.0 - y * y) * c;
  m(2, 1) = y * z * t - x * s;
  m(0, 2) = x * z * t - y * s;
  m(1, 2) = y * z * t + x * s;
  m(2, 2) = z * z + (1.0 - z * z) * c;
  // The rotation is about center: p is shifted there, rotated and shifted back.
  return (p - center) * m + center;
}

double signed_volume(const QvVector& a, const QvVector& b, const QvVector& c, const QvVector& d) {
  // Swapping any two of a, b, c swaps two of the three vectors and flips the sign; coplanar points
  // give 0.
  return QvMatrix(d - a, d - b, d - c).Determinant();
}

// ---- random numbers --------------------------------------------------------------

double AverageRandom(double lo, double hi, int digits) {
  // Equal bounds return hi at once; reversed bounds are put in order by fmin and fmax.
  if (lo == hi) return hi;
  const double k = std::pow(10.0, digits);
  // The bounds become integer steps of 10^-digits: lo 0, hi 1 and digits 4 give imin 0 and imax
  // 10000.
  const int imin = static_cast<int>(k * std::fmin(lo, hi));
  const int imax = static_cast<int>(k * std::fmax(lo, hi));
  // A range narrower than one step has only one value to give (and would
  // otherwise divide by zero).
  if (imax == imin) return imin / k;
  // The product of two draws wraps like a 32-bit signed integer.
  const int64_t product = static_cast<int64_t>(rand()) * static_cast<int64_t>(rand());
  const int32_t r = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(product)));
  const int64_t span = static_cast<int64_t>(imax) - imin;
  // The wrapped r can be negative and % keeps its sign, so the step lies between imin - span + 1
  // and imax - 1; for 0..1 with 4 digits that is -0.9999 to 0.9999.
  return static_cast<double>((r % span) + imin) / k;
}

QvVector RandomVector() {
  // Separate statements fix the draw order x, y, z; each component lies in (-1, 1) and the vector
  // is not normalised.
  const double x = AverageRandom(0.0, 1.0, 4);
  const double y = AverageRandom(0.0, 1.0, 4);
  const double z = AverageRandom(0.0, 1.0, 4);
  return QvVector(x, y, z);
}

// ---- idealised bond directions ---------------------------------------------------

namespace {
QvVector Unit(const QvVector& v) {
  // A vector that cannot be normalised comes back unchanged after Normalize's warning.
  QvVector u = v;
  return u.Normalize();
}
}  // namespace

void GetSp1Coordinates(const QvVector& a, QvVector& out) {
  // Points straight away from the single neighbour.
  out = Unit(-a);
}

void GetSp2Coordinates(const QvVector& a, const QvVector& b, QvVector& out) {
  // Opposite the sum of the two unit bonds: a = (1,0,0) and b = (0,1,0) give -(1,1,0)/√2.
  out = Unit(-(Unit(a) + Unit(b)));
}

void GetSp2Coordinates2(const QvVector& a, const QvVector& b, QvVector& out1, QvVector& out2) {
  const QvVector ua = Unit(a);
  // Turning the unit bond 120 and 240 degrees about the normal of the a-b plane gives the other
  // two directions in that plane; parallel a and b make n zero, and RotatePoint then returns ua
  // for both.
  const QvVector n = Cross(ua, b);
  out1 = RotatePoint(n, VZero, ua, 120.0);
  out2 = RotatePoint(n, VZero, ua, 240.0);
}

void GetSp3Coordinates(const QvVector& a, const QvVector& b, const QvVector& c, QvVector& out) {
  const QvVector ua = Unit(a), ub = Unit(b), uc = Unit(c);
  out = Cross(ua, ub);
  // When c lies in the a-b plane (its dot with the normal is under EPSILON) the new bond is that
  // normal; otherwise it points opposite the sum of the three unit bonds. Neither result is
  // normalised.
  if (std::fabs(Dot(uc, out)) >= EPSILON) out = -(ua + ub + uc);
}

void GetSp3Coordinates2(const QvVector& a, const QvVector& b, QvVector& out1, QvVector& out2) {
  const QvVector ua = Unit(a), ub = Unit(b);
  const QvVector s = ua + ub;
  // Each output is one unit bond turned 90 degrees about their sum s, then reversed.
  out1 = -RotatePoint(s, VZero, ua, 90.0);
  out2 = -RotatePoint(s, VZero, ub, 90.0);
}

void GetSp3Coordinates3(const QvVector& a, const QvVector& b, QvVector& out1, QvVector& out2,
                        QvVector& out3, double angle) {
  const QvVector ua = Unit(a);
  const QvVector m = Unit(-b);
  const QvVector n = Cross(ua, m);
  const double theta0 = AngleOfTwoVectors(ua, m);
  // Turns the direction of -b within the a-m plane by angle - theta0, theta0 being its current
  // angle to a; the copies at 120 and 240 degrees about -ua spread the three new bonds evenly
  // around a's axis.
  out1 = RotatePoint(n, VZero, m, angle - theta0);
  out2 = RotatePoint(-ua, VZero, out1, 120.0);
  out3 = RotatePoint(-ua, VZero, out1, 240.0);
}

// ---- derivatives -----------------------------------------------------------------

double VectorLengthDerivative(QvVector& a, QvVector& b) {
  QvVector d = a - b;
  double len = d.Length();
  // Below 0.1 a random direction of length 0.1 replaces d, so the gradient stays defined when the
  // points nearly coincide; the returned length is then 0.1, not the true one, and rand() is
  // reseeded.
  if (len < 0.1) {
    d.RandomUnitVector();
    d *= 0.1;
    len = 0.1;
  }
  const QvVector g = d / len;
  // d/|d| is the gradient of |a - b| with respect to a; a gets its negative and b the opposite, so
  // the two sum to zero.
  a = -g;
  b = g;
  return len;
}

namespace {
void ZeroAll(QvVector& a, QvVector& b, QvVector& c) {
  a = b = c = VZero;
}
}  // namespace

double VectorAngleDerivative(QvVector& a, QvVector& b, QvVector& c) {
  // theta = angle between u = a - b and v = c - b;
  // d theta / d u = -(v / (|u||v|) - cos * u / |u|^2) / sin, likewise for v.
  const QvVector u = a - b, v = c - b;
  const double lu = u.Length(), lv = v.Length();
  // Angle works on b - a and b - c, which gives the same angle as between u and v.
  const double theta = Angle(a, b, c);
  if (lu < EPSILON || lv < EPSILON) {
    ZeroAll(a, b, c);
    return theta;
  }
  const double cosine = Dot(u, v) / (lu * lv);
  const double sine = std::sqrt(std::fmax(0.0, 1.0 - cosine * cosine));
  if (sine < 1e-8) {  // straight or folded back: no unique gradient direction
    ZeroAll(a, b, c);
    return theta;
  }
  // f carries the -1/sin of the formula and the conversion to degrees; a and c then take the
  // negatives of gu and gv.
  const double f = -RAD_TO_DEG / sine;
  const QvVector gu = (v / (lu * lv) - u * (cosine / (lu * lu))) * f;
  const QvVector gv = (u / (lu * lv) - v * (cosine / (lv * lv))) * f;
  a = -gu;
  c = -gv;
  // b gets minus the sum of the others, since moving all three points together leaves the angle
  // unchanged.
  b = gu + gv;
  return theta;
}

double VectorTorsionDerivative(QvVector& a, QvVector& b, QvVector& c, QvVector& d) {
  // Dihedral gradient after Blondel and Karplus (J. Comput. Chem. 17, 1132,
  // 1996) with F = a - b, G = b - c, H = d - c, A = F x G (= nA of Torsion),
  // B = H x G (= nB).
  const double phi = Torsion(a, b, c, d);
  const QvVector F = a - b, G = b - c, H = d - c;
  const QvVector A = Cross(F, G), B = Cross(H, G);
  const double a2 = A.Length_2(), b2 = B.Length_2(), lg = G.Length();
  // Where Torsion reports 0 for (nearly) collinear points, so does its gradient.
  if (std::sqrt(a2 * b2) < 0.001 || lg < EPSILON) {
    a = b = c = d = VZero;
    return phi;
  }
  // ga and gd each depend on one normal only, gb and gc mix both, and the four sum to zero, as a
  // rigid shift keeps the dihedral.
  const QvVector ga = A * (-lg / a2);
  const QvVector gd = B * (lg / b2);
  const QvVector gb = A * (lg / a2 + Dot(F, G) / (a2 * lg)) - B * (Dot(H, G) / (b2 * lg));
  const QvVector gc = B * (Dot(H, G) / (b2 * lg) - lg / b2) - A * (Dot(F, G) / (a2 * lg));
  // The gradient above is of the standard (IUPAC) dihedral, which is the negative
  // of Torsion; the negative gradient of Torsion is therefore +grad, in degrees.
  a = ga * RAD_TO_DEG;
  b = gb * RAD_TO_DEG;
  c = gc * RAD_TO_DEG;
  d = gd * RAD_TO_DEG;
  return phi;
}

double VectorOOPDerivative(QvVector& a, QvVector& b, QvVector& c, QvVector& d) {
  // Out-of-plane (Wilson) angle of the bond b->d against the plane of the bonds
  // b->a and b->c: chi = asin(n.w / (|n||w|)) with n = u x v.
  const QvVector u = a - b, v = c - b, w = d - b;
  const QvVector n = Cross(u, v);
  const double ln = n.Length(), lw = w.Length();
  if (ln < EPSILON || lw < EPSILON) {
    a = b = c = d = VZero;
    return 0.0;
  }
  double s = Dot(n, w) / (ln * lw);
  // Rounding can push s past ±1, where asin gives NaN; chi then lies in [-90, 90].
  if (s > 1.0) s = 1.0;
  if (s < -1.0) s = -1.0;
  const double chi = std::asin(s) * RAD_TO_DEG;
  const double cosChi = std::sqrt(std::fmax(0.0, 1.0 - s * s));
  if (cosChi < 1e-8) {  // bond along the normal: no unique gradient direction
    a = b = c = d = VZero;
    return chi;
  }
  const double f = RAD_TO_DEG / cosChi;
  // Derivatives of s = n.w / (|n||w|) with respect to w and to n.
  const QvVector dsDw = w * (-s / (lw * lw)) + n / (ln * lw);
  const QvVector dsDn = n * (-s / (ln * ln)) + w / (ln * lw);
  // (u x v).k = u.(v x k) = v.(k x u)
  const QvVector gu = Cross(v, dsDn) * f;
  const QvVector gv = Cross(dsDn, u) * f;
  const QvVector gw = dsDw * f;
  a = -gu;
  c = -gv;
  d = -gw;
  // b collects minus the sum of the other three, so all four sum to zero.
  b = gu + gv + gw;
  return chi;
}
