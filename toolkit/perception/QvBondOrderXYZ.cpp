// Bond orders from coordinates for the bonds no group or aromatic ring has
// settled: single where geometry or saturation forbids more, triple and
// double from short lengths, double bonds placed conjugated-first and
// shortest-first so that no atom takes two.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "perception/QvCoordPerception.h"

namespace {

// Torsion limits (degrees) for a bond between non-flat branched atoms and
// for a flat double-bond candidate.
constexpr double BRANCHED_FLAT_TORSION = 30.0;
constexpr double FLAT_TORSION = 5.0;

bool IsOorS(const QvAtom* a) { return a->GetAtomicNum() == 8 || a->GetAtomicNum() == 16; }

void Decide(QvBond* b, int order, const char* type) {
  b->SetBO(order);
  b->SetType(type);
  b->SetFlag(QV_BOND_ORDER_FIXED);
}

enum class Verdict { Single, Triple, Candidate };

Verdict Judge(QvBond* b, const std::vector<char>& saturated) {
  QvAtom* p = b->GetBeginAtom();
  QvAtom* q = b->GetEndAtom();
  const int hp = p->GetHyb();
  const int hq = q->GetHyb();
  if (!b->IsNearPlanar(BRANCHED_FLAT_TORSION) && p->GetValence() > 2 && q->GetValence() > 2)
    return Verdict::Single;
  auto blocks = [&saturated](QvAtom* a) {
    return saturated[a->GetIdx()] || a->GetValence() > 3 ||
           (a->GetAtomicNum() == 7 && a->GetValence() == 3);
  };
  if (blocks(p) || blocks(q) || (hp == 3 && hq == 3) || (hp == 3 && hq == 0) ||
      (hp == 0 && hq == 3))
    return Verdict::Single;
  if (b->IsLengthInTB() && !IsOorS(p) && !IsOorS(q) && hp < 2 && hq < 2) return Verdict::Triple;
  if (b->IsLengthInDB() && !p->IsSp3Oxygen() && !q->IsSp3Oxygen()) return Verdict::Candidate;
  auto multiN = [](const QvAtom* a) { return a->GetAtomicNum() == 7 && a->GetValence() > 2; };
  if (b->IsNearPlanar(FLAT_TORSION) &&
      b->GetLength() < b->GetSTLength() - QV_FLAT_DB_MARGIN && !p->IsSp3Oxygen() &&
      !q->IsSp3Oxygen() && !multiN(p) && !multiN(q))
    return Verdict::Candidate;
  return Verdict::Single;
}

bool OwnsEnds(const QvMol& mol, const QvBond* b) {
  const QvAtom* p = b->GetBeginAtom();
  const QvAtom* q = b->GetEndAtom();
  return p && q && p->GetMol() == &mol && q->GetMol() == &mol && p->GetIdx() >= 1 &&
         q->GetIdx() >= 1 && p->GetIdx() <= mol.GetNumAtom() && q->GetIdx() <= mol.GetNumAtom();
}

// A length difference that sorts: one that cannot be computed goes last.
double Sortable(double x) { return std::isnan(x) ? std::numeric_limits<double>::infinity() : x; }

struct Candidate {
  QvBond* bond;
  bool conjugated;
  double shortfall;  // length minus the double-bond limit; smaller is surer
};

}  // namespace

void QvMol::PerceiveBondOrderFromXYZ() {
  if (HasFlag(QV_MOL_BOND_ORDERS_XYZ)) return;
  SetFlag(QV_MOL_BOND_ORDERS_XYZ);
  if (!HasFlag(QV_MOL_AROMATIC)) PerceiveAromaticityFromXYZ();
  // Hybridisations and types are read as stored.
  QvHeldMolFlags hold(*this, QV_MOL_INTERNAL_TYPES | QV_MOL_HYBRIDIZATION);
  std::vector<char> saturated(GetNumAtom() + 1, 0);
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos))
    if (a->HasFlag(QV_ATOM_FIXED_TYPE)) saturated[a->GetIdx()] = 1;

  std::vector<QvBond*> candidates;
  for (QvBond* b = BeginBond(pos); b; b = NextBond(pos)) {
    if (b->HasFlag(QV_BOND_ORDER_FIXED) || !OwnsEnds(*this, b)) continue;
    switch (Judge(b, saturated)) {
      case Verdict::Single: Decide(b, 1, "SB"); break;
      case Verdict::Triple:
        Decide(b, 3, "TB");
        saturated[b->GetBeginAtomIdx()] = saturated[b->GetEndAtomIdx()] = 1;
        break;
      case Verdict::Candidate: candidates.push_back(b); break;
    }
  }

  // Conjugation is judged on the orders as they stand before any candidate
  // is placed.
  std::vector<Candidate> ranked;
  ranked.reserve(candidates.size());
  for (QvBond* b : candidates)
    ranked.push_back({b, HasConjugateBond(b), Sortable(b->GetLength() - (b->GetSTLength() - QV_DB_MARGIN))});
  std::stable_sort(ranked.begin(), ranked.end(), [](const Candidate& x, const Candidate& y) {
    if (x.conjugated != y.conjugated) return x.conjugated;
    return x.shortfall < y.shortfall;
  });
  for (const Candidate& c : ranked) {
    const int p = c.bond->GetBeginAtomIdx();
    const int q = c.bond->GetEndAtomIdx();
    if (saturated[p] || saturated[q]) {
      Decide(c.bond, 1, "SB");
      continue;
    }
    Decide(c.bond, 2, "DB");
    saturated[p] = saturated[q] = 1;
  }
}
