// SMARTS speed: parsing the default typing rules, matching them over the RDKit
// fixture molecules repeated to a few thousand, the recursive-pattern cache on
// a growing molecule, and single mode against the full search.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/smarts/SmartsFixture.h"
#include "smarts/parSMART.h"

namespace {

std::vector<std::string> TypingRules() {
  std::vector<std::string> rules;
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/fixtures/smarts/types_rules.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind, first, second;
    fields >> kind >> first >> second;
    rules.push_back(kind == "FGROUP" ? second : first);
  }
  return rules;
}

const qvtest::SmartsCountFixture& Fixture() {
  static const qvtest::SmartsCountFixture fx =
      qvtest::ReadSmartsCountFixture(qvtest::SmartsCountFixturePath());
  return fx;
}

// The fixture molecules repeated `copies` times, aromaticity and hydrogen
// counts given; ring perception runs once per molecule on first use.
std::vector<std::unique_ptr<QvMol>> Molecules(int copies) {
  std::vector<std::unique_ptr<QvMol>> mols;
  for (int c = 0; c < copies; ++c) {
    for (const auto& spec : Fixture().mols) mols.push_back(qvtest::BuildSmartsMol(spec, true));
  }
  return mols;
}

// One molecule made of `copies` copies of every fixture molecule.
std::unique_ptr<QvMol> BigMolecule(int copies) {
  qvtest::SmartsMolSpec big;
  for (int c = 0; c < copies; ++c) {
    for (const auto& spec : Fixture().mols) {
      const int offset = static_cast<int>(big.atoms.size());
      big.atoms.insert(big.atoms.end(), spec.atoms.begin(), spec.atoms.end());
      for (auto b : spec.bonds) {
        b.begin += offset;
        b.end += offset;
        big.bonds.push_back(b);
      }
    }
  }
  return qvtest::BuildSmartsMol(big, true);
}

std::vector<std::unique_ptr<QvSmartsPattern>> Compile(const std::vector<std::string>& texts) {
  std::vector<std::unique_ptr<QvSmartsPattern>> patterns;
  for (const auto& text : texts) {
    auto sp = std::make_unique<QvSmartsPattern>();
    sp->Init(text);
    patterns.push_back(std::move(sp));
  }
  return patterns;
}

void BM_ParseTypingRules(benchmark::State& state) {
  const std::vector<std::string> rules = TypingRules();
  for (auto _ : state) {
    for (const auto& text : rules) {
      QvSmartsPattern sp;
      benchmark::DoNotOptimize(sp.Init(text));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rules.size()));
  state.counters["patterns"] = static_cast<double>(rules.size());
}
BENCHMARK(BM_ParseTypingRules)->Unit(benchmark::kMicrosecond);

// Every typing rule against every molecule; "matches" counts the matches
// found (unique sets, as the typer uses them).
void MatchTypingRules(benchmark::State& state, bool single) {
  const auto patterns = Compile(TypingRules());
  const auto mols = Molecules(static_cast<int>(state.range(0)));
  for (auto& mol : mols) patterns[0]->Match(*mol);  // warm lazy perception
  int64_t found = 0;
  for (auto _ : state) {
    for (auto& mol : mols) {
      for (auto& sp : patterns) {
        if (sp->Match(*mol, single)) found += static_cast<int64_t>(sp->GetUMapList().size());
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(mols.size() * patterns.size()));
  state.counters["molecules"] = static_cast<double>(mols.size());
  state.counters["matches/s"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kIsRate);
}

void BM_MatchTypingRules(benchmark::State& state) { MatchTypingRules(state, false); }
void BM_MatchTypingRulesSingle(benchmark::State& state) { MatchTypingRules(state, true); }
BENCHMARK(BM_MatchTypingRules)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchTypingRulesSingle)->Arg(40)->Unit(benchmark::kMillisecond);

// A recursive primitive on one molecule growing from ~1000 to ~8000 atoms:
// one sub-search per call keeps the time linear in the atom count.
void BM_RecursivePrimitive(benchmark::State& state) {
  auto mol = BigMolecule(static_cast<int>(state.range(0)));
  QvSmartsPattern sp;
  sp.Init("[$([#6]=[#8]),$([#7]~[#6]~[#8])]~[#6]");
  sp.Match(*mol);
  for (auto _ : state) benchmark::DoNotOptimize(sp.Match(*mol));
  state.counters["atoms"] = mol->GetNumAtom();
  state.counters["sub-searches"] = sp.NumRecursiveSearches();
  state.SetComplexityN(mol->GetNumAtom());
}
BENCHMARK(BM_RecursivePrimitive)->RangeMultiplier(2)->Range(1, 8)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Single mode stops at the first match; the full search walks the molecule.
void BM_FullVersusSingle(benchmark::State& state) {
  auto mol = BigMolecule(8);
  QvSmartsPattern sp;
  sp.Init("*~*~*");
  const bool single = state.range(0) != 0;
  sp.Match(*mol);
  for (auto _ : state) benchmark::DoNotOptimize(sp.Match(*mol, single));
  state.counters["matches"] = static_cast<double>(sp.GetMapList().size());
}
BENCHMARK(BM_FullVersusSingle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
