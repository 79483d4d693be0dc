// Aromaticity from bond orders: exclusion of atoms that cannot be aromatic,
// root selection, the depth-limited cycle search with its 4n+2 test, and the
// pi-electron table of atoms.
#include "perception/QvAromatic.h"

#include <algorithm>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvRing.h"

// One shared typer: PerceiveAromaticity runs every pass through this object, so its state is that
// of the last pass.
QvAromaticTyper gAromaticTyper;

namespace {

// Pi pair that excluded atoms keep in the pass table.
const std::pair<int, int> kNoPi{0, 0};

}  // namespace

// ---- pi electrons of an atom ----

std::pair<int, int> QvAtom::GetPIelectron() {
  // Returns the (min, max) pi electrons the atom may give a ring; only the sp2 nitrogen case gives
  // a range ({1, 2}), and every other case gives a fixed pair.
  const int z = GetAtomicNum();
  const int q = GetFormalCharge();
  const int n = GetValence();
  switch (z) {
    case 6:
      if (q == -1) return {2, 2};
      if (IsSp2Carbon()) return {1, 1};
      break;
    case 7:
      if (q == -1) return {2, 2};
      if (q == 1 && n < 4) return {1, 1};
      if (IsSp2Nitrogen()) return {1, 2};
      if (IsSp3Nitrogen()) return {2, 2};
      break;
    case 8:
      if (q == 1) return {1, 1};
      if (IsSp3Oxygen()) return {2, 2};
      break;
    case 16:
      if (q == 1) return {1, 1};
      if (IsSp3Sulfur() && n < 4) return {2, 2};
      if (IsSp2Sulfur() && n == 3) return {2, 2};
      break;
    case 34:
      if (IsSp2Selenium() && n == 3) return {2, 2};
      break;
    default:
      break;
  }
  // An atom matched by no case above gets one electron when its hybridisation is 1, and none
  // otherwise.
  if (GetHyb() == 1) return {1, 1};
  return {0, 0};
}

// ---- the molecule's entry point ----

void QvMol::PerceiveAromaticity() {
  // The flag is set before the pass, so later calls skip the pass until the flag is cleared.
  if (HasFlag(QV_MOL_AROMATIC)) return;
  SetFlag(QV_MOL_AROMATIC);
  gAromaticTyper.AssignAromaticity(*this);
}

// ---- the typer ----

bool QvAromaticTyper::IsExcluded(const QvAtom* atom) const {
  return excluded_.Test(atom->GetIdx());
}

std::pair<int, int> QvAromaticTyper::PiOf(QvAtom* atom) const {
  const int idx = atom->GetIdx();
  // Outside a pass (a direct call) the table is empty: ask the atom.
  if (idx < 1 || idx >= static_cast<int>(pi_.size())) return atom->GetPIelectron();
  return pi_[idx];
}

int QvAromaticTyper::CountOpenNbrs(QvAtom* atom) const {
  int count = 0;
  for (QvBond* bond : atom->GetBondList()) {
    QvAtom* nbr = bond->GetNbrAtom(atom);
    if (nbr && !IsExcluded(nbr)) ++count;
  }
  return count;
}

void QvAromaticTyper::Clear() {
  excluded_.Clear();
  roots_.Clear();
  path_.Clear();
  done_.Clear();
  minSum_ = 0;
  maxSum_ = 0;
  firstBond_ = nullptr;
  pi_.clear();
  dist_.clear();
  numAtoms_ = 0;
  traverseCount_ = 0;
}

void QvAromaticTyper::AssignAromaticity(QvMol& mol) {
  Clear();
  int pos = 0;
  for (QvAtom* atom = mol.BeginAtom(pos); atom; atom = mol.NextAtom(pos))
    atom->UnsetFlag(QV_ATOM_AROMATIC);
  for (QvBond* bond = mol.BeginBond(pos); bond; bond = mol.NextBond(pos))
    bond->UnsetFlag(QV_BOND_AROMATIC);

  numAtoms_ = mol.GetNumAtom();
  if (numAtoms_ < 1) return;
  excluded_.Resize(numAtoms_);
  roots_.Resize(numAtoms_);
  done_.Resize(numAtoms_);

  // Each stage ends the pass early when nothing is left to search; pi_ is then still empty, so
  // PiOf falls back to asking the atom.
  if (!ExcludeNonAromaticAtom(mol)) return;
  if (!PropagateAromaticAtom(mol)) return;
  if (!SelectRootAtom(mol, true)) return;

  path_.Resize(numAtoms_);
  // Excluded atoms count as done; when every atom from index 1 to numAtoms_ is done, there is
  // nothing to search.
  done_ = excluded_;
  bool allDone = true;
  for (int i = 1; i <= numAtoms_ && allDone; ++i) allDone = done_.Test(i);
  if (allDone) return;

  // Pi pairs are read many times during the search; take them once.
  pi_.assign(static_cast<size_t>(numAtoms_) + 1, kNoPi);
  // The table is indexed by atom index from 1; excluded atoms keep {0, 0}, and the search never
  // steps onto them.
  for (QvAtom* atom = mol.BeginAtom(pos); atom; atom = mol.NextAtom(pos))
    if (!IsExcluded(atom)) pi_[atom->GetIdx()] = atom->GetPIelectron();

  // Each root gets a search of cycles of up to 14 atoms.
  for (QvAtom* atom = mol.BeginAtom(pos); atom; atom = mol.NextAtom(pos))
    if (roots_.Test(atom->GetIdx())) CheckAromaticity(atom, 14);
}

bool QvAromaticTyper::ExcludeNonAromaticAtom(QvMol& mol) {
  int pos = 0;
  int left = 0;
  for (QvAtom* atom = mol.BeginAtom(pos); atom; atom = mol.NextAtom(pos)) {
    if (!atom->IsInRing() || atom->GetImpVal() >= 4 || atom->GetHyb() == 1 || atom->IsMetal())
      excluded_.Set(atom->GetIdx());
    else
      ++left;
  }
  if (left == 0) return false;
  // Three- and four-membered rings are never aromatic here.
  for (QvRing* ring : mol.GetSSSR()) {
    // An atom of a small SSSR ring is excluded even when it also lies in a larger ring.
    if (!ring || ring->GetSize() >= 5) continue;
    for (QvAtom* atom : ring->GetAtoms())
      if (atom) excluded_.Set(atom->GetIdx());
  }
  for (QvAtom* atom = mol.BeginAtom(pos); atom; atom = mol.NextAtom(pos))
    if (!IsExcluded(atom)) return true;
  return false;
}

bool QvAromaticTyper::PropagateAromaticAtom(QvMol& mol) {
  int pos = 0;
  std::vector<QvAtom*> queue;
  for (QvAtom* start = mol.BeginAtom(pos); start; start = mol.NextAtom(pos)) {
    if (IsExcluded(start)) continue;
    queue.assign(1, start);
    // An atom with at most one open neighbour cannot lie on a cycle. Excluding it may leave that
    // neighbour with only one, so the neighbour is queued and the peeling runs on from there.
    for (size_t head = 0; head < queue.size(); ++head) {
      QvAtom* atom = queue[head];
      if (IsExcluded(atom)) continue;
      QvAtom* lastOpen = nullptr;
      int open = 0;
      for (QvBond* bond : atom->GetBondList()) {
        QvAtom* nbr = bond->GetNbrAtom(atom);
        if (nbr && !IsExcluded(nbr)) {
          ++open;
          lastOpen = nbr;
        }
      }
      if (open > 1) continue;
      excluded_.Set(atom->GetIdx());
      if (open == 1) queue.push_back(lastOpen);
    }
  }
  for (QvAtom* atom = mol.BeginAtom(pos); atom; atom = mol.NextAtom(pos))
    if (!IsExcluded(atom)) return true;
  return false;
}

bool QvAromaticTyper::SelectRootAtom(QvMol& mol, bool refine) {
  int pos = 0;
  for (QvBond* bond = mol.BeginBond(pos); bond; bond = mol.NextBond(pos)) {
    // Each bond flagged as a closure gives at most one root: its begin atom, or else its end atom.
    // A closure whose two ends are both excluded gives none.
    if (!bond->IsClosure()) continue;
    QvAtom* begin = bond->GetBeginAtom();
    QvAtom* end = bond->GetEndAtom();
    if (!begin || !end) continue;
    if (!IsExcluded(begin))
      roots_.Set(begin->GetIdx());
    else if (!IsExcluded(end))
      roots_.Set(end->GetIdx());
  }

  if (refine) {
    // A root on a fusion atom moves to an atom of a ring that has no root yet.
    const std::vector<QvRing*> rings = mol.GetSSSR();
    for (QvAtom* root = mol.BeginAtom(pos); root; root = mol.NextAtom(pos)) {
      if (!roots_.Test(root->GetIdx()) || CountOpenNbrs(root) <= 2) continue;
      for (QvRing* ring : rings) {
        if (!ring || !ring->IsAtomInRing(root)) continue;
        bool otherRoot = false;
        for (QvAtom* a : ring->GetAtoms())
          if (a && a != root && roots_.Test(a->GetIdx())) otherRoot = true;
        if (otherRoot) continue;
        for (QvAtom* a : ring->GetAtoms()) {
          // The new root must itself be able to take part in a cycle.
          if (!a || a == root || IsExcluded(a) || CountOpenNbrs(a) >= 3) continue;
          roots_.Reset(root->GetIdx());
          roots_.Set(a->GetIdx());
          break;
        }
        // Only the first SSSR ring that holds the root is tried; if that ring already has another
        // root, or none of its atoms qualifies, the root stays where it is.
        break;
      }
    }
  }
  return roots_.Any();
}

void QvAromaticTyper::CheckAromaticity(QvAtom* root, int maxLength) {
  if (!root) return;
  maxLength_ = maxLength;
  // Sized by the root's molecule as well: a direct call may come without a
  // pass over that molecule.
  int count = numAtoms_;
  if (root->GetMol()) count = std::max(count, root->GetMol()->GetNumAtom());
  excluded_.Resize(count);
  path_.Resize(count);
  done_.Resize(count);
  MeasureDistances(root, count);
  const std::pair<int, int> pi = PiOf(root);
  // The sums start with the root's pair; TraverseCycle adds each atom's pair on the way down and
  // takes it off again on return.
  minSum_ = pi.first;
  maxSum_ = pi.second;
  for (QvBond* bond : root->GetBondList()) {
    QvAtom* nbr = bond->GetNbrAtom(root);
    if (!nbr || IsExcluded(nbr)) continue;
    // firstBond_ lets the closure test check the bond pair that meets at the root; the root and
    // this first bond are marked when any cycle through that bond passes.
    firstBond_ = bond;
    // The neighbour gets depth 13, and a step onto a non-root atom needs a depth above 0, so the
    // longest cycle that can close holds 14 atoms, the root included.
    if (TraverseCycle(root, nbr, bond, maxLength_ - 1)) {
      done_.Set(root->GetIdx());
      root->SetFlag(QV_ATOM_AROMATIC);
      bond->SetFlag(QV_BOND_AROMATIC);
    }
  }
}

bool QvAromaticTyper::TraverseCycle(QvAtom* root, QvAtom* atom, QvBond* inBond, int depth) {
  ++traverseCount_;
  if (atom == root) {
    // The cycle has closed.
    if (parity_ == 0 && depth % 2 == 1) return false;
    // At the root, the closing bond and firstBond_ must pass the same test as any two consecutive
    // bonds.
    if (!CheckConsecutiveSingleBond(inBond, root, firstBond_)) return false;
    // Any count in the range works: six {1, 1} atoms give 6, and five {1, 1} atoms with one {1, 2}
    // atom give 6 to 7, where 6 passes. A count of 2 is refused.
    for (int v = minSum_; v <= maxSum_; ++v)
      if (v > 2 && v % 4 == 2) return true;
    return false;
  }
  if (depth <= 0) return false;
  // From here at most depth bonds lead back to the root; an atom farther
  // away than that cannot close a cycle (exact pruning, same cycles found).
  const int idx = atom->GetIdx();
  if (idx >= 0 && idx < static_cast<int>(dist_.size()) && dist_[static_cast<size_t>(idx)] > depth) return false;

  const std::pair<int, int> pi = PiOf(atom);
  minSum_ += pi.first;
  maxSum_ += pi.second;
  path_.Set(atom->GetIdx());
  bool found = false;
  for (QvBond* bond : atom->GetBondList()) {
    // The search does not stop at the first cycle it finds: every branch is tried, so every bond
    // on any accepted cycle gets marked.
    if (bond == inBond) continue;
    QvAtom* other = bond->GetNbrAtom(atom);
    if (!other || path_.Test(other->GetIdx()) || IsExcluded(other)) continue;
    if (CheckConsecutiveSingleBond(inBond, atom, bond) &&
        TraverseCycle(root, other, bond, depth - 1)) {
      // This also marks the closing bond: on the last atom, other is the root and the call returns
      // true.
      bond->SetFlag(QV_BOND_AROMATIC);
      found = true;
    }
  }
  path_.Reset(atom->GetIdx());
  minSum_ -= pi.first;
  maxSum_ -= pi.second;
  if (found) {
    done_.Set(atom->GetIdx());
    atom->SetFlag(QV_ATOM_AROMATIC);
  }
  return found;
}

void QvAromaticTyper::MeasureDistances(QvAtom* root, int count) {
  // Atoms not reached within maxLength_ bonds keep maxLength_ + 1, which is more than any depth,
  // so TraverseCycle prunes them.
  const int unreached = maxLength_ + 1;
  dist_.assign(static_cast<size_t>(count) + 1, unreached);
  auto slot = [this](const QvAtom* a) {
    const int idx = a->GetIdx();
    return (idx >= 1 && idx < static_cast<int>(dist_.size())) ? &dist_[static_cast<size_t>(idx)]
                                                              : nullptr;
  };
  if (int* rootSlot = slot(root)) {
    *rootSlot = 0;
  } else {
    // An empty table turns pruning off, because the index check in TraverseCycle then never
    // passes.
    dist_.clear();  // no pruning
    return;
  }
  std::vector<QvAtom*> queue(1, root);
  for (size_t head = 0; head < queue.size(); ++head) {
    QvAtom* atom = queue[head];
    const int d = *slot(atom);
    if (d + 1 >= unreached) continue;
    for (QvBond* bond : atom->GetBondList()) {
      QvAtom* nbr = bond->GetNbrAtom(atom);
      if (!nbr || IsExcluded(nbr) || !slot(nbr)) continue;
      int& nd = *slot(nbr);
      // The search is breadth-first, so the first distance set is the shortest one, counted over
      // non-excluded atoms only.
      if (nd <= d + 1) continue;
      nd = d + 1;
      queue.push_back(nbr);
    }
  }
}

bool QvAromaticTyper::CheckConsecutiveSingleBond(QvBond* b1, QvAtom* atom, QvBond* b2) {
  if (!b1 || !b2 || !atom) return false;
  // A double or aromatic bond on either side passes; two single bonds in a row pass only through a
  // nitrogen or through the listed oxygen, sulfur and selenium cases.
  if (b1->GetBO() != 1 || b2->GetBO() != 1) return true;
  return atom->GetAtomicNum() == 7 || atom->IsSp3Oxygen() || atom->IsSp3Sulfur() ||
         atom->IsSp2Sulfur() || atom->IsSp2Selenium();
}
