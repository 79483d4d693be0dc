// SMILES reader: atoms, bonds, aromatic bonds kept on cycles only, bracket
// properties, cis/trans marks, chiral neighbour lists, external bonds, names
// and the failures. Expected values are worked out by hand from the text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBase.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "formats/QvSMIFormat.h"
#include "formats/QvSmilesParser.h"
#include "support/LogCapture.h"

namespace {

// Reads one line; the log is captured so that tests can read it.
bool ReadLine(const std::string& line, QvMol& mol, std::string* log = nullptr) {
  // The capture is made before the read so that every warning the reader logs lands in it, and its
  // text is copied out before the capture goes out of scope on return.
  qvtest::LogCapture capture;
  std::istringstream in(line);
  const bool ok = theQvSMIFormat.ReadMolecule(mol, in);
  if (log) *log = capture.str();
  return ok;
}

// HasFlag gives a bool that adds as 0 or 1; atoms are indexed from 1 to GetNumAtom inclusive.
int CountAromaticAtoms(QvMol& mol) {
  int n = 0;
  for (int i = 1; i <= mol.GetNumAtom(); ++i) n += mol.GetAtom(i)->HasFlag(QV_ATOM_AROMATIC);
  return n;
}

// The tests pass order 5 for the aromatic bond order, so benzene's six ring bonds, the closure
// included, give 6.
int CountBondsOfOrder(QvMol& mol, int order) {
  int n = 0;
  for (int i = 1; i <= mol.BondCount(); ++i) n += mol.GetBond(i)->GetBO() == order;
  return n;
}

// Only the up and down bits are kept, so other bond flags such as aromatic do not disturb the
// comparisons; an unmarked bond gives 0.
unsigned long Marks(QvBond* b) { return b->GetFlag() & (QV_BOND_UP | QV_BOND_DOWN); }

TEST(SmilesReader, BenzeneRingClosureGivesSixAromaticBonds) {
  QvMol mol;
  ASSERT_TRUE(ReadLine("c1ccccc1 benzene", mol));
  EXPECT_EQ(mol.GetNumAtom(), 6);
  EXPECT_EQ(mol.BondCount(), 6);
  EXPECT_EQ(CountAromaticAtoms(mol), 6);
  EXPECT_EQ(CountBondsOfOrder(mol, 5), 6);
  // The closure bond 6-1 included.
  ASSERT_NE(mol.GetBond(1, 6), nullptr);
  EXPECT_EQ(mol.GetBond(1, 6)->GetBO(), 5);
  EXPECT_EQ(mol.GetName(), "benzene");
}

TEST(SmilesReader, LinkedAromaticRingsStayAromaticWithAromaticLink) {
  QvMol mol;
  ASSERT_TRUE(ReadLine("c1ccccc1-c1ccccc1 biphenyl", mol));
  EXPECT_EQ(mol.GetNumAtom(), 12);
  // 13 bonds are the six bonds of each ring plus the link 6-7 written as "-".
  EXPECT_EQ(mol.BondCount(), 13);
  EXPECT_EQ(CountAromaticAtoms(mol), 12);
  ASSERT_NE(mol.GetBond(6, 7), nullptr);
  EXPECT_EQ(mol.GetBond(6, 7)->GetBO(), 5);
  // The explicit single link between two aromatic atoms is still stored with order 5, so all 13
  // bonds count.
  EXPECT_EQ(CountBondsOfOrder(mol, 5), 13);
}

TEST(SmilesReader, TwoLoneAromaticAtomsBecomeADoubleBond) {
  QvMol mol;
  // Two lower-case atoms with no ring between them cannot stay aromatic: both lose the flag and
  // their bond becomes an ordinary double bond.
  ASSERT_TRUE(ReadLine("cc x", mol));
  EXPECT_EQ(CountAromaticAtoms(mol), 0);
  EXPECT_EQ(mol.GetBond(1)->GetBO(), 2);
  EXPECT_FALSE(mol.GetBond(1)->HasFlag(QV_BOND_AROMATIC));
}

TEST(SmilesReader, BracketIsotopeChargeHydrogens) {
  struct Case {
    const char* smiles;
    int atoms;      // explicit hydrogens included
    int isotope;
    int charge;
    int spin;
  };
  // Each row is traced from the text: "[CH3.]" is C plus three hydrogens, so 4 atoms, and one dot
  // gives spin 2; two dots give spin 3; "[O--]" and "[O-2]" both give charge -2.
  const Case cases[] = {
      {"[13CH4]", 5, 13, 0, 0}, {"[NH4+]", 5, 0, 1, 0}, {"[O--]", 1, 0, -2, 0},
      {"[O-2]", 1, 0, -2, 0},   {"[Fe+3]", 1, 0, 3, 0}, {"[CH3.]", 4, 0, 0, 2},
      {"[C..]", 1, 0, 0, 3},    {"[2H]", 1, 2, 0, 0},   {"[99999U]", 1, 99999, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smiles);
    QvMol mol;
    ASSERT_TRUE(ReadLine(std::string(c.smiles) + " m", mol));
    ASSERT_EQ(mol.GetNumAtom(), c.atoms);
    QvAtom* a = mol.GetAtom(1);
    EXPECT_EQ(a->GetIsotope(), c.isotope);
    EXPECT_EQ(a->GetFormalCharge(), c.charge);
    EXPECT_EQ(a->GetSpinMultiplicity(), c.spin);
    // Every atom after the first is a hydrogen from the bracket, so the count is atoms - 1, e.g.
    // "[NH4+]" has 5 atoms and 4 hydrogens.
    EXPECT_EQ(a->ExpHydrogenCount(), c.atoms - 1);
    // Written with no hydrogen: flagged so.
    EXPECT_EQ(a->HasFlag(QV_ATOM_NO_IMPLICIT_H), c.atoms == 1);
  }
}

TEST(SmilesReader, BracketElementsAndTypes) {
  // Aromatic atoms in a ring stay aromatic; a lone one is an orphan.
  struct Case {
    const char* smiles;
    int atomicNum;
    const char* type;
    bool aromatic;
  };
  // "[se]" alone is read as not aromatic, while the same atom inside the ring "[se]1cccc1" is
  // aromatic; "[*]" has atomic number 0 and type Du.
  const Case cases[] = {
      {"[Cl-]", 17, "Cl", false},    {"[Co]", 27, "Co", false},      {"[se]1cccc1", 34, "Se", true},
      {"[as]1cccc1", 33, "As", true}, {"[Lr]", 103, "Lr", false},    {"[*]", 0, "Du", false},
      {"[K+]", 19, "K", false},      {"[nH]1cccc1", 7, "N", true},    {"[se]", 34, "Se", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smiles);
    QvMol mol;
    ASSERT_TRUE(ReadLine(std::string(c.smiles) + " m", mol));
    QvAtom* a = mol.GetAtom(1);
    EXPECT_EQ(a->GetAtomicNum(), c.atomicNum);
    EXPECT_EQ(a->HasFlag(QV_ATOM_AROMATIC), c.aromatic);
    a->GetMol()->SetFlag(QV_MOL_INTERNAL_TYPES);  // read the stored type
    EXPECT_EQ(a->GetType(), c.type);
  }
}

TEST(SmilesReader, DoubtfulAromaticElementsWarnButRead) {
  struct Case {
    const char* smiles;
    const char* function;
    const char* message;
  };
  // The warning comes from ParseSimple for the unbracketed "b" and from ParseComplex for the
  // bracketed ones; the read still succeeds.
  const Case cases[] = {
      {"b1ccccc1", "ParseSimple", "Illegal aromatic element b"},
      {"[te]1cccc1", "ParseComplex", "Illegal aromatic element te"},
      {"[si]1cccc1", "ParseComplex", "Illegal aromatic element si"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smiles);
    QvMol mol;
    std::string log;
    ASSERT_TRUE(ReadLine(std::string(c.smiles) + " m", mol, &log));
    EXPECT_EQ(log, qvtest::WarningBlock(c.function, c.message));
    EXPECT_TRUE(mol.GetAtom(1)->HasFlag(QV_ATOM_AROMATIC));
  }
}

TEST(SmilesReader, TransAndCisDifluoroetheneMarksStatedFromTheDoubleBond) {
  // F1 C2 C3 F4: the mark of bond 3-4 is seen from C3, whose partner F4 has
  // the higher index, so it is restated as the opposite mark.
  QvMol trans;
  ASSERT_TRUE(ReadLine("F/C=C/F t", trans));
  EXPECT_EQ(Marks(trans.GetBond(1, 2)), QV_BOND_UP);
  EXPECT_EQ(Marks(trans.GetBond(3, 4)), QV_BOND_DOWN);
  QvMol cis;
  // Cis: "\" on bond 3-4 is seen from C3 and restated as the opposite mark, so it becomes UP,
  // where the "/" of the trans case became DOWN.
  ASSERT_TRUE(ReadLine("F/C=C\\F c", cis));
  EXPECT_EQ(Marks(cis.GetBond(1, 2)), QV_BOND_UP);
  EXPECT_EQ(Marks(cis.GetBond(3, 4)), QV_BOND_UP);
  // One mark alone is left as written.
  QvMol single;
  ASSERT_TRUE(ReadLine("F/C=CF s", single));
  EXPECT_EQ(Marks(single.GetBond(1, 2)), QV_BOND_UP);
  EXPECT_EQ(Marks(single.GetBond(3, 4)), 0u);
}

TEST(SmilesReader, ClockwiseCentreListsNeighboursInTextOrder) {
  QvMol mol;
  // The bracket hydrogen is added right after its centre, so it takes index 3 and the list reads
  // 1, 3, 4, 5 in text order.
  ASSERT_TRUE(ReadLine("C[C@@H](F)Cl m", mol));
  // C1 C2 H3 F4 Cl5
  QvAtom* centre = mol.GetAtom(2);
  EXPECT_EQ(centre->GetFlag() & QV_ATOM_CHIRAL_MASK, QV_ATOM_CHIRAL | QV_ATOM_CLOCKWISE);
  const auto* data = dynamic_cast<QvChiralData*>(centre->GetData(QvGenericDataType::ChiralData));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetAtom4Refs(qvRefList1), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(mol.GetAtom(3)->GetAtomicNum(), 1);
  EXPECT_EQ(mol.GetAtom(4)->GetAtomicNum(), 9);
  // The text states the centres: reading the mark does not start a
  // perception from the (all zero) coordinates that would drop it.
  EXPECT_TRUE(centre->IsChiral());
  EXPECT_FALSE(mol.GetAtom(1)->IsChiral());
  EXPECT_TRUE(centre->HasFlag(QV_ATOM_CLOCKWISE));

  QvMol anti;
  ASSERT_TRUE(ReadLine("C[C@H](F)Cl m", anti));
  EXPECT_EQ(anti.GetAtom(2)->GetFlag() & QV_ATOM_CHIRAL_MASK,
            QV_ATOM_CHIRAL | QV_ATOM_ANTICLOCKWISE);
}

TEST(SmilesReader, RingClosureKeepsTheOpenersNeighbourOrder) {
  // C1 opens digit 1 before bonding C2; its closure bond to C4 comes first.
  QvMol mol;
  ASSERT_TRUE(ReadLine("C1CCC1 m", mol));
  QvAtom* a1 = mol.GetAtom(1);
  ASSERT_EQ(a1->GetValence(), 2);
  EXPECT_EQ(a1->GetNbrAtom(1)->GetIdx(), 4);
  EXPECT_EQ(a1->GetNbrAtom(2)->GetIdx(), 2);
  // The larger of the two orders given at the ends.
  QvMol dbl;
  // "=1" on C1 and a plain "1" on C4 give orders 2 and 1; the closure takes 2.
  ASSERT_TRUE(ReadLine("C=1CCC1 m", dbl));
  EXPECT_EQ(dbl.GetBond(1, 4)->GetBO(), 2);
  QvMol pct;
  // "%12" is a two-digit ring number; three atoms give two chain bonds plus the closure 1-3.
  ASSERT_TRUE(ReadLine("C%12CC%12 m", pct));
  EXPECT_EQ(pct.BondCount(), 3);
  EXPECT_NE(pct.GetBond(1, 3), nullptr);
}

TEST(SmilesReader, ExternalBondsJoinOrCap) {
  QvMol joined;
  // The two "&1" marks across the dot pair into one bond, so the fragments join and no dummy atom
  // is added.
  ASSERT_TRUE(ReadLine("C&1.C&1 m", joined));
  EXPECT_EQ(joined.GetNumAtom(), 2);
  EXPECT_EQ(joined.BondCount(), 1);
  EXPECT_NE(joined.GetBond(1, 2), nullptr);

  QvMol capped;
  // An unpaired "&1" is capped by a dummy atom, which is recorded with its bond and bond number 1
  // in the molecule's external bond data.
  ASSERT_TRUE(ReadLine("CC&1 m", capped));
  ASSERT_EQ(capped.GetNumAtom(), 3);
  QvAtom* dummy = capped.GetAtom(3);
  EXPECT_EQ(dummy->GetAtomicNum(), 0);
  capped.SetFlag(QV_MOL_INTERNAL_TYPES);
  EXPECT_EQ(dummy->GetType(), "*");
  const auto* data =
      dynamic_cast<QvExternalBondData*>(capped.GetData(QvGenericDataType::ExternalBondData));
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->GetData().size(), 1u);
  EXPECT_EQ(data->GetData()[0].atom, dummy);
  EXPECT_EQ(data->GetData()[0].bond, capped.GetBond(2, 3));
  EXPECT_EQ(data->GetData()[0].index, 1);

  QvMol ordered;
  // The order "=" written at one end of the pair is enough to make the joining bond double.
  ASSERT_TRUE(ReadLine("C&=2.C&2 m", ordered));
  EXPECT_EQ(ordered.GetBond(1, 2)->GetBO(), 2);
}

TEST(SmilesReader, NameFromTheWordsAfterTheSmiles) {
  QvMol none;
  std::string log;
  // With no words after the SMILES the name defaults to "****" and a warning is logged.
  ASSERT_TRUE(ReadLine("CCO", none, &log));
  EXPECT_EQ(none.GetName(), "****");
  EXPECT_EQ(log, qvtest::WarningBlock("ReadMolecule", "NULL molecular name! **** by default."));
  QvMol two;
  // Tabs and runs of spaces between the words collapse to one space, and the trailing "\r\n" is
  // dropped from the name.
  ASSERT_TRUE(ReadLine("CCO\tethyl   alcohol\r\n", two, &log));
  EXPECT_EQ(two.GetName(), "ethyl alcohol");
  EXPECT_EQ(log, "");
  EXPECT_EQ(two.GetNumAtom(), 3);
}

TEST(SmilesReader, SyntaxErrorsFailWithAClearWarningAndAnEmptyMolecule) {
  struct Case {
    const char* smiles;
    const char* function;
    const char* message;
  };
  // Positions are counted from 1; an error at the end of the text, as in "[C" or "C&", is reported
  // one past the last character.
  const Case cases[] = {
      {")C", "SmiToMol", "Invalid SMILES \")C\": \")\" without an open branch at character 1."},
      {"1CC", "ParseRingBond", "Number not parsed correctly as a ring bond"},
      {"C(C))C", "SmiToMol", "Invalid SMILES \"C(C))C\": \")\" without an open branch at character 5."},
      {"[C", "SmiToMol", "Invalid SMILES \"[C\": bracket atom without \"]\" at character 3."},
      {"[123456C]", "SmiToMol",
       "Invalid SMILES \"[123456C]\": isotope of more than five digits at character 7."},
      {"CX", "SmiToMol", "Invalid SMILES \"CX\": unexpected character 'X' at character 2."},
      {"Ca", "SmiToMol", "Invalid SMILES \"Ca\": unexpected character 'a' at character 2."},
      {"[Xx]", "SmiToMol",
       "Invalid SMILES \"[Xx]\": unexpected character 'x' in a bracket atom at character 3."},
      {"[x]", "SmiToMol", "Invalid SMILES \"[x]\": unknown aromatic element 'x' at character 2."},
      {"C%1", "SmiToMol", "Invalid SMILES \"C%1\": \"%\" not followed by two digits at character 2."},
      {"C11", "SmiToMol", "Invalid SMILES \"C11\": bond number 1 closes on its own atom at character 3."},
      {"C1C1", "SmiToMol",
       "Invalid SMILES \"C1C1\": bond number 1 doubles an existing bond at character 4."},
      {"C1.1", "SmiToMol", "Invalid SMILES \"C1.1\": bond number 1 closed after \".\" at character 4."},
      {"&1C", "SmiToMol", "Invalid SMILES \"&1C\": external bond before any atom at character 2."},
      {"C&", "SmiToMol", "Invalid SMILES \"C&\": \"&\" not followed by a bond number at character 3."},
      {"[C@X]", "SmiToMol",
       "Invalid SMILES \"[C@X]\": unexpected character 'X' in a bracket atom at character 4."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smiles);
    QvMol mol;
    std::string log;
    // A failed read leaves the molecule with no atoms and no name, even though " m" follows each
    // SMILES.
    EXPECT_FALSE(ReadLine(std::string(c.smiles) + " m", mol, &log));
    EXPECT_EQ(log, qvtest::WarningBlock(c.function, c.message));
    EXPECT_EQ(mol.GetNumAtom(), 0);
    EXPECT_EQ(mol.GetName(), "");
  }
}

TEST(SmilesReader, UnclosedRingDigitIsReportedAndDropped) {
  QvMol mol;
  std::string log;
  // The open digit 1 is dropped with a warning, so only the two chain bonds remain and the read
  // still succeeds.
  ASSERT_TRUE(ReadLine("C1CC m", mol, &log));
  EXPECT_EQ(mol.BondCount(), 2);
  EXPECT_EQ(log, qvtest::WarningBlock("ParseSmiles", "Unclosed ring closure 1 in \"C1CC\" ignored."));
}

TEST(SmilesReader, TextBeyondTheBufferIsRefusedNotCut) {
  // A cut text would be another molecule: it is refused as a whole.
  std::string ok(1023, 'C');
  // 1023 characters is the longest text accepted; 1024 is refused.
  std::string tooLong(1024, 'C');
  QvMol mol;
  ASSERT_TRUE(ReadLine(ok + " m", mol));
  EXPECT_EQ(mol.GetNumAtom(), 1023);
  std::string log;
  // The same molecule is reused: the refused read clears the 1023 atoms left by the read before
  // it.
  EXPECT_FALSE(ReadLine(tooLong + " m", mol, &log));
  EXPECT_EQ(log, qvtest::WarningBlock("SmiToMol",
                                      "SMILES of 1024 characters is longer than 1023 characters; "
                                      "not read."));
  EXPECT_EQ(mol.GetNumAtom(), 0);
}

TEST(SmilesReader, ALoopReadsEveryGoodLineOfAFile) {
  // The four lines read in turn: ethanol succeeds, the empty line fails, "C)C" fails, and benzene
  // succeeds.
  std::istringstream in("CCO ethanol\n\nC)C bad\nc1ccccc1 benzene\n");
  std::vector<std::string> names;
  int failures = 0;
  qvtest::LogCapture quiet;
  while (in.good()) {
    QvMol mol;
    if (theQvSMIFormat.ReadMolecule(mol, in))
      names.push_back(mol.GetName());
    else if (in.good())
      ++failures;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ethanol", "benzene"}));
  EXPECT_EQ(failures, 2);  // the empty line and the bad one
}

TEST(SmilesReader, MalformedTextNeverCrashes) {
  // Truncations and odd characters at every position of a rich SMILES.
  const std::string rich = "[13C@@H]1(F)C=C\\C(=O)[O-].[Na+]%10CC%10&1c1cc[nH]c1&=2";
  qvtest::LogCapture quiet;
  // n runs to the full length, so both the empty prefix and the whole text are tried, each
  // followed by ten different suffixes.
  for (std::size_t n = 0; n <= rich.size(); ++n) {
    for (const char* extra : {"", "(", ")", "[", "%", "&", "@", "1", "\x01", "\xff"}) {
      QvMol mol;
      QvSmilesParser parser;
      const std::string text = rich.substr(0, n) + extra;
      // The parser is called directly with no name; only failures are checked, and a failure must
      // leave no atoms behind.
      const bool ok = parser.SmiToMol(mol, text);
      if (!ok) {
        EXPECT_EQ(mol.GetNumAtom(), 0) << text;
      }
    }
  }
}

}  // namespace
