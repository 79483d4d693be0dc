// Double-bond stereo: a double bond whose ends each have one highest-ranked
// substituent is cis or trans by the torsion between those substituents.
#include <cmath>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvVector.h"

namespace {

bool IsStereoEnd(QvAtom* atom) {
  return atom->GetHvyVal() > 1 && atom->GetHyb() == 2;
}

// The heavy neighbour of `end` (other than `partner`) with the highest GID;
// null when there is none or when two share the highest GID.
QvAtom* UniqueTopSubstituent(const QvAtom* end, const QvAtom* partner,
                             const std::vector<int>& gids) {
  QvAtom* best = nullptr;
  int bestGid = 0;
  for (const QvBond* bond : end->GetBondList()) {
    QvAtom* nbr = bond->GetNbrAtom(end);
    if (!nbr || nbr == partner || nbr->IsHydrogen()) continue;
    const int idx = nbr->GetIdx();
    const int gid = idx >= 0 && idx < static_cast<int>(gids.size()) ? gids[idx] : 0;
    if (best && gid == bestGid) return nullptr;
    if (!best || gid > bestGid) {
      best = nbr;
      bestGid = gid;
    }
  }
  return best;
}

}  // namespace

void QvMol::PerceiveStereo() {
  if (HasFlag(QV_MOL_STEREO)) return;
  SetFlag(QV_MOL_STEREO);
  std::vector<QvBond*> candidates;
  int pos = 0;
  for (QvBond* bond = BeginBond(pos); bond; bond = NextBond(pos)) {
    if (bond->GetBO() == 2 && !bond->IsAromatic() && IsStereoEnd(bond->GetBeginAtom()) &&
        IsStereoEnd(bond->GetEndAtom()))
      candidates.push_back(bond);
  }
  if (candidates.empty()) return;

  std::vector<int> gids;
  GetGIDVector(gids);
  for (QvBond* bond : candidates) {
    QvAtom* a = bond->GetBeginAtom();
    QvAtom* b = bond->GetEndAtom();
    a->UnsetStereo();
    b->UnsetStereo();
    const QvAtom* x = UniqueTopSubstituent(a, b, gids);
    const QvAtom* y = x ? UniqueTopSubstituent(b, a, gids) : nullptr;
    if (!y) continue;
    const double t = std::abs(Torsion(x->GetXYZ(), a->GetXYZ(), b->GetXYZ(), y->GetXYZ()));
    unsigned long sense = 0;
    if (t < 90.0)
      sense = QV_ATOM_CIS;
    else if (t > 90.0)
      sense = QV_ATOM_TRANS;
    if (sense == 0) continue;
    a->SetFlag(QV_ATOM_STEREO | sense);
    b->SetFlag(QV_ATOM_STEREO | sense);
  }
}
