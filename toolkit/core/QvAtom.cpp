// QvAtom: stored fields, lazy accessors, bond list and neighbour queries.
#include "core/QvAtom.h"

#include <algorithm>

#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"

namespace {

// True when the atom has an owner that has not yet run the pass of molBit.
bool OwnerLacks(const QvAtom& a, unsigned long molBit) {
  // An atom with no owner gives false here, so every lazy accessor below then returns its stored
  // field without starting any perception.
  return a.GetMol() && !a.GetMol()->HasFlag(molBit);
}

}  // namespace

QvAtom::QvAtom() = default;

QvAtom::QvAtom(const QvAtom& src) = default;

// Every field is copied, including owner, index and bond pointers, so the target refers to src's
// molecule and src's bonds until the caller rewrites them, for example through MapBonds.
QvAtom& QvAtom::operator=(const QvAtom& src) {
  if (this == &src) return *this;
  // Leave the old residue first: it would otherwise keep listing this atom.
  if (residue_ && residue_ != src.residue_) residue_->RemoveAtom(this);
  // Destroys this atom's own data records, then clones src's records and copies its flags.
  QvBase::operator=(src);
  owner_ = src.owner_;
  idx_ = src.idx_;
  atomicNum_ = src.atomicNum_;
  name_ = src.name_;
  type_ = src.type_;
  impVal_ = src.impVal_;
  xyz_ = src.xyz_;
  hyb_ = src.hyb_;
  part_ = src.part_;
  formalCharge_ = src.formalCharge_;
  partialCharge_ = src.partialCharge_;
  bonds_ = src.bonds_;
  residue_ = src.residue_;
  spin_ = src.spin_;
  isotope_ = src.isotope_;
  return *this;
}

// Bonds are not owned, so only the residue link is undone here.
QvAtom::~QvAtom() {
  if (residue_) residue_->RemoveAtom(this);
}

// Only hydrogens change type. For example, n = 2 gives "D", n = 0 or 1 gives "H", and n = 3 leaves
// the previous type in place.
void QvAtom::SetIsotope(int n) {
  isotope_ = n;
  if (!IsHydrogen()) return;
  if (n == 2)
    type_ = "D";
  else if (n < 2)
    type_ = "H";
}

std::string QvAtom::GetResName() const { return residue_ ? residue_->GetResName() : ""; }

// ---- lazy accessors ----

const std::string& QvAtom::GetType() {
  if (OwnerLacks(*this, QV_MOL_INTERNAL_TYPES)) owner_->PerceiveInternalAtomBondTypes();
  return type_;
}

int QvAtom::GetHyb() {
  if (OwnerLacks(*this, QV_MOL_HYBRIDIZATION)) owner_->PerceiveHybridization();
  return hyb_;
}

int QvAtom::GetImpVal() {
  if (OwnerLacks(*this, QV_MOL_IMPLICIT_VALENCE)) owner_->PerceiveImplicitValence();
  return impVal_;
}

int QvAtom::GetPart() {
  if (OwnerLacks(*this, QV_MOL_FRAGMENTS)) owner_->PerceiveFragment();
  return part_;
}

// Perception runs only when the owner asks for automatic charges. The flag is set before the call,
// so a GetFormalCharge made during that perception sees the flag and does not start the pass
// again.
short QvAtom::GetFormalCharge() {
  if (owner_ && owner_->HasFlag(QV_MOL_AUTO_FORMAL_CHARGE) &&
      !owner_->HasFlag(QV_MOL_FORMAL_CHARGES)) {
    owner_->SetFlag(QV_MOL_FORMAL_CHARGES);
    owner_->PerceiveInternalAtomBondTypes();
  }
  return formalCharge_;
}

// An atom already flagged, for instance by SetInRing, answers true without running ring
// perception. A false answer always comes after the check.
bool QvAtom::IsInRing() {
  if (HasFlag(QV_ATOM_RING)) return true;
  if (OwnerLacks(*this, QV_MOL_RING_MARKED)) owner_->PerceiveRingAtomsAndBonds();
  return HasFlag(QV_ATOM_RING);
}

bool QvAtom::IsAromatic() {
  if (OwnerLacks(*this, QV_MOL_AROMATIC)) owner_->PerceiveAromaticity();
  return HasFlag(QV_ATOM_AROMATIC);
}

bool QvAtom::IsChiral() {
  if (HasFlag(QV_ATOM_CHIRAL)) return true;
  if (OwnerLacks(*this, QV_MOL_CHIRALITY)) owner_->PerceiveChirality();
  return HasFlag(QV_ATOM_CHIRAL);
}

bool QvAtom::IsStereo() {
  if (HasFlag(QV_ATOM_STEREO)) return true;
  if (OwnerLacks(*this, QV_MOL_STEREO)) owner_->PerceiveStereo();
  return HasFlag(QV_ATOM_STEREO);
}

// ---- types from the element symbol ----

void QvAtom::SetTypeFromSymbol() { type_ = GetSymbol(); }
void QvAtom::SetSp3Type() { type_ = GetSymbol() + ".3"; }
void QvAtom::SetSp2Type() { type_ = GetSymbol() + ".2"; }
void QvAtom::SetSp1Type() { type_ = GetSymbol() + ".1"; }

// For symbol "N" and list "O,N", the code searches "O,N," for "N,", finds it at position 2, and
// returns true.
bool QvAtom::IsOneOf(const std::string& list) {
  // An element without a symbol would find its bare "," in any list.
  const std::string symbol = GetSymbol();
  return !symbol.empty() && (list + ",").find(symbol + ",") != std::string::npos;
}

// ---- bond list ----

bool QvAtom::AddBond(QvBond* b) { return InsertBond(b, GetValence()); }

// Rejects null, a bond that does not touch this atom, and a bond already listed. With valence 2,
// pos 5 clamps to 2 (the end) and pos -1 clamps to 0 (the front).
bool QvAtom::InsertBond(QvBond* b, int pos) {
  if (!b || (b->GetBeginAtom() != this && b->GetEndAtom() != this)) return false;
  if (std::find(bonds_.begin(), bonds_.end(), b) != bonds_.end()) return false;
  pos = std::clamp(pos, 0, GetValence());
  bonds_.insert(bonds_.begin() + pos, b);
  return true;
}

// InsertBond never stores a bond twice, so erasing the first match removes it entirely. Returns
// false when the bond is absent.
bool QvAtom::RemoveBond(QvBond* b) {
  auto it = std::find(bonds_.begin(), bonds_.end(), b);
  if (it == bonds_.end()) return false;
  bonds_.erase(it);
  return true;
}

// ---- neighbours ----

QvBond* QvAtom::GetNbrBond(int i) const {
  // i is 1-based, so i = 1 reads bonds_[0]. Zero and values past the valence give null.
  return (i >= 1 && i <= GetValence()) ? bonds_[i - 1] : nullptr;
}

QvAtom* QvAtom::GetNbrAtom(int i) const {
  QvBond* b = GetNbrBond(i);
  return b ? b->GetNbrAtom(this) : nullptr;
}

// The bound is the total valence, not the heavy count. For a carbon bonded to two hydrogens and
// one oxygen, i = 1 gives the oxygen, and i = 2 passes the check but returns null.
QvAtom* QvAtom::GetNbrHvyAtom(int i) const {
  if (i < 1 || i > GetValence()) return nullptr;
  int seen = 0;
  for (QvBond* b : bonds_) {
    QvAtom* nbr = b->GetNbrAtom(this);
    if (nbr && !nbr->IsHydrogen() && ++seen == i) return nbr;
  }
  return nullptr;
}

QvAtom* QvAtom::BeginNbrAtom(int& pos) {
  QvBond* b = BeginNbrBond(pos);
  return b ? b->GetNbrAtom(this) : nullptr;
}

QvAtom* QvAtom::NextNbrAtom(int& pos) {
  QvBond* b = NextNbrBond(pos);
  return b ? b->GetNbrAtom(this) : nullptr;
}

// pos is 0-based here, unlike GetNbrBond's i. A walk looks like b = BeginNbrBond(p); while b, b =
// NextNbrBond(p).
QvBond* QvAtom::BeginNbrBond(int& pos) {
  pos = 0;
  return BondAt(pos);
}

QvBond* QvAtom::NextNbrBond(int& pos) { return BondAt(++pos); }

QvBond* QvAtom::BondAt(int pos) const {
  return (pos >= 0 && pos < GetValence()) ? bonds_[pos] : nullptr;
}

// Matches the bond in either direction. A null other gives null.
QvBond* QvAtom::GetBond(const QvAtom* other) const {
  if (!other) return nullptr;
  for (QvBond* b : bonds_) {
    if ((b->GetBeginAtom() == this && b->GetEndAtom() == other) ||
        (b->GetEndAtom() == this && b->GetBeginAtom() == other))
      return b;
  }
  return nullptr;
}

int QvAtom::GetHvyVal() const {
  int n = 0;
  for (QvBond* b : bonds_) {
    QvAtom* nbr = b->GetNbrAtom(this);
    if (nbr && !nbr->IsHydrogen()) ++n;
  }
  return n;
}

// With onlyNatural, hydrogens with a nonzero isotope, such as one set to 2, are not counted.
int QvAtom::ExpHydrogenCount(bool onlyNatural) const {
  int n = 0;
  for (QvBond* b : bonds_) {
    QvAtom* nbr = b->GetNbrAtom(this);
    if (nbr && nbr->IsHydrogen() && (!onlyNatural || nbr->GetIsotope() == 0)) ++n;
  }
  return n;
}

// Example: impVal 4 and valence 2 give 2. Spin 2 lowers this to 1, and spin 1 or 3 lowers it to 0.
// Negative results are clipped to 0.
int QvAtom::ImpHydrogenCount() {
  int h = GetImpVal() - GetValence();
  if (spin_ == 2)
    h -= 1;
  else if (spin_ == 1 || spin_ == 3)
    h -= 2;
  return std::max(h, 0);
}

int QvAtom::SumBO() const {
  // Twice the order for ordinary orders, 3 for aromatic (and any other) so
  // that an aromatic bond adds 1.5 before the final halving.
  int twice = 0;
  // Example: one aromatic bond (order 5) and one double bond add 3 + 4 = 7, and integer halving
  // gives 3.
  for (QvBond* b : bonds_) twice += b->GetBO() < 4 ? 2 * b->GetBO() : 3;
  return twice / 2;
}

// Aromatic order 5 ranks above triple here.
int QvAtom::GetMaxBO() const {
  if (bonds_.empty()) return 0;
  int best = bonds_.front()->GetBO();
  for (QvBond* b : bonds_) best = std::max(best, b->GetBO());
  return best;
}

QvAtom* QvAtom::GetMaxWeightedNbr(const QvAtom* other) const {
  QvAtom* best = nullptr;
  int bestWeight = 0;
  for (QvBond* b : bonds_) {
    QvAtom* nbr = b->GetNbrAtom(this);
    if (!nbr || nbr == other) continue;
    // The weight is atomic number times stored order, so a single-bonded Cl (17) beats a
    // double-bonded O (16). On a tie the first neighbour is kept, and a zero weight is never
    // chosen.
    int weight = nbr->GetAtomicNum() * b->GetBO();
    if (weight > bestWeight) {
      bestWeight = weight;
      best = nbr;
    }
  }
  return best;
}

// All hydrogens are collected before the owner deletes them, so the walk over bonds_ ends before
// any deletion. Without an owner the result is 0, even when hydrogens exist.
int QvAtom::DeleteHydrogen(bool keepPolar) {
  std::vector<QvAtom*> hydrogens;
  for (QvBond* b : bonds_) {
    QvAtom* nbr = b->GetNbrAtom(this);
    if (!nbr || !nbr->IsHydrogen()) continue;
    if (keepPolar && nbr->IsPolarToHydrogen()) continue;
    hydrogens.push_back(nbr);
  }
  if (hydrogens.empty() || !owner_) return 0;
  owner_->DeleteAtoms(hydrogens);
  return static_cast<int>(hydrogens.size());
}

bool QvAtom::IsMetal() const {
  const int z = atomicNum_;
  // Atomic number 0 counts as a metal. Example: 1 and 6 give false, and 26 gives true through the
  // 18..32 range.
  return z == 0 || (z >= 2 && z <= 4) || (z >= 10 && z <= 13) || (z >= 18 && z <= 32) ||
         (z >= 36 && z <= 50) || (z >= 54 && z <= 84) || z >= 86;
}
