// Aromaticity and Kekulization of generated polycyclic aromatic molecules
// (acenes, phenacenes, compact patches and random fusions of 1 to 30
// hexagons, hydrogens explicit), in molecules per second. Each iteration
// builds the molecule afresh, since both passes run once per molecule;
// BM_BuildOnly gives the building cost to subtract.
#include <benchmark/benchmark.h>

#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "../tests/support/PolycyclicGen.h"
#include "core/QvMol.h"
#include "perception/QvAromatic.h"

namespace {

using qvtest::PolycyclicGraph;

// Molecules with 4n pi electrons get the Hueckel warning on every run; the
// log's console stream (std::clog) is muted while benchmarks run. The
// messages are still built, as they are part of the cost.
class QuietLog {
 public:
  QuietLog() : saved_(std::clog.rdbuf(&sink_)) {}
  ~QuietLog() { std::clog.rdbuf(saved_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  struct Sink : std::streambuf {
    int overflow(int c) override { return c; }
  } sink_;
  std::streambuf* saved_;
};

// The first random fusion of the given size that has a Kekule structure.
PolycyclicGraph KekuleanRandom(int rings) {
  for (uint64_t seed = 1;; ++seed) {
    PolycyclicGraph g = qvtest::HexagonGraph("random", qvtest::RandomCells(seed, rings, true));
    if (qvtest::HasPerfectMatching(g)) return g;
  }
}

// The generated set: every skeleton with a Kekule structure.
const std::vector<PolycyclicGraph>& Library() {
  static const std::vector<PolycyclicGraph> library = [] {
    std::vector<PolycyclicGraph> out;
    auto keep = [&out](const PolycyclicGraph& g) {
      if (qvtest::HasPerfectMatching(g)) out.push_back(g);
    };
    for (int n = 1; n <= 30; ++n) {
      keep(qvtest::HexagonGraph("acene" + std::to_string(n), qvtest::AceneCells(n)));
      keep(qvtest::HexagonGraph("phenacene" + std::to_string(n), qvtest::PhenaceneCells(n)));
      keep(qvtest::HexagonGraph("compact" + std::to_string(n), qvtest::CompactCells(n)));
    }
    for (int seed = 1; seed <= 200; ++seed) {
      const int rings = 2 + seed % 29;
      keep(qvtest::HexagonGraph("chain" + std::to_string(seed),
                                qvtest::RandomCells(static_cast<uint64_t>(seed), rings, false)));
      keep(qvtest::HexagonGraph("branched" + std::to_string(seed),
                                qvtest::RandomCells(static_cast<uint64_t>(seed), rings, true)));
    }
    return out;
  }();
  return library;
}

// The library member whose cycle search on aromatic-bond input makes the
// most steps (the exponential part of the search is bounded by the 14-atom
// cycle limit, so this is the densest patch).
const PolycyclicGraph& WorstCase() {
  static const PolycyclicGraph* worst = [] {
    QuietLog quiet;
    const PolycyclicGraph* best = nullptr;
    long most = -1;
    for (const PolycyclicGraph& g : Library()) {
      auto mol = qvtest::BuildPolycyclic(g, true);
      mol->PerceiveAromaticity();
      if (gAromaticTyper.GetTraverseCount() > most) {
        most = gAromaticTyper.GetTraverseCount();
        best = &g;
      }
    }
    return best;
  }();
  return *worst;
}

void SetCounters(benchmark::State& state, long molecules, long atoms) {
  state.SetItemsProcessed(state.iterations() * molecules);
  state.counters["molecules/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * molecules), benchmark::Counter::kIsRate);
  state.counters["atoms/mol"] = static_cast<double>(atoms) / static_cast<double>(molecules);
}

long CarbonTotal() {
  long atoms = 0;
  for (const PolycyclicGraph& g : Library()) atoms += g.numCarbons;
  return atoms;
}

void BM_BuildOnly(benchmark::State& state) {
  for (auto _ : state) {
    for (const PolycyclicGraph& g : Library()) {
      auto mol = qvtest::BuildPolycyclic(g, true);
      benchmark::DoNotOptimize(mol->GetNumAtom());
    }
  }
  SetCounters(state, static_cast<long>(Library().size()), CarbonTotal());
}
BENCHMARK(BM_BuildOnly)->Unit(benchmark::kMillisecond);

// Reader order: aromatic bonds are kekulized, then aromaticity is asked for
// on the Kekule orders (rings, hybridisation and valences perceived on the
// way, as a first query does).
void BM_KekulizeThenAromaticity(benchmark::State& state) {
  QuietLog quiet;
  long aromatic = 0;
  for (auto _ : state) {
    for (const PolycyclicGraph& g : Library()) {
      auto mol = qvtest::BuildPolycyclic(g, true);
      mol->Kekulize();
      aromatic += mol->GetAtom(1)->IsAromatic();
    }
  }
  benchmark::DoNotOptimize(aromatic);
  SetCounters(state, static_cast<long>(Library().size()), CarbonTotal());
}
BENCHMARK(BM_KekulizeThenAromaticity)->Unit(benchmark::kMillisecond);

void BM_KekulizeOnly(benchmark::State& state) {
  QuietLog quiet;
  for (auto _ : state) {
    for (const PolycyclicGraph& g : Library()) {
      auto mol = qvtest::BuildPolycyclic(g, true);
      mol->Kekulize();
      benchmark::DoNotOptimize(mol->GetBond(1)->GetBO());
    }
  }
  SetCounters(state, static_cast<long>(Library().size()), CarbonTotal());
}
BENCHMARK(BM_KekulizeOnly)->Unit(benchmark::kMillisecond);

// Aromaticity straight on aromatic bonds: no single bond prunes the cycle
// search, so every path of up to 14 atoms is walked.
void BM_AromaticityOnAromaticBonds(benchmark::State& state) {
  QuietLog quiet;
  for (auto _ : state) {
    for (const PolycyclicGraph& g : Library()) {
      auto mol = qvtest::BuildPolycyclic(g, true);
      mol->PerceiveAromaticity();
      benchmark::DoNotOptimize(mol->GetAtom(1)->IsAromatic());
    }
  }
  SetCounters(state, static_cast<long>(Library().size()), CarbonTotal());
}
BENCHMARK(BM_AromaticityOnAromaticBonds)->Unit(benchmark::kMillisecond);

// The worst member of the library, both ways.
void BM_WorstCase(benchmark::State& state) {
  QuietLog quiet;
  const PolycyclicGraph& g = WorstCase();
  const bool kekulizeFirst = state.range(0) != 0;
  long steps = 0;
  for (auto _ : state) {
    auto mol = qvtest::BuildPolycyclic(g, true);
    if (kekulizeFirst) mol->Kekulize();
    mol->PerceiveAromaticity();
    steps = gAromaticTyper.GetTraverseCount();
  }
  state.SetLabel(g.name + (kekulizeFirst ? " kekulized first" : " aromatic bonds"));
  state.counters["rings"] = g.numRings;
  state.counters["carbons"] = g.numCarbons;
  state.counters["cycle steps"] = static_cast<double>(steps);
  SetCounters(state, 1, g.numCarbons);
}
BENCHMARK(BM_WorstCase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Growth with size for the two regular shapes and the compact patch.
void BM_ShapeBySize(benchmark::State& state) {
  QuietLog quiet;
  const int rings = static_cast<int>(state.range(1));
  const PolycyclicGraph g =
      state.range(0) == 0   ? qvtest::HexagonGraph("acene", qvtest::AceneCells(rings))
      : state.range(0) == 1 ? qvtest::HexagonGraph("phenacene", qvtest::PhenaceneCells(rings))
                            : KekuleanRandom(rings);
  for (auto _ : state) {
    auto mol = qvtest::BuildPolycyclic(g, true);
    mol->Kekulize();
    benchmark::DoNotOptimize(mol->GetAtom(1)->IsAromatic());
  }
  state.SetLabel(g.name);
  SetCounters(state, 1, g.numCarbons);
}
BENCHMARK(BM_ShapeBySize)->ArgsProduct({{0, 1, 2}, {5, 10, 20, 30}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
