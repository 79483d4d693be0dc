// Hydrogen-bond donors and acceptors, and the hydrogen predicates built on
// them.
#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "perception/QvGroupPredicates.h"

namespace {

// The donor/acceptor bits for one atom; the first matching rule wins.
unsigned long DonorAcceptorBits(QvAtom& atom) {
  const int z = atom.GetAtomicNum();
  if (z == 8 || z == 7) {
    const bool carriesH = atom.ExpHydrogenCount() + atom.ImpHydrogenCount() > 0;
    if (carriesH) return z == 8 ? (QV_ATOM_HBDONOR | QV_ATOM_HBACCEPTOR) : QV_ATOM_HBDONOR;
  }
  if (atom.IsSp2Oxygen() && !atom.IsInRing()) return QV_ATOM_HBACCEPTOR;
  if (atom.IsSp3Oxygen()) return QV_ATOM_HBACCEPTOR;
  if (z == 7 && atom.GetValence() == 2 && atom.IsAromatic()) return QV_ATOM_HBACCEPTOR;
  if (IsCyano(&atom) == 78) return QV_ATOM_HBACCEPTOR;
  return 0;
}

// True when some neighbour of a hydrogen answers the query.
template <class Query>
bool HydrogenOnNeighbour(QvAtom& atom, Query query) {
  if (!atom.IsHydrogen()) return false;
  for (QvBond* b : atom.GetBondList()) {
    QvAtom* nbr = b->GetNbrAtom(&atom);
    if (nbr && query(*nbr)) return true;
  }
  return false;
}

// The atom's donor or acceptor bit, perceiving the molecule first if needed.
bool DonorAcceptorBit(QvAtom& atom, unsigned long bit) {
  if (atom.HasFlag(bit)) return true;
  QvMol* mol = atom.GetMol();
  if (mol && !mol->HasFlag(QV_MOL_HB_DONOR_ACCEPTOR)) mol->PerceiveHBDonorAcceptor();
  return atom.HasFlag(bit);
}

}  // namespace

void QvMol::PerceiveHBDonorAcceptor() {
  if (HasFlag(QV_MOL_HB_DONOR_ACCEPTOR)) return;
  SetFlag(QV_MOL_HB_DONOR_ACCEPTOR);
  int pos = 0;
  for (QvAtom* atom = BeginAtom(pos); atom; atom = NextAtom(pos)) atom->SetFlag(DonorAcceptorBits(*atom));
}

bool QvAtom::IsHBDonor() { return DonorAcceptorBit(*this, QV_ATOM_HBDONOR); }

bool QvAtom::IsHBAcceptor() { return DonorAcceptorBit(*this, QV_ATOM_HBACCEPTOR); }

bool QvAtom::IsApolarHydrogen() {
  return HydrogenOnNeighbour(*this, [](QvAtom& nbr) { return nbr.GetAtomicNum() == 6; });
}

bool QvAtom::IsPolarToHydrogen() { return atomicNum_ != 6 && atomicNum_ != 1; }

bool QvAtom::IsDornorH() {
  return HydrogenOnNeighbour(*this, [](QvAtom& nbr) { return nbr.IsHBDonor(); });
}

bool QvAtom::IsAcceptorH() {
  return HydrogenOnNeighbour(*this, [](QvAtom& nbr) { return nbr.IsHBAcceptor(); });
}
