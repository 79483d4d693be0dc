// Hybridisation from bond orders and implicit valence from the element
// table, asked lazily through the atom accessors.
#include <gtest/gtest.h>

#include <string>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "support/MolBuilder.h"

namespace {

using qvtest::BuildMol;

// One row of kCommonCases, used by CommonCases and again by the floor check in
// NeverBelowTheExplicitCount. Atoms are element tokens separated by spaces. Bonds are 1-based
// "i-j" pairs with an optional ":order", and the rows use 5 where their names say aromatic. In
// every row the expected hydrogens equal impVal minus the atom's neighbour count, not minus its
// bond-order sum. For example, the phosphonate-like P has impVal 4 and three neighbours, so it
// gets 1 hydrogen even though its P=O brings the order sum to 4.
struct AtomCase {
  const char* name;
  const char* atoms;
  const char* bonds;
  int atom;       // 1-based atom asked about
  short charge;   // formal charge put on that atom
  int hyb;        // expected hybridisation
  int impVal;     // expected implicit valence
  int hydrogens;  // expected ImpHydrogenCount
};

// Expected values are hand-derived chemistry: the number of hydrogens a
// chemist writes for each atom, and sp/sp2/sp3 from its bonds.
const AtomCase kCommonCases[] = {
    {"ethane C", "C C", "1-2", 1, 0, 3, 4, 3},
    {"ethene C", "C C", "1-2:2", 1, 0, 2, 3, 2},
    {"ethyne C", "C C", "1-2:3", 1, 0, 1, 2, 1},
    {"benzene C, aromatic bonds", "C C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5", 3, 0,
     2, 3, 1},
    {"benzene C, Kekule bonds", "C C C C C C", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1", 2, 0, 2, 3, 1},
    {"acetamide N (alpha-beta unsaturated)", "C C O N", "1-2 2-3:2 2-4", 4, 0, 2, 3, 2},
    {"acetamide carbonyl O", "C C O N", "1-2 2-3:2 2-4", 3, 0, 2, 1, 0},
    {"acetate O-", "C C O O", "1-2 2-3:2 2-4", 4, -1, 2, 1, 0},
    {"acetic acid OH", "C C O O", "1-2 2-3:2 2-4", 4, 0, 3, 2, 1},
    {"ammonium", "N", "", 1, 1, 3, 4, 4},
    {"methylammonium N", "C N", "1-2", 2, 1, 3, 4, 3},
    {"methylamine N", "C N", "1-2", 2, 0, 3, 3, 2},
    {"water", "O", "", 1, 0, 3, 2, 2},
    {"hydroxide", "O", "", 1, -1, 3, 1, 1},
    {"hydronium", "O", "", 1, 1, 3, 3, 3},
    {"acetonitrile C", "C C N", "1-2 2-3:3", 2, 0, 1, 2, 0},
    {"acetonitrile N", "C C N", "1-2 2-3:3", 3, 0, 1, 1, 0},
    {"carbon dioxide C", "O C O", "1-2:2 2-3:2", 2, 0, 1, 2, 0},
    {"azide terminal N", "C N N N", "1-2 2-3:2 3-4:2", 4, 0, 1, 1, 0},
    {"azide middle N", "C N N N", "1-2 2-3:2 3-4:2", 3, 0, 1, 2, 0},
    {"azide first N", "C N N N", "1-2 2-3:2 3-4:2", 2, 0, 2, 2, 0},
    {"imine N-H", "C N", "1-2:2", 2, 0, 2, 2, 1},
    {"nitro N+ (charged form)", "C N O O", "1-2 2-3:2 2-4", 2, 1, 2, 3, 0},
    {"nitro O- (charged form)", "C N O O", "1-2 2-3:2 2-4", 4, -1, 2, 1, 0},
    {"nitro O on N(=O) (neutral single)", "C N O O", "1-2 2-3:2 2-4", 4, 0, 2, 1, 0},
    {"N-oxide-like O on a saturated N", "C N O C", "1-2 2-3 2-4", 3, 0, 3, 2, 1},
    {"pyridine N, aromatic bonds", "N C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5", 1, 0,
     2, 2, 0},
    {"pyridine N, Kekule bonds", "N C C C C C", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1", 1, 0, 2, 2, 0},
    {"furan O, aromatic bonds", "O C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-1:5", 1, 0, 3, 2, 0},
    {"thiophene S, aromatic bonds", "S C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-1:5", 1, 0, 3, 2, 0},
    {"dimethyl sulfoxide S", "C S O C", "1-2 2-3:2 2-4", 2, 0, 2, 3, 0},
    {"dimethyl sulfone S", "C S O O C", "1-2 2-3:2 2-4:2 2-5", 2, 0, 3, 4, 0},
    {"S with two double bonds and three bonds", "S O O O", "1-2:2 1-3:2 1-4", 1, 0, 3, 4, 1},
    {"thioketone S", "C C S", "1-2 2-3:2", 3, 0, 2, 1, 0},
    {"methanethiol S", "C S", "1-2", 2, 0, 3, 2, 1},
    {"phosphate P", "P O O O O", "1-2:2 1-3 1-4 1-5", 1, 0, 3, 4, 0},
    {"phosphonate-like P, three bonds and P=O", "C P O C", "1-2 2-3:2 2-4", 2, 0, 3, 4, 1},
    {"phosphine P", "P", "", 1, 0, 3, 3, 3},
    {"phosphaalkene P", "C P", "1-2:2", 2, 0, 2, 2, 1},
    {"silane Si", "Si", "", 1, 0, 3, 4, 4},
    {"borane B", "B", "", 1, 0, 3, 3, 3},
    {"hydrogen chloride Cl", "Cl", "", 1, 0, 3, 1, 1},
    {"chloride", "Cl", "", 1, -1, 3, 0, 0},
    {"sodium cation", "Na", "", 1, 1, 3, 0, 0},
    {"methyl anion", "C", "", 1, -1, 3, 3, 3},
    {"methyl cation", "C", "", 1, 1, 3, 3, 3},
    {"lone selenium keeps its 0 bonds", "Se", "", 1, 0, 3, 0, 0},
    {"iron with two ligands", "Fe Cl Cl", "1-2 1-3", 1, 0, 3, 2, 0},
    {"carbon with four bonds", "C C C C C", "1-2 1-3 1-4 1-5", 1, 0, 3, 4, 0},
    {"aniline N (aromatic neighbour)", "N C C C C C C", "1-2 2-3:5 3-4:5 4-5:5 5-6:5 6-7:5 7-2:5",
     1, 0, 2, 3, 2},
    {"N-methylpyrrole N, three aromatic-ring bonds", "N C C C C C",
     "1-2:5 2-3:5 3-4:5 4-5:5 5-1:5 1-6", 1, 0, 2, 3, 0},
    {"pyrylium O+, aromatic bonds", "O C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5", 1, 1, 2,
     2, 0},
    {"terminal O on an aromatic bond", "C O", "1-2:5", 2, 0, 2, 1, 0},
    {"thiophene S with a methyl: three bonds", "S C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-1:5 1-6",
     1, 0, 2, 3, 0},
    {"diazene terminal N (neighbour's orders sum to 3)", "C N N", "1-2 2-3:2", 3, 0, 2, 2, 1},
    {"nitro N written with two double bonds", "C N O O", "1-2 2-3:2 2-4:2", 2, 0, 2, 3, 0},
    {"S with two double bonds and two bonds", "C S O", "1-2:2 2-3:2", 2, 0, 1, 2, 0},
    {"phosphaalkene P with two bonds", "C P C", "1-2:2 2-3", 2, 0, 2, 2, 0},
};

// Each row builds a fresh molecule, so no perception flag set by an earlier row can carry its
// values into the next one.
TEST(Hybridization, CommonCases) {
  for (const AtomCase& c : kCommonCases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    QvAtom* a = mol->GetAtom(c.atom);
    // Stops the row here, rather than crashing on a null atom, when the index does not name an
    // atom.
    ASSERT_NE(a, nullptr);
    // The charge goes on before the first accessor call. As AnsweredLazilyAndOnce shows, perceived
    // values are not recomputed afterwards, so a charge set later would not reach the
    // hybridisation or the implicit valence.
    a->SetFormalCharge(c.charge);
    EXPECT_EQ(a->GetHyb(), c.hyb);
    EXPECT_EQ(a->GetImpVal(), c.impVal);
    EXPECT_EQ(a->ImpHydrogenCount(), c.hydrogens);
  }
}

// Implicit valence row by row, with the hybridisation fixed by hand so every
// (element, hybridisation, charge, bonds) combination of the table is
// reached. Expected values are the table's own numbers, each also the usual
// count of connections for that kind of atom.
TEST(ImplicitValence, ElementTableWithGivenHybridisation) {
  // Rows for the element table, where the hybridisation is set by hand instead of perceived. This
  // separates the table lookup from the bond-order rules that CommonCases exercises.
  struct Case {
    const char* name;
    const char* atoms;
    const char* bonds;
    int hyb;      // put on atom 1
    short charge; // put on atom 1
    int impVal;   // expected for atom 1
  };
  // Ring membership and bond count both change some answers. An sp2 N with aromatic bonds gets 2
  // inside a six-ring but 3 in an open chain. As with five bonds gets 5 where a bare As gets 3,
  // because the result never drops below the bond count.
  const Case cases[] = {
      {"H", "H", "", 3, 0, 1},
      {"H+", "H", "", 3, 1, 0},
      {"H-", "H", "", 3, -1, 0},
      {"H with charge +2 is not singly charged", "H", "", 3, 2, 1},
      {"Li", "3", "", 3, 0, 1},
      {"Na+", "Na", "", 3, 1, 0},
      {"K", "K", "", 3, 0, 1},
      {"F", "F", "", 3, 0, 1},
      {"Br", "Br", "", 3, 0, 1},
      {"I-", "I", "", 3, -1, 0},
      {"B, whatever the hybridisation", "B", "", 2, 0, 3},
      {"As", "33", "", 1, 0, 3},
      {"As with five bonds keeps them", "33 C C C C C", "1-2 1-3 1-4 1-5 1-6", 3, 0, 5},
      {"C sp3", "C", "", 3, 0, 4},
      {"C sp3 cation", "C", "", 3, 1, 3},
      {"C sp3 anion", "C", "", 3, -1, 3},
      {"C sp2", "C", "", 2, 0, 3},
      {"C sp2 cation", "C", "", 2, 1, 3},
      {"C sp2 anion", "C", "", 2, -1, 2},
      {"C sp", "C", "", 1, 0, 2},
      {"C sp anion", "C", "", 1, -1, 1},
      {"C hybridisation 0, no bonds", "C", "", 0, 0, 0},
      {"C hybridisation 0 keeps its bonds", "C C C", "1-2 1-3", 0, 0, 2},
      {"N sp3 cation", "N", "", 3, 1, 4},
      {"N sp3 anion", "N", "", 3, -1, 2},
      {"N sp3 with four bonds", "N C C C C", "1-2 1-3 1-4 1-5", 3, 0, 4},
      {"N sp3", "N C", "1-2", 3, 0, 3},
      {"N sp2 with a double bond", "N C", "1-2:2", 2, 0, 2},
      {"N sp2 cation with a double bond", "N C", "1-2:2", 2, 1, 3},
      {"N sp2 with three bonds", "N C C C", "1-2:2 1-3 1-4", 2, 0, 3},
      {"N sp2, single bonds only", "N C", "1-2", 2, 0, 3},
      {"N sp2, aromatic bonds outside a ring", "C N C", "1-2:5 2-3:5", 2, 0, 3},
      {"N sp2, aromatic bonds in a ring", "N C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5",
       2, 0, 2},
      {"N sp, no bonds", "N", "", 1, 0, 1},
      {"N sp, one bond", "N C", "1-2:3", 1, 0, 1},
      {"N sp, two bonds", "N C C", "1-2:2 1-3:2", 1, 0, 2},
      {"N hybridisation 0", "N C C", "1-2 1-3", 0, 0, 2},
      {"O sp3 cation", "O", "", 3, 1, 3},
      {"O sp3 anion", "O", "", 3, -1, 1},
      {"O sp3", "O", "", 3, 0, 2},
      {"O sp2 cation", "O", "", 2, 1, 2},
      {"O sp2", "O", "", 2, 0, 1},
      {"O sp keeps its bonds", "O C C", "1-2 1-3", 1, 0, 2},
      {"Si sp3", "Si", "", 3, 0, 4},
      {"Si sp", "Si", "", 1, 0, 2},
      {"Si sp2 keeps its bonds", "Si C C C", "1-2:2 1-3 1-4", 2, 0, 3},
      {"P sp3 with four bonds", "P C C C C", "1-2 1-3 1-4 1-5", 3, 0, 4},
      {"P sp3 with a double bond", "P O", "1-2:2", 3, 0, 4},
      {"P sp3, single bonds", "P C", "1-2", 3, 0, 3},
      {"P sp2", "P", "", 2, 0, 2},
      {"P sp keeps its bonds", "P C C", "1-2 1-3", 1, 0, 2},
      {"S sp3 cation", "S", "", 3, 1, 3},
      {"S sp3 with two bonds", "S C C", "1-2 1-3", 3, 0, 2},
      {"S sp3 with three bonds", "S C C C", "1-2 1-3 1-4", 3, 0, 4},
      {"S sp2 cation", "S", "", 2, 1, 2},
      {"S sp2 with three bonds", "S C C O", "1-2 1-3 1-4:2", 2, 0, 3},
      {"S sp2 with one bond", "S C", "1-2:2", 2, 0, 1},
      {"S sp keeps its bonds", "S C C", "1-2:2 1-3:2", 1, 0, 2},
      {"Se: the bond count", "Se C", "1-2:2", 2, 0, 1},
      {"Fe: the bond count", "Fe Cl Cl Cl", "1-2 1-3 1-4", 3, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    // Without this flag, the first GetImpVal would perceive hybridisation, since the implicit
    // valence asks for it, and would overwrite the values set by hand below.
    mol->SetFlag(QV_MOL_HYBRIDIZATION);  // keep the hybridisations given here
    // Every atom starts at sp3, so none is left unset. Atom 1 is then overridden with the row's
    // own value.
    for (int i = 1; i <= mol->GetNumAtom(); ++i) mol->GetAtom(i)->SetHyb(3);
    QvAtom* a = mol->GetAtom(1);
    a->SetHyb(c.hyb);
    a->SetFormalCharge(c.charge);
    // Only atom 1 is checked. The other atoms exist just to supply the bonds that the "keeps its
    // bonds" rows count.
    EXPECT_EQ(a->GetImpVal(), c.impVal);
  }
}

// The implicit valence never falls below the explicit neighbour count, which leaves no room for
// hydrogens. For example, a carbon with five single bonds would get 4 from the sp3 table row, but
// the floor raises it to 5, so ImpHydrogenCount is 5 − 5 = 0.
TEST(ImplicitValence, NeverBelowTheExplicitCount) {
  struct Case {
    const char* name;
    const char* atoms;
    const char* bonds;
    int atom;
    int impVal;  // equals the explicit neighbour count
  };
  const Case cases[] = {
      {"five-bonded carbon", "C C C C C C", "1-2 1-3 1-4 1-5 1-6", 1, 5},
      {"bridging hydrogen", "B H B", "1-2 2-3", 2, 2},
      {"fluorine with two bonds", "C F C", "1-2 2-3", 2, 2},
      {"tetrafluoroborate B", "B F F F F", "1-2 1-3 1-4 1-5", 1, 4},
      {"sp2 oxygen with three bonds", "O C C C", "1-2:2 1-3 1-4", 1, 3},
      {"sulfur with six bonds", "S F F F F F F", "1-2 1-3 1-4 1-5 1-6 1-7", 1, 6},
      {"zinc with four bonds", "Zn Cl Cl Cl Cl", "1-2 1-3 1-4 1-5", 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    QvAtom* a = mol->GetAtom(c.atom);
    EXPECT_EQ(a->GetImpVal(), c.impVal);
    // Hydrogens are the implicit valence minus the neighbours, so the floor makes this 0 in every
    // row.
    EXPECT_EQ(a->ImpHydrogenCount(), 0);
  }
  // Every atom of every case obeys the floor.
  for (const AtomCase& c : kCommonCases) {
    // This pass reuses the common rows but checks every atom. It sets no formal charge, so each
    // atom is judged neutral, whatever charge the row itself tests.
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    // The atom index is streamed into the failure message so that a failing atom can be found
    // within its row.
    for (int i = 1; i <= mol->GetNumAtom(); ++i)
      EXPECT_GE(mol->GetAtom(i)->GetImpVal(), mol->GetAtom(i)->GetValence()) << "atom " << i;
  }
}

TEST(ImplicitValence, RadicalsLoseHydrogens) {
  // Doublet: one fewer hydrogen; singlet and triplet carbenes: two fewer.
  const int spins[] = {0, 1, 2, 3};
  // The expectations pair with spins by index. Spin 0 leaves methane's 4 hydrogens. Spin 2 (the
  // doublet) gives 4 − 1 = 3. Spins 1 and 3 both give 4 − 2 = 2.
  const int hydrogens[] = {4, 2, 3, 2};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(spins[i]);
    // A fresh molecule per spin, so the count for one spin is not left over from the previous one.
    auto mol = BuildMol("C");
    mol->GetAtom(1)->SetSpinMultiplicity(spins[i]);
    EXPECT_EQ(mol->GetAtom(1)->ImpHydrogenCount(), hydrogens[i]);
  }
  auto oxygen = BuildMol("C O", "1-2");  // methoxy radical: 2 - 1 - 1 = 0
  oxygen->GetAtom(2)->SetSpinMultiplicity(2);
  EXPECT_EQ(oxygen->GetAtom(2)->ImpHydrogenCount(), 0);
  oxygen->GetAtom(2)->SetSpinMultiplicity(3);  // never below 0
  EXPECT_EQ(oxygen->GetAtom(2)->ImpHydrogenCount(), 0);
}

// Building a molecule perceives nothing. Each property is perceived on first request, and each has
// its own flag.
TEST(Hybridization, AnsweredLazilyAndOnce) {
  auto mol = BuildMol("C C O", "1-2 2-3:2");
  EXPECT_FALSE(mol->HasFlag(QV_MOL_HYBRIDIZATION));
  EXPECT_FALSE(mol->HasFlag(QV_MOL_IMPLICIT_VALENCE));
  // The element tests ask through GetHyb.
  EXPECT_TRUE(mol->GetAtom(2)->IsSp2Carbon());
  EXPECT_TRUE(mol->HasFlag(QV_MOL_HYBRIDIZATION));
  EXPECT_FALSE(mol->HasFlag(QV_MOL_IMPLICIT_VALENCE));
  EXPECT_TRUE(mol->GetAtom(1)->IsSp3Carbon());
  EXPECT_TRUE(mol->GetAtom(3)->IsSp2Oxygen());
  EXPECT_FALSE(mol->GetAtom(3)->IsSp3Oxygen());

  // ImpHydrogenCount asks for the implicit valence, which asks for nothing
  // already known.
  EXPECT_EQ(mol->GetAtom(2)->ImpHydrogenCount(), 1);
  EXPECT_TRUE(mol->HasFlag(QV_MOL_IMPLICIT_VALENCE));

  // A perceived molecule is not perceived again.
  mol->GetAtom(1)->SetHyb(1);
  mol->GetAtom(1)->SetImpVal(7);
  mol->PerceiveHybridization();
  mol->PerceiveImplicitValence();
  EXPECT_EQ(mol->GetAtom(1)->GetHyb(), 1);
  EXPECT_EQ(mol->GetAtom(1)->GetImpVal(), 7);
}

// The implicit valence needs the hybridisation, so asking for it first sets the hybridisation flag
// as well.
TEST(ImplicitValence, AskingFirstPerceivesHybridizationToo) {
  auto mol = BuildMol("C C", "1-2:3");
  // Ethyne C is sp: 2 from the table, minus one neighbour, leaves one hydrogen.
  EXPECT_EQ(mol->GetAtom(1)->GetImpVal(), 2);
  EXPECT_TRUE(mol->HasFlag(QV_MOL_HYBRIDIZATION));
  // Ethyne C1 has a single neighbour yet is not terminal, while both HCl atoms are. These
  // expectations match a count that treats ethyne's implicit hydrogen as a further connection.
  EXPECT_TRUE(mol->GetAtom(1)->IsTerAtom() == false);
  auto hcl = BuildMol("H Cl", "1-2");
  EXPECT_TRUE(hcl->GetAtom(1)->IsTerAtom());
  EXPECT_TRUE(hcl->GetAtom(2)->IsTerAtom());
}

TEST(Hybridization, ElementTestsCoverEachElement) {
  struct Case {
    const char* name;
    const char* atoms;
    const char* bonds;
    int atom;
    // A pointer to a parameterless QvAtom member, so that one loop can drive every element test.
    bool (QvAtom::*test)();
  };
  const Case cases[] = {
      {"sp3 N", "C N", "1-2", 2, &QvAtom::IsSp3Nitrogen},
      {"sp2 N", "C N", "1-2:2", 2, &QvAtom::IsSp2Nitrogen},
      {"sp1 N", "C N", "1-2:3", 2, &QvAtom::IsSp1Nitrogen},
      {"sp3 S", "C S", "1-2", 2, &QvAtom::IsSp3Sulfur},
      {"sp2 S", "C S", "1-2:2", 2, &QvAtom::IsSp2Sulfur},
      {"sp2 Se", "C Se", "1-2:2", 2, &QvAtom::IsSp2Selenium},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    // The parentheses are required: ->* binds more loosely than the call, so without them the
    // expression would not call the member function.
    EXPECT_TRUE((mol->GetAtom(c.atom)->*c.test)());
    // Atom 1 is carbon in every row, so each test must also reject the wrong element.
    EXPECT_FALSE((mol->GetAtom(1)->*c.test)());  // the carbon never passes
  }
}

// A QvAtom with no owning molecule reports 0 for all three values and fails the sp3 test, even
// though its atomic number is set to carbon.
TEST(Hybridization, FreeStandingAtomIsNotPerceived) {
  QvAtom atom;
  atom.SetAtomicNum(6);
  EXPECT_EQ(atom.GetHyb(), 0);
  EXPECT_EQ(atom.GetImpVal(), 0);
  EXPECT_EQ(atom.ImpHydrogenCount(), 0);
  EXPECT_FALSE(atom.IsSp3Carbon());
}

// None of the three odd bonds counts as double, triple or aromatic. The carbon is therefore sp3,
// with an implicit valence of 4 and three neighbours, which gives 4 − 3 = 1 hydrogen.
TEST(Hybridization, UnusualBondOrdersCountAsSingle) {
  // Orders 0, 4 and -1 are stored unchanged; the rules see neither a double,
  // a triple nor an aromatic bond.
  auto mol = BuildMol("C C C C", "1-2:0 1-3:4 1-4:-1");
  EXPECT_EQ(mol->GetAtom(1)->GetHyb(), 3);
  EXPECT_EQ(mol->GetAtom(1)->GetImpVal(), 4);
  EXPECT_EQ(mol->GetAtom(1)->ImpHydrogenCount(), 1);
}

// HasAlphaBetaUnsat(flag) asks whether a neighbour carries unsaturation. When the flag is false, a
// P or S neighbour ends the search with false. The order of the bond list decides which neighbour
// is reached first.
TEST(AlphaBetaUnsat, PhosphorusAndSulfurStopTheSearchUnlessIncluded) {
  struct Case {
    const char* name;
    const char* atoms;
    const char* bonds;
    // Expected answers with P and S included, and with them excluded.
    bool withPS, withoutPS;
  };
  // The nitrogen is atom 1 in each.
  const Case cases[] = {
      {"amide", "N C O", "1-2 2-3:2", true, true},
      {"amine", "N C C", "1-2 2-3", false, false},
      {"sulfonamide", "N S O O", "1-2 2-3:2 2-4:2", true, false},
      {"phosphoramide", "N P O", "1-2 2-3:2", true, false},
      // The S neighbour comes first and ends the search before the carbonyl.
      {"S first, then carbonyl", "N S C O", "1-2 1-3 3-4:2", true, false},
      {"carbonyl first, then S", "N C O S", "1-2 2-3:2 1-4", true, true},
      {"the double bond back to the atom itself", "N C", "1-2:2", false, false},
      {"aromatic neighbour", "N C C", "1-2 2-3:5", true, true},
  };
  // Both flag values are asked on the same molecule. Because the answers differ in some rows, the
  // result depends on the argument and is not stored on the atom after the first call.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    // "The double bond back to the atom itself" gives false: N=C is the only unsaturation, and a
    // bond to the asking atom does not count. An aromatic bond on a neighbour counts as
    // unsaturation.
    EXPECT_EQ(mol->GetAtom(1)->HasAlphaBetaUnsat(true), c.withPS);
    EXPECT_EQ(mol->GetAtom(1)->HasAlphaBetaUnsat(false), c.withoutPS);
  }
}

}  // namespace
