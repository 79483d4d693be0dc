// Hydrogen addition with idealised geometry (tetrahedral, trigonal, linear,
// staggered against the neighbour's heaviest substituent) and PDB-style
// naming of the added hydrogens.
#include <cmath>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "core/QvVector.h"

namespace {

// Angle of the tetrahedral directions placed against a reference (degrees).
constexpr double kTetrahedralAngle = 109.4;
// The exact tetrahedral angle, for the four directions of an atom without
// neighbours.
constexpr double kTetrahedralExact = 109.47122063449069;

double HydrogenBondLength(int atomicNum) {
  switch (atomicNum) {
    case 8: return 0.96;
    case 7: return 1.02;
    case 16: return 1.33;
    default: return 1.09;
  }
}

// Unit vector, or the zero vector when v has no usable length.
QvVector UnitOrZero(const QvVector& v) {
  if (!v.CanBeNormalized()) return VZero;
  QvVector u = v;
  return u.Normalize();
}

// The staggering reference of an atom with exactly one neighbour `nbr`: the
// direction from nbr to its heaviest other neighbour; without one, the X
// axis, or the Y axis when the bond lies along X.
QvVector StaggerReference(const QvAtom& atom, const QvAtom& nbr) {
  if (const QvAtom* far = nbr.GetMaxWeightedNbr(&atom)) return far->GetXYZ() - nbr.GetXYZ();
  const QvVector bond = UnitOrZero(nbr.GetXYZ() - atom.GetXYZ());
  return std::fabs(std::fabs(bond.x()) - 1.0) < 1e-6 ? VY : VX;
}

// The four tetrahedral directions of a centre without neighbours, built from
// the X and Y axes.
std::vector<QvVector> FreeTetrahedron() {
  const double t = kTetrahedralExact * DEG_TO_RAD;
  const QvVector a = VX;
  const QvVector b(std::cos(t), std::sin(t), 0.0);
  QvVector c, d;
  GetSp3Coordinates2(a, b, c, d);
  return {a, b, c, d};
}

// Unit directions for k new hydrogens on `atom` from its hybridisation and
// its neighbours; empty when the case is not covered.
std::vector<QvVector> HydrogenDirections(QvAtom& atom, int k) {
  std::vector<QvVector> bonds;
  std::vector<QvAtom*> nbrs;
  for (QvBond* b : atom.GetBondList()) {
    QvAtom* nbr = b->GetNbrAtom(&atom);
    if (!nbr) continue;
    nbrs.push_back(nbr);
    bonds.push_back(nbr->GetXYZ() - atom.GetXYZ());
  }
  const int hyb = atom.GetHyb();
  std::vector<QvVector> dirs;
  const bool oneNbr = nbrs.size() == 1 && (hyb == 2 || hyb == 3);
  const QvVector ref = oneNbr ? StaggerReference(atom, *nbrs[0]) : VZero;
  if (hyb == 3) {
    if (oneNbr) {
      QvVector d1, d2, d3;
      GetSp3Coordinates3(bonds[0], ref, d1, d2, d3, kTetrahedralAngle);
      dirs = {d1, d2, d3};
    } else if (nbrs.empty() && k <= 4) {
      // Water, ammonia and other free centres take the first k of the four.
      dirs = FreeTetrahedron();
    } else if (nbrs.size() == 2 && k <= 2) {
      QvVector d1, d2;
      GetSp3Coordinates2(bonds[0], bonds[1], d1, d2);
      dirs = {d1, d2};
    } else if (nbrs.size() == 3 && k == 1) {
      QvVector d;
      GetSp3Coordinates(bonds[0], bonds[1], bonds[2], d);
      dirs = {d};
    }
  } else if (hyb == 2) {
    if (oneNbr) {
      QvVector d1, d2;
      GetSp2Coordinates2(bonds[0], ref, d1, d2);
      dirs = {d1, d2};
    } else if (nbrs.size() == 2 && k == 1) {
      QvVector d;
      GetSp2Coordinates(bonds[0], bonds[1], d);
      dirs = {d};
    }
  } else if (hyb == 1 && nbrs.size() == 1 && k == 1) {
    QvVector d;
    GetSp1Coordinates(bonds[0], d);
    dirs = {d};
  }
  if (static_cast<int>(dirs.size()) < k) return {};
  dirs.resize(static_cast<std::size_t>(k));
  for (QvVector& d : dirs) {
    d = UnitOrZero(d);
    // A degenerate direction would put the hydrogen on its parent.
    if (d.IsZeroVec()) return {};
  }
  return dirs;
}

bool AddWarning(const char* message) {
  gErrorLog.Throw("AddHydrogen", message, qvWarning);
  return false;
}

// Puts the new hydrogen where its parent's record lives: the parent's
// residue, or else a copy of the parent's "SUBST_TYPE" pair record.
void ShareParentRecord(QvAtom& parent, QvAtom& h) {
  if (QvResidue* res = parent.GetResidue()) {
    res->AddAtom(&h);
    res->SetResAtomName(&h, "H");
    res->SetSerNum(&h, res->GetSerNum(&parent));
  } else if (const std::string* value = GetPairValue(parent, "SUBST_TYPE")) {
    h.SetData(new QvPairData("SUBST_TYPE", *value));
  }
}

}  // namespace

QvVector QvAtom::GetNewBondVector(double length) {
  const std::vector<QvVector> dirs = HydrogenDirections(*this, 1);
  if (dirs.empty()) return VZero;
  QvVector v = dirs[0];
  v *= length;
  return v;
}

int QvAtom::AddHydrogen(bool polarOnly) {
  if (polarOnly && (atomicNum_ == 6 || atomicNum_ == 1)) return 0;
  if (GetValence() > 3 || !owner_) return 0;
  const int k = ImpHydrogenCount();
  if (k == 0) return 0;
  const std::vector<QvVector> dirs = HydrogenDirections(*this, k);
  if (dirs.empty()) return 0;

  QvMol& mol = *owner_;
  const double length = HydrogenBondLength(atomicNum_);
  // The parent's fields are read before atoms are added: the list may grow.
  const QvVector origin = xyz_;
  const int parentIdx = idx_;
  const int part = part_;
  for (const QvVector& dir : dirs) {
    QvAtom* h = mol.NewAtom();
    if (!h) return AddWarning("failed to add hydrogen!\n");
    h->SetAtomicNum(1);
    h->SetName("H");
    h->SetType("H");
    h->SetImpVal(1);
    h->SetPart(part);
    QvVector pos = dir;
    pos *= length;
    pos += origin;
    h->SetXYZ(pos);
    QvBond* bond = mol.AddBond(parentIdx, h->GetIdx(), 1, 0);
    if (!bond) return AddWarning("failed to add bond!\n");
    bond->SetType("SB");
    ShareParentRecord(*this, *h);
  }
  return k;
}

int QvMol::AddHydrogen(bool polarOnly) {
  int total = 0;
  for (int i = 1; i <= GetNumAtom(); ++i) total += GetAtom(i)->AddHydrogen(polarOnly);
  return total;
}

int QvMol::AddBioHydrogen(bool polarOnly) {
  int total = 0;
  for (int i = 1; i <= GetNumAtom(); ++i) {
    QvAtom* atom = GetAtom(i);
    const int k = atom->AddHydrogen(polarOnly);
    if (k <= 0) continue;
    total += k;
    const std::string stem = atom->GetName().empty() ? "" : atom->GetName().substr(1);
    const int valence = atom->GetValence();
    for (int j = 1; j <= k; ++j) {
      QvAtom* h = atom->GetNbrAtom(valence - k + j);
      if (!h) continue;
      const std::string name = (k == 1 ? "" : std::to_string(j)) + "H" + stem;
      h->SetName(name);
      if (QvResidue* res = h->GetResidue()) res->SetResAtomName(h, name);
    }
  }
  SortPDBAtoms();
  return total;
}
