// Functional groups from coordinates: nitriles, cumulated centres, azides,
// diazo groups, amidinium and guanidinium, amides, esters, carboxylates,
// nitro, nitroso and N-oxide groups, the phosphorus, selenium and sulfur
// groups. Their atoms and bonds get group types, hybridisations and formal
// charges and are marked settled for the bond-order step.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "perception/QvCoordPerception.h"

namespace {

using Entry = std::pair<QvAtom*, QvBond*>;

constexpr unsigned long TYPED_ATOM = QV_ATOM_FIXED_TYPE | QV_ATOM_GROUP_TYPED;
constexpr unsigned long TYPED_BOND = QV_BOND_ORDER_FIXED | QV_BOND_GROUP_ORDER;

bool IsN(const QvAtom* a) { return a->GetAtomicNum() == 7; }
bool IsOorS(const QvAtom* a) { return a->GetAtomicNum() == 8 || a->GetAtomicNum() == 16; }
bool IsTerOorS(const QvAtom* a) { return a->IsTerOxygen() || a->IsTerSulfur(); }

QvAtom* OtherEnd(const QvBond* bond, const QvAtom* atom) {
  return bond->GetBeginAtom() == atom ? bond->GetEndAtom() : bond->GetBeginAtom();
}

// A group atom: its type, hybridisation and the settled marks.
void Type(QvAtom* a, const std::string& type, int hyb) {
  a->SetType(type);
  a->SetHyb(hyb);
  a->SetFlag(TYPED_ATOM);
}

void Type(QvAtom* a, const std::string& type, int hyb, short charge) {
  Type(a, type, hyb);
  a->SetFormalCharge(charge);
}

// A neighbour that another group may already own: typed only when it lacks
// `guard`, and then marked as group-typed only, so the bond-order step may
// still look at it.
void TypeIfFree(QvAtom* a, const std::string& type, int hyb,
                unsigned long guard = QV_ATOM_FIXED_TYPE) {
  if (a->HasFlag(guard)) return;
  a->SetType(type);
  a->SetHyb(hyb);
  a->SetFlag(QV_ATOM_GROUP_TYPED);
}

void Type(QvBond* b, const std::string& type) {
  b->SetType(type);
  b->SetFlag(TYPED_BOND);
}

std::string Sp2Type(QvAtom* a) { return a->GetSymbol() + ".2"; }
std::string Sp3Type(QvAtom* a) { return a->GetSymbol() + ".3"; }

// Hybridisation of a phosphorus or selenium centre by its number of bonds.
int HybByValence(const QvAtom* a) { return a->GetValence() < 4 ? 2 : 3; }

// The heteroatom neighbours of one candidate centre, sorted, with counts.
struct Neighbourhood {
  std::vector<Entry> entries;
  int terminalOS = 0;
  int potentialSp2N = 0;
  int otherN = 0;

  explicit Neighbourhood(QvAtom* centre) {
    for (QvBond* b : centre->GetBondList()) {
      QvAtom* nbr = OtherEnd(b, centre);
      if (!nbr || !(IsN(nbr) || IsOorS(nbr))) continue;
      entries.emplace_back(nbr, b);
      if (IsTerOorS(nbr))
        ++terminalOS;
      else if (nbr->IsPotentialSp2N())
        ++potentialSp2N;
      else if (IsN(nbr))
        ++otherN;
    }
  }
  int size() const { return static_cast<int>(entries.size()); }
  QvAtom* a(int i) const { return i < size() ? entries[i].first : nullptr; }
  QvBond* b(int i) const { return i < size() ? entries[i].second : nullptr; }
  bool TerminalO(int i) const { return i < size() && entries[i].first->IsTerOxygen(); }
  bool Nitrogen(int i) const { return i < size() && IsN(entries[i].first); }
};

// A third nitrogen on an amide, ester or carboxylate carbon: an amide
// nitrogen as well (urea, carbamate).
void TypeThirdAmideN(const Neighbourhood& nh) {
  if (!nh.Nitrogen(2)) return;
  TypeIfFree(nh.a(2), "N.am", 2);
  Type(nh.b(2), "AM");
}

// sp carbon with two heavy neighbours: nitrile or cumulated centre.
void SpCarbon(QvAtom* x) {
  int counted = 0;
  for (QvBond* b : x->GetBondList()) {
    QvAtom* nbr = OtherEnd(b, x);
    if (!nbr || nbr->HasFlag(QV_ATOM_FIXED_TYPE)) continue;
    if (IsN(nbr) && nbr->GetHvyVal() == 1 && b->IsLengthInTB()) {
      Type(x, "C.CN", 1);
      Type(nbr, "N.CN", 1);
      Type(b, "TB.CN");
      return;
    }
    // A terminal nitrogen too long for a triple bond counts as sp2 here.
    if ((nbr->GetAtomicNum() == 6 && nbr->GetHyb() < 3) || nbr->IsSp2Nitrogen() ||
        nbr->IsPotentialSp2N() || IsTerOorS(nbr))
      ++counted;
  }
  if (counted != 2) return;
  Type(x, "C.1", 1);
  for (QvBond* b : x->GetBondList()) {
    QvAtom* nbr = OtherEnd(b, x);
    if (!nbr) continue;
    if (nbr->GetAtomicNum() == 6 && nbr->GetHyb() == 1)
      nbr->SetFlag(QV_ATOM_GROUP_TYPED);
    else
      Type(nbr, Sp2Type(nbr), 2);
    Type(b, "DB");
  }
}

// sp nitrogen with two heavy neighbours: azide or diazo group.
void SpNitrogen(QvAtom* x) {
  QvAtom* end = nullptr;
  QvBond* endBond = nullptr;
  QvAtom* middle = nullptr;
  QvBond* middleBond = nullptr;
  for (QvBond* b : x->GetBondList()) {
    QvAtom* nbr = OtherEnd(b, x);
    if (!nbr) break;
    if (IsN(nbr) && nbr->GetHvyVal() == 1) {
      // Of two terminal nitrogens the one on the shorter bond is the end.
      if (end && b->GetLength() < endBond->GetLength()) {
        middle = end;
        middleBond = endBond;
        end = nbr;
        endBond = b;
      } else if (end) {
        middle = nbr;
        middleBond = b;
      } else {
        end = nbr;
        endBond = b;
      }
    } else if (nbr->IsSp2Nitrogen() || nbr->IsSp2Carbon()) {
      middle = nbr;
      middleBond = b;
    } else {
      break;
    }
  }
  if (!end || !middle) return;
  if (IsN(middle)) {
    Type(x, "N+.NNN", 1, 1);
    Type(end, "N-.NNN", 1, -1);
    Type(middle, "N.NNN", 1);
    Type(endBond, "DB.NNN");
    Type(middleBond, "DB.NNN");
  } else if (middle->GetAtomicNum() == 6) {
    Type(x, "N+.CNN", 1, 1);
    Type(end, "N-.CNN", 1, -1);
    Type(middle, "C.CNN", 1);
    Type(endBond, "DB.CNN");
    Type(middleBond, "DB.CNN");
  }
}

// C(=X)... with X a terminal oxygen or sulfur; or amidinium/guanidinium.
void Sp2Carbon(QvAtom* x, const Neighbourhood& nh) {
  QvAtom* a0 = nh.a(0);
  QvBond* b0 = nh.b(0);
  if (!IsTerOorS(a0)) {
    if (!a0->IsPotentialSp2N() || nh.size() < 2 || !nh.Nitrogen(1) || nh.a(1)->GetHvyVal() != 1)
      return;
    Type(x, "C.Ng+", 2);
    Type(a0, "N.Ng+", 2);
    TypeIfFree(nh.a(1), "N.Ng+", 2, QV_ATOM_GROUP_TYPED);
    Type(b0, "DB.AR.Ng+");
    Type(nh.b(1), "SB.AR.Ng+");
    if (nh.Nitrogen(2)) {
      TypeIfFree(nh.a(2), "N.Ng+", 2);
      Type(nh.b(2), "SB.AR.Ng+");
    }
    return;
  }
  if (nh.size() == 1) {
    if (!b0->IsLengthInDB()) return;
    Type(x, "C.2", 2);
    Type(a0, Sp2Type(a0), 2);
    Type(b0, "DB");
    return;
  }
  QvAtom* a1 = nh.a(1);
  QvBond* b1 = nh.b(1);
  if (IsN(a1)) {
    // In a ring the carbonyl must be short: a lactam, not a ring C-O-C.
    if (x->IsInRing() && !b0->IsLengthInDB()) return;
    Type(x, "C.2", 2);
    Type(a0, Sp2Type(a0), 2);
    TypeIfFree(a1, "N.am", 2);
    Type(b0, "DB");
    Type(b1, "AM");
    TypeThirdAmideN(nh);
  } else if (!a1->IsTerOxygen()) {
    if (x->HasFlag(QV_ATOM_FIXED_TYPE)) return;
    Type(x, "C.2", 2);
    Type(a0, Sp2Type(a0), 2);
    Type(b0, "DB");
    TypeIfFree(a1, Sp3Type(a1), 3);
    Type(b1, "SB");
    TypeThirdAmideN(nh);
  } else {
    // Carboxylate: the shorter C-O carries the double-bond type.
    Type(x, "C.CO2", 2);
    Type(a0, "O.CO2", 2);
    Type(a1, "O.CO2", 2, -1);
    Type(b0, "DB.AR.CO2");
    Type(b1, "SB.AR.CO2");
    TypeThirdAmideN(nh);
  }
}

void Sp2Nitrogen(QvAtom* x, const Neighbourhood& nh) {
  if (nh.terminalOS == 2 && nh.TerminalO(0) && nh.TerminalO(1)) {
    Type(x, "N.NO2", 2, 1);
    Type(nh.a(0), "O.NO2", 2);
    Type(nh.a(1), "O.NO2", 2, -1);
    Type(nh.b(0), "DB.AR.NO2");
    Type(nh.b(1), "SB.AR.NO2");
    return;
  }
  if (nh.terminalOS != 1 || !nh.TerminalO(0) || !nh.b(0)->IsLengthInDB()) return;
  if (x->GetValence() == 2) {
    Type(x, "N.NO", 2);
    Type(nh.a(0), "O.NO", 2);
    Type(nh.b(0), "DB.NO");
  } else if (x->GetValence() == 3) {
    Type(x, "N.NOx", 2, 1);
    Type(nh.a(0), "O.NOx", 2, -1);
    Type(nh.b(0), "SB.AR.NOx");
  }
}

// Three (or four) terminal oxygens around P or S: the first `doubles` bonds
// take the double-bond type, the others the single-bond type; the second and
// third oxygens (and the first when chargeFirst) get a charge of -1, and a
// fourth terminal oxygen joins them with a single bond and charge -1.
void Oxyanion(QvAtom* x, const Neighbourhood& nh, const std::string& centre,
              const std::string& oxygen, const std::string& doubleBond,
              const std::string& singleBond, bool chargeFirst, int doubles) {
  if (nh.TerminalO(3)) {
    Type(nh.a(3), oxygen, 2, -1);
    Type(nh.b(3), singleBond);
  }
  Type(x, centre, 3);
  Type(nh.a(0), oxygen, 2);
  if (chargeFirst) nh.a(0)->SetFormalCharge(-1);
  for (int i = 1; i < 3; ++i) Type(nh.a(i), oxygen, 2, -1);
  for (int i = 0; i < 3; ++i) Type(nh.b(i), i < doubles ? doubleBond : singleBond);
}

// X=Y for a centre whose first entry is not a terminal oxygen.
void PlainDouble(QvAtom* x, const std::string& centre, int hyb, const Neighbourhood& nh) {
  if (!nh.b(0)->IsLengthInDB()) return;
  Type(x, centre, hyb);
  Type(nh.a(0), Sp2Type(nh.a(0)), 2);
  Type(nh.b(0), "DB");
}

void Phosphorus(QvAtom* x, const Neighbourhood& nh) {
  const int h = HybByValence(x);
  if (!nh.TerminalO(0)) {
    PlainDouble(x, "P.3", h, nh);
  } else if (nh.TerminalO(1) && nh.TerminalO(2)) {
    Oxyanion(x, nh, "P.PO3", "O.PO3", "DB.AR.PO3", "SB.AR.PO3", true, 1);
  } else if (nh.TerminalO(1)) {
    Type(x, "P.PO2", h);
    Type(nh.a(0), "O.PO2", 2, -1);
    Type(nh.a(1), "O.PO2", 2, -1);
    Type(nh.b(0), "DB.AR.PO2");
    Type(nh.b(1), "SB.AR.PO2");
  } else if (nh.b(0)->IsLengthInDB()) {
    Type(x, "P.PO", h);
    Type(nh.a(0), "O.PO", 2);
    Type(nh.b(0), "DB.PO");
  }
}

void Sulfur(QvAtom* x, const Neighbourhood& nh) {
  const int linearOrTetrahedral = x->GetValence() < 3 ? 1 : 3;
  if (!nh.TerminalO(0)) {
    if (nh.terminalOS != 0 || nh.potentialSp2N != 2) return;
    Type(x, "S.3", linearOrTetrahedral);
    for (const Entry& e : nh.entries) {
      if (!e.first->IsPotentialSp2N()) continue;
      Type(e.first, "N.2", 2);
      Type(e.second, "DB");
    }
  } else if (nh.TerminalO(1) && nh.TerminalO(2)) {
    Oxyanion(x, nh, "S.SO3", "O.SO3", "DB.AR.SO3", "SB.AR.SO3", false, 2);
  } else if (nh.TerminalO(1)) {
    Type(x, "S.SO2", linearOrTetrahedral);
    Type(nh.a(0), "O.SO2", 2);
    Type(nh.a(1), "O.SO2", 2);
    Type(nh.b(0), "DB.SO2");
    Type(nh.b(1), "DB.SO2");
  } else if (nh.b(0)->IsLengthInDB()) {
    Type(x, "S.SO", x->GetValence() < 3 ? 2 : 3);
    Type(nh.a(0), "O.SO", 2);
    Type(nh.b(0), "DB.SO");
  }
}

bool IsCandidateCentre(QvAtom* a) {
  switch (a->GetAtomicNum()) {
    case 6:
    case 7: return a->GetHyb() == 1 || a->GetHyb() == 2;
    case 15:
    case 16: return true;
    case 34: return a->GetHyb() == 2;
    default: return false;
  }
}

void PerceiveGroupAt(QvAtom* x) {
  const int z = x->GetAtomicNum();
  if (x->GetHyb() == 1 && x->GetHvyVal() == 2 && (z == 6 || z == 7)) {
    if (z == 6)
      SpCarbon(x);
    else
      SpNitrogen(x);
    return;
  }
  Neighbourhood nh(x);
  if (nh.terminalOS < 1 && nh.potentialSp2N + nh.otherN < 2) return;
  std::stable_sort(nh.entries.begin(), nh.entries.end(), CompareAtoms);
  if (z == 6 && x->GetHyb() == 2)
    Sp2Carbon(x, nh);
  else if (z == 7 && x->GetHyb() == 2)
    Sp2Nitrogen(x, nh);
  else if (z == 15)
    Phosphorus(x, nh);
  else if (z == 34)
    PlainDouble(x, "Se", HybByValence(x), nh);
  else if (z == 16)
    Sulfur(x, nh);
}

// A bond length that sorts: one that cannot be computed goes last.
double SortableLength(const QvBond* b) {
  const double l = b ? b->GetLength() : 0.0;
  return std::isnan(l) ? std::numeric_limits<double>::infinity() : l;
}

// Bond order from the first two letters of a group bond type.
int OrderOfGroupType(const std::string& type) {
  const std::string head = type.substr(0, 2);
  if (head == "TB") return 3;
  if (head == "DB") return 2;
  return 1;
}

}  // namespace

int NeighbourClass(const QvAtom* a) {
  if (!a) return 99;
  const int z = a->GetAtomicNum();
  const int heavy = a->GetHvyVal();
  if (a->IsTerOxygen()) return 1;
  if (a->IsTerSulfur()) return 2;
  if (z == 8 && heavy == 1) return 3;
  if (z == 16 && heavy == 1) return 4;
  // Classes 6 (potential sp2 N) and 7 (other N with one heavy neighbour)
  // fall inside class 5 and are never given.
  if (z == 7 && heavy == 1) return 5;
  if (z == 8) return 8;
  if (z == 16) return 9;
  if (z == 7) return 10;
  return 99;
}

bool CompareAtoms(const Entry& a, const Entry& b) {
  const int ca = NeighbourClass(a.first);
  const int cb = NeighbourClass(b.first);
  if (ca != cb) return ca < cb;
  return SortableLength(a.second) < SortableLength(b.second);
}

void QvMol::PerceiveFGroupFromXYZ() {
  if (HasFlag(QV_MOL_FGROUPS_XYZ)) return;
  SetFlag(QV_MOL_FGROUPS_XYZ);
  if (!HasFlag(QV_MOL_PUTATIVE_HYB)) PerceivePutativeHybFromXYZ();
  // Hybridisations and types are read as stored: the putative values.
  QvHeldMolFlags hold(*this, QV_MOL_HYBRIDIZATION | QV_MOL_INTERNAL_TYPES);
  int pos = 0;
  for (QvAtom* x = BeginAtom(pos); x; x = NextAtom(pos)) {
    if (x->HasFlag(QV_ATOM_FIXED_TYPE) || !IsCandidateCentre(x)) continue;
    PerceiveGroupAt(x);
  }
  for (QvBond* b = BeginBond(pos); b; b = NextBond(pos))
    if (b->HasFlag(QV_BOND_GROUP_ORDER)) b->SetBO(OrderOfGroupType(b->GetType()));
}
