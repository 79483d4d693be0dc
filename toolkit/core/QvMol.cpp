// QvMol: lifetime, building, access and positional walks of a molecule.
#include "core/QvMol.h"

#include <algorithm>
#include <iostream>

#include "core/QvError.h"

namespace {

// Owned entry pos of a list, null outside the list or at an empty slot.
template <class List>
auto EntryAt(const List& list, int pos) -> decltype(list[0].get()) {
  return (pos >= 0 && pos < static_cast<int>(list.size())) ? list[pos].get() : nullptr;
}

// Stores item in the first free slot of a list that grows by 100 slots, as
// entry count + 1 of mol.
template <class T>
T* StoreCounted(std::vector<std::unique_ptr<T>>& list, int& count, std::unique_ptr<T> item,
                QvMol* mol) {
  if (count >= static_cast<int>(list.size())) list.resize(count + 100);
  item->SetMol(mol);
  item->SetIdx(count + 1);
  list[count] = std::move(item);
  return list[count++].get();
}

// Appends item to a list without spare slots, as its last entry in mol.
template <class T>
T* Append(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> item, QvMol* mol) {
  item->SetMol(mol);
  item->SetIdx(static_cast<int>(list.size()) + 1);
  list.push_back(std::move(item));
  return list.back().get();
}

}  // namespace

QvMol::~QvMol() {
  DestroyGD();
  Destroy();
}

// ---- lifetime ----

void QvMol::Destroy() {
  name_.clear();
  numAtoms_ = numBonds_ = numSubs_ = 0;
  // The residues let go of their atoms first, one pass each, so that a
  // molecule with one large residue is not searched atom by atom as its
  // atoms go. Atoms still leave the residue they point at and chains release
  // their residues, so residues go last.
  for (auto& r : residues_)
    if (r) r->RemoveAtomsIf([](const QvAtom*) { return true; });
  atoms_.clear();
  bonds_.clear();
  rings_.clear();
  retiredRings_.clear();
  chains_.clear();
  residues_.clear();
}

void QvMol::Clear() {
  Destroy();
  dimension_ = 0;
  QvBase::Clear();
}

// ---- adding ----

QvAtom* QvMol::StoreAtom(std::unique_ptr<QvAtom> atom) {
  return StoreCounted(atoms_, numAtoms_, std::move(atom), this);
}

QvBond* QvMol::StoreBond(std::unique_ptr<QvBond> bond) {
  return StoreCounted(bonds_, numBonds_, std::move(bond), this);
}

QvAtom* QvMol::NewAtom() { return StoreAtom(Allocate<QvAtom>()); }

QvAtom* QvMol::AddAtom(const QvAtom& a) {
  auto copy = Allocate<QvAtom>(a);
  // A new atom has no bonds in this molecule, whatever the template held.
  copy->ClearBond();
  return StoreAtom(std::move(copy));
}

QvBond* QvMol::NewBond() { return StoreBond(Allocate<QvBond>()); }

QvBond* QvMol::AddBond(int begin, int end, int order, unsigned long flags) {
  if (begin == end || begin > numAtoms_ || end > numAtoms_) return nullptr;
  if (QvBond* existing = GetBond(begin, end)) {
    existing->SetBO(order);
    existing->SetFlag(flags);
    return existing;
  }
  QvAtom* a = GetAtom(begin);
  QvAtom* b = GetAtom(end);
  if (!a || !b) return nullptr;
  auto fresh = Allocate<QvBond>();
  fresh->Set(numBonds_ + 1, a, b, order, flags);
  QvBond* bond = StoreBond(std::move(fresh));
  if (order == 5) {
    bond->SetFlag(QV_BOND_AROMATIC);
    a->SetFlag(QV_ATOM_AROMATIC);
    b->SetFlag(QV_ATOM_AROMATIC);
  }
  a->AddBond(bond);
  b->AddBond(bond);
  return bond;
}

QvBond* QvMol::AddBond(const QvBond& b) {
  return AddBond(b.GetBeginAtomIdx(), b.GetEndAtomIdx(), b.GetBO(), b.GetFlag());
}

QvResidue* QvMol::NewResidue() { return Append(residues_, Allocate<QvResidue>(), this); }

QvResidue* QvMol::AddResidue(QvResidue& r) {
  QvResidue* copy = Append(residues_, Allocate<QvResidue>(r), this);
  // The atoms now belong to the copy alone: an atom can be listed by one
  // residue only, since only the one its pointer names hears of its deletion.
  for (QvAtom* a : std::vector<QvAtom*>(copy->GetAtoms())) {
    if (!a) continue;
    QvResidue* previous = a->GetResidue();
    if (previous && previous != &r && previous != copy) previous->RemoveAtom(a);
    r.RemoveAtom(a);
    a->SetResidue(copy);
  }
  return copy;
}

QvChain* QvMol::NewChain() { return Append(chains_, Allocate<QvChain>(), this); }

QvChain* QvMol::AddChain(QvChain& c) {
  QvChain* copy = Append(chains_, Allocate<QvChain>(c), this);
  // The residues move to the copy, so that c may end before the molecule.
  for (QvResidue* r : std::vector<QvResidue*>(c.GetResidues())) {
    c.RemoveResidue(r);
    if (r) r->SetChain(copy);
  }
  return copy;
}

void QvMol::SetAutoFormalCharge(bool on) {
  if (on)
    SetFlag(QV_MOL_AUTO_FORMAL_CHARGE);
  else
    UnsetFlag(QV_MOL_AUTO_FORMAL_CHARGE);
}

void QvMol::SetAutoPartialCharge(bool on) {
  if (on)
    SetFlag(QV_MOL_AUTO_PARTIAL_CHARGE);
  else
    UnsetFlag(QV_MOL_AUTO_PARTIAL_CHARGE);
}

// A size below the count would drop live atoms (bonds), so it is raised to
// the count.
void QvMol::ResizeAtoms(int n) { atoms_.resize(std::max(n, numAtoms_)); }
void QvMol::ResizeBonds(int n) { bonds_.resize(std::max(n, numBonds_)); }

void QvMol::RenumberAtoms() {
  for (int i = 0; i < numAtoms_ && i < static_cast<int>(atoms_.size()); ++i)
    if (atoms_[i]) atoms_[i]->SetIdx(i + 1);
}

void QvMol::RenumberBonds() {
  for (int i = 0; i < numBonds_ && i < static_cast<int>(bonds_.size()); ++i)
    if (bonds_[i]) bonds_[i]->SetIdx(i + 1);
}

// ---- access ----

QvAtom* QvMol::GetAtom(int i) const {
  return (i >= 1 && i <= numAtoms_) ? EntryAt(atoms_, i - 1) : nullptr;
}

QvBond* QvMol::GetBond(int i) const {
  return (i >= 1 && i <= numBonds_) ? EntryAt(bonds_, i - 1) : nullptr;
}

QvBond* QvMol::GetBond(const QvAtom* a, const QvAtom* b) const {
  return (a && b) ? a->GetBond(b) : nullptr;
}

QvBond* QvMol::GetBond(int a, int b) const { return GetBond(GetAtom(a), GetAtom(b)); }

QvResidue* QvMol::GetResidue(int i) const { return i >= 1 ? EntryAt(residues_, i - 1) : nullptr; }

QvChain* QvMol::GetChain(int i) const { return i >= 1 ? EntryAt(chains_, i - 1) : nullptr; }

int QvMol::GetNumBond() {
  if (!HasFlag(QV_MOL_CONNECTIVITY)) PerceiveInternalAtomBondTypes();
  return numBonds_;
}

int QvMol::GetNumSubs() {
  if (!HasFlag(QV_MOL_FRAGMENTS)) PerceiveFragment();
  return numSubs_;
}

int QvMol::GetNumHvyAtom() const {
  int n = 0;
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos))
    if (a->GetAtomicNum() != 1) ++n;
  return n;
}

int QvMol::GetNumChiralAtom() {
  PerceiveChirality();
  int n = 0;
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos))
    if (a->HasFlag(QV_ATOM_CHIRAL)) ++n;
  return n;
}

int QvMol::GetDimension() {
  if (dimension_ == 0) SetDimensionFromXYZ();
  return dimension_;
}

std::vector<QvRing*> QvMol::RingPointers() const {
  std::vector<QvRing*> rings;
  for (const auto& r : rings_) {
    if (!r) break;
    rings.push_back(r.get());
  }
  return rings;
}

std::vector<QvRing*> QvMol::GetSSSR() {
  if (!HasFlag(QV_MOL_SSSR)) BFSFindSSSR();
  return RingPointers();
}

std::vector<QvRing*> QvMol::GetAllRings() {
  if (!HasFlag(QV_MOL_ALL_RINGS)) DFSFindAllRings(14);
  return RingPointers();
}

std::vector<QvResidue*> QvMol::GetResOfName(const std::string& name) const {
  std::vector<QvResidue*> found;
  for (const auto& r : residues_)
    if (r && r->GetResName() == name) found.push_back(r.get());
  return found;
}

// ---- positional walks ----

QvAtom* QvMol::BeginAtom(int& pos) const { return EntryAt(atoms_, pos = 0); }
QvAtom* QvMol::NextAtom(int& pos) const { return EntryAt(atoms_, ++pos); }
QvBond* QvMol::BeginBond(int& pos) const { return EntryAt(bonds_, pos = 0); }
QvBond* QvMol::NextBond(int& pos) const { return EntryAt(bonds_, ++pos); }
QvRing* QvMol::BeginRing(int& pos) const { return EntryAt(rings_, pos = 0); }
QvRing* QvMol::NextRing(int& pos) const { return EntryAt(rings_, ++pos); }
QvResidue* QvMol::BeginResidue(int& pos) const { return EntryAt(residues_, pos = 0); }
QvResidue* QvMol::NextResidue(int& pos) const { return EntryAt(residues_, ++pos); }
QvChain* QvMol::BeginChain(int& pos) const { return EntryAt(chains_, pos = 0); }
QvChain* QvMol::NextChain(int& pos) const { return EntryAt(chains_, ++pos); }

// ---- geometry ----

double QvMol::GetDistance(const QvAtom* a, const QvAtom* b) const {
  return (a && b) ? Distance(a->GetXYZ(), b->GetXYZ()) : 0.0;
}

double QvMol::GetDistance(int a, int b) const { return GetDistance(GetAtom(a), GetAtom(b)); }

double QvMol::GetAngle(int a, int b, int c) const {
  const QvAtom* pa = GetAtom(a);
  const QvAtom* pb = GetAtom(b);
  const QvAtom* pc = GetAtom(c);
  if (!pa || !pb || !pc) return 0.0;
  return Angle(pa->GetXYZ(), pb->GetXYZ(), pc->GetXYZ());
}

double QvMol::GetTorsion(int a, int b, int c, int d) const {
  const QvAtom* pa = GetAtom(a);
  const QvAtom* pb = GetAtom(b);
  const QvAtom* pc = GetAtom(c);
  const QvAtom* pd = GetAtom(d);
  if (!pa || !pb || !pc || !pd) return 0.0;
  return Torsion(pa->GetXYZ(), pb->GetXYZ(), pc->GetXYZ(), pd->GetXYZ());
}

void QvMol::ShowConnectivity() const {
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos)) {
    std::cout << a->GetIdx() << '\t';
    int nbrPos = 0;
    for (QvAtom* n = a->BeginNbrAtom(nbrPos); n; n = a->NextNbrAtom(nbrPos))
      std::cout << n->GetIdx() << '\t';
    std::cout << '\n';
  }
}
