// Molecule editing: fragments, shortest paths, clash tests, appending and
// moving molecules, cutting at a bond and joining fragments.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/QvMol.h"
#include "support/LogCapture.h"
#include "support/MolBuilder.h"

namespace {

using qvtest::BuildMol;
using qvtest::LogCapture;
using qvtest::WarningBlock;

std::vector<int> Parts(QvMol& mol) {
  std::vector<int> parts;
  for (int i = 1; i <= mol.GetNumAtom(); ++i) parts.push_back(mol.GetAtom(i)->GetPart());
  return parts;
}

// Gives every atom a fixed implicit valence and marks implicit valence as
// perceived, so hydrogen counts do not depend on valence perception.
void SetImplicitValence(QvMol& mol, const std::vector<int>& values) {
  mol.SetFlag(QV_MOL_IMPLICIT_VALENCE);
  for (int i = 1; i <= mol.GetNumAtom(); ++i) mol.GetAtom(i)->SetImpVal(values[i - 1]);
}

}  // namespace

// Three waters whose atoms interleave: fragments are numbered in the order
// of their lowest atom index.
TEST(Fragments, ThreeWatersAreThreeFragments) {
  // water A: 1 (O), 2, 4; water B: 3 (O), 5, 6; water C: 7 (O), 8, 9
  auto mol = BuildMol("O H O H H H O H H", "1-2 1-4 3-5 3-6 7-8 7-9");
  EXPECT_EQ(mol->GetNumSubs(), 3);
  EXPECT_TRUE(mol->HasFlag(QV_MOL_FRAGMENTS));
  EXPECT_EQ(Parts(*mol), (std::vector<int>{1, 1, 2, 1, 2, 2, 3, 3, 3}));

  auto empty = BuildMol("");
  EXPECT_EQ(empty->GetNumSubs(), 0);
  auto lone = BuildMol("C N");
  EXPECT_EQ(lone->GetNumSubs(), 2);
}

TEST(Fragments, KeepLargestFragment) {
  struct Case {
    const char* name;
    const char* atoms;
    const char* bonds;
    std::vector<int> keptAtomicNums;
  };
  const Case cases[] = {
      // two equal fragments: the one holding the lower indices stays
      {"equal sizes", "C O N S", "1-2 3-4", {6, 8}},
      // the larger fragment comes later and wins
      {"larger later", "O C C C", "2-3 3-4", {6, 6, 6}},
      {"single fragment", "C C", "1-2", {6, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    KeepLargestFragment(*mol);
    std::vector<int> kept;
    for (int i = 1; i <= mol->GetNumAtom(); ++i) kept.push_back(mol->GetAtom(i)->GetAtomicNum());
    EXPECT_EQ(kept, c.keptAtomicNums);
  }
}

TEST(Fragments, ShortestPathLength) {
  // hexane 1..6, a benzene ring 7..12 and a lone atom 13
  auto mol = BuildMol("C C C C C C C C C C C C O",
                      "1-2 2-3 3-4 4-5 5-6 7-8 8-9 9-10 10-11 11-12 12-7");
  auto other = BuildMol("C C", "1-2");
  struct Case {
    QvAtom* a;
    QvAtom* b;
    int length;
  };
  const Case cases[] = {
      {mol->GetAtom(1), mol->GetAtom(2), 1},      // bonded
      {mol->GetAtom(1), mol->GetAtom(6), 5},      // chain ends
      {mol->GetAtom(7), mol->GetAtom(10), 3},     // para positions
      {mol->GetAtom(7), mol->GetAtom(11), 2},     // the short way round
      {mol->GetAtom(1), mol->GetAtom(7), 0},      // different fragments
      {mol->GetAtom(13), mol->GetAtom(1), 0},     // lone atom
      {mol->GetAtom(1), other->GetAtom(2), 0},    // different molecules
      {mol->GetAtom(1), nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.a ? c.a->GetIdx() : 0) << "-" << (c.b ? c.b->GetIdx() : 0));
    EXPECT_EQ(ShortestPathLength(c.a, c.b), c.length);
  }
}

// Radii from the vdW table's default text: "Mg" 0.961, "Li" 1.2.
// Two atoms 1.5 apart clash when r1 + r2 - 0.6 >= 1.5, i.e. r1 + r2 >= 2.1,
// and only when more than three bonds apart.
TEST(Collisions, InnerCollisionNeedsRadiiAndFourBonds) {
  struct Case {
    const char* name;
    const char* typeEnds;
    int chainLength;  // atoms in the chain; the ends are 1 and chainLength
    bool clash;
  };
  const Case cases[] = {
      {"Mg/Li, four bonds apart (2.161)", "Mg Li", 5, true},
      {"Mg/Mg, four bonds apart (1.922)", "Mg Mg", 5, false},
      {"Li/Li, three bonds apart", "Li Li", 4, false},
      {"Li/Li, four bonds apart (2.4)", "Li Li", 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(qvtest::ChainSpec(c.chainLength));
    mol->SetFlag(QV_MOL_INTERNAL_TYPES);
    // Middle atoms far away from everything; the ends 1.5 apart.
    for (int i = 1; i <= c.chainLength; ++i) {
      mol->GetAtom(i)->SetType("Mg");
      mol->GetAtom(i)->SetXYZ(0.0, 10.0 * i, 0.0);
    }
    std::string ends = c.typeEnds;
    mol->GetAtom(1)->SetType(ends.substr(0, ends.find(' ')));
    mol->GetAtom(c.chainLength)->SetType(ends.substr(ends.find(' ') + 1));
    mol->GetAtom(1)->SetXYZ(0.0, 0.0, 0.0);
    mol->GetAtom(c.chainLength)->SetXYZ(1.5, 0.0, 0.0);
    EXPECT_EQ(InnerCollisionCheck(*mol), c.clash);
  }
}

// A single atom has no pair: no radius is looked up, so its type is not
// perceived.
TEST(Collisions, InnerCollisionOfOneAtomPerceivesNothing) {
  auto mol = BuildMol("C");
  EXPECT_FALSE(InnerCollisionCheck(*mol));
  EXPECT_FALSE(mol->HasFlag(QV_MOL_INTERNAL_TYPES));
}

TEST(Collisions, OuterCollisionIgnoresHydrogens) {
  auto a = BuildMol("C@0,0,0 H@5,0,0");
  struct Case {
    const char* name;
    const char* atoms;
    bool clash;
  };
  const Case cases[] = {
      {"heavy atoms 0.9 apart", "N@0.9,0,0", true},
      {"heavy atoms 1.0 apart", "N@1.0,0,0", false},
      {"hydrogens 0.3 apart", "H@5.3,0,0", false},
      {"hydrogen near carbon", "H@0.5,0,0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = BuildMol(c.atoms);
    EXPECT_EQ(OuterCollisionCheck(*a, *b), c.clash);
  }
}

TEST(Combine, AddMolAppendsCopies) {
  auto mol = BuildMol("C O", "1-2:2");
  mol->SetName("first");
  mol->SetFlag(QV_MOL_AROMATIC);
  mol->SetData(new QvPairData("NOTE", "dropped"));
  QvResidue* r1 = mol->NewResidue();
  r1->AddAtom(mol->GetAtom(1));
  auto ring = BuildMol("N C C", "1-2 2-3 3-1");
  ring->SetName("second");
  ring->GetSSSR();
  QvResidue* r2 = ring->NewResidue();
  r2->AddAtom(ring->GetAtom(2));
  QvChain* chain = ring->NewChain();
  chain->AddResidue(r2);

  mol->AddMol(*ring);
  EXPECT_EQ(mol->GetName(), "first||second");
  EXPECT_EQ(mol->GetNumAtom(), 5);
  EXPECT_EQ(mol->GetNumBond(), 4);
  EXPECT_FALSE(mol->HasData("NOTE"));
  EXPECT_TRUE(mol->HasFlag(QV_MOL_AROMATIC));  // the flag word stays
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(mol->GetAtom(i)->GetIdx(), i);
    EXPECT_EQ(mol->GetAtom(i)->GetMol(), mol.get());
  }
  EXPECT_EQ(mol->GetAtom(3)->GetAtomicNum(), 7);
  QvBond* b = mol->GetBond(2);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetBeginAtom(), mol->GetAtom(3));
  EXPECT_EQ(b->GetEndAtom(), mol->GetAtom(4));
  EXPECT_EQ(mol->GetAtom(3)->GetBondList().size(), 2u);
  // The copied ring lies on the copied atoms, with the bonds' new indices.
  ASSERT_EQ(mol->GetRingList().size(), 1u);
  QvRing* copied = mol->GetRingList()[0].get();
  EXPECT_EQ(copied->GetMol(), mol.get());
  EXPECT_EQ(copied->GetAtomPath().size(), 3u);
  EXPECT_EQ(copied->GetBondPath(), (std::vector<int>{2, 3, 4}));
  // Residues and chains continue the numbering and point at the copies.
  ASSERT_EQ(mol->GetNumRes(), 2);
  QvResidue* res = mol->GetResidue(2);
  EXPECT_EQ(res->GetIdx(), 2);
  EXPECT_EQ(res->GetMol(), mol.get());
  EXPECT_EQ(mol->GetAtom(4)->GetResidue(), res);
  ASSERT_EQ(mol->GetNumChain(), 1);
  EXPECT_EQ(res->GetChain(), mol->GetChain(1));
  // The source is untouched.
  EXPECT_EQ(ring->GetNumAtom(), 3);
  EXPECT_EQ(ring->GetAtom(2)->GetResidue(), r2);
  EXPECT_EQ(r2->GetChain(), chain);
}

TEST(Combine, AddMolToItself) {
  auto mol = BuildMol("C O", "1-2");
  mol->SetName("m");
  mol->AddMol(*mol);
  EXPECT_EQ(mol->GetName(), "m||m");
  EXPECT_EQ(mol->GetNumAtom(), 4);
  EXPECT_EQ(mol->GetNumBond(), 2);
  EXPECT_EQ(mol->GetBond(2)->GetBeginAtom(), mol->GetAtom(3));
}

TEST(Combine, MergeMolMovesAndEmptiesTheOther) {
  auto mol = BuildMol("C", "");
  auto other = BuildMol("N C", "1-2");
  other->GetNumSubs();
  QvAtom* moved = other->GetAtom(2);
  mol->MergeMol(*other);
  EXPECT_EQ(mol->GetNumAtom(), 3);
  EXPECT_EQ(mol->GetAtom(3), moved);
  EXPECT_EQ(moved->GetIdx(), 3);
  EXPECT_EQ(moved->GetMol(), mol.get());
  EXPECT_EQ(mol->GetBond(1)->GetMol(), mol.get());
  EXPECT_EQ(other->GetNumAtom(), 0);
  EXPECT_EQ(other->GetNumBond(), 0);
  EXPECT_EQ(other->GetNumSubs(), 0);
  EXPECT_TRUE(other->IsEmpty());
  EXPECT_TRUE(other->GetAtomList().empty());
}

// With fragments perceived before the merge, the moved atoms' fragment
// numbers continue after this molecule's: the same numbers a fresh
// perception of the merged molecule gives (checked on a copy whose fragment
// flag is cleared).
TEST(Combine, MergeMolContinuesFragmentNumbers) {
  struct Case {
    const char* name;
    bool perceiveFirst;
  };
  const Case cases[] = {{"this molecule's fragments perceived", true},
                        {"nothing perceived yet", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol("C C O", "1-2");  // fragments {1, 2} and {3}
    auto other = BuildMol("N S N", "1-3");  // fragments {1, 3} and {2}
    if (c.perceiveFirst) {
      ASSERT_EQ(mol->GetNumSubs(), 2);
    }
    mol->MergeMol(*other);
    EXPECT_EQ(mol->GetNumSubs(), 4);
    std::vector<int> merged = Parts(*mol);
    QvMol fresh;
    fresh.Clone(*mol);
    fresh.UnsetFlag(QV_MOL_FRAGMENTS);
    EXPECT_EQ(merged, Parts(fresh));
    EXPECT_EQ(merged, (std::vector<int>{1, 1, 2, 3, 4, 3}));
  }
}

TEST(Tailoring, ButaneCentralBond) {
  auto mol = BuildMol("C C C C", "1-2 2-3 3-4");
  mol->SetName("butane");
  QvMol bgn, end;
  QvAtom* bgnAtom = nullptr;
  QvAtom* endAtom = nullptr;
  mol->Tailoring(mol->GetBond(2), bgn, end, &bgnAtom, &endAtom);
  EXPECT_EQ(bgn.GetName(), "butane_bgn");
  EXPECT_EQ(end.GetName(), "butane_end");
  EXPECT_EQ(bgn.GetNumAtom(), 2);
  EXPECT_EQ(end.GetNumAtom(), 2);
  EXPECT_EQ(bgn.GetNumBond(), 1);
  EXPECT_EQ(end.GetNumBond(), 1);
  ASSERT_NE(bgnAtom, nullptr);
  ASSERT_NE(endAtom, nullptr);
  EXPECT_EQ(bgnAtom->GetMol(), &bgn);
  EXPECT_EQ(endAtom->GetMol(), &end);
  EXPECT_EQ(bgnAtom->GetValence(), 1);
  EXPECT_EQ(mol->GetNumAtom(), 4);  // the molecule itself is unchanged
  EXPECT_EQ(mol->GetNumBond(), 3);
}

TEST(Tailoring, RingBondIsBrokenAndForeignBondRefused) {
  auto ring = BuildMol("C C C C C C", "1-2 2-3 3-4 4-5 5-6 6-1");
  ring->SetName("cyclohexane");
  QvMol bgn, end;
  QvAtom* bgnAtom = nullptr;
  QvAtom* endAtom = nullptr;
  {
    LogCapture log;
    ring->Tailoring(ring->GetBond(1), bgn, end, &bgnAtom, &endAtom);
    EXPECT_EQ(log.str(), WarningBlock("Tailoring", "Can't tailoring a ring bond. Just break it."));
  }
  EXPECT_EQ(ring->GetNumBond(), 5);
  EXPECT_EQ(ring->GetFlag(), QV_MOL_CONNECTIVITY);
  EXPECT_EQ(bgn.GetNumAtom(), 6);
  EXPECT_EQ(end.GetNumBond(), 5);
  EXPECT_EQ(bgn.GetName(), "cyclohexane_bgn");
  ASSERT_NE(bgnAtom, nullptr);
  EXPECT_EQ(bgnAtom, bgn.GetAtom(1));
  EXPECT_EQ(endAtom, end.GetAtom(2));

  auto other = BuildMol("C C", "1-2");
  LogCapture log;
  ring->Tailoring(other->GetBond(1), bgn, end, &bgnAtom, &endAtom);
  EXPECT_EQ(log.str(), WarningBlock("Tailoring", "Tailoring bond was not in the molecule."));
}

TEST(Integrate, JoinsTwoMoleculesWithANewBond) {
  auto m1 = BuildMol("C");
  m1->SetName("methyl");
  SetImplicitValence(*m1, {4});
  auto m2 = BuildMol("N C", "1-2");
  m2->SetName("amine");
  SetImplicitValence(*m2, {3, 4});
  m2->GetAtom(1)->SetFormalCharge(-1);
  QvMol joined;
  QvAtom* j1 = nullptr;
  QvAtom* j2 = nullptr;
  EXPECT_EQ(joined.Integrate(m1->GetAtom(1), m2->GetAtom(1), 1, 0, &j1, &j2), &joined);
  EXPECT_EQ(joined.GetName(), "methyl||amine");
  EXPECT_EQ(joined.GetNumAtom(), 3);
  EXPECT_EQ(joined.GetNumBond(), 2);
  EXPECT_EQ(j1, joined.GetAtom(1));
  EXPECT_EQ(j2, joined.GetAtom(2));
  EXPECT_TRUE(j1->IsConnected(j2));
  EXPECT_EQ(j2->GetFormalCharge(), 0);
  EXPECT_EQ(joined.GetFlag(), QV_MOL_CONNECTIVITY);
  EXPECT_EQ(joined.GetNumSubs(), 1);
}

TEST(Integrate, RefusesUnsuitableInput) {
  auto m1 = BuildMol("C O", "1-2");
  m1->SetName("M-one");
  SetImplicitValence(*m1, {4, 2});  // C has 3 implicit H, O has 1
  auto m2 = BuildMol("C");
  m2->SetName("M-two");
  SetImplicitValence(*m2, {4});
  QvMol result;
  auto stale = BuildMol("S");

  struct Case {
    const char* name;
    QvAtom* a1;
    QvAtom* a2;
    int order;
    std::string message;
  };
  const std::string unsuitable = "Transpoint atom or bond order was not suitable!\n";
  const Case cases[] = {
      {"null atom", m1->GetAtom(1), nullptr, 1, "Transpoint atom has something wrong!\n"},
      {"same atom", m1->GetAtom(1), m1->GetAtom(1), 1, "Transpoint atom has something wrong!\n"},
      {"same molecule", m1->GetAtom(1), m1->GetAtom(2), 1,
       "Please use AddBond() instead of Integrate()!\n"},
      {"double bond to an OH", m1->GetAtom(2), m2->GetAtom(1), 2,
       unsuitable + "M1: M-one -- Atom: 2\nM2: M-two -- Atom: 1\n"},
      {"order 0", m1->GetAtom(1), m2->GetAtom(1), 0,
       unsuitable + "M1: M-one -- Atom: 1\nM2: M-two -- Atom: 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    result.Clear();
    result.AddMol(*stale);  // something that an accepted call would clear
    QvAtom* n1 = nullptr;
    QvAtom* n2 = nullptr;
    LogCapture log;
    result.Integrate(c.a1, c.a2, c.order, 0, &n1, &n2);
    EXPECT_EQ(log.str(), WarningBlock("Integrate", c.message));
    EXPECT_EQ(n1, c.a1);
    EXPECT_EQ(n2, c.a2);
  }
  // The unsuitable order leaves the result molecule empty.
  EXPECT_TRUE(result.IsEmpty());

  LogCapture log;
  QvAtom* n1 = nullptr;
  QvAtom* n2 = nullptr;
  result.Integrate(result.GetAtom(1), m2->GetAtom(1), 1, 0, &n1, &n2);
  auto inResult = BuildMol("C");
  QvMol holder;
  holder.AddMol(*inResult);
  holder.Integrate(holder.GetAtom(1), m2->GetAtom(1), 1, 0, &n1, &n2);
  EXPECT_EQ(log.str(), WarningBlock("Integrate", "Transpoint atom has something wrong!\n") +
                           WarningBlock("Integrate", "Transpoint atom was in resultant molecule!\n"));
}

// An atom whose index does not match its place in its molecule leaves no
// junction atom in the joined molecule: reported with both sides' names and
// the indices handed in.
TEST(Integrate, MissingJunctionIsReported) {
  auto m1 = BuildMol("C");
  m1->SetName("left");
  SetImplicitValence(*m1, {4});
  auto m2 = BuildMol("C");
  m2->SetName("right");
  SetImplicitValence(*m2, {4});
  m2->GetAtom(1)->SetIdx(5);
  QvMol joined;
  QvAtom* n1 = nullptr;
  QvAtom* n2 = nullptr;
  LogCapture log;
  joined.Integrate(m1->GetAtom(1), m2->GetAtom(1), 1, 0, &n1, &n2);
  EXPECT_EQ(log.str(), WarningBlock("Integrate", "Junction atoms were not exist!\n"
                                                 "M1: left -- Atom: 1\nM2: right -- Atom: 5\n"));
  EXPECT_EQ(n1, m1->GetAtom(1));
}

TEST(Tailoring, PiecesMustBeOtherMolecules) {
  auto mol = BuildMol("C C C C", "1-2 2-3 3-4");
  QvMol other;
  LogCapture log;
  mol->Tailoring(mol->GetBond(2), *mol, other, nullptr, nullptr);
  mol->Tailoring(mol->GetBond(2), other, other, nullptr, nullptr);
  const std::string refusal =
      WarningBlock("Tailoring", "Tailoring needs two other molecules for the pieces.");
  EXPECT_EQ(log.str(), refusal + refusal);
  EXPECT_EQ(mol->GetNumAtom(), 4);
}

TEST(Integrate, MultiIntegrateAttachesInOrder) {
  auto core = BuildMol("C C", "1-2");
  core->SetName("core");
  SetImplicitValence(*core, {4, 4});
  auto f1 = BuildMol("O");
  f1->SetName("hydroxy");
  SetImplicitValence(*f1, {2});
  auto f2 = BuildMol("N");
  f2->SetName("amino");
  SetImplicitValence(*f2, {3});
  std::vector<QvAtom*> roots{core->GetAtom(1), core->GetAtom(2)};
  std::vector<QvAtom*> pieces{f1->GetAtom(1), f2->GetAtom(1)};
  std::vector<int> orders{1, 1}, flags{0, 0};
  LogCapture log;
  EXPECT_TRUE(core->MultiIntegrate(roots, pieces, orders, flags));
  EXPECT_EQ(log.str(), "");
  EXPECT_EQ(core->GetNumAtom(), 4);
  EXPECT_EQ(core->GetNumBond(), 3);
  EXPECT_TRUE(core->GetAtom(1)->IsConnected(core->GetAtom(3)));
  EXPECT_EQ(core->GetAtom(3)->GetAtomicNum(), 8);
  EXPECT_TRUE(core->GetAtom(2)->IsConnected(core->GetAtom(4)));
  EXPECT_EQ(core->GetFlag(), QV_MOL_CONNECTIVITY);
}

TEST(Integrate, MultiIntegrateRefusals) {
  // Atom 2 is a chlorine: no implicit hydrogen left to replace, also after
  // the attachment resets perception and valences are perceived again.
  auto core = BuildMol("C Cl", "1-2");
  core->SetName("core");
  SetImplicitValence(*core, {4, 1});
  auto f1 = BuildMol("O");
  f1->SetName("hydroxy");
  SetImplicitValence(*f1, {2});
  auto f2 = BuildMol("N S", "1-2");
  f2->SetName("thio");
  SetImplicitValence(*f2, {3, 2});
  std::vector<int> one{1}, two{1, 1}, zero{0}, zeros{0, 0};
  struct Case {
    const char* name;
    std::vector<QvAtom*> roots, pieces;
    std::vector<int>* orders;
    std::vector<int>* flags;
    std::string message;
  };
  const Case cases[] = {
      {"sizes differ", {core->GetAtom(1)}, {f1->GetAtom(1)}, &two, &zero,
       "Transpoint atoms have something wrong!\n"},
      {"root elsewhere", {f1->GetAtom(1)}, {f2->GetAtom(1)}, &one, &zero,
       "Not all the transpoint root atoms was in the molecule!\n"},
      {"pieces share a molecule", {core->GetAtom(1), core->GetAtom(1)},
       {f2->GetAtom(1), f2->GetAtom(2)}, &two, &zeros,
       "Transpoint fragment atoms was in the same molecule!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<QvAtom*> roots = c.roots, pieces = c.pieces;
    LogCapture log;
    EXPECT_FALSE(core->MultiIntegrate(roots, pieces, *c.orders, *c.flags));
    EXPECT_EQ(log.str(), WarningBlock("MultiIntegrate", c.message));
    EXPECT_EQ(core->GetNumAtom(), 2);
  }
  // The second attachment fails; the first stays attached.
  std::vector<QvAtom*> roots{core->GetAtom(1), core->GetAtom(2)};
  std::vector<QvAtom*> pieces{f1->GetAtom(1), f2->GetAtom(1)};
  LogCapture log;
  EXPECT_FALSE(core->MultiIntegrate(roots, pieces, two, zeros));
  EXPECT_EQ(log.str(),
            WarningBlock("MultiIntegrate", "Transpoint atom or bond order was not suitable!\n"
                                           "M1: core||hydroxy -- Atom: 2\nM2: thio -- Atom: 1\n"));
  EXPECT_EQ(core->GetNumAtom(), 3);
  EXPECT_TRUE(core->GetAtom(1)->IsConnected(core->GetAtom(3)));
}
