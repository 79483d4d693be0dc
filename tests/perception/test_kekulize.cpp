// Kekulization: ranks, the documented ring systems, delocalised groups by
// type, N-oxides, the three warnings, the pairing walk's state table, bad
// input, generated polycyclic aromatics against an independent matching, and
// RDKit's valences and charges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/QvMol.h"
#include "perception/AromaticFixture.h"
#include "perception/KekuleMatching.h"
#include "perception/kekulize.h"
#include "support/LogCapture.h"
#include "support/MolBuilder.h"
#include "support/PolycyclicGen.h"

namespace {

using qvtest::BuildMol;

std::string HuckelWarning(const std::string& name) {
  return qvtest::WarningBlock("NewPerceiveKekuleBonds",
                              "Kekulize: Huckel rule not satisfied for molecule " + name + "\n");
}

std::string Unexpected(int a, int sa, int b, int sb) {
  return qvtest::LogBlock("qvUnknown:", "expand_kekulize",
                          "unexpected state:atom " + std::to_string(a) + " " + std::to_string(sa) +
                              " atom " + std::to_string(b) + " " + std::to_string(sb) + "\n");
}

// Indices of the bonds of the given order.
std::vector<int> BondsOfOrder(QvMol& mol, int order) {
  std::vector<int> out;
  for (int i = 1; i <= mol.BondCount(); ++i)
    if (mol.GetBond(i)->GetBO() == order) out.push_back(i);
  return out;
}

// Failures (empty when fine) of a Kekule structure: no aromatic order left
// in a ring, at most one double ring bond per atom, Kekule bits matching
// orders.
std::string KekuleProblems(QvMol& mol) {
  std::string problems;
  for (int i = 1; i <= mol.BondCount(); ++i) {
    QvBond* b = mol.GetBond(i);
    const int order = b->GetBO();
    if (order == 5 && b->IsInRing()) problems += " bond " + std::to_string(i) + " still aromatic;";
    const bool bitOk = (order == 1 && b->IsKSingle()) || (order == 2 && b->IsKDouble()) ||
                       (order == 3 && b->IsKTriple()) || order == 5;
    if (!bitOk) problems += " bond " + std::to_string(i) + " bit/order mismatch;";
  }
  for (int i = 1; i <= mol.GetNumAtom(); ++i) {
    int doubles = 0;
    for (QvBond* b : mol.GetAtom(i)->GetBondList()) doubles += (b->GetBO() == 2 && b->IsInRing());
    if (doubles > 1) problems += " atom " + std::to_string(i) + " has two double ring bonds;";
  }
  return problems;
}

// ---- ranks ----

TEST(Getorden, RanksFollowTheTable) {
  struct Case {
    const char* name;
    const char* atoms;
    const char* bonds;
    int charge;  // on atom 1
    int rank;    // rank of atom 1, from the rank list by hand
  };
  const Case cases[] = {
      {"sulfur", "S C C", "1-2 1-3", 0, 1},
      {"oxygen", "O C C", "1-2 1-3", 0, 2},
      {"selenium", "Se C C", "1-2 1-3", 0, 3},
      {"tellurium", "52 C C", "1-2 1-3", 0, 3},
      {"amide nitrogen", "N C O C", "1-2 2-3:2 1-4", 0, 4},
      {"neutral nitrogen with three bonds", "N C C C", "1-2 1-3 1-4", 0, 5},
      {"three bonds and a terminal oxygen", "N C C O", "1-2 1-3 1-4", 0, 10},
      {"nitrogen anion", "N C C", "1-2 1-3", -1, 6},
      {"nitrogen in a five-ring", "N C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-1:5", 0, 7},
      {"nitrogen in a six-ring", "N C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5", 0, 8},
      {"nitrogen cation", "N C C C", "1-2 1-3 1-4", 1, 100},
      {"carbanion", "C C C", "1-2 1-3", -1, 9},
      {"neutral carbon", "C C C", "1-2 1-3", 0, 100},
      {"hydrogen", "H C", "1-2", 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    mol->GetAtom(1)->SetFormalCharge(static_cast<short>(c.charge));
    EXPECT_EQ(getorden(mol->GetAtom(1)), c.rank);
  }
  EXPECT_EQ(getorden(nullptr), 100);
}

// ---- the documented systems ----

TEST(Kekulize, BenzeneGetsThreeAlternatingDoubleBonds) {
  qvtest::LogCapture log;
  auto mol = BuildMol("C C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5");
  mol->Kekulize();
  EXPECT_EQ(log.str(), "");
  EXPECT_TRUE(mol->HasFlag(QV_MOL_KEKULE));
  EXPECT_EQ(KekuleProblems(*mol), "");
  const std::vector<int> doubles = BondsOfOrder(*mol, 2);
  // Six counts of 1 sum to 6 = 4*1 + 2; either alternation is right.
  EXPECT_TRUE(doubles == (std::vector<int>{1, 3, 5}) || doubles == (std::vector<int>{2, 4, 6}))
      << ::testing::PrintToString(doubles);
}

TEST(Kekulize, PyrroleNitrogenTakesTheExtraElectron) {
  // N1 C2 C3 C4 C5: five counts sum to 5, the nitrogen (rank 7) is the only
  // atom ranked below 99 and goes to 2.
  qvtest::LogCapture log;
  auto mol = BuildMol("N C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-1:5");
  mol->Kekulize();
  EXPECT_EQ(log.str(), "");
  EXPECT_EQ(BondsOfOrder(*mol, 2), (std::vector<int>{2, 4}));  // C2=C3, C4=C5
  EXPECT_EQ(BondsOfOrder(*mol, 1), (std::vector<int>{1, 3, 5}));
}

TEST(Kekulize, PyridineNOxideDrawnAsNDoubleOBecomesChargeSeparated) {
  // N1 ring C2..C6, O7 exocyclic N=O.
  qvtest::LogCapture log;
  auto mol = BuildMol("N C C C C C O", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5 1-7:2");
  mol->Kekulize();
  EXPECT_EQ(log.str(), "");
  EXPECT_EQ(mol->GetAtom(1)->GetFormalCharge(), 1);
  EXPECT_EQ(mol->GetAtom(7)->GetFormalCharge(), -1);
  EXPECT_EQ(mol->GetBond(7)->GetBO(), 1);
  EXPECT_TRUE(mol->GetBond(7)->IsKSingle());
  EXPECT_EQ(KekuleProblems(*mol), "");
  EXPECT_EQ(BondsOfOrder(*mol, 2).size(), 3u);
}

TEST(Kekulize, CarboxylateIsResolvedByTypePrefixes) {
  // Two aromatic bonds outside any ring: the carbon (or each oxygen) is a
  // system of one atom, and the group types choose the double bond.
  struct Case {
    const char* name;
    const char* atoms;
    const char* bonds;
    int doubleBond, singleBond;  // bond indices carrying "DB.AR.CO2" and "SB.AR.CO2"
  };
  const Case cases[] = {
      {"carbon before its oxygens", "C C O O", "1-2 2-3:5 2-4:5", 2, 3},
      {"oxygens before their carbon", "O O C C", "3-2:5 3-1:5 3-4", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::LogCapture log;
    auto mol = BuildMol(c.atoms, c.bonds);
    mol->SetFlag(QV_MOL_INTERNAL_TYPES);  // types as a Mol2 reader gives them
    mol->GetBond(c.doubleBond)->SetType("DB.AR.CO2");
    mol->GetBond(c.singleBond)->SetType("SB.AR.CO2");
    mol->Kekulize();
    EXPECT_EQ(log.str(), "");
    EXPECT_EQ(mol->GetBond(c.doubleBond)->GetBO(), 2);
    EXPECT_TRUE(mol->GetBond(c.doubleBond)->IsKDouble());
    EXPECT_EQ(mol->GetBond(c.singleBond)->GetBO(), 1);
    EXPECT_TRUE(mol->GetBond(c.singleBond)->IsKSingle());
  }
}

TEST(Kekulize, SmallRingSystemResolvesTheTypedBondsOfEveryMember) {
  // A cyclic amidinium: aromatic bonds N1-C2 and C2-N3 inside a five-ring
  // make a system of three atoms. The typed bonds of all three are resolved
  // (the highest-numbered atom alone would leave N1-C2 to become single).
  auto mol = BuildMol("N C N C C", "1-2:5 2-3:5 3-4 4-5 5-1");
  mol->SetFlag(QV_MOL_INTERNAL_TYPES);
  mol->GetBond(1)->SetType("DB.AR.Ng+");
  mol->GetBond(2)->SetType("SB.AR.Ng+");
  mol->Kekulize();
  EXPECT_EQ(mol->GetBond(1)->GetBO(), 2);
  EXPECT_EQ(mol->GetBond(2)->GetBO(), 1);
}

TEST(Kekulize, SystemBreakingTheHuckelRuleWarnsAndIsStillKekulized) {
  // Cyclooctatetraene given aromatic: sum 8, target 10, no atom ranked below
  // 99; the restored counts are even, so the ring is still alternated.
  qvtest::LogCapture log;
  auto mol = BuildMol("C C C C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-7:5 7-8:5 8-1:5");
  mol->SetName("cot");
  mol->Kekulize();
  EXPECT_EQ(log.str(), HuckelWarning("cot"));
  EXPECT_EQ(KekuleProblems(*mol), "");
  EXPECT_EQ(BondsOfOrder(*mol, 2).size(), 4u);
}

TEST(Kekulize, OddSystemWithoutCandidateStopsAllFurtherSystems) {
  // A seven-ring of carbons (sum 7, odd, no atom to raise) first, then a
  // benzene: both warnings, and the benzene is not processed either, so its
  // ring bonds end single like the seven-ring's.
  qvtest::LogCapture log;
  auto mol = BuildMol("C C C C C C C C C C C C C",
                      "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-7:5 7-1:5 "
                      "8-9:5 9-10:5 10-11:5 11-12:5 12-13:5 13-8:5");
  mol->SetName("odd");
  mol->Kekulize();
  EXPECT_EQ(log.str(),
            HuckelWarning("odd") +
                qvtest::WarningBlock(
                    "NewPerceiveKekuleBonds",
                    "Kekulize: Cannot get an even number of electron for molecule odd\n"));
  EXPECT_EQ(BondsOfOrder(*mol, 1).size(), 13u);
  for (int i = 1; i <= 13; ++i) EXPECT_TRUE(mol->GetBond(i)->IsKSingle()) << "bond " << i;
}

TEST(Kekulize, SystemWithoutAnyPlacementWarnsQuickly) {
  // [3]triangulene: 22 carbons, 22 = 4*5 + 2, yet no Kekule structure
  // exists (the independent matching test agrees). The pairing walk gives up
  // after a bounded number of steps, the warning comes, and no aromatic ring
  // bond is left.
  const qvtest::PolycyclicGraph g =
      qvtest::HexagonGraph("triangulene", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}});
  ASSERT_EQ(g.numCarbons, 22);
  ASSERT_FALSE(qvtest::HasPerfectMatching(g));
  qvtest::LogCapture log;
  auto mol = qvtest::BuildPolycyclic(g, true);
  mol->Kekulize();
  EXPECT_EQ(log.str(),
            qvtest::WarningBlock("start_kekulize", "Kekulize Error for molecule triangulene\n"));
  EXPECT_EQ(KekuleProblems(*mol), "");
}

TEST(Kekulize, FirstAtomNeedingNoDoubleBondBesideAnotherIsReportedYetPlaced) {
  // The walk starts at the first system atom; when it and a neighbour both
  // need no double bond, that attempt ends with the "unexpected state" report
  // (the state table has no row for it) and the next neighbour is tried.
  // Where no attempt succeeds although a placement exists, the exact
  // matching's placement is taken, so the ring still alternates.
  struct Case {
    const char* name;
    const char* atoms;
    const char* bonds;
    std::string log;
    std::vector<int> forced;  // bonds double in every placement (by hand)
    size_t doubles;           // double bonds in all
  };
  const Case cases[] = {
      // Coumarin numbered from its ring oxygen, whose first neighbour is the
      // carbonyl carbon: O1 C2 (=O3) C3 C4 C4a C5 C6 C7 C8 C8a.
      {"coumarin",
       "O C O C C C C C C C C",
       "1-2:5 2-3:2 2-4:5 4-5:5 5-6:5 6-7:5 7-8:5 8-9:5 9-10:5 10-11:5 11-6:5 11-1:5",
       Unexpected(1, 2, 2, 2),  // O1 (raised to 2) beside C2 (count 0)
       {2, 4},
       5},  // C2=O and C3=C4, then one of the two benzene alternations
      // Phthalimide given fully aromatic: N1 between two carbonyl carbons;
      // sum 7 cannot reach 10, so the Hueckel warning comes; N1 (state 2)
      // has only carbonyl carbons (state 2) beside it, so both attempts end
      // in the report and the benzene ring takes the matching's three
      // double bonds.
      {"phthalimide",
       "N C O C O C C C C C C",
       "1-2:5 2-3:2 1-4:5 4-5:2 4-6:5 6-7:5 7-8:5 8-9:5 9-10:5 10-11:5 11-6:5 11-2:5",
       HuckelWarning("phthalimide") + Unexpected(1, 2, 2, 2) + Unexpected(1, 2, 4, 2),
       {2, 4},
       5},  // the two C=O, then the benzene ring
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::LogCapture log;
    auto mol = BuildMol(c.atoms, c.bonds);
    mol->SetName(c.name);
    mol->Kekulize();
    EXPECT_EQ(log.str(), c.log);
    EXPECT_EQ(KekuleProblems(*mol), "");
    const std::vector<int> doubles = BondsOfOrder(*mol, 2);
    EXPECT_EQ(doubles.size(), c.doubles);
    for (int b : c.forced) {
      EXPECT_NE(std::find(doubles.begin(), doubles.end(), b), doubles.end()) << "bond " << b;
    }
  }
}

// ---- the pairing walk ----

TEST(ExpandKekulize, StateTable) {
  // Two atoms joined by an aromatic bond: one step of the walk for each pair
  // of states. b has no further neighbour, so "continue at b" ends at once.
  struct Case {
    int sa, sb;
    bool result;
    int sa2, sb2, bond2;  // states afterwards
    std::string log;
  };
  const Case cases[] = {
      {1, 1, true, 0, 0, 2, ""},   // both need one: the bond becomes double
      {0, 1, false, 0, 1, 1, ""},  // b needs a partner and has none left
      {2, 1, false, 2, 1, 1, ""},
      {1, 0, false, 1, 0, 1, ""},  // a needs a partner that is taken
      {1, 2, false, 1, 2, 1, ""},
      {0, 0, true, 0, 0, 1, ""},  // both settled
      {2, 0, true, 2, 0, 1, ""},
      {0, 2, true, 0, 0, 1, ""},  // b needs none: settled
      // A walk never continues from an atom needing none, so a first atom
      // in state 2 next to another is outside the table.
      {2, 2, false, 2, 2, 1,
       qvtest::LogBlock("qvUnknown:", "expand_kekulize", "unexpected state:atom 1 2 atom 2 2\n")},
      {3, 1, false, 3, 1, 1,
       qvtest::LogBlock("qvUnknown:", "expand_kekulize", "unexpected state:atom 1 3 atom 2 1\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sa) + "," + std::to_string(c.sb));
    auto mol = BuildMol("C C", "1-2:5");
    std::vector<int> st = {-1, c.sa, c.sb};
    std::vector<int> bs = {1, 1};
    std::vector<int> vis = {0, 0, 0};
    qvtest::LogCapture log;
    EXPECT_EQ(mol->expand_kekulize(mol->GetAtom(1), mol->GetAtom(2), st, bs, vis), c.result);
    EXPECT_EQ(st, (std::vector<int>{-1, c.sa2, c.sb2}));
    EXPECT_EQ(bs[1], c.bond2);
    EXPECT_EQ(log.str(), c.log);
  }
}

TEST(ExpandKekulize, FailureDeeperDownRestoresTheStates) {
  // 1 (settled) - 2 (needs one) - 3 (settled): 2 can only pair with 3, which
  // is taken, so the step from 1 to 2 fails and leaves every state as it was.
  auto mol = BuildMol("C C C", "1-2:5 2-3:5");
  std::vector<int> st = {-1, 0, 1, 0};
  std::vector<int> bs = {1, 1, 1};
  std::vector<int> vis = {0, 0, 0, 0};
  EXPECT_FALSE(mol->expand_kekulize(mol->GetAtom(1), mol->GetAtom(2), st, bs, vis));
  EXPECT_EQ(st, (std::vector<int>{-1, 0, 1, 0}));
  EXPECT_EQ(bs, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(vis[2], 0);
  EXPECT_EQ(vis[3], 0);
}

TEST(ExpandKekulize, ForeignOrMismatchedArgumentsFail) {
  auto mol = BuildMol("C C C", "1-2:5 2-3:5");
  std::vector<int> st = {-1, 1, 1, 1};
  std::vector<int> bs = {1, 1, 1};
  std::vector<int> vis = {0, 0, 0, 0};
  // Not bonded, null, and state vectors too short for the atoms.
  EXPECT_FALSE(mol->expand_kekulize(mol->GetAtom(1), mol->GetAtom(3), st, bs, vis));
  EXPECT_FALSE(mol->expand_kekulize(nullptr, mol->GetAtom(2), st, bs, vis));
  std::vector<int> shortStates = {-1, 1};
  EXPECT_FALSE(mol->expand_kekulize(mol->GetAtom(1), mol->GetAtom(2), shortStates, bs, vis));
  EXPECT_EQ(st, (std::vector<int>{-1, 1, 1, 1}));
}

TEST(StartKekulize, ReportsWhetherAPlacementWasFound) {
  auto mol = BuildMol("C C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5");
  mol->SetName("hexa");
  std::vector<QvAtom*> atoms;
  for (int i = 1; i <= 6; ++i) atoms.push_back(mol->GetAtom(i));
  {
    // Five atoms needing a double bond cannot all be paired.
    qvtest::LogCapture log;
    EXPECT_FALSE(mol->start_kekulize(atoms, {1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(log.str(),
              qvtest::WarningBlock("start_kekulize", "Kekulize Error for molecule hexa\n"));
    EXPECT_TRUE(BondsOfOrder(*mol, 2).empty());
  }
  qvtest::LogCapture log;
  EXPECT_FALSE(mol->start_kekulize({}, {}));
  // Atoms of another, larger molecule or a null atom are refused.
  auto other = BuildMol("C C C C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-7:5 7-8:5 8-1:5");
  EXPECT_FALSE(mol->start_kekulize({other->GetAtom(8)}, {1}));
  EXPECT_FALSE(mol->start_kekulize({nullptr}, {1}));
  EXPECT_TRUE(mol->start_kekulize(atoms, {1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(log.str(), "");
  EXPECT_EQ(BondsOfOrder(*mol, 2).size(), 3u);
}

// ---- seeding, laziness, copying to orders, bad input ----

TEST(Kekulize, BitsAreSeededFromOrdersAndCopiedBack) {
  // Orders 1, 2, 3 give their bits; an order-4 bond and an aromatic bond
  // outside a ring get none and keep their orders.
  auto mol = BuildMol("C C C C C C", "1-2 2-3:2 3-4:3 4-5:4 5-6:5");
  EXPECT_TRUE(mol->GetBond(1)->IsKSingle());
  EXPECT_TRUE(mol->HasFlag(QV_MOL_KEKULE));
  EXPECT_TRUE(mol->GetBond(2)->IsKDouble());
  EXPECT_TRUE(mol->GetBond(3)->IsKTriple());
  for (int i : {4, 5}) {
    QvBond* b = mol->GetBond(i);
    EXPECT_FALSE(b->IsKSingle() || b->IsKDouble() || b->IsKTriple()) << "bond " << i;
  }
  mol->Kekulize();
  EXPECT_EQ(mol->GetBond(4)->GetBO(), 4);
  EXPECT_EQ(mol->GetBond(5)->GetBO(), 5);
  // Once perceived, Kekulize copies whatever the bits say.
  mol->GetBond(1)->SetKDouble();
  mol->Kekulize();
  EXPECT_EQ(mol->GetBond(1)->GetBO(), 2);
}

TEST(Kekulize, BadInputEndsQuietlyWithNeutralOrders) {
  struct Case {
    const char* name;
    const char* atoms;
    const char* bonds;
    std::vector<int> finalOrders;  // by bond index
  };
  const Case cases[] = {
      {"empty molecule", "", "", {}},
      {"lone atoms", "C N O", "", {}},
      {"aromatic chain outside rings", "C C C", "1-2:5 2-3:5", {5, 5}},
      // A system of four, too small for the electron count and with no typed
      // bond: the carbons' valences place alternating double bonds.
      {"cyclobutadiene given aromatic", "C C C C", "1-2:5 2-3:5 3-4:5 4-1:5", {2, 1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::LogCapture log;
    auto mol = BuildMol(c.atoms, c.bonds);
    mol->Kekulize();
    EXPECT_EQ(log.str(), "");
    std::vector<int> orders;
    for (int i = 1; i <= mol->BondCount(); ++i) orders.push_back(mol->GetBond(i)->GetBO());
    EXPECT_EQ(orders, c.finalOrders);
  }
}

TEST(Kekulize, ChargedAndMetalRingsFollowTheirCounts) {
  struct Case {
    const char* name;
    const char* atoms;
    const char* bonds;
    int chargedAtom, charge;
    size_t doubles;
    bool huckelWarning;
  };
  const Case cases[] = {
      // C- ranks 9 and takes the sixth electron: two double bonds.
      {"cyclopentadienide", "C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-1:5", 1, -1, 2, false},
      // N+ ranks 100; five carbons and it make six: three double bonds.
      {"pyridinium", "N C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5", 1, 1, 3, false},
      // Fe ranks 100 like the carbons: sum 6 of a six-ring with iron works
      // as a hexagon of counts 1.
      {"iron in a six-ring", "Fe C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5", 0, 0, 3, false},
      // Thiophene with an S+ (rank 1 still): sum 5 + 1 = 6.
      {"thiophenium", "S C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-1:5", 1, 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::LogCapture log;
    auto mol = BuildMol(c.atoms, c.bonds);
    mol->SetName(c.name);
    if (c.chargedAtom) mol->GetAtom(c.chargedAtom)->SetFormalCharge(static_cast<short>(c.charge));
    mol->Kekulize();
    EXPECT_EQ(log.str(), c.huckelWarning ? HuckelWarning(c.name) : "");
    EXPECT_EQ(KekuleProblems(*mol), "");
    EXPECT_EQ(BondsOfOrder(*mol, 2).size(), c.doubles);
  }
}

TEST(Kekulize, LongAceneNeedsNoDeepRecursion) {
  // 300 linearly fused rings, 1202 carbons in one system.
  const qvtest::PolycyclicGraph g = qvtest::HexagonGraph("acene", qvtest::AceneCells(300));
  auto mol = qvtest::BuildPolycyclic(g, false);
  qvtest::LogCapture log;
  mol->Kekulize();
  EXPECT_EQ(log.str(), "");
  EXPECT_EQ(KekuleProblems(*mol), "");
  EXPECT_EQ(static_cast<int>(BondsOfOrder(*mol, 2).size()), g.numCarbons / 2);
}

// ---- generated polycyclic aromatics against an independent matching ----

TEST(Kekulize, GeneratedPolycyclicsMatchTheMatchingOracle) {
  // Random fused hexagon sets of 2 to 30 rings. A skeleton with a perfect
  // matching (independent augmenting-path search) must get a valid Kekule
  // structure; one without must be reported, never given a wrong one.
  int kekulean = 0, reported = 0;
  for (int seed = 1; seed <= 120; ++seed) {
    for (bool branched : {false, true}) {
      const int rings = 2 + seed % 29;
      const qvtest::PolycyclicGraph g =
          qvtest::HexagonGraph("pah" + std::to_string(seed),
                               qvtest::RandomCells(static_cast<uint64_t>(seed), rings, branched));
      SCOPED_TRACE(g.name + (branched ? " branched" : " chain") + ", " +
                   std::to_string(g.numCarbons) + " carbons");
      qvtest::LogCapture log;
      auto mol = qvtest::BuildPolycyclic(g, true);
      mol->Kekulize();
      int placed = 0;
      for (int i = 1; i <= g.numCarbons; ++i) {
        int doubles = 0;
        for (QvBond* b : mol->GetAtom(i)->GetBondList()) doubles += (b->GetBO() == 2);
        placed += (doubles == 1);
        ASSERT_LE(doubles, 1);
      }
      if (qvtest::HasPerfectMatching(g)) {
        ++kekulean;
        EXPECT_EQ(placed, g.numCarbons);
        EXPECT_EQ(log.str().find("Kekulize Error"), std::string::npos);
      } else {
        ++reported;
        EXPECT_NE(log.str(), "");
      }
    }
  }
  // Both kinds occur in the sample.
  EXPECT_GT(kekulean, 50);
  EXPECT_GT(reported, 10);
}

// ---- matching over a subset of the vertices ----

TEST(KekuleMatcher, SubsetMatchingEqualsAMatcherBuiltForTheSubset) {
  // Random graphs with odd cycles (so blossoms form) and random vertex
  // subsets: matching a subset of one graph must give exactly what a matcher
  // built with only that subset in state 1 gives, bonds in the same order.
  uint64_t rng = 88172645463325252ull;
  auto next = [&rng](uint64_t n) {
    rng ^= rng << 13;
    rng ^= rng >> 7;
    rng ^= rng << 17;
    return rng % n;
  };
  int matched = 0, unmatched = 0;
  for (int trial = 0; trial < 300; ++trial) {
    qvtest::MolSpec spec;
    const int n = 4 + static_cast<int>(next(37));
    spec.atoms.resize(static_cast<size_t>(n));
    for (int i = 2; i <= n; ++i) spec.bonds.push_back({i, 1 + static_cast<int>(next(i - 1)), 5});
    for (int extra = n + static_cast<int>(next(n)); extra > 0; --extra) {
      const int a = 1 + static_cast<int>(next(n)), b = 1 + static_cast<int>(next(n));
      if (a == b) continue;
      bool dup = false;
      for (const auto& bond : spec.bonds)
        dup |= (bond.begin == a && bond.end == b) || (bond.begin == b && bond.end == a);
      if (!dup) spec.bonds.push_back({a, b, 5});
    }
    auto mol = BuildMol(spec);
    std::vector<QvAtom*> atoms;
    for (int i = 1; i <= n; ++i) atoms.push_back(mol->GetAtom(i));
    // Atom 1 never takes part, as an atom needing no double bond.
    std::vector<int> all(static_cast<size_t>(n) + 1, 1);
    all[1] = 2;
    QvKekuleMatcher whole(atoms, all);
    ASSERT_EQ(whole.VertexCount(), static_cast<size_t>(n - 1));
    std::vector<QvBond*> wholeMatching;
    whole.Match(wholeMatching);
    for (int subset = 0; subset < 8; ++subset) {
      // Odd subsets drop both ends of some bonds of a perfect matching of
      // the whole, so a matching still exists; even ones drop atoms at random.
      std::vector<char> in(static_cast<size_t>(n) + 1, 1);
      if (subset % 2 == 1 && !wholeMatching.empty()) {
        for (const QvBond* b : wholeMatching)
          if (next(4) == 0) in[b->GetBeginAtom()->GetIdx()] = in[b->GetEndAtom()->GetIdx()] = 0;
      } else if (subset > 0) {
        for (int i = 2; i <= n; ++i) in[static_cast<size_t>(i)] = next(8) != 0;
      }
      std::vector<int> state(all);
      std::vector<char> active;
      for (int i = 2; i <= n; ++i) {
        state[static_cast<size_t>(i)] = in[static_cast<size_t>(i)] ? 1 : 2;
        active.push_back(in[static_cast<size_t>(i)]);
      }
      std::vector<QvBond*> fresh, reused;
      const bool freshFound = QvKekuleMatcher(atoms, state).Match(fresh);
      ASSERT_EQ(whole.Match(active, reused), freshFound) << "trial " << trial;
      if (freshFound) {
        EXPECT_EQ(reused, fresh) << "trial " << trial;
        ++matched;
      } else {
        ++unmatched;
      }
    }
  }
  EXPECT_GT(matched, 500);
  EXPECT_GT(unmatched, 500);
}

// ---- cross-check with RDKit ----

// After Kekulization every atom's bond-order sum must equal RDKit's valence
// and every charge RDKit's, which holds for any valid alternation.
void ExpectRdkitValencesAndCharges(const qvtest::AromaticCase& c, QvMol& mol) {
  EXPECT_EQ(KekuleProblems(mol), "");
  ASSERT_EQ(static_cast<int>(c.valences.size()), mol.GetNumAtom());
  for (int i = 1; i <= mol.GetNumAtom(); ++i) {
    int sum = 0;
    for (QvBond* b : mol.GetAtom(i)->GetBondList()) sum += b->GetBO();
    EXPECT_EQ(sum, c.valences[static_cast<size_t>(i - 1)]) << "atom " << i;
    int charge = 0;
    for (const auto& q : c.charges)
      if (q.first == i) charge = q.second;
    EXPECT_EQ(mol.GetAtom(i)->GetFormalCharge(), charge) << "atom " << i;
  }
}

TEST(Kekulize, ValencesAndChargesAgreeWithRdkit) {
  // Each molecule of tests/fixtures/kekule/rdkit_aromatic.txt with its
  // aromatic bonds as order 5 (and pyridine N-oxide drawn as neutral N=O).
  const std::vector<qvtest::AromaticCase> cases = qvtest::LoadAromaticCases();
  ASSERT_GE(cases.size(), 10u);
  for (const qvtest::AromaticCase& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::LogCapture log;
    auto mol = qvtest::BuildAromaticCase(c, true);
    mol->Kekulize();
    // Pyrene's 16 pi electrons are no 4n+2 count: the rule is reported and
    // the ring still alternated.
    EXPECT_EQ(log.str(), c.name == "pyrene" ? HuckelWarning("pyrene") : "");
    ExpectRdkitValencesAndCharges(c, *mol);
  }
}

TEST(Kekulize, RingNitrogensBesideExocyclicCarbonylsKeepTheirValence) {
  // Pyrimidinones, quinazolinones, triazinones and their thio forms: the
  // electron-count ranks favour the two-connected nitrogen beside C=O, which
  // left the three-connected one to take a double bond; the placement that
  // gives every atom its valence is taken instead.
  const std::vector<qvtest::AromaticCase> cases =
      qvtest::LoadAromaticCases("rdkit_kekule_valence.txt");
  ASSERT_EQ(cases.size(), 9u);
  for (const qvtest::AromaticCase& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::LogCapture log;
    auto mol = qvtest::BuildAromaticCase(c, true);
    mol->Kekulize();
    ExpectRdkitValencesAndCharges(c, *mol);
  }
}

TEST(Kekulize, WithoutHydrogensTheOpenNitrogensAreSettledByTheRest) {
  // Hydrogens left implicit: a two-connected nitrogen may be a pyridine or a
  // pyrrole nitrogen, a neutral carbon takes one double bond.
  struct Case {
    const char* name;
    const char* atoms;
    const char* bonds;
    std::vector<int> doubles;  // ring double bonds per atom
  };
  const Case cases[] = {
      // 3-methylquinazoline-4-thione: S1=C2, N3 C4 N5(-C6) C7..C12. The
      // methylated N5 is full; N3 must carry the C=N double bond.
      {"quinazolinethione", "S C N C N C C C C C C C",
       "1-2:2 2-3:5 3-4:5 4-5:5 5-6 5-7:5 7-8:5 8-9:5 9-10:5 10-11:5 11-12:5 12-2:5 12-7:5",
       {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1}},
      // 1,4-dihydropyrrolo[3,2-b]pyrrole: both nitrogens pyrrole-like; the
      // placement that gives them none stays.
      {"pyrrolopyrrole", "N C C C N C C C", "1-2:5 2-3:5 3-4:5 4-8:5 8-1:5 4-5:5 5-6:5 6-7:5 7-8:5",
       {0, 1, 1, 1, 0, 1, 1, 1}},
      // A squaramide: a four-ring system, too small for the electron count,
      // whose ring would otherwise end all single: C2=C3 beside the two C=O.
      {"squaramide", "N C C C C O O N", "1-2 2-3:5 3-4:5 4-5:5 5-2:5 4-6:2 5-7:2 3-8",
       {0, 1, 1, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::LogCapture log;
    auto mol = BuildMol(c.atoms, c.bonds);
    mol->Kekulize();
    EXPECT_EQ(KekuleProblems(*mol), "");
    for (int i = 1; i <= mol->GetNumAtom(); ++i) {
      int doubles = 0;
      for (QvBond* b : mol->GetAtom(i)->GetBondList()) doubles += (b->GetBO() == 2 && b->IsInRing());
      EXPECT_EQ(doubles, c.doubles[static_cast<size_t>(i - 1)]) << "atom " << i;
    }
  }
}

TEST(Kekulize, KekuleInputIsLeftAsItIs) {
  for (const qvtest::AromaticCase& c : qvtest::LoadAromaticCases()) {
    SCOPED_TRACE(c.name);
    auto mol = qvtest::BuildAromaticCase(c, false);
    std::vector<int> before;
    for (int i = 1; i <= mol->BondCount(); ++i) before.push_back(mol->GetBond(i)->GetBO());
    qvtest::LogCapture log;
    mol->Kekulize();
    std::vector<int> after;
    for (int i = 1; i <= mol->BondCount(); ++i) after.push_back(mol->GetBond(i)->GetBO());
    EXPECT_EQ(after, before);
    EXPECT_EQ(log.str(), "");
  }
}

}  // namespace
