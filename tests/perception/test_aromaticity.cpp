// Aromaticity from bond orders: the pi-electron table, the single-bond rule,
// exclusion and root selection, the cycle search with its size limit and
// 4n+2 test, bad input, and a cross-check with RDKit's aromaticity model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "core/QvMol.h"
#include "perception/AromaticFixture.h"
#include "perception/QvAromatic.h"
#include "support/LogCapture.h"
#include "support/MolBuilder.h"

namespace {

using qvtest::BuildMol;

std::vector<int> AromaticAtoms(QvMol& mol) {
  std::vector<int> out;
  for (int i = 1; i <= mol.GetNumAtom(); ++i)
    if (mol.GetAtom(i)->IsAromatic()) out.push_back(i);
  return out;
}

std::vector<int> AromaticBonds(QvMol& mol) {
  std::vector<int> out;
  for (int i = 1; i <= mol.BondCount(); ++i)
    if (mol.GetBond(i)->IsAromatic()) out.push_back(i);
  return out;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

std::vector<int> SetBits(const QvBitVec& bits, int count) {
  std::vector<int> out;
  for (int i = 1; i <= count; ++i)
    if (bits.Test(i)) out.push_back(i);
  return out;
}

// A ring written as element symbols each followed by the bond to the next
// atom ('-' single, '=' double); the last bond closes the ring.
// "C=C-C=C-N-" is pyrrole without its hydrogen.
std::unique_ptr<QvMol> RingFromPattern(const std::string& pattern) {
  qvtest::MolSpec spec;
  std::vector<int> orders;
  for (size_t i = 0; i < pattern.size();) {
    std::string symbol(1, pattern[i++]);
    while (i < pattern.size() && std::islower(static_cast<unsigned char>(pattern[i])))
      symbol += pattern[i++];
    spec.atoms.push_back({qvtest::AtomicNumberOf(symbol)});
    orders.push_back(i < pattern.size() && pattern[i] == '=' ? 2 : 1);
    ++i;
  }
  const int n = static_cast<int>(spec.atoms.size());
  for (int k = 1; k <= n; ++k)
    spec.bonds.push_back({k, k % n + 1, orders[static_cast<size_t>(k - 1)]});
  return BuildMol(spec);
}

// ---- pi electrons ----

TEST(PiElectrons, TableFirstMatchingRuleWins) {
  // The central atom 1 gets the given element, charge, hybridisation and
  // number of carbon neighbours; expected pairs read off the pi-electron
  // table by hand.
  struct Case {
    const char* name;
    const char* element;
    int charge, hyb, bonds;
    std::pair<int, int> expected;
  };
  const Case cases[] = {
      {"carbanion beats sp3", "C", -1, 3, 2, {2, 2}},
      {"sp2 carbon", "C", 0, 2, 3, {1, 1}},
      {"sp2 carbocation still counts as sp2 carbon", "C", 1, 2, 2, {1, 1}},
      {"sp3 carbon", "C", 0, 3, 4, {0, 0}},
      {"sp carbon", "C", 0, 1, 2, {1, 1}},
      {"amide anion nitrogen", "N", -1, 2, 2, {2, 2}},
      {"pyridinium nitrogen", "N", 1, 2, 3, {1, 1}},
      {"ammonium falls through to sp3", "N", 1, 3, 4, {2, 2}},
      {"four-bonded sp2 N+ falls through to sp2", "N", 1, 2, 4, {1, 2}},
      {"sp2 nitrogen", "N", 0, 2, 2, {1, 2}},
      {"sp3 nitrogen", "N", 0, 3, 3, {2, 2}},
      {"sp nitrogen", "N", 0, 1, 1, {1, 1}},
      {"oxonium", "O", 1, 2, 3, {1, 1}},
      {"sp3 oxygen", "O", 0, 3, 2, {2, 2}},
      {"sp2 oxygen", "O", 0, 2, 1, {0, 0}},
      {"sulfonium", "S", 1, 3, 3, {1, 1}},
      {"sp3 sulfur, two bonds", "S", 0, 3, 2, {2, 2}},
      {"sp3 sulfur, three bonds", "S", 0, 3, 3, {2, 2}},
      {"sp3 sulfur, four bonds", "S", 0, 3, 4, {0, 0}},
      {"sulfonium whatever its bonds", "S", 1, 3, 4, {1, 1}},
      {"sp sulfur", "S", 0, 1, 1, {1, 1}},
      {"sp2 sulfur, three bonds", "S", 0, 2, 3, {2, 2}},
      {"sp2 sulfur, two bonds", "S", 0, 2, 2, {0, 0}},
      {"sp2 selenium, three bonds", "Se", 0, 2, 3, {2, 2}},
      {"sp3 selenium", "Se", 0, 3, 2, {0, 0}},
      {"sp2 boron", "B", 0, 2, 3, {0, 0}},
      {"sp phosphorus", "P", 0, 1, 1, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string atoms = c.element;
    std::string bonds;
    for (int k = 0; k < c.bonds; ++k) {
      atoms += " C";
      bonds += " 1-" + std::to_string(k + 2);
    }
    auto mol = BuildMol(atoms, bonds);
    mol->SetFlag(QV_MOL_HYBRIDIZATION);  // hybridisation as given here
    QvAtom* a = mol->GetAtom(1);
    a->SetHyb(c.hyb);
    a->SetFormalCharge(static_cast<short>(c.charge));
    EXPECT_EQ(a->GetPIelectron(), c.expected);
  }
}

// ---- two single bonds in a row ----

TEST(ConsecutiveSingleBond, OnlyLonePairAtomsBridgeTwoSingleBonds) {
  struct Case {
    const char* element;
    int hyb;
    int order1, order2;
    bool expected;  // from the rule: a non-single bond, or N / sp3 O / sp2-sp3 S / sp2 Se
  };
  const Case cases[] = {
      {"C", 2, 1, 1, false}, {"C", 2, 1, 2, true}, {"C", 2, 2, 1, true},  {"C", 2, 5, 1, true},
      {"N", 3, 1, 1, true},  {"N", 2, 1, 1, true}, {"O", 3, 1, 1, true},  {"O", 2, 1, 1, false},
      {"S", 3, 1, 1, true},  {"S", 2, 1, 1, true}, {"Se", 2, 1, 1, true}, {"Se", 3, 1, 1, false},
      {"B", 2, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " hyb " + std::to_string(c.hyb) + " orders " +
                 std::to_string(c.order1) + "," + std::to_string(c.order2));
    auto mol = BuildMol(std::string("C ") + c.element + " C",
                        "1-2:" + std::to_string(c.order1) + " 2-3:" + std::to_string(c.order2));
    mol->SetFlag(QV_MOL_HYBRIDIZATION);
    mol->GetAtom(2)->SetHyb(c.hyb);
    QvAromaticTyper typer;
    EXPECT_EQ(typer.CheckConsecutiveSingleBond(mol->GetBond(1), mol->GetAtom(2), mol->GetBond(2)),
              c.expected);
  }
  auto mol = BuildMol("C C C", "1-2 2-3:2");
  QvAromaticTyper typer;
  EXPECT_FALSE(typer.CheckConsecutiveSingleBond(nullptr, mol->GetAtom(2), mol->GetBond(2)));
}

// ---- the documented cases ----

TEST(Aromaticity, BenzeneWithAlternatingOrdersFromItsSingleClosureBond) {
  auto mol = BuildMol("C C C C C C", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1");
  EXPECT_EQ(AromaticAtoms(*mol), Range(1, 6));
  EXPECT_EQ(AromaticBonds(*mol), Range(1, 6));
  EXPECT_TRUE(mol->HasFlag(QV_MOL_AROMATIC));
  // One ring, one closure bond: the breadth-first search from atom 1 reaches
  // bond 4-5 (bond 4) last from both sides (hand trace).
  std::vector<int> closures;
  for (int i = 1; i <= 6; ++i)
    if (mol->GetBond(i)->IsClosure()) closures.push_back(i);
  EXPECT_EQ(closures, std::vector<int>{4});
  // Its begin atom 4 is the single root; six (1, 1) carbons sum to (6, 6).
  EXPECT_EQ(SetBits(gAromaticTyper.GetRootAtoms(), 6), std::vector<int>{4});
  std::pair<int, int> sum{0, 0};
  for (int i = 1; i <= 6; ++i) {
    sum.first += mol->GetAtom(i)->GetPIelectron().first;
    sum.second += mol->GetAtom(i)->GetPIelectron().second;
  }
  EXPECT_EQ(sum, std::make_pair(6, 6));
}

TEST(Aromaticity, CyclohexaneIsExcludedWhole) {
  auto mol = BuildMol("C C C C C C", "1-2 2-3 3-4 4-5 5-6 6-1");
  EXPECT_TRUE(AromaticAtoms(*mol).empty());
  EXPECT_TRUE(AromaticBonds(*mol).empty());
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(mol->GetAtom(i)->GetImpVal(), 4) << "atom " << i;
  EXPECT_EQ(SetBits(gAromaticTyper.GetExcludedAtoms(), 6), Range(1, 6));
}

TEST(Aromaticity, PyrroleSumsFiveToSixAndPassesTheNitrogen) {
  // N1-H6; C2=C3, C4=C5: two single bonds in a row meet at the nitrogen.
  auto mol = BuildMol("N C C C C H", "1-2 2-3:2 3-4 4-5:2 5-1 1-6");
  std::pair<int, int> sum{0, 0};
  for (int i = 1; i <= 5; ++i) {
    sum.first += mol->GetAtom(i)->GetPIelectron().first;
    sum.second += mol->GetAtom(i)->GetPIelectron().second;
  }
  // Four (1, 1) carbons and the sp2 nitrogen's (1, 2): hand count.
  EXPECT_EQ(sum, std::make_pair(5, 6));
  EXPECT_EQ(AromaticAtoms(*mol), Range(1, 5));
  EXPECT_EQ(AromaticBonds(*mol), Range(1, 5));  // not the N-H bond 6
}

TEST(Aromaticity, CyclobutadieneIsExcludedByItsRingSize) {
  auto mol = BuildMol("C C C C", "1-2:2 2-3 3-4:2 4-1");
  EXPECT_TRUE(AromaticAtoms(*mol).empty());
  // Not saturated (implicit valence 3, sp2): the ring of four excludes them.
  EXPECT_EQ(mol->GetAtom(1)->GetImpVal(), 3);
  EXPECT_EQ(SetBits(gAromaticTyper.GetExcludedAtoms(), 4), Range(1, 4));
}

TEST(Aromaticity, NaphthaleneRootOnAFusionAtomMovesIntoItsRing) {
  // Numbering chosen so that a closure bond starts at a fusion atom:
  // 1 C6, 2 C5, 3 C7, 4 C4a, 5 C8, 6 C8a, 7 C4, 8 C1, 9 C3, 10 C2.
  // Kekule form C1=C2, C3=C4, C4a=C8a, C5=C6, C7=C8.
  auto mol =
      BuildMol("C C C C C C C C C C", "1-2:2 1-3 2-4 3-5:2 4-6:2 4-7 6-5 6-8 7-9:2 8-10:2 9-10");
  // Breadth-first from atom 1 leaves bonds 6-5 (bond 7) and 9-10 (bond 11)
  // outside the tree (hand trace), so the roots start at 6 (C8a) and 9.
  std::vector<int> closures;
  for (int i = 1; i <= 11; ++i)
    if (mol->GetBond(i)->IsClosure()) closures.push_back(i);
  ASSERT_EQ(closures, (std::vector<int>{7, 11}));

  EXPECT_EQ(AromaticAtoms(*mol), Range(1, 10));
  EXPECT_EQ(AromaticBonds(*mol), Range(1, 11));
  // C8a has three open neighbours: its root moves to a non-fusion atom of the
  // ring C4a C5 C6 C7 C8 C8a (the other ring holds root 9 already).
  const std::vector<int> roots = SetBits(gAromaticTyper.GetRootAtoms(), 10);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[1], 9);
  const std::vector<int> ringB = {1, 2, 3, 5};
  EXPECT_NE(std::find(ringB.begin(), ringB.end(), roots[0]), ringB.end())
      << "moved root " << roots[0];
}

TEST(Aromaticity, NaphthaleneGivenWithAromaticBondsIsPerceivedAgain) {
  auto mol = BuildMol("C C C C C C C C C C",
                      "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-7:5 7-8:5 8-9:5 9-10:5 10-1:5 9-4:5");
  EXPECT_EQ(AromaticAtoms(*mol), Range(1, 10));
  EXPECT_EQ(AromaticBonds(*mol), Range(1, 11));
}

TEST(Aromaticity, CyclesLongerThanFourteenAtomsAreNeverAromatic) {
  struct Case {
    const char* name;
    std::string pattern;
    bool aromatic;  // sums by hand: C (1, 1), N-H type nitrogen (1, 2)
  };
  auto repeat = [](const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += unit;
    return s;
  };
  const Case cases[] = {
      {"[14]annulene: 14 atoms, sum 14", repeat("C=C-", 7), true},
      {"14-ring with two NH: sums (14, 16)", repeat("N-C=C-C=C-C=C-", 2), true},
      {"15-ring with three NH: sums (15, 18)", repeat("N-C=C-C=C-", 3), false},
      {"16-ring with two NH: sums (16, 18)", "N-C=C-C=C-C=C-N-C=C-C=C-C=C-C=C-", false},
      {"[18]annulene: sum 18", repeat("C=C-", 9), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = RingFromPattern(c.pattern);
    const int n = mol->GetNumAtom();
    EXPECT_EQ(AromaticAtoms(*mol), c.aromatic ? Range(1, n) : std::vector<int>{});
    EXPECT_EQ(AromaticBonds(*mol), c.aromatic ? Range(1, n) : std::vector<int>{});
  }
}

TEST(Aromaticity, SumRangeMustHoldAFourNPlusTwoAboveTwo) {
  struct Case {
    const char* name;
    const char* atoms;
    const char* bonds;
    bool aromatic;  // hand counts of the pi pairs
  };
  const Case cases[] = {
      {"pyridine (6, 7)", "N C C C C C", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1", true},
      {"cyclooctatetraene (8, 8)", "C C C C C C C C", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-7 7-8:2 8-1",
       false},
      {"furan (6, 6)", "O C C C C", "1-2 2-3:2 3-4 4-5:2 5-1", true},
      {"thiophene (6, 6)", "S C C C C", "1-2 2-3:2 3-4 4-5:2 5-1", true},
      // Aromatic bonds make the borons sp2 with (0, 0): 1 + 1 = 2 is not
      // taken, though 2 mod 4 = 2.
      {"B3C2 ring (2, 2)", "C C B B B", "1-2:5 2-3:5 3-4:5 4-5:5 5-1:5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    EXPECT_EQ(!AromaticAtoms(*mol).empty(), c.aromatic);
  }
}

// ---- exclusion, propagation, bad input ----

TEST(Aromaticity, BadAndUnusualInputGivesNeutralResults) {
  struct Case {
    const char* name;
    const char* atoms;
    const char* bonds;
    std::vector<int> aromaticAtoms;
    int chargedAtom = 0;  // atom given a +1 charge, 0 for none
  };
  const Case cases[] = {
      {"empty molecule", "", "", {}},
      {"lone atoms", "C N O", "", {}},
      {"aromatic bonds outside rings lose their mark", "C C C", "1-2:5 2-3:5", {}},
      {"metal in a five-ring", "Fe C C C C", "1-2 2-3:2 3-4 4-5:2 5-1", {}},
      {"benzene beside a lone atom", "C C C C C C Na", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1",
       Range(1, 6)},
      // The fusion atoms lie in a three-ring and are excluded, which leaves
      // the six-ring open (the three-ring rule applies to fused rings too).
      {"cyclopropabenzene", "C C C C C C C", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1 1-7 7-6", {}},
      // N+ with three bonds gives (1, 1): five carbons and it sum to 6.
      {"pyridinium", "N C C C C C H", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1 1-7", Range(1, 6), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::LogCapture log;
    auto mol = BuildMol(c.atoms, c.bonds);
    if (c.chargedAtom) mol->GetAtom(c.chargedAtom)->SetFormalCharge(1);
    mol->PerceiveAromaticity();
    EXPECT_TRUE(mol->HasFlag(QV_MOL_AROMATIC));
    EXPECT_EQ(AromaticAtoms(*mol), c.aromaticAtoms);
    if (c.aromaticAtoms.empty()) {
      EXPECT_TRUE(AromaticBonds(*mol).empty());
    }
    EXPECT_EQ(log.str(), "");
  }
}

TEST(Aromaticity, RadicalMarkDoesNotChangeTheResult) {
  auto mol = BuildMol("C C C C C C", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1");
  mol->GetAtom(2)->SetSpinMultiplicity(2);
  EXPECT_EQ(AromaticAtoms(*mol), Range(1, 6));
}

TEST(Aromaticity, PeeledAtomsAreExcludedAndGiveNoRoot) {
  auto mol = BuildMol("C C C C C C", "1-2:2 2-3 3-4:2 4-5 5-6 6-1");
  mol->PerceiveAromaticity();
  // 5 and 6 are saturated; 1..4 then form a chain and are peeled one by one.
  EXPECT_EQ(SetBits(gAromaticTyper.GetExcludedAtoms(), 6), Range(1, 6));
  EXPECT_TRUE(gAromaticTyper.GetRootAtoms().None());
}

TEST(Aromaticity, RootMovedOffAFusionAtomIsAnOpenAtom) {
  // Pyracene (naphthalene with two CH2-CH2 peri bridges), numbered so that a
  // root on a fusion atom looks for its replacement in a five-ring listing a
  // bridge carbon first. A saturated bridge carbon as root could never close
  // a cycle and the central ring bond would stay unmarked; the root goes to
  // the first open atom instead. Hand count: the bridges are 1, 6, 8 and 14;
  // the naphthalene core is ten atoms and eleven bonds.
  auto mol = BuildMol("C C C C C C C C C C C C C C",
                      "6-1 9-2 8-9 13-4 1-7 5-7 7-12:2 4-10:2 14-8 11-9:2 10-14 3-13:2 2-5:2 "
                      "11-12 12-3 3-6 10-11");
  EXPECT_EQ(AromaticAtoms(*mol), (std::vector<int>{2, 3, 4, 5, 7, 9, 10, 11, 12, 13}));
  std::vector<int> expectedBonds;
  for (int i = 1; i <= mol->BondCount(); ++i) {
    const int a = mol->GetBond(i)->GetBeginAtomIdx();
    const int b = mol->GetBond(i)->GetEndAtomIdx();
    auto bridge = [](int x) { return x == 1 || x == 6 || x == 8 || x == 14; };
    if (!bridge(a) && !bridge(b)) expectedBonds.push_back(i);
  }
  ASSERT_EQ(expectedBonds.size(), 11u);
  EXPECT_EQ(AromaticBonds(*mol), expectedBonds);
  for (int r : SetBits(gAromaticTyper.GetRootAtoms(), 14)) {
    EXPECT_FALSE(gAromaticTyper.GetExcludedAtoms().Test(r)) << "root " << r;
  }
}

TEST(Aromaticity, DirectCycleCheckOnAnotherMoleculeIsSafe) {
  // The search called on its own, after a pass over a smaller molecule:
  // its tables are sized by the root's molecule and the pi pairs come from
  // the atoms. Hand count: the fused benzene ring of a 20-atom chain-plus-ring
  // molecule closes with six (1, 1) carbons.
  auto small = BuildMol("C C C C C C", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1");
  small->PerceiveAromaticity();
  std::string atoms = "C";
  std::string bonds;
  for (int i = 2; i <= 40; ++i) {
    atoms += " C";
    bonds += std::to_string(i - 1) + "-" + std::to_string(i) + " ";
  }
  // Benzene at the far end: atoms 35..40, orders alternating.
  bonds += "35-36:2 36-37 37-38:2 38-39 39-40:2 40-35";
  bonds.replace(bonds.find("35-36 "), 6, "");
  bonds.replace(bonds.find("36-37 "), 6, "");
  bonds.replace(bonds.find("37-38 "), 6, "");
  bonds.replace(bonds.find("38-39 "), 6, "");
  bonds.replace(bonds.find("39-40 "), 6, "");
  auto big = BuildMol(atoms.c_str(), bonds.c_str());
  qvtest::LogCapture log;
  gAromaticTyper.CheckAromaticity(big->GetAtom(38), 14);
  EXPECT_TRUE(big->GetAtom(38)->HasFlag(QV_ATOM_AROMATIC));
  EXPECT_TRUE(big->GetAtom(35)->HasFlag(QV_ATOM_AROMATIC));
  EXPECT_FALSE(big->GetAtom(34)->HasFlag(QV_ATOM_AROMATIC));
  EXPECT_EQ(log.str(), "");
}

// ---- lazy pass and reuse ----

TEST(Aromaticity, RunsOnceOnFirstQueryAndKeepsItsBit) {
  auto mol = BuildMol("C C C C C C", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1");
  EXPECT_FALSE(mol->HasFlag(QV_MOL_AROMATIC));
  EXPECT_TRUE(mol->GetBond(3)->IsAromatic());
  EXPECT_TRUE(mol->HasFlag(QV_MOL_AROMATIC));
  // Later queries read the bits only.
  mol->GetAtom(2)->UnsetFlag(QV_ATOM_AROMATIC);
  EXPECT_FALSE(mol->GetAtom(2)->IsAromatic());
  EXPECT_FALSE(mol->GetBond(3)->IsSingle());
  EXPECT_FALSE(mol->GetBond(3)->IsDouble());
}

TEST(Aromaticity, PerceivedBitSetBeforehandKeepsTheReaderMarks) {
  // A molecule whose reader already decided (bit 0x4 set) is not perceived
  // again: the marks of the order-5 bonds stay even though no ring exists.
  auto mol = BuildMol("C C", "1-2:5");
  mol->SetFlag(QV_MOL_AROMATIC);
  EXPECT_TRUE(mol->GetBond(1)->IsAromatic());
  EXPECT_TRUE(mol->GetAtom(1)->IsAromatic());
}

TEST(Aromaticity, TyperStateDoesNotLeakBetweenMolecules) {
  auto big =
      BuildMol("C C C C C C C C C C", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-7 7-8:2 8-9 9-10:2 10-1 9-4");
  EXPECT_EQ(AromaticAtoms(*big), Range(1, 10));
  auto small = BuildMol("C C C C C C", "1-2 2-3 3-4 4-5 5-6 6-1");
  EXPECT_TRUE(AromaticAtoms(*small).empty());
  auto third = BuildMol("O C C C C", "1-2 2-3:2 3-4 4-5:2 5-1");
  EXPECT_EQ(AromaticAtoms(*third), Range(1, 5));
  EXPECT_EQ(SetBits(gAromaticTyper.GetExcludedAtoms(), 10), std::vector<int>{});
}

// ---- cross-check with RDKit ----

TEST(Aromaticity, AgreesWithRdkitWhereTheModelsAgree) {
  // Molecules from tests/fixtures/kekule/rdkit_aromatic.txt (RDKit's
  // aromaticity and Kekule structures, explicit hydrogens). Where the two
  // models differ by design, the row gives the rings this toolkit finds
  // aromatic instead (their atoms, and the bonds joining two atoms of one
  // ring), with the reason; atom numbers follow the SMILES of
  // tools/make_kekule_fixture.py.
  struct Difference {
    const char* name;
    bool aromaticInput;  // molecule built with order-5 bonds (else Kekule)
    std::vector<std::vector<int>> rings;
    const char* why;
  };
  const Difference differences[] = {
      {"cyclopentadienide",
       false,
       {},
       "the carbanion sits between two single bonds, which breaks every cycle here"},
      {"selenophene", false, {}, "an sp3 selenium gives no pi electrons in this table"},
      {"selenophene", true, {}, "an sp3 selenium gives no pi electrons in this table"},
      {"pyridone",
       false,
       {},
       "the carbonyl carbon bridges two ring single bonds, which breaks the ring"},
      {"coumarin",
       false,
       {{5, 6, 7, 8, 9, 10}},
       "the lactone ring: carbonyl carbon between two single bonds; the benzene ring stays"},
      {"coumarin",
       true,
       {{5, 6, 7, 8, 9, 10}},
       "the lactone ring: ring oxygen (2, 2) and carbonyl carbon (1, 1) with four carbons "
       "sum to 7; the ten-atom perimeter to 11"},
      {"caffeine",
       false,
       {{2, 3, 4, 5, 6}},
       "the dione ring: carbonyl carbons between two single bonds; the imidazole stays"},
      {"guanine",
       false,
       {{4, 5, 6, 7, 8}},
       "the pyrimidinone ring: carbonyl carbon 9 between two single bonds"},
      {"porphine",
       false,
       {{5, 6, 7, 8, 24}},
       "in RDKit's Kekule structure only this pyrrole ring holds both its C=C bonds; the "
       "others have a carbon whose double bond points to a meso carbon, and the macrocycle "
       "has 16 atoms or more"},
      {"porphine",
       true,
       {{1, 2, 3, 20, 21}, {5, 6, 7, 8, 24}, {10, 11, 12, 13, 23}, {15, 16, 17, 18, 22}},
       "each pyrrole ring sums to (5, 6); the meso carbons 4, 9, 14, 19 lie only on cycles "
       "of 16 atoms or more; RDKit's model instead leaves out the outer carbons 1, 2, 11, 12"},
  };
  const std::vector<qvtest::AromaticCase> cases = qvtest::LoadAromaticCases();
  ASSERT_GE(cases.size(), 10u);
  for (const qvtest::AromaticCase& c : cases) {
    for (bool aromaticInput : {false, true}) {
      SCOPED_TRACE(c.name + (aromaticInput ? " (aromatic bonds)" : " (Kekule bonds)"));
      auto mol = qvtest::BuildAromaticCase(c, aromaticInput);
      const Difference* diff = nullptr;
      for (const Difference& d : differences)
        if (c.name == d.name && d.aromaticInput == aromaticInput) diff = &d;
      SCOPED_TRACE(diff ? std::string("differs by design: ") + diff->why
                        : std::string("same as RDKit"));
      std::vector<int> atoms = c.aromaticAtoms;
      std::vector<int> bonds = c.aromaticBondNumbers;
      if (diff) {
        atoms.clear();
        bonds.clear();
        for (const std::vector<int>& ring : diff->rings)
          atoms.insert(atoms.end(), ring.begin(), ring.end());
        std::sort(atoms.begin(), atoms.end());
        for (int i = 1; i <= mol->BondCount(); ++i) {
          QvBond* b = mol->GetBond(i);
          for (const std::vector<int>& ring : diff->rings) {
            auto in = [&ring](int idx) {
              return std::find(ring.begin(), ring.end(), idx) != ring.end();
            };
            if (in(b->GetBeginAtomIdx()) && in(b->GetEndAtomIdx())) {
              bonds.push_back(i);
              break;
            }
          }
        }
      }
      // The aromatic-bond input of the drawn N-oxide is not a molecule RDKit
      // read (neutral N=O); its ring is aromatic all the same.
      EXPECT_EQ(AromaticAtoms(*mol), atoms);
      EXPECT_EQ(AromaticBonds(*mol), bonds);
    }
  }
}

}  // namespace
