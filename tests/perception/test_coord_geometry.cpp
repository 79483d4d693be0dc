// Geometric predicates of the coordinate pipeline (bond lengths against the
// reference table, flatness around a bond, mean bond angles, conjugation)
// and the putative hybridisation they give.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvRing.h"
#include "perception/QvCoordPerception.h"
#include "support/MolBuilder.h"

namespace {

using qvtest::BuildMol;

// ---- bond lengths ----

struct LengthCase {
  const char* name;
  const char* atoms;  // two atoms, bonded 1-2
  double reference;
  bool single, dbl, triple;
};

// References from the bond-length table (C-C 1.54, C-N 1.47, C-O 1.43;
// no C-H row): limits L < R, L < R - 0.11, L < R - 0.25.
const LengthCase kLengthCases[] = {
    {"C-C 1.53", "C@0,0,0 C@1.53,0,0", 1.54, true, false, false},
    {"C-C 1.54 (not below)", "C@0,0,0 C@1.54,0,0", 1.54, false, false, false},
    {"C-C 1.42", "C@0,0,0 C@1.42,0,0", 1.54, true, true, false},
    {"C-C 1.20", "C@0,0,0 C@1.20,0,0", 1.54, true, true, true},
    {"N-C 1.15 (either order)", "N@0,0,0 C@1.15,0,0", 1.47, true, true, true},
    {"C-O 1.25", "C@0,0,0 O@0,1.25,0", 1.43, true, true, false},
    {"C-H 1.09: no reference", "C@0,0,0 H@1.09,0,0", 0.0, false, false, false},
};

TEST(BondLength, PredicatesAgainstTheReferenceTable) {
  for (const LengthCase& c : kLengthCases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, "1-2");
    QvBond* b = mol->GetBond(1);
    EXPECT_DOUBLE_EQ(b->GetSTLength(), c.reference);
    EXPECT_EQ(b->IsLengthInSB(), c.single);
    EXPECT_EQ(b->IsLengthInDB(), c.dbl);
    EXPECT_EQ(b->IsLengthInTB(), c.triple);
  }
}

// ---- flatness around a bond ----

// Ethylene-like C1-C2 with two hydrogens on each carbon, the far pair turned
// by `twist` degrees about the C-C axis.
std::unique_ptr<QvMol> TwistedEthylene(double twist) {
  const double t = twist * M_PI / 180.0;
  auto mol = BuildMol("C@0,0,0 C@1.34,0,0 H@-0.54,0.935,0 H@-0.54,-0.935,0 H H", "1-2 1-3 1-4 2-5 2-6");
  mol->GetAtom(5)->SetXYZ(1.88, 0.935 * std::cos(t), 0.935 * std::sin(t));
  mol->GetAtom(6)->SetXYZ(1.88, -0.935 * std::cos(t), -0.935 * std::sin(t));
  return mol;
}

TEST(BondNearPlanar, FoldedTorsionsAgainstTheLimit) {
  struct Case {
    double twist, limit;
    bool planar;
  };
  // The torsions are twist and 180 - twist, folded to twist (for twist <= 90).
  const Case cases[] = {{0, 5, true}, {4, 5, true}, {6, 5, false}, {25, 30, true},
                        {35, 30, false}, {90, 30, false}, {90, 90, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("twist " + std::to_string(c.twist) + " limit " + std::to_string(c.limit));
    EXPECT_EQ(TwistedEthylene(c.twist)->GetBond(1)->IsNearPlanar(c.limit), c.planar);
  }
  // A terminal bond (an end with one bond) is never flat.
  auto mol = TwistedEthylene(0);
  EXPECT_FALSE(mol->GetBond(2)->IsNearPlanar(90));
}

// ---- mean bond angle ----

TEST(AverageBondAngle, MeanOverNeighbourPairs) {
  // Water-like, 104.5 degrees.
  const double a = 104.5 * M_PI / 180.0;
  auto water = BuildMol("O@0,0,0 H@0.96,0,0 H", "1-2 1-3");
  water->GetAtom(3)->SetXYZ(0.96 * std::cos(a), 0.96 * std::sin(a), 0);
  EXPECT_NEAR(water->GetAtom(1)->AverageBondAngle(), 104.5, 1e-9);
  EXPECT_DOUBLE_EQ(water->GetAtom(2)->AverageBondAngle(), 0.0);
  // Three neighbours at 90, 90 and 180 degrees: mean 120.
  auto t = BuildMol("C@0,0,0 C@1,0,0 C@-1,0,0 C@0,1,0", "1-2 1-3 1-4");
  EXPECT_NEAR(t->GetAtom(1)->AverageBondAngle(), 120.0, 1e-9);
}

// ---- conjugation ----

TEST(Conjugation, NeighbourBondsOfOrderAboveOne) {
  // C1=C2-C3=C4 (butadiene) and C1-C2-C3-C4.
  auto diene = BuildMol("C C C C", "1-2:2 2-3 3-4:2");
  EXPECT_TRUE(HasConjugateBond(diene->GetBond(2)));
  EXPECT_TRUE(HasConjugateBond(diene->GetBond(1)));  // C3 beyond C2 holds C3=C4
  auto butane = BuildMol("C C C C", "1-2 2-3 3-4");
  EXPECT_FALSE(HasConjugateBond(butane->GetBond(2)));
  // The bond's own order does not count.
  auto ethene = BuildMol("C C C", "1-2:2 2-3");
  EXPECT_FALSE(HasConjugateBond(ethene->GetBond(1)));
  EXPECT_FALSE(HasConjugateBond(nullptr));
}

TEST(Conjugation, AlphaBetaUnsaturationStopsAtPhosphorusOrSulfurOnRequest) {
  // N-S(=O) and N-C=O.
  auto sulfonamide = BuildMol("N S O", "1-2 2-3:2");
  EXPECT_TRUE(sulfonamide->GetAtom(1)->HasAlphaBetaUnsat(true));
  EXPECT_FALSE(sulfonamide->GetAtom(1)->HasAlphaBetaUnsat(false));
  auto amide = BuildMol("N C O", "1-2 2-3:2");
  EXPECT_TRUE(amide->GetAtom(1)->HasAlphaBetaUnsat(false));
  // A double bond back to the atom itself is not beyond the neighbour.
  auto imine = BuildMol("N C C", "1-2:2 2-3");
  EXPECT_FALSE(imine->GetAtom(1)->HasAlphaBetaUnsat(true));
}

// ---- held flags ----

TEST(HeldMolFlags, SetForTheScopeAndRestoredAfterwards) {
  QvMol mol;
  mol.SetFlag(QV_MOL_INTERNAL_TYPES);
  {
    QvHeldMolFlags hold(mol, QV_MOL_INTERNAL_TYPES | QV_MOL_HYBRIDIZATION);
    EXPECT_TRUE(mol.HasFlag(QV_MOL_HYBRIDIZATION));
  }
  EXPECT_FALSE(mol.HasFlag(QV_MOL_HYBRIDIZATION));
  EXPECT_TRUE(mol.HasFlag(QV_MOL_INTERNAL_TYPES));
}

// ---- putative hybridisation ----

int HybAfterPutative(QvMol& mol, int atom) {
  mol.PerceivePutativeHybFromXYZ();
  mol.SetFlag(QV_MOL_HYBRIDIZATION);  // read the stored value
  return mol.GetAtom(atom)->GetHyb();
}

struct HybCase {
  const char* name;
  const char* atoms;  // bonded by distance
  int atom;
  int hyb;
};

// Angles by construction; expected values from the angle limits 155/115.
const HybCase kHybCases[] = {
    {"C with three neighbours at 120", "C@0,0,0 C@1.5,0,0 C@-0.75,1.299038,0 C@-0.75,-1.299038,0",
     1, 2},
    {"C with three neighbours at 109.47",
     "C@0,0,0 C@0.866025,0.866025,0.866025 C@-0.866025,-0.866025,0.866025 C@-0.866025,0.866025,-0.866025",
     1, 3},
    {"C with two neighbours at 178", "C@0,0,0 C@1.5,0,0 C@-1.499086,0.052349,0", 1, 1},
    {"C with two neighbours at 120", "C@0,0,0 C@1.5,0,0 C@-0.75,1.299038,0", 1, 2},
    {"C with two neighbours at 109.5", "C@0,0,0 C@1.5,0,0 C@-0.500485,1.414033,0", 1, 3},
    {"O with two neighbours at 180", "O@0,0,0 C@1.4,0,0 C@-1.4,0,0", 1, 3},
    {"S with three neighbours at 100", "S@0,0,0 C@1.8,0,0 C@-0.312567,1.772654,0 C@-0.312567,-0.5,1.7", 1, 2},
    {"terminal hydrogen", "C@0,0,0 H@1.09,0,0", 2, 3},
    {"terminal carbon", "C@0,0,0 C@1.5,0,0", 2, 0},
    {"lone atom", "N@0,0,0", 1, 3},
    {"four neighbours", "C@0,0,0 H@1.09,0,0 H@-1.09,0,0 H@0,1.09,0 H@0,-1.09,0", 1, 3},
};

TEST(PutativeHybridisation, FromBondCountAndMeanAngle) {
  for (const HybCase& c : kHybCases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, "", false);
    EXPECT_EQ(HybAfterPutative(*mol, c.atom), c.hyb);
    EXPECT_TRUE(mol->HasFlag(QV_MOL_PUTATIVE_HYB));
    EXPECT_TRUE(mol->HasFlag(QV_MOL_CONNECTIVITY));
  }
}

// A regular planar ring of n atoms with the given bond length, centred at the
// origin in the xy plane (z raised on odd atoms by pucker).
std::unique_ptr<QvMol> RingOf(const std::string& element, int n, double bond, double pucker = 0.0) {
  const double radius = bond / (2.0 * std::sin(M_PI / n));
  qvtest::MolSpec spec;
  for (int i = 0; i < n; ++i) {
    qvtest::AtomSpec a;
    a.atomicNum = qvtest::AtomicNumberOf(element);
    a.x = radius * std::cos(2.0 * M_PI * i / n);
    a.y = radius * std::sin(2.0 * M_PI * i / n);
    a.z = (i % 2) ? pucker : -pucker;
    spec.atoms.push_back(a);
  }
  return qvtest::BuildMol(spec, false);
}

TEST(PutativeHybridisation, FlatRingsMakeTwoBondedAtomsTrigonal) {
  // Cyclopentane-sized flat ring: angles of 108 degrees alone give sp3, the
  // flat ring gives sp2.
  auto flat = RingOf("C", 5, 1.40);
  EXPECT_EQ(HybAfterPutative(*flat, 1), 2);
  ASSERT_EQ(flat->GetSSSR().size(), 1u);
  EXPECT_TRUE(flat->GetSSSR()[0]->HasFlag(QV_RING_PLANAR));
  // A puckered six-ring (chair-like, torsions far from 0) stays sp3.
  auto chair = RingOf("C", 6, 1.54, 0.25);
  EXPECT_EQ(HybAfterPutative(*chair, 1), 3);
  EXPECT_TRUE(chair->GetSSSR()[0]->HasFlag(QV_RING_NOT_PLANAR));
  // A flat ring's oxygen is sp3 whatever its angle.
  auto furanLike = RingOf("C", 5, 1.40);
  furanLike->GetAtom(1)->SetAtomicNum(8);
  EXPECT_EQ(HybAfterPutative(*furanLike, 1), 3);
  EXPECT_EQ(furanLike->GetAtom(2)->GetHyb(), 2);
}

TEST(PutativeHybridisation, NeighboursAdjustSpAndSp2) {
  // C2 linear (sp) between two trigonal carbons (each with two more
  // hydrogens at 120 degrees): raised to 2.
  auto allene = BuildMol(
      "C@-1.31,0,0 C@0,0,0 C@1.31,0,0 H@-1.85,0.935,0 H@-1.85,-0.935,0 H@1.85,0,0.935 H@1.85,0,-0.935",
      "", false);
  EXPECT_EQ(HybAfterPutative(*allene, 2), 2);
  // A trigonal-looking carbon whose neighbours are all sp3 (hydrogens and
  // tetrahedral carbons): lowered to 3.
  auto flatMethyl = BuildMol("C@0,0,0 H@1.09,0,0 H@-0.545,0.943968,0 H@-0.545,-0.943968,0", "", false);
  EXPECT_EQ(HybAfterPutative(*flatMethyl, 1), 3);
}

TEST(PutativeHybridisation, LeavesTheHybridisationBitAsItWas) {
  auto mol = BuildMol("C@0,0,0 C@1.5,0,0 C@-0.75,1.299038,0", "", false);
  mol->PerceivePutativeHybFromXYZ();
  EXPECT_FALSE(mol->HasFlag(QV_MOL_HYBRIDIZATION));
}

}  // namespace
