// Hydrogen addition and removal: counts, bond lengths, tetrahedral and
// staggered placement, polar-only, PDB names and order, uncovered cases.
// Geometry expectations are the textbook values (109.47 degrees between
// tetrahedral bonds, anti placement at 180 degrees).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "core/QvVector.h"
#include "support/MolBuilder.h"

namespace {

// Fixes hybridisation and implicit valence per atom, so that the tests do not
// depend on their perception.
void Settle(QvMol& mol, const std::vector<std::pair<int, int>>& hybImpVal) {
  for (std::size_t i = 0; i < hybImpVal.size(); ++i) {
    QvAtom* a = mol.GetAtom(static_cast<int>(i) + 1);
    a->SetHyb(hybImpVal[i].first);
    a->SetImpVal(hybImpVal[i].second);
  }
  mol.SetFlag(QV_MOL_HYBRIDIZATION | QV_MOL_IMPLICIT_VALENCE);
}

std::vector<QvAtom*> HydrogensOf(QvAtom* atom) {
  std::vector<QvAtom*> hs;
  for (QvBond* b : atom->GetBondList())
    if (b->GetNbrAtom(atom)->IsHydrogen()) hs.push_back(b->GetNbrAtom(atom));
  return hs;
}

TEST(AddHydrogen, MethaneGetsFourTetrahedralHydrogens) {
  auto mol = qvtest::BuildMol("C@1,2,3", "");
  Settle(*mol, {{3, 4}});
  EXPECT_EQ(mol->AddHydrogen(false), 4);
  ASSERT_EQ(mol->GetNumAtom(), 5);
  QvAtom* c = mol->GetAtom(1);
  const std::vector<QvAtom*> hs = HydrogensOf(c);
  ASSERT_EQ(hs.size(), 4u);
  for (std::size_t i = 0; i < hs.size(); ++i) {
    EXPECT_NEAR(mol->GetDistance(c, hs[i]), 1.09, 1e-9);
    EXPECT_EQ(hs[i]->GetName(), "H");
    EXPECT_EQ(c->GetBond(hs[i])->GetBO(), 1);
    EXPECT_EQ(c->GetBond(hs[i])->GetType(), "SB");
    for (std::size_t j = i + 1; j < hs.size(); ++j)
      EXPECT_NEAR(Angle(hs[i]->GetXYZ(), c->GetXYZ(), hs[j]->GetXYZ()), 109.47, 0.01);
  }
  // The new hydrogens need nothing themselves: a second pass adds none.
  EXPECT_EQ(mol->AddHydrogen(false), 0);
}

TEST(AddHydrogen, HydroxylHydrogenIsStaggeredAgainstTheHeaviestNeighbour) {
  // Ethanol C1-C2-O3 (bond angles near tetrahedral).
  auto mol = qvtest::BuildMol("C@-1.25,0.85,0 C@0,0,0 O@1.2,0.75,0", "1-2 2-3");
  Settle(*mol, {{3, 4}, {3, 4}, {3, 2}});
  QvAtom* o = mol->GetAtom(3);
  EXPECT_EQ(o->AddHydrogen(false), 1);
  ASSERT_EQ(mol->GetNumAtom(), 4);
  QvAtom* h = mol->GetAtom(4);
  EXPECT_NEAR(mol->GetDistance(o, h), 0.96, 1e-9);
  EXPECT_NEAR(mol->GetAngle(2, 3, 4), 109.4, 0.01);
  // Anti to C1 across the C2-O3 bond.
  EXPECT_NEAR(std::fabs(mol->GetTorsion(1, 2, 3, 4)), 180.0, 0.01);
}

TEST(AddHydrogen, PolarOnlySkipsCarbon) {
  // Methylamine C-N.
  auto mol = qvtest::BuildMol("C@0,0,0 N@1.47,0,0", "1-2");
  Settle(*mol, {{3, 4}, {3, 3}});
  EXPECT_EQ(mol->AddHydrogen(true), 2);
  EXPECT_EQ(mol->GetAtom(1)->GetValence(), 1);
  ASSERT_EQ(mol->GetAtom(2)->GetValence(), 3);
  for (QvAtom* h : HydrogensOf(mol->GetAtom(2))) EXPECT_NEAR(mol->GetDistance(mol->GetAtom(2), h), 1.02, 1e-9);
  EXPECT_EQ(mol->AddHydrogen(false), 3);
}

TEST(AddHydrogen, CasesWithoutGeometryAddNothing) {
  struct Case {
    const char* name;
    std::string atoms, bonds;
    std::vector<std::pair<int, int>> settle;
  };
  const std::vector<Case> cases = {
      // Four bonds, even with room for a fifth.
      {"four bonds", "C@0,0,0 F@1,0,0 F@0,1,0 F@0,0,1 F@-1,-1,-1", "1-2 1-3 1-4 1-5",
       {{3, 5}, {3, 1}, {3, 1}, {3, 1}, {3, 1}}},
      // Hybridisation unknown: no direction to place it on.
      {"hybridisation 0", "C@0,0,0 C@1.5,0,0", "1-2", {{0, 4}, {0, 1}}},
      // sp with no neighbour, sp2 with two neighbours asking for two.
      {"lone sp", "C@0,0,0", "", {{1, 2}}},
      {"sp2 two neighbours, two wanted", "C@0,0,0 C@1.3,0,0 C@-0.7,1.1,0", "1-2 1-3",
       {{2, 4}, {2, 1}, {2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = qvtest::BuildMol(c.atoms, c.bonds);
    const int before = mol->GetNumAtom();
    Settle(*mol, c.settle);
    EXPECT_EQ(mol->GetAtom(1)->AddHydrogen(false), 0);
    EXPECT_EQ(mol->GetNumAtom(), before);
  }
}

TEST(AddHydrogen, FreeWaterGetsTwoHydrogens) {
  auto mol = qvtest::BuildMol("O@0,0,0", "");
  Settle(*mol, {{3, 2}});
  EXPECT_EQ(mol->AddHydrogen(false), 2);
  EXPECT_NEAR(mol->GetAngle(2, 1, 3), 109.47, 0.01);
}

TEST(AddHydrogen, NewHydrogenJoinsTheParentsResidueOrRecord) {
  auto mol = qvtest::BuildMol("O@0,0,0 C@1.43,0,0", "1-2");
  Settle(*mol, {{3, 2}, {3, 1}});
  QvResidue* res = mol->NewResidue();
  res->AddAtom(mol->GetAtom(1));
  res->SetSerNum(mol->GetAtom(1), 17);
  mol->GetAtom(2)->SetData(new QvPairData("SUBST_TYPE", "ligand"));
  mol->GetAtom(2)->SetImpVal(4);
  EXPECT_EQ(mol->AddHydrogen(false), 4);
  QvAtom* ho = HydrogensOf(mol->GetAtom(1)).at(0);
  EXPECT_EQ(ho->GetResidue(), res);
  EXPECT_EQ(res->GetResAtomName(ho), "H");
  EXPECT_EQ(res->GetSerNum(ho), 17);
  for (QvAtom* hc : HydrogensOf(mol->GetAtom(2))) {
    ASSERT_NE(GetPairValue(*hc, "SUBST_TYPE"), nullptr);
    EXPECT_EQ(*GetPairValue(*hc, "SUBST_TYPE"), "ligand");
    EXPECT_EQ(hc->GetResidue(), nullptr);
  }
}

TEST(AddBioHydrogen, AlanineNamesInPdbManner) {
  // An alanine residue after a glycine carbonyl carbon (GLY C), so that N is
  // an amide nitrogen with one hydrogen.
  auto mol = qvtest::BuildMol(
      "C@-1.9,1.4,0.3 N@-0.5,1.36,0 C@0,0,0 C@1.52,0,0 O@2.1,1.05,0 C@-0.53,-0.77,-1.2",
      "1-2 2-3 3-4 4-5:2 3-6");
  Settle(*mol, {{2, 1}, {2, 3}, {3, 4}, {2, 2}, {2, 1}, {3, 4}});
  const char* names[] = {"C", "N", "CA", "C", "O", "CB"};
  QvResidue* gly = mol->NewResidue();
  gly->SetResName("GLY");
  gly->SetResNum(1);
  QvResidue* ala = mol->NewResidue();
  ala->SetResName("ALA");
  ala->SetResNum(2);
  for (int i = 1; i <= 6; ++i) {
    QvAtom* a = mol->GetAtom(i);
    a->SetName(names[i - 1]);
    QvResidue* r = i == 1 ? gly : ala;
    r->AddAtom(a);
    r->SetResAtomName(a, names[i - 1]);
  }
  EXPECT_EQ(mol->AddBioHydrogen(false), 5);  // H, HA, 1HB, 2HB, 3HB
  std::vector<std::string> alaNames;
  for (QvAtom* a : ala->GetAtoms()) {
    alaNames.push_back(a->GetName());
    EXPECT_EQ(ala->GetResAtomName(a), a->GetName());
  }
  for (const char* n : {"H", "HA", "1HB", "2HB", "3HB"})
    EXPECT_NE(std::find(alaNames.begin(), alaNames.end(), n), alaNames.end()) << n;
  // Sorted in PDB order and renumbered.
  for (int i = 1; i <= mol->GetNumAtom(); ++i) EXPECT_EQ(mol->GetAtom(i)->GetIdx(), i);
  EXPECT_EQ(mol->GetAtom(1)->GetResidue(), gly);
  for (int i = 1; i < mol->GetNumAtom(); ++i)
    EXPECT_FALSE(sortAtombyPDBOrder(mol->GetAtom(i + 1), mol->GetAtom(i)));
}

TEST(DeleteHydrogen, AllOrApolarOnly) {
  auto mol = qvtest::BuildMol("C@0,0,0 O@1.43,0,0", "1-2");
  Settle(*mol, {{3, 4}, {3, 2}});
  ASSERT_EQ(mol->AddHydrogen(false), 4);
  auto copy = std::make_unique<QvMol>();
  copy->Clone(*mol);
  mol->DeleteHydrogen(true);  // the methyl hydrogens go, the hydroxyl one stays
  EXPECT_EQ(mol->GetNumAtom(), 3);
  EXPECT_EQ(mol->GetAtom(2)->ExpHydrogenCount(), 1);
  copy->DeleteHydrogen(false);
  EXPECT_EQ(copy->GetNumAtom(), 2);
  // The atom form removes its own hydrogen neighbours.
  EXPECT_EQ(mol->GetAtom(2)->DeleteHydrogen(false), 1);
  EXPECT_EQ(mol->GetNumAtom(), 2);
}

}  // namespace
