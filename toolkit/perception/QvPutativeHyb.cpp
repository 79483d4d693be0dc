// Putative hybridisation from coordinates: from the number of bonds and the
// mean bond angle, corrected for flat rings and for the neighbourhood.
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvRing.h"
#include "perception/QvCoordPerception.h"

namespace {

// Mean bond angles (degrees) separating sp from sp2 and sp2 from sp3.
constexpr double SP_ANGLE = 155.0;
constexpr double SP2_ANGLE = 115.0;

int HybFromGeometry(QvAtom& atom) {
  const int n = atom.GetValence();
  const int z = atom.GetAtomicNum();
  if (n == 1) return z == 1 ? 3 : 0;
  if (n == 2) {
    if (z == 8) return 3;
    const double angle = atom.AverageBondAngle();
    if (angle > SP_ANGLE) return 1;
    return angle > SP2_ANGLE ? 2 : 3;
  }
  if (n == 3) {
    if (z == 16) return 2;
    return atom.AverageBondAngle() > SP2_ANGLE ? 2 : 3;
  }
  return 3;
}

// Atoms of flat rings: oxygens keep their lone pairs out of the ring (3),
// other two-bonded atoms are trigonal (2).
void MarkRingPlanarity(QvMol& mol) {
  for (QvRing* ring : mol.GetSSSR()) {
    if (!ring) continue;
    if (!ring->IsNearPlanar()) {
      ring->SetFlag(QV_RING_NOT_PLANAR);
      continue;
    }
    ring->SetFlag(QV_RING_PLANAR);
    for (QvAtom* a : ring->GetAtoms()) {
      if (!a) continue;
      if (a->GetAtomicNum() == 8)
        a->SetHyb(3);
      else if (a->GetValence() == 2)
        a->SetHyb(2);
    }
  }
}

template <class Pred>
bool AllNeighbours(const QvAtom& atom, Pred holds) {
  for (const QvBond* b : atom.GetBondList()) {
    QvAtom* nbr = b->GetBeginAtom() == &atom ? b->GetEndAtom() : b->GetBeginAtom();
    if (nbr && !holds(nbr->GetHyb())) return false;
  }
  return true;
}

}  // namespace

void QvMol::PerceivePutativeHybFromXYZ() {
  if (HasFlag(QV_MOL_PUTATIVE_HYB)) return;
  SetFlag(QV_MOL_PUTATIVE_HYB);
  if (!HasFlag(QV_MOL_CONNECTIVITY)) PerceiveConnectivityFromXYZ();
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos)) a->SetHyb(HybFromGeometry(*a));
  MarkRingPlanarity(*this);
  // Stored values are read as they are while the adjustment runs.
  QvHeldMolFlags hold(*this, QV_MOL_HYBRIDIZATION);
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos)) {
    // An sp atom between trigonal or tetrahedral atoms is trigonal; a
    // trigonal atom among tetrahedral atoms only is tetrahedral.
    if (a->GetHyb() == 1 && AllNeighbours(*a, [](int h) { return h >= 2; })) a->SetHyb(2);
    if (a->GetHyb() == 2 && AllNeighbours(*a, [](int h) { return h == 3; })) a->SetHyb(3);
  }
}
