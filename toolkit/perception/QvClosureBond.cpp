// Ring-closure bonds: the bonds left outside a breadth-first spanning forest
// of the molecule, one per independent ring.
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"

// Each unvisited atom, in index order, roots a breadth-first search; a bond that first reaches an
// atom joins the tree, and every other bond becomes a closure. A lone six-membered ring has six
// bonds, five in the tree, so exactly one closure.
void QvMol::PerceiveClosureBond() {
  if (HasFlag(QV_MOL_CLOSURE_BONDS)) return;
  SetFlag(QV_MOL_CLOSURE_BONDS);
  const int nAtoms = GetNumAtom();
  const int nBonds = BondCount();
  QvBitVec visited(nAtoms + 1);
  QvBitVec tree(nBonds + 1);
  int seen = 0;
  std::vector<QvAtom*> queue;
  // Roots stop once every atom has been reached.
  for (int i = 1; i <= nAtoms && seen < nAtoms; ++i) {
    QvAtom* root = GetAtom(i);
    if (!root || visited.Test(i)) continue;
    visited.Set(i);
    ++seen;
    queue.assign(1, root);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      QvAtom* atom = queue[head];
      for (QvBond* bond : atom->GetBondList()) {
        QvAtom* nbr = bond->GetNbrAtom(atom);
        const int n = nbr ? nbr->GetIdx() : 0;
        // An out-of-range neighbour is skipped, so its bond never joins the tree.
        if (n < 1 || n > nAtoms || visited.Test(n)) continue;
        visited.Set(n);
        ++seen;
        if (bond->GetIdx() >= 1 && bond->GetIdx() <= nBonds) tree.Set(bond->GetIdx());
        queue.push_back(nbr);
      }
    }
  }
  for (int i = 1; i <= nBonds; ++i) {
    QvBond* bond = GetBond(i);
    if (!bond) continue;
    // The marks describe the current graph, not an earlier one.
    bond->UnsetFlag(QV_BOND_CLOSURE);
    if (!tree.Test(i)) bond->SetFlag(QV_BOND_CLOSURE);
  }
}

// Without the mark, the owner's pass may run first, then the flag is read again.
bool QvBond::IsClosure() {
  if (HasFlag(QV_BOND_CLOSURE)) return true;
  if (NeedsPerception(QV_MOL_CLOSURE_BONDS)) owner_->PerceiveClosureBond();
  return HasFlag(QV_BOND_CLOSURE);
}

// Each call may start closure perception through IsClosure.
bool QvAtom::IsInClosureBond() {
  for (QvBond* bond : GetBondList())
    if (bond->IsClosure()) return true;
  return false;
}
