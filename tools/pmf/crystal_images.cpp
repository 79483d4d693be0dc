// Unit cell, symmetry operators and crystal neighbours of a PDB entry.
#include "crystal_images.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Converts the CRYST1 angles, which are in degrees, for cos and sin.
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Columns [from, from + width) of a line, or "" when the line is shorter.
std::string Field(const std::string& line, std::size_t from, std::size_t width) {
  // substr clamps the width at the line's end, so a short last field comes back truncated, not
  // padded.
  return line.size() > from ? line.substr(from, width) : std::string();
}

bool ToDouble(const std::string& text, double& out) {
  const char* begin = text.c_str();
  char* end = nullptr;
  out = std::strtod(begin, &end);
  // Fails when no number is read (a blank or text field) or the value is infinite or NaN.
  // Characters after the number are accepted.
  return end != begin && std::isfinite(out);
}

// Cartesian R·p + t; the translation is in angstrom, so no fractional conversion is needed.
Vec3 Apply(const SymmetryOp& op, const Vec3& p) {
  Vec3 out;
  for (int i = 0; i < 3; ++i)
    out[i] = op.rotation[i][0] * p[0] + op.rotation[i][1] * p[1] + op.rotation[i][2] * p[2] +
             op.translation[i];
  return out;
}

// The 1e-6 tolerance absorbs the rounding of printed SMTRY values. The result is used only to skip
// the original copy at zero shift.
bool IsIdentity(const SymmetryOp& op) {
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(op.translation[i]) > 1e-6) return false;
    for (int j = 0; j < 3; ++j)
      if (std::fabs(op.rotation[i][j] - (i == j ? 1.0 : 0.0)) > 1e-6) return false;
  }
  return true;
}

void SetLattice(Crystal& x) {
  const double ca = std::cos(x.alpha * kDegToRad), cb = std::cos(x.beta * kDegToRad);
  const double cg = std::cos(x.gamma * kDegToRad), sg = std::sin(x.gamma * kDegToRad);
  // With a along x and b in the xy plane, cb and cy are the x and y direction cosines of c, and
  // cz2 is what remains of unit length. Example: for a cubic cell, ca=cb=cg=0 and sg=1, so cy=0,
  // cz2=1 and vc=(0,0,c).
  const double cy = (ca - cb * cg) / sg;
  const double cz2 = 1.0 - cb * cb - cy * cy;
  x.va = {x.a, 0.0, 0.0};
  x.vb = {x.b * cg, x.b * sg, 0.0};
  // Angles that cannot form a cell make cz2 negative. It is clamped to 0, giving vc[2]=0, which
  // ReadCrystal then rejects.
  x.vc = {x.c * cb, x.c * cy, x.c * std::sqrt(cz2 > 0.0 ? cz2 : 0.0)};
}

// Fractional coordinates of a point in the lattice (solving the upper
// triangular system of the orthogonal frame).
Vec3 Fractional(const Crystal& x, const Vec3& p) {
  // Back substitution works because va has only x and vb only x and y. It divides by vc[2], vb[1]
  // and va[0]; ReadCrystal requires the first two to be positive, and HasCell requires a.
  const double fc = p[2] / x.vc[2];
  const double fb = (p[1] - fc * x.vc[1]) / x.vb[1];
  const double fa = (p[0] - fb * x.vb[0] - fc * x.vc[0]) / x.va[0];
  return {fa, fb, fc};
}

Vec3 Centre(const std::vector<Vec3>& points) {
  Vec3 c{0, 0, 0};
  for (const Vec3& p : points)
    for (int i = 0; i < 3; ++i) c[i] += p[i];
  // An empty list gives the origin instead of dividing by zero.
  for (double& v : c) v /= points.empty() ? 1.0 : static_cast<double>(points.size());
  return c;
}

}  // namespace

bool ReadCrystal(std::istream& in, Crystal& crystal) {
  // Reset so that a failed read leaves nothing from an earlier crystal.
  crystal = Crystal();
  std::string line;
  // Operator number -> rows read so far.
  std::vector<SymmetryOp> ops;
  std::vector<int> rows;
  while (std::getline(in, line)) {
    if (line.compare(0, 6, "CRYST1") == 0) {
      double v[6];
      // 0-based starts and widths of a, b, c, alpha, beta and gamma in the CRYST1 record.
      const std::size_t from[6] = {6, 15, 24, 33, 40, 47};
      const std::size_t width[6] = {9, 9, 9, 7, 7, 7};
      bool ok = true;
      for (int i = 0; i < 6; ++i) ok = ok && ToDouble(Field(line, from[i], width[i]), v[i]);
      // The cell is taken only when all six fields parse, and a later CRYST1 line overwrites an
      // earlier one.
      if (ok) {
        crystal.a = v[0], crystal.b = v[1], crystal.c = v[2];
        crystal.alpha = v[3], crystal.beta = v[4], crystal.gamma = v[5];
      }
    } else if (line.compare(0, 10, "REMARK 290") == 0) {
      std::istringstream fields(line);
      std::string remark, number, name;
      int op = 0;
      double r0, r1, r2, t;
      if (!(fields >> remark >> number >> name >> op >> r0 >> r1 >> r2 >> t)) continue;
      // The cap of 192 also bounds the resize below.
      if (name.size() != 6 || name.compare(0, 5, "SMTRY") != 0 || op < 1 || op > 192) continue;
      const int row = name[5] - '1';
      if (row < 0 || row > 2) continue;
      // Both vectors grow together, so ops[op-1] and rows[op-1] exist. A numbering gap leaves an
      // operator with no rows read.
      if (static_cast<int>(ops.size()) < op) {
        ops.resize(static_cast<std::size_t>(op));
        rows.resize(static_cast<std::size_t>(op), 0);
      }
      SymmetryOp& s = ops[static_cast<std::size_t>(op - 1)];
      s.rotation[row][0] = r0, s.rotation[row][1] = r1, s.rotation[row][2] = r2;
      s.translation[static_cast<std::size_t>(row)] = t;
      // One bit per row (1, 2, 4), so a complete operator has 7. A repeated row line overwrites
      // the earlier values.
      rows[static_cast<std::size_t>(op - 1)] |= 1 << row;
    }
  }
  for (std::size_t i = 0; i < ops.size(); ++i)
    if (rows[i] == 7) crystal.ops.push_back(ops[i]);
  if (!crystal.HasCell() || crystal.ops.empty()) return false;
  SetLattice(crystal);
  // Fractional divides by vc[2] and vb[1], so both must be positive.
  return std::isfinite(crystal.vc[2]) && crystal.vc[2] > 0.0 && crystal.vb[1] > 0.0;
}

std::vector<ImageAtom> ImagesNear(const Crystal& crystal, const std::vector<Vec3>& atoms,
                                  const std::vector<Vec3>& near, double cutoff) {
  std::vector<ImageAtom> out;
  if (atoms.empty() || near.empty() || !crystal.HasCell()) return out;
  // Box around the points: an image atom outside it is farther than cutoff.
  Vec3 lo = near[0], hi = near[0];
  for (const Vec3& p : near)
    for (int i = 0; i < 3; ++i) lo[i] = std::fmin(lo[i], p[i]), hi[i] = std::fmax(hi[i], p[i]);
  const double cutoff2 = cutoff * cutoff;
  // One centre is used for all atoms, so the nearest-cell shift is chosen for the group as a whole
  // and a copy is never split across cells.
  const Vec3 centre = Centre(atoms);
  const Vec3 centreFrac = Fractional(crystal, centre);
  constexpr int kReach = 2;
  for (const SymmetryOp& op : crystal.ops) {
    // The translation that brings the copy's centre nearest the original's.
    const Vec3 moved = Fractional(crystal, Apply(op, centre));
    int base[3];
    // Example: centre fractional x 0.3 and copied centre 2.8 give lround(-2.5) = -3, since lround
    // rounds halves away from zero, so na runs from -5 to -1.
    for (int i = 0; i < 3; ++i) base[i] = static_cast<int>(std::lround(centreFrac[i] - moved[i]));
    for (int na = base[0] - kReach; na <= base[0] + kReach; ++na)
      for (int nb = base[1] - kReach; nb <= base[1] + kReach; ++nb)
        for (int nc = base[2] - kReach; nc <= base[2] + kReach; ++nc) {
          // Only the identity at zero shift is the original. The identity with any other shift is
          // a lattice neighbour and is kept.
          if (IsIdentity(op) && na == 0 && nb == 0 && nc == 0) continue;
          Vec3 shift;
          for (int i = 0; i < 3; ++i)
            shift[i] = na * crystal.va[i] + nb * crystal.vb[i] + nc * crystal.vc[i];
          for (std::size_t s = 0; s < atoms.size(); ++s) {
            Vec3 p = Apply(op, atoms[s]);
            bool inBox = true;
            for (int i = 0; i < 3; ++i) {
              p[i] += shift[i];
              // The box test is a cheap rejection before the loop over every near point.
              inBox = inBox && p[i] >= lo[i] - cutoff && p[i] <= hi[i] + cutoff;
            }
            if (!inBox) continue;
            for (const Vec3& q : near) {
              const double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
              if (dx * dx + dy * dy + dz * dz <= cutoff2) {
                // The break adds each copied atom at most once, however many near points lie
                // within the cutoff.
                out.push_back({static_cast<int>(s), p});
                break;
              }
            }
          }
        }
  }
  return out;
}
