// SMILES against RDKit: heavy atoms, bonds between heavy atoms and rings of a
// committed sample (always) and of the whole corpus (when built), and the
// round trip written -> read that keeps the graph. The RDKit counts come from
// tools/make_smiles_fixture.py.
//
// One known difference, named where it occurs: for some bridged ring systems
// (adamantane, quinuclidine, norbornane) RDKit's GetSSSR holds one ring more
// than the graph has independent cycles (bonds - atoms + fragments, which
// RDKit's own counts give too). Our smallest set has exactly that many rings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvRing.h"
#include "formats/QvSMIFormat.h"
#include "support/FixtureText.h"
#include "support/LogCapture.h"

namespace {

const std::string kFixtures = std::string(QV_SOURCE_DIR) + "/tests/fixtures/smiles/";
const std::string kCorpusFile = std::string(QV_SOURCE_DIR) + "/build/corpus/smiles/mols.smi";

struct Counts {
  int atoms = -1;
  int bonds = -1;
  int rings = -1;
  int cycles = -1;  // independent cycles (RDKit's fixture only)
  bool operator==(const Counts& o) const {
    return atoms == o.atoms && bonds == o.bonds && rings == o.rings;
  }
};

std::string Show(const Counts& c) {
  return std::to_string(c.atoms) + "/" + std::to_string(c.bonds) + "/" + std::to_string(c.rings);
}

Counts CountsOf(QvMol& mol) {
  Counts c;
  c.atoms = mol.GetNumHvyAtom();
  c.bonds = 0;
  for (int i = 1; i <= mol.BondCount(); ++i) {
    QvBond* b = mol.GetBond(i);
    c.bonds += !b->GetBeginAtom()->IsHydrogen() && !b->GetEndAtom()->IsHydrogen();
  }
  c.rings = static_cast<int>(mol.GetSSSR().size());
  return c;
}

Counts ParseCounts(const std::vector<std::string>& f, std::size_t from) {
  Counts c;
  if (f.size() < from + 4 || f[from] == "-") return c;
  c.atoms = std::stoi(f[from]);
  c.bonds = std::stoi(f[from + 1]);
  c.rings = std::stoi(f[from + 2]);
  if (f.size() > from + 3) c.cycles = std::stoi(f[from + 3]);
  return c;
}

bool ReadSmiles(const std::string& line, QvMol& mol) {
  std::istringstream in(line);
  return theQvSMIFormat.ReadMolecule(mol, in);
}

// The graph as multisets: heavy atoms by element, charge, isotope, heavy
// neighbours and ring membership; ring sizes; and the counts. A writer that
// renumbers atoms keeps it.
std::string GraphSignature(QvMol& mol) {
  std::map<std::string, int> atoms;
  for (int i = 1; i <= mol.GetNumAtom(); ++i) {
    QvAtom* a = mol.GetAtom(i);
    if (a->IsHydrogen()) continue;
    int heavyNbrs = a->GetHvyVal();
    ++atoms[std::to_string(a->GetAtomicNum()) + ":" + std::to_string(a->GetFormalCharge()) + ":" +
            std::to_string(a->GetIsotope()) + ":" + std::to_string(heavyNbrs) + ":" +
            std::to_string(a->IsInRing())];
  }
  std::map<int, int> rings;
  for (QvRing* r : mol.GetSSSR()) ++rings[r->GetSize()];
  std::ostringstream out;
  for (const auto& e : atoms) out << e.first << "x" << e.second << " ";
  out << "| rings";
  for (const auto& e : rings) out << " " << e.first << "x" << e.second;
  const Counts c = CountsOf(mol);
  out << " | " << Show(c);
  return out.str();
}

TEST(SmilesCorpus, SampleCountsEqualRdkits) {
  std::ifstream in(kFixtures + "rdkit_sample.txt");
  ASSERT_TRUE(in) << "missing fixture rdkit_sample.txt";
  int compared = 0;
  qvtest::LogCapture quiet;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = qvtest::SplitFields(line, '|');
    ASSERT_GE(f.size(), 5u);
    const Counts expected = ParseCounts(f, 1);
    QvMol mol;
    ASSERT_TRUE(ReadSmiles(f[0] + " m", mol)) << f[0];
    const Counts ours = CountsOf(mol);
    EXPECT_EQ(ours.atoms, expected.atoms) << f[0];
    EXPECT_EQ(ours.bonds, expected.bonds) << f[0];
    EXPECT_EQ(ours.rings, expected.cycles) << f[0];
    ++compared;
  }
  EXPECT_GT(compared, 600);
}

// Reads every corpus line; fills the counts by line number (failed reads are
// left at -1).
std::vector<Counts> ReadCorpusCounts(std::vector<std::string>& texts) {
  std::vector<Counts> out;
  std::ifstream in(kCorpusFile);
  qvtest::LogCapture quiet;
  for (std::string line; std::getline(in, line);) {
    texts.push_back(line);
    QvMol mol;
    out.push_back(ReadSmiles(line, mol) ? CountsOf(mol) : Counts());
  }
  return out;
}

TEST(SmilesCorpus, EveryMoleculeCountsAsRdkit) {
  if (!std::filesystem::exists(kCorpusFile))
    GTEST_SKIP() << "corpus not built: run `/usr/bin/python3 ../shared/tools/build_corpus.py "
                    "--out build/corpus --only smiles` in the source tree";
  std::vector<std::string> texts;
  const std::vector<Counts> ours = ReadCorpusCounts(texts);
  std::ifstream ref(kFixtures + "rdkit_counts.txt");
  ASSERT_TRUE(ref);
  std::vector<Counts> theirs;
  for (std::string line; std::getline(ref, line);) {
    if (line.empty() || line[0] == '#') continue;
    theirs.push_back(ParseCounts(qvtest::SplitFields(line, '|'), 1));
  }
  ASSERT_EQ(ours.size(), theirs.size()) << "fixture made from another corpus";
  int equal = 0;
  int bridged = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    if (ours[i] == theirs[i]) {
      ++equal;
      continue;
    }
    const bool explained = ours[i].atoms == theirs[i].atoms && ours[i].bonds == theirs[i].bonds &&
                           ours[i].rings == theirs[i].cycles && theirs[i].rings > theirs[i].cycles;
    if (explained) {
      ++bridged;
      continue;
    }
    ADD_FAILURE() << texts[i] << ": ours " << Show(ours[i]) << ", RDKit " << Show(theirs[i])
                  << " (" << theirs[i].cycles << " independent cycles)";
  }
  std::cout << "[ corpus   ] " << equal << " of " << ours.size()
            << " molecules count as RDKit; " << bridged
            << " differ only by RDKit's extra ring of a bridged system\n";
  EXPECT_GE(ours.size(), 16000u);
  EXPECT_GE(equal + bridged, static_cast<int>(ours.size()));
}

TEST(SmilesCorpus, WrittenAndReadBackKeepsTheGraph) {
  std::vector<std::string> lines;
  if (std::filesystem::exists(kCorpusFile)) {
    std::ifstream in(kCorpusFile);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  } else {
    std::ifstream in(kFixtures + "rdkit_sample.txt");
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') lines.push_back(line.substr(0, line.find('|')) + " m");
  }
  ASSERT_FALSE(lines.empty());
  qvtest::LogCapture quiet;
  int checked = 0;
  for (const std::string& line : lines) {
    QvMol mol;
    if (!ReadSmiles(line, mol)) continue;
    const std::string before = GraphSignature(mol);
    std::ostringstream out;
    ASSERT_TRUE(theQvSMIFormat.WriteMolecule(mol, out)) << line;
    QvMol back;
    ASSERT_TRUE(ReadSmiles(out.str(), back)) << line << " -> " << out.str();
    EXPECT_EQ(GraphSignature(back), before) << line << " -> " << out.str();
    EXPECT_EQ(back.GetName(), mol.GetName());
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(lines.size()));
}

}  // namespace
