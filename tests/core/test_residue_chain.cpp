// Residues and chains: parallel per-atom lists, membership links, chain
// identifiers and the natural amino-acid names.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/QvMol.h"
#include "data/DataDirFixture.h"
#include "data/QvData.h"
#include "support/MolBuilder.h"

namespace {

// The values a new or cleared residue holds, apart from owner and index.
void ExpectBlankResidue(const QvResidue& r) {
  EXPECT_EQ(r.GetChain(), nullptr);
  EXPECT_EQ(r.GetResNum(), 0);
  EXPECT_EQ(r.GetResName(), "");
  EXPECT_EQ(r.GetAltLoc(), ' ');
  EXPECT_EQ(r.GetICode(), ' ');
  EXPECT_EQ(r.GetSecStruct(), "");
  EXPECT_EQ(r.GetNumAtoms(), 0);
}

// Fixture with a four-atom molecule whose atoms are reached by one-based index through Atom(i),
// and one residue created before each test; the residue is held by the molecule, so res_ is only a
// borrowed pointer.
class ResidueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mol_ = qvtest::BuildMol("N C C O");
    res_ = mol_->NewResidue();
  }
  QvAtom* Atom(int i) { return mol_->GetAtom(i); }

  std::unique_ptr<QvMol> mol_;
  QvResidue* res_ = nullptr;
};

// Residue indexes start at 1 and each NewResidue takes the next one, so the fixture's residue is 1
// and the next is 2.
TEST_F(ResidueTest, NewResidueDefaults) {
  EXPECT_EQ(res_->GetMol(), mol_.get());
  EXPECT_EQ(res_->GetIdx(), 1);
  ExpectBlankResidue(*res_);
  EXPECT_EQ(mol_->NewResidue()->GetIdx(), 2);
}

// Adding an atom also sets the atom's link back to the residue; its per-atom record values start
// neutral until a setter writes them.
TEST_F(ResidueTest, AddAtomWithDefaultRecordValues) {
  res_->AddAtom(Atom(1));
  res_->AddAtom(nullptr);  // ignored
  ASSERT_EQ(res_->GetNumAtoms(), 1);
  EXPECT_EQ(Atom(1)->GetResidue(), res_);
  EXPECT_FALSE(res_->IsHetAtom(Atom(1)));
  EXPECT_EQ(res_->GetResAtomName(Atom(1)), "");
  EXPECT_EQ(res_->GetSerNum(Atom(1)), 0);
  EXPECT_EQ(res_->GetOccupancy(Atom(1)), 0.0);
  EXPECT_EQ(res_->GetTempFactor(Atom(1)), 0.0);
}

// The residue keeps its per-atom values in lists parallel to the atom list. Each atom i gets
// serial 10*i, name "Ai", occupancy 0.25*i and B-factor 11*i, and is het unless i is 2, so after
// atom 2 goes every value of atom 3 must have moved with it.
TEST_F(ResidueTest, RemoveAtomKeepsListsParallel) {
  for (int i = 1; i <= 3; ++i) {
    res_->AddAtom(Atom(i));
    res_->SetSerNum(Atom(i), 10 * i);
    res_->SetResAtomName(Atom(i), "A" + std::to_string(i));
    res_->SetHetAtom(Atom(i), i != 2);
    res_->SetOccupancy(Atom(i), 0.25 * i);
    res_->SetTempFactor(Atom(i), 11.0 * i);
  }
  res_->RemoveAtom(Atom(2));
  EXPECT_EQ(Atom(2)->GetResidue(), nullptr);
  ASSERT_EQ(res_->GetNumAtoms(), 2);
  // Atom 3 slides from slot 2 into slot 1, the place atom 2 left.
  EXPECT_EQ(res_->GetAtoms()[1], Atom(3));
  // The third atom keeps what was set for it before the removal.
  EXPECT_EQ(res_->GetOccupancy(Atom(3)), 0.75);
  EXPECT_EQ(res_->GetTempFactor(Atom(3)), 33.0);
  EXPECT_EQ(res_->GetSerNum(Atom(3)), 30);
  EXPECT_EQ(res_->GetResAtomName(Atom(3)), "A3");
  EXPECT_TRUE(res_->IsHetAtom(Atom(3)));
  EXPECT_EQ(res_->GetSerNum(Atom(1)), 10);
  // Removing an absent or null atom changes nothing.
  res_->RemoveAtom(Atom(2));
  // Atom 4 was never added, so this removal finds nothing.
  res_->RemoveAtom(Atom(4));
  res_->RemoveAtom(nullptr);
  EXPECT_EQ(res_->GetNumAtoms(), 2);
}

// Getters read neutral values for an atom that is not listed and for null, and setters for such an
// atom neither change values nor add it.
TEST_F(ResidueTest, AbsentAtomsReadNeutralValues) {
  res_->AddAtom(Atom(1));
  res_->SetSerNum(Atom(1), 5);
  // Both elements are cast so that the braced list has the single element type const QvAtom*.
  for (const QvAtom* absent : {static_cast<const QvAtom*>(Atom(2)), static_cast<const QvAtom*>(nullptr)}) {
    SCOPED_TRACE(absent ? "not listed" : "null");
    EXPECT_EQ(res_->GetSerNum(absent), 0);
    EXPECT_EQ(res_->GetResAtomName(absent), "");
    EXPECT_FALSE(res_->IsHetAtom(absent));
    EXPECT_EQ(res_->GetOccupancy(absent), 0.0);
    EXPECT_EQ(res_->GetTempFactor(absent), 0.0);
  }
  // Setters for an atom that is not listed do nothing.
  res_->SetSerNum(Atom(2), 7);
  res_->SetResAtomName(Atom(2), "X");
  res_->SetHetAtom(Atom(2), true);
  res_->SetOccupancy(Atom(2), 1.0);
  res_->SetTempFactor(Atom(2), 9.0);
  EXPECT_EQ(res_->GetNumAtoms(), 1);
  EXPECT_EQ(res_->GetSerNum(Atom(2)), 0);
  EXPECT_EQ(res_->GetSerNum(Atom(1)), 5);
  EXPECT_EQ(Atom(2)->GetResidue(), nullptr);
}

// Re-adding a listed atom keeps its existing values (serial 3 here). Adding it to another residue
// moves it there instead of listing it twice.
TEST_F(ResidueTest, AnAtomIsListedOnce) {
  res_->AddAtom(Atom(1));
  res_->SetSerNum(Atom(1), 3);
  res_->AddAtom(Atom(1));  // already listed: kept as it is
  EXPECT_EQ(res_->GetNumAtoms(), 1);
  EXPECT_EQ(res_->GetSerNum(Atom(1)), 3);
  // Joining another residue leaves the first.
  QvResidue* other = mol_->NewResidue();
  other->AddAtom(Atom(1));
  EXPECT_EQ(res_->GetNumAtoms(), 0);
  EXPECT_EQ(other->GetNumAtoms(), 1);
  EXPECT_EQ(Atom(1)->GetResidue(), other);
  // Deleting the atom then leaves no residue pointing at it.
  mol_->DeleteAtom(1);
  EXPECT_EQ(other->GetNumAtoms(), 0);
}

// RemoveAtomsIf drops every atom the predicate matches in one pass. The survivors 2 and 4 must
// keep the values set for them: serial i, name "Ni", het only for 4, occupancy 0.5*i and B-factor
// 3*i.
TEST_F(ResidueTest, RemoveAtomsIfKeepsListsParallel) {
  // Atoms 1..4 with distinct values; 1 and 3 go in one pass.
  for (int i = 1; i <= 4; ++i) {
    res_->AddAtom(Atom(i));
    res_->SetSerNum(Atom(i), i);
    res_->SetResAtomName(Atom(i), "N" + std::to_string(i));
    res_->SetHetAtom(Atom(i), i == 4);
    res_->SetOccupancy(Atom(i), 0.5 * i);
    res_->SetTempFactor(Atom(i), 3.0 * i);
  }
  // The predicate captures this so it can call the fixture's Atom helper.
  res_->RemoveAtomsIf([this](const QvAtom* a) { return a == Atom(1) || a == Atom(3); });
  EXPECT_EQ(Atom(1)->GetResidue(), nullptr);
  EXPECT_EQ(Atom(3)->GetResidue(), nullptr);
  ASSERT_EQ(res_->GetAtoms(), (std::vector<QvAtom*>{Atom(2), Atom(4)}));
  for (int i : {2, 4}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Atom(i)->GetResidue(), res_);
    EXPECT_EQ(res_->GetSerNum(Atom(i)), i);
    EXPECT_EQ(res_->GetResAtomName(Atom(i)), "N" + std::to_string(i));
    EXPECT_EQ(res_->IsHetAtom(Atom(i)), i == 4);
    EXPECT_EQ(res_->GetOccupancy(Atom(i)), 0.5 * i);
    EXPECT_EQ(res_->GetTempFactor(Atom(i)), 3.0 * i);
  }
}

// Atoms are matched on their own names, case-sensitively, and the first atom in listing order
// wins. The per-residue atom name set with SetResAtomName is never searched.
TEST_F(ResidueTest, AtomOfNameUsesTheAtomsOwnName) {
  Atom(1)->SetName("N");
  Atom(2)->SetName("CA");
  Atom(3)->SetName("CA");
  for (int i = 1; i <= 3; ++i) res_->AddAtom(Atom(i));
  res_->SetResAtomName(Atom(1), "CB");
  EXPECT_EQ(res_->GetAtomOfName("CA"), Atom(2));  // the first of two
  EXPECT_EQ(res_->GetAtomOfName("N"), Atom(1));
  EXPECT_EQ(res_->GetAtomOfName("CB"), nullptr);  // residue atom names are not used
  EXPECT_EQ(res_->GetAtomOfName("ca"), nullptr);
}

// The walk follows insertion order (atom 3 before atom 1), not atom index. BeginAtom starts pos,
// NextAtom advances it, and a null return ends the loop.
TEST_F(ResidueTest, PositionalWalk) {
  res_->AddAtom(Atom(3));
  res_->AddAtom(Atom(1));
  std::vector<QvAtom*> seen;
  int pos = 0;
  for (QvAtom* a = res_->BeginAtom(pos); a; a = res_->NextAtom(pos)) seen.push_back(a);
  EXPECT_EQ(seen, (std::vector<QvAtom*>{Atom(3), Atom(1)}));
}

// Clear resets every field: the owning molecule, the index, attached data and flags as well as the
// blank values. It also unlinks each listed atom.
TEST_F(ResidueTest, ClearResetsEverything) {
  res_->SetResName("ALA");
  res_->SetResNum(7);
  res_->SetAltLoc('B');
  res_->SetICode('A');
  res_->SetSecStruct("H");
  res_->SetChain(mol_->NewChain());
  res_->AddAtom(Atom(1));
  res_->SetData(new QvPairData("SUBST_ID", "1"));
  res_->SetFlag(0x4);
  res_->Clear();
  EXPECT_EQ(res_->GetMol(), nullptr);
  EXPECT_EQ(res_->GetIdx(), 0);
  ExpectBlankResidue(*res_);
  EXPECT_FALSE(res_->HasData("SUBST_ID"));
  EXPECT_EQ(res_->GetFlag(), 0u);
  EXPECT_EQ(Atom(1)->GetResidue(), nullptr);  // no link back to an empty residue
}

// The copy takes every field and the same atom pointers, so a caller can remap them. Attached data
// is duplicated as separate objects, as the differing GetData pointers show.
TEST_F(ResidueTest, CopyCopiesEveryField) {
  res_->SetResName("SER");
  res_->SetResNum(12);
  res_->SetAltLoc('B');
  res_->SetICode('C');
  res_->SetSecStruct("S");
  res_->AddAtom(Atom(2));
  res_->SetOccupancy(Atom(2), 0.5);
  res_->SetData(new QvPairData("SUBST_ID", "4"));
  QvResidue copy(*res_);
  EXPECT_EQ(copy.GetResName(), "SER");
  EXPECT_EQ(copy.GetResNum(), 12);
  EXPECT_EQ(copy.GetAltLoc(), 'B');
  EXPECT_EQ(copy.GetICode(), 'C');
  EXPECT_EQ(copy.GetSecStruct(), "S");
  EXPECT_EQ(copy.GetMol(), mol_.get());
  EXPECT_EQ(copy.GetAtoms(), res_->GetAtoms());  // pointers, for remapping
  EXPECT_EQ(copy.GetOccupancy(Atom(2)), 0.5);
  ASSERT_NE(GetPairValue(copy, "SUBST_ID"), nullptr);
  EXPECT_NE(copy.GetData("SUBST_ID"), res_->GetData("SUBST_ID"));
  // The copy's end leaves the original's members alone.
  {
    QvResidue scoped(*res_);
  }
  EXPECT_EQ(Atom(2)->GetResidue(), res_);
}

// The residue dies before its atoms. Its destructor must clear each atom's back link; otherwise
// GetResName on the atom, which reads through that link, would touch a freed residue.
TEST(Residue, DestroyedResidueReleasesItsAtoms) {
  QvAtom a, b;
  a.SetName("N");
  {
    QvResidue r;
    r.SetResName("GLY");
    r.AddAtom(&a);
    r.AddAtom(&b);
    EXPECT_EQ(a.GetResName(), "GLY");
  }
  EXPECT_EQ(a.GetResidue(), nullptr);
  EXPECT_EQ(b.GetResidue(), nullptr);
  EXPECT_EQ(a.GetResName(), "");
}

// The reverse order: an atom destroyed first must take itself out of the residue's list.
TEST(Residue, DestroyedAtomLeavesItsResidue) {
  QvResidue r;
  {
    QvAtom a;
    r.AddAtom(&a);
    EXPECT_EQ(r.GetNumAtoms(), 1);
  }
  EXPECT_EQ(r.GetNumAtoms(), 0);
}

// The residue templates load once per process; ctest runs each test in a
// process of its own, so this load reads the fixture's empty resdata.txt.
using ResidueWithoutTemplates = qvtest::DataDirTest;

// An empty template file means no residue name is known. ALA then maps to 'X' and the residue does
// not count as a natural amino acid.
TEST_F(ResidueWithoutTemplates, OneLetterIsUnknown) {
  WriteDataFile("resdata.txt", "");
  gResidueData.Init();
  QvResidue r;
  r.SetResName("ALA");
  EXPECT_EQ(r.OneLetter(), 'X');
  EXPECT_FALSE(r.IsNaturalAA());
}

TEST(Residue, NaturalAminoAcidNames) {
  struct Case {
    std::string name;
    bool natural;
  };
  // Only the exact upper-case three-letter names of the twenty amino acids match. Lower or mixed
  // case, padding, short or long names, HOH, MSE and the empty string all fail. The
  // three-character string "AL\0" checks that the full length is compared, not just the text
  // before the NUL.
  const Case cases[] = {
      {"ALA", true},  {"ARG", true},  {"ASP", true},  {"ASN", true},  {"CYS", true},
      {"GLN", true},  {"GLU", true},  {"GLY", true},  {"HIS", true},  {"ILE", true},
      {"LEU", true},  {"LYS", true},  {"MET", true},  {"PHE", true},  {"PRO", true},
      {"SER", true},  {"THR", true},  {"TRP", true},  {"TYR", true},  {"VAL", true},
      {"ala", false}, {"ALA ", false}, {" ALA", false}, {"AL", false}, {"", false},
      {"HOH", false}, {"MSE", false}, {"Ala", false}, {"ALAA", false},
      {std::string("AL\0", 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.name + "'");
    EXPECT_EQ(IsNaturalAA(c.name), c.natural);
  }
}

// ---------------------------------------------------------------- chains

TEST(Chain, IdentifiersOfNewChainsAndOrphans) {
  // A residue with no chain reports the chain ID ' '. A new chain starts with '-', and its indexes
  // run from 1 like residues.
  QvMol mol;
  QvResidue* orphan = mol.NewResidue();
  QvResidue* member = mol.NewResidue();
  EXPECT_EQ(orphan->GetChainID(), ' ');
  QvChain* chain = mol.NewChain();
  EXPECT_EQ(chain->GetChainID(), '-');
  EXPECT_EQ(chain->GetIdx(), 1);
  EXPECT_EQ(chain->GetMol(), &mol);
  chain->AddResidue(member);
  // A member's chain ID is read through its chain, so renaming the chain to 'A' shows at once on
  // the residue.
  EXPECT_EQ(member->GetChainID(), '-');
  chain->SetChainID('A');
  EXPECT_EQ(member->GetChainID(), 'A');
  EXPECT_EQ(mol.NewChain()->GetIdx(), 2);
}

// Residues stay in insertion order and GetResidue is one-based: 0 and one past the end give null,
// and a null residue is never added.
TEST(Chain, ResidueMembership) {
  QvMol mol;
  QvResidue* r1 = mol.NewResidue();
  QvResidue* r2 = mol.NewResidue();
  QvChain* chain = mol.NewChain();
  chain->AddResidue(r2);
  chain->AddResidue(r1);
  chain->AddResidue(nullptr);
  ASSERT_EQ(chain->GetNumRes(), 2);
  EXPECT_EQ(chain->GetResidue(1), r2);
  EXPECT_EQ(chain->GetResidue(2), r1);
  EXPECT_EQ(chain->GetResidue(0), nullptr);
  EXPECT_EQ(chain->GetResidue(3), nullptr);
  std::vector<QvResidue*> seen;
  int pos = 0;
  for (QvResidue* r = chain->BeginResidue(pos); r; r = chain->NextResidue(pos)) seen.push_back(r);
  EXPECT_EQ(seen, (std::vector<QvResidue*>{r2, r1}));

  chain->RemoveResidue(r2);
  EXPECT_EQ(r2->GetChain(), nullptr);
  EXPECT_EQ(chain->GetNumRes(), 1);
  chain->RemoveResidue(r2);  // absent: nothing
  chain->RemoveResidue(nullptr);
  EXPECT_EQ(chain->GetNumRes(), 1);
}

// A destroyed chain clears each member's chain link, so the residue's ID falls back to ' '.
TEST(Chain, DestroyedChainReleasesItsResidues) {
  QvResidue r;
  {
    QvChain c;
    c.SetChainID('B');
    c.AddResidue(&r);
    EXPECT_EQ(r.GetChainID(), 'B');
  }
  EXPECT_EQ(r.GetChain(), nullptr);
  EXPECT_EQ(r.GetChainID(), ' ');
}

// ---------------------------------------------------------------- molecule

TEST(MolResidues, AccessByIndexAndName) {
  // Four residues with a repeated name. GetResOfName returns exact matches in index order, here
  // residues 1 and 3, and no chain exists until NewChain.
  QvMol mol;
  const char* names[] = {"ALA", "HOH", "ALA", "GLY"};
  for (const char* n : names) mol.NewResidue()->SetResName(n);
  EXPECT_EQ(mol.GetNumRes(), 4);
  EXPECT_EQ(mol.GetResidue(0), nullptr);
  EXPECT_EQ(mol.GetResidue(5), nullptr);
  EXPECT_EQ(mol.GetResidue(4)->GetResName(), "GLY");
  std::vector<QvResidue*> alas = mol.GetResOfName("ALA");
  EXPECT_EQ(alas, (std::vector<QvResidue*>{mol.GetResidue(1), mol.GetResidue(3)}));
  EXPECT_TRUE(mol.GetResOfName("ala").empty());
  EXPECT_TRUE(mol.GetResOfName("AL").empty());
  EXPECT_EQ(mol.GetChain(1), nullptr);
  mol.NewChain();
  // Index 2 is out of range for the single chain. With four residues, though, 2 is a valid residue
  // index, so the residue check skips it.
  for (int bad : {0, -1, 2, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(mol.GetChain(bad), nullptr);
    if (bad != 2) {
      EXPECT_EQ(mol.GetResidue(bad), nullptr);
    }
  }
}

// AddResidue puts a new residue into the molecule at the next index (2, after the one created just
// before). It takes the scratch residue's fields and per-atom values and moves the atom listings
// out of scratch.
TEST(MolResidues, AddResidueTakesOverTheMembers) {
  auto mol = qvtest::BuildMol("N C");
  QvResidue scratch;
  scratch.SetResName("GLY");
  scratch.SetResNum(3);
  scratch.AddAtom(mol->GetAtom(1));
  scratch.AddAtom(mol->GetAtom(2));
  scratch.SetSerNum(mol->GetAtom(2), 8);
  mol->NewResidue();
  QvResidue* added = mol->AddResidue(scratch);
  EXPECT_EQ(added->GetIdx(), 2);
  EXPECT_EQ(added->GetMol(), mol.get());
  EXPECT_EQ(added->GetResName(), "GLY");
  EXPECT_EQ(added->GetResNum(), 3);
  EXPECT_EQ(added->GetNumAtoms(), 2);
  EXPECT_EQ(added->GetSerNum(mol->GetAtom(2)), 8);
  EXPECT_EQ(mol->GetAtom(1)->GetResidue(), added);
  EXPECT_EQ(scratch.GetNumAtoms(), 0);
  // Scratch no longer lists any atom, so clearing it leaves atom 2's name reading "GLY" through
  // the added residue.
  scratch.Clear();
  EXPECT_EQ(mol->GetAtom(2)->GetResName(), "GLY");
}

TEST(MolResidues, AddResidueOfACopyLeavesOneListingPerAtom) {
  // A copy of a molecule's residue lists that residue's atoms; adding it
  // moves them to the new residue, so no residue keeps listing an atom that
  // points elsewhere (deleting the atom would leave that listing dangling).
  auto mol = qvtest::BuildMol("N C O");
  QvResidue* first = mol->NewResidue();
  for (int i = 1; i <= 3; ++i) first->AddAtom(mol->GetAtom(i));
  first->SetSerNum(mol->GetAtom(2), 42);
  // The copy lists atoms 1 to 3, but those atoms still link to first.
  QvResidue copy(*first);
  QvResidue* added = mol->AddResidue(copy);
  EXPECT_EQ(first->GetNumAtoms(), 0);
  EXPECT_EQ(copy.GetNumAtoms(), 0);
  ASSERT_EQ(added->GetNumAtoms(), 3);
  EXPECT_EQ(added->GetSerNum(mol->GetAtom(2)), 42);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(mol->GetAtom(i)->GetResidue(), added);
  // DeleteAtom reports success. Afterwards only the added residue held a listing to drop, and
  // first stays empty.
  ASSERT_TRUE(mol->DeleteAtom(2));
  EXPECT_EQ(added->GetNumAtoms(), 2);
  EXPECT_EQ(first->GetNumAtoms(), 0);
}

// Destroy must clear the link of an atom the molecule does not own. The read after the molecule is
// gone would otherwise go through a freed residue.
TEST(MolResidues, DestroyReleasesAtomsItDoesNotOwn) {
  // A free-standing atom listed in a residue of the molecule outlives it and
  // is left without a residue.
  QvAtom loose;
  {
    auto mol = qvtest::BuildMol("N C");
    QvResidue* r = mol->NewResidue();
    r->AddAtom(mol->GetAtom(1));
    r->AddAtom(&loose);
    r->AddAtom(mol->GetAtom(2));
    mol->Destroy();
    EXPECT_EQ(loose.GetResidue(), nullptr);
  }
  EXPECT_EQ(loose.GetResName(), "");
}

// AddChain gives the first chain index 1, copies the ID 'C' and moves the membership: the residue
// now links to the added chain, and scratch lists nothing.
TEST(MolResidues, AddChainTakesOverTheResidues) {
  QvMol mol;
  QvResidue* r = mol.NewResidue();
  QvChain scratch;
  scratch.SetChainID('C');
  scratch.AddResidue(r);
  QvChain* added = mol.AddChain(scratch);
  EXPECT_EQ(added->GetIdx(), 1);
  EXPECT_EQ(added->GetMol(), &mol);
  EXPECT_EQ(added->GetChainID(), 'C');
  EXPECT_EQ(added->GetNumRes(), 1);
  EXPECT_EQ(r->GetChain(), added);
  EXPECT_EQ(scratch.GetNumRes(), 0);
}

TEST(MolResidues, DestroyOrderLeavesNoDanglingLinks) {
  // Residues outlive atoms and chains while a molecule is destroyed; the
  // sanitizers see any use of a freed object here.
  auto mol = qvtest::BuildMol("N C C O", "1-2 2-3 3-4");
  QvResidue* r = mol->NewResidue();
  for (int i = 1; i <= 4; ++i) r->AddAtom(mol->GetAtom(i));
  mol->NewChain()->AddResidue(r);
  mol->Destroy();
  // After Destroy the molecule holds no residues and no chains.
  EXPECT_EQ(mol->GetNumRes(), 0);
  EXPECT_EQ(mol->GetNumChain(), 0);
}

}  // namespace
