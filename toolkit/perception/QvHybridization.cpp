// Hybridisation from bond orders, aromatic bonds, formal charges and the
// neighbourhood, for molecules whose bonds and orders are known.
#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"

namespace {

// Counts of the atom's bonds by kind; orders other than 2, 3 and 5 count as
// single for the rules below.
struct BondKinds {
  int aromatic = 0;
  int doubles = 0;
  int triples = 0;
};

BondKinds CountBondKinds(const QvAtom& atom) {
  BondKinds k;
  for (QvBond* b : atom.GetBondList()) {
    switch (b->GetBO()) {
      case 5: ++k.aromatic; break;
      case 3: ++k.triples; break;
      case 2: ++k.doubles; break;
      default: break;
    }
  }
  return k;
}

// The atom at the far end of the atom's only bond, or null.
QvAtom* SoleNeighbour(const QvAtom& atom) {
  if (atom.GetValence() != 1) return nullptr;
  return atom.GetBondList().front()->GetNbrAtom(&atom);
}

bool IsOxygenOrSulfur(const QvAtom& a) { return a.GetAtomicNum() == 8 || a.GetAtomicNum() == 16; }

// A terminal nitrogen double-bonded to a nitrogen that carries a second
// multiple bond (the end of an azide or diazo group) is linear.
int OneDoubleBondHyb(QvAtom& atom) {
  const int n = atom.GetValence();
  if (atom.GetAtomicNum() == 7) {
    if (n != 1) return 2;
    QvAtom* nbr = SoleNeighbour(atom);
    return (nbr && nbr->GetAtomicNum() == 7 && nbr->GetValence() == 2 && nbr->SumBO() >= 4) ? 1
                                                                                            : 2;
  }
  if (atom.GetAtomicNum() == 15 && n >= 3) return 3;
  return 2;
}

int SingleBondsOnlyHyb(QvAtom& atom) {
  const int n = atom.GetValence();
  if (atom.GetAtomicNum() == 8 && n == 1) {
    if (atom.GetFormalCharge() == -1) return 2;
    // An oxygen on a nitrogen: sp2 when the nitrogen is part of a nitro-like
    // group (bond orders summing to 4 or more), sp3 for an N-oxide of an amine.
    QvAtom* nbr = SoleNeighbour(atom);
    if (nbr && nbr->GetAtomicNum() == 7 && nbr->GetValence() == 3) return nbr->SumBO() < 4 ? 3 : 2;
    return 3;
  }
  if (atom.GetAtomicNum() == 7) return atom.HasAlphaBetaUnsat(true) ? 2 : 3;
  return 3;
}

int HybFromBondOrders(QvAtom& atom) {
  const int n = atom.GetValence();
  if (n >= 4) return 3;
  const BondKinds k = CountBondKinds(atom);
  if (k.aromatic > 0) {
    if (IsOxygenOrSulfur(atom)) {
      if (n == 1) return 2;
      if (n == 2) return atom.GetFormalCharge() == 1 ? 2 : 3;
    }
    return 2;
  }
  if (k.triples > 0) return 1;
  if (k.doubles == 1) return OneDoubleBondHyb(atom);
  if (k.doubles >= 2) {
    if (n == 2) return 1;
    return atom.GetAtomicNum() == 16 ? 3 : 2;
  }
  return SingleBondsOnlyHyb(atom);
}

}  // namespace

void QvMol::PerceiveHybridization() {
  if (HasFlag(QV_MOL_HYBRIDIZATION)) return;
  SetFlag(QV_MOL_HYBRIDIZATION);
  int pos = 0;
  for (QvAtom* atom = BeginAtom(pos); atom; atom = NextAtom(pos)) atom->SetHyb(HybFromBondOrders(*atom));
}

bool QvAtom::HasAlphaBetaUnsat(bool includePS) {
  for (QvBond* b : GetBondList()) {
    QvAtom* nbr = b->GetNbrAtom(this);
    if (!nbr) continue;
    if (!includePS && (nbr->GetAtomicNum() == 15 || nbr->GetAtomicNum() == 16)) return false;
    for (QvBond* nb : nbr->GetBondList()) {
      if (nb->GetBO() > 1 && nb->GetNbrAtom(nbr) != this) return true;
    }
  }
  return false;
}
