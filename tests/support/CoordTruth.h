// Test and benchmark helper: the bond truth written by
// tools/make_coord_truth.py (atoms with coordinates, true bonds with Kekule
// orders and aromatic marks, and RDKit's bonds determined from coordinates),
// and the comparisons of the accuracy report: exact connectivity, and bond
// orders with aromatic systems compared by the double bonds each atom holds
// inside them (any Kekule form of a system matches any other).
#ifndef QV_TESTS_SUPPORT_COORDTRUTH_H
#define QV_TESTS_SUPPORT_COORDTRUTH_H

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"

namespace qvtest {

struct TruthAtom {
  int z = 0;
  double x = 0, y = 0, z3 = 0;
};

struct TruthBond {
  int i = 0, j = 0;  // 1-based, i < j
  int order = 1;
  bool aromatic = false;
};

struct TruthMol {
  std::string name;
  std::vector<TruthAtom> atoms;
  std::vector<TruthBond> truth;
  std::vector<TruthBond> rdkit;  // determined bonds (orders when rdkitOrders)
  bool rdkitOrders = false;
};

inline TruthBond Ordered(int i, int j, int order, bool aromatic = false) {
  return {std::min(i, j), std::max(i, j), order, aromatic};
}

// Reads every molecule of a truth file; empty when it cannot be opened.
inline std::vector<TruthMol> ReadCoordTruth(const std::string& path) {
  std::vector<TruthMol> mols;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string tag;
    f >> tag;
    if (tag == "MOL") {
      mols.emplace_back();
      f >> mols.back().name;
      continue;
    }
    if (mols.empty()) continue;
    TruthMol& m = mols.back();
    int i = 0, j = 0, order = 1, arom = 0;
    if (tag == "A") {
      TruthAtom a;
      f >> a.z >> a.x >> a.y >> a.z3;
      m.atoms.push_back(a);
    } else if (tag == "T" && (f >> i >> j >> order >> arom)) {
      m.truth.push_back(Ordered(i, j, order, arom != 0));
    } else if (tag == "R" && (f >> i >> j >> order)) {
      m.rdkit.push_back(Ordered(i, j, order));
      m.rdkitOrders = true;
    } else if (tag == "RC" && (f >> i >> j)) {
      m.rdkit.push_back(Ordered(i, j, 0));
    }
  }
  return mols;
}

// The atoms of a truth molecule, without bonds, flags 0.
inline std::unique_ptr<QvMol> BareMol(const TruthMol& t) {
  auto mol = std::make_unique<QvMol>();
  mol->SetName(t.name);
  for (const TruthAtom& a : t.atoms) {
    QvAtom* atom = mol->NewAtom();
    atom->SetAtomicNum(a.z);
    atom->SetXYZ(a.x, a.y, a.z3);
  }
  return mol;
}

// The bonds of a molecule (orders as stored) in the truth layout.
inline std::vector<TruthBond> BondsOf(const QvMol& mol) {
  std::vector<TruthBond> out;
  int pos = 0;
  for (QvBond* b = mol.BeginBond(pos); b; b = mol.NextBond(pos))
    out.push_back(Ordered(b->GetBeginAtomIdx(), b->GetEndAtomIdx(), b->GetBO()));
  return out;
}

using PairKey = std::pair<int, int>;

inline std::map<PairKey, int> PairMap(const std::vector<TruthBond>& bonds) {
  std::map<PairKey, int> m;
  for (const TruthBond& b : bonds) m[{b.i, b.j}] = b.order;
  return m;
}

// Pairs bonded in `got` but not in `truth` (extra) and the other way round
// (missing).
struct ConnectivityDiff {
  std::vector<PairKey> extra, missing;
  bool exact() const { return extra.empty() && missing.empty(); }
};

inline ConnectivityDiff CompareConnectivity(const std::vector<TruthBond>& truth,
                                            const std::vector<TruthBond>& got) {
  const auto t = PairMap(truth);
  const auto g = PairMap(got);
  ConnectivityDiff d;
  for (const auto& [k, o] : g)
    if (!t.count(k)) d.extra.push_back(k);
  for (const auto& [k, o] : t)
    if (!g.count(k)) d.missing.push_back(k);
  return d;
}

// Bonds whose order disagrees: non-aromatic bonds by exact order; aromatic
// bonds (true aromatic marks) must be single or double and every atom must
// hold as many double bonds inside the aromatic bonds as in the truth.
// Needs exact connectivity. Each entry: the true bond and the order found.
inline std::vector<std::pair<TruthBond, int>> CompareOrders(const std::vector<TruthBond>& truth,
                                                            const std::vector<TruthBond>& got,
                                                            int atomCount) {
  const auto g = PairMap(got);
  std::vector<std::pair<TruthBond, int>> wrong;
  std::vector<int> trueDoubles(atomCount + 1, 0), gotDoubles(atomCount + 1, 0);
  for (const TruthBond& b : truth) {
    const auto it = g.find({b.i, b.j});
    const int found = it == g.end() ? 0 : it->second;
    if (!b.aromatic) {
      if (found != b.order) wrong.push_back({b, found});
      continue;
    }
    if (found != 1 && found != 2) wrong.push_back({b, found});
    if (b.order == 2) ++trueDoubles[b.i], ++trueDoubles[b.j];
    if (found == 2) ++gotDoubles[b.i], ++gotDoubles[b.j];
  }
  for (const TruthBond& b : truth)
    if (b.aromatic && (trueDoubles[b.i] != gotDoubles[b.i] || trueDoubles[b.j] != gotDoubles[b.j]))
      if (std::none_of(wrong.begin(), wrong.end(), [&b](const auto& w) {
            return w.first.i == b.i && w.first.j == b.j;
          }))
        wrong.push_back({b, g.count({b.i, b.j}) ? g.at({b.i, b.j}) : 0});
  return wrong;
}

// Bonds of the molecule after the whole pipeline and Kekulization.
inline std::vector<TruthBond> PerceiveFromCoordinates(const TruthMol& t) {
  auto mol = BareMol(t);
  mol->HandlePDB();
  mol->Kekulize();
  return BondsOf(*mol);
}

}  // namespace qvtest

#endif
