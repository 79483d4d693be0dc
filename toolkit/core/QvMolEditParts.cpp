// Fragments and distances of a molecule: fragment numbering, keeping the
// largest fragment, shortest bond paths and clash tests.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvVector.h"
#include "data/QvData.h"

namespace {

// Breadth-first fragments in the order of their lowest atom index: calls
// visit(atom, fragmentNumber) for every atom as it leaves the queue
// (fragments numbered from 1); returns the number of fragments.
template <class Visit>
int WalkFragments(QvMol& mol, Visit visit) {
  const int n = mol.GetNumAtom();
  std::vector<char> seen(n + 1, 0);
  std::vector<QvAtom*> queue;
  int fragments = 0, reached = 0;
  for (int i = 1; i <= n && reached < n; ++i) {
    QvAtom* root = mol.GetAtom(i);
    if (!root || seen[i]) continue;
    ++fragments;
    seen[i] = 1;
    queue.assign(1, root);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      QvAtom* atom = queue[head];
      ++reached;
      visit(atom, fragments);
      for (QvBond* bond : atom->GetBondList()) {
        QvAtom* nbr = bond->GetNbrAtom(atom);
        const int k = nbr ? nbr->GetIdx() : 0;
        if (k < 1 || k > n || seen[k] || mol.GetAtom(k) != nbr) continue;
        seen[k] = 1;
        queue.push_back(nbr);
      }
    }
  }
  return fragments;
}

}  // namespace

void QvMol::PerceiveFragment() {
  if (HasFlag(QV_MOL_FRAGMENTS)) return;
  SetFlag(QV_MOL_FRAGMENTS);
  SetNumSubs(WalkFragments(*this, [](QvAtom* atom, int part) { atom->SetPart(part); }));
}

void KeepLargestFragment(QvMol& mol) {
  std::vector<std::vector<QvAtom*>> fragments;
  WalkFragments(mol, [&fragments](QvAtom* atom, int part) {
    if (static_cast<int>(fragments.size()) < part) fragments.resize(part);
    fragments[part - 1].push_back(atom);
  });
  if (fragments.size() < 2) return;
  std::size_t keep = 0;
  for (std::size_t f = 1; f < fragments.size(); ++f)
    if (fragments[f].size() > fragments[keep].size()) keep = f;
  std::vector<QvAtom*> doomed;
  for (std::size_t f = 0; f < fragments.size(); ++f)
    if (f != keep) doomed.insert(doomed.end(), fragments[f].begin(), fragments[f].end());
  mol.DeleteAtoms(doomed);
}

int ShortestPathLength(QvAtom* a, QvAtom* b) {
  if (!a || !b || a == b || a->GetMol() != b->GetMol()) return 0;
  QvMol* mol = a->GetMol();
  if (mol && a->GetPart() != b->GetPart()) return 0;
  if (a->IsConnected(b)) return 1;
  // Breadth-first by layers; atoms are told apart by address, so free
  // atoms (no molecule) work too.
  std::vector<QvAtom*> layer{a}, next;
  std::unordered_set<const QvAtom*> seen{a};
  for (int length = 1; !layer.empty(); ++length) {
    next.clear();
    for (QvAtom* atom : layer) {
      for (QvBond* bond : atom->GetBondList()) {
        QvAtom* nbr = bond->GetNbrAtom(atom);
        if (!nbr || !seen.insert(nbr).second) continue;
        if (nbr == b) return length;
        next.push_back(nbr);
      }
    }
    layer.swap(next);
  }
  return 0;
}

bool InnerCollisionCheck(QvMol& mol) {
  const int n = mol.GetNumAtom();
  // Without a pair no radius is looked up (and no type perceived).
  if (n < 2) return false;
  std::vector<double> radius(n + 1, 0.0);
  for (int i = 1; i <= n; ++i)
    if (QvAtom* a = mol.GetAtom(i)) radius[i] = gFFVDWTable.GetVDWRadius(a->GetType());
  for (int i = 1; i <= n; ++i) {
    QvAtom* a = mol.GetAtom(i);
    if (!a) continue;
    for (int j = i + 1; j <= n; ++j) {
      QvAtom* b = mol.GetAtom(j);
      if (!b) continue;
      const double limit = radius[i] + radius[j] - VDW_BUMP_RANGE;
      if (Distance(a->GetXYZ(), b->GetXYZ()) <= limit && ShortestPathLength(a, b) > 3) return true;
    }
  }
  return false;
}

bool OuterCollisionCheck(QvMol& a, QvMol& b) {
  const double limit2 = COLLISION_DIST * COLLISION_DIST;
  for (int i = 1; i <= a.GetNumAtom(); ++i) {
    QvAtom* x = a.GetAtom(i);
    if (!x || x->IsHydrogen()) continue;
    for (int j = 1; j <= b.GetNumAtom(); ++j) {
      QvAtom* y = b.GetAtom(j);
      if (y && !y->IsHydrogen() && Distance2(x->GetXYZ(), y->GetXYZ()) < limit2) return true;
    }
  }
  return false;
}
