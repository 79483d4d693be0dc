// QvVector: the 3-vector used for coordinates and bond vectors, the geometry
// constants and the free geometric functions (angles and torsions in degrees).
#ifndef QV_VECTOR_H
#define QV_VECTOR_H

// Header constants: internal linkage, one copy per translation unit.
constexpr double EPSILON = 1e-11;                    // zero tolerance used throughout
constexpr double PI = 3.1415926535898;               // 13 decimals on purpose
constexpr double RAD_TO_DEG = 57.295779513082195;    // 180 / PI with the PI above
constexpr double DEG_TO_RAD = 0.017453292519943334;  // PI / 180 with the PI above
constexpr double COLLISION_DIST = 1.0;
constexpr double VDW_BUMP_RANGE = 0.6;
constexpr int SINGLE = 1;
constexpr int DOUBLE = 2;

class QvVector {
 public:
  // constexpr so the global constant vectors are built before any dynamic
  // initialisation runs (other globals may use them while starting up).
  constexpr QvVector(double x = 0.0, double y = 0.0, double z = 0.0) : _vx(x), _vy(y), _vz(z) {}
  constexpr QvVector(const QvVector&) = default;
  QvVector& operator=(const QvVector&) = default;
  virtual ~QvVector() = default;

  double& x() { return _vx; }
  double& y() { return _vy; }
  double& z() { return _vz; }
  const double& x() const { return _vx; }
  const double& y() const { return _vy; }
  const double& z() const { return _vz; }
  double GetX() const { return _vx; }
  double GetY() const { return _vy; }
  double GetZ() const { return _vz; }

  // Component 0, 1 or 2; any other index is reported and gives 0.0.
  double operator[](int i) const;

  double Length() const;
  double Length_2() const;
  double distSq(const QvVector& other) const;

  // Equal when every component differs by less than EPSILON.
  bool operator==(const QvVector& other) const;
  bool operator!=(const QvVector& other) const;

  QvVector& operator+=(const QvVector& v);
  QvVector& operator-=(const QvVector& v);
  QvVector& operator*=(double d);
  QvVector& operator/=(double d);  // multiplies by 1/d, no zero check

  bool IsZeroVec() const;
  // Squared distance within precision^2 times the smaller squared length.
  bool IsApprox(const QvVector& other, double precision) const;
  bool CanBeNormalized() const;
  // Scales to unit length; a vector that cannot be normalised is reported and
  // left as it is.
  QvVector& Normalize();
  // Reseeds rand() from the clock, then draws until a usable direction appears.
  void RandomUnitVector();

 private:
  double _vx, _vy, _vz;
};

extern const QvVector VZero;
extern const QvVector VX;
extern const QvVector VY;
extern const QvVector VZ;

// A value can be squared without overflow or underflow to zero.
bool CanBeSquared(double d);

QvVector operator+(const QvVector& a, const QvVector& b);
QvVector operator-(const QvVector& a, const QvVector& b);
QvVector operator-(const QvVector& a);
QvVector operator*(const QvVector& a, double d);
QvVector operator*(double d, const QvVector& a);
QvVector operator/(const QvVector& a, double d);

double Distance(const QvVector& a, const QvVector& b);
double Distance(const QvVector& a, double x, double y, double z);
double Distance(const QvVector& a, const double* xyz);
double Distance2(const QvVector& a, const QvVector& b);
double Distance2(const QvVector& a, double x, double y, double z);

double Dot(const QvVector& a, const QvVector& b);
QvVector Cross(const QvVector& a, const QvVector& b);

// Angle between two vectors in degrees, 0 when either is (nearly) zero.
double AngleOfTwoVectors(const QvVector& a, const QvVector& b);
// Angle a-b-c at b, in degrees.
double Angle(const QvVector& a, const QvVector& b, const QvVector& c);
bool IsInALine(const QvVector& a, const QvVector& b, const QvVector& c);
// Torsion a-b-c-d in degrees, [-180, 180]; 0 when three points are collinear.
double Torsion(const QvVector& a, const QvVector& b, const QvVector& c, const QvVector& d);
double AcuteAngle(double t);
// Deviation of a torsion from the nearest of 0 and 180 degrees.
double MinTorsion(double t);
double AngleOfTwoPlanes(const QvVector& a1, const QvVector& a2, const QvVector& a3,
                        const QvVector& b1, const QvVector& b2, const QvVector& b3);
double DistanceOfPointToPlane(const QvVector& p, const QvVector& a, const QvVector& b,
                              const QvVector& c);
double DistanceFromPointToLine(const QvVector& dir, const QvVector& q, const QvVector& p);
// Rotates p by degrees about the line through center with direction axis.
QvVector RotatePoint(const QvVector& axis, const QvVector& center, const QvVector& p,
                     double degrees);
double signed_volume(const QvVector& a, const QvVector& b, const QvVector& c, const QvVector& d);

double AverageRandom(double lo, double hi, int digits);
QvVector RandomVector();

// Idealised directions of new bonds at a centre; inputs are bond vectors from
// the centre to its existing neighbours.
void GetSp1Coordinates(const QvVector& a, QvVector& out);
void GetSp2Coordinates(const QvVector& a, const QvVector& b, QvVector& out);
void GetSp2Coordinates2(const QvVector& a, const QvVector& b, QvVector& out1, QvVector& out2);
void GetSp3Coordinates(const QvVector& a, const QvVector& b, const QvVector& c, QvVector& out);
void GetSp3Coordinates2(const QvVector& a, const QvVector& b, QvVector& out1, QvVector& out2);
void GetSp3Coordinates3(const QvVector& a, const QvVector& b, QvVector& out1, QvVector& out2,
                        QvVector& out3, double angle);

// Each returns a value and overwrites its point arguments with the negative
// gradient of that value with respect to each point (degrees per angstrom for
// the angular forms).
double VectorLengthDerivative(QvVector& a, QvVector& b);
double VectorAngleDerivative(QvVector& a, QvVector& b, QvVector& c);
double VectorTorsionDerivative(QvVector& a, QvVector& b, QvVector& c, QvVector& d);
double VectorOOPDerivative(QvVector& a, QvVector& b, QvVector& c, QvVector& d);

#endif  // QV_VECTOR_H
