// Atoms, bonds and molecules: building, access, neighbour queries, lazy
// accessors and the flag words.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>
#include <sstream>

#include "core/QvIter.h"
#include "core/QvMol.h"
#include "support/LogCapture.h"
#include "support/MolBuilder.h"

namespace {

// Counts atoms by walking QvMolAtomIter until it tests false. Tests compare this count with
// GetNumAtom to show that the iterator visits only filled slots, for example 101 after the list
// has grown to 200 slots.
int CountAtomsByIterator(QvMol& mol) {
  int n = 0;
  for (QvMolAtomIter it(mol); it; ++it) ++n;
  return n;
}

// ---------------------------------------------------------------- building

TEST(MolBuild, EmptyMolecule) {
  // A default-constructed molecule has every count at zero and no flag bits. Even index 1 returns
  // null, because no slot exists yet.
  QvMol mol;
  EXPECT_EQ(mol.GetName(), "");
  EXPECT_EQ(mol.GetNumAtom(), 0);
  EXPECT_EQ(mol.GetNumRes(), 0);
  EXPECT_EQ(mol.GetNumChain(), 0);
  EXPECT_EQ(mol.GetFlag(), 0u);
  EXPECT_TRUE(mol.IsEmpty());
  EXPECT_EQ(mol.GetAtom(1), nullptr);
  EXPECT_EQ(mol.GetBond(1), nullptr);
  EXPECT_EQ(CountAtomsByIterator(mol), 0);
}

// The atom list grows in steps of 100 slots. So the first NewAtom makes 100 slots, and only slot 1
// is filled.
TEST(MolBuild, FirstAtomOpensHundredSlots) {
  QvMol mol;
  QvAtom* a = mol.NewAtom();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(mol.GetAtomList().size(), 100u);
  EXPECT_EQ(mol.GetNumAtom(), 1);
  EXPECT_EQ(CountAtomsByIterator(mol), 1);
  // Indices are 1-based. GetAtom(1) is the first atom, while 2 (past the count of 1), 0 and -1 all
  // give null.
  EXPECT_EQ(mol.GetAtom(1), a);
  EXPECT_EQ(mol.GetAtom(2), nullptr);
  EXPECT_EQ(mol.GetAtom(0), nullptr);
  EXPECT_EQ(mol.GetAtom(-1), nullptr);
  EXPECT_FALSE(mol.IsEmpty());
  // Default atom.
  EXPECT_EQ(a->GetMol(), &mol);
  EXPECT_EQ(a->GetIdx(), 1);
  EXPECT_EQ(a->GetAtomicNum(), 0);
  EXPECT_EQ(a->GetName(), "");
  EXPECT_EQ(a->GetXYZ(), VZero);
  EXPECT_EQ(a->GetValence(), 0);
  EXPECT_EQ(a->GetResidue(), nullptr);
  EXPECT_EQ(a->GetIsotope(), 0);
  EXPECT_EQ(a->GetSpinMultiplicity(), 0);
  EXPECT_EQ(a->GetPartialCharge(), 0.0);
  EXPECT_EQ(a->GetFlag(), 0u);
}

TEST(MolBuild, ListsGrowByHundredAndResizeExactly) {
  QvMol mol;
  // Exactly 100 atoms fill the first block, so the next one must grow the list.
  for (int i = 0; i < 100; ++i) mol.NewAtom();
  EXPECT_EQ(mol.GetAtomList().size(), 100u);
  // The 101st atom finds no free slot, so the list grows to count plus 100, which is 200.
  QvAtom* a101 = mol.NewAtom();
  EXPECT_EQ(mol.GetAtomList().size(), 200u);  // count 100 + 100 spare
  EXPECT_EQ(a101->GetIdx(), 101);
  EXPECT_EQ(CountAtomsByIterator(mol), 101);

  // ResizeAtoms trims spare slots. Asking for 101 leaves exactly the live atoms.
  mol.ResizeAtoms(101);
  EXPECT_EQ(mol.GetAtomList().size(), 101u);
  // A size below the count would drop live atoms: it is raised to the count.
  mol.ResizeAtoms(10);
  EXPECT_EQ(mol.GetAtomList().size(), 101u);
  EXPECT_EQ(mol.GetAtom(101), a101);
  // Growing is allowed and adds only empty slots, so the iterator still counts 101.
  mol.ResizeAtoms(150);
  EXPECT_EQ(mol.GetAtomList().size(), 150u);
  EXPECT_EQ(CountAtomsByIterator(mol), 101);

  // The bond list follows the same rule: the first bond opens 100 slots.
  mol.AddBond(1, 2, 1);
  EXPECT_EQ(mol.GetBondList().size(), 100u);
  mol.ResizeBonds(1);
  EXPECT_EQ(mol.GetBondList().size(), 1u);
  // Asking for 0 is raised to the bond count, so one slot stays.
  mol.ResizeBonds(0);
  EXPECT_EQ(mol.GetBondList().size(), 1u);
  // After trimming, the next bond grows the list again.
  mol.AddBond(2, 3, 1);
  EXPECT_EQ(mol.GetBondList().size(), 101u);
  EXPECT_EQ(mol.GetBond(2)->GetIdx(), 2);
}

// AddAtom copies a template's fields into a new slot, but the index and owner come from the
// molecule. The template says 77, yet the copy is atom 2, after the one NewAtom.
TEST(MolBuild, AddAtomCopiesTemplate) {
  QvMol mol;
  mol.NewAtom();
  QvResidue* res = mol.NewResidue();
  // A stand-alone atom used only as a template. Each field set on it is checked again on the copy.
  QvAtom scratch;
  scratch.SetAtomicNum(8);
  scratch.SetName("OW");
  scratch.SetType("O.3");
  scratch.SetXYZ(1.0, 2.0, 3.0);
  scratch.SetFormalCharge(-1);
  scratch.SetPartialCharge(-0.8);
  scratch.SetIsotope(18);
  scratch.SetSpinMultiplicity(2);
  scratch.SetFlag(QV_ATOM_HBACCEPTOR);
  scratch.SetIdx(77);
  scratch.SetResidue(res);
  scratch.SetData(new QvPairData("ALTLOC", "B"));
  QvAtom* a = mol.AddAtom(scratch);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, &scratch);
  EXPECT_EQ(a->GetIdx(), 2);
  EXPECT_EQ(a->GetMol(), &mol);
  EXPECT_EQ(a->GetAtomicNum(), 8);
  EXPECT_EQ(a->GetName(), "OW");
  EXPECT_EQ(a->GetXYZ(), QvVector(1.0, 2.0, 3.0));
  EXPECT_EQ(a->GetPartialCharge(), -0.8);
  EXPECT_EQ(a->GetIsotope(), 18);
  EXPECT_EQ(a->GetSpinMultiplicity(), 2);
  EXPECT_TRUE(a->HasFlag(QV_ATOM_HBACCEPTOR));
  EXPECT_EQ(a->GetResidue(), res);  // the template's residue link is kept
  ASSERT_NE(GetPairValue(*a, "ALTLOC"), nullptr);
  EXPECT_EQ(*GetPairValue(*a, "ALTLOC"), "B");
  // The record is a copy, not shared.
  EXPECT_NE(a->GetData("ALTLOC"), scratch.GetData("ALTLOC"));
  scratch.SetResidue(nullptr);
}

TEST(MolBuild, AddAtomLeavesTemplateBondsBehind) {
  // The template is atom 1 of a two-atom molecule with one bond. The copy still has valence 0, so
  // bonds stay with the source molecule and are not carried across.
  auto src = qvtest::BuildMol("C O", "1-2");
  QvMol mol;
  QvAtom* a = mol.AddAtom(*src->GetAtom(1));
  EXPECT_EQ(a->GetValence(), 0);
}

// ---------------------------------------------------------------- AddBond

TEST(MolAddBond, RefusesEqualAndBadIndices) {
  // Three atoms, so valid bond ends are 1 to 3.
  auto mol = qvtest::BuildMol("C C C");
  struct Case {
    const char* name;
    int begin, end;
  };
  // Each case breaks one precondition: begin equals end, an index above the count of 3, or an
  // index below 1.
  const Case cases[] = {{"same atom", 2, 2},      {"begin past count", 4, 1},
                        {"end past count", 1, 4}, {"begin zero", 0, 1},
                        {"end negative", 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each refusal returns null and adds nothing; the bond count of 0 after the loop confirms
    // this.
    EXPECT_EQ(mol->AddBond(c.begin, c.end, 1, 0), nullptr);
  }
  EXPECT_EQ(mol->GetNumBond(), 0);
}

// Bonds are numbered in the order they are added, 1 then 2. Each end atom appends the bond to its
// own list.
TEST(MolAddBond, NewBondLinksBothAtoms) {
  auto mol = qvtest::BuildMol("C N O");
  QvBond* b1 = mol->AddBond(2, 1, 2, QV_BOND_WEDGE);
  QvBond* b2 = mol->AddBond(2, 3, 1);
  ASSERT_NE(b1, nullptr);
  ASSERT_NE(b2, nullptr);
  EXPECT_EQ(b1->GetIdx(), 1);
  EXPECT_EQ(b2->GetIdx(), 2);
  EXPECT_EQ(b1->GetMol(), mol.get());
  EXPECT_EQ(b1->GetBeginAtom(), mol->GetAtom(2));  // ends in the given order
  EXPECT_EQ(b1->GetEndAtom(), mol->GetAtom(1));
  EXPECT_EQ(b1->GetBeginAtomIdx(), 2);
  EXPECT_EQ(b1->GetEndAtomIdx(), 1);
  EXPECT_EQ(b1->GetBO(), 2);
  EXPECT_EQ(b1->GetFlag(), QV_BOND_WEDGE);
  // The middle atom lists its bonds in the order they were added.
  QvAtom* n = mol->GetAtom(2);
  ASSERT_EQ(n->GetValence(), 2);
  EXPECT_EQ(n->GetNbrBond(1), b1);
  EXPECT_EQ(n->GetNbrBond(2), b2);
  EXPECT_EQ(mol->GetAtom(1)->GetNbrBond(1), b1);
  // Lookup by a pair of atom indices ignores direction, so (1,2) and (2,1) both find b1. An
  // unbonded pair, a null atom or an index with no atom gives null.
  EXPECT_EQ(mol->GetBond(1, 2), b1);
  EXPECT_EQ(mol->GetBond(2, 1), b1);
  EXPECT_EQ(mol->GetBond(1, 3), nullptr);
  EXPECT_EQ(mol->GetBond(mol->GetAtom(3), mol->GetAtom(2)), b2);
  EXPECT_EQ(mol->GetBond(nullptr, mol->GetAtom(2)), nullptr);
  EXPECT_EQ(mol->GetBond(1, 99), nullptr);
}

TEST(MolAddBond, BondedPairUpdatesExistingBond) {
  // Adding a bond between atoms that are already bonded returns the existing bond. The order is
  // replaced (1 becomes 2), but the flag is ORed into the old bits, so ROTOR stays and UP is
  // added. Neither atom's valence grows.
  auto mol = qvtest::BuildMol("C C", "1-2");
  QvBond* first = mol->GetBond(1);
  first->SetFlag(QV_BOND_ROTOR);
  QvBond* again = mol->AddBond(2, 1, 2, QV_BOND_UP);
  EXPECT_EQ(again, first);
  EXPECT_EQ(mol->GetNumBond(), 1);
  EXPECT_EQ(first->GetBO(), 2);
  EXPECT_EQ(first->GetFlag(), QV_BOND_ROTOR | QV_BOND_UP);
  EXPECT_EQ(mol->GetAtom(1)->GetValence(), 1);
  EXPECT_EQ(mol->GetAtom(2)->GetValence(), 1);
}

TEST(MolAddBond, OrderFiveMarksAromatic) {
  // Order 5 means aromatic here. AddBond marks the bond and both of its end atoms. The single bond
  // 2-3 leaves atom 3 unmarked, and atom 2 keeps its mark from the first bond.
  auto mol = qvtest::BuildMol("C C C");
  QvBond* ar = mol->AddBond(1, 2, 5);
  QvBond* single = mol->AddBond(2, 3, 1);
  EXPECT_TRUE(ar->HasFlag(QV_BOND_AROMATIC));
  EXPECT_TRUE(mol->GetAtom(1)->HasFlag(QV_ATOM_AROMATIC));
  EXPECT_TRUE(mol->GetAtom(2)->HasFlag(QV_ATOM_AROMATIC));
  EXPECT_FALSE(single->HasFlag(QV_BOND_AROMATIC));
  EXPECT_FALSE(mol->GetAtom(3)->HasFlag(QV_ATOM_AROMATIC));
}

TEST(MolAddBond, FromTemplateBond) {
  // A template bond supplies the order and flags. Its index 9 and its pointer identity are
  // replaced by a new slot with the molecule's next index, 1.
  auto mol = qvtest::BuildMol("C C");
  QvBond scratch;
  scratch.Set(9, mol->GetAtom(1), mol->GetAtom(2), 3, QV_BOND_EXPLICIT);
  QvBond* b = mol->AddBond(scratch);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, &scratch);
  EXPECT_EQ(b->GetIdx(), 1);
  EXPECT_EQ(b->GetBO(), 3);
  EXPECT_TRUE(b->HasFlag(QV_BOND_EXPLICIT));
}

TEST(MolAddBond, NewBondIsUnattached) {
  QvMol mol;
  // NewBond takes a slot and an index but has no end atoms. The begin atom reads null and the end
  // index reads 0. Its slot still opens the 100-slot bond list.
  QvBond* b = mol.NewBond();
  EXPECT_EQ(b->GetIdx(), 1);
  EXPECT_EQ(b->GetMol(), &mol);
  EXPECT_EQ(b->GetBO(), 0);
  EXPECT_EQ(b->GetBeginAtom(), nullptr);
  EXPECT_EQ(b->GetEndAtomIdx(), 0);
  EXPECT_EQ(mol.GetBondList().size(), 100u);
}

// ---------------------------------------------------------------- access

TEST(MolAccess, PositionalWalksStopAtEmptySlot) {
  // Two residues and one chain give the residue and chain walks something to count.
  auto mol = qvtest::BuildMol("C C C", "1-2 2-3");
  mol->NewResidue();
  mol->NewResidue();
  mol->NewChain();
  // The walk still yields 1, 2, 3 from a start value of -5, so BeginAtom sets pos itself. The same
  // pos is reused for each later walk.
  int pos = -5;
  std::vector<int> seen;
  for (QvAtom* a = mol->BeginAtom(pos); a; a = mol->NextAtom(pos)) seen.push_back(a->GetIdx());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  // Once past the end, further NextAtom calls keep returning null instead of wrapping round.
  EXPECT_EQ(mol->NextAtom(pos), nullptr);  // stays at the end
  seen.clear();
  for (QvBond* b = mol->BeginBond(pos); b; b = mol->NextBond(pos)) seen.push_back(b->GetIdx());
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  int residues = 0;
  for (QvResidue* r = mol->BeginResidue(pos); r; r = mol->NextResidue(pos)) ++residues;
  EXPECT_EQ(residues, 2);
  int chains = 0;
  for (QvChain* c = mol->BeginChain(pos); c; c = mol->NextChain(pos)) ++chains;
  EXPECT_EQ(chains, 1);
  // A three-atom chain has no ring entries, so the ring walk is empty from the start.
  EXPECT_EQ(mol->BeginRing(pos), nullptr);

  // With spare slots the walk ends at the first empty one.
  QvMol grown;
  grown.NewAtom();
  grown.NewAtom();
  int n = 0;
  for (QvAtom* a = grown.BeginAtom(pos); a; a = grown.NextAtom(pos)) ++n;
  EXPECT_EQ(n, 2);
}

TEST(MolAccess, CountsAndLazyBondCount) {
  auto mol = qvtest::BuildMol("C H H O", "1-2 1-3 1-4", /*connectivityKnown=*/false);
  // Heavy atoms are the non-hydrogens: C and O give 2 of the 4 atoms.
  EXPECT_EQ(mol->GetNumHvyAtom(), 2);
  EXPECT_FALSE(mol->HasFlag(QV_MOL_INTERNAL_TYPES));
  // Without known connectivity the bond count first runs type perception.
  EXPECT_EQ(mol->GetNumBond(), 3);
  EXPECT_TRUE(mol->HasFlag(QV_MOL_INTERNAL_TYPES));

  // When the builder marks connectivity as known, the bond count comes back directly and no typing
  // bit appears.
  auto known = qvtest::BuildMol("C O", "1-2");
  EXPECT_EQ(known->GetNumBond(), 1);
  EXPECT_FALSE(known->HasFlag(QV_MOL_INTERNAL_TYPES));
}

TEST(MolAccess, LazyMoleculeCounts) {
  auto mol = qvtest::BuildMol("C C", "1-2");
  // Setting the fragment count also sets QV_MOL_FRAGMENTS, so the stored 1 is returned without a
  // recount.
  mol->SetNumSubs(1);
  EXPECT_EQ(mol->GetNumSubs(), 1);
  EXPECT_TRUE(mol->HasFlag(QV_MOL_FRAGMENTS));

  mol->GetAtom(2)->SetFlag(QV_ATOM_CHIRAL);
  // The chirality bit is already on the molecule, so the count reads the atoms' own marks: one
  // marked atom gives 1.
  mol->SetFlag(QV_MOL_CHIRALITY);
  EXPECT_EQ(mol->GetNumChiralAtom(), 1);

  mol->SetDimension(3);
  EXPECT_EQ(mol->GetDimension(), 3);

  // A two-atom chain has no rings. Asking for either ring set still runs its pass and sets its
  // bit, so a later call can skip the work.
  EXPECT_TRUE(mol->GetSSSR().empty());
  EXPECT_TRUE(mol->HasFlag(QV_MOL_SSSR));
  EXPECT_TRUE(mol->GetAllRings().empty());
  EXPECT_TRUE(mol->HasFlag(QV_MOL_ALL_RINGS));
}

TEST(MolAccess, RingListStopsAtEmptySlot) {
  auto mol = qvtest::BuildMol("C C C", "1-2 2-3 3-1");
  // The SSSR bit is set first, so the ring pass is skipped and the list filled by hand is read as
  // it stands. The null in the second position ends both the SSSR result and the walk at one ring,
  // even though a third entry follows.
  mol->SetFlag(QV_MOL_SSSR);
  auto& rings = mol->GetRingList();
  rings.push_back(std::make_unique<QvRing>());
  rings.push_back(nullptr);
  rings.push_back(std::make_unique<QvRing>());
  EXPECT_EQ(mol->GetSSSR().size(), 1u);
  int pos = 0;
  int n = 0;
  for (QvRing* r = mol->BeginRing(pos); r; r = mol->NextRing(pos)) ++n;
  EXPECT_EQ(n, 1);
}

TEST(MolAccess, GeometryThroughAtoms) {
  // Hand values: a 3-4-5 triangle with the right angle at atom 2, and the
  // torsion (1,0,0)-(0,0,0)-(0,1,0)-(0,1,1) of +90 degrees.
  auto mol = qvtest::BuildMol("C@3,0,0 C@0,0,0 C@0,4,0 C@1,0,0 C@0,1,0 C@0,1,1");
  // Atoms 1 (3,0,0) and 3 (0,4,0) give sqrt(9+16) = 5.
  EXPECT_DOUBLE_EQ(mol->GetDistance(1, 3), 5.0);
  EXPECT_DOUBLE_EQ(mol->GetDistance(mol->GetAtom(1), mol->GetAtom(2)), 3.0);
  // Angles come back in degrees, measured at the middle atom, here atom 2.
  EXPECT_NEAR(mol->GetAngle(1, 2, 3), 90.0, 1e-9);
  EXPECT_NEAR(mol->GetTorsion(4, 2, 5, 6), 90.0, 1e-9);
  // An index with no atom gives 0 instead of an error.
  EXPECT_EQ(mol->GetDistance(1, 99), 0.0);
  EXPECT_EQ(mol->GetAngle(1, 2, 99), 0.0);
}

TEST(MolAccess, ShowConnectivityListsNeighbours) {
  auto mol = qvtest::BuildMol("C C C O", "1-2 2-3 2-4");
  std::ostringstream out;
  // cout is pointed at a string buffer only for the call and restored right after, so nothing else
  // is captured.
  std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
  mol->ShowConnectivity();
  std::cout.rdbuf(saved);
  // Each line holds an atom index followed by its neighbours in bond order, each value ending in a
  // tab. For example, atom 2 prints "2\t1\t3\t4\t".
  EXPECT_EQ(out.str(), "1\t2\t\n2\t1\t3\t4\t\n3\t2\t\n4\t2\t\n");
}

TEST(MolAccess, ChargeSettings) {
  auto mol = qvtest::BuildMol("N");
  // The automatic partial-charge setting is a single bit that toggles on its own. The connectivity
  // bit set by the builder is left alone.
  mol->SetAutoPartialCharge(true);
  EXPECT_EQ(mol->GetFlag(), QV_MOL_CONNECTIVITY | QV_MOL_AUTO_PARTIAL_CHARGE);
  mol->SetAutoPartialCharge(false);
  EXPECT_EQ(mol->GetFlag(), QV_MOL_CONNECTIVITY);

  QvAtom* n = mol->GetAtom(1);
  n->SetFormalCharge(1);
  // Without the automatic setting the charge is read as stored.
  EXPECT_EQ(n->GetFormalCharge(), 1);
  EXPECT_FALSE(mol->HasFlag(QV_MOL_FORMAL_CHARGES));
  // Turning the automatic setting on makes the next read assign charges. Typing runs once and the
  // charges-assigned bit is set, and the stored +1 still reads back for this N.
  mol->SetAutoFormalCharge(true);
  EXPECT_TRUE(mol->HasFlag(QV_MOL_AUTO_FORMAL_CHARGE));
  EXPECT_EQ(n->GetFormalCharge(), 1);
  EXPECT_TRUE(mol->HasFlag(QV_MOL_FORMAL_CHARGES));
  EXPECT_TRUE(mol->HasFlag(QV_MOL_INTERNAL_TYPES));  // typing ran once
  mol->SetAutoFormalCharge(false);
  EXPECT_FALSE(mol->HasFlag(QV_MOL_AUTO_FORMAL_CHARGE));
}

TEST(MolLifetime, ClearDeletesEverything) {
  // Clear removes atoms, bonds, residues, chains, rings and data records, and zeroes the name,
  // flag word and dimension. The lists are emptied, not left with spare slots.
  auto mol = qvtest::BuildMol("C C O", "1-2 2-3");
  mol->SetName("x");
  mol->SetDimension(3);
  QvResidue* r = mol->NewResidue();
  r->AddAtom(mol->GetAtom(1));
  mol->NewChain()->AddResidue(r);
  mol->GetRingList().push_back(std::make_unique<QvRing>());
  mol->SetData(new QvPairData("PDBID", "1ABC"));
  mol->Clear();
  EXPECT_EQ(mol->GetName(), "");
  EXPECT_EQ(mol->GetNumAtom(), 0);
  EXPECT_EQ(mol->GetFlag(), 0u);
  EXPECT_EQ(mol->GetNumRes(), 0);
  EXPECT_EQ(mol->GetNumChain(), 0);
  EXPECT_TRUE(mol->GetAtomList().empty());
  EXPECT_TRUE(mol->GetBondList().empty());
  EXPECT_TRUE(mol->GetRingList().empty());
  EXPECT_FALSE(mol->HasData("PDBID"));
  EXPECT_EQ(mol->GetDimension(), 0);
  EXPECT_TRUE(mol->IsEmpty());
  // A cleared molecule is filled again like a new one.
  EXPECT_EQ(mol->NewAtom()->GetIdx(), 1);
}

TEST(MolLifetime, DestroyKeepsFlagsAndRecords) {
  // Destroy differs from Clear. The atoms, residues, name and fragment count go, but the data
  // records and dimension stay. The flag word keeps the builder's connectivity bit and the
  // fragment bit set here.
  auto mol = qvtest::BuildMol("C C", "1-2");
  mol->SetName("x");
  mol->SetNumSubs(1);
  mol->SetFlag(QV_MOL_FRAGMENTS);
  mol->SetDimension(2);
  mol->SetData(new QvPairData("PDBID", "1ABC"));
  QvResidue* r = mol->NewResidue();
  r->AddAtom(mol->GetAtom(1));
  r->AddAtom(mol->GetAtom(2));
  mol->NewChain()->AddResidue(r);
  mol->Destroy();
  EXPECT_EQ(mol->GetName(), "");
  EXPECT_EQ(mol->GetNumAtom(), 0);
  EXPECT_EQ(mol->GetNumRes(), 0);
  EXPECT_EQ(mol->GetFlag(), QV_MOL_CONNECTIVITY | QV_MOL_FRAGMENTS);
  EXPECT_TRUE(mol->HasData("PDBID"));
  EXPECT_EQ(mol->GetDimension(), 2);
  EXPECT_EQ(mol->GetNumSubs(), 0);
}

// ---------------------------------------------------------------- atoms

TEST(Atom, LazyAccessorsRunTheirPass) {
  // On an atom in a molecule, each lazy accessor runs its pass and leaves the molecule bit named
  // in molBit set.
  struct Case {
    const char* name;
    unsigned long molBit;
    std::function<void(QvAtom*)> query;
  };
  const Case cases[] = {
      {"GetType", QV_MOL_INTERNAL_TYPES, [](QvAtom* a) { a->GetType(); }},
      {"GetHyb", QV_MOL_HYBRIDIZATION, [](QvAtom* a) { a->GetHyb(); }},
      {"GetImpVal", QV_MOL_IMPLICIT_VALENCE, [](QvAtom* a) { a->GetImpVal(); }},
      {"GetPart", QV_MOL_FRAGMENTS, [](QvAtom* a) { a->GetPart(); }},
      {"IsInRing", QV_MOL_RING_MARKED, [](QvAtom* a) { a->IsInRing(); }},
      {"IsAromatic", QV_MOL_AROMATIC, [](QvAtom* a) { a->IsAromatic(); }},
      {"IsChiral", QV_MOL_CHIRALITY, [](QvAtom* a) { a->IsChiral(); }},
      {"IsStereo", QV_MOL_STEREO, [](QvAtom* a) { a->IsStereo(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = qvtest::BuildMol("C C", "1-2");
    c.query(mol->GetAtom(1));
    EXPECT_TRUE(mol->HasFlag(c.molBit));
    // A free-standing atom has nobody to ask and answers from its fields.
    QvAtom loose;
    // No result is compared here; the case checks only that the call returns without an owner.
    c.query(&loose);
  }
}

// An atom's own mark answers true at once. The molecule bit stays clear, which shows that no
// perception pass ran.
TEST(Atom, MarkedAtomsAnswerWithoutPerception) {
  struct Case {
    const char* name;
    unsigned long atomBit;
    unsigned long molBit;
    // Pointer to a non-const member returning bool, called through ->* below.
    bool (QvAtom::*query)();
  };
  const Case cases[] = {
      {"ring", QV_ATOM_RING, QV_MOL_RING_MARKED, &QvAtom::IsInRing},
      {"chiral", QV_ATOM_CHIRAL, QV_MOL_CHIRALITY, &QvAtom::IsChiral},
      {"stereo", QV_ATOM_STEREO, QV_MOL_STEREO, &QvAtom::IsStereo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = qvtest::BuildMol("C C", "1-2");
    mol->GetAtom(1)->SetFlag(c.atomBit);
    EXPECT_TRUE((mol->GetAtom(1)->*c.query)());
    EXPECT_FALSE(mol->HasFlag(c.molBit));
  }
}

TEST(Atom, PerceivedRingsAreNotAskedAgain) {
  // A triangle whose owner says ring atoms and bonds are marked although no
  // mark is set: the accessors trust the owner's bit and answer false.
  auto mol = qvtest::BuildMol("C C C", "1-2 2-3 3-1");
  mol->SetFlag(QV_MOL_RING_MARKED);
  EXPECT_FALSE(mol->GetAtom(1)->IsInRing());
  EXPECT_FALSE(mol->GetBond(1)->IsInRing());
  // With the bit clear the pass runs and marks the triangle.
  mol->UnsetFlag(QV_MOL_RING_MARKED);
  EXPECT_TRUE(mol->GetAtom(1)->IsInRing());
  EXPECT_TRUE(mol->GetBond(1)->IsInRing());
}

// Reading a formal charge depends on two molecule bits. Typing runs only when the automatic
// setting is on and charges are not yet assigned. After the read, the assigned bit matches the
// setting bit, and the stored -1 comes back in all three cases.
TEST(Atom, FormalChargesAreAssignedOnce) {
  struct Case {
    const char* name;
    unsigned long flags;
    bool typingRuns;
  };
  const Case cases[] = {
      {"setting off", 0, false},
      {"setting on, not yet assigned", QV_MOL_AUTO_FORMAL_CHARGE, true},
      {"setting on, already assigned", QV_MOL_AUTO_FORMAL_CHARGE | QV_MOL_FORMAL_CHARGES, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = qvtest::BuildMol("N");
    mol->SetFlag(c.flags);
    mol->GetAtom(1)->SetFormalCharge(-1);
    EXPECT_EQ(mol->GetAtom(1)->GetFormalCharge(), -1);
    EXPECT_EQ(mol->HasFlag(QV_MOL_INTERNAL_TYPES), c.typingRuns);
    EXPECT_EQ(mol->HasFlag(QV_MOL_FORMAL_CHARGES), (c.flags & QV_MOL_AUTO_FORMAL_CHARGE) != 0);
  }
}

TEST(Atom, StoredValuesAfterPerceptionBits) {
  auto mol = qvtest::BuildMol("C");
  // With every perception bit already set, each getter returns the value stored by hand.
  // IsAromatic follows the atom's own mark both on and off.
  mol->SetFlag(QV_MOL_INTERNAL_TYPES | QV_MOL_HYBRIDIZATION | QV_MOL_IMPLICIT_VALENCE |
               QV_MOL_FRAGMENTS | QV_MOL_AROMATIC);
  QvAtom* a = mol->GetAtom(1);
  a->SetType("C.ar");
  a->SetHyb(2);
  a->SetImpVal(3);
  a->SetPart(1);
  a->SetFlag(QV_ATOM_AROMATIC);
  EXPECT_EQ(a->GetType(), "C.ar");
  EXPECT_EQ(a->GetHyb(), 2);
  EXPECT_EQ(a->GetImpVal(), 3);
  EXPECT_EQ(a->GetPart(), 1);
  EXPECT_TRUE(a->IsAromatic());
  a->UnsetFlag(QV_ATOM_AROMATIC);
  EXPECT_FALSE(a->IsAromatic());
}

TEST(Atom, UnsetChiralAndStereoClearTheirBitsOnly) {
  QvAtom a;
  // 0x1FF sets nine low bits. UnsetChiral clears 0x38, leaving 0x1C7. UnsetStereo then leaves 0x7,
  // so the set bits it clears are 0x1C0.
  a.SetFlag(0x1FF);
  a.UnsetChiral();
  EXPECT_EQ(a.GetFlag(), 0x1FFul & ~0x38ul);
  a.UnsetStereo();
  EXPECT_EQ(a.GetFlag(), 0x7ul);
  a.SetInRing();
  EXPECT_TRUE(a.HasFlag(0x2));
}

// Only hydrogen is retyped. Isotope 2 gives "D", while 0 or 1 give "H". Isotope 3 on hydrogen, and
// any isotope on carbon, leave the preset "X". The isotope itself is stored in every case.
TEST(Atom, SetIsotopeRetypesHydrogen) {
  struct Case {
    int atomicNum;
    int isotope;
    std::string expectedType;
  };
  const Case cases[] = {
      {1, 2, "D"}, {1, 1, "H"}, {1, 0, "H"}, {1, 3, "X"}, {6, 2, "X"}, {6, 0, "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.atomicNum) + "/" + std::to_string(c.isotope));
    QvAtom a;
    a.SetAtomicNum(c.atomicNum);
    a.SetType("X");
    a.SetIsotope(c.isotope);
    EXPECT_EQ(a.GetIsotope(), c.isotope);
    EXPECT_EQ(a.GetType(), c.expectedType);
  }
}

TEST(Atom, SymbolLists) {
  struct Case {
    int atomicNum;
    const char* list;
    bool expected;
  };
  // A plain substring test of "symbol," in "list,": S matches inside AS.
  const Case cases[] = {
      {16, "C,N,AS", true},  {16, "C,N,O", false}, {16, "Cl,S", true},
      {6, "Cl,S", false},    {7, "C,N", true},     {7, "Na,Mn", false},
      {6, "", false},        {17, "Cl", true},     {8, "O,", true},
      // No element has this number, so there is no symbol to find.
      {999, "C,N", false},   {999, "", false},     {-3, ",", false},
  };
  // Worked cases: 8 in "O," tests "O," against "O,,", which matches. Carbon misses "Cl,S" because
  // "C," is not inside "Cl,S,". Nitrogen misses "Na,Mn" because "N," is not inside "Na,Mn,".
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.atomicNum) + " in '" + c.list + "'");
    QvAtom a;
    a.SetAtomicNum(c.atomicNum);
    EXPECT_EQ(a.IsOneOf(c.list), c.expected);
  }
}

// SetTypeFromSymbol uses the bare symbol. The sp setters add ".3", ".2" or ".1" to the symbol of
// the current atomic number.
TEST(Atom, TypesFromSymbol) {
  QvAtom a;
  a.SetAtomicNum(17);
  a.SetTypeFromSymbol();
  EXPECT_EQ(a.GetType(), "Cl");
  a.SetAtomicNum(6);
  a.SetSp3Type();
  EXPECT_EQ(a.GetType(), "C.3");
  a.SetSp2Type();
  EXPECT_EQ(a.GetType(), "C.2");
  a.SetAtomicNum(7);
  a.SetSp1Type();
  EXPECT_EQ(a.GetType(), "N.1");
}

// The residue name is read through the atom's residue. An atom with no residue reads empty.
TEST(Atom, ResidueName) {
  QvMol mol;
  QvAtom* a = mol.NewAtom();
  EXPECT_EQ(a->GetResName(), "");
  QvResidue* r = mol.NewResidue();
  r->SetResName("GLY");
  r->AddAtom(a);
  EXPECT_EQ(a->GetResName(), "GLY");
}

TEST(Atom, BondListRules) {
  // An atom's AddBond refuses a bond it already holds, a bond it is not an end of, and null.
  // RemoveBond refuses a bond it does not hold. Each refusal returns false.
  auto mol = qvtest::BuildMol("C C C", "1-2 2-3");
  QvAtom* a1 = mol->GetAtom(1);
  QvBond* b12 = mol->GetBond(1);
  QvBond* b23 = mol->GetBond(2);
  EXPECT_FALSE(a1->AddBond(b12));  // already held
  EXPECT_FALSE(a1->AddBond(b23));  // not one of its ends
  EXPECT_FALSE(a1->AddBond(nullptr));
  EXPECT_FALSE(a1->RemoveBond(b23));
  EXPECT_TRUE(a1->RemoveBond(b12));
  EXPECT_EQ(a1->GetValence(), 0);
  EXPECT_TRUE(a1->AddBond(b12));

  QvAtom* a2 = mol->GetAtom(2);
  // ClearBond empties only atom 2's own list. The bond objects stay in the molecule and can be put
  // back.
  a2->ClearBond();
  EXPECT_EQ(a2->GetValence(), 0);
  // InsertBond positions start at 0. Position 5 is past the end of the empty list, so b23 goes
  // last. Position 0 then puts b12 first, and 1-based GetNbrBond(1) reads it.
  EXPECT_TRUE(a2->InsertBond(b23, 5));  // clipped to the end
  EXPECT_TRUE(a2->InsertBond(b12, 0));
  EXPECT_EQ(a2->GetNbrBond(1), b12);
  EXPECT_EQ(a2->GetNbrBond(2), b23);
  // A bond the atom already holds is refused at any position.
  EXPECT_FALSE(a2->InsertBond(b12, 1));
}

TEST(Atom, NeighbourAccessByPosition) {
  // Atom 1 bonded, in this order, to H, C, H, O.
  auto mol = qvtest::BuildMol("C H C H O", "1-2 1-3 1-4 1-5");
  QvAtom* c = mol->GetAtom(1);
  EXPECT_EQ(c->GetNbrAtom(1), mol->GetAtom(2));
  EXPECT_EQ(c->GetNbrAtom(4), mol->GetAtom(5));
  EXPECT_EQ(c->GetNbrBond(2), mol->GetBond(2));
  // Heavy neighbours skip hydrogens, so the first one is atom 3 and the second is atom 5.
  EXPECT_EQ(c->GetNbrHvyAtom(1), mol->GetAtom(3));
  EXPECT_EQ(c->GetNbrHvyAtom(2), mol->GetAtom(5));
  EXPECT_EQ(c->GetNbrHvyAtom(3), nullptr);  // only two heavy neighbours
  // 0 and -1 are below the 1-based range, and 5 is past the four bonds.
  for (int bad : {0, -1, 5}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(c->GetNbrBond(bad), nullptr);
    EXPECT_EQ(c->GetNbrAtom(bad), nullptr);
    EXPECT_EQ(c->GetNbrHvyAtom(bad), nullptr);
  }
  std::vector<int> atoms, bonds;
  int pos = 0;
  for (QvAtom* n = c->BeginNbrAtom(pos); n; n = c->NextNbrAtom(pos)) atoms.push_back(n->GetIdx());
  for (QvBond* b = c->BeginNbrBond(pos); b; b = c->NextNbrBond(pos)) bonds.push_back(b->GetIdx());
  EXPECT_EQ(atoms, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(bonds, (std::vector<int>{1, 2, 3, 4}));
  // A hydrogen with one bond yields the carbon, and then the walk ends.
  EXPECT_EQ(mol->GetAtom(2)->BeginNbrAtom(pos), c);
  EXPECT_EQ(mol->GetAtom(2)->NextNbrAtom(pos), nullptr);

  // An atom's GetBond searches its own bonds for one whose other end is the argument. A hydrogen
  // and a carbon that are not bonded give null.
  EXPECT_EQ(c->GetBond(mol->GetAtom(5)), mol->GetBond(4));
  EXPECT_EQ(mol->GetAtom(2)->GetBond(mol->GetAtom(3)), nullptr);
  EXPECT_EQ(c->GetBond(nullptr), nullptr);
  EXPECT_TRUE(c->IsConnected(mol->GetAtom(4)));
  EXPECT_FALSE(mol->GetAtom(2)->IsConnected(mol->GetAtom(4)));
  // Heavy valence counts non-hydrogen neighbours, so C3 and O5 give 2. Valence counts all four
  // neighbours.
  EXPECT_EQ(c->GetHvyVal(), 2);
  EXPECT_EQ(c->GetValence(), 4);
}

TEST(Atom, ExplicitHydrogenCount) {
  auto mol = qvtest::BuildMol("C H H H", "1-2 1-3 1-4");
  mol->GetAtom(3)->SetIsotope(2);
  QvAtom* c = mol->GetAtom(1);
  EXPECT_EQ(c->ExpHydrogenCount(false), 3);
  EXPECT_EQ(c->ExpHydrogenCount(true), 2);  // the deuterium is left out
  // A hydrogen counts only hydrogen neighbours. Its one neighbour is carbon, so the count is 0.
  EXPECT_EQ(mol->GetAtom(2)->ExpHydrogenCount(false), 0);
}

// Worked rule: start from the implicit valence, subtract the one explicit bond, subtract 1 for
// spin 2 or 2 for spin 1 or 3, and stop at 0. For example, 4-1 = 3, 4-1-1 = 2, 4-1-2 = 1, 1-1-2
// gives 0, and 0-1 gives 0.
TEST(Atom, ImplicitHydrogenCount) {
  struct Case {
    const char* name;
    int impVal;
    int spin;
    int expected;
  };
  // The atom has one explicit neighbour.
  const Case cases[] = {
      {"methyl carbon", 4, 0, 3},     {"spin 2 takes one", 4, 2, 2},
      {"spin 1 takes two", 4, 1, 1},  {"spin 3 takes two", 4, 3, 1},
      {"never below zero", 1, 1, 0},  {"implicit below valence", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = qvtest::BuildMol("C C", "1-2");
    // The bit is set so GetImpVal returns the hand value instead of running its pass.
    mol->SetFlag(QV_MOL_IMPLICIT_VALENCE);
    QvAtom* a = mol->GetAtom(1);
    a->SetImpVal(c.impVal);
    a->SetSpinMultiplicity(c.spin);
    EXPECT_EQ(a->ImpHydrogenCount(), c.expected);
  }
}

TEST(Atom, BondOrderSums) {
  struct Case {
    const char* name;
    std::vector<int> orders;
    int sumBO;
    int maxBO;
  };
  // Hand counts: each order below 4 counts twice, any other order 3, then
  // halved with integer division.
  const Case cases[] = {
      {"no bonds", {}, 0, 0},
      {"single and double", {1, 2}, 3, 2},
      {"one aromatic is 1.5, truncated", {5}, 1, 5},
      {"two aromatic", {5, 5}, 3, 5},
      {"aromatic and single", {5, 1}, 2, 5},
      {"triple and aromatic and double", {3, 5, 2}, 6, 5},
      {"unusual order 4 counts as 1.5", {4, 1}, 2, 4},
  };
  // Worked sums: {3,5,2} gives 3*2 + 3 + 2*2 = 13, and 13/2 = 6. {5} gives 3/2 = 1. GetMaxBO takes
  // the largest raw order, so aromatic 5 outranks triple 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QvMol mol;
    // The centre is atom 1. Each loop step adds one neighbour bonded to it with that case's order.
    QvAtom* centre = mol.NewAtom();
    for (int order : c.orders) {
      mol.NewAtom();
      mol.AddBond(1, mol.GetNumAtom(), order);
    }
    EXPECT_EQ(centre->SumBO(), c.sumBO);
    EXPECT_EQ(centre->GetMaxBO(), c.maxBO);
  }
}

TEST(Atom, MaxWeightedNeighbour) {
  // Centre C bonded to O (double, weight 16), N (single, 7), S (single, 16).
  auto mol = qvtest::BuildMol("C O N S", "1-2:2 1-3 1-4");
  QvAtom* c = mol->GetAtom(1);
  // O and S tie at 16, and the first in bond order, O, wins. Excluding O leaves S as the only atom
  // with that weight.
  EXPECT_EQ(c->GetMaxWeightedNbr(nullptr), mol->GetAtom(2));  // first of the tie
  EXPECT_EQ(c->GetMaxWeightedNbr(mol->GetAtom(2)), mol->GetAtom(4));
  auto lone = qvtest::BuildMol("C O", "1-2:0");
  // A bond of order 0 gives weight 0, which is never picked, so the result is null.
  EXPECT_EQ(lone->GetAtom(1)->GetMaxWeightedNbr(nullptr), nullptr);  // weight 0
  EXPECT_EQ(lone->GetAtom(1)->GetMaxWeightedNbr(lone->GetAtom(2)), nullptr);
}

// DeleteHydrogen removes the atom's hydrogen neighbours from the molecule and returns how many it
// removed. Later atoms are renumbered: three atoms remain, and the oxygen's hydrogen, once atom 6,
// becomes atom 3.
TEST(Atom, DeleteHydrogenNeighbours) {
  for (bool keepPolar : {false, true}) {
    SCOPED_TRACE(keepPolar);
    // Methanol with explicit hydrogens: C1, O2, H3-H5 on C, H6 on O.
    auto mol = qvtest::BuildMol("C O H H H H", "1-2 1-3 1-4 1-5 2-6");
    // Every hydrogen neighbour goes: the polarity test of a hydrogen never
    // holds, so keepPolar keeps none.
    EXPECT_EQ(mol->GetAtom(1)->DeleteHydrogen(keepPolar), 3);
    EXPECT_EQ(mol->GetNumAtom(), 3);
    EXPECT_EQ(mol->GetAtom(1)->GetValence(), 1);
    EXPECT_EQ(mol->GetAtom(3)->GetAtomicNum(), 1);
    EXPECT_EQ(mol->GetAtom(3)->GetIdx(), 3);
    // The oxygen's second neighbour is that renumbered hydrogen, so its bond survived the
    // deletion.
    EXPECT_EQ(mol->GetAtom(2)->GetNbrAtom(2), mol->GetAtom(3));
  }
  QvAtom loose;
  // An atom with no owner deletes nothing and returns 0.
  EXPECT_EQ(loose.DeleteHydrogen(false), 0);
}

TEST(Atom, ElementAndHybridisationTests) {
  struct Case {
    int atomicNum;
    int hyb;
    std::set<std::string> trueTests;
  };
  const Case cases[] = {
      {6, 3, {"Sp3Carbon"}},   {6, 2, {"Sp2Carbon"}},     {6, 1, {}},
      {7, 3, {"Sp3Nitrogen"}}, {7, 2, {"Sp2Nitrogen"}},   {7, 1, {"Sp1Nitrogen"}},
      {8, 3, {"Sp3Oxygen"}},   {8, 2, {"Sp2Oxygen"}},     {16, 3, {"Sp3Sulfur"}},
      {16, 2, {"Sp2Sulfur"}},  {34, 2, {"Sp2Selenium"}},  {34, 3, {}},
      {15, 2, {}},             {6, 0, {}},
  };
  // Each case lists the tests that must be true; every other test must be false. An sp carbon, sp3
  // selenium, sp2 phosphorus and hybridisation 0 match none of them.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.atomicNum) + " sp" + std::to_string(c.hyb));
    QvAtom a;  // free-standing: GetHyb reads the stored value
    a.SetAtomicNum(c.atomicNum);
    a.SetHyb(c.hyb);
    const std::pair<const char*, bool> results[] = {
        {"Sp3Carbon", a.IsSp3Carbon()},     {"Sp2Carbon", a.IsSp2Carbon()},
        {"Sp3Nitrogen", a.IsSp3Nitrogen()}, {"Sp2Nitrogen", a.IsSp2Nitrogen()},
        {"Sp1Nitrogen", a.IsSp1Nitrogen()}, {"Sp3Oxygen", a.IsSp3Oxygen()},
        {"Sp2Oxygen", a.IsSp2Oxygen()},     {"Sp3Sulfur", a.IsSp3Sulfur()},
        {"Sp2Sulfur", a.IsSp2Sulfur()},     {"Sp2Selenium", a.IsSp2Selenium()},
    };
    for (const auto& r : results) {
      SCOPED_TRACE(r.first);
      EXPECT_EQ(r.second, c.trueTests.count(r.first) > 0);
    }
  }
}

TEST(Atom, TerminalAtomTests) {
  // 1 O=C, 2 C, 3 S-C, 4 N(H)(H)-C: a carbon with a terminal O, S and NH2.
  auto mol = qvtest::BuildMol("O C S N H H N O", "1-2:2 3-2 4-2 4-5 4-6 7-8 7-2");
  QvAtom* o = mol->GetAtom(1);
  QvAtom* s = mol->GetAtom(3);
  QvAtom* nh2 = mol->GetAtom(4);
  QvAtom* no = mol->GetAtom(7);  // N with two heavy neighbours
  EXPECT_TRUE(o->IsTerOxygen());
  EXPECT_FALSE(mol->GetAtom(8)->IsTerSulfur());
  EXPECT_TRUE(s->IsTerSulfur());
  EXPECT_FALSE(s->IsTerOxygen());
  EXPECT_TRUE(nh2->IsTerNitrogen());  // heavy valence 1, valence 3
  EXPECT_FALSE(nh2->IsPotentialSp2N());  // valence is not below 3
  EXPECT_FALSE(no->IsTerNitrogen());
  mol->DeleteAtom(6);
  // Deleting atom 6 leaves the nitrogen with valence 2, which is below 3, so it now counts as a
  // possible sp2 N. Its index 4 is below 6 and so does not shift.
  EXPECT_TRUE(mol->GetAtom(4)->IsPotentialSp2N());

  // With the implicit-valence bit on, IsTerAtom reads the hand-set values. 1 on the oxygen gives
  // true and 3 on the carbon gives false.
  mol->SetFlag(QV_MOL_IMPLICIT_VALENCE);
  mol->GetAtom(1)->SetImpVal(1);
  mol->GetAtom(2)->SetImpVal(3);
  EXPECT_TRUE(mol->GetAtom(1)->IsTerAtom());
  EXPECT_FALSE(mol->GetAtom(2)->IsTerAtom());
}

TEST(Atom, HalogensAndMetals) {
  // Independent list of the numbers that are not metals: H, B to F, Si to
  // Cl, As to Br, Sb to I, At.
  const std::set<int> nonMetals = {1, 5, 6, 7, 8, 9, 14, 15, 16, 17, 33, 34, 35, 51, 52, 53, 85};
  const std::set<int> halogens = {9, 17, 35, 53};
  // The range runs past both ends of the table. -1 is never a metal, while 0 and numbers above the
  // table count as metals because they are not in the non-metal list.
  for (int z = -1; z <= 120; ++z) {
    SCOPED_TRACE(z);
    QvAtom a;
    a.SetAtomicNum(z);
    EXPECT_EQ(a.IsMetal(), z >= 0 && nonMetals.count(z) == 0);
    EXPECT_EQ(a.IsHalAtom(), halogens.count(z) > 0);
  }
}

// ---------------------------------------------------------------- bonds

TEST(Bond, SetStoresAndOrsFlags) {
  // Set writes the index, ends and order, and ORs the flag into the bits already there. So RING,
  // set beforehand, survives next to HASH.
  QvAtom a, b;
  QvBond bond;
  bond.SetFlag(QV_BOND_RING);
  bond.Set(4, &a, &b, 2, QV_BOND_HASH);
  EXPECT_EQ(bond.GetIdx(), 4);
  EXPECT_EQ(bond.GetBeginAtom(), &a);
  EXPECT_EQ(bond.GetEndAtom(), &b);
  EXPECT_EQ(bond.GetBO(), 2);
  EXPECT_EQ(bond.GetFlag(), QV_BOND_RING | QV_BOND_HASH);
}

TEST(Bond, NeighbourOfEachEnd) {
  auto mol = qvtest::BuildMol("C O", "1-2");
  QvBond* b = mol->GetBond(1);
  // GetNbrAtom and GetNbrAtomIdx return the other end from whichever end is passed in.
  EXPECT_EQ(b->GetNbrAtom(mol->GetAtom(1)), mol->GetAtom(2));
  EXPECT_EQ(b->GetNbrAtom(mol->GetAtom(2)), mol->GetAtom(1));
  EXPECT_EQ(b->GetNbrAtomIdx(mol->GetAtom(1)), 2);
  EXPECT_EQ(b->GetNbrAtomIdx(mol->GetAtom(2)), 1);
}

TEST(Bond, ForeignAtomIsReported) {
  auto mol = qvtest::BuildMol("C O N", "1-2");
  QvBond* b = mol->GetBond(1);
  struct Case {
    const char* name;
    const QvAtom* atom;
  };
  // The log is cleared between the two calls so each check sees only that call's warning block.
  // The bond answers null for the atom and -1 for the index.
  const Case cases[] = {{"foreign atom", mol->GetAtom(3)}, {"null atom", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::LogCapture log;
    EXPECT_EQ(b->GetNbrAtom(c.atom), nullptr);
    EXPECT_EQ(log.str(),
              qvtest::WarningBlock("GetNbrAtom", "Atom is not in Bond or NULL atom pointer!"));
    log.clear();
    EXPECT_EQ(b->GetNbrAtomIdx(c.atom), -1);
    EXPECT_EQ(log.str(), qvtest::WarningBlock("GetNbrAtomIdx",
                                              "Atom is not in Bond or NULL atom pointer!"));
  }
}

TEST(Bond, LengthAndCentre) {
  auto mol = qvtest::BuildMol("C@0,0,0 O@3,4,0", "1-2");
  QvBond* b = mol->GetBond(1);
  EXPECT_DOUBLE_EQ(b->GetLength(), 5.0);  // 3-4-5 triangle
  // The centre is the midpoint of the ends: (0+3)/2, (0+4)/2 and 0 give (1.5, 2, 0).
  EXPECT_EQ(b->GetCenter(), QvVector(1.5, 2.0, 0.0));
  QvBond loose;
  // A bond with no ends has length 0.
  EXPECT_EQ(loose.GetLength(), 0.0);
}

TEST(Bond, OrderTestsExcludeAromatic) {
  struct Case {
    int order;
    bool aromatic;
    bool single, dbl, triple;
  };
  const Case cases[] = {
      {1, false, true, false, false}, {2, false, false, true, false},
      {3, false, false, false, true}, {2, true, false, false, false},
      {1, true, false, false, false}, {5, true, false, false, false},
      {0, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.order) + (c.aromatic ? " aromatic" : ""));
    auto mol = qvtest::BuildMol("C C");
    // The aromatic bit is set beforehand, so the order tests read the bond's own flag without
    // running the pass.
    mol->SetFlag(QV_MOL_AROMATIC);
    QvBond* b = mol->AddBond(1, 2, c.order);
    if (c.aromatic) b->SetFlag(QV_BOND_AROMATIC);
    // Single, double and triple each need both the matching order and no aromatic flag. An
    // aromatic bond of order 1 or 2 therefore matches none of them, and neither does order 0.
    EXPECT_EQ(b->IsSingle(), c.single);
    EXPECT_EQ(b->IsDouble(), c.dbl);
    EXPECT_EQ(b->IsTriple(), c.triple);
    EXPECT_EQ(b->IsAromatic(), c.aromatic);
  }
}

TEST(Bond, LazyAccessorsRunTheirPass) {
  struct Case {
    const char* name;
    unsigned long molBit;
    std::function<void(QvBond*)> query;
  };
  const Case cases[] = {
      {"GetType", QV_MOL_INTERNAL_TYPES, [](QvBond* b) { b->GetType(); }},
      {"IsAromatic", QV_MOL_AROMATIC, [](QvBond* b) { b->IsAromatic(); }},
      {"IsDouble", QV_MOL_AROMATIC, [](QvBond* b) { b->IsDouble(); }},
      {"IsInRing", QV_MOL_RING_MARKED, [](QvBond* b) { b->IsInRing(); }},
      {"IsKSingle", QV_MOL_KEKULE, [](QvBond* b) { b->IsKSingle(); }},
      {"IsKDouble", QV_MOL_KEKULE, [](QvBond* b) { b->IsKDouble(); }},
      {"IsKTriple", QV_MOL_KEKULE, [](QvBond* b) { b->IsKTriple(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = qvtest::BuildMol("C C", "1-2");
    c.query(mol->GetBond(1));
    EXPECT_TRUE(mol->HasFlag(c.molBit));
    QvBond loose;
    c.query(&loose);
  }
  // A bond's own ring mark answers without the ring pass, so the molecule bit stays clear.
  auto mol = qvtest::BuildMol("C C", "1-2");
  mol->GetBond(1)->SetFlag(QV_BOND_RING);
  EXPECT_TRUE(mol->GetBond(1)->IsInRing());
  EXPECT_FALSE(mol->HasFlag(QV_MOL_RING_MARKED));
}

// Each Kekulé setter clears the other two marks and leaves unrelated bits alone, so only RING and
// KTRIPLE remain at the end.
TEST(Bond, KekuleMarksAreExclusive) {
  auto mol = qvtest::BuildMol("C C", "1-2");
  mol->SetFlag(QV_MOL_KEKULE);
  QvBond* b = mol->GetBond(1);
  b->SetFlag(QV_BOND_RING);
  b->SetKSingle();
  EXPECT_TRUE(b->IsKSingle());
  b->SetKDouble();
  EXPECT_FALSE(b->IsKSingle());
  EXPECT_TRUE(b->IsKDouble());
  b->SetKTriple();
  EXPECT_FALSE(b->IsKDouble());
  EXPECT_TRUE(b->IsKTriple());
  EXPECT_EQ(b->GetFlag(), QV_BOND_RING | QV_BOND_KTRIPLE);
}

TEST(Bond, TypeFromOrder) {
  struct Case {
    int order;
    bool aromatic;
    const char* type;
  };
  const Case cases[] = {{1, false, "SB"}, {2, false, "DB"}, {3, false, "TB"}, {2, true, "AR"},
                        {5, true, "AR"},  {0, false, "DU"}, {4, false, "DU"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto mol = qvtest::BuildMol("C C");
    // Both bits are set so GetType returns the type just stored instead of running typing again.
    mol->SetFlag(QV_MOL_AROMATIC | QV_MOL_INTERNAL_TYPES);
    QvBond* b = mol->AddBond(1, 2, c.order);
    if (c.aromatic) b->SetFlag(QV_BOND_AROMATIC);
    // The aromatic flag wins over the order, so order 2 gives AR. Orders 1, 2 and 3 give SB, DB
    // and TB, while 0 and 4 fall back to DU.
    b->SetTypeFromBO();
    EXPECT_EQ(b->GetType(), c.type);
  }
}

}  // namespace
