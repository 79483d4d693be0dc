// Aromatic rings from coordinates: every flat ring of five to fourteen atoms
// is tested by counting pi electrons over its atoms (with the bond lengths
// and putative hybridisations as evidence) and, when the count is aromatic,
// its atoms and bonds are typed aromatic and settled.
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvRing.h"
#include "perception/QvCoordPerception.h"
#include "perception/kekulize.h"

namespace {

// Largest ring searched, and smallest ring that may be aromatic.
constexpr int MAX_RING = 14;
constexpr int MIN_AROMATIC_RING = 5;
// getorden ranks at or above this are never given a second electron.
constexpr int NO_RANK = 99;
// Marks an atom that rules the ring out.
constexpr int NOT_AROMATIC = -1;

bool IsChalcogen(const QvAtom* a) {
  const int z = a->GetAtomicNum();
  return z == 8 || z == 16 || z == 34 || z == 52;
}

// Residues whose nicotinamide ring nitrogen carries one pi electron.
bool InNicotinamideResidue(const QvAtom* a) {
  const std::string res = a->GetResName();
  return res == "NAD" || res == "NAL" || res == "NAP";
}

// One ring in ring order: bond i joins atoms i and i + 1.
struct RingWalk {
  std::vector<QvAtom*> atoms;
  std::vector<QvBond*> bonds;
  std::vector<int> counts;

  // False when a ring atom or bond is missing.
  bool Load(const QvRing& ring) {
    atoms = ring.GetAtoms();
    const std::size_t n = atoms.size();
    bonds.assign(n, nullptr);
    counts.assign(n, 1);
    for (std::size_t i = 0; i < n; ++i) {
      QvAtom* a = atoms[i];
      QvAtom* b = atoms[(i + 1) % n];
      if (!a || !b) return false;
      bonds[i] = a->GetBond(b);
      if (!bonds[i]) return false;
    }
    return true;
  }
  std::size_t size() const { return atoms.size(); }
  QvBond* BondBefore(std::size_t i) const { return bonds[(i + size() - 1) % size()]; }
  QvBond* BondAfter(std::size_t i) const { return bonds[i]; }
};

// Electrons of an sp2 carbon: none when a group owns it.
int Sp2CarbonCount(QvAtom* a) {
  if (a->HasFlag(QV_ATOM_GROUP_TYPED)) return NOT_AROMATIC;
  const short q = a->GetFormalCharge();
  if (q == -1) return 2;
  return q == 1 ? 0 : 1;
}

int EvenRingCount(const RingWalk& w, std::size_t i) {
  QvAtom* a = w.atoms[i];
  if (a->IsSp2Carbon()) return Sp2CarbonCount(a);
  if (a->IsSp2Nitrogen()) {
    if (a->GetValence() != 3) return 1;
    const bool shortBonds = w.BondBefore(i)->IsLengthInDB() && w.BondAfter(i)->IsLengthInDB();
    return (a->GetType() == "N.NOx" || shortBonds || InNicotinamideResidue(a)) ? 1 : 2;
  }
  if (a->GetType() == "S.SO") return 1;
  return NOT_AROMATIC;
}

int OddRingCount(const RingWalk& w, std::size_t i) {
  QvAtom* a = w.atoms[i];
  if (a->IsSp2Carbon()) return Sp2CarbonCount(a);
  if (a->IsSp2Nitrogen()) {
    if (a->GetValence() == 3) return a->GetFormalCharge() == 1 ? 1 : 2;
    if (a->GetValence() == 2) return 1;
    return NOT_AROMATIC;
  }
  if (IsChalcogen(a)) return a->IsSp3Sulfur() ? NOT_AROMATIC : 2;
  return NOT_AROMATIC;
}

// Bonds of the ring not shorter than their reference; in an odd ring only
// bonds between atoms that are not chalcogens count.
int LongBonds(const RingWalk& w, bool skipChalcogens) {
  int n = 0;
  for (QvBond* b : w.bonds) {
    if (skipChalcogens && (IsChalcogen(b->GetBeginAtom()) || IsChalcogen(b->GetEndAtom()))) continue;
    if (!b->IsLengthInSB()) ++n;
  }
  return n;
}

// Fills the counts; false when an atom rules the ring out.
bool CountElectrons(RingWalk& w, bool even, int& sum) {
  sum = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    w.counts[i] = even ? EvenRingCount(w, i) : OddRingCount(w, i);
    if (w.counts[i] == NOT_AROMATIC) return false;
    sum += w.counts[i];
  }
  return true;
}

// Gives lone pairs to the best-ranked one-electron atoms until the odd ring
// holds 4n + 2 electrons; false when no atom can take one.
bool FillOddRing(QvMol& mol, RingWalk& w, int sum) {
  int missing = 6 - sum;
  while (missing < 0) missing += 4;
  while (missing > 0) {
    int best = -1;
    int bestRank = NO_RANK;
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (w.counts[i] != 1) continue;
      const int rank = getorden(w.atoms[i]);
      if (rank < bestRank) {
        bestRank = rank;
        best = static_cast<int>(i);
      }
    }
    if (best < 0) return false;
    QvAtom* a = w.atoms[best];
    ++w.counts[best];
    // With explicit hydrogens a two-bonded neutral nitrogen has no hydrogen
    // to give up, so its pair does not fill the gap.
    const bool pyridineLike =
        a->GetAtomicNum() == 7 && a->GetValence() == 2 && a->GetFormalCharge() == 0;
    if (!(pyridineLike && mol.HasExplicitH())) --missing;
  }
  return true;
}

std::string AromaticType(QvAtom* a, bool even, int count) {
  switch (a->GetAtomicNum()) {
    case 6: return "C.ar";
    case 7: return (!even && count == 2) ? "N.pl3" : "N.ar";
    default: break;
  }
  if (a->GetType() == "S.SO") return a->GetType();
  if (even) return a->GetAtomicNum() == 16 ? a->GetType() : a->GetSymbol();
  return a->GetSymbol() + ".3";
}

void MarkAromatic(RingWalk& w, bool even) {
  for (std::size_t i = 0; i < w.size(); ++i) {
    QvAtom* a = w.atoms[i];
    a->SetType(AromaticType(a, even, w.counts[i]));
    a->SetFlag(QV_ATOM_AROMATIC | QV_ATOM_FIXED_TYPE);
  }
  for (QvBond* b : w.bonds) {
    b->SetType("AR");
    b->SetBO(5);
    b->SetFlag(QV_BOND_AROMATIC | QV_BOND_ORDER_FIXED);
  }
}

bool IsAromaticRing(QvMol& mol, RingWalk& w) {
  const bool even = w.size() % 2 == 0;
  if (LongBonds(w, !even) > 1) return false;
  int sum = 0;
  if (!CountElectrons(w, even, sum)) return false;
  if (even) return sum % 4 == 2;
  return FillOddRing(mol, w, sum);
}

}  // namespace

void QvMol::PerceiveAromaticityFromXYZ() {
  if (HasFlag(QV_MOL_AROMATIC)) return;
  SetFlag(QV_MOL_AROMATIC);
  if (!HasFlag(QV_MOL_FGROUPS_XYZ)) PerceiveFGroupFromXYZ();
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos)) a->UnsetFlag(QV_ATOM_AROMATIC);
  for (QvBond* b = BeginBond(pos); b; b = NextBond(pos)) b->UnsetFlag(QV_BOND_AROMATIC);
  // Charges, types and hybridisations are read as stored.
  QvHeldMolFlags hold(*this, QV_MOL_FORMAL_CHARGES | QV_MOL_INTERNAL_TYPES | QV_MOL_HYBRIDIZATION);
  // All rings, even when an earlier all-rings search left the SSSR behind.
  UnsetFlag(QV_MOL_ALL_RINGS);
  DFSFindAllRings(MAX_RING);
  RingWalk walk;
  for (QvRing* ring : GetAllRings()) {
    if (!ring) continue;
    // The electron count reads atoms only; it goes first because most rings
    // fail it and the planarity test costs a torsion per ring atom.
    const bool aromatic = ring->GetSize() >= MIN_AROMATIC_RING && walk.Load(*ring) &&
                          IsAromaticRing(*this, walk) && ring->IsNearPlanar();
    if (aromatic) MarkAromatic(walk, walk.size() % 2 == 0);
    ring->SetFlag(aromatic ? QV_RING_AROMATIC : QV_RING_NOT_AROMATIC);
  }
}
