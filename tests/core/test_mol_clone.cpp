// Cloning a molecule: every pointer of the copy leads into the copy.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "core/QvMol.h"
#include "support/MolBuilder.h"

namespace {

// A small peptide-like molecule: atoms N CA C O in residue 1 (chain A) and N
// CA in residue 2 (chain B), a three-membered ring record over atoms 1-3,
// and molecule records that hold atom and bond pointers.
std::unique_ptr<QvMol> BuildSource() {
  // Bonds get indices in list order, so 3-4 is bond 4 and 3-5 is bond 5, which the GetBond(3, 4)
  // check and the external bond record rely on.
  auto mol = qvtest::BuildMol("N@0,0,0 C@1.5,0,0 C@2,1.4,0 O@3,1.5,0 N@1.5,2.4,0 C@1.6,3.8,0",
                              "1-2 2-3 3-1 3-4:2 3-5 5-6");
  const char* names[] = {"N", "CA", "C", "O", "N", "CA"};
  // names is indexed from 0 while atom indices start at 1, hence i - 1.
  for (int i = 1; i <= 6; ++i) mol->GetAtom(i)->SetName(names[i - 1]);
  mol->SetName("src");
  mol->SetNumSubs(1);
  mol->SetDimension(3);
  // With the SSSR flag already set, the copy's ring list comes from cloning this record, which is
  // what the later GetSSSR check reads.
  mol->SetFlag(QV_MOL_SSSR);
  mol->GetAtom(2)->SetFlag(QV_ATOM_CHIRAL);
  // A per-atom record, checked later on the copy's atom 2 through GetPairValue.
  mol->GetAtom(2)->SetData(new QvPairData("ALTLOC", "A"));
  mol->GetBond(4)->SetType("DB");

  QvResidue* r1 = mol->NewResidue();
  r1->SetResName("GLY");
  r1->SetResNum(1);
  for (int i = 1; i <= 4; ++i) {
    r1->AddAtom(mol->GetAtom(i));
    // Serial numbers 11 to 14 are stored per atom in the residue; the copy must key them by its
    // own atoms, so its atom 3 gives 13.
    r1->SetSerNum(mol->GetAtom(i), 10 + i);
  }
  QvResidue* r2 = mol->NewResidue();
  r2->SetResName("ALA");
  r2->SetResNum(2);
  r2->AddAtom(mol->GetAtom(5));
  r2->AddAtom(mol->GetAtom(6));
  QvChain* a = mol->NewChain();
  a->SetChainID('A');
  a->AddResidue(r1);
  QvChain* b = mol->NewChain();
  b->SetChainID('B');
  b->AddResidue(r2);

  auto ring = std::make_unique<QvRing>();
  ring->SetMol(mol.get());
  ring->SetAtoms(std::vector<int>{1, 2, 3});
  // Sized one past the bond count so bit numbers can match bond indices 1 to 6; bits 1 to 3 are
  // the ring bonds 1-2, 2-3 and 3-1.
  QvBitVec path(mol->GetNumBond() + 1);
  path.Set(1);
  path.Set(2);
  path.Set(3);
  ring->SetBVPath(path);
  mol->GetRingList().push_back(std::move(ring));

  mol->SetData(new QvPairData("PDBID", "1ABC"));
  // These records hold raw atom and bond pointers, so copying them unchanged would leave them
  // pointing into the source; the test checks they lead to the copy's atoms.
  auto* angles = new QvMultiAtomsData("ANGLES", QvGenericDataType::AngleAtomData);
  angles->GetData().push_back({mol->GetAtom(1), mol->GetAtom(2), mol->GetAtom(3)});
  mol->SetData(angles);
  auto* ext = new QvExternalBondData();
  // Atom 6, bond 5 (3-5) and index 1, each compared on the copy after cloning.
  ext->SetData(mol->GetAtom(6), mol->GetBond(5), 1);
  mol->SetData(ext);
  return mol;
}

// The set of objects a molecule owns, to check that a copy only refers to
// its own.
struct Owned {
  // const void* lets pointers of any of the four kinds be looked up in the same kind of set.
  std::set<const void*> atoms, bonds, residues, chains;
  explicit Owned(const QvMol& m) {
    // Null slots are skipped in the atom and bond lists; the residue and chain lists are taken
    // whole.
    for (const auto& a : m.GetAtomList()) if (a) atoms.insert(a.get());
    for (const auto& b : m.GetBondList()) if (b) bonds.insert(b.get());
    for (const auto& r : m.GetResidueList()) residues.insert(r.get());
    for (const auto& c : m.GetChainList()) chains.insert(c.get());
  }
};

// Walks every atom, bond, residue, chain and ring of copy and expects each back-pointer and
// cross-reference to land on copy or in its own sets, so any pointer left into another molecule
// fails.
void ExpectSelfContained(QvMol& copy) {
  const Owned own(copy);
  // One position counter serves all five walks, since the walks rely on each Begin call starting
  // over.
  int pos = 0;
  for (QvAtom* a = copy.BeginAtom(pos); a; a = copy.NextAtom(pos)) {
    SCOPED_TRACE("atom " + std::to_string(a->GetIdx()));
    EXPECT_EQ(a->GetMol(), &copy);
    EXPECT_EQ(own.residues.count(a->GetResidue()), 1u);
    for (QvBond* b : a->GetBondList()) EXPECT_EQ(own.bonds.count(b), 1u);
  }
  for (QvBond* b = copy.BeginBond(pos); b; b = copy.NextBond(pos)) {
    SCOPED_TRACE("bond " + std::to_string(b->GetIdx()));
    EXPECT_EQ(b->GetMol(), &copy);
    EXPECT_EQ(own.atoms.count(b->GetBeginAtom()), 1u);
    EXPECT_EQ(own.atoms.count(b->GetEndAtom()), 1u);
  }
  for (QvResidue* r = copy.BeginResidue(pos); r; r = copy.NextResidue(pos)) {
    SCOPED_TRACE("residue " + r->GetResName());
    EXPECT_EQ(r->GetMol(), &copy);
    EXPECT_EQ(own.chains.count(r->GetChain()), 1u);
    for (QvAtom* a : r->GetAtoms()) {
      EXPECT_EQ(own.atoms.count(a), 1u);
      // Both directions are checked: the residue lists the atom, and the atom names that residue
      // back.
      EXPECT_EQ(a->GetResidue(), r);
    }
  }
  for (QvChain* c = copy.BeginChain(pos); c; c = copy.NextChain(pos)) {
    EXPECT_EQ(c->GetMol(), &copy);
    for (QvResidue* r : c->GetResidues()) {
      EXPECT_EQ(own.residues.count(r), 1u);
      EXPECT_EQ(r->GetChain(), c);
    }
  }
  for (QvRing* r = copy.BeginRing(pos); r; r = copy.NextRing(pos)) {
    EXPECT_EQ(r->GetMol(), &copy);
    for (QvAtom* a : r->GetAtoms()) EXPECT_EQ(own.atoms.count(a), 1u);
  }
}

TEST(MolClone, CopyPointsIntoItself) {
  auto src = BuildSource();
  QvMol copy;
  // Clone is called on a default-built molecule; the checks below cover counts, flags, names,
  // rings and records.
  copy.Clone(*src);
  ExpectSelfContained(copy);

  EXPECT_EQ(copy.GetName(), "src");
  EXPECT_EQ(copy.GetNumAtom(), 6);
  EXPECT_EQ(copy.GetNumBond(), 6);
  EXPECT_EQ(copy.GetDimension(), 3);
  // The flag word must match exactly, so the SSSR bit carries over and GetSSSR below returns the
  // cloned ring.
  EXPECT_EQ(copy.GetFlag(), src->GetFlag());
  EXPECT_EQ(copy.GetNumRes(), 2);
  EXPECT_EQ(copy.GetNumChain(), src->GetNumChain());
  EXPECT_EQ(copy.GetChain(1)->GetChainID(), 'A');
  EXPECT_EQ(copy.GetChain(2)->GetResidue(1)->GetResName(), "ALA");
  EXPECT_EQ(copy.GetAtom(6)->GetResName(), "ALA");
  EXPECT_EQ(copy.GetResidue(1)->GetSerNum(copy.GetAtom(3)), 13);
  // A source atom yields 0, so the residue's per-atom values are keyed by the copy's atoms alone.
  EXPECT_EQ(copy.GetResidue(1)->GetSerNum(src->GetAtom(3)), 0);  // lists copies only

  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    // Same index but a different object: each atom is newly made rather than shared.
    EXPECT_NE(copy.GetAtom(i), src->GetAtom(i));
    EXPECT_EQ(copy.GetAtom(i)->GetIdx(), i);
    EXPECT_EQ(copy.GetAtom(i)->GetName(), src->GetAtom(i)->GetName());
    EXPECT_EQ(copy.GetAtom(i)->GetXYZ(), src->GetAtom(i)->GetXYZ());
    EXPECT_EQ(copy.GetAtom(i)->GetValence(), src->GetAtom(i)->GetValence());
  }
  EXPECT_TRUE(copy.GetAtom(2)->HasFlag(QV_ATOM_CHIRAL));
  ASSERT_NE(GetPairValue(*copy.GetAtom(2), "ALTLOC"), nullptr);
  EXPECT_EQ(copy.GetBond(4)->GetBO(), 2);
  // Looking a bond up by its two end atoms finds the same bond as by index, so each copied atom's
  // bond list holds the copy's bonds.
  EXPECT_EQ(copy.GetBond(3, 4), copy.GetBond(4));

  // Rings: same atoms by index, same bond path, no new perception needed.
  std::vector<QvRing*> rings = copy.GetSSSR();
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0]->GetAtomPath(), (std::vector<int>{1, 2, 3}));
  // The bit path can equal the source's because bond indices carry over unchanged.
  EXPECT_EQ(rings[0]->GetBVPath(), src->GetRingList()[0]->GetBVPath());

  // Records: copied, and those holding atoms or bonds point at the copies.
  ASSERT_NE(GetPairValue(copy, "PDBID"), nullptr);
  EXPECT_EQ(*GetPairValue(copy, "PDBID"), "1ABC");
  auto* angles = dynamic_cast<QvMultiAtomsData*>(copy.GetData("ANGLES"));
  ASSERT_NE(angles, nullptr);
  EXPECT_EQ(angles->GetData().at(0),
            (std::vector<QvAtom*>{copy.GetAtom(1), copy.GetAtom(2), copy.GetAtom(3)}));
  auto* ext = dynamic_cast<QvExternalBondData*>(copy.GetData("ExternalBondData"));
  ASSERT_NE(ext, nullptr);
  ASSERT_EQ(ext->GetData().size(), 1u);
  EXPECT_EQ(ext->GetData()[0].atom, copy.GetAtom(6));
  EXPECT_EQ(ext->GetData()[0].bond, copy.GetBond(5));
  EXPECT_EQ(ext->GetData()[0].index, 1);
}

TEST(MolClone, CopyOutlivesSource) {
  auto src = BuildSource();
  QvMol copy;
  copy.Clone(*src);
  // Once the source is freed, the self-containment walk and the deletion touch the copy alone;
  // removing atom 1 leaves residue 1 with 3 of its 4 atoms.
  src.reset();  // any pointer left into the source would now dangle
  ExpectSelfContained(copy);
  EXPECT_TRUE(copy.DeleteAtom(1));
  EXPECT_EQ(copy.GetResidue(1)->GetNumAtoms(), 3);
}

TEST(MolClone, SourceIsUnchanged) {
  auto src = BuildSource();
  QvAtom* firstAtom = src->GetAtom(1);
  QvMol copy;
  copy.Clone(*src);
  EXPECT_EQ(src->GetAtom(1), firstAtom);
  EXPECT_EQ(firstAtom->GetMol(), src.get());
  EXPECT_EQ(firstAtom->GetResidue(), src->GetResidue(1));
  EXPECT_EQ(src->GetResidue(1)->GetChain(), src->GetChain(1));
  ExpectSelfContained(*src);
}

TEST(MolClone, ReplacesLeftoversOfTheTarget) {
  auto src = BuildSource();
  // The target starts with eight atoms, two bonds and three residues; after Clone its counts match
  // the source, so none of its old content remains.
  auto target = qvtest::BuildMol("O O O O O O O O", "1-2 3-4");
  target->NewResidue();
  target->NewResidue();
  target->NewResidue();
  target->Clone(*src);
  ExpectSelfContained(*target);
  EXPECT_EQ(target->GetNumAtom(), 6);
  EXPECT_EQ(target->GetNumRes(), 2);
  EXPECT_EQ(target->GetAtom(1)->GetName(), "N");
}

TEST(MolClone, SourceWithSpareSlots) {
  QvMol src;
  // NewAtom may leave unused slots in the source list, yet the copy's list is expected to hold
  // exactly the 2 atoms.
  src.NewAtom();
  src.NewAtom();
  src.AddBond(1, 2, 1);
  QvMol copy;
  copy.Clone(src);
  EXPECT_EQ(copy.GetNumAtom(), 2);
  EXPECT_EQ(copy.GetAtomList().size(), 2u);
  EXPECT_EQ(copy.GetBond(1, 2), copy.GetBond(1));
  // A clone grows like any molecule.
  EXPECT_EQ(copy.NewAtom()->GetIdx(), 3);
}

TEST(MolClone, CopyIsACopy) {
  auto src = BuildSource();
  QvMol copy;
  copy.Clone(*src);
  // Renaming in the copy must not show in the source, so names and residue data are not shared
  // between the two.
  copy.GetAtom(1)->SetName("X");
  copy.GetResidue(1)->SetResName("XXX");
  EXPECT_EQ(src->GetAtom(1)->GetName(), "N");
  EXPECT_EQ(src->GetResidue(1)->GetResName(), "GLY");
}

}  // namespace
