// Connectivity from coordinates on real structures: the cell-list pair
// search against the plain loop over all pairs, which it must match bond for
// bond. The largest structure is the solvated protein of the benchmark
// corpus (build/corpus, from ../shared/tools/build_corpus.py --only pdb) when
// present; the real PDB entries of ../shared/data otherwise.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/PdbAtomLoader.h"
#include "core/QvMol.h"
#include "core/QvVector.h"
#include "perception/QvCoordPerception.h"

namespace {

namespace fs = std::filesystem;

// The plain loop over all pairs (the same rule, the same order).
void AddBondsByPlainLoop(QvMol& mol) {
  const int n = mol.GetNumAtom();
  std::vector<QvAtom*> atoms(n);
  std::vector<double> radii(n);
  for (int i = 0; i < n; ++i) {
    atoms[i] = mol.GetAtom(i + 1);
    radii[i] = atoms[i]->GetCovRad();
  }
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      if (!SameAltLocGroup(atoms[i], atoms[j])) continue;
      const double d = Distance(atoms[i]->GetXYZ(), atoms[j]->GetXYZ());
      if (d > 0.1 && d < radii[i] + radii[j] + 0.4 && !atoms[i]->IsConnected(atoms[j]))
        mol.AddBond(i + 1, j + 1, 1, 0);
    }
}

struct Structure {
  std::string name;
  std::unique_ptr<QvMol> mol;
};

std::vector<Structure>& Structures() {
  static std::vector<Structure> list;
  return list;
}

void Load(const fs::path& path) {
  auto mol = qvtest::LoadPdbAtoms(path.string());
  if (mol && mol->GetNumAtom() > 0)
    Structures().push_back({path.filename().string(), std::move(mol)});
}

template <void (*Pairs)(QvMol&)>
void BM_Connectivity(benchmark::State& state, const QvMol* source) {
  long bonds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto mol = std::make_unique<QvMol>();
    mol->Clone(*source);
    state.ResumeTiming();
    Pairs(*mol);
    bonds = mol->BondCount();
    benchmark::DoNotOptimize(bonds);
    state.PauseTiming();
    mol.reset();
    state.ResumeTiming();
  }
  state.counters["atoms"] = source->GetNumAtom();
  state.counters["bonds"] = static_cast<double>(bonds);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path corpus = fs::path(QV_SOURCE_DIR) / "build" / "corpus" / "pdb";
  for (const char* name : {"large_1tw7_solvated.pdb", "large_6zu5_protein.pdb"})
    if (fs::exists(corpus / name)) Load(corpus / name);
  const fs::path real = fs::path(QV_SHARED_DIR) / "data" / "pdb-real" / "pdb";
  for (const char* name : {"4pjt.pdb", "1het.pdb"})
    if (fs::exists(real / name)) Load(real / name);
  if (Structures().empty()) {
    std::cerr << "no structures found under " << corpus << " or " << real << "\n";
    return 0;
  }
  for (const Structure& s : Structures()) {
    benchmark::RegisterBenchmark(("cell_list/" + s.name).c_str(),
                                 BM_Connectivity<AddBondsByDistance>, s.mol.get())
        ->Unit(benchmark::kMillisecond);
    // The plain loop is quadratic: one timed run is enough on large inputs.
    benchmark::RegisterBenchmark(("plain_loop/" + s.name).c_str(),
                                 BM_Connectivity<AddBondsByPlainLoop>, s.mol.get())
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
