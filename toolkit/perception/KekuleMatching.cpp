// Perfect matching over a ring system's aromatic bonds (Edmonds' blossom
// algorithm with augmenting paths).
#include "perception/KekuleMatching.h"

// Vertices are the state-1 atoms in the order of `atoms`; vertexOf maps an atom index to its
// vertex number, or -1 for an atom that is not a vertex.
QvKekuleMatcher::QvKekuleMatcher(const std::vector<QvAtom*>& atoms, const std::vector<int>& state) {
  std::vector<int> vertexOf(state.size(), -1);
  for (QvAtom* a : atoms) {
    const size_t idx = a->GetIdx();
    if (idx < state.size() && state[idx] == 1) {
      vertexOf[idx] = static_cast<int>(atoms_.size());
      atoms_.push_back(a);
    }
  }
  const size_t n = atoms_.size();
  adj_.resize(n);
  for (size_t v = 0; v < n; ++v) {
    for (QvBond* bond : atoms_[v]->GetBondList()) {
      if (bond->GetBO() != qv_kekule::kAromaticOrder) continue;
      QvAtom* other = qv_kekule::OtherEnd(bond, atoms_[v]);
      const size_t oi = other ? other->GetIdx() : 0;
      // A missing other end gives index 0, which is skipped along with indices past the table and
      // atoms that are not vertices; each bond between two vertices ends up listed from both of
      // its ends.
      if (oi == 0 || oi >= vertexOf.size() || vertexOf[oi] < 0) continue;
      adj_[v].push_back({vertexOf[oi], bond});
    }
  }
}

bool QvKekuleMatcher::Match(std::vector<QvBond*>& bonds) {
  return Match(std::vector<char>(atoms_.size(), 1), bonds);
}

// Inactive vertices are never reached: every edge to one is skipped, so
// their base, parent and mate stay as initialised and no blossom holds them.
// Active vertices keep their relative order, hence the same search.
bool QvKekuleMatcher::Match(const std::vector<char>& active, std::vector<QvBond*>& bonds) {
  const int n = static_cast<int>(atoms_.size());
  active_ = active;
  active_.resize(atoms_.size(), 0);
  mate_.assign(n, -1);
  // Each free active vertex takes its first free active neighbour, so fewer free vertices are left
  // for the blossom search.
  for (int v = 0; v < n; ++v) {  // greedy start
    if (!active_[v] || mate_[v] != -1) continue;
    for (const Edge& e : adj_[v]) {
      if (active_[e.to] && mate_[e.to] == -1) {
        mate_[v] = e.to;
        mate_[e.to] = v;
        break;
      }
    }
  }
  for (int v = 0; v < n; ++v) {
    if (!active_[v] || mate_[v] != -1) continue;
    int end = FindAugmentingPath(v);
    // A free vertex with no augmenting path means no perfect matching exists, so the whole call
    // fails.
    if (end < 0) return false;
    while (end != -1) {  // flip the path
      // Each parent is matched to the current end and its old mate becomes the next end; the walk
      // stops at the free root. For root r, pair a=b and free t with parent[t]=b and parent[a]=r,
      // t-b and a-r become matched.
      const int pv = parent_[end];
      const int next = mate_[pv];
      mate_[end] = pv;
      mate_[pv] = end;
      end = next;
    }
  }
  bonds.clear();
  for (int v = 0; v < n; ++v) {
    for (const Edge& e : adj_[v])
      if (e.to > v && mate_[v] == e.to) bonds.push_back(e.bond);
  }
  return true;
}

int QvKekuleMatcher::CommonBase(int a, int b) {
  // Marks every base on the way from a up to its root, then walks up from b to the first marked
  // base.
  std::vector<char> seen(atoms_.size(), 0);
  while (true) {
    a = base_[a];
    seen[a] = 1;
    if (mate_[a] == -1) break;
    a = parent_[mate_[a]];
  }
  while (true) {
    b = base_[b];
    if (seen[b]) return b;
    b = parent_[mate_[b]];
  }
}

void QvKekuleMatcher::MarkBlossom(int v, int b, int child) {
  // Flags the bases of each matched pair between v and base b and points parents across the new
  // edge, so a path through the contracted blossom can be unwound from either side.
  while (base_[v] != b) {
    inBlossom_[base_[v]] = 1;
    inBlossom_[base_[mate_[v]]] = 1;
    parent_[v] = child;
    child = mate_[v];
    v = parent_[mate_[v]];
  }
}

int QvKekuleMatcher::FindAugmentingPath(int root) {
  const size_t n = atoms_.size();
  used_.assign(n, 0);
  parent_.assign(n, -1);
  base_.resize(n);
  for (size_t i = 0; i < n; ++i) base_[i] = static_cast<int>(i);
  used_[root] = 1;
  std::vector<int> queue(1, root);
  for (size_t head = 0; head < queue.size(); ++head) {
    const int v = queue[head];
    for (const Edge& e : adj_[v]) {
      const int to = e.to;
      if (!active_[to] || base_[v] == base_[to] || mate_[v] == to) continue;
      // Both ends are outer here, so the edge closes an odd cycle; it is contracted onto its
      // common base, and its inner vertices are queued as outer.
      if (to == root || (mate_[to] != -1 && parent_[mate_[to]] != -1)) {
        const int b = CommonBase(v, to);
        inBlossom_.assign(n, 0);
        MarkBlossom(v, b, to);
        MarkBlossom(to, b, v);
        for (size_t i = 0; i < n; ++i) {
          if (!inBlossom_[base_[i]]) continue;
          base_[i] = b;
          if (!used_[i]) {
            used_[i] = 1;
            queue.push_back(static_cast<int>(i));
          }
        }
      } else if (parent_[to] == -1) {
        parent_[to] = v;
        if (mate_[to] == -1) return to;
        const int next = mate_[to];
        used_[next] = 1;
        queue.push_back(next);
      }
    }
  }
  return -1;
}
