// PDB reading speed on the two largest structures of the benchmark corpus
// (build/corpus/pdb, from ../shared/tools/build_corpus.py --only pdb; the two
// largest entries of ../shared/data/pdb-real otherwise), in atom records
// (ATOM and HETATM lines of the file) per second of wall time, the unit of
// ../shared/tools/peers.py pdb-read (each pass also frees the molecule):
//   - Full: QvMol::ReadMolecule as tarnu calls it (waters skipped), with
//     template bonds, peptide bonds and hetero groups typed from coordinates;
//   - FullWithWater: the same with every water read and typed;
//   - Records: the record lines alone (ParseATOM with residue and chain
//     assignment), without the processing after the lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvMol.h"
#include "formats/QvFormat.h"
#include "formats/QvPDBFormat.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> LargestTwo() {
  std::vector<fs::path> files;
  for (const fs::path& dir : {fs::path(QV_SOURCE_DIR) / "build/corpus/pdb",
                              fs::path(QV_SHARED_DIR) / "data/pdb-real/pdb"}) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ".pdb") files.push_back(it->path());
    if (!files.empty()) break;
  }
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return fs::file_size(a) > fs::file_size(b);
  });
  if (files.size() > 2) files.resize(2);
  return files;
}

long AtomRecords(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  long n = 0;
  while (std::getline(in, line))
    if (line.rfind("ATOM  ", 0) == 0 || line.rfind("HETATM", 0) == 0) ++n;
  return n;
}

// Stderr carries the template table's notes on atoms without a template.
struct QuietStderr {
  QuietStderr() : saved(std::cerr.rdbuf(sink.rdbuf())) {}
  ~QuietStderr() { std::cerr.rdbuf(saved); }
  std::ostringstream sink;
  std::streambuf* saved;
};

void BM_Full(benchmark::State& state, fs::path path, bool keepWater) {
  QuietStderr quiet;
  if (keepWater) theQvPDBFormat.UnsetOption(PDB_SKIP_WATER);
  long atoms = 0;
  for (auto _ : state) {
    QvMol mol;
    mol.ReadMolecule(path.string(), 0);
    atoms = mol.GetNumAtom();
    quiet.sink.str(std::string());
  }
  if (keepWater) theQvPDBFormat.SetOption(PDB_SKIP_WATER);
  const long records = AtomRecords(path);
  state.SetItemsProcessed(state.iterations() * records);
  state.counters["atoms_read"] = static_cast<double>(atoms);
  state.counters["records"] = static_cast<double>(records);
}

void BM_Records(benchmark::State& state, fs::path path) {
  long atoms = 0;
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    QvMol mol;
    char chain = '-';
    bool shift = false;
    std::string line;
    while (ReadBufferedLine(in, line)) {
      if (line.rfind("END", 0) == 0) break;
      if (line.rfind("ATOM", 0) == 0 || line.rfind("HETATM", 0) == 0) {
        if (!ParseATOM(line, mol, chain, shift)) ParseATOM(line, mol, chain, shift);
      } else if (line.rfind("TER", 0) == 0) {
        chain = '-';
      }
    }
    atoms = mol.GetNumAtom();
  }
  const long records = AtomRecords(path);
  state.SetItemsProcessed(state.iterations() * records);
  state.counters["atoms_read"] = static_cast<double>(atoms);
}

const bool kRegistered = [] {
  for (const fs::path& p : LargestTwo()) {
    const std::string name = p.filename().string();
    benchmark::RegisterBenchmark(("PdbRead/Full/" + name).c_str(), BM_Full, p, false)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("PdbRead/FullWithWater/" + name).c_str(), BM_Full, p, true)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("PdbRead/Records/" + name).c_str(), BM_Records, p)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
