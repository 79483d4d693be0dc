// The crystal around a deposited structure: the unit cell of its CRYST1
// record and the symmetry operators of its REMARK 290 SMTRY records, and the
// copies of atoms they place near given points (the waters), so that pair
// counts see the neighbours a water had in the crystal.
#ifndef TARNU_PMF_CRYSTAL_IMAGES_H
#define TARNU_PMF_CRYSTAL_IMAGES_H

#include <array>
#include <istream>
#include <vector>

using Vec3 = std::array<double, 3>;

struct SymmetryOp {
  double rotation[3][3];
  Vec3 translation;  // in angstrom, as SMTRY gives it
};

struct Crystal {
  double a = 0, b = 0, c = 0, alpha = 0, beta = 0, gamma = 0;
  std::vector<SymmetryOp> ops;  // in SMTRY order; the identity included
  // The lattice vectors in the PDB's orthogonal frame (a along x, b in xy).
  Vec3 va{}, vb{}, vc{};
  bool HasCell() const { return a > 0 && b > 0 && c > 0; }
};

// Reads CRYST1 and REMARK 290 SMTRY lines of a PDB text. False when the
// text has no usable cell or no complete operator.
bool ReadCrystal(std::istream& in, Crystal& crystal);

// Every copy of `atoms` made by a symmetry operator and a lattice
// translation (-2..2 cells along each axis from the translation that brings
// the copy's centre nearest to the original's), except the original itself,
// that lies within `cutoff` of some point of `near`. Returned with the index
// of the atom it copies, in operator, translation and atom order.
struct ImageAtom {
  int source;
  Vec3 xyz;
};
std::vector<ImageAtom> ImagesNear(const Crystal& crystal, const std::vector<Vec3>& atoms,
                                  const std::vector<Vec3>& near, double cutoff);

#endif
