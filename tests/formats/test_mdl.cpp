// MDL molfile / SD files: records, kept property text, charge codes, type 4
// bonds, V3000 and unreadable records, and the writer's lines.
#include <gtest/gtest.h>

#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "formats/QvMDLFormat.h"
#include "support/LogCapture.h"

namespace {

using qvtest::CoutCapture;
using qvtest::WarningBlock;

// An atom line in the V2000 columns.
std::string AtomLine(double x, double y, double z, const char* symbol, int massDiff = 0,
                     int chargeCode = 0, int parity = 0) {
  // Writes three coordinates in 10-wide columns with four decimals, a blank, the symbol
  // left-aligned in three columns, then the mass difference (2 wide), the charge code and the
  // parity (3 wide each), and three zero fields. For example, AtomLine(0, 0, 0.1173, "O") gives "
  // 0.0000    0.0000    0.1173 O   0  0  0  0  0  0".
  char buf[96];
  std::snprintf(buf, sizeof buf, "%10.4f%10.4f%10.4f %-3s%2d%3d%3d  0  0  0\n", x, y, z, symbol,
                massDiff, chargeCode, parity);
  return buf;
}

std::string BondLine(int a, int b, int type) {
  char buf[32];
  // Atom numbers and the bond type take three columns each, followed by a zero stereo field.
  // BondLine(1, 2, 1) gives "  1  2  1  0".
  std::snprintf(buf, sizeof buf, "%3d%3d%3d  0\n", a, b, type);
  return buf;
}

std::string Counts(int atoms, int bonds) {
  char buf[64];
  // Atom and bond counts take three columns each, then zero fields, "999" and the "V2000" tag that
  // the reader's V2000 path expects.
  std::snprintf(buf, sizeof buf, "%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", atoms, bonds);
  return buf;
}

// The dimension digit stands in column 21 of the program line.
std::string Header(const std::string& name) {
  // "  hand" is 6 characters and 14 spaces follow, so 20 characters come before "3D". The third
  // header line is empty.
  return name + "\n  hand" + std::string(14, ' ') + "3D\n\n";
}

// Water with one data item.
std::string Water(const std::string& name) {
  // The record has three atoms and two bonds, then after M END one data item "> <id>" whose value
  // is the name, a blank line and "$$$$". The data item lets tests check the text kept after M
  // END.
  return Header(name) + Counts(3, 2) + AtomLine(0, 0, 0.1173, "O") +
         AtomLine(0, 0.7572, -0.4692, "H") + AtomLine(0, -0.7572, -0.4692, "H") +
         BondLine(1, 2, 1) + BondLine(1, 3, 1) + "M  END\n> <id>\n" + name + "\n\n$$$$\n";
}

const std::string* Text(const QvMol& mol, const char* key) {
  // GetPairValue returns null when the molecule holds no text under the key, which is why the
  // tests check for nullptr before dereferencing.
  return GetPairValue(mol, key);
}

bool ReadOne(QvMol& mol, std::istream& in) {
  // theQvMDLFormat is one global instance, so an option changed by one test lasts into later tests
  // unless it is restored.
  return theQvMDLFormat.ReadMolecule(mol, in);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Write(QvMol& mol) {
  std::ostringstream out;
  // The capture keeps warnings out of the test output, and the failure message shows them if the
  // writer returns false.
  qvtest::LogCapture log;
  EXPECT_TRUE(theQvMDLFormat.WriteMolecule(mol, out)) << log.str();
  return out.str();
}

// Each ReadMolecule call consumes exactly one record, through its "$$$$", so successive calls on
// one stream return w1, w2 and w3, and then false at the end. The text after M END is kept under
// "#POSTMENDPROP" exactly as read, trailing blank line included.
TEST(MDLRead, ThreeRecordsByThreeCalls) {
  std::istringstream in(Water("w1") + Water("w2") + Water("w3"));
  QvMol mol;
  for (const char* name : {"w1", "w2", "w3"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(ReadOne(mol, in));
    EXPECT_EQ(mol.GetName(), name);
    EXPECT_EQ(mol.GetNumAtom(), 3);
    EXPECT_EQ(mol.BondCount(), 2);
    EXPECT_EQ(mol.GetAtom(1)->GetAtomicNum(), 8);
    EXPECT_DOUBLE_EQ(mol.GetAtom(2)->GetY(), 0.7572);
    EXPECT_EQ(mol.GetDimension(), 3);
    EXPECT_TRUE(mol.HasFlag(QV_MOL_CONNECTIVITY));
    ASSERT_NE(Text(mol, "#POSTMENDPROP"), nullptr);
    EXPECT_EQ(*Text(mol, "#POSTMENDPROP"), std::string("> <id>\n") + name + "\n\n");
    EXPECT_EQ(Text(mol, "#PREMENDPROP"), nullptr);  // nothing before M  END
  }
  EXPECT_FALSE(ReadOne(mol, in));
}

TEST(MDLRead, ChargeCodesAndIsotopes) {
  // Codes of the V2000 standard: 1..3 are +3..+1, 5..7 are -1..-3, others 0.
  const int expected[] = {0, 3, 2, 1, 0, -1, -2, -3, 0};
  std::string text = Header("codes") + Counts(9, 0);
  // Atom n+1 gets charge code n and x coordinate n. Only the atom with code 2 gets mass difference
  // 1, and the reader stores that value as the isotope as it stands.
  for (int code = 0; code <= 8; ++code) text += AtomLine(code, 0, 0, "C", code == 2 ? 1 : 0, code);
  text += "M  END\n$$$$\n";
  std::istringstream in(text);
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in));
  for (int code = 0; code <= 8; ++code) {
    SCOPED_TRACE(code);
    // Atoms are numbered from 1, so charge code n is checked on atom n+1.
    EXPECT_EQ(mol.GetAtom(code + 1)->GetFormalCharge(), expected[code]);
    EXPECT_EQ(mol.GetAtom(code + 1)->GetIsotope(), code == 2 ? 1 : 0);
  }
}

// The lines between the bonds and M END are kept verbatim under "#PREMENDPROP", including one the
// reader gives no meaning to. They are written back just before M END.
TEST(MDLRead, ChargePropertyLinesAreKeptAndApplied) {
  // Acetate as some programs write it: 0 in the atom block, the charge in
  // "M  CHG" (which replaces the atom block's charges).
  const std::string props = "M  CHG  1   4  -1\nM  ZZZ something\n";
  // The fourth atom gets charge code 3, which is +1 in the atom block, so the test can see "M
  // CHG" replace it with -1.
  const std::string text = Header("acetate") + Counts(4, 3) + AtomLine(0, 0, 0, "C") +
                           AtomLine(1.5, 0, 0, "C") + AtomLine(2.1, 1.1, 0, "O") +
                           AtomLine(2.1, -1.1, 0, "O", 0, 3) + BondLine(1, 2, 1) +
                           BondLine(2, 3, 2) + BondLine(2, 4, 1) + props + "M  END\n$$$$\n";
  std::istringstream in(text);
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in));
  ASSERT_NE(Text(mol, "#PREMENDPROP"), nullptr);
  EXPECT_EQ(*Text(mol, "#PREMENDPROP"), props);
  EXPECT_EQ(mol.GetAtom(4)->GetFormalCharge(), -1);  // the atom block's +1 is replaced
  EXPECT_EQ(mol.GetAtom(3)->GetFormalCharge(), 0);
  const std::string written = Write(mol);
  EXPECT_NE(written.find("\n" + props + "M  END\n$$$$\n"), std::string::npos) << written;
}

// Each line is read in a record of its own. A CHG line is either applied whole or ignored whole
// with one warning that quotes it. Either way the atom block's codes stand: code 5 gives Cl -1 and
// code 3 gives Na +1.
TEST(MDLRead, MalformedChargeLineKeepsTheAtomBlockCharges) {
  // The atom block gives atom 2 a charge of +1 (code 3); a line that cannot
  // be read whole must not clear it.
  const char* lines[] = {
      "M  CHG  1   2  -x",        // a charge that is no number
      "M  CHG  2   2  -1",        // a count its pairs do not fill
      "M  CHG  1  99  -1",        // an atom out of range
      "M  CHG  1   2  20",        // beyond the charges a file may give
      "M  CHG  y   2  -1",        // a count that is no number
      "M  CHG",                   // nothing at all
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const std::string text = Header("ion pair") + Counts(2, 0) + AtomLine(0, 0, 0, "Cl", 0, 5) +
                             AtomLine(3, 0, 0, "Na", 0, 3) + line + "\nM  END\n$$$$\n";
    std::istringstream in(text);
    QvMol mol;
    qvtest::LogCapture log;
    // The record is still read successfully. A bad property line costs only its own effect.
    ASSERT_TRUE(ReadOne(mol, in));
    EXPECT_EQ(mol.GetAtom(1)->GetFormalCharge(), -1);
    EXPECT_EQ(mol.GetAtom(2)->GetFormalCharge(), 1);
    EXPECT_EQ(log.str(), WarningBlock("ReadMolecule", std::string("Malformed \"M  CHG\" line ignored:\n") + line));
  }
}

// Without an M END line, the property lines are kept under "#MDLPROPERTY" instead. They are
// written back before "$$$$", and the writer adds no M END.
TEST(MDLRead, RecordWithoutEndLineKeepsItsProperties) {
  const std::string text =
      Header("plain") + Counts(1, 0) + AtomLine(0, 0, 0, "Cl") + "M  ISO  1   1  37\n$$$$\n";
  std::istringstream in(text);
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in));
  ASSERT_NE(Text(mol, "#MDLPROPERTY"), nullptr);
  EXPECT_EQ(*Text(mol, "#MDLPROPERTY"), "M  ISO  1   1  37\n");
  const std::string written = Write(mol);
  EXPECT_NE(written.find("\nM  ISO  1   1  37\n$$$$\n"), std::string::npos);
  EXPECT_EQ(written.find("M  END"), std::string::npos);
}

// Bond type 4 is read as aromatic and replaced by alternating single and double orders. The
// six-ring therefore gets exactly three double bonds, and neighbouring bonds always differ.
TEST(MDLRead, AromaticTypeFourIsKekulized) {
  std::string text = Header("benzene") + Counts(6, 6);
  const double xy[6][2] = {{1.39, 0},  {0.695, 1.204},   {-0.695, 1.204},
                           {-1.39, 0}, {-0.695, -1.204}, {0.695, -1.204}};
  for (const auto& p : xy) text += AtomLine(p[0], p[1], 0, "C");
  // i % 6 + 1 closes the ring: bond 6 joins atom 6 back to atom 1.
  for (int i = 1; i <= 6; ++i) text += BondLine(i, i % 6 + 1, 4);
  text += "M  END\n$$$$\n";
  std::istringstream in(text);
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in));
  int doubles = 0;
  for (int i = 1; i <= 6; ++i) {
    const int order = mol.GetBond(i)->GetBO();
    EXPECT_TRUE(order == 1 || order == 2) << "bond " << i;
    doubles += order == 2;
    EXPECT_NE(mol.GetBond(i)->GetBO(), mol.GetBond(i % 6 + 1)->GetBO())
        << "bonds alternate at " << i;
  }
  EXPECT_EQ(doubles, 3);

  // Written with Kekule bonds: types 1 and 2 only.
  const std::vector<std::string> lines = Lines(Write(mol));
  ASSERT_GE(lines.size(), 16u);
  for (int i = 10; i < 16; ++i) {
    const std::string type = lines[i].substr(6, 3);
    EXPECT_TRUE(type == "  1" || type == "  2") << lines[i];
  }
}

// Each case is a record the reader rejects. ReadMolecule returns false without logging, yet it
// consumes the whole bad record up to its "$$$$", so the water appended after it is what the next
// call reads. Only V3000 records print a notice, and they print it on standard output.
TEST(MDLRead, UnreadableRecordsAreSkipped) {
  struct Case {
    const char* name;
    std::string record;
    std::string notice;
  };
  const std::string v3000 =
      "v3\n  prog\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\n"
      "M  V30 COUNTS 1 0 0 0 0\nM  V30 END CTAB\nM  END\n$$$$\n";
  const Case cases[] = {
      {"V3000", v3000, "Read MDL V3000 Format...\n"},
      {"V3000 with atoms counted",
       "v3\n\n\n  1  0  0     0  0            999 V3000\nM  END\n$$$$\n",
       "Read MDL V3000 Format...\n"},
      {"zero atoms", Header("none") + Counts(0, 0) + "M  END\n> <x>\n1\n\n$$$$\n", ""},
      {"negative atoms", Header("neg") + " -3  0\nM  END\n$$$$\n", ""},
      {"short atom line",
       Header("short") + Counts(2, 0) + "    0.0000    0.0000    0.0000 C\n" +
           AtomLine(1, 0, 0, "C") + "M  END\n$$$$\n",
       ""},
      {"short bond line",
       Header("sb") + Counts(2, 1) + AtomLine(0, 0, 0, "C") + AtomLine(1.5, 0, 0, "C") +
           "  1  2\n" + Header("x") + Counts(1, 0) + "M  END\n$$$$\n",
       ""},
      {"bond to atom 0",
       Header("b0") + Counts(2, 1) + AtomLine(0, 0, 0, "C") + AtomLine(1.5, 0, 0, "C") +
           BondLine(0, 2, 1) + "M  END\n$$$$\n",
       ""},
      {"bond order 0",
       Header("o0") + Counts(2, 1) + AtomLine(0, 0, 0, "C") + AtomLine(1.5, 0, 0, "C") +
           BondLine(1, 2, 0) + "M  END\n$$$$\n",
       ""},
      {"negative bond order",
       Header("o-4") + Counts(2, 1) + AtomLine(0, 0, 0, "C") + AtomLine(1.5, 0, 0, "C") +
           BondLine(1, 2, -4) + "M  END\n$$$$\n",
       ""},
      {"bond to a negative atom",
       Header("b-1") + Counts(2, 1) + AtomLine(0, 0, 0, "C") + AtomLine(1.5, 0, 0, "C") +
           BondLine(-1, 2, 1) + "M  END\n$$$$\n",
       ""},
      {"bond past the atoms",
       Header("b9") + Counts(2, 1) + AtomLine(0, 0, 0, "C") + AtomLine(1.5, 0, 0, "C") +
           BondLine(1, 9, 1) + "M  END\n$$$$\n",
       ""},
      {"bond to itself",
       Header("self") + Counts(2, 1) + AtomLine(0, 0, 0, "C") + AtomLine(1.5, 0, 0, "C") +
           BondLine(2, 2, 1) + "M  END\n$$$$\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The water record appended after each case shows where the skip stopped.
    std::istringstream in(c.record + Water("after"));
    QvMol mol;
    qvtest::LogCapture log;
    CoutCapture out;
    EXPECT_FALSE(ReadOne(mol, in));
    EXPECT_EQ(out.str(), c.notice);
    EXPECT_EQ(log.str(), "");
    // The whole record was passed over: the next call reads the next one.
    ASSERT_TRUE(ReadOne(mol, in));
    EXPECT_EQ(mol.GetName(), "after");
  }
}

// Every "\n" becomes "\r\n". The name, dimension and kept text come out as they would with plain
// line ends, so carriage returns are stripped.
TEST(MDLRead, WindowsLineEnds) {
  std::string text = Water("crlf");
  std::string crlf;
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  std::istringstream in(crlf + Water("next"));
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in));
  EXPECT_EQ(mol.GetName(), "crlf");
  EXPECT_EQ(mol.GetNumAtom(), 3);
  EXPECT_EQ(mol.GetDimension(), 3);
  ASSERT_NE(Text(mol, "#POSTMENDPROP"), nullptr);
  EXPECT_EQ(*Text(mol, "#POSTMENDPROP"), "> <id>\ncrlf\n\n");
  ASSERT_TRUE(ReadOne(mol, in));
  EXPECT_EQ(mol.GetName(), "next");
}

// ReadAtomsOnly reads the atoms, passes over the bond block, leaves the connectivity flag unset
// and stops at the end of the record.
TEST(MDLRead, AtomsOnlyPassesOverBonds) {
  std::istringstream in(Water("w1") + Water("w2"));
  QvMol mol;
  ASSERT_TRUE(theQvMDLFormat.ReadAtomsOnly(mol, in));
  EXPECT_EQ(mol.GetNumAtom(), 3);
  EXPECT_EQ(mol.BondCount(), 0);
  EXPECT_FALSE(mol.HasFlag(QV_MOL_CONNECTIVITY));
  ASSERT_TRUE(theQvMDLFormat.ReadAtomsOnly(mol, in));
  EXPECT_EQ(mol.GetName(), "w2");
}

// SkipMolecule(in, lines, n) reads past n record ends and adds the lines it read to lines. The
// first call reads "a" and "$$$$", giving 2. The second reads five more lines through the second
// "$$$$" after that, giving 7. The third finds no record end and returns false.
TEST(MDLRead, SkipMoleculeCountsLinesToTheNthRecordEnd) {
  std::istringstream in("a\n$$$$\nb\nc\n$$$$\nd\n$$$$\n");
  int lines = 0;
  EXPECT_TRUE(theQvMDLFormat.SkipMolecule(in, lines, 0));  // 0 counts as 1
  EXPECT_EQ(lines, 2);
  EXPECT_TRUE(theQvMDLFormat.SkipMolecule(in, lines, 2));
  EXPECT_EQ(lines, 7);
  EXPECT_FALSE(theQvMDLFormat.SkipMolecule(in, lines, 1));
}

TEST(MDLWrite, HeaderCountsAtomAndBondLines) {
  std::istringstream in(Water("water"));
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in));
  // The writer emits this charge of -1 as code 5 in the atom line.
  mol.GetAtom(1)->SetFormalCharge(-1);
  const std::vector<std::string> lines = Lines(Write(mol));
  // The 14 lines are: 3 header lines, the counts, 3 atoms, 2 bonds, M END, 3 lines of the kept
  // data item and "$$$$".
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "water");
  // "   Quorvix", then month, day, two-digit year, hour, minute, then "3D".
  EXPECT_TRUE(std::regex_match(lines[1], std::regex("   Quorvix[0-9]{10}3D"))) << lines[1];
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "  3  2  0  0  0  0  0  0  0  0999 V2000");
  // The writer's atom line has five numeric fields after the symbol, and its bond lines carry
  // three zero fields after the type.
  EXPECT_EQ(lines[4], "    0.0000    0.0000    0.1173 O   0  5  0  0  0");
  EXPECT_EQ(lines[5], "    0.0000    0.7572   -0.4692 H   0  0  0  0  0");
  EXPECT_EQ(lines[7], "  1  2  1  0  0  0");
  EXPECT_EQ(lines[8], "  1  3  1  0  0  0");
  EXPECT_EQ(lines[9], "M  END");
  EXPECT_EQ(lines[10], "> <id>");
  EXPECT_EQ(lines[12], "");
  EXPECT_EQ(lines[13], "$$$$");
}

// After the charges change, a kept "M  CHG" line is regenerated from the current charges in its
// old place. It lists only charged atoms, here atom 1 at +2, while other kept lines such as "M
// RAD" stay as they were read.
TEST(MDLWrite, KeptChargeLinesFollowTheCharges) {
  const std::string text = Header("ions") + Counts(2, 0) + AtomLine(0, 0, 0, "Na") +
                           AtomLine(5, 0, 0, "Cl") +
                           "M  CHG  2   1   1   2  -1\nM  RAD  1   1   2\nM  END\n$$$$\n";
  std::istringstream in(text);
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in));
  EXPECT_EQ(mol.GetAtom(1)->GetFormalCharge(), 1);
  EXPECT_EQ(mol.GetAtom(2)->GetFormalCharge(), -1);
  mol.SetFlag(QV_MOL_INTERNAL_TYPES | QV_MOL_FORMAL_CHARGES);  // keep the charges set below
  mol.GetAtom(1)->SetFormalCharge(2);
  mol.GetAtom(2)->SetFormalCharge(0);
  const std::vector<std::string> lines = Lines(Write(mol));
  ASSERT_EQ(lines.size(), 10u);
  // The atom block also carries the new charge: +2 is written as code 2.
  EXPECT_EQ(lines[4].substr(30), " Na  0  2  0  0  0");
  EXPECT_EQ(lines[6], "M  CHG  1   1   2");  // rewritten where the old line stood
  EXPECT_EQ(lines[7], "M  RAD  1   1   2");
  EXPECT_EQ(lines[8], "M  END");
  EXPECT_EQ(lines[9], "$$$$");
}

TEST(MDLWrite, StereoParities) {
  // CHFClBr: ranks Br > Cl > F > H, and the signed volume of Br, Cl, F, H
  // worked out by hand is negative (anticlockwise, parity 2). The second
  // record adds an amine nitrogen whose file gives it a parity the
  // perception cannot confirm (two heavy neighbours): it is written as a
  // centre of unknown sense, 3, and the counts line counts the carbon only.
  const double s = 0.63;
  // The four substituents sit on alternate corners of a cube, offset by s along each axis from the
  // carbon, which makes a regular tetrahedron.
  const std::string haloAtoms =
      AtomLine(0.1, 0.2, 0.3, "C") + AtomLine(0.1 + s, 0.2 + s, 0.3 + s, "F") +
      AtomLine(0.1 - s, 0.2 - s, 0.3 + s, "Cl") + AtomLine(0.1 - s, 0.2 + s, 0.3 - s, "Br") +
      AtomLine(0.1 + s, 0.2 - s, 0.3 - s, "H");
  const std::string haloBonds =
      BondLine(1, 2, 1) + BondLine(1, 3, 1) + BondLine(1, 4, 1) + BondLine(1, 5, 1);
  const std::string halo = Header("halo") + Counts(5, 4) + haloAtoms + haloBonds + "M  END\n$$$$\n";
  const std::string both = Header("both") + Counts(8, 6) + haloAtoms +
                           AtomLine(5, 0, 0, "N", 0, 0, 1) + AtomLine(6.47, 0, 0, "C") +
                           AtomLine(4.5, 1.38, 0, "C") + haloBonds + BondLine(6, 7, 1) +
                           BondLine(6, 8, 1) + "M  END\n$$$$\n";
  std::istringstream in(halo + both);
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in));
  std::vector<std::string> lines = Lines(Write(mol));
  ASSERT_GE(lines.size(), 9u);
  // Columns 12 to 14 of the counts line are read here as the number of stereo centres.
  EXPECT_EQ(lines[3].substr(12, 3), "  1");  // one stereo centre
  EXPECT_EQ(lines[4].substr(30), " C   0  0  2  0  0");
  EXPECT_EQ(lines[8].substr(30), " H   0  0  0  0  0");

  QvMol n;
  ASSERT_TRUE(ReadOne(n, in));
  // The file's parity 1 sets QV_ATOM_CHIRAL on the nitrogen when it is read. Writing runs the
  // stereo perception, which clears the flag.
  EXPECT_TRUE(n.GetAtom(6)->HasFlag(QV_ATOM_CHIRAL));
  qvtest::LogCapture quiet;  // the perception reports the centre it cannot take
  std::ostringstream out;
  ASSERT_TRUE(theQvMDLFormat.WriteMolecule(n, out));
  EXPECT_FALSE(n.GetAtom(6)->HasFlag(QV_ATOM_CHIRAL));
  lines = Lines(out.str());
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[3].substr(12, 3), "  1");
  EXPECT_EQ(lines[4].substr(30), " C   0  0  2  0  0");
  // The nitrogen is atom 6, and atoms start at output index 4, so its line is index 9.
  EXPECT_EQ(lines[9].substr(30), " N   0  0  3  0  0");
}

// With MDL_KEEP_PROPERTIES off, the kept data item is dropped and the output ends right after M
// END. The option is restored at once, before the expectation, because the format instance is
// global.
TEST(MDLWrite, OptionsOff) {
  std::istringstream in(Water("water"));
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in));
  theQvMDLFormat.UnsetOption(MDL_KEEP_PROPERTIES);
  const std::string written = Write(mol);
  theQvMDLFormat.SetOption(MDL_KEEP_PROPERTIES);
  // "M  END\n" is 7 characters and "$$$$\n" is 5, so the last 12 characters are compared.
  EXPECT_EQ(written.substr(written.size() - 12), "M  END\n$$$$\n");
}

// 1000 atoms do not fit the three-column count field, whose largest value is 999. The writer
// prints the V3000 notice, writes only the three header lines and returns false.
TEST(MDLWrite, TooLargeForV2000) {
  QvMol mol;
  mol.SetName("big");
  for (int i = 0; i < 1000; ++i) {
    QvAtom* a = mol.NewAtom();
    a->SetAtomicNum(6);
    a->SetXYZ(i * 1.5, 0, 0);
  }
  mol.SetFlag(QV_MOL_CONNECTIVITY);
  std::ostringstream out;
  CoutCapture notice;
  EXPECT_FALSE(theQvMDLFormat.WriteMolecule(mol, out));
  EXPECT_EQ(notice.str(), "Write MDL V3000 Format...\n");
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "big");
}

TEST(MDLWrite, EmptyNamelessAndOversizedCoordinates) {
  QvMol empty;
  std::ostringstream out;
  {
    qvtest::LogCapture log;
    EXPECT_FALSE(theQvMDLFormat.WriteMolecule(empty, out));
    EXPECT_EQ(log.str(), WarningBlock("WriteMolecule", "Molecule is empty."));
  }
  QvMol mol;
  mol.NewAtom()->SetAtomicNum(6);
  mol.SetFlag(QV_MOL_CONNECTIVITY);
  // A molecule with no name is written with "****" as its first line.
  EXPECT_EQ(Write(mol).rfind("****\n", 0), 0u);

  // 100000 needs eleven columns: the record would shift every later field.
  mol.GetAtom(1)->SetXYZ(100000.0, 0, 0);
  std::ostringstream far;
  qvtest::LogCapture log;
  EXPECT_FALSE(theQvMDLFormat.WriteMolecule(mol, far));
  EXPECT_EQ(far.str(), "");
  // The check runs before any output, so nothing is written at all. The coordinate is quoted with
  // four decimals.
  EXPECT_EQ(log.str(),
            WarningBlock("WriteMolecule", "Atom 1: x coordinate 100000.0000 of  does not fit the "
                                          "MDL atom block; the molecule is not written."));
}

}  // namespace
