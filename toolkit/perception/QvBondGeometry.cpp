// Geometric predicates of the coordinate pipeline: bond lengths against the
// reference table, flatness around a bond, mean bond angle at an atom, and
// conjugation next to a bond.
#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvVector.h"
#include "data/QvData.h"
#include "perception/QvCoordPerception.h"

double QvBond::GetSTLength() {
  if (!begin_ || !end_) return 0.0;
  return gRBLTable.GetRefBondLength(begin_->GetAtomicNum(), end_->GetAtomicNum());
}

// A pair without a reference row has length 0.0, so none of these hold.
bool QvBond::IsLengthInSB() { return GetLength() < GetSTLength(); }
bool QvBond::IsLengthInDB() { return GetLength() < GetSTLength() - QV_DB_MARGIN; }
bool QvBond::IsLengthInTB() { return GetLength() < GetSTLength() - QV_TB_MARGIN; }

bool QvBond::IsNearPlanar(double maxTorsion) {
  if (!begin_ || !end_) return false;
  if (begin_->GetValence() < 2 || end_->GetValence() < 2) return false;
  const QvVector a = begin_->GetXYZ();
  const QvVector b = end_->GetXYZ();
  for (QvBond* xb : begin_->GetBondList()) {
    if (xb == this) continue;
    const QvAtom* x = xb->GetNbrAtom(begin_);
    if (!x) return false;
    for (QvBond* yb : end_->GetBondList()) {
      if (yb == this) continue;
      const QvAtom* y = yb->GetNbrAtom(end_);
      if (!y) return false;
      // A torsion that cannot be measured (NaN) is not flat.
      if (!(MinTorsion(Torsion(x->GetXYZ(), a, b, y->GetXYZ())) <= maxTorsion)) return false;
    }
  }
  return true;
}

double QvAtom::AverageBondAngle() {
  const int n = GetValence();
  if (n < 2) return 0.0;
  double sum = 0.0;
  int count = 0;
  // Every ordered pair of neighbours, so each angle is counted twice.
  for (int i = 0; i < n; ++i) {
    const QvAtom* p = bonds_[i]->GetNbrAtom(this);
    for (int j = 0; j < n; ++j) {
      if (i == j) continue;
      const QvAtom* q = bonds_[j]->GetNbrAtom(this);
      if (!p || !q) continue;
      sum += Angle(p->GetXYZ(), xyz_, q->GetXYZ());
      ++count;
    }
  }
  return count ? sum / count : 0.0;
}

namespace {

// Whether some neighbour of `end` other than `skip` has a bond of order
// above 1.
bool HasMultipleBondBeyond(const QvAtom* end, const QvAtom* skip) {
  for (const QvBond* b : end->GetBondList()) {
    const QvAtom* nbr = b->GetBeginAtom() == end ? b->GetEndAtom() : b->GetBeginAtom();
    if (!nbr || nbr == skip) continue;
    for (const QvBond* nb : nbr->GetBondList())
      if (nb->GetBO() > 1) return true;
  }
  return false;
}

}  // namespace

bool HasConjugateBond(QvBond* bond) {
  if (!bond || !bond->GetBeginAtom() || !bond->GetEndAtom()) return false;
  return HasMultipleBondBeyond(bond->GetBeginAtom(), bond->GetEndAtom()) ||
         HasMultipleBondBeyond(bond->GetEndAtom(), bond->GetBeginAtom());
}
