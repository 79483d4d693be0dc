// Molecule model: building, walking, cloning and deleting at protein size.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/QvIter.h"
#include "core/QvMol.h"

namespace {

// A chain of n carbons, each carrying one hydrogen (2n atoms, 2n - 1 bonds),
// typed and marked perceived so that deletions run no perception pass.
void BuildChain(QvMol& mol, int n) {
  for (int i = 0; i < n; ++i) {
    QvAtom* c = mol.NewAtom();
    c->SetAtomicNum(6);
    c->SetXYZ(1.5 * i, 0.0, 0.0);
    QvAtom* h = mol.NewAtom();
    h->SetAtomicNum(1);
    h->SetXYZ(1.5 * i, 1.0, 0.0);
    mol.AddBond(c->GetIdx(), h->GetIdx(), 1)->SetType("SB");
    if (i > 0) mol.AddBond(c->GetIdx() - 2, c->GetIdx(), 1)->SetType("SB");
  }
  mol.SetFlag(QV_MOL_CONNECTIVITY | QV_MOL_INTERNAL_TYPES | QV_MOL_RING_MARKED |
              QV_MOL_KEKULE);
}

void BM_BuildChain(benchmark::State& state) {
  for (auto _ : state) {
    QvMol mol;
    BuildChain(mol, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(mol.GetNumAtom());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_BuildChain)->Arg(1000)->Arg(10000);

void BM_WalkAtomsWithIterator(benchmark::State& state) {
  QvMol mol;
  BuildChain(mol, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    double sum = 0.0;
    for (QvMolAtomIter it(mol); it; ++it) sum += it->GetX();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * mol.GetNumAtom());
}
BENCHMARK(BM_WalkAtomsWithIterator)->Arg(10000);

void BM_Clone(benchmark::State& state) {
  QvMol mol;
  BuildChain(mol, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QvMol copy;
    copy.Clone(mol);
    benchmark::DoNotOptimize(copy.GetNumAtom());
  }
  state.SetItemsProcessed(state.iterations() * mol.GetNumAtom());
}
BENCHMARK(BM_Clone)->Arg(1000)->Arg(10000);

// All hydrogens in one DeleteAtoms call: one renumbering pass.
void BM_DeleteHydrogenAtOnce(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    QvMol mol;
    BuildChain(mol, static_cast<int>(state.range(0)));
    state.ResumeTiming();
    mol.DeleteHydrogen(false);
    benchmark::DoNotOptimize(mol.GetNumAtom());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeleteHydrogenAtOnce)->Arg(1000)->Arg(10000);

// The same hydrogens one DeleteAtom call at a time, for comparison.
void BM_DeleteHydrogenOneByOne(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    QvMol mol;
    BuildChain(mol, static_cast<int>(state.range(0)));
    std::vector<QvAtom*> hydrogens;
    for (QvMolAtomIter it(mol); it; ++it)
      if (it->IsHydrogen()) hydrogens.push_back(&*it);
    state.ResumeTiming();
    for (QvAtom* h : hydrogens) mol.DeleteAtom(h);
    benchmark::DoNotOptimize(mol.GetNumAtom());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeleteHydrogenOneByOne)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
