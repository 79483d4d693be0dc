// Functional-group predicates used by bond and atom property perception:
// hydroxyl, symmetric end groups, tert-butyl, cyano, and the amide, ester and
// sulphonamide bond tests.
#include "perception/QvGroupPredicates.h"

#include <utility>

#include "core/QvAtom.h"
#include "core/QvBond.h"

namespace {

int CountDoubleBondedOxygens(const QvAtom& atom) {
  int n = 0;
  for (QvBond* b : atom.GetBondList()) {
    QvAtom* nbr = b->GetNbrAtom(&atom);
    if (b->GetBO() == 2 && nbr && nbr->GetAtomicNum() == 8) ++n;
  }
  return n;
}

// A single bond from a centre (carbon or sulphur) carrying enough oxo groups
// to a hetero atom (nitrogen or oxygen) without multiple bonds.
struct CentreHeteroLink {
  int centre;     // atomic number of the centre
  int hetero;     // atomic number of the hetero atom
  int minOxygen;  // double-bonded oxygens the centre needs
};

constexpr CentreHeteroLink kAmide{6, 7, 1};
constexpr CentreHeteroLink kEster{6, 8, 1};
constexpr CentreHeteroLink kSulfonamide{16, 7, 2};

bool LinkHolds(const QvBond& b, const QvAtom& centre, const QvAtom& hetero,
               const CentreHeteroLink& link) {
  return b.GetBO() == 1 && centre.GetAtomicNum() == link.centre &&
         hetero.GetAtomicNum() == link.hetero && hetero.GetMaxBO() <= 1 &&
         CountDoubleBondedOxygens(centre) >= link.minOxygen;
}

// The centre is the end that is not the hetero atom. Trying the ends the
// other way round as well can never succeed: whenever an end is of the hetero
// element it is already taken as the hetero atom, so a C-nitroso or nitro
// nitrogen never passes for a carbonyl carbon (such a bond is no amide).
bool IsCentreHeteroBond(const QvBond& b, const CentreHeteroLink& link) {
  QvAtom* centre = b.GetBeginAtom();
  QvAtom* hetero = b.GetEndAtom();
  if (!centre || !hetero) return false;
  if (centre->GetAtomicNum() == link.hetero) std::swap(centre, hetero);
  return LinkHolds(b, *centre, *hetero, link);
}

}  // namespace

bool IsHydroxyl(QvAtom* atom, int mask) {
  if (!atom) return false;
  const bool kind = ((mask & 1) && atom->IsSp3Oxygen()) || ((mask & 2) && atom->IsSp3Sulfur());
  return kind && atom->ExpHydrogenCount() + atom->ImpHydrogenCount() == 1;
}

bool IsATx(QvAtom* atom, int element) {
  if (!atom) return false;
  if (atom->GetHvyVal() == 1) return true;
  int nonTerminal = 0;
  int terminal = 0;
  int terminalElement = 0;
  for (QvBond* b : atom->GetBondList()) {
    QvAtom* nbr = b->GetNbrAtom(atom);
    if (!nbr) continue;
    if (!nbr->IsTerAtom()) {
      if (++nonTerminal > 1) return false;
      continue;
    }
    if (terminal == 0) terminalElement = nbr->GetAtomicNum();
    if (nbr->GetAtomicNum() != terminalElement) return false;
    if (element > 0 && nbr->GetAtomicNum() != element) return false;
    ++terminal;
  }
  return terminal == atom->GetImpVal() - 1;
}

bool IsTButyl(QvAtom* atom) {
  if (!atom || !atom->IsSp3Carbon()) return false;
  for (QvBond* b : atom->GetBondList()) {
    QvAtom* nbr = b->GetNbrAtom(atom);
    if (!nbr || !nbr->IsSp3Carbon() || !IsATx(nbr, 1)) return false;
  }
  return true;
}

int IsCyano(QvAtom* atom) {
  if (!atom) return 0;
  if (atom->GetAtomicNum() == 6 && atom->GetValence() == 2) {
    int nitriles = 0;
    for (QvBond* b : atom->GetBondList()) {
      QvAtom* nbr = b->GetNbrAtom(atom);
      if (b->GetBO() == 3 && nbr && nbr->GetAtomicNum() == 7 && nbr->GetValence() == 1)
        ++nitriles;
    }
    return nitriles == 1 ? 67 : 0;
  }
  if (atom->GetAtomicNum() == 7 && atom->GetValence() == 1) {
    QvAtom* c = atom->GetNbrAtom(1);
    if (c && c->GetAtomicNum() == 6 && c->GetValence() == 2 && IsCyano(c) == 67) return 78;
  }
  return 0;
}

bool QvBond::IsAmide() { return IsCentreHeteroBond(*this, kAmide); }
bool QvBond::IsEster() { return IsCentreHeteroBond(*this, kEster); }
bool QvBond::IsSulfoneAmide() { return IsCentreHeteroBond(*this, kSulfonamide); }
