// QvRing: ring atoms in ring order, the ring's bond path, and the ring-level
// tests (aromatic, near planar).
#include "core/QvRing.h"

#include <algorithm>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvVector.h"

// These are the thresholds IsNearPlanar compares a ring's mean MinTorsion against. 7.5 applies to
// rings of four or five atoms and 12.0 to rings of six or more.
double FLATRINGFIVE = 7.5;
double FLATRINGSIX = 12.0;

namespace {

// QvBitVec assignment only ever grows its target, so a plain assignment can
// leave a path with more words than its peers, and bit vectors of different
// word counts never compare equal. Taking the source's words keeps its exact
// size.
void CopyExactly(QvBitVec& dst, const QvBitVec& src) {
  // Swapping with a fresh copy gives dst exactly src's word count, whatever dst held before.
  QvBitVec copy(src);
  dst.Swap(copy);
}

}  // namespace

// This is an all-clear bond path with one bit per bond index plus one. For example, a molecule
// with 12 bonds gives 13 bits, and no molecule gives 1 bit.
QvBitVec QvRingBondPath(const QvMol* mol) { return QvBitVec(mol ? mol->BondCount() + 1 : 1); }

// The bond path goes through CopyExactly so that assigned rings compare equal to their source's
// path.
QvRing& QvRing::operator=(const QvRing& src) {
  if (this == &src) return *this;
  QvBase::operator=(src);
  mol_ = src.mol_;
  atoms_ = src.atoms_;
  CopyExactly(bondPath_, src.bondPath_);
  return *this;
}

void QvRing::SetBVPath(const QvBitVec& path) { CopyExactly(bondPath_, path); }

// An index that resolves to no atom is skipped, so the ring may end up shorter than indices.
void QvRing::SetAtoms(const std::vector<int>& indices) {
  atoms_.clear();
  if (!mol_) return;
  for (int i : indices)
    if (QvAtom* a = mol_->GetAtom(i)) atoms_.push_back(a);
}

std::vector<int> QvRing::GetAtomPath() const {
  std::vector<int> path;
  path.reserve(atoms_.size());
  // A null atom is listed as 0, so the path keeps one entry per ring atom.
  for (const QvAtom* a : atoms_) path.push_back(a ? a->GetIdx() : 0);
  return path;
}

QvBitVec QvRing::GetAVPath() const {
  QvBitVec bits(mol_ ? mol_->GetNumAtom() + 1 : 1);
  for (const QvAtom* a : atoms_) {
    if (!a) continue;
    // The vector grows when an atom index does not fit the molecule's atom count.
    if (a->GetIdx() >= bits.Bits()) bits.Resize(a->GetIdx());
    bits.Set(a->GetIdx());
  }
  return bits;
}

std::vector<int> QvRing::GetBondPath() const { return bondPath_.ToTureIdx(); }

std::vector<QvBond*> QvRing::GetBonds() const {
  std::vector<QvBond*> bonds;
  if (!mol_) return bonds;
  for (int i : GetBondPath())
    if (QvBond* b = mol_->GetBond(i)) bonds.push_back(b);
  return bonds;
}

bool QvRing::IsAtomInRing(const QvAtom* a) const {
  return a && std::find(atoms_.begin(), atoms_.end(), a) != atoms_.end();
}

bool QvRing::IsAtomInRing(int index) const {
  return std::any_of(atoms_.begin(), atoms_.end(),
                     [index](const QvAtom* a) { return a && a->GetIdx() == index; });
}

// Out-of-range or negative bond indices read as not in the ring instead of reaching Test.
bool QvRing::IsBondInRing(const QvBond* b) const {
  if (!b || b->GetIdx() < 0 || b->GetIdx() >= bondPath_.Bits()) return false;
  return bondPath_.Test(b->GetIdx());
}

QvAtom* QvRing::BeginAtom(int& pos) {
  pos = 0;
  return (pos < GetSize()) ? atoms_[pos] : nullptr;
}

QvAtom* QvRing::NextAtom(int& pos) {
  ++pos;
  return (pos >= 0 && pos < GetSize()) ? atoms_[pos] : nullptr;
}

void QvRing::WriteRingAtoms(std::ostream& os) const {
  for (int i : GetAtomPath()) os << i << ' ';
  os << std::endl;
}

void QvRing::WriteRingBonds(std::ostream& os) const {
  for (int i : GetBondPath()) os << i << ' ';
  os << std::endl;
}

// The path is rebuilt from the atom order, each atom with the next and the last with the first.
// For example, six atoms give pairs (0,1) through (5,0). A pair with no bond between them adds
// nothing. The n > 1 test keeps a one-atom ring from looking up a bond to itself.
void QvRing::UpdateBVPath() {
  CopyExactly(bondPath_, QvRingBondPath(mol_));
  const int n = GetSize();
  for (int i = 0; i < n; ++i) {
    QvAtom* a = atoms_[i];
    QvAtom* b = atoms_[(i + 1) % n];
    QvBond* bond = (a && b && n > 1) ? a->GetBond(b) : nullptr;
    if (!bond || bond->GetIdx() < 0) continue;
    if (bond->GetIdx() >= bondPath_.Bits()) bondPath_.Resize(bond->GetIdx());
    bondPath_.Set(bond->GetIdx());
  }
}

// The walk starts at the first bond's begin atom. Each step consumes one unused bond touching the
// current atom, so the walk never goes back over a bond. For example, bonds a-b, b-c and c-a give
// a, then b, then c, and stop on reaching a again.
void QvRing::SetAtomsFromBVPath(const QvBitVec& bonds) {
  atoms_.clear();
  CopyExactly(bondPath_, bonds);
  if (!mol_) return;
  std::vector<QvBond*> unused;
  for (int i : bonds.ToTureIdx())
    if (QvBond* b = mol_->GetBond(i)) unused.push_back(b);
  if (unused.empty() || !unused.front()->GetBeginAtom()) return;
  QvAtom* start = unused.front()->GetBeginAtom();
  QvAtom* cur = start;
  atoms_.push_back(cur);
  for (;;) {
    auto next = std::find_if(unused.begin(), unused.end(), [cur](const QvBond* b) {
      return b->GetBeginAtom() == cur || b->GetEndAtom() == cur;
    });
    if (next == unused.end()) break;
    QvBond* bond = *next;
    unused.erase(next);
    cur = bond->GetNbrAtom(cur);
    // The walk of a ring ends where it began; the start is listed once.
    if (!cur || cur == start) break;
    atoms_.push_back(cur);
  }
}

bool QvRing::IsAromatic() {
  // Only a true result is cached as a flag, so a non-aromatic ring is rechecked on every call.
  if (HasFlag(QV_RING_AROMATIC)) return true;
  const int n = GetSize();
  if (n == 0) return false;
  for (int i = 0; i < n; ++i) {
    QvAtom* a = atoms_[i];
    QvAtom* b = atoms_[(i + 1) % n];
    QvBond* bond = (a && b) ? a->GetBond(b) : nullptr;
    // A missing bond between ring neighbours logs a warning and counts as not aromatic.
    if (!bond) {
      gErrorLog.Throw("IsAromatic",
                      "Can not get ring bond.\n" + (mol_ ? mol_->GetName() : std::string()) + "\n",
                      qvWarning);
      return false;
    }
    if (!bond->IsAromatic()) return false;
  }
  SetFlag(QV_RING_AROMATIC);
  return true;
}

bool QvRing::IsNearPlanar() {
  const int n = GetSize();
  if (n == 3) return true;
  if (n < 3) return false;
  double sum = 0.0;
  // Each of the n cyclic windows of four consecutive atoms adds its MinTorsion. For example, a
  // six-ring uses windows (0,1,2,3) through (5,0,1,2).
  for (int i = 0; i < n; ++i) {
    const QvAtom* a = atoms_[i];
    const QvAtom* b = atoms_[(i + 1) % n];
    const QvAtom* c = atoms_[(i + 2) % n];
    const QvAtom* d = atoms_[(i + 3) % n];
    if (!a || !b || !c || !d) return false;
    sum += MinTorsion(Torsion(a->GetXYZ(), b->GetXYZ(), c->GetXYZ(), d->GetXYZ()));
  }
  const double mean = sum / n;
  // Rings with n < 6, that is four or five atoms here, use FLATRINGFIVE, and larger rings use
  // FLATRINGSIX.
  return mean < (n < 6 ? FLATRINGFIVE : FLATRINGSIX);
}
