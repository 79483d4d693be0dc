// The SMARTS-based internal typer: the rule file, and the types, charges and
// bond orders the built-in rules give molecules whose bonds are known.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DataDirFixture.h"
#include "core/QvMol.h"
#include "data/QvData.h"
#include "support/FixtureText.h"
#include "support/LogCapture.h"
#include "support/MolBuilder.h"

namespace {

using TyperFileTest = qvtest::DataDirTest;

TEST_F(TyperFileTest, GroupsOneLineRulesAndRejectedLines) {
  WriteDataFile("types.txt",
                "# comment\n"
                "[#6] X.c\n"
                "[#8] X.o -\n"
                "\n"
                "FGROUP G [#6]~[#8]\n"
                "CENTER G.c 1\n"
                "BNDATM GB 2 G.o -1\n"
                "END\n"
                "lonely\n"
                "CENTER C.2\n"      // wrong count: a one-line rule whose SMARTS never compiles
                "FGROUP H [#1]\n");  // never closed: not a rule
  QvIntTyper typer;
  qvtest::LogCapture log;
  EXPECT_EQ(typer.GetNumRules(), 4);
  // The single token is refused; "CENTER" is handed to the SMARTS parser,
  // which reports it.
  const std::string warning =
      qvtest::WarningBlock("ParseLine", "Unable to parse fgroup.txt, LINE:\nlonely");
  EXPECT_EQ(log.str().substr(0, warning.size()), warning);
  EXPECT_NE(log.str().find("SMARTS Error:\nCENTER"), std::string::npos);

  // C-O: the group sets the centre, its bond and its partner last. The
  // molecule counts as typed, so no query types it again with the built-in
  // rules.
  auto mol = qvtest::BuildMol("C O", "1-2");
  mol->SetFlag(QV_MOL_INTERNAL_TYPES);
  typer.AssignIntType(*mol);
  EXPECT_EQ(mol->GetAtom(1)->GetType(), "G.c");
  EXPECT_EQ(mol->GetAtom(1)->GetFormalCharge(), 1);
  EXPECT_EQ(mol->GetAtom(2)->GetType(), "G.o");
  EXPECT_EQ(mol->GetAtom(2)->GetFormalCharge(), -1);
  EXPECT_EQ(mol->GetBond(1)->GetType(), "GB");
  EXPECT_EQ(mol->GetBond(1)->GetBO(), 2);

  // A lone oxygen: only "[#8] X.o -", whose "-" keeps the charge.
  auto oxygen = qvtest::BuildMol("O");
  oxygen->SetFlag(QV_MOL_INTERNAL_TYPES);
  oxygen->GetAtom(1)->SetFormalCharge(3);
  typer.AssignIntType(*oxygen);
  EXPECT_EQ(oxygen->GetAtom(1)->GetType(), "X.o");
  EXPECT_EQ(oxygen->GetAtom(1)->GetFormalCharge(), 3);
}

TEST(IntTyper, BuiltInRulesLoad) { EXPECT_EQ(gIntTyper.GetNumRules(), 40 + 17); }

// One molecule, typed lazily through its first type query, against types,
// charges and bonds worked out by hand from the rules.
struct GroupCase {
  const char* name;
  const char* atoms;    // MolBuilder atoms, coordinates where lengths decide
  const char* bonds;    // MolBuilder bonds with the orders a file gives
  const char* charges;  // "i:q" formal charges as the file gives them
  const char* types;    // expected type of every atom
  const char* finalCharges;  // expected formal charge of every atom
  const char* bondTypes;     // expected "type:order" of every bond
};

void SetCharges(QvMol& mol, const std::string& text) {
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    const size_t colon = token.find(':');
    mol.GetAtom(std::stoi(token.substr(0, colon)))->SetFormalCharge(std::stoi(token.substr(colon + 1)));
  }
}

using qvtest::SplitWords;

TEST(IntTyper, FunctionalGroupsAndElementTypes) {
  const GroupCase cases[] = {
      {"nitrile", "C C N", "1-2 2-3:3", "", "C.3 C.CN N.CN", "0 0 0", "SB:1 TB.CN:3"},
      {"alkyne", "C C C", "1-2 2-3:3", "", "C.3 C.1 C.1", "0 0 0", "SB:1 TB:3"},
      // A neutral azide and diazo group: the outer nitrogen (carbon) is uncharged.
      {"azide", "C N N N", "1-2 2-3:2 3-4:2", "3:1 4:-1", "C.3 N.NNN N+.NNN N-.NNN", "0 0 1 -1",
       "SB:1 DB.NNN:2 DB.NNN:2"},
      {"diazo", "C C N N", "1-2 2-3:2 3-4:2", "3:1 4:-1", "C.3 C.CNN N+.CNN N-.CNN", "0 0 1 -1",
       "SB:1 DB.CNN:2 DB.CNN:2"},
      // Acetate as a file may give it: the shorter C-O (atom 3) drawn single
      // and charged; the shorter bond takes the double-bond entry.
      {"acetate", "C@0,0,0 C@1.52,0,0 O@2.14,1.08,0 O@2.14,-1.13,0", "1-2 2-3 2-4:2", "3:-1",
       "C.3 C.CO2 O.CO2 O.CO2", "0 0 0 -1", "SB:1 DB.AR.CO2:2 SB.AR.CO2:1"},
      // Without explicit hydrogens an acid reads as its carboxylate.
      {"acetic acid", "C@0,0,0 C@1.52,0,0 O@2.14,1.08,0 O@2.14,-1.13,0", "1-2 2-3:2 2-4", "",
       "C.3 C.CO2 O.CO2 O.CO2", "0 0 0 -1", "SB:1 DB.AR.CO2:2 SB.AR.CO2:1"},
      {"acid with its hydrogen", "C C O O H", "1-2 2-3:2 2-4 4-5", "", "C.3 C.2 O.2 O.3 H",
       "0 0 0 0 0", "SB:1 DB:2 SB:1 SB:1"},
      {"nitro", "C@0,0,0 N@1.47,0,0 O@2.1,1.05,0 O@2.1,-1.1,0", "1-2 2-3 2-4:2", "2:1 3:-1",
       "C.3 N.NO2 O.NO2 O.NO2", "0 1 0 -1", "SB:1 DB.AR.NO2:2 SB.AR.NO2:1"},
      {"nitroso", "C N O", "1-2 2-3:2", "", "C.3 N.NO O.NO", "0 0 0", "SB:1 DB.NO:2"},
      {"sulfonamide", "C S O O N", "1-2 2-3:2 2-4:2 2-5", "", "C.3 S.SO2 O.SO2 O.SO2 N.Sam",
       "0 0 0 0 0", "SB:1 DB.SO2:2 DB.SO2:2 SB.AM.Pam:1"},
      {"sulfoxide", "C S O C", "1-2 2-3:2 2-4", "", "C.3 S.SO O.SO C.3", "0 0 0 0",
       "SB:1 DB.SO:2 SB:1"},
      {"sulfate", "C@-2,-2,-1 O@-1,-1,-0.5 S@0,0,0 O@1.45,0,0 O@0,1.47,0 O@0,0,1.50",
       "1-2 2-3 3-4:2 3-5:2 3-6", "6:-1", "C.3 O.3 S.SO3 O.SO3 O.SO3 O.SO3", "0 0 0 0 0 -1",
       "SB:1 SB:1 DB.AR.SO3:2 DB.AR.SO3:2 SB.AR.SO3:1"},
      // Methyl phosphate: the shortest P-O (atom 6, drawn single) becomes the
      // double bond, the other two are the charged oxygens.
      {"phosphate", "C@-2,-2,-1 O@-1,-1,-0.5 P@0,0,0 O@1.53,0,0 O@0,1.55,0 O@0,0,1.49",
       "1-2 2-3 3-4:2 3-5 3-6", "5:-1 6:-1", "C.3 O.3 P.PO3 O.PO3 O.PO3 O.PO3", "0 0 0 -1 -1 0",
       "SB:1 SB:1 SB.AR.PO3:1 SB.AR.PO3:1 DB.AR.PO3:2"},
      {"phosphine oxide", "C P O C C", "1-2 2-3:2 2-4 2-5", "", "C.3 P.PO O.PO C.3 C.3",
       "0 0 0 0 0", "SB:1 DB.PO:2 SB:1 SB:1"},
      // An arginine-like guanidinium: the shortest C-N (atom 5) takes the
      // double bond and the charge, whichever bond the file drew double.
      {"guanidinium", "C@-2.1,1.2,0 N@-0.68,1.178,0 C@0,0,0 N@-0.67,-1.16,0 N@1.32,0,0",
       "1-2 2-3 3-4:2 3-5", "4:1", "C.3 N.Ng+ C.Ng+ N.Ng+ N.Ng+", "0 0 0 0 1",
       "SB:1 SB.AR.Ng+:1 SB.AR.Ng+:1 DB.AR.Ng+:2"},
      {"amidinium", "C@-1.5,0,0 C@0,0,0 N@0.66,1.18,0 N@0.66,-1.15,0", "1-2 2-3:2 2-4", "3:1",
       "C.3 C.Ng+ N.Ng+ N.Ng+", "0 0 0 1", "SB:1 SB.AR.Ng+:1 DB.AR.Ng+:2"},
      {"neutral amidine", "C C N N", "1-2 2-3:2 2-4", "", "C.3 C.2 N.2 N.3", "0 0 0 0",
       "SB:1 DB:2 SB:1"},
      {"amide", "C C O N", "1-2 2-3:2 2-4", "", "C.3 C.2 O.2 N.am", "0 0 0 0", "SB:1 DB:2 AM:1"},
      {"ester", "C C O O C", "1-2 2-3:2 2-4 4-5", "", "C.3 C.2 O.2 O.3 C.3", "0 0 0 0 0",
       "SB:1 DB:2 SB:1 SB:1"},
      {"ammonium", "C N", "1-2", "2:1", "C.3 N.4+", "0 1", "SB:1"},
      {"pyridine", "C C C C C N", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1", "", "C.ar C.ar C.ar C.ar C.ar N.ar",
       "0 0 0 0 0 0", "AR:2 AR:1 AR:2 AR:1 AR:2 AR:1"},
      {"pyrrole", "C C C C N", "1-2:2 2-3 3-4:2 4-5 5-1", "", "C.ar C.ar C.ar C.ar N.ar",
       "0 0 0 0 0", "AR:2 AR:1 AR:2 AR:1 AR:1"},
      {"pyridinium", "C C C C C N", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1", "6:1",
       "C.ar C.ar C.ar C.ar C.ar N+", "0 0 0 0 0 1", "AR:2 AR:1 AR:2 AR:1 AR:2 AR:1"},
      {"pyridine N-oxide", "C C C C C N O", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1 6-7", "6:1 7:-1",
       "C.ar C.ar C.ar C.ar C.ar N.NOx O.NOx", "0 0 0 0 0 1 -1",
       "AR:2 AR:1 AR:2 AR:1 AR:2 AR:1 SB.AR.NOx:1"},
      {"thiophene", "C C C C S", "1-2:2 2-3 3-4:2 4-5 5-1", "", "C.ar C.ar C.ar C.ar S.ar",
       "0 0 0 0 0", "AR:2 AR:1 AR:2 AR:1 AR:1"},
      {"chloride", "Cl", "", "1:-1", "Cl-", "-1", ""},
      {"proton", "H", "", "1:1", "H+", "1", ""},
      {"thiol", "C S", "1-2", "", "C.3 S.3", "0 0", "SB:1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = qvtest::BuildMol(c.atoms, c.bonds);
    SetCharges(*mol, c.charges);
    const auto types = SplitWords(c.types);
    const auto charges = SplitWords(c.finalCharges);
    const auto bonds = SplitWords(c.bondTypes);
    ASSERT_EQ(types.size(), static_cast<size_t>(mol->GetNumAtom()));
    ASSERT_EQ(bonds.size(), static_cast<size_t>(mol->BondCount()));
    for (int i = 1; i <= mol->GetNumAtom(); ++i) {
      EXPECT_EQ(mol->GetAtom(i)->GetType(), types[i - 1]) << "atom " << i;
      EXPECT_EQ(mol->GetAtom(i)->GetFormalCharge(), std::stoi(charges[i - 1])) << "atom " << i;
    }
    for (int i = 1; i <= mol->BondCount(); ++i) {
      QvBond* bond = mol->GetBond(i);
      EXPECT_EQ(bond->GetType() + ":" + std::to_string(bond->GetBO()), bonds[i - 1]) << "bond " << i;
    }
  }
}

TEST(IntTyper, DeuteriumKeepsItsType) {
  auto mol = qvtest::BuildMol("C H", "1-2");
  mol->GetAtom(2)->SetIsotope(2);
  EXPECT_EQ(mol->GetAtom(2)->GetType(), "D");
  EXPECT_EQ(mol->GetAtom(1)->GetType(), "C.3");
}

TEST(IntTyper, TypingRunsOncePerMolecule) {
  auto mol = qvtest::BuildMol("C O", "1-2");
  EXPECT_EQ(mol->GetAtom(2)->GetType(), "O.3");
  mol->GetAtom(2)->SetType("mine");
  EXPECT_EQ(mol->GetAtom(2)->GetType(), "mine");
  EXPECT_TRUE(mol->HasFlag(QV_MOL_INTERNAL_TYPES));
}

}  // namespace

namespace {

TEST(InternalTypes, MoleculesWithoutBondsAreTypedFromTheirCoordinates) {
  // Methanol's heavy atoms and an acetylene, as an XYZ file gives them: no
  // bonds, no connectivity flag. The first type query perceives bonds and
  // orders from the geometry; every bond gets a type.
  auto mol = qvtest::BuildMol("C@0,0,0 O@1.43,0,0 C@5,0,0 C@6.20,0,0", "", false);
  EXPECT_EQ(mol->GetAtom(1)->GetType(), "C.3");
  EXPECT_EQ(mol->GetAtom(2)->GetType(), "O.3");
  EXPECT_EQ(mol->GetAtom(3)->GetType(), "C.1");
  ASSERT_EQ(mol->BondCount(), 2);
  EXPECT_EQ(mol->GetBond(1)->GetType(), "SB");
  EXPECT_EQ(mol->GetBond(2)->GetType(), "TB");
  EXPECT_EQ(mol->GetBond(2)->GetBO(), 3);
  EXPECT_TRUE(mol->HasFlag(QV_MOL_INTERNAL_TYPES));
}

}  // namespace
