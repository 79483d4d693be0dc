// Deleting atoms, bonds and hydrogens: renumbering, neighbour lists,
// residues, and the resets of the molecule's flag word.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/QvMol.h"
#include "support/MolBuilder.h"

namespace {

// Every perception bit a typed molecule might carry, plus connectivity.
constexpr unsigned long kPerceived = QV_MOL_CONNECTIVITY | QV_MOL_INTERNAL_TYPES |
                                     QV_MOL_HYBRIDIZATION | QV_MOL_IMPLICIT_VALENCE |
                                     QV_MOL_AROMATIC | QV_MOL_CHIRALITY | QV_MOL_KEKULE;

// Atom names in list order, to follow atoms through renumbering.
std::string Names(const QvMol& mol) {
  std::string names;
  int pos = 0;
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos)) names += a->GetName();
  return names;
}

// Gives atoms the names A, B, C, ... and every bond the type "SB", and
// marks types as perceived so deletions read these types.
void NameAndType(QvMol& mol) {
  int pos = 0;
  char name = 'A';
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos)) a->SetName(std::string(1, name++));
  for (QvBond* b = mol.BeginBond(pos); b; b = mol.NextBond(pos)) b->SetType("SB");
  mol.SetFlag(QV_MOL_INTERNAL_TYPES);
}

// Indices are 1..count in list order, for atoms and bonds.
void ExpectDenseIndices(const QvMol& mol) {
  int pos = 0, expected = 1;
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos)) EXPECT_EQ(a->GetIdx(), expected++);
  EXPECT_EQ(expected - 1, mol.GetNumAtom());
  expected = 1;
  for (QvBond* b = mol.BeginBond(pos); b; b = mol.NextBond(pos)) EXPECT_EQ(b->GetIdx(), expected++);
}

TEST(MolDelete, MiddleAtomOfFive) {
  auto mol = qvtest::BuildMol("C C C C C", "1-2 2-3 3-4 4-5");
  NameAndType(*mol);
  QvResidue* res = mol->NewResidue();
  for (int i = 1; i <= 5; ++i) {
    res->AddAtom(mol->GetAtom(i));
    res->SetSerNum(mol->GetAtom(i), 100 + i);
  }
  QvAtom* doomed = mol->GetAtom(3);
  ASSERT_TRUE(mol->DeleteAtom(doomed));
  EXPECT_EQ(mol->GetNumAtom(), 4);
  EXPECT_EQ(Names(*mol), "ABDE");
  ExpectDenseIndices(*mol);
  EXPECT_EQ(mol->GetAtom(5), nullptr);
  // Its two bonds are gone from both neighbours and from the molecule.
  EXPECT_EQ(mol->GetNumBond(), 2);
  EXPECT_EQ(mol->GetAtom(2)->GetValence(), 1);  // B keeps A
  EXPECT_EQ(mol->GetAtom(3)->GetValence(), 1);  // D keeps E
  EXPECT_EQ(mol->GetBond(1)->GetBeginAtom()->GetName(), "A");
  EXPECT_EQ(mol->GetBond(2)->GetBeginAtom()->GetName(), "D");
  EXPECT_EQ(mol->GetBond(2, 3), nullptr);
  // The residue no longer lists it and keeps the others' values in step.
  ASSERT_EQ(res->GetNumAtoms(), 4);
  EXPECT_EQ(res->GetSerNum(mol->GetAtom(3)), 104);
  EXPECT_EQ(res->GetSerNum(mol->GetAtom(4)), 105);
  // Only single bonds went and the atom was in no ring: flags stay.
  EXPECT_EQ(mol->GetFlag(), QV_MOL_CONNECTIVITY | QV_MOL_INTERNAL_TYPES | QV_MOL_RING_MARKED);
}

TEST(MolDelete, DoubleBondResetsFlagWord) {
  auto mol = qvtest::BuildMol("C C C", "1-2:2 2-3");
  NameAndType(*mol);
  mol->GetBond(1)->SetType("DB");
  mol->SetFlag(kPerceived);
  ASSERT_TRUE(mol->DeleteBond(mol->GetBond(1)));
  EXPECT_EQ(mol->GetFlag(), QV_MOL_CONNECTIVITY);
  EXPECT_EQ(mol->GetNumBond(), 1);
  EXPECT_EQ(mol->GetBond(1)->GetIdx(), 1);
  EXPECT_EQ(mol->GetAtom(1)->GetValence(), 0);
  // The next type query runs type perception again.
  mol->GetAtom(1)->GetType();
  EXPECT_TRUE(mol->HasFlag(QV_MOL_INTERNAL_TYPES));
}

TEST(MolDelete, SingleChainBondKeepsFlags) {
  auto mol = qvtest::BuildMol("C C C", "1-2 2-3");
  NameAndType(*mol);
  mol->SetFlag(kPerceived | QV_MOL_RING_MARKED);
  ASSERT_TRUE(mol->DeleteBond(mol->GetBond(2)));
  EXPECT_EQ(mol->GetFlag(), kPerceived | QV_MOL_RING_MARKED);
  EXPECT_EQ(mol->GetNumBond(), 1);
}

TEST(MolDelete, SingleRingBondDropsRings) {
  auto mol = qvtest::BuildMol("C C C", "1-2 2-3 3-1");
  NameAndType(*mol);
  mol->SetFlag(kPerceived | QV_MOL_RING_MARKED | QV_MOL_SSSR | QV_MOL_ALL_RINGS);
  int pos = 0;
  for (QvAtom* a = mol->BeginAtom(pos); a; a = mol->NextAtom(pos)) a->SetInRing();
  for (QvBond* b = mol->BeginBond(pos); b; b = mol->NextBond(pos)) b->SetInRing();
  auto ring = std::make_unique<QvRing>();
  ring->SetMol(mol.get());
  ring->SetAtoms(std::vector<int>{1, 2, 3});
  mol->GetRingList().push_back(std::move(ring));

  ASSERT_TRUE(mol->DeleteBond(mol->GetBond(3)));
  EXPECT_TRUE(mol->GetRingList().empty());
  // Ring marks are stale now; ring perception is left to run again.
  EXPECT_EQ(mol->GetFlag(), kPerceived);
  for (QvAtom* a = mol->BeginAtom(pos); a; a = mol->NextAtom(pos))
    EXPECT_FALSE(a->HasFlag(QV_ATOM_RING));
  for (QvBond* b = mol->BeginBond(pos); b; b = mol->NextBond(pos))
    EXPECT_FALSE(b->HasFlag(QV_BOND_RING));
}

TEST(MolDelete, RingAtomLeavesNoDanglingRing) {
  auto mol = qvtest::BuildMol("C C C C", "1-2 2-3 3-1 3-4");
  NameAndType(*mol);
  mol->SetFlag(QV_MOL_RING_MARKED | QV_MOL_SSSR);
  for (int i = 1; i <= 3; ++i) mol->GetAtom(i)->SetInRing();
  for (int i = 1; i <= 3; ++i) mol->GetBond(i)->SetInRing();
  auto ring = std::make_unique<QvRing>();
  ring->SetMol(mol.get());
  ring->SetAtoms(std::vector<int>{1, 2, 3});
  mol->GetRingList().push_back(std::move(ring));

  ASSERT_TRUE(mol->DeleteAtom(2));
  EXPECT_EQ(Names(*mol), "ACD");
  // The smallest set of rings was recomputed; no ring lists a deleted atom.
  EXPECT_TRUE(mol->HasFlag(QV_MOL_SSSR));
  for (QvRing* r : mol->GetSSSR())
    for (QvAtom* a : r->GetAtoms()) EXPECT_EQ(mol->GetAtom(a->GetIdx()), a);
}

TEST(MolDelete, NullForeignAndOutOfRangeArguments) {
  auto mol = qvtest::BuildMol("C C C", "1-2 2-3");
  auto other = qvtest::BuildMol("O O", "1-2");
  NameAndType(*mol);
  mol->SetFlag(QV_MOL_KEKULE);  // a batch deletion starts with Kekule orders
  const unsigned long flags = mol->GetFlag();
  EXPECT_FALSE(mol->DeleteBond(nullptr));
  EXPECT_FALSE(mol->DeleteBond(other->GetBond(1)));
  EXPECT_FALSE(mol->DeleteAtom(nullptr));
  EXPECT_FALSE(mol->DeleteAtom(other->GetAtom(1)));
  for (int bad : {0, -1, 4}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(mol->DeleteAtom(bad));
  }
  EXPECT_FALSE(mol->DeleteAtoms({}));
  EXPECT_FALSE(mol->DeleteAtoms({nullptr}));
  EXPECT_FALSE(mol->DeleteAtoms({other->GetAtom(2)}));
  EXPECT_FALSE(mol->DeleteBonds({}));
  EXPECT_FALSE(mol->DeleteBonds({nullptr, other->GetBond(1)}));
  QvBond loose;  // no ends
  EXPECT_FALSE(mol->DeleteBond(&loose));
  EXPECT_EQ(mol->GetNumAtom(), 3);
  EXPECT_EQ(mol->GetNumBond(), 2);
  EXPECT_EQ(mol->GetFlag(), flags);
  EXPECT_EQ(other->GetNumAtom(), 2);
  EXPECT_EQ(other->GetNumBond(), 1);
}

TEST(MolDelete, BondWithoutEndsIsRefusedBeforeTyping) {
  // A bond made with NewBond has no atoms: deleting it does nothing at all,
  // not even the type perception a deletion would otherwise start with.
  auto mol = qvtest::BuildMol("C C", "1-2");
  QvBond* unattached = mol->NewBond();
  const unsigned long flags = mol->GetFlag();
  EXPECT_FALSE(mol->DeleteBond(unattached));
  EXPECT_EQ(mol->GetFlag(), flags);
  EXPECT_FALSE(mol->HasFlag(QV_MOL_INTERNAL_TYPES));
  EXPECT_EQ(mol->GetBond(2), unattached);
}

// The four deletion entry points, each removing atom 1 or its bond to atom 2.
struct DeletionCase {
  const char* name;
  bool (*remove)(QvMol&);
};
const DeletionCase kDeletions[] = {
    {"DeleteBond", [](QvMol& m) { return m.DeleteBond(m.GetBond(1, 2)); }},
    {"DeleteBonds", [](QvMol& m) { return m.DeleteBonds({m.GetBond(1, 2)}); }},
    {"DeleteAtom", [](QvMol& m) { return m.DeleteAtom(1); }},
    {"DeleteAtoms", [](QvMol& m) { return m.DeleteAtoms({m.GetAtom(1)}); }},
};

// Every perception bit of the chain below, ring searches included, plus the
// automatic formal charge setting.
constexpr unsigned long kEverything = kPerceived | QV_MOL_RING_MARKED | QV_MOL_SSSR |
                                      QV_MOL_ALL_RINGS | QV_MOL_FRAGMENTS |
                                      QV_MOL_AUTO_FORMAL_CHARGE;

TEST(MolDelete, NonSingleBondLeavesExactlyConnectivity) {
  for (const DeletionCase& c : kDeletions) {
    SCOPED_TRACE(c.name);
    auto mol = qvtest::BuildMol("C C C", "1-2:2 2-3");
    NameAndType(*mol);
    mol->GetBond(1)->SetType("DB");
    mol->SetFlag(kEverything);
    ASSERT_TRUE(c.remove(*mol));
    // Settings go too: the word is set to the connectivity bit alone.
    EXPECT_EQ(mol->GetFlag(), QV_MOL_CONNECTIVITY);
  }
}

TEST(MolDelete, SingleChainBondKeepsEveryBit) {
  for (const DeletionCase& c : kDeletions) {
    SCOPED_TRACE(c.name);
    auto mol = qvtest::BuildMol("C C C", "1-2 2-3");
    NameAndType(*mol);
    mol->SetFlag(kEverything);
    ASSERT_TRUE(c.remove(*mol));
    EXPECT_EQ(mol->GetFlag(), kEverything);
  }
}

TEST(MolDelete, RingAtomRecomputesTheRings) {
  // Two triangles sharing atom C (spiro): A-B-C and C-D-E. Deleting A opens
  // the first; the smallest set is computed again at once and holds C-D-E
  // alone (hand count), with its ring marks.
  auto mol = qvtest::BuildMol("C C C C C", "1-2 2-3 3-1 3-4 4-5 5-3");
  NameAndType(*mol);
  ASSERT_EQ(mol->GetSSSR().size(), 2u);
  ASSERT_TRUE(mol->DeleteAtom(1));
  EXPECT_TRUE(mol->HasFlag(QV_MOL_SSSR));
  const auto& rings = mol->GetRingList();
  ASSERT_EQ(rings.size(), 1u);
  std::string members;
  for (QvAtom* a : rings[0]->GetAtoms()) members += a->GetName();
  std::sort(members.begin(), members.end());
  EXPECT_EQ(members, "CDE");
  EXPECT_FALSE(mol->GetAtom(1)->IsInRing());  // B
  for (int i = 2; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(mol->GetAtom(i)->IsInRing());
  }
}

TEST(MolDelete, AtomsOfSeveralResidues) {
  // Residue 1 holds A B C, residue 2 holds D E F; B, D and F go at once.
  auto mol = qvtest::BuildMol("C C C C C C", "1-2 2-3 3-4 4-5 5-6");
  NameAndType(*mol);
  QvResidue* res[2] = {mol->NewResidue(), mol->NewResidue()};
  for (int i = 1; i <= 6; ++i) {
    QvAtom* a = mol->GetAtom(i);
    QvResidue* r = res[(i - 1) / 3];
    r->AddAtom(a);
    r->SetSerNum(a, 10 * i);
    r->SetResAtomName(a, a->GetName() + "X");
    r->SetHetAtom(a, i % 2 == 1);
    r->SetOccupancy(a, 0.1 * i);
    r->SetTempFactor(a, 2.0 * i);
  }
  ASSERT_TRUE(mol->DeleteAtoms({mol->GetAtom(6), mol->GetAtom(2), mol->GetAtom(4)}));
  EXPECT_EQ(Names(*mol), "ACE");
  ASSERT_EQ(res[0]->GetNumAtoms(), 2);
  ASSERT_EQ(res[1]->GetNumAtoms(), 1);
  // Survivors A, C, E were atoms 1, 3, 5: their values followed them.
  const int oldIndex[] = {1, 3, 5};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    QvAtom* a = mol->GetAtom(i);
    QvResidue* r = a->GetResidue();
    ASSERT_EQ(r, res[i == 3 ? 1 : 0]);
    EXPECT_EQ(r->GetSerNum(a), 10 * oldIndex[i - 1]);
    EXPECT_EQ(r->GetResAtomName(a), a->GetName() + "X");
    EXPECT_TRUE(r->IsHetAtom(a));
    EXPECT_DOUBLE_EQ(r->GetOccupancy(a), 0.1 * oldIndex[i - 1]);
    EXPECT_DOUBLE_EQ(r->GetTempFactor(a), 2.0 * oldIndex[i - 1]);
  }
}

TEST(MolDelete, BondFreeAtomNeedsNoTyping) {
  auto mol = qvtest::BuildMol("C O N", "1-2");
  ASSERT_TRUE(mol->DeleteAtom(3));
  EXPECT_FALSE(mol->HasFlag(QV_MOL_INTERNAL_TYPES));  // no type perception ran
  EXPECT_TRUE(mol->HasFlag(QV_MOL_CONNECTIVITY));
  EXPECT_EQ(mol->GetNumAtom(), 2);
}

TEST(MolDelete, UntypedBondCountsAsNonSingle) {
  // A bond whose type is empty is not "SB".
  auto mol = qvtest::BuildMol("C C", "1-2");
  mol->SetFlag(kPerceived);
  ASSERT_TRUE(mol->DeleteBond(mol->GetBond(1)));
  EXPECT_EQ(mol->GetFlag(), QV_MOL_CONNECTIVITY);
}

TEST(MolDelete, SeveralBondsAtOnce) {
  // Chain A-B-C-D-E-F; bonds 1..5.
  auto mol = qvtest::BuildMol("C C C C C C", "1-2 2-3 3-4 4-5 5-6");
  NameAndType(*mol);
  mol->SetFlag(kPerceived | QV_MOL_RING_MARKED);
  QvBond* b2 = mol->GetBond(2);
  QvBond* b4 = mol->GetBond(4);
  QvBond* b5 = mol->GetBond(5);
  ASSERT_TRUE(mol->DeleteBonds({b4, nullptr, b2, b4}));  // unsorted, with a repeat
  EXPECT_EQ(mol->GetNumBond(), 3);
  ExpectDenseIndices(*mol);
  EXPECT_EQ(mol->GetBond(3), b5);
  EXPECT_EQ(mol->GetBond(2)->GetBeginAtom()->GetName(), "C");
  EXPECT_EQ(mol->GetAtom(2)->GetValence(), 1);
  EXPECT_EQ(mol->GetAtom(4)->GetValence(), 1);
  EXPECT_EQ(mol->GetBond(4, 5), nullptr);
  EXPECT_EQ(mol->GetFlag(), kPerceived | QV_MOL_RING_MARKED);
}

TEST(MolDelete, SeveralAtomsAtOnce) {
  auto mol = qvtest::BuildMol("C C C C C C", "1-2 2-3 3-4 4-5 5-6");
  NameAndType(*mol);
  QvResidue* res = mol->NewResidue();
  for (int i = 1; i <= 6; ++i) {
    res->AddAtom(mol->GetAtom(i));
    res->SetResAtomName(mol->GetAtom(i), mol->GetAtom(i)->GetName() + "1");
  }
  ASSERT_TRUE(mol->DeleteAtoms({mol->GetAtom(4), mol->GetAtom(2), mol->GetAtom(4)}));
  EXPECT_EQ(Names(*mol), "ACEF");
  ExpectDenseIndices(*mol);
  // Of the bonds only E-F survives.
  EXPECT_EQ(mol->GetNumBond(), 1);
  EXPECT_EQ(mol->GetBond(3, 4), mol->GetBond(1));
  EXPECT_EQ(mol->GetAtom(1)->GetValence(), 0);
  EXPECT_EQ(mol->GetAtom(2)->GetValence(), 0);
  ASSERT_EQ(res->GetNumAtoms(), 4);
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(res->GetResAtomName(mol->GetAtom(i)), mol->GetAtom(i)->GetName() + "1");
  }
}

TEST(MolDelete, AllHydrogens) {
  // Ethanol with explicit hydrogens; atoms 1 C, 2 C, 3 O, then hydrogens.
  auto mol = qvtest::BuildMol("C C O H H H H H H", "1-2 2-3 1-4 1-5 1-6 2-7 2-8 3-9");
  NameAndType(*mol);
  mol->DeleteHydrogen(false);
  EXPECT_EQ(Names(*mol), "ABC");
  EXPECT_EQ(mol->GetNumBond(), 2);
  ExpectDenseIndices(*mol);
  EXPECT_EQ(mol->GetAtom(3)->GetValence(), 1);
}

TEST(MolDelete, ApolarOnlyKeepsHydroxylHydrogen) {
  auto mol = qvtest::BuildMol("O H", "1-2");
  NameAndType(*mol);
  mol->DeleteHydrogen(true);  // a hydrogen on oxygen is not apolar
  EXPECT_EQ(mol->GetNumAtom(), 2);
}

}  // namespace
