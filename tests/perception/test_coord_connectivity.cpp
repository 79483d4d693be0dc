// Connectivity from coordinates: the distance rule, alternate locations,
// trimming of over-connected atoms, and the cell-list pair search checked
// bond for bond against the plain loop over all pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "core/QvVector.h"
#include "perception/QvCoordPerception.h"
#include "support/LogCapture.h"
#include "support/MolBuilder.h"
#include "support/PdbAtomLoader.h"

namespace {

using qvtest::BuildMol;
using BondList = std::vector<std::pair<int, int>>;

// The plain loop over all pairs, kept as the oracle of the cell list: each
// unordered pair once, in atom order, with the same distance rule.
void AddBondsByPlainLoop(QvMol& mol) {
  const int n = mol.GetNumAtom();
  for (int i = 1; i <= n; ++i) {
    QvAtom* a = mol.GetAtom(i);
    for (int j = i + 1; j <= n; ++j) {
      QvAtom* b = mol.GetAtom(j);
      if (!SameAltLocGroup(a, b)) continue;
      const double d = Distance(a->GetXYZ(), b->GetXYZ());
      if (d > 0.1 && d < a->GetCovRad() + b->GetCovRad() + 0.4 && !a->IsConnected(b))
        mol.AddBond(i, j, 1, 0);
    }
  }
}

// Bonds in list order as (begin, end) indices.
BondList Bonds(const QvMol& mol) {
  BondList out;
  int pos = 0;
  for (QvBond* b = mol.BeginBond(pos); b; b = mol.NextBond(pos))
    out.emplace_back(b->GetBeginAtomIdx(), b->GetEndAtomIdx());
  return out;
}

std::unique_ptr<QvMol> Unbonded(const std::string& atoms) { return BuildMol(atoms, "", false); }

// ---- the distance rule ----

struct PairCase {
  const char* name;
  const char* atoms;
  int bonds;
};

// Limits by hand from the covalent radii (C 0.68, H 0.23, O 0.68, S 1.02):
// C-C 1.76, C-H 1.31, C-S 2.10 A.
const PairCase kPairCases[] = {
    {"two atoms 0.05 A apart", "C@0,0,0 C@0.05,0,0", 0},
    {"at 0.1 A exactly (must exceed 0.1)", "C@0,0,0 C@0.1,0,0", 0},
    {"C-C at 1.95 A (limit 1.76)", "C@0,0,0 C@1.95,0,0", 0},
    {"C-C at 1.70 A", "C@0,0,0 C@1.70,0,0", 1},
    {"C-C just beyond the limit, 1.7600001 A", "C@0,0,0 C@1.7600001,0,0", 0},
    {"C-H at 1.09 A", "C@0,0,0 H@1.09,0,0", 1},
    {"C-H at 1.35 A (limit 1.31)", "C@0,0,0 H@1.35,0,0", 0},
    {"C-S at 1.82 A", "C@0,0,0 S@0,1.82,0", 1},
    {"O-O of two waters at 2.8 A", "O@0,0,0 O@2.8,0,0", 0},
};

TEST(ConnectivityFromXYZ, DistanceRule) {
  for (const PairCase& c : kPairCases) {
    SCOPED_TRACE(c.name);
    auto mol = Unbonded(c.atoms);
    mol->PerceiveConnectivityFromXYZ();
    EXPECT_EQ(mol->BondCount(), c.bonds);
    EXPECT_TRUE(mol->HasFlag(QV_MOL_CONNECTIVITY));
    if (c.bonds) {
      EXPECT_EQ(mol->GetBond(1)->GetBO(), 1);
      EXPECT_EQ(mol->GetBond(1)->GetFlag(), 0UL);
    }
  }
}

TEST(ConnectivityFromXYZ, RunsOnceAndKeepsExistingBonds) {
  auto mol = Unbonded("C@0,0,0 C@1.5,0,0 O@2.9,0,0");
  // A bond given before (as from a CONECT record) keeps its order and flags.
  mol->AddBond(1, 2, 2, QV_BOND_EXPLICIT);
  mol->PerceiveConnectivityFromXYZ();
  ASSERT_EQ(mol->BondCount(), 2);
  EXPECT_EQ(mol->GetBond(1)->GetBO(), 2);
  EXPECT_TRUE(mol->GetBond(1)->HasFlag(QV_BOND_EXPLICIT));
  EXPECT_EQ(Bonds(*mol), (BondList{{1, 2}, {2, 3}}));
  // With the bit set a second call adds nothing.
  mol->GetAtom(3)->SetXYZ(QvVector(1.5, 1.2, 0));
  mol->PerceiveConnectivityFromXYZ();
  EXPECT_EQ(mol->BondCount(), 2);
}

TEST(ConnectivityFromXYZ, BondsComeInPairOrder) {
  // Atom 4 sits between 1 and 3: pairs (1,2), (1,4), (2,3), (3,4) in that order.
  auto mol = Unbonded("C@0,0,0 C@1.5,0,0 C@1.5,1.5,0 C@0,1.5,0");
  mol->PerceiveConnectivityFromXYZ();
  EXPECT_EQ(Bonds(*mol), (BondList{{1, 2}, {1, 4}, {2, 3}, {3, 4}}));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(mol->GetBond(i)->GetIdx(), i);
}

TEST(ConnectivityFromXYZ, AlternateLocations) {
  struct Case {
    const char* name;
    char first, second;
    int bonds;
  };
  const Case cases[] = {
      {"B against C", 'B', 'C', 0},
      {"B against B", 'B', 'B', 1},
      {"blank against blank", ' ', ' ', 1},
      {"blank against B", ' ', 'B', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = Unbonded("C@0,0,0 C@1.5,0,0");
    QvResidue* r1 = mol->NewResidue();
    QvResidue* r2 = mol->NewResidue();
    r1->SetAltLoc(c.first);
    r2->SetAltLoc(c.second);
    r1->AddAtom(mol->GetAtom(1));
    r2->AddAtom(mol->GetAtom(2));
    mol->PerceiveConnectivityFromXYZ();
    EXPECT_EQ(mol->BondCount(), c.bonds);
  }
  // An atom outside any residue pairs with every alternate location.
  auto mol = Unbonded("C@0,0,0 C@1.5,0,0");
  QvResidue* r = mol->NewResidue();
  r->SetAltLoc('C');
  r->AddAtom(mol->GetAtom(2));
  mol->PerceiveConnectivityFromXYZ();
  EXPECT_EQ(mol->BondCount(), 1);
}

// ---- trimming ----

TEST(ConnectivityTrim, HydrogenBetweenTwoCarbonsKeepsTheShorterBond) {
  // H is 1.10 A from C1 and 1.25 A from C2 (both within the C-H limit of
  // 1.31 A); C-H has no reference length, so the longer bond goes.
  auto mol = Unbonded("C@0,0,0 C@2.35,0,0 H@1.10,0,0");
  qvtest::LogCapture log;
  mol->PerceiveConnectivityFromXYZ();
  EXPECT_EQ(Bonds(*mol), (BondList{{1, 3}}));
  EXPECT_EQ(mol->GetBond(1)->GetIdx(), 1);
  EXPECT_EQ(mol->GetAtom(2)->GetValence(), 0);
  EXPECT_EQ(log.str(), "");
}

TEST(ConnectivityTrim, BondToAnotherResidueGoesFirst) {
  // The H bond inside its residue is the longer one (1.20 against 1.12 A),
  // but the bond to the other residue is cut.
  auto mol = Unbonded("C@0,0,0 C@2.32,0,0 H@1.20,0,0");
  QvResidue* own = mol->NewResidue();
  QvResidue* other = mol->NewResidue();
  own->AddAtom(mol->GetAtom(1));
  own->AddAtom(mol->GetAtom(3));
  other->AddAtom(mol->GetAtom(2));
  mol->PerceiveConnectivityFromXYZ();
  EXPECT_EQ(Bonds(*mol), (BondList{{1, 3}}));
}

TEST(ConnectivityTrim, BondsBetweenTwoOverConnectedAtomsGoFirst) {
  // Two hydrogens 0.75 A apart, each also 1.05 A from its own carbon: every
  // H holds two bonds. The H-H bond joins two over-connected atoms and is
  // cut in the first pass, leaving both C-H bonds.
  auto mol = Unbonded("C@-1.05,0,0 H@0,0,0 H@0.75,0,0 C@1.80,0,0");
  mol->PerceiveConnectivityFromXYZ();
  EXPECT_EQ(Bonds(*mol), (BondList{{1, 2}, {3, 4}}));
}

TEST(ConnectivityTrim, ExplicitBondsAreReleasedWithAWarning) {
  // Both H bonds given explicitly: nothing is eligible, the warning comes
  // once and the longer bond is cut.
  auto mol = Unbonded("C@0,0,0 C@2.35,0,0 H@1.10,0,0");
  mol->AddBond(1, 3, 1, QV_BOND_EXPLICIT);
  mol->AddBond(2, 3, 1, QV_BOND_EXPLICIT);
  qvtest::LogCapture log;
  mol->PerceiveConnectivityFromXYZ();
  EXPECT_EQ(Bonds(*mol), (BondList{{1, 3}}));
  EXPECT_EQ(log.str(), qvtest::WarningBlock("PerceiveConnectivityFromXYZ",
                                            "atomic links exceed max neighbor!\n"));
  EXPECT_FALSE(mol->GetBond(1)->HasFlag(QV_BOND_EXPLICIT));
}

TEST(ConnectivityTrim, EndsWhenNoCandidateRemains) {
  // An oxygen (two bonds at most) with three carbons at 1.30 A, all in its
  // residue and all shorter than the C-O reference of 1.43 A: no bond can
  // be chosen even after the release, so one warning is given and the
  // three bonds stay.
  auto mol = Unbonded("O@0,0,0 C@1.30,0,0 C@-0.65,1.1258,0 C@-0.65,-1.1258,0");
  QvResidue* r = mol->NewResidue();
  for (int i = 1; i <= 4; ++i) r->AddAtom(mol->GetAtom(i));
  qvtest::LogCapture log;
  mol->PerceiveConnectivityFromXYZ();
  EXPECT_EQ(mol->BondCount(), 3);
  EXPECT_EQ(mol->GetAtom(1)->GetValence(), 3);
  EXPECT_EQ(log.str(), qvtest::WarningBlock("PerceiveConnectivityFromXYZ",
                                            "atomic links exceed max neighbor!\n"));
}

TEST(ConnectivityTrim, LongestBondInsideTheResidueGoesWhenOneIsLong) {
  // As above but one C-O at 1.50 A, longer than the 1.43 A reference: that
  // one is cut and no warning is needed.
  auto mol = Unbonded("O@0,0,0 C@1.50,0,0 C@-0.65,1.1258,0 C@-0.65,-1.1258,0");
  qvtest::LogCapture log;
  mol->PerceiveConnectivityFromXYZ();
  EXPECT_EQ(Bonds(*mol), (BondList{{1, 3}, {1, 4}}));
  EXPECT_EQ(log.str(), "");
}

TEST(ConnectivityFromXYZ, CoordinatesThatAreNotNumbersBondNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto mol = Unbonded("C@0,0,0 C@1.5,0,0 C C C@1e300,0,0");
  mol->GetAtom(3)->SetXYZ(nan, 0, 0);
  mol->GetAtom(4)->SetXYZ(inf, inf, 0);
  mol->PerceiveConnectivityFromXYZ();
  EXPECT_EQ(Bonds(*mol), (BondList{{1, 2}}));
}

// ---- cell list against the plain loop ----

void ExpectSameAsPlainLoop(const QvMol& source, const std::string& label) {
  QvMol fast;
  QvMol plain;
  fast.Clone(source);
  plain.Clone(source);
  AddBondsByDistance(fast);
  AddBondsByPlainLoop(plain);
  const BondList expected = Bonds(plain);
  const BondList got = Bonds(fast);
  EXPECT_EQ(got.size(), expected.size()) << label;
  EXPECT_TRUE(got == expected) << label << ": first difference at bond "
                               << [&] {
                                    std::size_t i = 0;
                                    while (i < got.size() && i < expected.size() &&
                                           got[i] == expected[i])
                                      ++i;
                                    return i + 1;
                                  }();
}

// Random clouds: dense ones with many near-limit pairs, mixed elements,
// duplicate positions, residues with alternate locations, far outliers and
// coordinates on cell boundaries.
std::unique_ptr<QvMol> RandomCloud(std::mt19937& rng, int n, double box) {
  static const int kElements[] = {1, 6, 7, 8, 16, 15, 17, 26, 0};
  std::uniform_real_distribution<double> coord(-box, box);
  std::uniform_int_distribution<int> element(0, 8);
  std::uniform_int_distribution<int> pick(0, 19);
  auto mol = std::make_unique<QvMol>();
  QvResidue* blank = mol->NewResidue();
  QvResidue* b = mol->NewResidue();
  QvResidue* c = mol->NewResidue();
  b->SetAltLoc('B');
  c->SetAltLoc('C');
  for (int i = 0; i < n; ++i) {
    QvAtom* a = mol->NewAtom();
    a->SetAtomicNum(kElements[element(rng)]);
    const int kind = pick(rng);
    if (kind == 0 && i > 0) {
      a->SetXYZ(mol->GetAtom(i)->GetXYZ());  // same place as the previous atom
    } else if (kind == 1) {
      // on a multiple of a plausible cell edge
      a->SetXYZ(std::round(coord(rng) / 2.44) * 2.44, coord(rng), coord(rng));
    } else if (kind == 2) {
      a->SetXYZ(coord(rng) * 1e4, coord(rng), coord(rng));
    } else {
      a->SetXYZ(coord(rng), coord(rng), coord(rng));
    }
    if (kind == 3) b->AddAtom(a);
    else if (kind == 4) c->AddAtom(a);
    else if (kind < 12) blank->AddAtom(a);
  }
  return mol;
}

TEST(ConnectivityCellList, SameBondsInSameOrderAsThePlainLoopOnGeneratedClouds) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 60; ++round) {
    const int n = 5 + round * 5;
    const double box = 1.0 + (round % 10) * 1.5;
    auto mol = RandomCloud(rng, n, box);
    ExpectSameAsPlainLoop(*mol, "round " + std::to_string(round));
  }
}

TEST(ConnectivityCellList, SameBondsOnChainsAndLatticesNearTheLimit) {
  // Atoms spaced within a hair of the C-C limit of 1.76 A along all axes.
  for (double step : {1.7599999999, 1.76, 1.7600000001, 0.1, 0.1000000001, 2.44}) {
    auto mol = std::make_unique<QvMol>();
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) {
          QvAtom* a = mol->NewAtom();
          a->SetAtomicNum(6);
          a->SetXYZ(i * step - 3.0, j * step, k * step + 1000.0);
        }
    ExpectSameAsPlainLoop(*mol, "step " + std::to_string(step));
  }
}

TEST(ConnectivityCellList, SameBondsOnRealProteins) {
  const std::filesystem::path dir = std::filesystem::path(QV_SHARED_DIR) / "data" / "pdb-real" / "pdb";
  if (!std::filesystem::is_directory(dir))
    GTEST_SKIP() << "real structures not found at " << dir.string();
  int checked = 0;
  for (const char* name : {"1aku.pdb", "4dst_protonated.pdb", "1hpx.pdb"}) {
    auto mol = qvtest::LoadPdbAtoms((dir / name).string());
    if (!mol) continue;
    ASSERT_GT(mol->GetNumAtom(), 500) << name;
    ExpectSameAsPlainLoop(*mol, name);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
