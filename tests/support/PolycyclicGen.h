// Test and benchmark helper: all-carbon polycyclic aromatic molecules built
// from sets of hexagons of the honeycomb lattice (acenes, phenacenes, compact
// patches, random growths), plus an independent perfect-matching test that
// says whether such a skeleton has a Kekule structure at all.
//
// Header-only and free of GoogleTest, so bench/ programs can include it.
//
// Lattice: points (i, j) of a triangular lattice; the points with
// (i - j) divisible by 3 are hexagon centres, all others are carbons. A
// hexagon with axial coordinates (q, r) has its centre at (2q + r, r - q) and
// its six corners at the centre's six lattice neighbours.
#ifndef QV_TESTS_SUPPORT_POLYCYCLICGEN_H
#define QV_TESTS_SUPPORT_POLYCYCLICGEN_H

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/QvMol.h"

namespace qvtest {

struct HexCell {
  int q = 0;
  int r = 0;
  bool operator<(const HexCell& o) const { return q != o.q ? q < o.q : r < o.r; }
  bool operator==(const HexCell& o) const { return q == o.q && r == o.r; }
};

// Carbon skeleton: atoms 1..numCarbons, bonds as 1-based pairs.
struct PolycyclicGraph {
  std::string name;
  int numCarbons = 0;
  std::vector<std::pair<int, int>> bonds;
  int numRings = 0;
};

// The six hexagons sharing an edge with (q, r).
inline std::vector<HexCell> HexNeighbours(const HexCell& c) {
  return {{c.q + 1, c.r}, {c.q - 1, c.r},     {c.q, c.r + 1},
          {c.q, c.r - 1}, {c.q + 1, c.r - 1}, {c.q - 1, c.r + 1}};
}

inline PolycyclicGraph HexagonGraph(const std::string& name, const std::vector<HexCell>& cells) {
  // Corner offsets in cyclic order, so consecutive corners are bonded.
  static const int kCorner[6][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}};
  PolycyclicGraph g;
  g.name = name;
  std::map<std::pair<int, int>, int> index;
  std::set<std::pair<int, int>> seen;
  for (const HexCell& c : cells) {
    const int ci = 2 * c.q + c.r;
    const int cj = c.r - c.q;
    int ids[6];
    for (int k = 0; k < 6; ++k) {
      const std::pair<int, int> p{ci + kCorner[k][0], cj + kCorner[k][1]};
      auto it = index.find(p);
      if (it == index.end()) it = index.emplace(p, ++g.numCarbons).first;
      ids[k] = it->second;
    }
    for (int k = 0; k < 6; ++k) {
      const int a = ids[k];
      const int b = ids[(k + 1) % 6];
      const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
      if (seen.insert(key).second) g.bonds.emplace_back(a, b);
    }
  }
  g.numRings = static_cast<int>(cells.size());
  return g;
}

// n hexagons in a row (acene) or in a zigzag row (phenacene).
inline std::vector<HexCell> AceneCells(int n) {
  std::vector<HexCell> cells;
  for (int i = 0; i < n; ++i) cells.push_back({i, 0});
  return cells;
}
inline std::vector<HexCell> PhenaceneCells(int n) {
  // Steps alternate between two directions 60 degrees apart.
  std::vector<HexCell> cells;
  for (int i = 0; i < n; ++i) cells.push_back({(i + 1) / 2, i / 2});
  return cells;
}

// The first n hexagons of a spiral around (0, 0): the most compact patch
// (7 give coronene, 19 circumcoronene).
inline std::vector<HexCell> CompactCells(int n) {
  std::vector<HexCell> cells;
  std::set<HexCell> have;
  auto add = [&](const HexCell& c) {
    if (static_cast<int>(cells.size()) < n && have.insert(c).second) cells.push_back(c);
  };
  add({0, 0});
  // Walk each shell from its corner (-ring, ring) along the six directions.
  static const int kDir[6][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}};
  for (int ring = 1; static_cast<int>(cells.size()) < n; ++ring) {
    HexCell c{-ring, ring};
    for (int side = 0; side < 6; ++side) {
      for (int step = 0; step < ring; ++step) {
        add(c);
        c.q += kDir[side][0];
        c.r += kDir[side][1];
      }
    }
  }
  return cells;
}

// Small deterministic generator (64-bit linear congruential).
class GenRandom {
 public:
  explicit GenRandom(uint64_t seed) : state_(seed * 2862933555777941757ULL + 3037000493ULL) {}
  // 0 <= value < n
  int Below(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(n));
  }

 private:
  uint64_t state_;
};

// n hexagons grown at random from (0, 0): each step adds a free neighbour of
// a random member. With branched false only hexagons touching exactly one
// member are added (catacondensed chains and trees, no internal carbons).
inline std::vector<HexCell> RandomCells(uint64_t seed, int n, bool branched) {
  GenRandom rnd(seed);
  std::vector<HexCell> cells{{0, 0}};
  std::set<HexCell> have(cells.begin(), cells.end());
  int guard = 0;
  while (static_cast<int>(cells.size()) < n && guard++ < 100000) {
    const HexCell base = cells[static_cast<size_t>(rnd.Below(static_cast<int>(cells.size())))];
    const std::vector<HexCell> nbrs = HexNeighbours(base);
    const HexCell c = nbrs[static_cast<size_t>(rnd.Below(6))];
    if (have.count(c)) continue;
    if (!branched) {
      int touching = 0;
      for (const HexCell& d : HexNeighbours(c)) touching += static_cast<int>(have.count(d));
      if (touching != 1) continue;
    }
    have.insert(c);
    cells.push_back(c);
  }
  return cells;
}

// Whether the skeleton has a perfect matching (a Kekule structure), by
// augmenting paths over the two colour classes of the honeycomb.
inline bool HasPerfectMatching(const PolycyclicGraph& g) {
  if (g.numCarbons % 2 != 0) return false;
  std::vector<std::vector<int>> adj(static_cast<size_t>(g.numCarbons) + 1);
  for (const auto& b : g.bonds) {
    adj[static_cast<size_t>(b.first)].push_back(b.second);
    adj[static_cast<size_t>(b.second)].push_back(b.first);
  }
  // Two-colour the graph; an odd cycle would make it non-bipartite.
  std::vector<int> colour(adj.size(), -1);
  for (int s = 1; s <= g.numCarbons; ++s) {
    if (colour[static_cast<size_t>(s)] >= 0) continue;
    colour[static_cast<size_t>(s)] = 0;
    std::vector<int> stack{s};
    while (!stack.empty()) {
      const int v = stack.back();
      stack.pop_back();
      for (int w : adj[static_cast<size_t>(v)]) {
        if (colour[static_cast<size_t>(w)] < 0) {
          colour[static_cast<size_t>(w)] = 1 - colour[static_cast<size_t>(v)];
          stack.push_back(w);
        } else if (colour[static_cast<size_t>(w)] == colour[static_cast<size_t>(v)]) {
          return false;
        }
      }
    }
  }
  std::vector<int> mate(adj.size(), 0);
  std::vector<int> seen(adj.size(), 0);
  int stamp = 0;
  // Depth of an augmenting path is bounded by the atom count; recursion is
  // fine for the sizes generated here (a few hundred atoms).
  struct Aug {
    std::vector<std::vector<int>>& adj;
    std::vector<int>& mate;
    std::vector<int>& seen;
    int& stamp;
    bool Run(int v) {
      for (int w : adj[static_cast<size_t>(v)]) {
        if (seen[static_cast<size_t>(w)] == stamp) continue;
        seen[static_cast<size_t>(w)] = stamp;
        if (mate[static_cast<size_t>(w)] == 0 || Run(mate[static_cast<size_t>(w)])) {
          mate[static_cast<size_t>(w)] = v;
          mate[static_cast<size_t>(v)] = w;
          return true;
        }
      }
      return false;
    }
  } aug{adj, mate, seen, stamp};
  for (int v = 1; v <= g.numCarbons; ++v) {
    if (colour[static_cast<size_t>(v)] != 0 || mate[static_cast<size_t>(v)] != 0) continue;
    ++stamp;
    if (!aug.Run(v)) return false;
  }
  for (int v = 1; v <= g.numCarbons; ++v)
    if (mate[static_cast<size_t>(v)] == 0) return false;
  return true;
}

// The molecule: carbons 1..numCarbons bonded with order 5 (aromatic, as a
// file gives them), then, with hydrogens, one hydrogen on every carbon that
// has two carbon neighbours. Connectivity is marked known.
inline std::unique_ptr<QvMol> BuildPolycyclic(const PolycyclicGraph& g, bool hydrogens) {
  auto mol = std::make_unique<QvMol>();
  mol->SetName(g.name);
  for (int i = 0; i < g.numCarbons; ++i) mol->NewAtom()->SetAtomicNum(6);
  std::vector<int> degree(static_cast<size_t>(g.numCarbons) + 1, 0);
  for (const auto& b : g.bonds) {
    mol->AddBond(b.first, b.second, 5);
    ++degree[static_cast<size_t>(b.first)];
    ++degree[static_cast<size_t>(b.second)];
  }
  if (hydrogens) {
    for (int i = 1; i <= g.numCarbons; ++i) {
      if (degree[static_cast<size_t>(i)] != 2) continue;
      QvAtom* h = mol->NewAtom();
      h->SetAtomicNum(1);
      mol->AddBond(i, h->GetIdx(), 1);
    }
  }
  mol->SetFlag(QV_MOL_CONNECTIVITY);
  return mol;
}

}  // namespace qvtest

#endif
