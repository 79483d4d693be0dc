// Typing from coordinates: functional groups, aromatic rings, bond orders,
// and the whole pipeline through HandlePDB and HandleHet. Coordinates are
// built by hand (bond lengths and angles stated in each case); expected types
// follow from the group and ring rules worked through by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "core/QvRing.h"
#include "perception/QvCoordPerception.h"
#include "support/MolBuilder.h"

namespace {

using qvtest::BuildMol;

// Point at distance len from p in the xy-plane direction deg (degrees).
std::string At(double px, double py, double len, double deg) {
  const double r = deg * M_PI / 180.0;
  return std::to_string(px + len * std::cos(r)) + "," + std::to_string(py + len * std::sin(r)) +
         ",0";
}

// Types, orders and charges are read as stored, without lazy perception.
std::string TypeOf(QvMol& mol, int atom) {
  mol.SetFlag(QV_MOL_INTERNAL_TYPES | QV_MOL_HYBRIDIZATION);
  return mol.GetAtom(atom)->GetType();
}

QvBond* BondOf(QvMol& mol, int a, int b) { return mol.GetBond(a, b); }

// Acetate without hydrogens: C1 methyl, C2 carboxyl carbon, O3 at 1.25 A,
// O4 at 1.27 A, all angles at C2 120 degrees.
std::unique_ptr<QvMol> Acetate() {
  return BuildMol("C@0,0,0 C@1.52,0,0 O@" + At(1.52, 0, 1.25, 60) + " O@" + At(1.52, 0, 1.27, -60),
                  "", false);
}

TEST(FGroupFromXYZ, AcetateShorterOxygenTakesTheDoubleBondType) {
  auto mol = Acetate();
  mol->PerceiveFGroupFromXYZ();
  // The bits held during the pass are released.
  EXPECT_FALSE(mol->HasFlag(QV_MOL_INTERNAL_TYPES));
  EXPECT_FALSE(mol->HasFlag(QV_MOL_HYBRIDIZATION));
  EXPECT_EQ(TypeOf(*mol, 2), "C.CO2");
  EXPECT_EQ(TypeOf(*mol, 3), "O.CO2");
  EXPECT_EQ(TypeOf(*mol, 4), "O.CO2");
  mol->SetFlag(QV_MOL_FORMAL_CHARGES);
  EXPECT_EQ(mol->GetAtom(3)->GetFormalCharge(), 0);
  EXPECT_EQ(mol->GetAtom(4)->GetFormalCharge(), -1);
  EXPECT_EQ(BondOf(*mol, 2, 3)->GetType(), "DB.AR.CO2");
  EXPECT_EQ(BondOf(*mol, 2, 4)->GetType(), "SB.AR.CO2");
  EXPECT_EQ(BondOf(*mol, 2, 3)->GetBO(), 2);
  EXPECT_EQ(BondOf(*mol, 2, 4)->GetBO(), 1);
  for (int i : {2, 3, 4}) EXPECT_TRUE(mol->GetAtom(i)->HasFlag(0x401));
  EXPECT_TRUE(BondOf(*mol, 2, 3)->HasFlag(0x101));
}

TEST(FGroupFromXYZ, AmideNitrogenAlreadyTypedKeepsItsType) {
  // Acetamide: C=O 1.23 A, C-N 1.33 A, 120 degrees at C2.
  const std::string atoms =
      "C@0,0,0 C@1.52,0,0 O@" + At(1.52, 0, 1.23, 60) + " N@" + At(1.52, 0, 1.33, -60);
  auto typed = BuildMol(atoms, "", false);
  typed->GetAtom(4)->SetType("N.pl3");
  typed->GetAtom(4)->SetFlag(QV_ATOM_FIXED_TYPE);
  typed->PerceiveFGroupFromXYZ();
  EXPECT_EQ(TypeOf(*typed, 4), "N.pl3");
  EXPECT_EQ(TypeOf(*typed, 2), "C.2");
  EXPECT_EQ(TypeOf(*typed, 3), "O.2");
  EXPECT_EQ(BondOf(*typed, 2, 4)->GetType(), "AM");
  EXPECT_EQ(BondOf(*typed, 2, 3)->GetType(), "DB");
  // The same nitrogen untyped becomes "N.am", group-typed but not settled.
  auto plain = BuildMol(atoms, "", false);
  plain->PerceiveFGroupFromXYZ();
  EXPECT_EQ(TypeOf(*plain, 4), "N.am");
  EXPECT_TRUE(plain->GetAtom(4)->HasFlag(QV_ATOM_GROUP_TYPED));
  EXPECT_FALSE(plain->GetAtom(4)->HasFlag(QV_ATOM_FIXED_TYPE));
}

// Tetrahedral directions scaled to the given lengths around P at the origin.
std::string Tetrahedral(const char* element, const double (&len)[4]) {
  const double dir[4][3] = {{1, 1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, -1, -1}};
  std::string atoms;
  for (int i = 0; i < 4; ++i) {
    const double s = len[i] / std::sqrt(3.0);
    atoms += std::string(" ") + element + "@" + std::to_string(dir[i][0] * s) + "," +
             std::to_string(dir[i][1] * s) + "," + std::to_string(dir[i][2] * s);
  }
  return atoms;
}

TEST(FGroupFromXYZ, TerminalPhosphateWithFourOxygens) {
  const double len[4] = {1.54, 1.50, 1.53, 1.52};
  auto mol = BuildMol("P@0,0,0" + Tetrahedral("O", len), "", false);
  mol->PerceiveFGroupFromXYZ();
  mol->SetFlag(QV_MOL_FORMAL_CHARGES);
  EXPECT_EQ(TypeOf(*mol, 1), "P.PO3");
  int doubles = 0;
  int singles = 0;
  for (int i = 2; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TypeOf(*mol, i), "O.PO3");
    EXPECT_EQ(mol->GetAtom(i)->GetFormalCharge(), -1);
    const std::string& t = BondOf(*mol, 1, i)->GetType();
    doubles += t == "DB.AR.PO3";
    singles += t == "SB.AR.PO3";
  }
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(singles, 3);
  // The shortest P-O (atom 3, 1.50 A) carries the double-bond type.
  EXPECT_EQ(BondOf(*mol, 1, 3)->GetType(), "DB.AR.PO3");
  EXPECT_EQ(BondOf(*mol, 1, 3)->GetBO(), 2);
}

TEST(FGroupFromXYZ, SulfateCentreAndSulfone) {
  const double len[4] = {1.47, 1.48, 1.49, 1.50};
  auto sulfate = BuildMol("S@0,0,0" + Tetrahedral("O", len), "", false);
  sulfate->PerceiveFGroupFromXYZ();
  sulfate->SetFlag(QV_MOL_FORMAL_CHARGES);
  EXPECT_EQ(TypeOf(*sulfate, 1), "S.SO3");
  EXPECT_EQ(BondOf(*sulfate, 1, 2)->GetType(), "DB.AR.SO3");
  EXPECT_EQ(BondOf(*sulfate, 1, 3)->GetType(), "DB.AR.SO3");
  EXPECT_EQ(BondOf(*sulfate, 1, 4)->GetType(), "SB.AR.SO3");
  EXPECT_EQ(BondOf(*sulfate, 1, 5)->GetType(), "SB.AR.SO3");
  EXPECT_EQ(sulfate->GetAtom(2)->GetFormalCharge(), 0);
  for (int i : {3, 4, 5}) EXPECT_EQ(sulfate->GetAtom(i)->GetFormalCharge(), -1);
  // Dimethyl sulfone: two carbons at 1.78 A, two oxygens at 1.44 A.
  const double sl[4] = {1.44, 1.44, 1.78, 1.78};
  std::string atoms = "S@0,0,0" + Tetrahedral("O", sl);
  auto sulfone = BuildMol(atoms, "", false);
  sulfone->GetAtom(4)->SetAtomicNum(6);
  sulfone->GetAtom(5)->SetAtomicNum(6);
  sulfone->PerceiveFGroupFromXYZ();
  EXPECT_EQ(TypeOf(*sulfone, 1), "S.SO2");
  EXPECT_EQ(TypeOf(*sulfone, 2), "O.SO2");
  EXPECT_EQ(BondOf(*sulfone, 1, 2)->GetType(), "DB.SO2");
  EXPECT_EQ(BondOf(*sulfone, 1, 3)->GetBO(), 2);
}

TEST(FGroupFromXYZ, NitrileAzideAndNitro) {
  // Acetonitrile: C-C 1.46, C#N 1.16 (below 1.47 - 0.25), linear.
  auto nitrile = BuildMol("C@0,0,0 C@1.46,0,0 N@2.62,0,0", "", false);
  nitrile->PerceiveFGroupFromXYZ();
  EXPECT_EQ(TypeOf(*nitrile, 2), "C.CN");
  EXPECT_EQ(TypeOf(*nitrile, 3), "N.CN");
  EXPECT_EQ(BondOf(*nitrile, 2, 3)->GetType(), "TB.CN");
  EXPECT_EQ(BondOf(*nitrile, 2, 3)->GetBO(), 3);
  // Methyl azide: C-N1 1.47 at 116 degrees to N1=N2 1.24, N2=N3 1.13 linear.
  const std::string n1 = At(0, 0, 1.47, 0);
  auto azide = BuildMol("C@0,0,0 N@" + n1 + " N@" + At(1.47, 0, 1.24, 64) + " N", "", false);
  const QvVector n2 = azide->GetAtom(3)->GetXYZ();
  const QvVector dir = (n2 - azide->GetAtom(2)->GetXYZ()) * (1.0 / 1.24);
  azide->GetAtom(4)->SetXYZ(n2 + dir * 1.13);
  azide->PerceiveFGroupFromXYZ();
  azide->SetFlag(QV_MOL_FORMAL_CHARGES);
  EXPECT_EQ(TypeOf(*azide, 3), "N+.NNN");
  EXPECT_EQ(TypeOf(*azide, 4), "N-.NNN");
  EXPECT_EQ(TypeOf(*azide, 2), "N.NNN");
  EXPECT_EQ(azide->GetAtom(3)->GetFormalCharge(), 1);
  EXPECT_EQ(azide->GetAtom(4)->GetFormalCharge(), -1);
  EXPECT_EQ(BondOf(*azide, 2, 3)->GetType(), "DB.NNN");
  // Nitromethane: N-O 1.22 and 1.23, 120 degrees at N.
  auto nitro = BuildMol("C@0,0,0 N@1.49,0,0 O@" + At(1.49, 0, 1.22, 60) + " O@" + At(1.49, 0, 1.23, -60),
                        "", false);
  nitro->PerceiveFGroupFromXYZ();
  nitro->SetFlag(QV_MOL_FORMAL_CHARGES);
  EXPECT_EQ(TypeOf(*nitro, 2), "N.NO2");
  EXPECT_EQ(nitro->GetAtom(2)->GetFormalCharge(), 1);
  EXPECT_EQ(nitro->GetAtom(4)->GetFormalCharge(), -1);
  EXPECT_EQ(BondOf(*nitro, 2, 3)->GetType(), "DB.AR.NO2");
  EXPECT_EQ(BondOf(*nitro, 2, 4)->GetType(), "SB.AR.NO2");
}

TEST(NeighbourOrder, ClassThenLength) {
  auto mol = BuildMol("C@0,0,0 O@1.3,0,0 O@0,1.2,0 N@0,0,1.3 C@-1.5,0,0 O@3,0,0 S@0,-1.7,0",
                      "1-2 1-3 1-4 1-5 2-6 1-7");
  EXPECT_EQ(NeighbourClass(mol->GetAtom(3)), 1);  // terminal O
  EXPECT_EQ(NeighbourClass(mol->GetAtom(7)), 2);  // terminal S
  EXPECT_EQ(NeighbourClass(mol->GetAtom(2)), 8);  // O with two heavy neighbours
  EXPECT_EQ(NeighbourClass(mol->GetAtom(4)), 5);  // N with one heavy neighbour
  EXPECT_EQ(NeighbourClass(mol->GetAtom(5)), 99);
  auto hydroxyl = BuildMol("C O H", "1-2 2-3");
  EXPECT_EQ(NeighbourClass(hydroxyl->GetAtom(2)), 3);
  // Same class: the shorter bond first, either way round.
  auto two = BuildMol("C@0,0,0 O@1.3,0,0 O@0,1.2,0", "1-2 1-3");
  std::pair<QvAtom*, QvBond*> longer{two->GetAtom(2), two->GetBond(1)};
  std::pair<QvAtom*, QvBond*> shorter{two->GetAtom(3), two->GetBond(2)};
  EXPECT_TRUE(CompareAtoms(shorter, longer));
  EXPECT_FALSE(CompareAtoms(longer, shorter));
  EXPECT_FALSE(CompareAtoms(longer, longer));
}

// ---- aromatic rings ----

// A regular flat ring of n atoms (elements given) with bond length `bond`,
// each ring atom optionally carrying an outward substituent.
std::unique_ptr<QvMol> FlatRing(const std::vector<std::string>& elements, double bond,
                                const std::vector<std::string>& substituents = {},
                                double subLength = 1.0) {
  const int n = static_cast<int>(elements.size());
  const double radius = bond / (2.0 * std::sin(M_PI / n));
  std::string atoms;
  for (int i = 0; i < n; ++i)
    atoms += " " + elements[i] + "@" + At(0, 0, radius, 360.0 * i / n);
  for (int i = 0; i < static_cast<int>(substituents.size()); ++i)
    if (!substituents[i].empty())
      atoms += " " + substituents[i] + "@" + At(0, 0, radius + subLength, 360.0 * i / n);
  return BuildMol(atoms, "", false);
}

TEST(AromaticityFromXYZ, BenzeneButNotFlatCyclooctatetraene) {
  auto benzene = FlatRing({"C", "C", "C", "C", "C", "C"}, 1.39);
  benzene->PerceiveAromaticityFromXYZ();
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(TypeOf(*benzene, i), "C.ar");
    EXPECT_TRUE(benzene->GetAtom(i)->HasFlag(QV_ATOM_AROMATIC | QV_ATOM_FIXED_TYPE));
    EXPECT_EQ(benzene->GetBond(i)->GetBO(), 5);
    EXPECT_EQ(benzene->GetBond(i)->GetType(), "AR");
  }
  ASSERT_EQ(benzene->GetRingList().size(), 1u);
  EXPECT_TRUE(benzene->GetRingList()[0]->HasFlag(QV_RING_AROMATIC));
  // Eight sp2 carbons count 8, and 8 mod 4 is 0.
  auto cot = FlatRing({"C", "C", "C", "C", "C", "C", "C", "C"}, 1.40);
  cot->PerceiveAromaticityFromXYZ();
  EXPECT_FALSE(cot->GetAtom(1)->HasFlag(QV_ATOM_AROMATIC));
  EXPECT_NE(TypeOf(*cot, 1), "C.ar");
  EXPECT_TRUE(cot->GetRingList()[0]->HasFlag(QV_RING_NOT_AROMATIC));
}

TEST(AromaticityFromXYZ, PyrroleNitrogenIsPlanarThree) {
  // Five-ring of side 1.38 A; the nitrogen carries its hydrogen at 1.01 A.
  auto pyrrole = FlatRing({"N", "C", "C", "C", "C"}, 1.38, {"H"}, 1.01);
  pyrrole->PerceiveAromaticityFromXYZ();
  EXPECT_EQ(TypeOf(*pyrrole, 1), "N.pl3");
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(TypeOf(*pyrrole, i), "C.ar");
  EXPECT_TRUE(pyrrole->GetAtom(1)->HasFlag(QV_ATOM_AROMATIC));
  EXPECT_FALSE(pyrrole->GetAtom(6)->HasFlag(QV_ATOM_AROMATIC));
  // Without the hydrogen (as from a PDB file) the nitrogen takes the lone
  // pair that completes the sextet, and is again "N.pl3".
  auto bare = FlatRing({"N", "C", "C", "C", "C"}, 1.38);
  bare->PerceiveAromaticityFromXYZ();
  EXPECT_EQ(TypeOf(*bare, 1), "N.pl3");
  // Furan: the oxygen counts 2 and becomes "O.3".
  auto furan = FlatRing({"O", "C", "C", "C", "C"}, 1.37);
  furan->PerceiveAromaticityFromXYZ();
  EXPECT_EQ(TypeOf(*furan, 1), "O.3");
  EXPECT_EQ(TypeOf(*furan, 2), "C.ar");
}

TEST(AromaticityFromXYZ, NicotinamideNitrogenOfNadCountsOne) {
  // Pyridinium-like ring of side 1.38 A (not below 1.47 - 0.11) with a
  // carbon on the nitrogen: the nitrogen counts 2 (sum 7, not aromatic)
  // unless its residue is NAD.
  for (const char* resName : {"LIG", "NAD", "NAP", "NAL"}) {
    SCOPED_TRACE(resName);
    auto mol = FlatRing({"N", "C", "C", "C", "C", "C"}, 1.38, {"C"}, 1.48);
    QvResidue* r = mol->NewResidue();
    r->SetResName(resName);
    for (int i = 1; i <= mol->GetNumAtom(); ++i) r->AddAtom(mol->GetAtom(i));
    mol->PerceiveAromaticityFromXYZ();
    const bool nad = std::string(resName) != "LIG";
    EXPECT_EQ(mol->GetAtom(1)->HasFlag(QV_ATOM_AROMATIC), nad);
    if (nad) {
      EXPECT_EQ(TypeOf(*mol, 1), "N.ar");
    }
  }
}

TEST(AromaticityFromXYZ, ALongRingBondOrAGroupCarbonBreaksIt) {
  // Benzene with two bonds stretched to 1.56 A (beyond the 1.54 reference)
  // is not aromatic; one such bond is tolerated.
  for (int stretched : {1, 2}) {
    SCOPED_TRACE(stretched);
    auto mol = FlatRing({"C", "C", "C", "C", "C", "C"}, 1.39);
    // Move atom 1 away from atom 2 along their axis; for two long bonds move
    // atom 4 too.
    auto pull = [&mol](int a, int b) {
      const QvVector pa = mol->GetAtom(a)->GetXYZ();
      const QvVector pb = mol->GetAtom(b)->GetXYZ();
      const QvVector d = (pa - pb) * (1.0 / (pa - pb).Length());
      mol->GetAtom(a)->SetXYZ(pb + d * 1.56);
    };
    pull(1, 2);
    if (stretched == 2) pull(4, 5);
    mol->PerceiveConnectivityFromXYZ();
    mol->PerceiveAromaticityFromXYZ();
    EXPECT_EQ(mol->GetAtom(3)->HasFlag(QV_ATOM_AROMATIC), stretched == 1);
  }
}

// ---- bond orders ----

// C1-C2 of length len with two hydrogens on each carbon at 120 degrees.
std::unique_ptr<QvMol> Ethylene(double len) {
  return BuildMol("C@0,0,0 C@" + At(0, 0, len, 0) + " H@" + At(0, 0, 1.08, 120) + " H@" +
                      At(0, 0, 1.08, 240) + " H@" + At(len, 0, 1.08, 60) + " H@" +
                      At(len, 0, 1.08, -60),
                  "", false);
}

TEST(BondOrderFromXYZ, FlatCarbonPairShortEnoughIsDouble) {
  struct Case {
    double len;
    int order;
  };
  // Reference 1.54: double below 1.43; flat-candidate limit 1.485.
  const Case cases[] = {{1.34, 2}, {1.42, 2}, {1.47, 2}, {1.50, 1}, {1.54, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.len);
    auto mol = Ethylene(c.len);
    mol->PerceiveBondOrderFromXYZ();
    EXPECT_FALSE(mol->HasFlag(QV_MOL_INTERNAL_TYPES));
    EXPECT_FALSE(mol->HasFlag(QV_MOL_HYBRIDIZATION));
    QvBond* cc = BondOf(*mol, 1, 2);
    EXPECT_EQ(cc->GetBO(), c.order);
    EXPECT_EQ(cc->GetType(), c.order == 2 ? "DB" : "SB");
    EXPECT_TRUE(cc->HasFlag(QV_BOND_ORDER_FIXED));
    EXPECT_EQ(BondOf(*mol, 1, 3)->GetBO(), 1);
  }
}

TEST(BondOrderFromXYZ, TripleFromShortLinearCarbons) {
  auto mol = BuildMol("H@-1.06,0,0 C@0,0,0 C@1.20,0,0 H@2.26,0,0", "", false);
  mol->PerceiveBondOrderFromXYZ();
  EXPECT_EQ(BondOf(*mol, 2, 3)->GetBO(), 3);
  EXPECT_EQ(BondOf(*mol, 2, 3)->GetType(), "TB");
}

TEST(BondOrderFromXYZ, ConjugatedCandidateBeatsAShorterOne) {
  // C0-C1(=O)-C2-C3-C4 zigzag, all angles 120: C1=O (1.22) is a group;
  // C2-C3 (1.38) sits next to it and is placed before the shorter C3-C4
  // (1.33), which then finds C3 taken.
  const double c1x = 1.50 * std::cos(M_PI / 6), c1y = 1.50 * std::sin(M_PI / 6);
  const double c2x = c1x + 1.47 * std::cos(M_PI / 6), c2y = c1y - 1.47 * std::sin(M_PI / 6);
  const double c3x = c2x + 1.38 * std::cos(M_PI / 6), c3y = c2y + 1.38 * std::sin(M_PI / 6);
  const std::string atoms = "C@0,0,0 C@" + At(0, 0, 1.50, 30) + " O@" + At(c1x, c1y, 1.22, 90) +
                            " C@" + At(c1x, c1y, 1.47, -30) + " C@" + At(c2x, c2y, 1.38, 30) +
                            " C@" + At(c3x, c3y, 1.33, -30);
  auto mol = BuildMol(atoms, "", false);
  mol->PerceiveBondOrderFromXYZ();
  EXPECT_EQ(BondOf(*mol, 2, 3)->GetBO(), 2);
  EXPECT_EQ(BondOf(*mol, 4, 5)->GetBO(), 2);
  EXPECT_EQ(BondOf(*mol, 5, 6)->GetBO(), 1);
  EXPECT_EQ(BondOf(*mol, 2, 4)->GetBO(), 1);
}

// ---- the whole pipeline ----

TEST(HandlePDB, TypesEveryAtomAndSetsTheBits) {
  auto mol = Acetate();
  mol->HandlePDB();
  EXPECT_TRUE(mol->HasFlag(QV_MOL_INTERNAL_TYPES));
  EXPECT_TRUE(mol->HasFlag(QV_MOL_HYBRIDIZATION));
  EXPECT_TRUE(mol->HasFlag(QV_MOL_BOND_ORDERS_XYZ));
  EXPECT_EQ(mol->GetAtom(1)->GetType(), "C.3");
  EXPECT_EQ(mol->GetAtom(1)->GetHyb(), 3);
  EXPECT_EQ(mol->GetAtom(2)->GetType(), "C.CO2");
  EXPECT_EQ(mol->GetBond(1)->GetType(), "SB");
  // Ethylene carbons and hydrogens.
  auto ene = Ethylene(1.34);
  ene->HandlePDB();
  EXPECT_EQ(ene->GetAtom(1)->GetType(), "C.2");
  EXPECT_EQ(ene->GetAtom(1)->GetHyb(), 2);
  EXPECT_EQ(ene->GetAtom(3)->GetType(), "H");
  // Vinylamine: N (with two hydrogens, pyramidal) on C1 of ethylene.
  auto enamine = BuildMol("C@0,0,0 C@1.34,0,0 H@" + At(0, 0, 1.08, 240) + " N@" + At(0, 0, 1.40, 120) +
                              " H@" + At(1.34, 0, 1.08, 60) + " H@" + At(1.34, 0, 1.08, -60),
                          "", false);
  enamine->HandlePDB();
  EXPECT_EQ(enamine->GetAtom(4)->GetType(), "N.pl3");
  EXPECT_EQ(enamine->GetAtom(4)->GetHyb(), 2);
  QvMol empty;
  empty.HandlePDB();
  EXPECT_EQ(empty.GetFlag(), 0UL);
}

TEST(HandlePDB, TypeBitSetByTheCallerSurvivesThePasses) {
  // Type perception sets its bit and then runs the pipeline; the passes hold
  // the bit while they work and must not drop it at the end.
  auto mol = Acetate();
  mol->SetFlag(QV_MOL_INTERNAL_TYPES);
  mol->HandlePDB();
  EXPECT_TRUE(mol->HasFlag(QV_MOL_INTERNAL_TYPES));
  EXPECT_EQ(mol->GetAtom(2)->GetType(), "C.CO2");
  // The caller types the remaining atoms itself.
  EXPECT_EQ(mol->GetAtom(1)->GetType(), "");
}

TEST(HandleHet, TypesHeteroAtomsAndLeavesAminoAcidAtoms) {
  // An acetate ligand next to two atoms of an amino-acid residue placed
  // 1.0 A apart (they would bond if the pipeline saw them).
  auto mol = Acetate();
  QvAtom* ca = mol->NewAtom();
  ca->SetAtomicNum(6);
  ca->SetXYZ(10, 0, 0);
  QvAtom* cb = mol->NewAtom();
  cb->SetAtomicNum(6);
  cb->SetXYZ(11, 0, 0);
  ca->SetFlag(QV_ATOM_NATURAL_AA);
  cb->SetFlag(QV_ATOM_NATURAL_AA);
  mol->SetFlag(QV_MOL_CONNECTIVITY | QV_MOL_INTERNAL_TYPES | QV_MOL_HYBRIDIZATION);
  HandleHet(*mol);
  EXPECT_EQ(mol->BondCount(), 3);
  EXPECT_EQ(ca->GetValence(), 0);
  EXPECT_EQ(ca->GetType(), "");
  EXPECT_EQ(mol->GetAtom(2)->GetType(), "C.CO2");
  EXPECT_EQ(mol->GetAtom(1)->GetType(), "C.3");
  EXPECT_EQ(mol->GetAtom(1)->GetHyb(), 3);
  EXPECT_EQ(mol->GetAtom(1)->GetImpVal(), 4);
  EXPECT_TRUE(mol->GetAtom(2)->HasFlag(QV_ATOM_FIXED_TYPE));
  QvBond* dbl = mol->GetBond(2, 3);
  ASSERT_NE(dbl, nullptr);
  EXPECT_EQ(dbl->GetType(), "DB.AR.CO2");
  EXPECT_EQ(dbl->GetBO(), 2);
  EXPECT_EQ(mol->GetBond(2, 4)->GetBO(), 1);
}

TEST(HandleHet, KeepsAnExistingBondAndGivesItTheOrder) {
  auto mol = Acetate();
  mol->AddBond(2, 3, 1, QV_BOND_EXPLICIT);
  mol->SetFlag(QV_MOL_CONNECTIVITY | QV_MOL_INTERNAL_TYPES);
  HandleHet(*mol);
  EXPECT_EQ(mol->BondCount(), 3);
  EXPECT_EQ(mol->GetBond(1)->GetBO(), 2);
  EXPECT_TRUE(mol->GetBond(1)->HasFlag(QV_BOND_EXPLICIT));
  EXPECT_EQ(mol->GetBond(1)->GetType(), "DB.AR.CO2");
}

}  // namespace
