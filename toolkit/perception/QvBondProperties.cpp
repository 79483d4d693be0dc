// Bond properties perceived on demand: rotatable bonds, tautomeric aromatic
// bonds and RECAP (retrosynthetic cleavage) bonds.
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBitVec.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvRing.h"
#include "perception/QvGroupPredicates.h"

namespace {

// The bond's property bit, running the pass first when the owner has not.
template <class Pass>
bool LazyBondBit(QvBond& bond, unsigned long bit, unsigned long molBit, Pass pass) {
  if (bond.HasFlag(bit)) return true;
  QvMol* mol = bond.GetMol();
  if (mol && !mol->HasFlag(molBit)) pass(*mol);
  return bond.HasFlag(bit);
}

// A symmetric or otherwise featureless end: turning the bond changes nothing
// that matters (methyl, CF3, tert-butyl, cyano carbon).
bool IsSymmetricEnd(QvAtom& a) { return IsATx(&a, -1) || IsTButyl(&a) || IsCyano(&a) == 67; }

bool IsRotatableBond(QvBond& b) {
  QvAtom* a1 = b.GetBeginAtom();
  QvAtom* a2 = b.GetEndAtom();
  if (!a1 || !a2) return false;
  if (!b.IsSingle() || b.IsInRing() || a1->IsTerAtom() || a2->IsTerAtom()) return false;
  // An O-H or S-H end turns its hydrogen: always rotatable.
  if (IsHydroxyl(a1, 3) || IsHydroxyl(a2, 3)) return true;
  return !(IsSymmetricEnd(*a1) || IsSymmetricEnd(*a2) || b.IsAmide());
}

bool HasHydrogenEnd(const QvBond& b) {
  return (b.GetBeginAtom() && b.GetBeginAtom()->IsHydrogen()) ||
         (b.GetEndAtom() && b.GetEndAtom()->IsHydrogen());
}

bool SimpleRecap(QvBond& b) {
  QvAtom* a1 = b.GetBeginAtom();
  QvAtom* a2 = b.GetEndAtom();
  if (!a1 || !a2 || b.IsInRing()) return false;
  if (a1->GetAtomicNum() == 7 || a2->GetAtomicNum() == 7) return true;
  if (a1->IsSp3Oxygen() || a2->IsSp3Oxygen()) return true;
  if (a1->IsSp2Carbon() && a2->IsSp2Carbon() && b.GetBO() == 2) return true;
  return a1->IsAromatic() && a2->IsAromatic();
}

// Full-mode RECAP marks around one atom. `examined` records bonds already
// looked at by the group tests; the fallback loop neither reads nor writes it.
class FullRecap {
 public:
  // Sized from the bond list: asking for the bond count could start
  // perception from coordinates.
  explicit FullRecap(const QvMol& mol)
      : examined_(static_cast<int>(mol.GetBondList().size()) + 1) {}

  void Visit(QvAtom& atom) {
    if (atom.GetMaxBO() <= 1) {
      if (atom.GetAtomicNum() == 8) {
        MarkGroupOrFallback(atom, [](QvBond& b) { return !b.IsInRing() && b.IsEster(); });
      } else if (atom.GetAtomicNum() == 7) {
        MarkGroupOrFallback(atom, [](QvBond& b) {
          return !b.IsInRing() && (b.IsAmide() || b.IsSulfoneAmide());
        });
      }
      return;
    }
    if (atom.IsAromatic()) {
      // A single bond joining two aromatic systems.
      MarkExamined(atom, [&atom](QvBond& b) {
        QvAtom* nbr = b.GetNbrAtom(&atom);
        return !b.IsInRing() && nbr && nbr->IsAromatic() && b.GetBO() == 1;
      });
    } else if (atom.IsSp2Carbon()) {
      MarkExamined(atom, [&atom](QvBond& b) {
        QvAtom* nbr = b.GetNbrAtom(&atom);
        return !b.IsInRing() && nbr && nbr->IsSp2Carbon() && b.GetBO() == 2;
      });
    }
  }

 private:
  // Examines each of the atom's bonds not examined before, marking those
  // the test accepts; returns how many it marked.
  template <class Test>
  int MarkExamined(QvAtom& atom, Test test) {
    int marked = 0;
    for (QvBond* b : atom.GetBondList()) {
      const int i = b->GetIdx();
      if (examined_.Test(i)) continue;
      examined_.Set(i);
      if (test(*b)) {
        b->SetFlag(QV_BOND_RECAP);
        ++marked;
      }
    }
    return marked;
  }

  // Group bonds first; without any, every acyclic single bond of the atom
  // that has no hydrogen end.
  template <class Test>
  void MarkGroupOrFallback(QvAtom& atom, Test groupTest) {
    if (MarkExamined(atom, groupTest) > 0) return;
    for (QvBond* b : atom.GetBondList()) {
      if (b->GetBO() == 1 && !b->IsInRing() && !HasHydrogenEnd(*b)) b->SetFlag(QV_BOND_RECAP);
    }
  }

  QvBitVec examined_;
};

}  // namespace

void QvMol::PerceiveRotatableBond() {
  if (HasFlag(QV_MOL_ROTATABLE)) return;
  SetFlag(QV_MOL_ROTATABLE);
  int pos = 0;
  for (QvBond* b = BeginBond(pos); b; b = NextBond(pos))
    if (IsRotatableBond(*b)) b->SetFlag(QV_BOND_ROTOR);
}

void QvMol::PerceiveTautomerARBond() {
  if (HasFlag(QV_MOL_TAUTOMER_AR)) return;
  SetFlag(QV_MOL_TAUTOMER_AR);
  for (QvRing* ring : GetSSSR()) {
    if (!ring || !ring->IsAromatic() || ring->GetSize() % 2 != 0) continue;
    const std::vector<int> path = ring->GetAtomPath();
    const size_t n = path.size();
    for (size_t i = 0; i < n; ++i) {
      QvBond* b = GetBond(path[i], path[(i + 1) % n]);
      if (b) b->SetFlag(QV_BOND_TAUTOMER_AR);
    }
  }
}

void QvMol::PerceiveRECAPBond(bool fullMode) {
  if (HasFlag(QV_MOL_RECAP)) return;
  SetFlag(QV_MOL_RECAP);
  int pos = 0;
  if (!fullMode) {
    for (QvBond* b = BeginBond(pos); b; b = NextBond(pos))
      if (SimpleRecap(*b)) b->SetFlag(QV_BOND_RECAP);
    return;
  }
  FullRecap recap(*this);
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos)) recap.Visit(*a);
}

bool QvBond::IsRotatable() {
  return LazyBondBit(*this, QV_BOND_ROTOR, QV_MOL_ROTATABLE,
                     [](QvMol& m) { m.PerceiveRotatableBond(); });
}

bool QvBond::IsTautomerAR() {
  return LazyBondBit(*this, QV_BOND_TAUTOMER_AR, QV_MOL_TAUTOMER_AR,
                     [](QvMol& m) { m.PerceiveTautomerARBond(); });
}

bool QvBond::IsRECAP(bool fullMode) {
  // Once a mode has run, its marks answer every later call in either mode.
  if (owner_ && !owner_->HasFlag(QV_MOL_RECAP)) owner_->PerceiveRECAPBond(fullMode);
  return HasFlag(QV_BOND_RECAP);
}
