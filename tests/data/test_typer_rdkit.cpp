// The internal typer on drug-like molecules from the benchmark corpus,
// against the types RDKit-derived chemistry expects (fixture written by
// tools/make_typer_fixture.py). Hand-made cases of the groups the corpus
// lacks (azide, phosphate anions, guanidinium, amidinium, pyridinium) are in
// test_int_typer.cpp.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvMol.h"
#include "support/FixtureText.h"
#include "support/MolBuilder.h"

namespace {

using qvtest::SplitWords;

// Differences that follow from the toolkit's own design.
enum class ByDesign { kNone, kAromaticity, kGuanidine };

// RDKit calls rings with an exocyclic C=O or C=S (pyridones, quinazolinones,
// pyrimidinones) aromatic; the toolkit's aromaticity does not, so their atoms
// take the non-aromatic types (C.2, N.am, N.2, N.pl3).
// Neutral guanidines, sulfonylguanidines included, match the typer's
// guanidinium group: the typer assumes them protonated, and the group, last
// in the rule order, wins over the sulfonamide.
ByDesign Classify(QvAtom& atom, bool rdkitAromatic, const std::string& got) {
  if (rdkitAromatic && !atom.IsAromatic()) return ByDesign::kAromaticity;
  if (got == "C.Ng+" || got == "N.Ng+") return ByDesign::kGuanidine;
  return ByDesign::kNone;
}

TEST(TyperRDKit, CorpusMoleculesGetTheExpectedTypes) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/fixtures/typer/rdkit_typer.txt");
  ASSERT_TRUE(in.is_open());
  std::string line;
  int molecules = 0, checked = 0;
  std::map<ByDesign, int> byDesign;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto f = qvtest::SplitFields(line, '|');
    ASSERT_EQ(f.size(), 6u);
    SCOPED_TRACE(f[0]);
    auto mol = qvtest::BuildMol(f[1], f[2]);
    for (const auto& token : SplitWords(f[3])) {
      const size_t colon = token.find(':');
      mol->GetAtom(std::stoi(token.substr(0, colon)))
          ->SetFormalCharge(std::stoi(token.substr(colon + 1)));
    }
    std::set<int> aromatic;
    for (const auto& w : SplitWords(f[5])) aromatic.insert(std::stoi(w));
    const auto expected = SplitWords(f[4]);
    ASSERT_EQ(expected.size(), static_cast<size_t>(mol->GetNumAtom()));
    ++molecules;
    for (int i = 1; i <= mol->GetNumAtom(); ++i) {
      if (expected[i - 1] == "*") continue;
      ++checked;
      QvAtom& atom = *mol->GetAtom(i);
      const std::string got = atom.GetType();
      if (got == expected[i - 1]) continue;
      const ByDesign why = Classify(atom, aromatic.count(i) > 0, got);
      ++byDesign[why];
      EXPECT_NE(why, ByDesign::kNone)
          << "atom " << i << " expected " << expected[i - 1] << ", typed " << got;
    }
  }
  EXPECT_EQ(molecules, 169);
  // Counted when the fixture was made (RDKit 2022.09.3); a change means the
  // typer or the aromaticity model moved.
  EXPECT_EQ(byDesign[ByDesign::kAromaticity], 57);
  EXPECT_EQ(byDesign[ByDesign::kGuanidine], 3);
  RecordProperty("atoms_checked", checked);
}

}  // namespace
