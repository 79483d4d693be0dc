// SD, Mol2 and SMILES reading and writing speed over the corpus (build/corpus, made
// by the shared corpus builder), reported as molecules per second: raw
// records, records with rings and aromaticity perceived, and writing.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "formats/QvMDLFormat.h"
#include "formats/QvMol2Format.h"
#include "formats/QvSMIFormat.h"

namespace {

const std::string kCorpus = std::string(QV_SOURCE_DIR) + "/build/corpus";
const std::string kSdFile = kCorpus + "/sdf/ligands_3d.sdf";
const std::string kMol2File = kCorpus + "/mol2/ligands_pymol.mol2";
const std::string kSmiFile = kCorpus + "/smiles/mols.smi";

void SetCounters(benchmark::State& state, long molecules) {
  state.SetItemsProcessed(state.iterations() * molecules);
  state.counters["molecules/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * molecules), benchmark::Counter::kIsRate);
}

// Reads the whole file from disk (the page cache, after the first pass),
// optionally perceiving rings and aromaticity for every molecule.
long ReadFile(QvFormat& format, const std::string& path, bool perceive) {
  std::ifstream in(path, std::ios::binary);
  long molecules = 0;
  QvMol mol;
  while (in.good()) {
    if (!format.ReadMolecule(mol, in)) continue;
    ++molecules;
    if (perceive) {
      benchmark::DoNotOptimize(mol.GetSSSR().size());
      benchmark::DoNotOptimize(mol.GetAtom(1)->IsAromatic());
    }
  }
  return molecules;
}

void ReadBench(benchmark::State& state, QvFormat& format, const std::string& path, bool perceive) {
  if (!std::ifstream(path).good()) {
    state.SkipWithError(("corpus not built: " + path).c_str());
    return;
  }
  long molecules = 0;
  for (auto _ : state) molecules = ReadFile(format, path, perceive);
  SetCounters(state, molecules);
}

void BM_SdReadRaw(benchmark::State& state) {
  ReadBench(state, theQvMDLFormat, kSdFile, false);
}
void BM_SdReadPerceived(benchmark::State& state) {
  ReadBench(state, theQvMDLFormat, kSdFile, true);
}
void BM_Mol2Read(benchmark::State& state) {
  ReadBench(state, theQvMol2Format, kMol2File, false);
}
void BM_SmiRead(benchmark::State& state) {
  ReadBench(state, theQvSMIFormat, kSmiFile, false);
}
void BM_SmiReadPerceived(benchmark::State& state) {
  ReadBench(state, theQvSMIFormat, kSmiFile, true);
}

// Writing: the molecules are read once; each pass writes them all to a
// string stream. The first pass types them (the writers need the types);
// later passes measure the writing with the types known.
void WriteBench(benchmark::State& state, QvFormat& format, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.good()) {
    state.SkipWithError(("corpus not built: " + path).c_str());
    return;
  }
  std::vector<std::unique_ptr<QvMol>> mols;
  while (in.good()) {
    auto mol = std::make_unique<QvMol>();
    if (format.ReadMolecule(*mol, in)) mols.push_back(std::move(mol));
  }
  for (auto _ : state) {
    std::ostringstream out;
    for (auto& mol : mols) format.WriteMolecule(*mol, out);
    benchmark::DoNotOptimize(out.str().size());
  }
  SetCounters(state, static_cast<long>(mols.size()));
}

void BM_SdWrite(benchmark::State& state) {
  WriteBench(state, theQvMDLFormat, kSdFile);
}
void BM_Mol2Write(benchmark::State& state) {
  WriteBench(state, theQvMol2Format, kMol2File);
}
void BM_SmiWrite(benchmark::State& state) {
  WriteBench(state, theQvSMIFormat, kSmiFile);
}

}  // namespace

BENCHMARK(BM_SdReadRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdReadPerceived)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mol2Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mol2Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmiRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmiReadPerceived)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmiWrite)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
