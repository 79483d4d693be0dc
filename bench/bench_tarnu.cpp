// Speed of tarnu's grid scoring, clustering and whole prediction, fast
// procedures against the plain ones, on a synthetic site: a 20 A ligand
// buried in a protein-like cloud of 5,000 heavy atoms at protein density,
// default settings (D 4, cutoff 5, radius 2, N 10).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "grid_scoring.h"
#include "mean_shift.h"
#include "site_output.h"
#include "tarnum_run.h"

namespace {

constexpr int kProteinAtoms = 5000;
// One heavy atom per 19.7 A^3 (a 2.7 A lattice), about the packing of a
// folded protein.
constexpr double kLatticeStep = 2.7;
// Protein atoms keep this far from every ligand heavy atom.
constexpr double kContact = 3.2;

// Heavy-atom names of a few residue kinds, cycled to name the cloud.
const std::vector<std::pair<std::string, std::vector<std::string>>> kResidues = {
    {"ALA", {"N", "CA", "C", "O", "CB"}},
    {"SER", {"N", "CA", "C", "O", "CB", "OG"}},
    {"ASP", {"N", "CA", "C", "O", "CB", "CG", "OD1", "OD2"}},
    {"LYS", {"N", "CA", "C", "O", "CB", "CG", "CD", "CE", "NZ"}},
    {"PHE", {"N", "CA", "C", "O", "CB", "CG", "CD1", "CD2", "CE1", "CE2", "CZ"}},
    {"LEU", {"N", "CA", "C", "O", "CB", "CG", "CD1", "CD2"}},
    {"ARG", {"N", "CA", "C", "O", "CB", "CG", "CD", "NE", "CZ", "NH1", "NH2"}},
    {"GLN", {"N", "CA", "C", "O", "CB", "CG", "CD", "OE1", "NE2"}},
    {"THR", {"N", "CA", "C", "O", "CB", "OG1", "CG2"}},
    {"HIS", {"N", "CA", "C", "O", "CB", "CG", "ND1", "CD2", "CE1", "NE2"}},
    {"GLY", {"N", "CA", "C", "O"}},
    {"MET", {"N", "CA", "C", "O", "CB", "CG", "SD", "CE"}}};

struct Site {
  QvMol ligand, protein;
  RunTables tables;
  TarnuSettings settings;
};

int ElementOf(const std::string& name) {
  switch (name[0]) {
    case 'N': return 7;
    case 'O': return 8;
    case 'S': return 16;
    default: return 6;
  }
}

// Made-up tables in the file layout (12 classes x 61 bins, 2 to 8 A): polar
// classes attract a water at hydrogen-bond distance, carbons repel it
// mildly at contact, and everything fades with distance.
PmfTable MakeTable() {
  PmfTable t;
  t.dmin = 2.0;
  t.dmax = 8.0;
  const bool polar[12] = {false, false, false, false, true, true,
                          true,  true,  true,  true,  true, false};
  for (int c = 0; c < 12; ++c)
    for (int b = 0; b < 61; ++b) {
      const double r = 2.0 + 0.1 * b + 0.05;
      const double well = polar[c] ? -1.2 * std::exp(-(r - 2.9) * (r - 2.9) / 0.08) : 0.0;
      const double wall = 0.6 * std::exp(-(r - 2.0) / 0.5);
      t.values.push_back(well + wall - 0.02 * std::exp(-(r - 4.0) * (r - 4.0)));
    }
  return t;
}

std::unique_ptr<Site> MakeSite() {
  auto site = std::make_unique<Site>();
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> jitter(-0.45, 0.45);

  // Ligand: a winding chain of 40 heavy atoms filling a 20 A box.
  std::vector<std::array<double, 3>> lig;
  for (int i = 0; i < 40; ++i) {
    const double t = i / 39.0;
    lig.push_back({20.0 * t, 10.0 + 10.0 * std::sin(6.0 * t), 10.0 + 10.0 * std::cos(4.0 * t)});
  }
  lig.push_back({0.0, 0.0, 0.0});
  lig.push_back({20.0, 20.0, 20.0});
  for (const auto& p : lig) {
    QvAtom* a = site->ligand.NewAtom();
    a->SetAtomicNum(6);
    a->SetXYZ(p[0], p[1], p[2]);
    a->SetType("C.3");
  }
  site->ligand.SetFlag(QV_MOL_INTERNAL_TYPES);

  // Protein: jittered lattice points around the ligand, nearest first,
  // outside the contact distance of every ligand atom.
  std::vector<std::array<double, 3>> spots;
  for (double x = -22; x <= 42; x += kLatticeStep)
    for (double y = -22; y <= 42; y += kLatticeStep)
      for (double z = -22; z <= 42; z += kLatticeStep) {
        const std::array<double, 3> p = {x + jitter(rng), y + jitter(rng), z + jitter(rng)};
        bool clear = true;
        for (const auto& l : lig) {
          const double dx = p[0] - l[0], dy = p[1] - l[1], dz = p[2] - l[2];
          if (dx * dx + dy * dy + dz * dz < kContact * kContact) clear = false;
        }
        if (clear) spots.push_back(p);
      }
  const auto distance2 = [](const std::array<double, 3>& p) {
    const double dx = p[0] - 10, dy = p[1] - 10, dz = p[2] - 10;
    return dx * dx + dy * dy + dz * dz;
  };
  std::stable_sort(spots.begin(), spots.end(),
                   [&](const auto& a, const auto& b) { return distance2(a) < distance2(b); });
  spots.resize(kProteinAtoms);
  std::size_t r = 0, inRes = 0;
  QvResidue* res = nullptr;
  for (const auto& p : spots) {
    const auto& kind = kResidues[r % kResidues.size()];
    if (!res) {
      res = site->protein.NewResidue();
      res->SetResName(kind.first);
    }
    QvAtom* a = site->protein.NewAtom();
    a->SetAtomicNum(ElementOf(kind.second[inRes]));
    a->SetName(kind.second[inRes]);
    a->SetXYZ(p[0], p[1], p[2]);
    res->AddAtom(a);
    if (++inRes == kind.second.size()) {
      inRes = 0;
      ++r;
      res = nullptr;
    }
  }
  site->tables.protein = MakeTable();
  site->settings.mode = "apo";
  return site;
}

Site& TheSite() {
  static std::unique_ptr<Site> site = MakeSite();
  return *site;
}

ProbeGrid FreshGrid() {
  ProbeGrid grid;
  if (!build_ligand_grid(TheSite().ligand, TheSite().settings.D, grid)) std::abort();
  return grid;
}

// The scored grid and its candidates, computed once.
const ProbeGrid& ScoredGrid() {
  static const ProbeGrid grid = [] {
    ProbeGrid g = FreshGrid();
    Site& s = TheSite();
    score_grid(g, ScoreMode::kApo, s.protein, s.ligand, s.tables.protein, s.tables.ligand,
               Engine::kFast);
    return g;
  }();
  return grid;
}

Engine EngineOf(const benchmark::State& state) {
  return state.range(0) == 0 ? Engine::kPlain : Engine::kFast;
}

void BM_ScoreGrid(benchmark::State& state) {
  Site& s = TheSite();
  const Engine engine = EngineOf(state);
  std::size_t points = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ProbeGrid grid = FreshGrid();
    state.ResumeTiming();
    score_grid(grid, ScoreMode::kApo, s.protein, s.ligand, s.tables.protein, s.tables.ligand,
               engine);
    benchmark::DoNotOptimize(grid.score.data());
    points = grid.size();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * points));
  state.counters["points"] = static_cast<double>(points);
  state.counters["ns_per_point"] = benchmark::Counter(
      static_cast<double>(state.iterations() * points) * 1e-9,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(engine == Engine::kPlain ? "plain" : "fast");
}

void BM_Cluster(benchmark::State& state) {
  const ProbeGrid& grid = ScoredGrid();
  const std::vector<int> candidates = select_candidates(grid, TheSite().settings.cutoff);
  const Engine engine = EngineOf(state);
  std::size_t clusters = 0;
  for (auto _ : state) {
    const Clusters c = cluster_candidates(grid, candidates, TheSite().settings.radius,
                                          TheSite().settings.N, engine);
    clusters = c.size();
    benchmark::DoNotOptimize(c.cx.data());
  }
  state.counters["candidates"] = static_cast<double>(candidates.size());
  state.counters["clusters"] = static_cast<double>(clusters);
  state.SetLabel(engine == Engine::kPlain ? "plain" : "fast");
}

// Settings under which no cluster can form (radius 99, N 1e9, cutoff 5)
// with margin D = range(0): the sweeps must end without building every
// seed's neighbourhood of all candidates.
void BM_ClusterNoneForm(benchmark::State& state) {
  Site& s = TheSite();
  ProbeGrid grid;
  if (!build_ligand_grid(s.ligand, static_cast<double>(state.range(0)), grid)) std::abort();
  score_grid(grid, ScoreMode::kApo, s.protein, s.ligand, s.tables.protein, s.tables.ligand,
             Engine::kFast);
  const std::vector<int> candidates = select_candidates(grid, 5.0);
  std::size_t clusters = 0;
  for (auto _ : state) {
    const Clusters c = cluster_candidates(grid, candidates, 99.0, 1e9, Engine::kFast);
    clusters = c.size();
    benchmark::DoNotOptimize(c.cx.data());
  }
  state.counters["candidates"] = static_cast<double>(candidates.size());
  state.counters["clusters"] = static_cast<double>(clusters);
}

// The prediction steps as the program runs them after reading: scoring,
// "grid.txt", clustering, "tarnu.pdb", site values and "tarnu.log", in a
// scratch directory. The outputs of both procedures are compared once.
void BM_Predict(benchmark::State& state) {
  Site& s = TheSite();
  const Engine engine = EngineOf(state);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("bench-tarnu-" + std::to_string(getpid()) + (engine == Engine::kPlain ? "-plain" : "-fast"));
  std::filesystem::create_directories(dir);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  for (auto _ : state) {
    state.PauseTiming();
    ProbeGrid grid = FreshGrid();
    state.ResumeTiming();
    if (predict_sites(s.settings, s.ligand, s.protein, s.tables, grid, engine) != 0) std::abort();
  }
  std::ifstream pdb("tarnu.pdb");
  std::stringstream text;
  text << pdb.rdbuf() << std::ifstream("tarnu.log").rdbuf() << std::ifstream("grid.txt").rdbuf();
  static std::string firstOutput;
  if (firstOutput.empty()) {
    firstOutput = text.str();
  } else if (firstOutput != text.str()) {
    state.SkipWithError("fast and plain outputs differ");
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
  state.SetLabel(engine == Engine::kPlain ? "plain" : "fast");
}

}  // namespace

// Plain runs take seconds each: one iteration is enough to time them.
BENCHMARK(BM_ScoreGrid)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoreGrid)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cluster)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cluster)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClusterNoneForm)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Predict)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Predict)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
