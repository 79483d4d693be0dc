// Angle, torsion and pair enumeration: the iterator classes and the
// "ANGLES", "TORSIONS" and "PAIRS" records.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/QvMol.h"
#include "core/QvMolIter.h"
#include "support/MolBuilder.h"

namespace {

using qvtest::BuildMol;

// Tuples as atom indices, for comparison with hand-written lists.
std::vector<std::vector<int>> Indices(const QvAtomTuples& tuples) {
  std::vector<std::vector<int>> out;
  for (const auto& t : tuples) {
    std::vector<int> row;
    for (const QvAtom* a : t) row.push_back(a->GetIdx());
    out.push_back(row);
  }
  return out;
}

template <class Iter>
std::vector<std::vector<int>> Walk(QvMol& mol) {
  QvAtomTuples tuples;
  for (Iter it(mol); it; ++it) tuples.push_back(*it);
  return Indices(tuples);
}

std::vector<std::vector<int>> Record(QvMol& mol, int type) {
  auto* record = dynamic_cast<QvMultiAtomsData*>(mol.GetData(type));
  EXPECT_NE(record, nullptr);
  return record ? Indices(record->GetData()) : std::vector<std::vector<int>>();
}

const char kEthaneAtoms[] = "C C H H H H H H";
const char kEthaneBonds[] = "1-2 1-3 1-4 1-5 2-6 2-7 2-8";

}  // namespace

// Ethane with explicit hydrogens: each carbon has four bonds, giving
// 4 * 3 / 2 = 6 angles; hydrogens give none.
TEST(MolIterators, EthaneHasTwelveAngles) {
  auto mol = BuildMol(kEthaneAtoms, kEthaneBonds);
  std::vector<std::vector<int>> angles = Walk<QvMolAngleIter>(*mol);
  EXPECT_EQ(angles.size(), 12u);
  // The first centre is carbon 1 with bonds to 2, 3, 4, 5 in that order.
  EXPECT_EQ(angles[0], (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(angles[5], (std::vector<int>{4, 1, 5}));
  EXPECT_EQ(angles[6], (std::vector<int>{1, 2, 6}));
  mol->FindAngles();
  EXPECT_EQ(Record(*mol, QvGenericDataType::AngleAtomData), angles);
  EXPECT_EQ(mol->GetData("ANGLES")->GetOrigin(), qvPerceived);

  // Torsions: only the C-C bond has two ends of valence 2 or more: 3 x 3.
  std::vector<std::vector<int>> torsions = Walk<QvMolTorsionIter>(*mol);
  ASSERT_EQ(torsions.size(), 9u);
  EXPECT_EQ(torsions.front(), (std::vector<int>{3, 1, 2, 6}));
  EXPECT_EQ(torsions.back(), (std::vector<int>{5, 1, 2, 8}));
}

// Cyclopropane: for each bond the other neighbour of both ends is the same
// third atom, so every torsion starts and ends on one atom (3 tuples).
TEST(MolIterators, CyclopropaneTorsionsWithEqualEnds) {
  auto mol = BuildMol("C C C", "1-2 2-3 3-1");
  std::vector<std::vector<int>> torsions = Walk<QvMolTorsionIter>(*mol);
  EXPECT_EQ(torsions, (std::vector<std::vector<int>>{{3, 1, 2, 3}, {1, 2, 3, 1}, {2, 3, 1, 2}}));
}

TEST(MolIterators, MoleculeWithoutBonds) {
  auto mol = BuildMol("C N O");
  EXPECT_FALSE(QvMolAngleIter(*mol));
  EXPECT_FALSE(QvMolTorsionIter(*mol));
  const std::vector<std::vector<int>> all{{1, 2}, {1, 3}, {2, 3}};
  EXPECT_EQ(Walk<QvMolPairIter>(*mol), all);
  EXPECT_EQ(Walk<QvMol1NPairIter>(*mol), all);
  EXPECT_TRUE(Walk<QvMol14PairIter>(*mol).empty());

  auto empty = BuildMol("");
  EXPECT_FALSE(QvMolPairIter(*empty));
  EXPECT_FALSE(QvMolAngleIter(static_cast<QvMol*>(nullptr)));
}

// Pair relations counted by hand on a chain and on rings.
TEST(MolIterators, PairRelations) {
  struct Case {
    const char* name;
    qvtest::MolSpec spec;
    std::vector<std::vector<int>> beyond13, is14, beyond14;
  };
  const Case cases[] = {
      // hexane: i and j are |i - j| bonds apart
      {"hexane", qvtest::ChainSpec(6),
       {{1, 4}, {1, 5}, {1, 6}, {2, 5}, {2, 6}, {3, 6}},
       {{1, 4}, {2, 5}, {3, 6}},
       {{1, 5}, {1, 6}, {2, 6}}},
      // cyclopentane: every non-bonded pair is two bonds apart one way and
      // three the other, so it is 1-3 and also 1-4
      {"cyclopentane", qvtest::RingSpec(5),
       {},
       {{1, 3}, {1, 4}, {2, 4}, {2, 5}, {3, 5}},
       {}},
      // benzene skeleton: only the para pairs are three bonds apart
      {"cyclohexane", qvtest::RingSpec(6),
       {{1, 4}, {2, 5}, {3, 6}},
       {{1, 4}, {2, 5}, {3, 6}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.spec);
    EXPECT_EQ(Walk<QvMolPairIter>(*mol), c.beyond13);
    EXPECT_EQ(Walk<QvMol14PairIter>(*mol), c.is14);
    EXPECT_EQ(Walk<QvMol1NPairIter>(*mol), c.beyond14);
    mol->FindPairs();
    EXPECT_EQ(Record(*mol, QvGenericDataType::PairAtomData), c.beyond14);
  }
}

TEST(MolIterators, RecordsAreComputedOncePerMolecule) {
  auto mol = BuildMol("C C C C", "1-2 2-3 3-4");
  mol->FindTorsions();
  mol->AddBond(4, 1, 1, 0);  // a later edit does not refresh the list
  mol->FindTorsions();
  int records = 0;
  for (const auto& d : mol->GetAllData())
    records += d->GetDataType() == QvGenericDataType::TorsionAtomData ? 1 : 0;
  EXPECT_EQ(records, 1);
  EXPECT_EQ(Record(*mol, QvGenericDataType::TorsionAtomData),
            (std::vector<std::vector<int>>{{1, 2, 3, 4}}));
  // Angles were not computed by the torsion call and are computed now.
  EXPECT_FALSE(mol->HasData(QvGenericDataType::AngleAtomData));
  mol->FindAngles();
  EXPECT_TRUE(mol->HasData("ANGLES"));
  EXPECT_EQ(Record(*mol, QvGenericDataType::AngleAtomData).size(), 4u);  // now a ring of 4
}

// The lists are looked up by data type, not by attribute name: a record
// of the angle type under another name stops FindAngles, a record named
// "PAIRS" of another type does not stop FindPairs.
TEST(MolIterators, RecordsAreFoundByDataType) {
  auto mol = BuildMol("C C C C C", "1-2 2-3 3-4 4-5");
  mol->SetData(new QvMultiAtomsData("OTHER", QvGenericDataType::AngleAtomData));
  mol->FindAngles();
  EXPECT_FALSE(mol->HasData("ANGLES"));
  mol->SetData(new QvMultiAtomsData("PAIRS"));
  mol->FindPairs();
  int pairRecords = 0;
  for (const auto& d : mol->GetAllData())
    pairRecords += d->GetDataType() == QvGenericDataType::PairAtomData ? 1 : 0;
  EXPECT_EQ(pairRecords, 1);
  // Pentane: only the chain ends are more than three bonds apart.
  EXPECT_EQ(Record(*mol, QvGenericDataType::PairAtomData), (std::vector<std::vector<int>>{{1, 5}}));
  EXPECT_EQ(mol->GetData(QvGenericDataType::PairAtomData)->GetAttribute(), "PAIRS");
  EXPECT_EQ(mol->GetData(QvGenericDataType::PairAtomData)->GetOrigin(), qvPerceived);
}

TEST(MolIterators, CopyAndAdvance) {
  auto mol = BuildMol("C C C", "1-2 2-3");
  QvMolAngleIter it(mol.get());
  ASSERT_TRUE(it);
  EXPECT_EQ(it.GetMol(), mol.get());
  QvMolAngleIter copy = it;
  ++it;
  EXPECT_FALSE(it);
  EXPECT_TRUE(it->empty());
  ASSERT_TRUE(copy);
  EXPECT_EQ((*copy)[1], mol->GetAtom(2));
  copy = it;
  EXPECT_FALSE(copy);
}
