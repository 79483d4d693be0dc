// ParentChildIter: every parent/child walk, the links operator~ gives, and
// the fatal null parent.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/QvIter.h"
#include "support/MolBuilder.h"

namespace {

// Propane-like chain plus a ring record: atoms 1-2-3 in a triangle and a
// tail atom 4 on atom 3.
std::unique_ptr<QvMol> Triangle() {
  // The order of the bond pairs gives bond indices 1 to 4 as later checks expect: 1-2 is bond 1,
  // 2-3 bond 2, 3-1 bond 3 and 3-4 bond 4.
  auto mol = qvtest::BuildMol("C C C O", "1-2 2-3 3-1 3-4");
  auto ring = std::make_unique<QvRing>();
  ring->SetMol(mol.get());
  ring->SetAtoms(std::vector<int>{1, 2, 3});
  mol->GetRingList().push_back(std::move(ring));
  // Setting the SSSR flag by hand marks the ring list as already perceived, so ring walks use this
  // one hand-made record instead of computing their own.
  mol->SetFlag(QV_MOL_SSSR);
  return mol;
}

TEST(ParentChildIter, MoleculeAtomsAndBonds) {
  auto mol = Triangle();
  std::vector<int> atoms;
  for (QvMolAtomIter it(*mol); it; ++it) {
    atoms.push_back(it->GetIdx());
    // A walk over a molecule's atoms has no link to give, so operator~ is expected to return
    // nullptr.
    EXPECT_EQ(~it, nullptr);
  }
  EXPECT_EQ(atoms, (std::vector<int>{1, 2, 3, 4}));
  std::vector<int> bonds;
  for (QvMolBondIter it(mol.get()); it; ++it) bonds.push_back((*it).GetIdx());
  EXPECT_EQ(bonds, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ParentChildIter, MoleculeWalkEndsAtFirstEmptySlot) {
  QvMol mol;
  mol.NewAtom();
  mol.NewAtom();
  // Two NewAtom calls still leave a list of 100 slots, so the walk must stop at the first empty
  // slot and not at the list's end; the count of 2 checks that.
  ASSERT_EQ(mol.GetAtomList().size(), 100u);
  int n = 0;
  QvMolAtomIter it(mol);
  for (; it; ++it) ++n;
  EXPECT_EQ(n, 2);
  // Advancing past the end is expected to leave the iterator false with a null arrow result, not
  // to move on into the spare slots.
  ++it;  // stays exhausted
  EXPECT_FALSE(it);
  EXPECT_EQ(it.operator->(), nullptr);
}

TEST(ParentChildIter, RingsResiduesAndChains) {
  auto mol = Triangle();
  QvResidue* r1 = mol->NewResidue();
  QvResidue* r2 = mol->NewResidue();
  // Atom 2 is added before atom 1, so the residue walk below shows insertion order rather than
  // index order.
  r1->AddAtom(mol->GetAtom(2));
  r1->AddAtom(mol->GetAtom(1));
  QvChain* chain = mol->NewChain();
  // The chain gets r2 before r1, the reverse of creation order, so the chain walk and the molecule
  // walk give different sequences.
  chain->AddResidue(r2);
  chain->AddResidue(r1);

  int rings = 0;
  for (QvMolRingIter it(*mol); it; ++it) {
    EXPECT_EQ(it->GetSize(), 3);
    EXPECT_EQ(~it, nullptr);
    ++rings;
  }
  EXPECT_EQ(rings, 1);

  std::vector<QvResidue*> residues;
  for (QvMolResidueIter it(*mol); it; ++it) residues.push_back(&*it);
  // The molecule's residue walk follows creation order, r1 then r2.
  EXPECT_EQ(residues, (std::vector<QvResidue*>{r1, r2}));

  int chains = 0;
  for (QvMolChainIter it(*mol); it; ++it) ++chains;
  EXPECT_EQ(chains, 1);

  residues.clear();
  for (QvChainResidueIter it(chain); it; ++it) {
    residues.push_back(&*it);
    EXPECT_EQ(~it, nullptr);
  }
  EXPECT_EQ(residues, (std::vector<QvResidue*>{r2, r1}));  // chain order

  std::vector<int> atoms;
  for (QvResidueAtomIter it(r1); it; ++it) atoms.push_back(it->GetIdx());
  EXPECT_EQ(atoms, (std::vector<int>{2, 1}));  // insertion order
  // r2 holds no atoms, so its iterator is false right after construction.
  QvResidueAtomIter empty(r2);
  EXPECT_FALSE(empty);
}

TEST(ParentChildIter, RingWalkEndsAtFirstEmptySlot) {
  auto mol = Triangle();
  // A null slot comes before a real ring, and the count of 1 shows the walk stops at the null
  // instead of skipping over it.
  mol->GetRingList().push_back(nullptr);
  mol->GetRingList().push_back(std::make_unique<QvRing>());
  int rings = 0;
  for (QvMolRingIter it(*mol); it; ++it) ++rings;
  EXPECT_EQ(rings, 1);
}

TEST(ParentChildIter, RingWalkPerceivesRingsFirst) {
  auto mol = qvtest::BuildMol("C C C", "1-2 2-3 3-1");
  ASSERT_FALSE(mol->HasFlag(QV_MOL_SSSR));
  // Constructing the iterator alone, without advancing it, is expected to set the SSSR flag.
  QvMolRingIter it(*mol);
  EXPECT_TRUE(mol->HasFlag(QV_MOL_SSSR));
}

TEST(ParentChildIter, AtomNeighboursGiveTheirBonds) {
  // Atom 3 is bonded, in this order, to 2, 1 and 4.
  auto mol = Triangle();
  QvAtom* centre = mol->GetAtom(3);
  std::vector<int> nbrs;
  for (QvAtomAtomIter it(centre); it; ++it) {
    nbrs.push_back(it->GetIdx());
    QvBond* link = ~it;
    // Each link must be the bond that joins the centre to the current neighbour, checked against
    // GetBond with the two atoms.
    EXPECT_EQ(link, mol->GetBond(centre, &*it));
  }
  EXPECT_EQ(nbrs, (std::vector<int>{2, 1, 4}));
}

TEST(ParentChildIter, AtomBondsGiveTheFarAtom) {
  auto mol = Triangle();
  QvAtom* centre = mol->GetAtom(3);
  std::vector<int> bonds, far;
  // From atom 3 the bonds are 2 (2-3), 3 (3-1) and 4 (3-4), and operator~ gives the atom at the
  // other end, so far collects 2, 1, 4.
  for (QvAtomBondIter it(*centre); it; ++it) {
    bonds.push_back(it->GetIdx());
    QvAtom* link = ~it;
    far.push_back(link->GetIdx());
  }
  EXPECT_EQ(bonds, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(far, (std::vector<int>{2, 1, 4}));
}

TEST(ParentChildIter, RingAtomsGiveTheBondToTheNext) {
  auto mol = Triangle();
  QvRing* ring = mol->GetRingList()[0].get();
  std::vector<int> atoms;
  std::vector<QvBond*> links;
  for (QvRingAtomIter it(ring); it; ++it) {
    atoms.push_back(it->GetIdx());
    links.push_back(~it);
  }
  EXPECT_EQ(atoms, (std::vector<int>{1, 2, 3}));
  // 1->2, 2->3, and the last closes to the first: 3->1.
  EXPECT_EQ(links, (std::vector<QvBond*>{mol->GetBond(1, 2), mol->GetBond(2, 3),
                                         mol->GetBond(3, 1)}));
}

TEST(ParentChildIter, CopiesAndPostfixIncrement) {
  auto mol = Triangle();
  QvMolAtomIter it(*mol);
  // Postfix increment returns the earlier position and advances the original.
  QvMolAtomIter old = it++;
  EXPECT_EQ(old->GetIdx(), 1);
  EXPECT_EQ(it->GetIdx(), 2);
  QvMolAtomIter copy(it);
  ++copy;
  EXPECT_EQ(copy->GetIdx(), 3);
  EXPECT_EQ(it->GetIdx(), 2);  // the copy walks on its own
  // Assignment copies the position, and Init puts an iterator back on a molecule's first atom.
  old = copy;
  EXPECT_EQ(old->GetIdx(), 3);
  it.Init(mol.get());
  EXPECT_EQ(it->GetIdx(), 1);
}

TEST(ParentChildIter, WalkAfterDeletionSeesRenumberedAtoms) {
  auto mol = Triangle();
  // After atom 2 goes, the remaining atoms are renumbered, so the walk sees 1, 2, 3 and not 1, 3,
  // 4.
  mol->DeleteAtom(2);
  std::vector<int> atoms;
  for (QvMolAtomIter it(*mol); it; ++it) atoms.push_back(it->GetIdx());
  EXPECT_EQ(atoms, (std::vector<int>{1, 2, 3}));
}

using ParentChildIterDeathTest = ::testing::Test;

TEST(ParentChildIterDeathTest, NullParentEndsTheProgram) {
  // EXPECT_EXIT treats the message as a regular expression, hence the escaped dot.
  const char* kMessage = "NULL parent pointer\\.";
  // Each EXPECT_EXIT runs its statement in a child process; every iterator kind is expected to
  // exit with code 1 on a null parent.
  EXPECT_EXIT(QvMolAtomIter it(static_cast<QvMol*>(nullptr)), ::testing::ExitedWithCode(1),
              kMessage);
  EXPECT_EXIT(QvAtomAtomIter it(static_cast<QvAtom*>(nullptr)), ::testing::ExitedWithCode(1),
              kMessage);
  EXPECT_EXIT(QvRingAtomIter it(static_cast<QvRing*>(nullptr)), ::testing::ExitedWithCode(1),
              kMessage);
  EXPECT_EXIT(QvResidueAtomIter it(static_cast<QvResidue*>(nullptr)),
              ::testing::ExitedWithCode(1), kMessage);
  // Init with a null parent fails the same way as construction; the full message names
  // ParentChildIter, with a newline before the reason.
  EXPECT_EXIT(
      {
        QvMol mol;
        QvMolBondIter it(mol);
        it.Init(nullptr);
      },
      ::testing::ExitedWithCode(1), "qvFatal: in FUNCTION ParentChildIter\nNULL parent pointer\\.");
}

}  // namespace
