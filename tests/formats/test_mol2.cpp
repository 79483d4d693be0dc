// Sybyl Mol2 files: kept comments, atom fields, residues from substructures,
// bond types, the failure path and the writer's sections.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "formats/QvMol2Format.h"
#include "support/LogCapture.h"

namespace {

using qvtest::LogBlock;
using qvtest::WarningBlock;

// Fatal entries use the same log block as warnings, under the "  qvFatal:" tag. In these tests a
// reader that logs one still returns false and does not end the process.
std::string Fatal(const std::string& function, const std::string& message) {
  return LogBlock("  qvFatal:", function, message);
}

// A molecule section with the given name, counts and the two usual free lines.
std::string Head(const std::string& name, const std::string& counts) {
  // The two lines after the counts are the ones the reader keeps as "#MOL2HEADCOMMENT".
  return "@<TRIPOS>MOLECULE\n" + name + "\n" + counts + "\nSMALL\nUSER_CHARGES\n";
}

// Ethanol's heavy atoms: one substructure, all eight fields on every line.
const char kEthanol[] =
    "@<TRIPOS>MOLECULE\n"
    "ethanol\n"
    " 3 2 1\n"
    "SMALL\n"
    "USER_CHARGES\n"
    "@<TRIPOS>ATOM\n"
    "1 C1 0.0000 0.0000 0.0000 C.3 1 LIG1 -0.1000\n"
    "2 C2 1.5200 0.0000 0.0000 C.3 1 LIG1 0.0500\n"
    "3 O1 2.0000 1.3500 0.0000 O.3 1 LIG1 -0.4000\n"
    "@<TRIPOS>BOND\n"
    "1 1 2 1\n"
    "2 2 3 1\n"
    "@<TRIPOS>SUBSTRUCTURE\n"
    "1 LIG1 1 GROUP\n";

const std::string* Text(const QvBase& object, const char* key) {
  // Works for atoms and molecules alike through QvBase. It returns null when there is no text
  // under the key.
  return GetPairValue(object, key);
}

int SubstId(const QvAtom& atom) {
  const auto* d = dynamic_cast<const QvPairInteger*>(atom.GetData("SUBST_ID"));
  // -99 marks an atom without an integer SUBST_ID item, and differs from every id these tests
  // write.
  return d ? d->GetValue() : -99;
}

// Read pairs the result with the log text captured during the call, so a test can check both the
// failure and its exact report.
struct Read {
  bool ok;
  std::string log;
};
Read ReadOne(QvMol& mol, std::istream& in, bool atomsOnly = false) {
  qvtest::LogCapture capture;
  const bool ok =
      atomsOnly ? theQvMol2Format.ReadAtomsOnly(mol, in) : theQvMol2Format.ReadMolecule(mol, in);
  return {ok, capture.str()};
}

std::string Write(QvMol& mol) {
  std::ostringstream out;
  qvtest::LogCapture capture;
  EXPECT_TRUE(theQvMol2Format.WriteMolecule(mol, out));
  return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Restores the comment option whatever a test does with it.
struct KeepCommentGuard {
  // The destructor also runs when a failed ASSERT returns early. It sets the bit unconditionally,
  // so the option is on afterwards even if it was off before the test.
  ~KeepCommentGuard() { theQvMol2Format.SetOption(MOL2_KEEP_COMMENT); }
};

// Lines starting with '#' before a MOLECULE marker are kept as that molecule's "#MOL2PRECOMMENT".
// The sections after the bonds are kept as "#MOL2POSTCOMMENT". The read stops before the next '#'
// line, leaving it for the next call.
TEST(Mol2Read, TwoMoleculesWithCommentsReadOneAtATime) {
  std::istringstream in("# first\n" + std::string(kEthanol) + "# second\n" + kEthanol);
  QvMol mol;
  Read r = ReadOne(mol, in);
  ASSERT_TRUE(r.ok) << r.log;
  EXPECT_EQ(r.log, "");
  EXPECT_EQ(mol.GetName(), "ethanol");
  ASSERT_NE(Text(mol, "#MOL2PRECOMMENT"), nullptr);
  EXPECT_EQ(*Text(mol, "#MOL2PRECOMMENT"), "# first\n");
  ASSERT_NE(Text(mol, "#MOL2HEADCOMMENT"), nullptr);
  EXPECT_EQ(*Text(mol, "#MOL2HEADCOMMENT"), "SMALL\nUSER_CHARGES\n");
  ASSERT_NE(Text(mol, "#MOL2POSTCOMMENT"), nullptr);
  EXPECT_EQ(*Text(mol, "#MOL2POSTCOMMENT"), "@<TRIPOS>SUBSTRUCTURE\n1 LIG1 1 GROUP\n");
  // The first call stopped before the second '#' line.
  EXPECT_EQ(in.peek(), '#');

  r = ReadOne(mol, in);
  ASSERT_TRUE(r.ok) << r.log;
  ASSERT_NE(Text(mol, "#MOL2PRECOMMENT"), nullptr);
  EXPECT_EQ(*Text(mol, "#MOL2PRECOMMENT"), "# second\n");
  EXPECT_EQ(mol.GetNumAtom(), 3);
  // A third call finds nothing left and returns false.
  EXPECT_FALSE(ReadOne(mol, in).ok);  // end of the stream
}

// The seventh field gives SUBST_ID, the eighth SUBST_TYPE and the ninth the partial charge.
TEST(Mol2Read, AtomFieldsCoordinatesAndCharges) {
  std::istringstream in(kEthanol);
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in).ok);
  ASSERT_EQ(mol.GetNumAtom(), 3);
  ASSERT_EQ(mol.BondCount(), 2);
  const QvAtom* o = mol.GetAtom(3);
  EXPECT_EQ(o->GetName(), "O1");
  EXPECT_EQ(o->GetAtomicNum(), 8);
  EXPECT_DOUBLE_EQ(o->GetX(), 2.0);
  EXPECT_DOUBLE_EQ(o->GetY(), 1.35);
  EXPECT_DOUBLE_EQ(o->GetPartialCharge(), -0.4);
  EXPECT_EQ(SubstId(*o), 1);
  ASSERT_NE(Text(*o, "SUBST_TYPE"), nullptr);
  EXPECT_EQ(*Text(*o, "SUBST_TYPE"), "LIG1");
  EXPECT_EQ(o->GetResidue(), nullptr);  // LIG1 is no amino acid
  EXPECT_TRUE(mol.HasFlag(QV_MOL_CONNECTIVITY));
  EXPECT_EQ(mol.GetDimension(), 2);  // every z is 0
}

// A line with seven fields gives no charge (0.0) and no SUBST_TYPE item. The substructure name
// "ALA12" splits into residue name ALA and number 12, and a single residue collects both atoms
// that carry it.
TEST(Mol2Read, SevenFieldLineHasNoChargeAndNoSubstType) {
  std::istringstream in(Head("ala", "2 1 1") +
                        "@<TRIPOS>ATOM\n"
                        "1 N 0 0 0 N.3 12 ALA12\n"
                        "2 CA 1.45 0 0 C.3 12 ALA12 0.25\n"
                        "@<TRIPOS>BOND\n1 1 2 1\n");
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in).ok);
  const QvAtom* n = mol.GetAtom(1);
  EXPECT_EQ(SubstId(*n), 12);
  EXPECT_EQ(Text(*n, "SUBST_TYPE"), nullptr);
  EXPECT_DOUBLE_EQ(n->GetPartialCharge(), 0.0);
  // Both atoms of ALA12 share one residue ALA number 12.
  ASSERT_EQ(mol.GetNumRes(), 1);
  const QvResidue* r = mol.GetResidue(1);
  EXPECT_EQ(r->GetResName(), "ALA");
  EXPECT_EQ(r->GetResNum(), 12);
  ASSERT_EQ(r->GetNumAtoms(), 2);
  EXPECT_EQ(n->GetResidue(), r);
  EXPECT_EQ(mol.GetAtom(2)->GetResidue(), r);
  EXPECT_EQ(r->GetResAtomName(mol.GetAtom(2)), "CA");
  // The serial number reported for an atom is the substructure id from its own line.
  EXPECT_EQ(r->GetSerNum(mol.GetAtom(2)), 12);
  EXPECT_DOUBLE_EQ(mol.GetAtom(2)->GetPartialCharge(), 0.25);
}

// Judged by the cases: "LYS-5" shows a minus sign may come before the digits. "GLY7" with id 0
// gets no residue even though its name fits. Lower-case "ala1" is not matched. A name without a
// following number, such as "ALA", "ALAX" or "LYS-", never makes a residue.
TEST(Mol2Read, ResiduesOnlyForAminoAcidSubstructures) {
  struct Case {
    const char* substName;
    int substId;
    bool residue;
  };
  // Hand table: a digit fourth and a natural amino acid in front, id not 0.
  const Case cases[] = {
      {"HOH1", 1, false}, {"LIG1", 1, false}, {"ALA12", 12, true},   {"ALA", 1, false},
      {"ALAX", 1, false}, {"GLY7", 0, false}, {"TRP100", 100, true}, {"ala1", 1, false},
      {"LYS-5", 3, true}, {"LYS-", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.substName);
    // The counts declare one atom and no bonds, so no BOND section is needed.
    std::istringstream in(Head("m", "1 0 1") + "@<TRIPOS>ATOM\n1 C1 0 0 0 C.3 " +
                          std::to_string(c.substId) + " " + c.substName + " 0.0\n");
    QvMol mol;
    ASSERT_TRUE(ReadOne(mol, in).ok);
    EXPECT_EQ(mol.GetNumRes(), c.residue ? 1 : 0);
    EXPECT_EQ(mol.GetAtom(1)->GetResidue() != nullptr, c.residue);
  }
}

// When the type's part before the dot names no element, the atom name with its digits removed is
// tried: "C12" gives carbon and "12Se3" selenium. The atomic number is 0 when that fails too.
TEST(Mol2Read, ElementsFromTypesAndNames) {
  struct Case {
    const char* name;
    const char* type;
    int atomicNum;
  };
  const Case cases[] = {
      {"X1", "CL", 17},  // looked up as "Cl"; the stored type stays "CL"
      {"X2", "C.ar", 6},   {"X3", "N.pl3", 7},
      {"X4", "Br", 35},    {"C12", "Zz.9", 6},  // no type entry: the name without digits
      {"12Se3", "??", 34}, {"Q1", "??", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.type);
    std::istringstream in(Head("m", "1 0 0") + "@<TRIPOS>ATOM\n1 " + c.name + " 0 0 0 " + c.type +
                          " 1 LIG1 0.0\n");
    QvMol mol;
    ASSERT_TRUE(ReadOne(mol, in).ok);
    EXPECT_EQ(mol.GetAtom(1)->GetAtomicNum(), c.atomicNum);
  }
  std::istringstream in(Head("m", "1 0 0") + "@<TRIPOS>ATOM\n1 X1 0 0 0 CL 1 LIG1 0.0\n");
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in).ok);
  mol.SetFlag(QV_MOL_INTERNAL_TYPES);  // read the stored type, not a perceived one
  // The stored type keeps the case it was written in.
  EXPECT_EQ(mol.GetAtom(1)->GetType(), "CL");
}

TEST(Mol2Read, BondTypes) {
  struct Case {
    const char* type;
    int order;
  };
  // Orders by hand: numbers as written, amide and dummy single, words 0.
  const Case cases[] = {{"1", 1},  {"2", 2},  {"3", 3},  {"am", 1},
                        {"AM", 1}, {"du", 1}, {"nc", 0}, {"un", 0}};
  // "am" and "AM" read alike, so type words are matched without regard to case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::istringstream in(Head("m", "2 1 0") + "@<TRIPOS>ATOM\n1 C1 0 0 0 C.3 1 L 0\n" +
                          "2 C2 1.5 0 0 C.3 1 L 0\n@<TRIPOS>BOND\n1 1 2 " + c.type + "\n");
    QvMol mol;
    ASSERT_TRUE(ReadOne(mol, in).ok);
    ASSERT_EQ(mol.BondCount(), 1);
    EXPECT_EQ(mol.GetBond(1)->GetBO(), c.order);
  }
}

// "ar" bonds in either case are kekulized into three doubles, one per ring atom. QV_MOL_KEKULE is
// still left unset afterwards.
TEST(Mol2Read, AromaticBondsAreKekulized) {
  std::string text = Head("benzene", "6 6 1") + "@<TRIPOS>ATOM\n";
  const double xy[6][2] = {{1.39, 0},  {0.695, 1.204},   {-0.695, 1.204},
                           {-1.39, 0}, {-0.695, -1.204}, {0.695, -1.204}};
  for (int i = 0; i < 6; ++i)
    text += std::to_string(i + 1) + " C" + std::to_string(i + 1) + " " + std::to_string(xy[i][0]) +
            " " + std::to_string(xy[i][1]) + " 0 C.ar 1 LIG1 0\n";
  text += "@<TRIPOS>BOND\n";
  for (int i = 0; i < 6; ++i)
    text += std::to_string(i + 1) + " " + std::to_string(i + 1) + " " +
            std::to_string((i + 1) % 6 + 1) + (i % 2 ? " AR\n" : " ar\n");
  std::istringstream in(text);
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in).ok);
  ASSERT_EQ(mol.BondCount(), 6);
  int doubles = 0;
  for (int i = 1; i <= 6; ++i) {
    const int order = mol.GetBond(i)->GetBO();
    EXPECT_TRUE(order == 1 || order == 2) << "bond " << i << " order " << order;
    doubles += order == 2;
  }
  EXPECT_EQ(doubles, 3);
  // Every ring atom carries exactly one double bond.
  for (int i = 1; i <= 6; ++i) {
    int atomDoubles = 0;
    for (const QvBond* b : mol.GetAtom(i)->GetBondList()) atomDoubles += b->GetBO() == 2;
    EXPECT_EQ(atomDoubles, 1) << "atom " << i;
  }
  EXPECT_FALSE(mol.HasFlag(QV_MOL_KEKULE));
}

TEST(Mol2Read, ZeroBondsWithoutBondSection) {
  // A bond count of 0 needs no BOND section. The type "Na" gives sodium, atomic number 11.
  std::istringstream in(Head("ion", "1 0 1") + "@<TRIPOS>ATOM\n1 NA 0 0 0 Na 1 ION1 1.0\n");
  QvMol mol;
  const Read r = ReadOne(mol, in);
  EXPECT_TRUE(r.ok) << r.log;
  EXPECT_EQ(mol.GetNumAtom(), 1);
  EXPECT_EQ(mol.BondCount(), 0);
  EXPECT_EQ(mol.GetAtom(1)->GetAtomicNum(), 11);
}

TEST(Mol2Read, BlankNameBecomesStars) {
  // A name line of only blanks and tabs is replaced by "****" with a warning, and the read still
  // succeeds.
  std::istringstream in("@<TRIPOS>MOLECULE\n  \t\n1 0 0\n@<TRIPOS>ATOM\n1 C1 0 0 0 C.3 1 L 0\n");
  QvMol mol;
  const Read r = ReadOne(mol, in);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(mol.GetName(), "****");
  EXPECT_EQ(r.log, WarningBlock("ReadMolecule", "NULL molecular name! **** by default."));
}

// An x field that is no number fails the molecule with two fatal entries. The reader then skips to
// the next MOLECULE marker, so the following call reads ethanol.
TEST(Mol2Read, MalformedAtomLineSkipsToNextMolecule) {
  std::istringstream in(Head("broken", "2 0 0") + "@<TRIPOS>ATOM\n1 C1 0 0 0 C.3 1 L 0\n" +
                        "2 C2 zero 0 0 C.3 1 L 0\n@<TRIPOS>SUBSTRUCTURE\n1 L 1\n" + kEthanol);
  QvMol mol;
  Read r = ReadOne(mol, in);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.log, Fatal("ReadMolecule", "Wrong mol2 format! try to skip current molecule.") +
                       Fatal("ReadMolecule", "Read molecule broken failed, try to skip it."));
  r = ReadOne(mol, in);
  EXPECT_TRUE(r.ok) << r.log;
  EXPECT_EQ(mol.GetName(), "ethanol");
}

// Each case fails with only the final report, which names the molecule. The last case's name is
// empty because no MOLECULE line was read before the ATOM marker.
TEST(Mol2Read, FailuresAndTheirReports) {
  struct Case {
    const char* name;
    std::string text;
    std::string log;
  };
  const std::string failed = Fatal("ReadMolecule", "Read molecule m failed, try to skip it.");
  const Case cases[] = {
      {"one count", Head("m", "3") + "@<TRIPOS>ATOM\n", failed},
      // The marker after all six lines of the molecule section.
      {"bond before atoms", Head("m", "1 1 0") + "\n\n@<TRIPOS>BOND\n1 1 1 1\n", failed},
      {"bad bond line",
       Head("m", "1 1 0") + "@<TRIPOS>ATOM\n1 C 0 0 0 C.3\n@<TRIPOS>BOND\n1 1 x y\n", failed},
      {"bond to a missing atom",
       Head("m", "1 1 0") + "@<TRIPOS>ATOM\n1 C 0 0 0 C.3\n@<TRIPOS>BOND\n1 1 7 1\n", failed},
      {"atom marker before the molecule", "@<TRIPOS>ATOM\n",
       Fatal("ReadMolecule", "Read molecule  failed, try to skip it.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.text);
    QvMol mol;
    const Read r = ReadOne(mol, in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.log, c.log);
  }
}

// A file that ends inside the atoms, though its size could hold them all.
TEST(Mol2Read, TruncatedFileFailsSilently) {
  // The counts promise three atoms but only one atom line follows. The read returns false with an
  // empty log.
  std::istringstream in(Head("m", "3 0 0") +
                        "@<TRIPOS>ATOM\n1 C1 0.0000 0.0000 0.0000 C.3 1 LIG1 0.0000\n");
  QvMol mol;
  const Read r = ReadOne(mol, in);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.log, "");
}

// The counts promise a bond, but a MOLECULE marker comes where the BOND section should be. This is
// logged as a warning only, and the marker is put back so the next call reads ethanol.
TEST(Mol2Read, MissingBondSectionPutsNextMoleculeBack) {
  std::istringstream in(Head("m", "1 1 0") + "@<TRIPOS>ATOM\n1 C 0 0 0 C.3\n" + kEthanol);
  QvMol mol;
  const Read r = ReadOne(mol, in);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.log,
            WarningBlock("ReadMolecule", "Wrong mol2 format! try to skip current molecule."));
  EXPECT_TRUE(ReadOne(mol, in).ok);
  EXPECT_EQ(mol.GetName(), "ethanol");
}

// The declared atom count is checked against the bytes left in the stream before anything is
// allocated. Here 1000000000 atoms meet 14 remaining bytes, the length of "1 C 0 0 0 C.3\n".
TEST(Mol2Read, HugeDeclaredCountIsRefusedWithoutAllocation) {
  const std::string text = Head("huge", "1000000000 1 0") + "@<TRIPOS>ATOM\n1 C 0 0 0 C.3\n";
  std::istringstream in(text);
  QvMol mol;
  const Read r = ReadOne(mol, in);
  EXPECT_FALSE(r.ok);
  const long left = static_cast<long>(std::string("1 C 0 0 0 C.3\n").size());
  EXPECT_EQ(r.log, WarningBlock("ReadMolecule",
                                "The molecule declares 1000000000 atoms, more than the " +
                                    std::to_string(left) + " bytes left in the file can hold.") +
                       Fatal("ReadMolecule", "Read molecule huge failed, try to skip it."));
  EXPECT_EQ(mol.GetNumAtom(), 0);
  // The list may hold one entry while GetNumAtom stays 0, so no room was made for the declared
  // count.
  EXPECT_LE(mol.GetAtomList().size(), 1u);
}

// In atoms-only mode the BOND and SUBSTRUCTURE sections are passed over, and only the COMMENT
// section after them is kept as "#MOL2POSTCOMMENT".
TEST(Mol2Read, AtomsOnlyReadsNoBonds) {
  std::istringstream in(std::string(kEthanol) + "@<TRIPOS>COMMENT\nkept\n");
  QvMol mol;
  const Read r = ReadOne(mol, in, true);
  ASSERT_TRUE(r.ok) << r.log;
  EXPECT_EQ(mol.GetNumAtom(), 3);
  EXPECT_EQ(mol.BondCount(), 0);
  EXPECT_FALSE(mol.HasFlag(QV_MOL_CONNECTIVITY));
  ASSERT_NE(Text(mol, "#MOL2POSTCOMMENT"), nullptr);
  EXPECT_EQ(*Text(mol, "#MOL2POSTCOMMENT"), "@<TRIPOS>COMMENT\nkept\n");
}

TEST(Mol2Read, AtomsOnlyFailureReport) {
  std::istringstream in(Head("m", "1 0 0") + "@<TRIPOS>ATOM\n1 C1 0 0\n" + kEthanol);
  QvMol mol;
  Read r = ReadOne(mol, in, true);
  EXPECT_FALSE(r.ok);
  // The reports name ReadAtomsOnly, and the second one names no molecule.
  EXPECT_EQ(r.log, Fatal("ReadAtomsOnly", "Wrong mol2 format! try to skip current molecule.") +
                       Fatal("ReadAtomsOnly", "Read molecule failed, try to skip it."));
  r = ReadOne(mol, in, true);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(mol.GetName(), "ethanol");
}

// With CR LF line ends, the name and the kept header lines come back without their '\r'.
TEST(Mol2Read, WindowsLineEnds) {
  std::string crlf;
  for (char ch : std::string(kEthanol))
    crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  std::istringstream in(crlf);
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in).ok);
  EXPECT_EQ(mol.GetName(), "ethanol");
  EXPECT_EQ(mol.BondCount(), 2);
  ASSERT_NE(Text(mol, "#MOL2HEADCOMMENT"), nullptr);
  EXPECT_EQ(*Text(mol, "#MOL2HEADCOMMENT"), "SMALL\nUSER_CHARGES\n");
}

// With comments off, the writer emits its own default lines. Bond lines end in a blank, the
// substructure line pads its last field, and the final empty string is the blank line that closes
// the molecule, so whole lines are compared, blanks included.
TEST(Mol2Write, LinesOfEachSection) {
  KeepCommentGuard guard;
  theQvMol2Format.UnsetOption(MOL2_KEEP_COMMENT);
  std::istringstream in(kEthanol);
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in).ok);
  const std::vector<std::string> lines = Lines(Write(mol));
  // Expected by hand from the line formats; types from the typer's rules
  // [CX4] C.3 and [OX2] O.3; one fragment, so substructure id 1.
  const std::vector<std::string> expected = {
      "@<TRIPOS>MOLECULE",
      "ethanol",
      "    3     2     1     0     0",
      "SMALL",
      "USER_CHARGES",
      "",
      "",
      "@<TRIPOS>ATOM",
      "      1 C1          0.0000    0.0000    0.0000 C.3       1 LIG1       -0.1000",
      "      2 C2          1.5200    0.0000    0.0000 C.3       1 LIG1        0.0500",
      "      3 O1          2.0000    1.3500    0.0000 O.3       1 LIG1       -0.4000",
      "@<TRIPOS>BOND",
      "     1    1    2 1 ",
      "     2    2    3 1 ",
      "@<TRIPOS>SUBSTRUCTURE",
      "     1 SUB         1 LIG1  ",
      "",
  };
  EXPECT_EQ(lines, expected);
}

// With comments kept, which is the default, the '#' line and the header lines return verbatim, and
// the kept tail stands in for the writer's own substructure section.
TEST(Mol2Write, KeptCommentsComeBackUnchanged) {
  const std::string text = "# made by hand\n" + std::string(kEthanol);
  std::istringstream in(text);
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in).ok);
  const std::string written = Write(mol);
  EXPECT_EQ(written.rfind("# made by hand\n@<TRIPOS>MOLECULE\nethanol\n", 0), 0u) << written;
  EXPECT_NE(written.find("USER_CHARGES\n@<TRIPOS>ATOM\n"), std::string::npos);
  // The kept tail ends the molecule: no added blank line, so it reads back
  // the same and a second write gives the same bytes.
  const std::string tail = "\n@<TRIPOS>SUBSTRUCTURE\n1 LIG1 1 GROUP\n";
  ASSERT_GT(written.size(), tail.size());
  EXPECT_EQ(written.substr(written.size() - tail.size()), tail);
  std::istringstream again(written);
  QvMol copy;
  ASSERT_TRUE(ReadOne(copy, again).ok);
  ASSERT_NE(Text(copy, "#MOL2POSTCOMMENT"), nullptr);
  EXPECT_EQ(*Text(copy, "#MOL2POSTCOMMENT"), *Text(mol, "#MOL2POSTCOMMENT"));
  EXPECT_EQ(Write(copy), written);
}

// The input's "PROTEIN" line and '#' note give way to the writer's defaults. GLY7 with id 7 makes
// a residue, which the substructure line marks as RESIDUE.
TEST(Mol2Write, WithoutKeptCommentsWritesDefaults) {
  KeepCommentGuard guard;
  std::istringstream in(
      "# note\n@<TRIPOS>MOLECULE\nm\n1 0 1\nPROTEIN\nUSER_CHARGES\n"
      "@<TRIPOS>ATOM\n1 N 0 0 0 N.3 7 GLY7 0\n@<TRIPOS>SUBSTRUCTURE\n1 GLY7 1\n");
  QvMol mol;
  ASSERT_TRUE(ReadOne(mol, in).ok);
  theQvMol2Format.UnsetOption(MOL2_KEEP_COMMENT);
  const std::string written = Write(mol);
  EXPECT_EQ(written.find("# note"), std::string::npos);
  EXPECT_EQ(written.find("PROTEIN"), std::string::npos);
  EXPECT_NE(written.find("SMALL\nUSER_CHARGES\n\n\n@<TRIPOS>ATOM\n"), std::string::npos);
  // The residue gives the atom line's name, id and substructure name.
  EXPECT_NE(written.find("      1 N      "), std::string::npos);
  EXPECT_NE(written.find("      7 GLY7    "), std::string::npos);
  EXPECT_NE(written.find("@<TRIPOS>SUBSTRUCTURE\n     1 GLY7        1 RESIDUE\n\n"),
            std::string::npos)
      << written;
}

// An empty molecule gives false, a warning and no output at all. A nameless molecule is written
// under "****" with a warning and gives true.
TEST(Mol2Write, EmptyAndNamelessMolecules) {
  QvMol empty;
  std::ostringstream out;
  {
    qvtest::LogCapture capture;
    EXPECT_FALSE(theQvMol2Format.WriteMolecule(empty, out));
    EXPECT_EQ(capture.str(), WarningBlock("WriteMolecule", "Molecule is empty."));
  }
  EXPECT_EQ(out.str(), "");

  QvMol mol;
  mol.NewAtom()->SetAtomicNum(6);
  mol.SetFlag(QV_MOL_CONNECTIVITY);
  qvtest::LogCapture capture;
  EXPECT_TRUE(theQvMol2Format.WriteMolecule(mol, out));
  EXPECT_NE(
      capture.str().find(WarningBlock("WriteMolecule", "NULL molecular name! **** by default.")),
      std::string::npos);
  EXPECT_EQ(out.str().rfind("@<TRIPOS>MOLECULE\n****\n", 0), 0u);
}

}  // namespace

namespace {

TEST(Mol2Write, WideValuesKeepTheirOwnFieldAndReadBack) {
  // Values that fill their 10 columns (-9999.9999) or need more would fuse
  // with the field before them: each gets a blank and a warning naming the
  // atom; the molecule reads back.
  QvMol mol;
  mol.SetName("wide");
  // Printed with four decimals, -9999.9999 fills all ten columns with no leading blank, while
  // -10000000.0000 and 123456.5000 need more than ten.
  const double xyz[2][3] = {{1.0, -10000000.0, 2.5}, {123456.5, 0.0, -9999.9999}};
  for (int i = 0; i < 2; ++i) {
    QvAtom* a = mol.NewAtom();
    a->SetAtomicNum(6);
    a->SetXYZ(xyz[i][0], xyz[i][1], xyz[i][2]);
  }
  mol.GetAtom(2)->SetPartialCharge(-123456.25);
  mol.AddBond(1, 2, 1);
  std::ostringstream out;
  qvtest::LogCapture capture;
  ASSERT_TRUE(theQvMol2Format.WriteMolecule(mol, out));
  const std::string log = capture.str();
  const char* warned[] = {"Atom 1: y -10000000.0000 leaves no blank in its 10 columns",
                          "Atom 2: x 123456.5000 leaves", "Atom 2: z -9999.9999 leaves",
                          "Atom 2: charge -123456.2500 leaves"};
  for (const char* w : warned) EXPECT_NE(log.find(w), std::string::npos) << w;
  EXPECT_EQ(log.find("Atom 1: z"), std::string::npos);  // 2.5000 leaves blanks

  QvMol copy;
  std::istringstream in(out.str());
  const Read r = ReadOne(copy, in);
  ASSERT_TRUE(r.ok) << r.log;
  ASSERT_EQ(copy.GetNumAtom(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(copy.GetAtom(i + 1)->GetX(), xyz[i][0], 1e-4);
    EXPECT_NEAR(copy.GetAtom(i + 1)->GetY(), xyz[i][1], 1e-4);
    EXPECT_NEAR(copy.GetAtom(i + 1)->GetZ(), xyz[i][2], 1e-4);
  }
  // -123456.25 is printed exactly with four decimals, so it reads back equal.
  EXPECT_DOUBLE_EQ(copy.GetAtom(2)->GetPartialCharge(), -123456.25);
  EXPECT_EQ(copy.BondCount(), 1);
}

// A carbon on the x axis, named in its residue.
void AddResidueCarbon(QvMol& mol, QvResidue* r, int i, const std::string& name) {
  // Atom i sits at x = 1.5 * i, keeping the atoms apart. It is added to the residue before being
  // named there.
  QvAtom* a = mol.NewAtom();
  a->SetAtomicNum(6);
  a->SetXYZ(1.5 * i, 0.0, 0.0);
  r->AddAtom(a);
  r->SetResAtomName(a, name);
}

// Writes mol and reads the text back into copy; returns the text.
std::string WriteAndReadBack(QvMol& mol, QvMol& copy) {
  std::ostringstream out;
  EXPECT_TRUE(theQvMol2Format.WriteMolecule(mol, out));
  std::istringstream in(out.str());
  const Read read = ReadOne(copy, in);
  EXPECT_TRUE(read.ok) << read.log << out.str();
  return out.str();
}

TEST(Mol2Write, ResiduesNumberedZeroOrBelowReadBack) {
  // Residue numbers 0 and -1 cannot be the atoms' substructure ids (those
  // mean "none"), and negative numbers follow a minus sign in the label.
  QvMol mol;
  mol.SetName("expression tag");
  // The numbers cover two negatives, zero and one positive.
  const int numbers[] = {-5, -1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    QvResidue* r = mol.NewResidue();
    r->SetResName("GLY");
    r->SetResNum(numbers[i]);
    AddResidueCarbon(mol, r, i, "CA");
  }
  QvMol copy;
  const std::string text = WriteAndReadBack(mol, copy);
  ASSERT_EQ(copy.GetNumRes(), 4) << text;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(numbers[i]);
    const QvResidue* r = copy.GetAtom(i + 1)->GetResidue();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetResName(), "GLY");
    EXPECT_EQ(r->GetResNum(), numbers[i]);
    EXPECT_EQ(r->GetResAtomName(copy.GetAtom(i + 1)), "CA");
  }
}

TEST(Mol2Write, NamesWithWhiteSpaceOrControlCharactersStayOneField) {
  // A residue atom name or residue label holding any white space would
  // split its field on reading, and a NUL would cut it short; each such
  // character, and every other control character, is written as '_'.
  QvMol mol;
  mol.SetName("spaces");
  QvResidue* r = mol.NewResidue();
  r->SetResName("AL\vA");
  r->SetResNum(7);
  // The length argument keeps the two NUL characters, which a plain C string would end at.
  // "P\x01\x7f" ends with two control characters, DEL included.
  const std::string names[] = {"C\v1", "O\f2", "N 3", "S\r4", std::string("I\0\0" "5", 4), "P\x01\x7f"};
  for (int i = 0; i < 6; ++i) AddResidueCarbon(mol, r, i, names[i]);
  QvMol copy;
  WriteAndReadBack(mol, copy);
  ASSERT_EQ(copy.GetNumAtom(), 6);
  // Each such character becomes exactly one '_', so lengths are kept: "I", two NULs and "5" read
  // back as "I__5".
  const char* expected[] = {"C_1", "O_2", "N_3", "S_4", "I__5", "P__"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(copy.GetAtom(i + 1)->GetName(), expected[i]);
}

}  // namespace
