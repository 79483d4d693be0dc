// QvMol deletion: atoms, bonds and hydrogens, with renumbering and the
// resets of the perception flags that deletions imply.
#include <algorithm>
#include <unordered_set>

#include "core/QvMol.h"

namespace {

bool IsSingleType(QvBond* b) { return b->GetType() == "SB"; }

// Whether p is one of the first count entries of an owning list; compares
// addresses only, so a stale pointer is never read.
template <class List, class T>
bool Holds(const List& list, int count, const T* p) {
  const int n = std::min(count, static_cast<int>(list.size()));
  for (int i = 0; i < n; ++i)
    if (list[i].get() == p) return true;
  return false;
}

// The first look at a bond type may run type perception, which for a
// molecule without connectivity rebuilds its bonds; it therefore runs before
// the pointers handed in are checked and read.
void PerceiveTypesFirst(QvMol& mol) {
  if (!mol.HasFlag(QV_MOL_INTERNAL_TYPES)) mol.PerceiveInternalAtomBondTypes();
}

// The members of `items` that are live entries of the list, each once, in
// the order given. One set of the list's addresses keeps a large request
// linear in the list size.
template <class List, class T>
std::vector<T*> LiveMembers(const List& list, int count, const std::vector<T*>& items) {
  std::unordered_set<const T*> owned;
  const int n = std::min(count, static_cast<int>(list.size()));
  owned.reserve(n);
  for (int i = 0; i < n; ++i)
    if (list[i]) owned.insert(list[i].get());
  std::vector<T*> live;
  std::unordered_set<const T*> seen;
  for (T* p : items)
    if (p && owned.count(p) && seen.insert(p).second) live.push_back(p);
  return live;
}

// Erases the entries of `gone` from an owning list, keeping the order of the
// others; returns how many went.
template <class T>
int EraseListed(std::vector<std::unique_ptr<T>>& list, const std::unordered_set<const T*>& gone) {
  auto tail = std::remove_if(list.begin(), list.end(), [&gone](const std::unique_ptr<T>& p) {
    return p && gone.count(p.get()) > 0;
  });
  const int erased = static_cast<int>(list.end() - tail);
  list.erase(tail, list.end());
  return erased;
}

}  // namespace

void QvMol::UnlinkAndErase(QvBond* bond) {
  if (QvAtom* a = bond->GetBeginAtom()) a->RemoveBond(bond);
  if (QvAtom* a = bond->GetEndAtom()) a->RemoveBond(bond);
  auto it = std::find_if(bonds_.begin(), bonds_.end(),
                         [bond](const std::unique_ptr<QvBond>& b) { return b.get() == bond; });
  if (it == bonds_.end()) return;
  bonds_.erase(it);
  --numBonds_;
}

void QvMol::EraseAtoms(const std::vector<QvAtom*>& atoms) {
  std::unordered_set<const QvAtom*> doomed(atoms.begin(), atoms.end());
  // Each residue concerned drops all its doomed atoms in one pass.
  std::vector<QvResidue*> residues;
  std::unordered_set<const QvResidue*> seen;
  for (QvAtom* a : atoms)
    if (QvResidue* r = a->GetResidue(); r && seen.insert(r).second) residues.push_back(r);
  for (QvResidue* r : residues)
    r->RemoveAtomsIf([&doomed](const QvAtom* a) { return doomed.count(a) > 0; });
  // A ring that lists a deleted atom would keep a dangling pointer.
  for (const auto& ring : rings_) {
    if (!ring) continue;
    const auto& members = ring->GetAtoms();
    if (std::any_of(members.begin(), members.end(),
                    [&doomed](const QvAtom* a) { return doomed.count(a) > 0; })) {
      rings_.clear();
      UnsetFlag(QV_MOL_SSSR | QV_MOL_ALL_RINGS);
      break;
    }
  }
  numAtoms_ -= EraseListed(atoms_, doomed);
  RenumberAtoms();
}

void QvMol::ResetAfterBondDeletion(bool nonSingle, bool inRing) {
  if (nonSingle) SetFlagWord(QV_MOL_CONNECTIVITY);
  if (!inRing) return;
  // The rings are gone; the ring marks of atoms and bonds may be wrong now,
  // so ring perception is made to run again on the next query.
  rings_.clear();
  UnsetFlag(QV_MOL_RING_MARKED | QV_MOL_SSSR | QV_MOL_ALL_RINGS);
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos)) a->UnsetFlag(QV_ATOM_RING);
  for (QvBond* b = BeginBond(pos); b; b = NextBond(pos)) b->UnsetFlag(QV_BOND_RING);
}

void QvMol::ResetAfterAtomDeletion(bool nonSingle, bool inRing) {
  if (nonSingle) {
    SetFlagWord(QV_MOL_CONNECTIVITY);
  } else if (inRing) {
    UnsetFlag(QV_MOL_SSSR);
    BFSFindSSSR();
  }
}

bool QvMol::DeleteBond(QvBond* bond) {
  // Membership is tested before the bond is read, so a stale pointer is
  // never followed; a bond without both ends is refused before any perception.
  auto deletable = [this, bond] {
    return bond && Holds(bonds_, numBonds_, bond) && bond->GetBeginAtom() && bond->GetEndAtom();
  };
  if (!deletable()) return false;
  PerceiveTypesFirst(*this);
  if (!deletable()) return false;
  const bool nonSingle = !IsSingleType(bond);
  const bool inRing = bond->IsInRing();
  UnlinkAndErase(bond);
  RenumberBonds();
  ResetAfterBondDeletion(nonSingle, inRing);
  return true;
}

bool QvMol::DeleteBonds(const std::vector<QvBond*>& bonds) {
  if (bonds.empty()) return false;
  Kekulize();
  if (LiveMembers(bonds_, numBonds_, bonds).empty()) return false;
  PerceiveTypesFirst(*this);
  std::vector<QvBond*> doomed = LiveMembers(bonds_, numBonds_, bonds);
  if (doomed.empty()) return false;
  bool nonSingle = false;
  bool inRing = false;
  for (QvBond* b : doomed) {
    nonSingle = nonSingle || !IsSingleType(b);
    inRing = inRing || b->IsInRing();
  }
  std::unordered_set<const QvBond*> gone(doomed.begin(), doomed.end());
  for (QvBond* b : doomed) {
    if (QvAtom* a = b->GetBeginAtom()) a->RemoveBond(b);
    if (QvAtom* a = b->GetEndAtom()) a->RemoveBond(b);
  }
  // One pass over the list keeps the survivors in their order.
  numBonds_ -= EraseListed(bonds_, gone);
  RenumberBonds();
  ResetAfterBondDeletion(nonSingle, inRing);
  return true;
}

bool QvMol::DeleteAtom(QvAtom* atom) {
  if (!atom || !Holds(atoms_, numAtoms_, atom)) return false;
  if (atom->GetValence() > 0) {
    PerceiveTypesFirst(*this);
    if (!Holds(atoms_, numAtoms_, atom)) return false;
  }
  const std::vector<QvBond*> bonds = atom->GetBondList();
  bool nonSingle = false;
  bool ringBond = false;
  for (QvBond* b : bonds) {
    nonSingle = nonSingle || !IsSingleType(b);
    ringBond = ringBond || b->IsInRing();
  }
  const bool inRing = atom->IsInRing();
  for (QvBond* b : bonds) UnlinkAndErase(b);
  if (!bonds.empty()) {
    RenumberBonds();
    ResetAfterBondDeletion(nonSingle, ringBond);
  }
  EraseAtoms({atom});
  ResetAfterAtomDeletion(nonSingle, inRing);
  return true;
}

bool QvMol::DeleteAtom(int index) { return DeleteAtom(GetAtom(index)); }

bool QvMol::DeleteAtoms(const std::vector<QvAtom*>& atoms) {
  if (atoms.empty()) return false;
  std::vector<QvAtom*> doomed = LiveMembers(atoms_, numAtoms_, atoms);
  if (doomed.empty()) return false;
  if (std::any_of(doomed.begin(), doomed.end(),
                  [](const QvAtom* a) { return a->GetValence() > 0; })) {
    PerceiveTypesFirst(*this);
    doomed = LiveMembers(atoms_, numAtoms_, atoms);
    if (doomed.empty()) return false;
  }
  std::sort(doomed.begin(), doomed.end(),
            [](const QvAtom* x, const QvAtom* y) { return x->GetIdx() < y->GetIdx(); });
  bool nonSingle = false;
  bool inRing = false;
  std::vector<QvBond*> bonds;
  std::unordered_set<const QvBond*> bondSeen;
  for (QvAtom* a : doomed) {
    inRing = inRing || a->IsInRing();
    for (QvBond* b : a->GetBondList()) {
      nonSingle = nonSingle || !IsSingleType(b);
      if (bondSeen.insert(b).second) bonds.push_back(b);
    }
  }
  if (!bonds.empty()) DeleteBonds(bonds);
  EraseAtoms(doomed);
  ResetAfterAtomDeletion(nonSingle, inRing);
  return true;
}

void QvMol::DeleteHydrogen(bool apolarOnly) {
  std::vector<QvAtom*> hydrogens;
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos))
    if (a->IsHydrogen() && (!apolarOnly || a->IsApolarHydrogen())) hydrogens.push_back(a);
  DeleteAtoms(hydrogens);
}
