// Ring perception speed: the smallest set of smallest rings of generated
// polycyclic molecules (fused, bridged and spiro systems of 10 to 200 ring
// atoms), reported as molecules per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "core/QvMol.h"

namespace {

// Grows a ring system by random fusions (a new ring across an existing
// bond), bridges (a short chain between two atoms of one ring) and spiro
// rings (a new ring through one atom), keeping every atom at valence 4 or
// less. Deterministic for a given seed.
class RingSystemMaker {
 public:
  explicit RingSystemMaker(unsigned seed) : rng_(seed) {}

  std::unique_ptr<QvMol> Make(int targetAtoms) {
    auto mol = std::make_unique<QvMol>();
    mol_ = mol.get();
    AddPath(nullptr, nullptr, Pick(5, 7));
    while (mol_->GetNumAtom() < targetAtoms) {
      switch (Pick(0, 5)) {
        case 0:
        case 1:
        case 2: Fuse(); break;
        case 3: Bridge(); break;
        default: Spiro(); break;
      }
    }
    mol_->SetFlag(QV_MOL_CONNECTIVITY);
    return mol;
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  QvAtom* RandomAtom() { return mol_->GetAtom(Pick(1, mol_->GetNumAtom())); }

  // A chain of n new atoms from `from` to `to` (either may be null: an
  // open end; both null: a plain ring of n atoms).
  void AddPath(QvAtom* from, QvAtom* to, int n) {
    QvAtom* prev = from;
    QvAtom* first = nullptr;
    for (int i = 0; i < n; ++i) {
      QvAtom* a = mol_->NewAtom();
      a->SetAtomicNum(6);
      if (!first) first = a;
      if (prev) mol_->AddBond(prev->GetIdx(), a->GetIdx(), 1, 0);
      prev = a;
    }
    if (to) mol_->AddBond(prev->GetIdx(), to->GetIdx(), 1, 0);
    if (!from && !to) mol_->AddBond(prev->GetIdx(), first->GetIdx(), 1, 0);
  }

  void Fuse() {
    for (int tries = 0; tries < 20; ++tries) {
      QvBond* b = mol_->GetBond(Pick(1, mol_->BondCount()));
      if (b->GetBeginAtom()->GetValence() < 4 && b->GetEndAtom()->GetValence() < 4) {
        AddPath(b->GetBeginAtom(), b->GetEndAtom(), Pick(3, 5));
        return;
      }
    }
    Spiro();
  }

  void Bridge() {
    for (int tries = 0; tries < 20; ++tries) {
      QvAtom* a = RandomAtom();
      QvAtom* b = RandomAtom();
      if (a == b || a->IsConnected(b) || a->GetValence() >= 4 || b->GetValence() >= 4) continue;
      AddPath(a, b, Pick(1, 3));
      return;
    }
    Fuse();
  }

  void Spiro() {
    for (int tries = 0; tries < 40; ++tries) {
      QvAtom* a = RandomAtom();
      if (a->GetValence() == 2) {
        AddPath(a, a, Pick(4, 6));
        return;
      }
    }
    // No free spot: start a chain-linked ring off any atom with room.
    for (int i = 1; i <= mol_->GetNumAtom(); ++i) {
      QvAtom* a = mol_->GetAtom(i);
      if (a->GetValence() < 4) {
        AddPath(a, nullptr, 1);
        QvAtom* link = mol_->GetAtom(mol_->GetNumAtom());
        AddPath(link, link, 5);
        return;
      }
    }
  }

  std::mt19937 rng_;
  QvMol* mol_ = nullptr;
};

std::vector<std::unique_ptr<QvMol>> MakeSet(int smallest, int largest, int count) {
  RingSystemMaker maker(20240611u);
  std::vector<std::unique_ptr<QvMol>> set;
  for (int i = 0; i < count; ++i)
    set.push_back(maker.Make(smallest + (largest - smallest) * i / (count > 1 ? count - 1 : 1)));
  return set;
}

// Forget everything ring perception left, so the next query starts over.
void ForgetRings(QvMol& mol) {
  mol.ClearRings();
  mol.UnsetFlag(QV_MOL_RING_MARKED | QV_MOL_SSSR | QV_MOL_FRAGMENTS);
}

void BM_SSSR(benchmark::State& state) {
  const auto set = MakeSet(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 64);
  std::size_t rings = 0;
  for (auto _ : state) {
    for (const auto& mol : set) {
      ForgetRings(*mol);
      rings += mol->GetSSSR().size();
    }
  }
  benchmark::DoNotOptimize(rings);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(set.size()));
  state.counters["mol/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(set.size()), benchmark::Counter::kIsRate);
}
// 10 to 200 ring atoms, and the small and large ends on their own.
BENCHMARK(BM_SSSR)->Args({10, 200})->Args({10, 40})->Args({150, 200})->Args({900, 1000})->Unit(benchmark::kMicrosecond);

// The same molecules built from scratch each time, as a reader delivers
// them, then perceived.
void BM_BuildAndSSSR(benchmark::State& state) {
  int64_t molecules = 0;
  for (auto _ : state) {
    RingSystemMaker maker(7u);
    for (int i = 0; i < 64; ++i) {
      auto mol = maker.Make(10 + 190 * i / 63);
      benchmark::DoNotOptimize(mol->GetSSSR().size());
      ++molecules;
    }
  }
  state.counters["mol/s"] = benchmark::Counter(static_cast<double>(molecules), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuildAndSSSR)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
