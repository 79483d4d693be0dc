// Implicit valence: the number of connections an atom should have (explicit
// neighbours plus implicit hydrogens), from its element, hybridisation,
// formal charge and bonds.
#include <algorithm>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"

namespace {

bool IsSingleCharge(int q) { return q == 1 || q == -1; }

bool HasBondOrder(const QvAtom& atom, int order) {
  for (QvBond* b : atom.GetBondList())
    if (b->GetBO() == order) return true;
  return false;
}

// A multiple bond that is not written as aromatic (orders 2, 3, ... but 5).
bool HasNonAromaticMultipleBond(const QvAtom& atom) {
  for (QvBond* b : atom.GetBondList())
    if (b->GetBO() > 1 && b->GetBO() != 5) return true;
  return false;
}

int NitrogenValence(QvAtom& atom, int n, int h, int q) {
  switch (h) {
    case 3:
      if (q == 1) return 4;
      if (q == -1) return 2;
      return n == 4 ? 4 : 3;
    case 2: {
      if (q == 1 || n == 3) return 3;
      // A pyridine-like nitrogen: double bond, or aromatic bonds inside a ring.
      const bool pyridineLike = HasNonAromaticMultipleBond(atom) ||
                                (HasBondOrder(atom, 5) && atom.IsInRing());
      return pyridineLike ? 2 : 3;
    }
    case 1: return n < 2 ? 1 : 2;
    default: return n;
  }
}

int ExpectedValence(QvAtom& atom) {
  const int n = atom.GetValence();
  const int q = atom.GetFormalCharge();
  switch (atom.GetAtomicNum()) {
    case 1: case 3: case 9: case 11: case 17: case 19: case 35: case 53:
      return IsSingleCharge(q) ? 0 : 1;
    case 5: case 33:
      return 3;
    case 6:
      switch (atom.GetHyb()) {
        case 3: return IsSingleCharge(q) ? 3 : 4;
        case 2: return q == -1 ? 2 : 3;
        case 1: return q == -1 ? 1 : 2;
        default: return 0;
      }
    case 7:
      return NitrogenValence(atom, n, atom.GetHyb(), q);
    case 8:
      switch (atom.GetHyb()) {
        case 3: return q == 1 ? 3 : (q == -1 ? 1 : 2);
        case 2: return q == 1 ? 2 : 1;
        default: return n;
      }
    case 14:
      switch (atom.GetHyb()) {
        case 3: return 4;
        case 1: return 2;
        default: return n;
      }
    case 15:
      switch (atom.GetHyb()) {
        case 3: return (n == 4 || HasBondOrder(atom, 2)) ? 4 : 3;
        case 2: return 2;
        default: return n;
      }
    case 16:
      switch (atom.GetHyb()) {
        case 3: return q == 1 ? 3 : (n < 3 ? 2 : 4);
        case 2: return q == 1 ? 2 : (n == 3 ? 3 : 1);
        default: return n;
      }
    default:
      return n;
  }
}

}  // namespace

void QvMol::PerceiveImplicitValence() {
  if (HasFlag(QV_MOL_IMPLICIT_VALENCE)) return;
  SetFlag(QV_MOL_IMPLICIT_VALENCE);
  int pos = 0;
  for (QvAtom* atom = BeginAtom(pos); atom; atom = NextAtom(pos)) {
    // Never fewer connections than the atom already has.
    atom->SetImpVal(std::max(ExpectedValence(*atom), atom->GetValence()));
  }
}
