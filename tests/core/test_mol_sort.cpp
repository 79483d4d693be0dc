// Reordering atoms and bonds: by index, by bond ends (with ring bond paths
// kept in step), and into PDB order by chain, residue number and name rank.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvChain.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "core/QvRing.h"
#include "support/MolBuilder.h"

namespace {

using qvtest::BuildMol;

std::vector<std::string> AtomNames(const QvMol& mol) {
  std::vector<std::string> names;
  int pos = 0;
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos)) names.push_back(a->GetName());
  return names;
}

bool IndicesAreConsecutive(const QvMol& mol) {
  int pos = 0, expected = 1;
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos))
    if (a->GetIdx() != expected++) return false;
  return expected == mol.GetNumAtom() + 1;
}

TEST(MolSortAtoms, RestoresIndexOrderWithoutRenumbering) {
  auto mol = BuildMol("C N O S");
  mol->ResizeAtoms(10);  // spare empty slots after the four atoms
  auto& list = mol->GetAtomList();
  std::swap(list[0], list[3]);
  std::swap(list[1], list[2]);
  mol->SortAtoms();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(mol->GetAtom(i)->GetIdx(), i);
  EXPECT_EQ(mol->GetAtom(1)->GetAtomicNum(), 6);
  EXPECT_EQ(mol->GetAtom(4)->GetAtomicNum(), 16);
  ASSERT_EQ(list.size(), 10u);
  for (size_t i = 4; i < list.size(); ++i) EXPECT_EQ(list[i], nullptr);
}

TEST(MolSortBonds, OrdersByEndsAndRenumbers) {
  auto mol = BuildMol("C C C C", "4-3 3-1 2-1");
  mol->SortBonds(false);
  const std::pair<int, int> expected[] = {{1, 2}, {1, 3}, {3, 4}};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    QvBond* b = mol->GetBond(i);
    EXPECT_EQ(b->GetIdx(), i);
    EXPECT_EQ(b->GetBeginAtomIdx(), expected[i - 1].first);
    EXPECT_EQ(b->GetEndAtomIdx(), expected[i - 1].second);
  }
  // The atoms still hold the same bonds.
  EXPECT_EQ(mol->GetAtom(1)->GetValence(), 2);
  EXPECT_EQ(mol->GetBond(3), mol->GetAtom(4)->GetBond(mol->GetAtom(3)));
}

TEST(MolSortBonds, RingBondPathsFollowTheNewIndices) {
  // A chain bond first, then a cyclopropane written back to front.
  auto mol = BuildMol("C C C C", "4-1 3-2 2-1 3-1");
  ASSERT_EQ(mol->GetSSSR().size(), 1u);
  mol->SortBonds(true);
  QvRing* ring = mol->GetSSSR().front();
  int inRing = 0;
  for (int i = 1; i <= mol->GetNumBond(); ++i) {
    QvBond* b = mol->GetBond(i);
    const bool ringBond = b->GetBeginAtomIdx() != 4 && b->GetEndAtomIdx() != 4;
    EXPECT_EQ(ring->IsBondInRing(b), ringBond) << "bond " << i;
    inRing += ringBond ? 1 : 0;
  }
  EXPECT_EQ(inRing, 3);
}

// Builds one PDB-like atom in residue (chain, number).
struct PdbAtom {
  char chain;
  int resNum;
  const char* name;
};

std::unique_ptr<QvMol> BuildPdb(const std::vector<PdbAtom>& atoms) {
  auto mol = std::make_unique<QvMol>();
  for (const PdbAtom& p : atoms) {
    QvChain* chain = nullptr;
    for (int i = 1; i <= mol->GetNumChain(); ++i)
      if (mol->GetChain(i)->GetChainID() == p.chain) chain = mol->GetChain(i);
    if (!chain) {
      chain = mol->NewChain();
      chain->SetChainID(p.chain);
    }
    QvResidue* res = nullptr;
    for (QvResidue* r : chain->GetResidues())
      if (r->GetResNum() == p.resNum) res = r;
    if (!res) {
      res = mol->NewResidue();
      res->SetResNum(p.resNum);
      chain->AddResidue(res);
    }
    QvAtom* a = mol->NewAtom();
    a->SetName(p.name);
    res->AddAtom(a);
  }
  return mol;
}

TEST(MolSortPDBAtoms, ChainThenResidueThenNameRank) {
  auto mol = BuildPdb({{'B', 1, "N"},
                       {'A', 12, "CA"},
                       {'A', 5, "CB"},
                       {'A', 5, "C"},
                       {'A', 5, "O"},
                       {'A', 5, "CA"},
                       {'A', 5, "N"},
                       {'A', 12, "N"}});
  mol->SortPDBAtoms();
  // Rank table: N 0, CA 1, O 2, C 3, CB 4 (O before C).
  const std::vector<std::string> expected = {"N", "CA", "O", "C", "CB", "N", "CA", "N"};
  EXPECT_EQ(AtomNames(*mol), expected);
  EXPECT_EQ(mol->GetAtom(6)->GetResidue()->GetResNum(), 12);
  EXPECT_EQ(mol->GetAtom(8)->GetResidue()->GetChainID(), 'B');
  EXPECT_TRUE(IndicesAreConsecutive(*mol));
}

TEST(MolSortPDBAtoms, DigitsAreTrimmedFromBothEnds) {
  // HG12 and 1HG2 rank as HG (22): after CB (4), OG (6), CG (7) and HB (21),
  // before HD (23) and H (27).
  auto mol = BuildPdb({{'A', 1, "H"},
                       {'A', 1, "HD21"},
                       {'A', 1, "HG12"},
                       {'A', 1, "HB2"},
                       {'A', 1, "1HG2"},
                       {'A', 1, "CG1"},
                       {'A', 1, "OG1"},
                       {'A', 1, "CB"}});
  mol->SortPDBAtoms();
  const std::vector<std::string> expected = {"CB", "OG1", "CG1", "HB2", "HG12", "1HG2", "HD21", "H"};
  EXPECT_EQ(AtomNames(*mol), expected);
}

TEST(MolSortPDBAtoms, UntabledNamesAndResiduelessAtomsHaveAPlace) {
  // Names missing from the table go after the tabled names of their residue,
  // in their original order; atoms without a residue go last, in their
  // original order.
  auto mol = BuildPdb({{'A', 2, "N"}, {'A', 1, "XYZ"}, {'A', 1, "CA"}, {'A', 1, "OXT"},
                       {'A', 1, "N"}});
  QvAtom* loose1 = mol->NewAtom();
  loose1->SetName("ZN");
  QvAtom* loose2 = mol->NewAtom();
  loose2->SetName("N");
  // Move the residue-less atoms to the front of the list.
  auto& list = mol->GetAtomList();
  std::rotate(list.begin(), list.begin() + 5, list.begin() + 7);
  mol->RenumberAtoms();
  mol->SortPDBAtoms();
  const std::vector<std::string> expected = {"N", "CA", "XYZ", "OXT", "N", "ZN", "N"};
  EXPECT_EQ(AtomNames(*mol), expected);
  EXPECT_EQ(mol->GetAtom(6), loose1);
  EXPECT_EQ(mol->GetAtom(7), loose2);
  EXPECT_TRUE(IndicesAreConsecutive(*mol));
}

TEST(MolSortPDBAtoms, TheLessThanIsAStrictWeakOrder) {
  // Chain, then residue number, then rank; ties and atoms without a residue
  // (or null) never go before their equals.
  auto mol = BuildPdb({{'A', 5, "N"}, {'A', 5, "CA"}, {'A', 12, "N"}, {'B', 1, "N"},
                       {'A', 5, "XX"}, {'A', 5, "YY"}, {'A', 5, "CA2"}});
  QvAtom* loose = mol->NewAtom();
  auto at = [&](int i) { return mol->GetAtom(i); };
  EXPECT_TRUE(sortAtombyPDBOrder(at(1), at(2)));   // N before CA
  EXPECT_FALSE(sortAtombyPDBOrder(at(2), at(1)));
  EXPECT_TRUE(sortAtombyPDBOrder(at(2), at(3)));   // residue 5 before 12
  EXPECT_TRUE(sortAtombyPDBOrder(at(3), at(4)));   // chain A before B
  EXPECT_FALSE(sortAtombyPDBOrder(at(4), at(3)));
  EXPECT_FALSE(sortAtombyPDBOrder(at(2), at(7)));  // CA and CA2 rank alike
  EXPECT_FALSE(sortAtombyPDBOrder(at(7), at(2)));
  EXPECT_TRUE(sortAtombyPDBOrder(at(2), at(5)));   // untabled names after tabled ones
  EXPECT_FALSE(sortAtombyPDBOrder(at(5), at(6)));  // two untabled names are equal
  EXPECT_FALSE(sortAtombyPDBOrder(at(6), at(5)));
  EXPECT_FALSE(sortAtombyPDBOrder(loose, at(1)));  // no residue: never before
  EXPECT_TRUE(sortAtombyPDBOrder(at(1), loose));
  EXPECT_FALSE(sortAtombyPDBOrder(loose, loose));
  EXPECT_FALSE(sortAtombyPDBOrder(nullptr, at(1)));
  EXPECT_TRUE(sortAtombyPDBOrder(at(1), nullptr));
}

TEST(MolSortPDBAtoms, EmptyMoleculeIsFine) {
  QvMol mol;
  mol.SortPDBAtoms();
  mol.SortAtoms();
  mol.SortBonds(true);
  EXPECT_EQ(mol.GetNumAtom(), 0);
}

}  // namespace
