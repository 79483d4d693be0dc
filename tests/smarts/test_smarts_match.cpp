// SMARTS matching: search order and results, unique matches, single mode,
// primitives against atoms and bonds, restricted matches, recursive-pattern
// cache, chirality and QvAtom::MatchesSMARTS. Expected matches are hand
// counts over the small molecules written out in each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "SmartsFixture.h"
#include "core/QvBitVec.h"
#include "core/QvMol.h"
#include "smarts/SmartsMatcher.h"
#include "smarts/parSMART.h"
#include "support/LogCapture.h"

namespace {

using qvtest::BuildSmartsMol;
using qvtest::SmartsMolSpec;
using Matches = std::vector<std::vector<int>>;

// Atoms: {atomic number, charge, isotope, hydrogens, aromatic}; bonds:
// {begin, end, order, aromatic}.
SmartsMolSpec Ethane() { return {"ethane", "CC", {{6, 0, 0, 3}, {6, 0, 0, 3}}, {{1, 2, 1}}}; }
SmartsMolSpec Propane() {
  return {"propane", "CCC", {{6, 0, 0, 3}, {6, 0, 0, 2}, {6, 0, 0, 3}}, {{1, 2, 1}, {2, 3, 1}}};
}
SmartsMolSpec Ethanol() {
  return {"ethanol", "CCO", {{6, 0, 0, 3}, {6, 0, 0, 2}, {8, 0, 0, 1}}, {{1, 2, 1}, {2, 3, 1}}};
}
SmartsMolSpec Acetone() {
  return {"acetone",
          "CC(C)=O",
          {{6, 0, 0, 3}, {6, 0, 0, 0}, {6, 0, 0, 3}, {8, 0, 0, 0}},
          {{1, 2, 1}, {2, 3, 1}, {2, 4, 2}}};
}
SmartsMolSpec Cyclopropane() {
  return {"cyclopropane",
          "C1CC1",
          {{6, 0, 0, 2}, {6, 0, 0, 2}, {6, 0, 0, 2}},
          {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}}};
}

Matches MatchAll(const std::string& smarts, QvMol& mol, bool single = false) {
  QvSmartsPattern sp;
  EXPECT_TRUE(sp.Init(smarts)) << smarts;
  const bool any = sp.Match(mol, single);
  EXPECT_EQ(any, !sp.GetMapList().empty());
  return sp.GetMapList();
}

// Sorted first atoms of the unique matches.
std::vector<int> StartAtoms(const std::string& smarts, QvMol& mol) {
  QvSmartsPattern sp;
  EXPECT_TRUE(sp.Init(smarts)) << smarts;
  sp.Match(mol);
  std::vector<int> atoms;
  for (const auto& m : sp.GetUMapList()) atoms.push_back(m[0]);
  std::sort(atoms.begin(), atoms.end());
  return atoms;
}

TEST(SmartsMatch, OneAtomPatternGivesOneMatchPerQualifyingAtom) {
  auto mol = BuildSmartsMol(Ethanol(), true);
  EXPECT_EQ(MatchAll("[#6]", *mol), (Matches{{1}, {2}}));
  EXPECT_EQ(MatchAll("[#8]", *mol), (Matches{{3}}));
  EXPECT_EQ(MatchAll("[CH2]", *mol), (Matches{{2}}));
  EXPECT_EQ(MatchAll("*", *mol), (Matches{{1}, {2}, {3}}));
  EXPECT_EQ(MatchAll("[#7]", *mol), Matches{});
}

TEST(SmartsMatch, EthaneGivesTwoMatchesBeforeUniqueAndOneAfter) {
  auto mol = BuildSmartsMol(Ethane(), true);
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("CC"));
  EXPECT_TRUE(sp.Match(*mol));
  EXPECT_EQ(sp.GetMapList(), (Matches{{1, 2}, {2, 1}}));
  EXPECT_EQ(sp.GetUMapList(), (Matches{{1, 2}}));
  EXPECT_EQ(sp.GetMapList(), (Matches{{1, 2}}));  // the list itself was reduced
}

TEST(SmartsMatch, SearchOrderFollowsAtomIndexThenBondOrder) {
  auto mol = BuildSmartsMol(Propane(), true);
  EXPECT_EQ(MatchAll("C~C", *mol), (Matches{{1, 2}, {2, 1}, {2, 3}, {3, 2}}));
  EXPECT_EQ(MatchAll("C~C~C", *mol), (Matches{{1, 2, 3}, {3, 2, 1}}));
  EXPECT_EQ(MatchAll("C(~C)~C", *mol), (Matches{{2, 1, 3}, {2, 3, 1}}));
}

TEST(SmartsMatch, RingClosureNeedsTheClosingBond) {
  auto ring = BuildSmartsMol(Cyclopropane(), true);
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("C1CC1"));
  EXPECT_TRUE(sp.Match(*ring));
  EXPECT_EQ(sp.GetMapList().size(), 6u);  // 3 start atoms x 2 directions
  EXPECT_EQ(sp.GetUMapList().size(), 1u);
  auto chain = BuildSmartsMol(Propane(), true);
  EXPECT_FALSE(sp.Match(*chain));
  EXPECT_TRUE(sp.GetMapList().empty());  // each call replaces the list
}

TEST(SmartsMatch, BondPrimitives) {
  // Acrylonitrile C=C-C#N plus an aromatic C:C pair given as aromatic.
  SmartsMolSpec spec{"mixed",
                     "C=CC#N.c:c",
                     {{6, 0, 0, 2}, {6, 0, 0, 1}, {6, 0, 0, 0}, {7, 0, 0, 0},
                      {6, 0, 0, 2, true}, {6, 0, 0, 2, true}},
                     {{1, 2, 2}, {2, 3, 1}, {3, 4, 3}, {5, 6, 1, true}}};
  auto mol = BuildSmartsMol(spec, true);
  struct Case {
    const char* smarts;
    size_t unique;
  };
  const Case cases[] = {
      {"*=*", 1},         // C1=C2
      {"*-*", 1},         // C2-C3 (the aromatic pair is not single)
      {"*#*", 1},         // C3#N4
      {"*:*", 1},         // c5:c6
      {"*~*", 4},
      {"**", 2},          // default: single or aromatic
      {"*!-*", 3},
      {"*=,#*", 2},
      {"[#6]#[#7]", 1},
      {"*=*-*#*", 1},
      {"*-=*", 0},        // single and double at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smarts);
    QvSmartsPattern sp;
    ASSERT_TRUE(sp.Init(c.smarts));
    sp.Match(*mol);
    EXPECT_EQ(sp.GetUMapList().size(), c.unique);
  }
}

TEST(SmartsMatch, AtomPrimitives) {
  // 1 CH3 - 2 NH2(+) - 3 CH2 - 4 C(=5 O)(-6 O-); 7 13CH3 on atom 3.
  SmartsMolSpec spec{"zwitterion",
                     "C[NH2+]C([13CH3])C(=O)[O-]",
                     {{6, 0, 0, 3}, {7, 1, 0, 2}, {6, 0, 0, 1}, {6, 0, 0, 0}, {8, 0, 0, 0},
                      {8, -1, 0, 0}, {6, 0, 13, 3}},
                     {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 2}, {4, 6, 1}, {3, 7, 1}}};
  auto mol = BuildSmartsMol(spec, true);
  // Hybridisation and stereo marks as a perception pass would leave them.
  const int hyb[] = {3, 3, 3, 2, 2, 3, 3};
  for (int i = 0; i < 7; ++i) mol->GetAtom(i + 1)->SetHyb(hyb[i]);
  mol->SetFlag(QV_MOL_HYBRIDIZATION | QV_MOL_CHIRALITY);
  mol->GetAtom(3)->SetFlag(QV_ATOM_CHIRAL | QV_ATOM_ANTICLOCKWISE);
  mol->GetAtom(2)->SetFlag(QV_ATOM_CHIRAL);

  struct Case {
    const char* smarts;
    std::vector<int> atoms;
  };
  const Case cases[] = {
      {"[*]", {1, 2, 3, 4, 5, 6, 7}},
      {"[#8]", {5, 6}},
      {"[A]", {1, 2, 3, 4, 5, 6, 7}},
      {"[a]", {}},
      {"[13C]", {7}},
      {"[13]", {7}},
      {"[12C]", {}},
      {"[+]", {2}},
      {"[+1]", {2}},
      {"[++]", {}},
      {"[-]", {6}},
      {"[-1]", {6}},
      {"[H3]", {1, 7}},          // total hydrogens
      {"[H2]", {2}},
      {"[H1]", {3}},
      {"[H0]", {4, 5, 6}},
      {"[h2]", {2}},             // implicit hydrogens
      {"[D1]", {1, 5, 6, 7}},    // explicit neighbours
      {"[D3]", {3, 4}},
      {"[X4]", {1, 2, 3, 7}},    // neighbours with implicit hydrogens
      {"[X0]", {5, 6}},          // X0 is read as X1: the two oxygens
      {"[v2]", {2, 5}},          // sum of bond orders
      {"[v4]", {4}},
      {"[^2]", {4, 5}},
      {"[^3]", {1, 2, 3, 6, 7}},
      {"[@]", {3}},
      {"[@@]", {}},
      {"[@?]", {2}},             // chiral without a sense
      {"[C;!H3]", {3, 4}},
      {"[#6,#7;H2,H1]", {2, 3}},
      {"[!#6!#8]", {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smarts);
    EXPECT_EQ(StartAtoms(c.smarts, *mol), c.atoms);
  }
}

TEST(SmartsMatch, RingPrimitives) {
  // Methylcyclopropane C1CC1C, and bicyclo[1.1.0]butane (atoms 2 and 4 shared
  // by its two three-membered rings).
  SmartsMolSpec methyl{"methylcyclopropane",
                       "C1CC1C",
                       {{6, 0, 0, 1}, {6, 0, 0, 2}, {6, 0, 0, 2}, {6, 0, 0, 3}},
                       {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}, {1, 4, 1}}};
  SmartsMolSpec bicyclo{"bicyclobutane",
                        "C1C2CC12",
                        {{6, 0, 0, 2}, {6, 0, 0, 1}, {6, 0, 0, 2}, {6, 0, 0, 1}},
                        {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 1, 1}, {2, 4, 1}}};
  struct Case {
    const char* smarts;
    std::vector<int> methyl;
    std::vector<int> bicyclo;
  };
  const Case cases[] = {
      {"[R]", {1, 2, 3}, {1, 2, 3, 4}},
      {"[R0]", {4}, {}},
      {"[r0]", {4}, {}},  // r0: in no ring
      {"[R1]", {1, 2, 3}, {1, 3}},
      {"[R2]", {}, {2, 4}},
      {"[r]", {1, 2, 3}, {1, 2, 3, 4}},
      {"[r3]", {1, 2, 3}, {1, 2, 3, 4}},
      {"[r4]", {}, {}},  // the four-membered ring is not a smallest ring
      {"[x]", {1, 2, 3}, {1, 2, 3, 4}},
      {"[x0]", {4}, {}},
      {"[x2]", {1, 2, 3}, {1, 3}},
      {"[x3]", {}, {2, 4}},
      {"*@*", {1, 1, 2}, {1, 1, 2, 2, 3}},  // first atoms of the unique ring bonds
      {"*!@*", {1}, {}},
  };
  auto a = BuildSmartsMol(methyl, true);
  auto b = BuildSmartsMol(bicyclo, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smarts);
    EXPECT_EQ(StartAtoms(c.smarts, *a), c.methyl);
    EXPECT_EQ(StartAtoms(c.smarts, *b), c.bicyclo);
  }
}

TEST(SmartsMatch, SingleModeGivesTheFirstMatchOfTheFullSearch) {
  const auto fx = qvtest::ReadSmartsCountFixture(qvtest::SmartsCountFixturePath());
  ASSERT_EQ(fx.error, "");
  const char* patterns[] = {"*",          "**",           "*~*~*",        "[#6]~[#8]",
                            "C1CCCCC1",   "c1ccccc1",     "[#6](~[#8])~[#8]",
                            "*~*(~*)~*",  "[$(*~[#7])]~*", "[#6]1~*~*~*~*~1",
                            "(C).(O)",    "*=*",          "[#7]~*~*~[#8]", "[!#6]~[#6]~[!#6]"};
  int compared = 0;
  for (const char* smarts : patterns) {
    QvSmartsPattern all;
    QvSmartsPattern first;
    ASSERT_TRUE(all.Init(smarts));
    ASSERT_TRUE(first.Init(smarts));
    for (const auto& spec : fx.mols) {
      SCOPED_TRACE(std::string(smarts) + " on " + spec.name);
      auto mol = BuildSmartsMol(spec, true);
      const bool anyAll = all.Match(*mol);
      const bool anyFirst = first.Match(*mol, true);
      ASSERT_EQ(anyAll, anyFirst);
      if (!anyAll) {
        EXPECT_TRUE(first.GetMapList().empty());
        continue;
      }
      ASSERT_EQ(first.GetMapList().size(), 1u);
      EXPECT_EQ(first.GetMapList()[0], all.GetMapList()[0]);
      ++compared;
    }
  }
  EXPECT_GT(compared, 100);
}

TEST(SmartsMatch, ComponentsBeyondTheFirstStayUnmapped) {
  SmartsMolSpec methylamine{"methylamine", "CN", {{6, 0, 0, 3}, {7, 0, 0, 2}}, {{1, 2, 1}}};
  auto mol = BuildSmartsMol(methylamine, true);
  EXPECT_EQ(MatchAll("(C).(N)", *mol), (Matches{{1, 0}}));
  auto ethane = BuildSmartsMol(Ethane(), true);
  EXPECT_EQ(MatchAll("(C).(CC)", *ethane), (Matches{{1, 0, 0}, {2, 0, 0}}));
  EXPECT_EQ(MatchAll("(C).(CC)", *ethane, true), (Matches{{1, 0, 0}}));
}

TEST(SmartsMatch, EmptyPatternOrMoleculeNeverMatches) {
  QvMol empty;
  QvSmartsPattern none;
  auto mol = BuildSmartsMol(Ethane(), true);
  EXPECT_FALSE(none.Match(*mol));
  EXPECT_FALSE(none.Match(*mol, true));
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("C"));
  EXPECT_FALSE(sp.Match(empty));
  EXPECT_FALSE(sp.Match(empty, true));
  ASSERT_TRUE(sp.Init("[$(CC)]"));
  EXPECT_FALSE(sp.Match(empty));
}

TEST(SmartsMatch, RestrictedMatchByAtomPairs) {
  auto mol = BuildSmartsMol(Propane(), true);
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("CCC"));
  std::vector<std::pair<int, int>> pairs = {{0, 3}};
  EXPECT_TRUE(sp.RestrictedMatch(*mol, pairs));
  EXPECT_EQ(sp.GetMapList(), (Matches{{3, 2, 1}}));
  pairs = {{1, 2}};
  EXPECT_TRUE(sp.RestrictedMatch(*mol, pairs));
  EXPECT_EQ(sp.GetMapList(), (Matches{{1, 2, 3}, {3, 2, 1}}));
  EXPECT_TRUE(sp.RestrictedMatch(*mol, pairs, true));
  EXPECT_EQ(sp.GetMapList(), (Matches{{1, 2, 3}}));
  pairs = {{1, 2}, {2, 1}};
  EXPECT_TRUE(sp.RestrictedMatch(*mol, pairs));
  EXPECT_EQ(sp.GetMapList(), (Matches{{3, 2, 1}}));
  pairs = {{1, 1}};
  EXPECT_FALSE(sp.RestrictedMatch(*mol, pairs));
  EXPECT_TRUE(sp.GetMapList().empty());
  pairs = {{7, 1}};  // no pattern atom 7
  EXPECT_FALSE(sp.RestrictedMatch(*mol, pairs));
}

TEST(SmartsMatch, RestrictedMatchByBitVector) {
  // Butane: C1-C2-C3-C4.
  SmartsMolSpec butane{"butane",
                       "CCCC",
                       {{6, 0, 0, 3}, {6, 0, 0, 2}, {6, 0, 0, 2}, {6, 0, 0, 3}},
                       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}}};
  auto mol = BuildSmartsMol(butane, true);
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("CC"));
  QvBitVec atoms(4);
  atoms.Set(1);
  atoms.Set(2);
  atoms.Set(3);
  EXPECT_TRUE(sp.RestrictedMatch(*mol, atoms));
  EXPECT_EQ(sp.GetMapList(), (Matches{{1, 2}, {2, 1}, {2, 3}, {3, 2}}));
  EXPECT_TRUE(sp.RestrictedMatch(*mol, atoms, true));
  EXPECT_EQ(sp.GetMapList(), (Matches{{1, 2}}));
  QvBitVec lone(4);
  lone.Set(4);
  EXPECT_FALSE(sp.RestrictedMatch(*mol, lone));
  QvBitVec small;  // 32 bits, none set
  EXPECT_FALSE(sp.RestrictedMatch(*mol, small));
}

TEST(SmartsMatch, WriteMapList) {
  auto mol = BuildSmartsMol(Ethane(), true);
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("CC"));
  sp.Match(*mol);
  std::ostringstream out;
  sp.WriteMapList(out);
  const std::string expected("1 \0" "2 \0" "\n" "2 \0" "1 \0" "\n", 14);
  EXPECT_EQ(out.str(), expected);
}

TEST(SmartsMatch, RecursivePrimitiveIsSearchedOncePerCall) {
  auto acetone = BuildSmartsMol(Acetone(), true);
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("[$(C=O)]"));
  EXPECT_EQ(MatchAll("[$(C=O)]", *acetone), (Matches{{2}}));
  EXPECT_TRUE(sp.Match(*acetone));
  // Evaluated for all four atoms, searched once.
  EXPECT_EQ(sp.NumRecursiveSearches(), 1);

  // The same sub-pattern on two pattern atoms: still one search.
  ASSERT_TRUE(sp.Init("[$(C=O)]~[$(C=O)]"));
  EXPECT_FALSE(sp.Match(*acetone));
  EXPECT_EQ(sp.NumRecursiveSearches(), 1);
  ASSERT_TRUE(sp.Init("[$(C=O)]~[$(CC)]"));
  EXPECT_TRUE(sp.Match(*acetone));
  EXPECT_EQ(sp.NumRecursiveSearches(), 2);
  // Nested: the inner sub-pattern is searched by the outer one's search.
  ASSERT_TRUE(sp.Init("[$(C[$(C=O)])]"));
  EXPECT_EQ(MatchAll("[$(C[$(C=O)])]", *acetone), (Matches{{1}, {3}}));
  EXPECT_TRUE(sp.Match(*acetone));
  EXPECT_EQ(sp.NumRecursiveSearches(), 2);
}

TEST(SmartsMatch, EveryMatchCallStartsWithAnEmptyCache) {
  // Atom 2 is the carbonyl carbon of acetone but not of ethanol: a cache
  // carried over from the first call would make ethanol's atom 2 match.
  auto acetone = BuildSmartsMol(Acetone(), true);
  auto ethanol = BuildSmartsMol(Ethanol(), true);
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("[$(C=O)]"));
  EXPECT_TRUE(sp.Match(*acetone));
  EXPECT_EQ(sp.GetMapList(), (Matches{{2}}));
  EXPECT_FALSE(sp.Match(*ethanol));
  EXPECT_EQ(sp.NumRecursiveSearches(), 1);
  EXPECT_TRUE(sp.Match(*acetone, true));
  EXPECT_EQ(sp.NumRecursiveSearches(), 1);
  std::vector<std::pair<int, int>> pairs = {{0, 2}};
  EXPECT_FALSE(sp.RestrictedMatch(*ethanol, pairs));
  EXPECT_EQ(sp.NumRecursiveSearches(), 1);
  QvBitVec all(3);
  all.Set();
  EXPECT_TRUE(sp.RestrictedMatch(*acetone, all));
  EXPECT_EQ(sp.NumRecursiveSearches(), 1);
}

TEST(SmartsMatch, DeepExpressionsMatchWithoutTrouble) {
  auto mol = BuildSmartsMol(Ethanol(), true);
  // 1000 nots: an even number, so the same as [#8].
  EXPECT_EQ(MatchAll("[" + std::string(1000, '!') + "#8]", *mol), (Matches{{3}}));
  std::string nested = "[#8]";
  for (int i = 0; i < 100; ++i) nested = "[$(" + nested + ")]";
  EXPECT_EQ(MatchAll(nested, *mol), (Matches{{3}}));
}

// A CHFClBr-like centre (atom 1) with four distinct substituents; its stereo
// marks are given, coordinates are not (a 2D molecule).
SmartsMolSpec Halomethane() {
  return {"bromochlorofluoroiodomethane",
          "C(F)(Cl)(Br)I",
          {{6}, {9}, {17}, {35}, {53}},
          {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}}};
}

TEST(SmartsMatch, ChiralityWithoutCoordinatesReadsOnlyTheStereoMarks) {
  auto mol = BuildSmartsMol(Halomethane(), true);
  mol->GetAtom(1)->SetFlag(QV_ATOM_CHIRAL | QV_ATOM_ANTICLOCKWISE);
  // 4 x 3 x 2 orderings of the substituents, none filtered.
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("[C@](*)(*)*"));
  EXPECT_TRUE(sp.IsChiral());
  EXPECT_TRUE(sp.Match(*mol));
  EXPECT_EQ(sp.GetMapList().size(), 24u);
  ASSERT_TRUE(sp.Init("[C@@](*)(*)*"));
  EXPECT_FALSE(sp.Match(*mol));
  ASSERT_TRUE(sp.Init("F[C@](Cl)(Br)I"));
  EXPECT_EQ(MatchAll("F[C@](Cl)(Br)I", *mol), (Matches{{2, 1, 3, 4, 5}}));
  // A chiral pattern in single mode: full search, first match kept.
  EXPECT_EQ(MatchAll("[C@](*)(*)*", *mol, true), (Matches{{1, 2, 3, 4}}));
}

// The same centre as a regular tetrahedron, and its mirror image.
SmartsMolSpec Tetrahedral(double mirror) {
  SmartsMolSpec spec = Halomethane();
  const double p[5][3] = {{0, 0, 0}, {1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
  for (int i = 0; i < 5; ++i) {
    spec.atoms[i].x = p[i][0];
    spec.atoms[i].y = p[i][1];
    spec.atoms[i].z = mirror * p[i][2];
  }
  return spec;
}

Matches Filtered(const std::string& smarts, QvMol& mol) {
  QvSmartsPattern sp;
  EXPECT_TRUE(sp.Init(smarts));
  QvRSCache cache;
  Matches all;
  QvSSMatch(mol, *sp.GetPattern(), cache).FindAll(all);
  SmartsChiralFilter(*sp.GetPattern(), mol, all);
  return all;
}

TEST(SmartsMatch, ChiralityFilterKeepsOneHandedness) {
  // The stereo marks are left out so the primitives themselves pass; the
  // filter alone decides, from the torsion of the mapped neighbours.
  auto left = BuildSmartsMol(Tetrahedral(1.0), true);
  auto right = BuildSmartsMol(Tetrahedral(-1.0), true);
  for (QvMol* mol : {left.get(), right.get()}) {
    for (int i = 1; i <= 5; ++i) mol->GetAtom(i)->SetFlag(QV_ATOM_CHIRAL | QV_ATOM_CLOCKWISE |
                                                          QV_ATOM_ANTICLOCKWISE);
  }
  const Matches at = Filtered("[C@](*)(*)*", *left);
  const Matches atat = Filtered("[C@@](*)(*)*", *left);
  // Of the 24 orderings, the even permutations of each neighbour triple keep
  // one torsion sign: half for each sense, with no overlap.
  EXPECT_EQ(at.size(), 12u);
  EXPECT_EQ(atat.size(), 12u);
  for (const auto& m : at) EXPECT_EQ(std::count(atat.begin(), atat.end(), m), 0);
  // The mirror image swaps them.
  EXPECT_EQ(Filtered("[C@](*)(*)*", *right), atat);
  EXPECT_EQ(Filtered("[C@@](*)(*)*", *right), at);
  // Neighbours come from bonds into the centre first: F, then Cl and Br.
  const Matches one = Filtered("F[C@](Cl)(Br)I", *left);
  const Matches other = Filtered("F[C@@](Cl)(Br)I", *left);
  EXPECT_EQ(one.size() + other.size(), 1u);
  // Torsion F-C-Cl-Br is +120 degrees here (worked out with the toolkit's sign
  // rule), and "@" drops only negative torsions.
  EXPECT_EQ(one.size(), 1u);
  EXPECT_EQ(Filtered("F[C@](Cl)(Br)I", *right).size(), other.size());
}

TEST(SmartsMatch, ChiralPatternsOnThreeDimensionalMolecules) {
  auto left = BuildSmartsMol(Tetrahedral(1.0), true);
  auto right = BuildSmartsMol(Tetrahedral(-1.0), true);
  for (QvMol* mol : {left.get(), right.get()}) {
    ASSERT_TRUE(mol->Has3D());
    mol->GetAtom(1)->SetFlag(QV_ATOM_CHIRAL | QV_ATOM_CLOCKWISE | QV_ATOM_ANTICLOCKWISE);
  }
  // Match applies the filter itself: the same survivors as the filter alone.
  EXPECT_EQ(MatchAll("[C@](*)(*)*", *left), Filtered("[C@](*)(*)*", *left));
  EXPECT_EQ(MatchAll("[C@](*)(*)*", *left).size(), 12u);
  // Single mode with a chiral pattern: the first survivor.
  EXPECT_EQ(MatchAll("[C@](*)(*)*", *left, true),
            Matches{Filtered("[C@](*)(*)*", *left).front()});
  // Only one hand keeps the one ordering F, Cl, Br (torsion F-C-Cl-Br is
  // +120 degrees on the left-hand molecule).
  EXPECT_EQ(MatchAll("F[C@](Cl)(Br)I", *left).size(), 1u);
  EXPECT_EQ(MatchAll("F[C@](Cl)(Br)I", *right).size(), 0u);
  // Inside a recursive pattern the filter applies as well.
  EXPECT_EQ(MatchAll("[$(F[C@](Cl)(Br)I)]", *left), (Matches{{2}}));
  EXPECT_EQ(MatchAll("[$(F[C@](Cl)(Br)I)]", *right), Matches{});
}

TEST(SmartsMatch, MatchesSMARTSOnAFreeAtomIsFalseWithoutParsing) {
  QvAtom atom;
  atom.SetAtomicNum(6);
  qvtest::LogCapture log;
  EXPECT_FALSE(atom.MatchesSMARTS("C"));
  EXPECT_FALSE(atom.MatchesSMARTS("C("));  // no syntax report: nothing parsed
  EXPECT_EQ(log.str(), "");
}

TEST(SmartsMatch, MatchesSMARTSStartsAtThisAtom) {
  auto mol = BuildSmartsMol(Ethanol(), true);
  EXPECT_TRUE(mol->GetAtom(3)->MatchesSMARTS("O"));
  EXPECT_FALSE(mol->GetAtom(2)->MatchesSMARTS("O"));
  EXPECT_TRUE(mol->GetAtom(2)->MatchesSMARTS("CO"));
  EXPECT_FALSE(mol->GetAtom(1)->MatchesSMARTS("CO"));
  EXPECT_TRUE(mol->GetAtom(1)->MatchesSMARTS("[CH3]"));
  // Unique matches only: of ethane's C1-C2 and C2-C1 the first is kept, so
  // atom 2 starts no match of CC.
  auto ethane = BuildSmartsMol(Ethane(), true);
  EXPECT_TRUE(ethane->GetAtom(1)->MatchesSMARTS("CC"));
  EXPECT_FALSE(ethane->GetAtom(2)->MatchesSMARTS("CC"));
  qvtest::LogCapture log;
  EXPECT_FALSE(mol->GetAtom(1)->MatchesSMARTS("C("));
  EXPECT_NE(log.str().find("SMARTS Error:"), std::string::npos);
}

}  // namespace
