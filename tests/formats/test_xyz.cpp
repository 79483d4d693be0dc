// XYZ coordinate files: reading, warnings, line limits and writing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FormatTestFiles.h"
#include "core/QvIter.h"
#include "core/QvMol.h"
#include "formats/QvXYZ.h"
#include "support/LogCapture.h"

namespace {

using qvtest::WarningBlock;

// Logged when the first line yields no positive atom count. The cases below that trigger it are
// zero, a word, an empty line, blanks only, a negative number, a number beyond int range, and
// "0x3". Under the scanf reading, "0x3" gives 0.
const char kCountWarning[] =
    "Problems reading an XYZ file: The first line must contain the number of atoms.";
// Logged when there is no first line to read at all: an empty stream, a stream already used up, or
// a count line of 1024 characters or more.
const char kFirstLineWarning[] = "Problems reading an XYZ file: Cannot read the first line.";
// Logged when the title line is missing or is 1024 characters or longer; no atoms are read in
// either case.
const char kTitleWarning[] = "Problems reading an XYZ file: Cannot read molecular title line.";
// Logged when an atom line is missing before the count is reached, or is too long. Atoms already
// read stay in the molecule.
const char kCoordWarning[] = "Problems reading an XYZ file: Cannot read coordinate line.";

// Wraps a reader message in the block the log capture produces for "ReadMolecule", so tests can
// compare the whole log text exactly.
std::string ReadWarning(const std::string& message) {
  return WarningBlock("ReadMolecule", message);
}

// Builds the exact log for an atom line whose white-space split gives other than four fields. The
// line is quoted without its line end. For example, "N 1.0 0.0" gives "However, there are 3
// items."
std::string FieldCountWarning(const std::string& line, int items) {
  return ReadWarning("LINE: " + line + "\n" +
                     "should contain exactly 4 entries, separated by white space.\n" +
                     "However, there are " + std::to_string(items) + " items.\n");
}

// One atom as the reader should leave it, given in file order: atomic number and the three
// coordinates.
struct ExpectedAtom {
  int atomicNum;
  double x, y, z;
};

// The count is asserted first, so the loop never asks for an atom past the end. With the default
// tolerance of 0, EXPECT_NEAR demands exact equality; this holds when the reader parses the same
// decimal text the literal was written from.
void ExpectAtoms(const QvMol& mol, const std::vector<ExpectedAtom>& expected, double tol = 0.0) {
  ASSERT_EQ(mol.GetNumAtom(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("atom " + std::to_string(i + 1));
    // Atoms are numbered from 1, so list position i holds atom i + 1.
    const QvAtom* atom = mol.GetAtom(static_cast<int>(i + 1));
    ASSERT_NE(atom, nullptr);
    // Each atom's own index must match its place in the molecule; appended atoms continue the
    // numbering.
    EXPECT_EQ(atom->GetIdx(), static_cast<int>(i + 1));
    EXPECT_EQ(atom->GetAtomicNum(), expected[i].atomicNum);
    EXPECT_NEAR(atom->GetX(), expected[i].x, tol);
    EXPECT_NEAR(atom->GetY(), expected[i].y, tol);
    EXPECT_NEAR(atom->GetZ(), expected[i].z, tol);
  }
}

// Reads one molecule from text, capturing the log.
struct ReadResult {
  bool ok;
  std::string log;
};
// The capture lives only for this call, so the returned log holds just what this one ReadMolecule
// wrote.
ReadResult ReadText(QvMol& mol, const std::string& text) {
  std::istringstream in(text);
  qvtest::LogCapture capture;
  const bool ok = theXYZFormat.ReadMolecule(mol, in);
  return {ok, capture.str()};
}

// Reads `text` into `mol` and checks the outcome: true with nothing logged,
// or false with exactly the `warning` block; `atoms` atoms in the molecule.
void ExpectReadOutcome(QvMol& mol, const std::string& text, const char* warning, int atoms) {
  const ReadResult r = ReadText(mol, text);
  // A read counts as a success exactly when no warning is expected.
  EXPECT_EQ(r.ok, warning == nullptr);
  EXPECT_EQ(r.log, warning ? ReadWarning(warning) : "");
  // The atom count is checked on failure too: atoms read before the failing line are kept, not
  // rolled back.
  EXPECT_EQ(mol.GetNumAtom(), atoms);
}

// A water molecule (O-H 0.9572, H-O-H 104.52 degrees) and one chlorine.
const char kThreeAtoms[] =
    "3\n"
    "  water and chlorine \t\n"
    "O 0.0 0.0 0.0\n"
    "H\t0.9572 0.0 0.0\n"
    "  Cl   -0.2399872   0.9266272   -1.5  \n";
// Each value equals the literal in the text. The title's surrounding blanks and tab are trimmed
// away, but its inner spaces stay.
const std::vector<ExpectedAtom> kThreeAtomsExpected = {
    {8, 0.0, 0.0, 0.0}, {1, 0.9572, 0.0, 0.0}, {17, -0.2399872, 0.9266272, -1.5}};

TEST(XYZRead, ThreeAtoms) {
  QvMol mol;
  const ReadResult r = ReadText(mol, kThreeAtoms);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.log, "");
  EXPECT_EQ(mol.GetName(), "water and chlorine");
  ExpectAtoms(mol, kThreeAtomsExpected);
  // Nothing but element and coordinates: no bonds, names, charges, perception.
  EXPECT_TRUE(mol.GetBondList().empty());
  // A flag of 0 means the reader set no perception state; XYZ carries only elements and positions.
  EXPECT_EQ(mol.GetFlag(), 0u);
  for (QvMolAtomIter atom(mol); atom; ++atom) {
    EXPECT_EQ(atom->GetValence(), 0);
    EXPECT_EQ(atom->GetName(), "");
    EXPECT_EQ(atom->GetPartialCharge(), 0.0);
  }
  EXPECT_EQ(mol.GetAtomList().size(), 3u) << "the list holds exactly the atoms read";
}

TEST(XYZRead, CrLfLineEnds) {
  std::string text = kThreeAtoms;
  std::string crlf;
  // Each LF becomes CR LF, so every line, the title included, ends in a carriage return that the
  // reader must drop.
  for (char c : text) crlf += (c == '\n') ? std::string("\r\n") : std::string(1, c);
  QvMol mol;
  const ReadResult r = ReadText(mol, crlf);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.log, "");
  EXPECT_EQ(mol.GetName(), "water and chlorine");
  ExpectAtoms(mol, kThreeAtomsExpected);
}

TEST(XYZRead, SymbolsThroughTheElementTable) {
  // Atomic numbers from the periodic table; D is hydrogen, unknown symbols 0.
  QvMol mol;
  // Symbol case is ignored ("cl" is chlorine, "FE" is iron). D maps to hydrogen. "Xx", "Q" and
  // "C1" match no element and become 0; the line is not rejected.
  const ReadResult r =
      ReadText(mol, "6\n\ncl 0 0 0\nFE 0 0 0\nD 0 0 0\nXx 0 0 0\nQ 0 0 0\nC1 0 0 0\n");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.log, "");
  EXPECT_EQ(mol.GetName(), "");
  ExpectAtoms(
      mol, {{17, 0, 0, 0}, {26, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
}

TEST(XYZRead, CountLineMustHoldAPositiveNumber) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"zero", "0\ntitle\n"},
      {"word", "three\ntitle\nC 0 0 0\n"},
      {"empty first line", "\n1\ntitle\nC 0 0 0\n"},
      {"blanks only", "   \t\ntitle\n"},
      {"negative", "-2\ntitle\nC 0 0 0\nC 1 0 0\n"},
      {"beyond int", "99999999999\ntitle\nC 0 0 0\n"},
      {"hexadecimal", "0x3\ntitle\n"},
  };
  // Each case fails before any atom or title is stored, so the molecule stays empty and unnamed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QvMol mol;
    const ReadResult r = ReadText(mol, c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.log, ReadWarning(kCountWarning));
    EXPECT_TRUE(mol.IsEmpty());
    EXPECT_EQ(mol.GetName(), "");
  }
}

// "+1" keeps its sign. "1.9" stops at the dot and gives 1. "  2 atoms" gives 2, and the trailing
// word is ignored.
TEST(XYZRead, CountLineReadLikeScanf) {
  // "%d" skips leading blanks, takes a sign and ignores what follows the digits.
  const struct {
    const char* text;
    int atoms;
  } cases[] = {
      {"  2 atoms\nt\nC 0 0 0\nC 1 0 0\n", 2},
      {"+1\nt\nC 0 0 0\n", 1},
      {"1.9\nt\nC 0 0 0\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QvMol mol;
    const ReadResult r = ReadText(mol, c.text);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.log, "");
    EXPECT_EQ(mol.GetNumAtom(), c.atoms);
  }
}

// The last case shows that a final atom line without a line feed still counts. In the third case,
// a count of 4 with only 2 atom lines keeps those 2 and fails.
TEST(XYZRead, MissingLines) {
  const struct {
    const char* name;
    const char* text;
    const char* warning;
    int atomsKept;
  } cases[] = {
      {"empty file", "", kFirstLineWarning, 0},
      {"no title", "2\n", kTitleWarning, 0},
      {"count above the atom lines", "4\nt\nC 0 0 0\nO 1 0 0\n", kCoordWarning, 2},
      {"last line without line feed", "2\nt\nC 0 0 0\nO 1 0 0", nullptr, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QvMol mol;
    ExpectReadOutcome(mol, c.text, c.warning, c.atomsKept);
  }
}

// Reading must not size storage from the count. The atom list stays far below two billion, and the
// one atom read is kept.
TEST(XYZRead, HugeCountDoesNotAllocateAhead) {
  // The count promises two billion atoms; one line follows.
  QvMol mol;
  const ReadResult r = ReadText(mol, "2000000000\nt\nC 1 2 3\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.log, ReadWarning(kCoordWarning));
  ExpectAtoms(mol, {{6, 1, 2, 3}});
  EXPECT_LE(mol.GetAtomList().size(), 70000u);
}

// A wrong field count stops the read at that line. The atom before it stays, and the "O 2 0 0"
// line after it is never reached. A blank-only line counts as 0 items.
TEST(XYZRead, FieldCountOtherThanFour) {
  const struct {
    const char* line;
    int items;
  } cases[] = {
      {"N 1.0 0.0 0.0 -0.5", 5},  // an extra charge column
      {"N 1.0 0.0", 3},
      {"   ", 0},
      {"N\t1 2 3 4 5 6", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    QvMol mol;
    const ReadResult r = ReadText(mol, std::string("3\nt\nC 0 0 0\n") + c.line + "\nO 2 0 0\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.log, FieldCountWarning(c.line, c.items));
    ExpectAtoms(mol, {{6, 0, 0, 0}});  // the atom before stays
  }
}

TEST(XYZRead, FieldCountWarningWithCrLf) {
  // The line end is not part of the quoted line.
  QvMol mol;
  // The quoted line in the warning ends at "-0.5", without the carriage return.
  const ReadResult r = ReadText(mol, "1\r\nt\r\nN 1 0 0 -0.5\r\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.log, FieldCountWarning("N 1 0 0 -0.5", 5));
}

// Every coordinate is parsed as a prefix: "1.5abc" gives 1.5, "-y" and "x" give 0, "-3." gives -3,
// "1e-1x" gives 0.1, and "0x10" gives 16.
TEST(XYZRead, NonNumericCoordinatesAreZero) {
  // atof semantics: the longest numeric prefix, 0 when there is none.
  QvMol mol;
  // C's strtod also takes a sign and hexadecimal text: 0x10 is 16.
  const ReadResult r = ReadText(mol, "3\nt\nC x 1.5abc -y\nO 1e1 .25 -3.\nN 0x10 +7 1e-1x\n");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.log, "");
  ExpectAtoms(mol, {{6, 0.0, 1.5, 0.0}, {8, 10.0, 0.25, -3.0}, {7, 16.0, 7.0, 0.1}});
}

// Only space, tab, CR and LF are trimmed. A title of " \v " therefore keeps its vertical tab, and
// " \t " becomes an empty name.
TEST(XYZRead, TitleTrimmedOfBlanksTabsAndLineEndsOnly) {
  // Vertical tab and form feed are not among the trimmed characters.
  const struct {
    std::string title;
    std::string name;
  } cases[] = {
      {" \t name with  blanks \t ", "name with  blanks"},
      {"\r\tx\r", "x"},
      {"\vx\f", "\vx\f"},
      {" \v ", "\v"},
      {" \t ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QvMol mol;
    ExpectReadOutcome(mol, "1\n" + c.title + "\nC 0 0 0\n", nullptr, 1);
    EXPECT_EQ(mol.GetName(), c.name);
  }
}

// Here space, tab and carriage return all split fields, even when repeated or mixed, giving C at
// (1, 2, 3).
TEST(XYZRead, FieldsSeparatedByBlanksTabsAndCarriageReturnsOnly) {
  {
    QvMol mol;
    ExpectReadOutcome(mol, "1\nt\n\tC\r1 \t2\r\r3 \n", nullptr, 1);
    ExpectAtoms(mol, {{6, 1, 2, 3}});
  }
  // A vertical tab or a form feed does not separate: three fields here.
  for (const std::string line : {"C\v1 2 3", "C 1\f2 3"}) {
    SCOPED_TRACE(line);
    QvMol mol;
    const ReadResult r = ReadText(mol, "1\nt\n" + line + "\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.log, FieldCountWarning(line, 3));
  }
}

// After the atom, the empty line is skipped. The next line starts with CR but exceeds the buffer,
// so the skipping fails and stops there. The first read still succeeds. The stream is left failed,
// so the second read logs the first-line warning and reads nothing.
TEST(XYZRead, EmptyLineSkippingStopsAtAFailedRead) {
  // After the atoms, a line starting with a carriage return is discarded like
  // an empty one; an overlong one fails and ends the skipping, the molecule
  // still being read. The failed stream then has no first line to give.
  std::istringstream in("1\nt\nC 0 0 0\n\n\r" + std::string(1100, 'x') + "\n1\nu\nO 0 0 0\n");
  qvtest::LogCapture capture;
  QvMol first, second;
  EXPECT_TRUE(theXYZFormat.ReadMolecule(first, in));
  EXPECT_EQ(capture.str(), "");
  ExpectAtoms(first, {{6, 0, 0, 0}});
  EXPECT_FALSE(theXYZFormat.ReadMolecule(second, in));
  EXPECT_EQ(capture.str(), ReadWarning(kFirstLineWarning));
  EXPECT_TRUE(second.IsEmpty());
}

// The "\r2" line is dropped whole. The next read then takes "u" as its count line and refuses it
// with the count warning.
TEST(XYZRead, LineStartingWithCarriageReturnAfterTheAtomsIsDiscarded) {
  // The next character is a carriage return, so the whole line goes, even
  // with text after it: the second molecule's count line is lost with it.
  std::istringstream in("1\nt\nC 0 0 0\n\r2\nu\nO 0 0 0\n");
  qvtest::LogCapture capture;
  QvMol first, second;
  EXPECT_TRUE(theXYZFormat.ReadMolecule(first, in));
  EXPECT_FALSE(theXYZFormat.ReadMolecule(second, in));
  EXPECT_EQ(capture.str(), ReadWarning(kCountWarning)) << "\"u\" is taken as the count line";
}

// Empty lines and CR-only lines between and after molecules are skipped. A third read, with only
// such lines left, finds no first line and fails.
TEST(XYZRead, TwoMoleculesByTwoCalls) {
  const std::string text =
      "2\nfirst\nC 0 0 0\nO 1.2 0 0\n"
      "\n\r\n\n"
      "1\r\nsecond\r\nN 0 0 5\r\n"
      "\r\n";
  std::istringstream in(text);
  qvtest::LogCapture capture;
  QvMol first, second, third;
  EXPECT_TRUE(theXYZFormat.ReadMolecule(first, in));
  EXPECT_TRUE(theXYZFormat.ReadMolecule(second, in));
  EXPECT_EQ(capture.str(), "");
  EXPECT_EQ(first.GetName(), "first");
  ExpectAtoms(first, {{6, 0, 0, 0}, {8, 1.2, 0, 0}});
  EXPECT_EQ(second.GetName(), "second");
  ExpectAtoms(second, {{7, 0, 0, 5}});
  EXPECT_FALSE(theXYZFormat.ReadMolecule(third, in)) << "the stream is used up";
  EXPECT_EQ(capture.str(), ReadWarning(kFirstLineWarning));
}

// Skipping covers only empty or CR-led lines. The line "  " is left in place, becomes the second
// read's count line, and is refused as blanks only.
TEST(XYZRead, BlankLineWithSpacesIsNotSkipped) {
  // Only empty lines separate molecules; "  " is read as the next count line.
  std::istringstream in("1\na\nC 0 0 0\n  \n1\nb\nO 0 0 0\n");
  qvtest::LogCapture capture;
  QvMol first, second;
  EXPECT_TRUE(theXYZFormat.ReadMolecule(first, in));
  EXPECT_FALSE(theXYZFormat.ReadMolecule(second, in));
  EXPECT_EQ(capture.str(), ReadWarning(kCountWarning));
}

// ReadMolecule does not clear the molecule. The existing sodium keeps index 1, and the read atoms
// become 2 and 3.
TEST(XYZRead, AppendsToAMoleculeThatHoldsAtoms) {
  QvMol mol;
  QvAtom* kept = mol.NewAtom();
  kept->SetAtomicNum(11);
  kept->SetXYZ(5, 5, 5);
  const ReadResult r = ReadText(mol, "2\nt\nC 0 0 0\nO 1 0 0\n");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(mol.GetAtom(1), kept);
  ExpectAtoms(mol, {{11, 5, 5, 5}, {6, 0, 0, 0}, {8, 1, 0, 0}});
}

// Lengths here are counted without the line end. atom1024 is "C 0 0 0" (7 characters) plus 1017
// blanks. count1024 is "1" plus 1023 blanks.
TEST(XYZRead, LinesOfTheBufferSizeOrLonger) {
  // The buffer holds 1024 characters with the terminator: 1023 fit.
  const std::string title1023 = std::string(1000, 'a') + std::string(23, ' ');
  const std::string title1024 = std::string(1024, 'a');
  const std::string atom1024 = "C 0 0 0" + std::string(1017, ' ');
  const std::string count1024 = "1" + std::string(1023, ' ');
  const struct {
    const char* name;
    std::string text;
    const char* warning;
    int atoms;
  } cases[] = {
      {"title of 1023", "1\n" + title1023 + "\nC 0 0 0\n", nullptr, 1},
      {"title of 1023 and CR LF", "1\r\n" + title1023 + "\r\nC 0 0 0\r\n", nullptr, 1},
      {"title of 1024", "1\n" + title1024 + "\nC 0 0 0\n", kTitleWarning, 0},
      {"title of 2000", "1\n" + std::string(2000, 'b') + "\nC 0 0 0\n", kTitleWarning, 0},
      {"atom line of 1024", "2\nt\nO 0 0 0\n" + atom1024 + "\n", kCoordWarning, 1},
      {"count line of 1024", count1024 + "\nt\nC 0 0 0\n", kFirstLineWarning, 0},
      {"last line of 1024 without line feed", "1\nt\n" + atom1024, kCoordWarning, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QvMol mol;
    ExpectReadOutcome(mol, c.text, c.warning, c.atoms);
    // Only the two accepted cases reach this check. Both use title1023, whose 23 trailing blanks
    // are trimmed to leave 1000 'a'.
    if (!c.warning) {
      EXPECT_EQ(mol.GetName(), std::string(1000, 'a'));
    }
  }
}

// ReadAtomsOnly gives the same atoms as ReadMolecule. The XYZ format refuses ReadHetatmLig
// outright and leaves the molecule untouched.
TEST(XYZRead, ReadAtomsOnlyReadsTheSame) {
  std::istringstream in(kThreeAtoms);
  QvMol mol;
  qvtest::LogCapture capture;
  EXPECT_TRUE(theXYZFormat.ReadAtomsOnly(mol, in));
  EXPECT_EQ(capture.str(), "");
  ExpectAtoms(mol, kThreeAtomsExpected);
  QvMol other;
  std::istringstream het("1\nt\nC 0 0 0\n");
  EXPECT_FALSE(theXYZFormat.ReadHetatmLig(other, het));
  EXPECT_TRUE(other.IsEmpty());
}

// The path is chosen with an upper-case ".XYZ" extension, and the XYZ reader is still expected to
// handle it.
TEST(XYZRead, ThroughTheRegistry) {
  qvtest::ScratchDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.Write("Ligand.XYZ", kThreeAtoms);
  QvMol mol;
  qvtest::LogCapture capture;
  EXPECT_TRUE(mol.ReadMolecule(path, 0));
  EXPECT_EQ(capture.str(), "");
  ExpectAtoms(mol, kThreeAtomsExpected);
}

TEST(XYZWrite, Layout) {
  QvMol mol;
  mol.SetName("probe");
  const struct {
    int z;
    double x, y, z3;
  } atoms[] = {
      {8, 0.0, 0.0, 0.0}, {17, -1.234567, 12.5, 100.000004}, {26, 0.000006, -0.000004, 1e6}};
  for (const auto& a : atoms) {
    QvAtom* atom = mol.NewAtom();
    atom->SetAtomicNum(a.z);
    atom->SetXYZ(a.x, a.y, a.z3);
  }
  std::ostringstream out;
  qvtest::LogCapture capture;
  EXPECT_TRUE(theXYZFormat.WriteMolecule(mol, out));
  EXPECT_EQ(capture.str(), "");
  // Symbol in 3 columns, then three 15-column fields with 5 decimals; the
  // lines were checked against Python's "%-3s%15.5f%15.5f%15.5f" formatting.
  EXPECT_EQ(out.str(),
            "3\n"
            "probe\n"
            "O          0.00000        0.00000        0.00000\n"
            "Cl        -1.23457       12.50000      100.00000\n"
            "Fe         0.00001       -0.00000  1000000.00000\n");
}

// Writing keeps the first 50 characters of the name and drops the rest.
TEST(XYZWrite, NameCutTo50Characters) {
  const std::string name60 = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";
  ASSERT_EQ(name60.size(), 60u);
  QvMol mol;
  mol.SetName(name60);
  mol.NewAtom()->SetAtomicNum(6);
  std::ostringstream out;
  EXPECT_TRUE(theXYZFormat.WriteMolecule(mol, out));
  EXPECT_EQ(out.str(), "1\n" + name60.substr(0, 50) + "\n" +
                           "C          0.00000        0.00000        0.00000\n");
}

// Nothing reaches the stream for an empty molecule, not even the count or title line.
TEST(XYZWrite, EmptyMoleculeIsRefused) {
  QvMol mol;
  mol.SetName("nothing");
  std::ostringstream out;
  qvtest::LogCapture capture;
  EXPECT_FALSE(theXYZFormat.WriteMolecule(mol, out));
  EXPECT_EQ(capture.str(), WarningBlock("WriteMolecule", "Molecule is empty."));
  EXPECT_EQ(out.str(), "");
}

// The 70-character name is cut to 50 on writing and read back that way. For example, 3.0000049 is
// written as 3.00000, an error of 4.9e-6, which is within 0.5e-5 + 1e-9.
TEST(XYZWrite, RoundTripThroughAFile) {
  qvtest::ScratchDir dir;
  ASSERT_TRUE(dir.ok());
  const std::vector<ExpectedAtom> atoms = {{6, 1.234567, -2.5, 3.0000049},
                                           {7, -10.1, 20.22, -30.333},
                                           {8, 0.0, 0.0, 0.0},
                                           {16, 123.456789, -987.654321, 0.5},
                                           {1, 0.1, 0.2, 0.3},
                                           {35, -0.000004, 4e-6, 99999.99999}};
  const std::string longName(70, 'n');
  QvMol source;
  source.SetName(longName);
  for (const ExpectedAtom& a : atoms) {
    QvAtom* atom = source.NewAtom();
    atom->SetAtomicNum(a.atomicNum);
    atom->SetXYZ(a.x, a.y, a.z);
  }
  const std::string path = dir.Path("round.xyz");
  qvtest::LogCapture capture;
  ASSERT_TRUE(source.WriteMolecule(path));
  QvMol copy;
  ASSERT_TRUE(copy.ReadMolecule(path, 0));
  EXPECT_EQ(capture.str(), "");
  EXPECT_EQ(copy.GetName(), longName.substr(0, 50));
  // Five decimals are written: each coordinate is back within half a unit of
  // the last place (plus the binary representation's slack).
  ExpectAtoms(copy, atoms, 0.5e-5 + 1e-9);
}

// -1e7 prints as "-10000000.00000", exactly 15 characters, and is preceded by one blank. Without
// that blank it would join "0.00000" into a single field and break the four-field rule. Values of
// 14 or fewer characters keep the usual padding, such as "  9999999.99999".
TEST(XYZWrite, WidestCoordinatesKeepABlankAndReadBack) {
  // A coordinate of 1e7 or more fills its 15 columns; it gets one blank of
  // its own, while lines that fit keep their layout.
  const std::vector<ExpectedAtom> atoms = {{6, 0.0, -1e7, 0.0},
                                           {7, -12345678.5, 98765432.25, -1e9},
                                           {8, 1e14, 9999999.99999, -999999.99999}};
  QvMol source;
  source.SetName("wide");
  for (const ExpectedAtom& a : atoms) {
    QvAtom* atom = source.NewAtom();
    atom->SetAtomicNum(a.atomicNum);
    atom->SetXYZ(a.x, a.y, a.z);
  }
  std::ostringstream out;
  ASSERT_TRUE(theXYZFormat.WriteMolecule(source, out));
  EXPECT_EQ(out.str(),
            "3\n"
            "wide\n"
            "C          0.00000 -10000000.00000        0.00000\n"
            "N   -12345678.50000 98765432.25000 -1000000000.00000\n"
            "O   100000000000000.00000  9999999.99999  -999999.99999\n");
  QvMol copy;
  const ReadResult r = ReadText(copy, out.str());
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.log, "");
  ExpectAtoms(copy, atoms, 0.5e-5);
}

TEST(XYZWrite, FailedWriteIsNotASuccess) {
  // /dev/full accepts the open and refuses every byte written.
  qvtest::ScratchDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.Path("full.xyz");
  std::error_code ec;
  // The test file is made a symbolic link to /dev/full, so opening succeeds but every write fails.
  // Systems without it skip the test.
  std::filesystem::create_symlink("/dev/full", path, ec);
  if (ec || !std::filesystem::exists("/dev/full")) GTEST_SKIP() << "/dev/full is not available";
  QvMol mol;
  mol.NewAtom()->SetAtomicNum(6);
  qvtest::LogCapture capture;
  EXPECT_FALSE(mol.WriteMolecule(path));
  EXPECT_EQ(capture.str(),
            WarningBlock("WriteMolecule", "Unable to write the FILE '" + path + "'"));
}

// Real ligands: the HETATM records of the validation set, cut by their PDB
// columns and rewritten as XYZ text, read back atom for atom.
TEST(XYZRead, RealLigandsFromPdbColumns) {
  // The ligand files live in shared test data; the test is skipped when that directory is absent.
  const std::filesystem::path dev = std::filesystem::path(QV_SHARED_DIR) / "data/water/dev";
  if (!std::filesystem::is_directory(dev)) GTEST_SKIP() << "shared data not found: " << dev;
  // Atomic numbers from the periodic table for the elements these ligands hold.
  const std::map<std::string, int> elements = {{"C", 6},   {"N", 7},   {"O", 8},
                                               {"F", 9},   {"P", 15},  {"S", 16},
                                               {"Cl", 17}, {"Br", 35}, {"I", 53}};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dev)) {
    const std::string name = entry.path().filename().string();
    // Only files whose names end in "_ligand.pdb", with at least one character before that suffix,
    // are used.
    if (name.size() > 11 && name.compare(name.size() - 11, 11, "_ligand.pdb") == 0) {
      files.push_back(entry.path());
    }
  }
  // The directory iteration order is unspecified, so sorting makes the order of traces stable
  // across runs.
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::istringstream pdb(qvtest::ReadFile(file.string()));
    std::vector<ExpectedAtom> expected;
    std::string body, line;
    while (std::getline(pdb, line)) {
      // Only ATOM and HETATM records carry coordinates; all other records are passed over.
      if (line.rfind("HETATM", 0) != 0 && line.rfind("ATOM", 0) != 0) continue;
      // The element symbol sits in columns 77-78, so shorter records cannot be used.
      ASSERT_GE(line.size(), 78u);
      std::string symbol = line.substr(76, 2);  // cols 77-78
      // The element field is right-justified; a one-letter element has a leading blank, which is
      // removed before lookup and writing.
      if (symbol[0] == ' ') symbol.erase(0, 1);
      auto it = elements.find(symbol);
      ASSERT_NE(it, elements.end()) << symbol;
      // The same 8-column texts go into the XYZ body, so the reader and stod parse identical
      // digits and an exact match can be required.
      const std::string x = line.substr(30, 8), y = line.substr(38, 8), z = line.substr(46, 8);
      expected.push_back({it->second, std::stod(x), std::stod(y), std::stod(z)});
      body += symbol + " " + x + " " + y + " " + z + "\n";
    }
    QvMol mol;
    // The count line is the number of records taken, and the file name serves as the title line.
    const ReadResult r = ReadText(
        mol, std::to_string(expected.size()) + "\n" + file.filename().string() + "\n" + body);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.log, "");
    EXPECT_EQ(mol.GetName(), file.filename().string());
    ExpectAtoms(mol, expected);
  }
}

// The description string is checked exactly, including its trailing line feed.
TEST(XYZFormatText, Description) {
  EXPECT_STREQ(theXYZFormat.Description(), "XYZ cartesian coordinates format\n");
}

}  // namespace
