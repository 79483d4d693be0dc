// PDB reader: record dispatch, atom fields, residues and chains, CONECT,
// SSBOND, HELIX/SHEET, names, options and the processing after the lines.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PdbTestText.h"
#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvChain.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "formats/QvPDBFormat.h"
#include "support/LogCapture.h"

namespace {

using qvtest::PdbAtom;
using qvtest::PdbLine;
using qvtest::PdbReaderKind;
using qvtest::ReadPdbText;
using qvtest::WarningBlock;

// Two glycines with textbook backbone geometry (N-CA 1.46, CA-C 1.52,
// C=O 1.23, peptide C-N 1.33 A), all in the xy plane.
std::string GlyGly(char chain2 = 'A', bool ter = false) {
  std::string text;
  text += PdbLine({"ATOM", 1, " N  ", ' ', "GLY", 'A', 1, ' ', 0.000, 0.000, 0, 1, 20, " N"});
  text += PdbLine({"ATOM", 2, " CA ", ' ', "GLY", 'A', 1, ' ', 1.458, 0.000, 0, 1, 20, " C"});
  text += PdbLine({"ATOM", 3, " C  ", ' ', "GLY", 'A', 1, ' ', 2.009, 1.420, 0, 1, 20, " C"});
  text += PdbLine({"ATOM", 4, " O  ", ' ', "GLY", 'A', 1, ' ', 1.251, 2.390, 0, 1, 20, " O"});
  if (ter) text += "TER\n";
  text += PdbLine({"ATOM", 5, " N  ", ' ', "GLY", chain2, 2, ' ', 3.332, 1.536, 0, 1, 20, " N"});
  text += PdbLine({"ATOM", 6, " CA ", ' ', "GLY", chain2, 2, ' ', 3.962, 2.850, 0, 1, 20, " C"});
  text += PdbLine({"ATOM", 7, " C  ", ' ', "GLY", chain2, 2, ' ', 5.476, 2.746, 0, 1, 20, " C"});
  text += PdbLine({"ATOM", 8, " O  ", ' ', "GLY", chain2, 2, ' ', 6.076, 1.670, 0, 1, 20, " O"});
  return text;
}

std::string Names(const QvMol& mol) {
  std::string names;
  int pos = 0;
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos)) names += a->GetName() + " ";
  return names;
}

TEST(PDBRead, AtomFieldsAndResidueData) {
  QvMol mol;
  PdbAtom a{"HETATM", 17, "FE  ", ' ', "HEM", 'B', 301, 'C', 1.5, -2.25, 3.125, 0.5, 12.34, "FE"};
  const qvtest::PdbRead r = ReadPdbText(mol, PdbLine(a));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.log, "");
  ASSERT_EQ(mol.GetNumAtom(), 1);
  QvAtom* fe = mol.GetAtom(1);
  EXPECT_EQ(fe->GetName(), "FE");
  EXPECT_EQ(fe->GetAtomicNum(), 26);
  EXPECT_DOUBLE_EQ(fe->GetX(), 1.5);
  EXPECT_DOUBLE_EQ(fe->GetY(), -2.25);
  EXPECT_DOUBLE_EQ(fe->GetZ(), 3.125);
  EXPECT_FALSE(fe->HasFlag(QV_ATOM_NATURAL_AA));
  QvResidue* res = fe->GetResidue();
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->GetResName(), "HEM");
  EXPECT_EQ(res->GetResNum(), 301);
  EXPECT_EQ(res->GetICode(), 'C');
  EXPECT_EQ(res->GetChainID(), 'B');
  EXPECT_TRUE(res->IsHetAtom(fe));
  EXPECT_EQ(res->GetSerNum(fe), 17);
  EXPECT_EQ(res->GetResAtomName(fe), "FE");
  EXPECT_DOUBLE_EQ(res->GetOccupancy(fe), 0.5);
  EXPECT_DOUBLE_EQ(res->GetTempFactor(fe), 12.34);
  // The perception state the reader settles, and lists trimmed to the counts.
  EXPECT_EQ(mol.GetFlag() & QV_PDB_PERCEIVED_MASK, QV_PDB_PERCEIVED_MASK);
  EXPECT_EQ(mol.GetAtomList().size(), 1u);
}

TEST(PDBRead, TemplateAndPeptideBonds) {
  QvMol mol;
  const qvtest::PdbRead r = ReadPdbText(mol, GlyGly());
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.log, "");
  ASSERT_EQ(mol.GetNumAtom(), 8);
  // Three template bonds per glycine (N-CA, CA-C, C=O) and one peptide bond.
  EXPECT_EQ(mol.BondCount(), 7);
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(mol.GetAtom(i)->HasFlag(QV_ATOM_NATURAL_AA));
  QvBond* peptide = mol.GetBond(3, 5);
  ASSERT_NE(peptide, nullptr);
  EXPECT_TRUE(peptide->HasFlag(QV_BOND_PEPTIDE));
  EXPECT_EQ(peptide->GetType(), "AM");
  EXPECT_EQ(mol.GetBond(3, 4)->GetBO(), 2);
  // Bonds sorted by their (begin, end) indices.
  for (int i = 1; i < mol.BondCount(); ++i) {
    QvBond* a = mol.GetBond(i);
    QvBond* b = mol.GetBond(i + 1);
    EXPECT_LT(a->GetBeginAtomIdx(), a->GetEndAtomIdx());
    EXPECT_TRUE(a->GetBeginAtomIdx() < b->GetBeginAtomIdx() ||
                (a->GetBeginAtomIdx() == b->GetBeginAtomIdx() &&
                 a->GetEndAtomIdx() < b->GetEndAtomIdx()));
  }
}

TEST(PDBRead, PeptideFromHetatmRecordsIsTyped) {
  // A peptide ligand given as HETATM records: its amino-acid atoms are left
  // out of the typing from coordinates, so the templates type and bond them
  // (types of the GLY template: N.am, C.3, C.2, O.2).
  std::string text;
  std::istringstream lines(GlyGly());
  std::string line;
  while (std::getline(lines, line)) text += "HETATM" + line.substr(6) + "\n";
  for (PdbReaderKind kind : {PdbReaderKind::kMolecule, PdbReaderKind::kHetatmLig}) {
    QvMol mol;
    ASSERT_TRUE(ReadPdbText(mol, text, kind).ok);
    ASSERT_EQ(mol.GetNumAtom(), 8);
    EXPECT_EQ(mol.BondCount(), 7);
    const char* types[] = {"N.am", "C.3", "C.2", "O.2"};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(mol.GetAtom(i)->GetType(), types[(i - 1) % 4]) << i;
    ASSERT_NE(mol.GetBond(3, 5), nullptr);
    EXPECT_TRUE(mol.GetBond(3, 5)->HasFlag(QV_BOND_PEPTIDE));
  }
}

TEST(PDBRead, ChainsWithAndWithoutTer) {
  {
    SCOPED_TRACE("TER between A and B");
    QvMol mol;
    ASSERT_TRUE(ReadPdbText(mol, GlyGly('B', true)).ok);
    ASSERT_EQ(mol.GetNumChain(), 2);
    EXPECT_EQ(mol.GetChain(1)->GetChainID(), 'A');
    EXPECT_EQ(mol.GetChain(2)->GetChainID(), 'B');
    EXPECT_EQ(mol.GetChain(2)->GetNumRes(), 1);
    // No peptide bond across chains.
    EXPECT_EQ(mol.GetBond(3, 5), nullptr);
  }
  {
    SCOPED_TRACE("no TER: the chain opened first keeps filling");
    QvMol mol;
    ASSERT_TRUE(ReadPdbText(mol, GlyGly('B', false)).ok);
    ASSERT_EQ(mol.GetNumChain(), 1);
    EXPECT_EQ(mol.GetChain(1)->GetChainID(), 'A');
    EXPECT_EQ(mol.GetChain(1)->GetNumRes(), 2);
    EXPECT_EQ(mol.GetResidue(2)->GetChainID(), 'A');
  }
  {
    SCOPED_TRACE("the same identifier after TER opens a second chain");
    QvMol mol;
    ASSERT_TRUE(ReadPdbText(mol, GlyGly('A', true)).ok);
    ASSERT_EQ(mol.GetNumChain(), 2);
    EXPECT_EQ(mol.GetChain(2)->GetChainID(), 'A');
  }
}

TEST(PDBRead, ModelsBySuccessiveCalls) {
  std::string text = "MODEL        1\n";
  text += PdbLine({"HETATM", 1, " C1 ", ' ', "LIG", 'A', 1, ' ', 0, 0, 0, 1, 0, " C"});
  text += "ENDMDL\n\n\r\n\nMODEL        2\n";
  text += PdbLine({"HETATM", 1, " O1 ", ' ', "LIG", 'A', 1, ' ', 5, 0, 0, 1, 0, " O"});
  text += PdbLine({"HETATM", 2, " N1 ", ' ', "LIG", 'A', 1, ' ', 9, 0, 0, 1, 0, " N"});
  text += "ENDMDL\n\nEND\n";
  std::istringstream in(text);
  qvtest::LogCapture capture;
  QvMol mol;
  ASSERT_TRUE(theQvPDBFormat.ReadMolecule(mol, in));
  EXPECT_EQ(Names(mol), "C1 ");
  // The blank lines after ENDMDL are consumed: the stream stands at MODEL.
  EXPECT_EQ(in.peek(), 'M');
  ASSERT_TRUE(theQvPDBFormat.ReadMolecule(mol, in));
  EXPECT_EQ(Names(mol), "O1 N1 ");
  // The third call meets END at once: an empty molecule.
  EXPECT_FALSE(theQvPDBFormat.ReadMolecule(mol, in));
  EXPECT_EQ(mol.GetNumAtom(), 0);
  EXPECT_EQ(capture.str(), "");
}

TEST(PDBRead, WaterSkippedByDefaultAndKeptWithoutTheOption) {
  std::string text;
  text += PdbLine({"HETATM", 1, " O  ", ' ', "HOH", 'A', 1, ' ', 0, 0, 0, 1, 0, " O"});
  text += PdbLine({"HETATM", 2, " O  ", ' ', "WAT", 'A', 2, ' ', 5, 0, 0, 1, 0, " O"});
  text += PdbLine({"HETATM", 3, " O  ", ' ', "HO ", 'A', 3, ' ', 10, 0, 0, 1, 0, " O"});
  {
    QvMol mol;
    ASSERT_TRUE(ReadPdbText(mol, text).ok);
    ASSERT_EQ(mol.GetNumAtom(), 1);
    EXPECT_EQ(mol.GetAtom(1)->GetResName(), "HO");
  }
  {
    qvtest::PdbOptionScope keepWater(0, PDB_SKIP_WATER);
    QvMol mol;
    ASSERT_TRUE(ReadPdbText(mol, text).ok);
    ASSERT_EQ(mol.GetNumAtom(), 3);
    EXPECT_EQ(mol.GetAtom(1)->GetResName(), "HOH");
    EXPECT_EQ(mol.GetAtom(2)->GetResName(), "WAT");
    EXPECT_EQ(mol.GetNumRes(), 3);
  }
}

TEST(PDBRead, HydrogensSkippedWithTheOption) {
  std::string text;
  text += PdbLine({"ATOM", 1, " N  ", ' ', "GLY", 'A', 1, ' ', 0, 0, 0, 1, 0, " N"});
  text += PdbLine({"ATOM", 2, " H  ", ' ', "GLY", 'A', 1, ' ', 1, 0, 0, 1, 0, " H"});
  text += PdbLine({"ATOM", 3, " D  ", ' ', "GLY", 'A', 1, ' ', 0, 1, 0, 1, 0, " D"});
  qvtest::PdbOptionScope noH(PDB_SKIP_HYDROGEN, 0);
  QvMol mol;
  ASSERT_TRUE(ReadPdbText(mol, text).ok);
  // Only the symbol "H" is dropped; deuterium stays (as hydrogen).
  EXPECT_EQ(Names(mol), "N D ");
  EXPECT_EQ(mol.GetAtom(2)->GetAtomicNum(), 1);
}

TEST(PDBRead, LeftAlignedNameRetriedShifted) {
  // Without element columns "CA  " fails the ATOM name rule (first
  // character C), is read again shifted as " CA " (carbon), and the shift
  // stays on for the following names that end in a blank.
  std::string text;
  text += PdbLine({"ATOM", 1, "CA  ", ' ', "ALA", 'A', 1, ' ', 0, 0, 0});
  text += PdbLine({"ATOM", 2, "CB  ", ' ', "ALA", 'A', 1, ' ', 1.53, 0, 0});
  text += PdbLine({"ATOM", 3, "HB11", ' ', "ALA", 'A', 1, ' ', 2.0, 1.0, 0});
  QvMol mol;
  const qvtest::PdbRead r = ReadPdbText(mol, text);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.log, "");
  ASSERT_EQ(mol.GetNumAtom(), 3);
  EXPECT_EQ(Names(mol), "CA CB HB11 ");
  EXPECT_EQ(mol.GetAtom(1)->GetAtomicNum(), 6);
  EXPECT_EQ(mol.GetAtom(2)->GetAtomicNum(), 6);
  EXPECT_EQ(mol.GetAtom(3)->GetAtomicNum(), 1);  // four characters: never shifted, H rule
}

TEST(PDBRead, ElementSymbolRules) {
  struct Case {
    const char* record;
    const char* name4;
    const char* element;  // null: no element columns
    int atomicNum;
  } cases[] = {
      {"ATOM", " CA ", nullptr, 6},     {"ATOM", "1HB ", nullptr, 1},
      {"ATOM", "12HB", nullptr, 1},     {"ATOM", "HG1 ", nullptr, 1},
      {"ATOM", " CA ", "CA", 20},       {"ATOM", " N  ", " N", 7},
      {"HETATM", "CL1 ", nullptr, 17},  {"HETATM", "C12 ", nullptr, 6},
      {"HETATM", " O1 ", nullptr, 8},   {"HETATM", "1C  ", nullptr, 6},
      {"HETATM", "BR  ", "BR", 35},     {"HETATM", "ZN  ", "Zn", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " '" + c.name4 + "'");
    QvMol mol;
    PdbAtom a{c.record, 1, c.name4, ' ', "LIG", 'A', 1, ' ', 0, 0, 0, 1, 0, c.element};
    const qvtest::PdbRead r = ReadPdbText(mol, PdbLine(a));
    ASSERT_TRUE(r.ok) << r.log;
    ASSERT_EQ(mol.GetNumAtom(), 1);
    EXPECT_EQ(mol.GetAtom(1)->GetAtomicNum(), c.atomicNum);
  }
}

TEST(PDBRead, UnusableLinesAreReported) {
  // A four-character name starting with '*' fits no rule and is never
  // shifted; a line of 53 characters is too short for the z coordinate.
  const std::string bad = PdbLine({"ATOM", 1, "*XYZ", ' ', "GLY", 'A', 1, ' ', 0, 0, 0});
  const std::string shortLine = PdbLine({"ATOM", 2, " N  ", ' ', "GLY", 'A', 1, ' ', 5, 0, 0});
  const std::string cut = shortLine.substr(0, 53);
  QvMol mol;
  const qvtest::PdbRead r = ReadPdbText(mol, bad + cut + "\n" + shortLine);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(mol.GetNumAtom(), 1);
  std::string trimmedBad = bad.substr(0, bad.size() - 1);
  EXPECT_EQ(r.log, WarningBlock("ReadMolecule", "Parse atom error in LINE\n" + trimmedBad) +
                       WarningBlock("ReadMolecule", "Parse atom error in LINE\n" + cut));
  QvMol lig;
  const qvtest::PdbRead h = ReadPdbText(lig, "HETATM" + bad.substr(6), PdbReaderKind::kHetatmLig);
  EXPECT_FALSE(h.ok);
  EXPECT_EQ(h.log, WarningBlock("ReadHetatmLig", "Parse atom error in LINE\nHETATM" +
                                                     trimmedBad.substr(6)));
}

TEST(PDBRead, LonePairsCreateNothing) {
  std::string text;
  text += PdbLine({"HETATM", 1, "LP1 ", ' ', "LIG", 'A', 1, ' ', 0, 0, 0});
  text += PdbLine({"HETATM", 2, " C1 ", ' ', "LIG", 'A', 1, ' ', 3, 0, 0});
  QvMol mol;
  const qvtest::PdbRead r = ReadPdbText(mol, text);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.log, "");
  EXPECT_EQ(Names(mol), "C1 ");
}

TEST(PDBRead, ChargeColumns) {
  // Only a digit followed by a sign is a charge: "68" is a line number
  // that some files carry in columns 73-80.
  struct Case {
    const char* charge;
    int expected;
  } cases[] = {{"1-", -1}, {"2+", 2}, {"  ", 0}, {"68", 0}, {"+1", 0}, {"0+", 0}, {"9-", -9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.charge + "'");
    QvMol mol;
    PdbAtom a{"HETATM", 1, " N1 ", ' ', "LIG", 'A', 1, ' ', 0, 0, 0, 1, 0, " N", c.charge};
    ASSERT_TRUE(ReadPdbText(mol, PdbLine(a)).ok);
    EXPECT_EQ(mol.GetAtom(1)->GetFormalCharge(), c.expected);
  }
  // A line that stops after the element columns has no charge field.
  QvMol mol;
  PdbAtom a{"HETATM", 1, " N1 ", ' ', "LIG", 'A', 1, ' ', 0, 0, 0, 1, 0, " N"};
  std::string line = PdbLine(a);
  ASSERT_TRUE(ReadPdbText(mol, line.substr(0, 78) + "\n").ok);
  EXPECT_EQ(mol.GetAtom(1)->GetFormalCharge(), 0);
}

TEST(PDBRead, LateHydrogenFindsItsResidue) {
  std::string text;
  text += PdbLine({"ATOM", 1, " N  ", ' ', "GLY", 'A', 1, ' ', 0, 0, 0, 1, 0, " N"});
  text += PdbLine({"ATOM", 2, " CA ", ' ', "GLY", 'A', 1, ' ', 1.458, 0, 0, 1, 0, " C"});
  text += PdbLine({"ATOM", 3, " N  ", ' ', "GLY", 'A', 2, ' ', 3.3, 1.5, 0, 1, 0, " N"});
  text += PdbLine({"ATOM", 4, " H  ", ' ', "GLY", 'A', 1, ' ', -0.5, -0.8, 0, 1, 0, " H"});
  // A heavy atom of residue 1 after residue 2 opens a new residue instead.
  text += PdbLine({"ATOM", 5, " C  ", ' ', "GLY", 'A', 1, ' ', 2.0, 1.4, 0, 1, 0, " C"});
  QvMol mol;
  ASSERT_TRUE(ReadPdbText(mol, text).ok);
  ASSERT_EQ(mol.GetNumRes(), 3);
  EXPECT_EQ(mol.GetAtom(4)->GetResidue(), mol.GetResidue(1));
  EXPECT_EQ(mol.GetResidue(1)->GetNumAtoms(), 3);
  EXPECT_EQ(mol.GetAtom(5)->GetResidue(), mol.GetResidue(3));
  EXPECT_EQ(mol.GetResidue(3)->GetResNum(), 1);
}

TEST(PDBRead, AlternateLocations) {
  std::string text;
  text += PdbLine({"ATOM", 1, " N  ", ' ', "SER", 'A', 7, ' ', 0, 0, 0, 1, 0, " N"});
  text += PdbLine({"ATOM", 2, " OG ", 'A', "SER", 'A', 7, ' ', 1, 0, 0, 0.6, 0, " O"});
  text += PdbLine({"ATOM", 3, " OG ", 'B', "SER", 'A', 7, ' ', 0, 1, 0, 0.4, 0, " O"});
  text += PdbLine({"ATOM", 4, " C  ", ' ', "SER", 'A', 7, ' ', 0, 0, 1.5, 1, 0, " C"});
  QvMol mol;
  ASSERT_TRUE(ReadPdbText(mol, text).ok);
  ASSERT_EQ(mol.GetNumRes(), 3);
  EXPECT_EQ(mol.GetAtom(2)->GetResidue(), mol.GetResidue(1));  // "A" joins the blank one
  EXPECT_EQ(mol.GetResidue(1)->GetAltLoc(), ' ');
  EXPECT_EQ(mol.GetResidue(2)->GetAltLoc(), 'B');
  EXPECT_EQ(mol.GetAtom(3)->GetResidue(), mol.GetResidue(2));
  EXPECT_EQ(mol.GetAtom(4)->GetResidue(), mol.GetResidue(3));
  EXPECT_EQ(mol.GetResidue(3)->GetAltLoc(), ' ');
}

TEST(PDBRead, ConectBondsAndDroppedWater) {
  std::string text;
  text += PdbLine({"HETATM", 1, " C1 ", ' ', "LIG", 'A', 1, ' ', 0, 0, 0, 1, 0, " C"});
  text += PdbLine({"HETATM", 2, " O1 ", ' ', "LIG", 'A', 1, ' ', 1.43, 0, 0, 1, 0, " O"});
  text += PdbLine({"HETATM", 3, " O  ", ' ', "HOH", 'A', 2, ' ', 9, 0, 0, 1, 0, " O"});
  text += "CONECT    1    2\nCONECT    2    1\n";
  text += "CONECT    3    1\n";
  text += "CONECT    1    3\n";
  QvMol mol;
  const qvtest::PdbRead r = ReadPdbText(mol, text);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.log, WarningBlock("ParseCONECT", "  Problems reading a CONECT record.\n") +
                       WarningBlock("ParseCONECT", "Problems reading a CONECT record.\n"));
  ASSERT_EQ(mol.BondCount(), 1);
  EXPECT_TRUE(mol.GetBond(1)->HasFlag(QV_BOND_EXPLICIT));
}

TEST(PDBRead, ConectPartnersAndLineLimits) {
  // Four partners of atom 1 (cols 12-31); anything after column 31 is cut.
  std::string text;
  const double xs[] = {0, 1.5, -1.5, 0, 0, 0};
  const double ys[] = {0, 0, 0, 1.5, -1.5, 0};
  for (int i = 0; i < 6; ++i)
    text += PdbLine({"HETATM", i + 1, " C  ", ' ', "LIG", 'A', 1, ' ', xs[i] * 3, ys[i] * 3,
                     i == 5 ? 4.5 : 0, 1, 0, " C"});
  text += "CONECT    1    2    3    4    5    6\n";
  text += "CONECT    2\n";  // no partner: nothing
  text += "CONEC\n";
  QvMol mol;
  ASSERT_TRUE(ReadPdbText(mol, text, PdbReaderKind::kMolecule).ok);
  // The atoms are 4.5 A apart: only the CONECT bonds exist, and only four.
  EXPECT_EQ(mol.BondCount(), 4);
  EXPECT_NE(mol.GetBond(1, 5), nullptr);
  EXPECT_EQ(mol.GetBond(1, 6), nullptr);
  // ReadAtomsOnly ignores CONECT.
  QvMol atomsOnly;
  ASSERT_TRUE(ReadPdbText(atomsOnly, text, PdbReaderKind::kAtomsOnly).ok);
  EXPECT_EQ(atomsOnly.BondCount(), 0);
}

TEST(PDBRead, ZincConectIgnoredByDefault) {
  std::string text;
  text += PdbLine({"HETATM", 1, "ZN  ", ' ', "ZN", 'A', 1, ' ', 0, 0, 0, 1, 0, "ZN"});
  text += PdbLine({"HETATM", 2, " O1 ", ' ', "LIG", 'A', 2, ' ', 6, 0, 0, 1, 0, " O"});
  text += "CONECT    1    2\n";
  {
    QvMol mol;
    const qvtest::PdbRead r = ReadPdbText(mol, text);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.log, "");
    EXPECT_EQ(mol.BondCount(), 0);
  }
  {
    qvtest::PdbOptionScope metalConect(0, PDB_SKIP_METAL_CONECT);
    QvMol mol;
    ASSERT_TRUE(ReadPdbText(mol, text).ok);
    ASSERT_EQ(mol.BondCount(), 1);
    EXPECT_TRUE(mol.GetBond(1)->HasFlag(QV_BOND_EXPLICIT));
  }
}

// Two cysteines whose SG atoms are 2.05 A apart.
std::string TwoCysteines(const std::string& ssbond) {
  std::string text = ssbond;
  text += PdbLine({"ATOM", 1, " CB ", ' ', "CYS", 'A', 22, ' ', -1.8, 0, 0, 1, 0, " C"});
  text += PdbLine({"ATOM", 2, " SG ", ' ', "CYS", 'A', 22, ' ', 0, 0, 0, 1, 0, " S"});
  text += PdbLine({"ATOM", 3, " SG ", ' ', "CYS", 'A', 96, ' ', 2.05, 0, 0, 1, 0, " S"});
  text += PdbLine({"ATOM", 4, " CB ", ' ', "CYS", 'A', 96, ' ', 3.85, 0, 0, 1, 0, " C"});
  return text;
}

TEST(PDBRead, DisulfideFromSsbond) {
  const std::string ssbond =
      "SSBOND   1 CYS A   22    CYS A   96                          1555   1555  2.05\n";
  QvMol mol;
  const qvtest::PdbRead r = ReadPdbText(mol, TwoCysteines(ssbond));
  ASSERT_TRUE(r.ok);
  QvBond* ss = mol.GetBond(2, 3);
  ASSERT_NE(ss, nullptr);
  EXPECT_TRUE(ss->HasFlag(QV_BOND_DISULFIDE));
  EXPECT_EQ(ss->GetBO(), 1);
  // Without the record the sulfurs stay apart (templates bond inside residues).
  QvMol plain;
  ASSERT_TRUE(ReadPdbText(plain, TwoCysteines("")).ok);
  EXPECT_EQ(plain.GetBond(2, 3), nullptr);
  EXPECT_NE(plain.GetBond(1, 2), nullptr);
  // A short record is reported; a record of other residues is ignored.
  QvMol shortRec;
  const qvtest::PdbRead s = ReadPdbText(shortRec, TwoCysteines("SSBOND   1 CYS A   22\n"));
  EXPECT_EQ(s.log.find(WarningBlock("ParseSSBOND", "  Problems reading a SSBOND record.\n")), 0u);
  EXPECT_EQ(shortRec.GetBond(2, 3), nullptr);
  QvDisulfideMap map;
  EXPECT_FALSE(ParseSSBOND("SSBOND   1 CYS A   22    SER A   96", shortRec, map));
  EXPECT_TRUE(map.empty());
  EXPECT_TRUE(ParseSSBOND("SSBOND   1 CYS A   22    CYS B  196", shortRec, map));
  EXPECT_EQ(map["CYS A 22"], "CYS B 196");
  EXPECT_EQ(map["CYS B 196"], "CYS A 22");
}

TEST(PDBRead, DisulfideNeverJoinsAlternateLocations) {
  // Cysteine 22 in two alternate locations whose SG atoms are 1.6 A apart
  // (within bonding distance): the disulfide joins SG of 22 to SG of 96,
  // not to its own alternate.
  std::string text =
      "SSBOND   1 CYS A   22    CYS A   96                          1555   1555  2.05\n";
  text += PdbLine({"ATOM", 1, " SG ", ' ', "CYS", 'A', 22, ' ', 0, 0, 0, 0.6, 0, " S"});
  text += PdbLine({"ATOM", 2, " SG ", 'B', "CYS", 'A', 22, ' ', 0, 1.6, 0, 0.4, 0, " S"});
  text += PdbLine({"ATOM", 3, " SG ", ' ', "CYS", 'A', 96, ' ', 2.05, 0, 0, 1, 0, " S"});
  QvMol mol;
  ASSERT_TRUE(ReadPdbText(mol, text).ok);
  ASSERT_EQ(mol.GetNumRes(), 3);
  EXPECT_EQ(mol.GetBond(1, 2), nullptr);
  ASSERT_NE(mol.GetBond(1, 3), nullptr);
  EXPECT_TRUE(mol.GetBond(1, 3)->HasFlag(QV_BOND_DISULFIDE));
  EXPECT_EQ(mol.BondCount(), 1);  // SG B to SG 96 is 2.6 A: too far
}

TEST(PDBRead, HelixAndSheetRanges) {
  std::string text;
  text += "HELIX    1   1 GLY A    1  GLY A    2  1                                   2\n";
  text += "SHEET    1   A 2 GLY A   2  GLY A   2  0\n";
  text += GlyGly();
  QvMol mol;
  ASSERT_TRUE(ReadPdbText(mol, text).ok);
  EXPECT_EQ(mol.GetResidue(1)->GetSecStruct(), "H");
  EXPECT_EQ(mol.GetResidue(2)->GetSecStruct(), "S");  // in both: the sheet comes last
  QvMol atomsOnly;
  ASSERT_TRUE(ReadPdbText(atomsOnly, text, PdbReaderKind::kAtomsOnly).ok);
  EXPECT_EQ(atomsOnly.GetResidue(1)->GetSecStruct(), "");
}

TEST(PDBRead, MoleculeNames) {
  // ID code in columns 63-66.
  std::string header = "HEADER    HYDROLASE";
  header.resize(50, ' ');  // classification in cols 11-50
  const std::string headerText = header.substr(10) + "12-OCT-98   1ABC";
  header += "12-OCT-98   1ABC              \n";  // date cols 51-59, ID code cols 63-66
  const std::string compnd = "COMPND    MOL_ID: 1;  \n";
  const std::string atom = PdbLine({"HETATM", 1, " C1 ", ' ', "LIG", 'A', 1, ' ', 0, 0, 0});
  struct Case {
    PdbReaderKind kind;
    std::string text;
    std::string name;
    std::string pdbId;
  } cases[] = {
      {PdbReaderKind::kMolecule, header + atom, "1ABC", "1ABC"},
      {PdbReaderKind::kAtomsOnly, header + atom, headerText, "1ABC"},
      {PdbReaderKind::kHetatmLig, header + atom, "1ABC_ligand", "1ABC"},
      {PdbReaderKind::kMolecule, "HEADER    my protein\n" + atom, "my protein", ""},
      {PdbReaderKind::kMolecule, compnd + header + atom, "1ABC", "1ABC"},
      {PdbReaderKind::kAtomsOnly, compnd + header + atom, "MOL_ID: 1;", ""},
      {PdbReaderKind::kHetatmLig, compnd + header + atom, "MOL_ID: 1;", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QvMol mol;
    ASSERT_TRUE(ReadPdbText(mol, c.text, c.kind).ok);
    EXPECT_EQ(mol.GetName(), c.name);
    const std::string* id = GetPairValue(mol, "PDBID");
    EXPECT_EQ(id ? *id : std::string(), c.pdbId);
  }
}

TEST(PDBRead, HeteroGroupsTypedFromCoordinates) {
  // Methanol as HETATM: C-O 1.43 A, typed C.3 and O.3 with a single bond.
  std::string text;
  text += PdbLine({"HETATM", 1, " C1 ", ' ', "MOH", 'A', 1, ' ', 0, 0, 0, 1, 0, " C"});
  text += PdbLine({"HETATM", 2, " O1 ", ' ', "MOH", 'A', 1, ' ', 1.43, 0, 0, 1, 0, " O"});
  for (PdbReaderKind kind : {PdbReaderKind::kMolecule, PdbReaderKind::kHetatmLig}) {
    QvMol mol;
    ASSERT_TRUE(ReadPdbText(mol, text, kind).ok);
    ASSERT_EQ(mol.BondCount(), 1);
    EXPECT_EQ(mol.GetAtom(1)->GetType(), "C.3");
    EXPECT_EQ(mol.GetAtom(2)->GetType(), "O.3");
  }
  // ReadHetatmLig leaves ATOM records out.
  QvMol lig;
  ASSERT_TRUE(ReadPdbText(lig, GlyGly() + text, PdbReaderKind::kHetatmLig).ok);
  EXPECT_EQ(lig.GetNumAtom(), 2);
}

TEST(PDBRead, LongLineEndsTheReading) {
  std::string text = PdbLine({"HETATM", 1, " C1 ", ' ', "LIG", 'A', 1, ' ', 0, 0, 0});
  text += "REMARK " + std::string(1100, 'x') + "\n";
  text += PdbLine({"HETATM", 2, " C2 ", ' ', "LIG", 'A', 1, ' ', 5, 0, 0});
  QvMol mol;
  ASSERT_TRUE(ReadPdbText(mol, text).ok);
  EXPECT_EQ(Names(mol), "C1 ");
}

TEST(PDBRead, ConectFindsTheFirstAtomOfASerial) {
  // Two atoms share serial 5: CONECT names the first one, as a search from
  // the first atom would.
  std::string text;
  text += PdbLine({"HETATM", 5, " C1 ", ' ', "LIG", 'A', 1, ' ', 0, 0, 0, 1, 0, " C"});
  text += PdbLine({"HETATM", 5, " C2 ", ' ', "LIG", 'A', 1, ' ', 9, 0, 0, 1, 0, " C"});
  text += PdbLine({"HETATM", 7, " C3 ", ' ', "LIG", 'A', 1, ' ', 0, 9, 0, 1, 0, " C"});
  QvMol mol;
  ASSERT_TRUE(ReadPdbText(mol, text + "CONECT    7    5\n").ok);
  ASSERT_EQ(mol.BondCount(), 1);
  EXPECT_NE(mol.GetBond(1, 3), nullptr);
  // The stand-alone parser searches the atoms and agrees.
  QvMol again;
  ASSERT_TRUE(ReadPdbText(again, text).ok);
  EXPECT_TRUE(ParseCONECT("CONECT    7    5", again));
  EXPECT_NE(again.GetBond(1, 3), nullptr);
}

TEST(PDBRead, GeneratedDamagedLinesReadSafely) {
  // Record names followed by random text of random length (blank lines,
  // control characters and bytes above 127 included): every reader goes
  // through them without reading past a line, and every atom it keeps has
  // a residue and a chain. Under the sanitizers a stray read fails here.
  const char* prefixes[] = {"ATOM  ", "HETATM", "CONECT", "SSBOND", "HELIX ", "SHEET ",
                            "HEADER", "COMPND", "TER", "ENDMDL", "REMARK", ""};
  std::mt19937 rng(13);
  std::uniform_int_distribution<int> prefix(0, 11), length(0, 90), byte(0, 255), digit(0, 9);
  for (int file = 0; file < 40; ++file) {
    std::string text;
    for (int l = 0; l < 60; ++l) {
      std::string line = prefixes[prefix(rng)];
      for (int n = length(rng); n > 0; --n) {
        const int b = byte(rng);
        // Mostly digits, blanks and letters, so that records partly parse.
        line += b < 100 ? static_cast<char>('0' + digit(rng))
                : b < 180 ? ' '
                : b < 230 ? static_cast<char>('A' + b % 26)
                          : static_cast<char>(b);
      }
      if (line.find('\n') != std::string::npos) line.erase(line.find('\n'));
      text += line + "\n";
    }
    for (PdbReaderKind kind :
         {PdbReaderKind::kMolecule, PdbReaderKind::kAtomsOnly, PdbReaderKind::kHetatmLig}) {
      std::istringstream in(text);
      qvtest::LogCapture capture;
      QvMol mol;
      while (true) {
        const bool ok = kind == PdbReaderKind::kMolecule   ? theQvPDBFormat.ReadMolecule(mol, in)
                        : kind == PdbReaderKind::kAtomsOnly ? theQvPDBFormat.ReadAtomsOnly(mol, in)
                                                            : theQvPDBFormat.ReadHetatmLig(mol, in);
        int pos = 0;
        for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos)) {
          ASSERT_NE(a->GetResidue(), nullptr);
          ASSERT_NE(a->GetResidue()->GetChain(), nullptr);
        }
        if (!ok && !in.good()) break;
      }
    }
  }
}

TEST(PDBRead, AltlocData) {
  QvMol mol;
  QvAtom* a = mol.NewAtom();
  QvAtom* b = mol.NewAtom();
  EXPECT_TRUE(HasSameAltlocData(a, b));
  a->SetData(new QvPairData("ALTLOC", "B"));
  EXPECT_FALSE(HasSameAltlocData(a, b));
  b->SetData(new QvPairData("ALTLOC", "B"));
  EXPECT_TRUE(HasSameAltlocData(a, b));
}

}  // namespace
