// Functional-group roles of atoms: centre-and-ligand groups (carboxylate,
// phosphate, sulphonate, carbonyl, sulphine, sulphone, phosphone, nitro,
// nitroso), the composite groups built on them, ionizable centres and the
// neighbour tests.
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvRing.h"
#include "perception/QvGroupPredicates.h"

namespace {

// One centre-and-ligand group.
struct GroupRule {
  int centre;       // atomic number of the centre
  int valence;      // explicit neighbours of the centre
  int count;        // ligands the centre must have
  // Returned by a centre whose ligand count equals count; a terminal ligand gets its own role only
  // when Group on its centre returns exactly this code.
  int centreCode;
  int sulfurCode;   // code of a terminal sulphur ligand
  bool oxygenDouble;     // oxygen ligands count only across a double bond
  bool allDouble;        // every ligand only across a double bond
  bool nitrogen;         // nitrogen ligands count (mask bit 4)
  bool nitrogenBranch;   // a nitrogen asked about reaches its centre
};

// Carboxylate, phosphate and sulphonate count terminal O or S across any bond order and never
// nitrogen. Example: a carbon with three neighbours, two of them terminal oxygens, under a mask
// with QV_LIGAND_O counts 2 and returns QV_ROLE_CARBON; with three terminal oxygens it counts 3
// and returns 0.
constexpr GroupRule kCarboxylate{6, 3, 2, QV_ROLE_CARBON, QV_ROLE_SULFUR, false, false, false, false};
constexpr GroupRule kPhosphate{15, 4, 3, QV_ROLE_PHOSPHORUS, QV_ROLE_SULFUR, false, false, false, false};
constexpr GroupRule kSulfonate{16, 4, 3, QV_ROLE_SULFUR, QV_ROLE_THIO, false, false, false, false};
// Only the carbonyl rule sets allDouble, so even a terminal sulphur or a nitrogen counts only
// across a double bond, and count 1 makes a second doubly bonded ligand return 0.
constexpr GroupRule kCarbonyl{6, 3, 1, QV_ROLE_CARBON, QV_ROLE_SULFUR, true, true, true, false};
constexpr GroupRule kSulfine{16, 3, 1, QV_ROLE_SULFUR, QV_ROLE_THIO, true, false, false, false};
// Sulphone and phosphone set nitrogenBranch, so a potential sp2 nitrogen on such a centre can be
// given QV_ROLE_NITROGEN; their nitrogen ligands count across any bond order.
constexpr GroupRule kSulfone{16, 4, 2, QV_ROLE_SULFUR, QV_ROLE_THIO, true, false, true, true};
constexpr GroupRule kPhosphone{15, 4, 1, QV_ROLE_PHOSPHORUS, QV_ROLE_SULFUR, true, false, true, true};

QvAtom* FirstNbr(const QvAtom* atom) { return atom->GetNbrAtom(1); }

QvAtom* FirstHeavyNbr(const QvAtom* atom) { return atom->GetNbrHvyAtom(1); }

// Only element and number of explicit neighbours decide here; bond orders and ligand kinds are
// judged per bond in CountsAsLigand.
bool IsCentreOf(const QvAtom* atom, const GroupRule& rule) {
  return atom->GetAtomicNum() == rule.centre && atom->GetValence() == rule.valence;
}

// Whether the neighbour across bond counts as a ligand under the mask.
bool CountsAsLigand(QvAtom* centre, QvBond* bond, const GroupRule& rule, int mask) {
  QvAtom* nbr = bond->GetNbrAtom(centre);
  if (!nbr) return false;
  const bool dbl = bond->GetBO() == 2;
  // allDouble rejects before any element test, so under the carbonyl rule no single-bonded
  // neighbour counts at all.
  if (rule.allDouble && !dbl) return false;
  // The tests run O, then S, then N, and the first whose mask bit and element match decides; a
  // terminal oxygen on a single bond under oxygenDouble returns false without reaching the
  // nitrogen test.
  if ((mask & QV_LIGAND_O) && nbr->IsTerOxygen()) return !rule.oxygenDouble || dbl;
  if ((mask & QV_LIGAND_S) && nbr->IsTerSulfur()) return true;
  if ((mask & QV_LIGAND_N) && rule.nitrogen && nbr->GetAtomicNum() == 7) {
    // A carbonyl's imine nitrogen counts only on a non-aromatic carbon.
    return rule.centre != 6 || !centre->IsAromatic();
  }
  return false;
}

// On a centre it counts ligands; on a ligand it steps to the neighbour and asks Group of that
// centre. The step recurses once only, since the centre branch does not recurse. Null or no match
// gives 0.
int Group(QvAtom* atom, int mask, const GroupRule& rule) {
  if (!atom) return 0;
  if (IsCentreOf(atom, rule)) {
    int ligands = 0;
    for (QvBond* b : atom->GetBondList()) ligands += CountsAsLigand(atom, b, rule, mask) ? 1 : 0;
    return ligands == rule.count ? rule.centreCode : 0;
  }
  // Only the first neighbour is examined, which for a terminal O or S is its only one; an atom
  // with no neighbours gives 0.
  QvAtom* first = atom->GetValence() > 0 ? FirstNbr(atom) : nullptr;
  if (!first) return 0;
  if ((mask & QV_LIGAND_O) && atom->IsTerOxygen() && IsCentreOf(first, rule))
    return Group(first, mask, rule) == rule.centreCode ? QV_ROLE_OXYGEN : 0;
  if ((mask & QV_LIGAND_S) && atom->IsTerSulfur() && IsCentreOf(first, rule))
    return Group(first, mask, rule) == rule.centreCode ? rule.sulfurCode : 0;
  // IsCentreOf is checked on the first neighbour, while the group count is asked of the first
  // heavy neighbour; both must lead to a matching centre.
  if ((mask & QV_LIGAND_N) && rule.nitrogenBranch && atom->IsPotentialSp2N() &&
      IsCentreOf(first, rule)) {
    QvAtom* heavy = FirstHeavyNbr(atom);
    return heavy && Group(heavy, mask, rule) == rule.centreCode ? QV_ROLE_NITROGEN : 0;
  }
  return 0;
}

// Nitro-type groups: a nitrogen centre of the given valence with `count`
// terminal oxygens (across double bonds only when asked).
int NitrogenGroup(QvAtom* atom, int valence, bool highOrder, int count, bool doubleOnly) {
  if (!atom) return 0;
  auto isCentre = [&](QvAtom* a) {
    return a->GetAtomicNum() == 7 && a->GetValence() == valence && (!highOrder || a->SumBO() > 3);
  };
  // highOrder asks for a bond-order sum above 3: a charge-separated nitro with bonds of order 2, 1
  // and 1 sums 4 and passes, a plain amine sums 3 and fails.
  if (isCentre(atom)) {
    int oxygens = 0;
    for (QvBond* b : atom->GetBondList()) {
      QvAtom* nbr = b->GetNbrAtom(atom);
      if (nbr && nbr->IsTerOxygen() && (!doubleOnly || b->GetBO() == 2)) ++oxygens;
    }
    return oxygens == count ? QV_ROLE_NITROGEN : 0;
  }
  // A terminal oxygen gets QV_ROLE_OXYGEN only when its neighbour passes as a complete centre,
  // oxygen count included.
  if (atom->IsTerOxygen()) {
    QvAtom* first = FirstNbr(atom);
    if (first && isCentre(first) &&
        NitrogenGroup(first, valence, highOrder, count, doubleOnly) == QV_ROLE_NITROGEN)
      return QV_ROLE_OXYGEN;
  }
  return 0;
}

int CountDoubleOxygens(const QvAtom* atom) {
  int n = 0;
  for (QvBond* b : atom->GetBondList()) {
    QvAtom* nbr = b->GetNbrAtom(atom);
    if (nbr && nbr->GetAtomicNum() == 8 && b->GetBO() == 2) ++n;
  }
  return n;
}

bool HasNbrCharge(const QvAtom* atom, short charge) {
  for (QvBond* b : atom->GetBondList()) {
    QvAtom* nbr = b->GetNbrAtom(atom);
    if (nbr && nbr->GetFormalCharge() == charge) return true;
  }
  return false;
}

// The neighbour across a double bond with the given atomic number, the last
// one met; null when there is none.
QvAtom* DoubleBondedNbr(const QvAtom* atom, int atomicNum) {
  QvAtom* found = nullptr;
  for (QvBond* b : atom->GetBondList()) {
    QvAtom* nbr = b->GetNbrAtom(atom);
    if (nbr && b->GetBO() == 2 && nbr->GetAtomicNum() == atomicNum) found = nbr;
  }
  return found;
}

// Takes a plain function pointer, which captureless lambdas convert to; AnyNbrWith accepts any
// callable, including the capturing lambdas below.
bool AnyNbr(QvAtom* atom, bool (*test)(QvAtom*)) {
  if (!atom) return false;
  for (QvBond* b : atom->GetBondList())
    if (QvAtom* nbr = b->GetNbrAtom(atom); nbr && test(nbr)) return true;
  return false;
}

template <class Test>
bool AnyNbrWith(QvAtom* atom, Test test) {
  if (!atom) return false;
  for (QvBond* b : atom->GetBondList())
    if (QvAtom* nbr = b->GetNbrAtom(atom); nbr && test(nbr)) return true;
  return false;
}

// Trifluoromethanesulphonyl sulphur: exactly two oxygens across double bonds
// and exactly three fluorines on its sp3-carbon neighbours together.
bool IsTriflylSulfur(QvAtom* s) {
  if (s->GetAtomicNum() != 16 || CountDoubleOxygens(s) != 2) return false;
  int fluorines = 0;
  for (QvBond* b : s->GetBondList()) {
    QvAtom* c = b->GetNbrAtom(s);
    if (!c || !c->IsSp3Carbon()) continue;
    // Example: an S with two S=O and a CF3 neighbour sums 3 and passes; a CHF2 neighbour alone
    // sums 2 and fails.
    for (QvBond* cb : c->GetBondList()) {
      QvAtom* f = cb->GetNbrAtom(c);
      if (f && f->GetAtomicNum() == 9) ++fluorines;
    }
  }
  return fluorines == 3;
}

// An acid oxygen's partner: S, P or an sp2 carbon with an oxygen across a
// double bond and an oxygen of heavy valence 1 on a single bond.
bool IsAcidCentre(QvAtom* x) {
  const int z = x->GetAtomicNum();
  // Among carbons only hybridisation 2 qualifies; S and P pass at any hybridisation.
  if (z != 16 && z != 15 && !(z == 6 && x->GetHyb() == 2)) return false;
  bool oxo = false;
  bool hydroxy = false;
  for (QvBond* b : x->GetBondList()) {
    QvAtom* o = b->GetNbrAtom(x);
    if (!o || o->GetAtomicNum() != 8) continue;
    // An oxygen on a double bond sets oxo whatever its other neighbours; a single-bonded oxygen
    // sets hydroxy only with heavy valence 1.
    if (b->GetBO() == 2) oxo = true;
    else if (o->GetHvyVal() == 1) hydroxy = true;
  }
  return oxo && hydroxy;
}

// Keeps the last carbon and last nitrogen neighbour. For N1 in N1-N2=N3-N4=C5-N1: nc is N4
// (double-bonded to C5), nn is N3 (double-bonded to N2), and N3-N4 bonded gives true.
bool IsTetrazoleNH(QvAtom* atom) {
  QvAtom* c = nullptr;
  QvAtom* n = nullptr;
  for (QvBond* b : atom->GetBondList()) {
    QvAtom* nbr = b->GetNbrAtom(atom);
    if (!nbr) continue;
    if (nbr->GetAtomicNum() == 6) c = nbr;
    if (nbr->GetAtomicNum() == 7) n = nbr;
  }
  if (!c || !n) return false;
  QvAtom* nc = DoubleBondedNbr(c, 7);
  QvAtom* nn = DoubleBondedNbr(n, 7);
  return nc && nn && nc->IsConnected(nn);
}

bool NoMultipleBondAround(QvAtom* atom) {
  return !AnyNbrWith(atom, [](QvAtom* nbr) { return nbr->GetMaxBO() > 1; });
}

}  // namespace

int IsCarboxylate(QvAtom* atom, int mask) { return Group(atom, mask, kCarboxylate); }
int IsPhosphate(QvAtom* atom, int mask) { return Group(atom, mask, kPhosphate); }
int IsSulfonate(QvAtom* atom, int mask) { return Group(atom, mask, kSulfonate); }
int IsCarbonyl(QvAtom* atom, int mask) { return Group(atom, mask, kCarbonyl); }
int IsSulfine(QvAtom* atom, int mask) { return Group(atom, mask, kSulfine); }
int IsSulfone(QvAtom* atom, int mask) { return Group(atom, mask, kSulfone); }
int IsPhosphone(QvAtom* atom, int mask) { return Group(atom, mask, kPhosphone); }
int IsNitro(QvAtom* atom) { return NitrogenGroup(atom, 3, true, 2, false); }
int IsNitroOxide(QvAtom* atom) { return NitrogenGroup(atom, 3, true, 1, false); }
int IsNitroso(QvAtom* atom) { return NitrogenGroup(atom, 2, false, 1, true); }

// Each test is compared with its centre role, so the atom is judged only as a group centre, never
// as a ligand of one.
bool IsEWG(QvAtom* atom) {
  return IsCarbonyl(atom, 7) == QV_ROLE_CARBON || IsCyano(atom) == QV_ROLE_CARBON ||
         IsNitro(atom) == QV_ROLE_NITROGEN || IsNitroso(atom) == QV_ROLE_NITROGEN ||
         IsSulfine(atom, 3) == QV_ROLE_SULFUR || IsSulfone(atom, 3) == QV_ROLE_SULFUR ||
         IsPhosphone(atom, 3) == QV_ROLE_PHOSPHORUS;
}

// Mask bits 1, 2 and 4 choose carbonyl, sulphone and phosphone; only the phosphone test receives
// the caller's whole mask as its ligand mask, the others use fixed masks.
bool IsAcyl(QvAtom* atom, int mask) {
  return ((mask & 1) && IsCarbonyl(atom, 7) == QV_ROLE_CARBON) ||
         ((mask & 2) && IsSulfone(atom, 3) == QV_ROLE_SULFUR) ||
         ((mask & 4) && IsPhosphone(atom, mask) == QV_ROLE_PHOSPHORUS);
}

// Needs both a carbonyl centre under this mask and a neighbour that IsHydroxyl accepts under the
// same mask.
int IsCarboxyl(QvAtom* atom, int mask) {
  return IsCarbonyl(atom, mask) == QV_ROLE_CARBON && HasAdjacentHydroxyl(atom, mask)
             ? QV_ROLE_CARBON
             : 0;
}

// Hybridisation at most 2 plus at least one aromatic or multiple bond; an sp3 atom fails before
// its bonds are read.
bool IsPiSystem(QvAtom* atom) {
  if (!atom || atom->GetHyb() > 2) return false;
  for (QvBond* b : atom->GetBondList())
    if (b->IsAromatic() || b->GetBO() >= 2) return true;
  return false;
}

bool IsAzide(QvAtom* atom) {
  if (!atom || !atom->IsSp1Nitrogen()) return false;
  // A non-terminal atom passes when a neighbour is a one-neighbour sp nitrogen, which catches the
  // middle azide nitrogen but not the substituted end.
  if (atom->GetValence() != 1)
    return AnyNbrWith(atom, [](QvAtom* n) { return n->IsSp1Nitrogen() && n->GetValence() == 1; });
  QvAtom* first = FirstNbr(atom);
  return first && first->IsSp1Nitrogen() && first->GetValence() == 2;
}

bool IsAliphaticNitrogen(QvAtom* atom) {
  return atom && atom->GetAtomicNum() == 7 && NoMultipleBondAround(atom);
}

// Order matters: a formal charge of -1 decides first without any structure test; then a terminal
// nitrogen beside a triflyl sulphur, an acid hydroxyl oxygen, and a ring NH in the tetrazole
// pattern.
bool IsNegativelyIonizable(QvAtom* atom) {
  if (!atom) return false;
  // A neighbour with charge +1 marks a zwitterion pair, which is not counted as ionizable.
  if (atom->GetFormalCharge() == -1) return !HasNbrCharge(atom, 1);
  if (atom->IsTerNitrogen()) return AnyNbrWith(atom, IsTriflylSulfur);
  if (atom->GetAtomicNum() == 8 && atom->GetHvyVal() == 1 && atom->GetMaxBO() == 1)
    return AnyNbrWith(atom, IsAcidCentre);
  if (atom->GetAtomicNum() == 7 && atom->IsInRing() && atom->GetHvyVal() == 2 &&
      atom->GetMaxBO() == 1)
    return IsTetrazoleNH(atom);
  return false;
}

bool IsPositivelyIonizable(QvAtom* atom) {
  if (!atom) return false;
  if (atom->GetFormalCharge() == 1) return !HasNbrCharge(atom, -1);
  // A carbon outside rings with a nitrogen across a double bond and a different terminal nitrogen
  // neighbour, the amidine carbon pattern.
  if (atom->GetAtomicNum() == 6 && !atom->IsInRing()) {
    QvAtom* imine = DoubleBondedNbr(atom, 7);
    return imine && AnyNbrWith(atom, [imine](QvAtom* n) { return n != imine && n->IsTerNitrogen(); });
  }
  // A nitrogen passes only when neither it nor any neighbour has a bond of order above 1.
  if (atom->GetAtomicNum() == 7) return atom->GetMaxBO() <= 1 && NoMultipleBondAround(atom);
  return false;
}

bool HasAdjacentAromatic(QvAtom* atom) {
  return AnyNbr(atom, [](QvAtom* n) { return n->IsAromatic(); });
}
bool HasAdjacentPiSystem(QvAtom* atom) { return AnyNbr(atom, IsPiSystem); }
bool HasAdjacentEWG(QvAtom* atom) { return AnyNbr(atom, IsEWG); }
bool HasAdjacentAcyl(QvAtom* atom, int mask) {
  return AnyNbrWith(atom, [mask](QvAtom* n) { return IsAcyl(n, mask); });
}
bool HasAdjacentHydroxyl(QvAtom* atom, int mask) {
  return AnyNbrWith(atom, [mask](QvAtom* n) { return IsHydroxyl(n, mask); });
}
bool HasAdjacentPhosphone(QvAtom* atom, int mask) {
  return AnyNbrWith(atom, [mask](QvAtom* n) { return IsPhosphone(n, mask) == QV_ROLE_PHOSPHORUS; });
}
bool HasAdjacentSulfine(QvAtom* atom, int mask) {
  return AnyNbrWith(atom, [mask](QvAtom* n) { return IsSulfine(n, mask) == QV_ROLE_SULFUR; });
}
bool HasAdjacentSulfone(QvAtom* atom, int mask) {
  return AnyNbrWith(atom, [mask](QvAtom* n) { return IsSulfone(n, mask) == QV_ROLE_SULFUR; });
}

// Returns a count, not a flag: a CF3 carbon gives 3.
int HasAdjacentHalogen(QvAtom* atom) {
  if (!atom) return 0;
  int n = 0;
  for (QvBond* b : atom->GetBondList())
    if (QvAtom* nbr = b->GetNbrAtom(atom); nbr && nbr->IsHalAtom()) ++n;
  return n;
}

// ring is reset first, so it is null on every false return; on true it holds the first SSSR ring
// containing the first ring-member neighbour met in bond order.
bool HasAdjacentRing(QvAtom* atom, QvRing*& ring) {
  ring = nullptr;
  if (!atom || !atom->GetMol()) return false;
  // The SSSR list is fetched once per call; IsInRing filters neighbours before the ring scan.
  const std::vector<QvRing*> rings = atom->GetMol()->GetSSSR();
  if (rings.empty()) return false;
  for (QvBond* b : atom->GetBondList()) {
    QvAtom* nbr = b->GetNbrAtom(atom);
    if (!nbr || !nbr->IsInRing()) continue;
    for (QvRing* r : rings) {
      if (r->IsAtomInRing(nbr)) {
        ring = r;
        return true;
      }
    }
  }
  return false;
}
