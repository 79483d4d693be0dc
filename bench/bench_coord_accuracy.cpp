// Accuracy report of perception from coordinates against the SD corpus: the
// share of molecules whose connectivity is exactly right and of those whose
// bond orders match (aromatic systems compared by the double bonds each atom
// holds in them), with every class of failure counted; RDKit's bonds from
// coordinates beside them when the truth file carries them.
//
//   /usr/bin/python3 tools/make_coord_truth.py build/corpus/sdf/ligands_3d.sdf build/coord_truth.txt
//   build-bench/bench_coord_accuracy [build/coord_truth.txt]
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../tests/support/CoordTruth.h"
#include "data/QvData.h"

namespace {

using qvtest::TruthBond;
using qvtest::TruthMol;

std::string PairName(const TruthMol& m, int i, int j) {
  std::string a = gElementalTable.GetSymbol(m.atoms[i - 1].z);
  std::string b = gElementalTable.GetSymbol(m.atoms[j - 1].z);
  if (b < a) std::swap(a, b);
  return a + "-" + b;
}

struct Tally {
  int molecules = 0;
  int connectivityExact = 0;
  int ordersExact = 0;
  // Failure class -> molecules showing it (a molecule counts once per class).
  std::map<std::string, int> failures;
  std::vector<std::string> wrongConnectivity;  // molecule names

  void Add(const TruthMol& m, const std::vector<TruthBond>& got, bool hasOrders) {
    ++molecules;
    std::set<std::string> classes;
    const auto diff = qvtest::CompareConnectivity(m.truth, got);
    for (const auto& [i, j] : diff.missing) classes.insert("missing bond " + PairName(m, i, j));
    for (const auto& [i, j] : diff.extra) classes.insert("extra bond " + PairName(m, i, j));
    if (!diff.exact()) wrongConnectivity.push_back(m.name);
    if (diff.exact()) {
      ++connectivityExact;
      if (hasOrders) {
        const auto wrong =
            qvtest::CompareOrders(m.truth, got, static_cast<int>(m.atoms.size()));
        if (wrong.empty()) ++ordersExact;
        for (const auto& [b, found] : wrong)
          classes.insert(b.aromatic ? "aromatic system " + PairName(m, b.i, b.j)
                                    : "order " + PairName(m, b.i, b.j) + " " +
                                          std::to_string(b.order) + " found " +
                                          std::to_string(found));
      }
    }
    for (const std::string& c : classes) ++failures[c];
  }

  void Print(const std::string& title, bool hasOrders) const {
    auto pct = [this](int n) { return molecules ? 100.0 * n / molecules : 0.0; };
    std::cout << title << ": " << molecules << " molecules\n"
              << std::fixed << std::setprecision(2) << "  connectivity exact: "
              << connectivityExact << " (" << pct(connectivityExact) << " %)\n";
    if (hasOrders)
      std::cout << "  bond orders exact:  " << ordersExact << " (" << pct(ordersExact) << " %)\n";
    std::multimap<int, std::string, std::greater<int>> byCount;
    for (const auto& [c, n] : failures) byCount.emplace(n, c);
    std::cout << "  connectivity wrong in:";
    for (const std::string& n : wrongConnectivity) std::cout << " " << n;
    std::cout << "\n  failure classes (molecules):\n";
    for (const auto& [n, c] : byCount) std::cout << "    " << n << "  " << c << "\n";
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : std::string(QV_SOURCE_DIR) + "/build/coord_truth.txt";
  const std::vector<TruthMol> mols = qvtest::ReadCoordTruth(path);
  if (mols.empty()) {
    std::cerr << "no molecules in " << path << " (see the header of this file)\n";
    return 1;
  }
  Tally ours;
  Tally rdkit;
  bool rdkitSeen = false;
  bool rdkitOrders = false;
  for (const TruthMol& m : mols) {
    ours.Add(m, qvtest::PerceiveFromCoordinates(m), true);
    if (!m.rdkit.empty()) {
      rdkitSeen = true;
      rdkitOrders = rdkitOrders || m.rdkitOrders;
      rdkit.Add(m, m.rdkit, m.rdkitOrders);
    }
  }
  ours.Print("Quorvix (HandlePDB, Kekulize)", true);
  if (rdkitSeen)
    rdkit.Print("RDKit rdDetermineBonds", rdkitOrders);
  else
    std::cout << "RDKit rdDetermineBonds: not in this RDKit build, no comparison\n";
  return 0;
}
