// FASTA records: the header, the one-letter sequence and the refused read.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "FormatTestFiles.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "formats/FASTAFormat.h"
#include "support/LogCapture.h"

namespace {

// A molecule with one atom per residue, residues named in order.
void BuildPeptide(QvMol& mol, const std::string& name, const std::vector<std::string>& residues) {
  // Each residue gets exactly one new atom, so the molecule is never empty of atoms.
  mol.SetName(name);
  for (const std::string& resName : residues) {
    QvResidue* res = mol.NewResidue();
    res->SetResName(resName);
    res->AddAtom(mol.NewAtom());
  }
}

// The return value is checked here, and the text is returned even when the write is refused.
std::string Write(QvMol& mol, bool expectOk = true) {
  std::ostringstream out;
  EXPECT_EQ(theFASTAFormat.WriteMolecule(mol, out), expectOk);
  return out.str();
}

// The residues' own one-letter codes, in residue order.
std::string Codes(const QvMol& mol) {
  // Expected sequences come from the residues' own codes, so the tests do not hard-code template
  // letters.
  std::string codes;
  for (int i = 1; i <= mol.GetNumRes(); ++i) codes += mol.GetResidue(i)->OneLetter();
  return codes;
}

// The header is ">", the name, a space, the residue count and " bp". An empty name becomes " UNK
// MOL", giving "> UNK MOL 2 bp". A blank name is kept as is, giving two spaces. A valid write logs
// nothing.
TEST(FASTAWrite, HeaderLayout) {
  const struct {
    const char* name;
    const char* header;
  } cases[] = {
      {"pep", ">pep 2 bp\n"},
      {"", "> UNK MOL 2 bp\n"},  // no name
      {"with blanks", ">with blanks 2 bp\n"},
      {" ", ">  2 bp\n"},  // a blank name is not empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    QvMol mol;
    BuildPeptide(mol, c.name, {"ALA", "GLY"});
    qvtest::LogCapture capture;
    EXPECT_EQ(Write(mol), c.header + Codes(mol) + "\n");
    EXPECT_EQ(capture.str(), "");
  }
}

TEST(FASTAWrite, OneLetterCodesInResidueOrder) {
  // The sequence line is each residue's own code, in residue order; the codes
  // themselves come from the residue templates. A name of four letters has no
  // template and reads X.
  const std::vector<std::vector<std::string>> cases = {
      {"ALA", "GLY"}, {"TRP", "ALA", "TRP", "CYS"}, {"ABCD", "GLY"}};
  for (const auto& residues : cases) {
    // The count in the header is the number of residues.
    std::string expected = ">pep " + std::to_string(residues.size()) + " bp\n";
    for (const std::string& name : residues) {
      // A residue outside any molecule that has the same name must give the same code the writer
      // uses.
      QvResidue free;
      free.SetResName(name);
      expected += free.OneLetter();
    }
    SCOPED_TRACE(expected);
    QvMol mol;
    BuildPeptide(mol, "pep", residues);
    EXPECT_EQ(Write(mol), expected + "\n");
  }
  QvResidue unknown;
  unknown.SetResName("ABCD");
  EXPECT_EQ(unknown.OneLetter(), 'X');
}

// All 150 codes go on one line.
TEST(FASTAWrite, LongSequenceIsNotWrapped) {
  QvMol mol;
  std::vector<std::string> residues;
  for (int i = 0; i < 50; ++i) {
    for (const char* name : {"GLY", "TRP", "ALA"}) residues.push_back(name);
  }
  BuildPeptide(mol, "poly", residues);
  const std::string codes = Codes(mol);
  ASSERT_EQ(codes.size(), 150u);
  EXPECT_EQ(Write(mol), ">poly 150 bp\n" + codes + "\n");
}

// Only the first 50 characters of the name are kept, then the count follows.
TEST(FASTAWrite, NameCutTo50Characters) {
  const std::string name60 = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";
  ASSERT_EQ(name60.size(), 60u);
  QvMol mol;
  BuildPeptide(mol, name60, {"ALA"});
  EXPECT_EQ(Write(mol), ">" + name60.substr(0, 50) + " 1 bp\n" + Codes(mol) + "\n");
}

// Atoms with no residue still write: the count is 0 and the sequence line is empty.
TEST(FASTAWrite, AtomsWithoutResidues) {
  QvMol mol;
  mol.SetName("bare");
  mol.NewAtom();
  EXPECT_EQ(Write(mol), ">bare 0 bp\n\n");
}

// Emptiness is judged by atoms, not residues. A residue with no atom is refused: nothing is
// written and one warning is logged.
TEST(FASTAWrite, EmptyMoleculeIsRefused) {
  QvMol mol;
  mol.SetName("pep");
  mol.NewResidue()->SetResName("ALA");  // a residue but no atom
  qvtest::LogCapture capture;
  EXPECT_EQ(Write(mol, false), "");
  EXPECT_EQ(capture.str(), qvtest::WarningBlock("WriteMolecule", "Molecule is empty."));
}

TEST(FASTAWrite, ThroughTheRegistry) {
  qvtest::ScratchDir dir;
  ASSERT_TRUE(dir.ok());
  QvMol mol;
  BuildPeptide(mol, "pep", {"ALA", "GLY"});
  // The writer is chosen by extension, and upper-case ".FA" is accepted too.
  for (const char* name : {"out.fasta", "out.FA", "out.fsa"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(mol.WriteMolecule(dir.Path(name)));
    EXPECT_EQ(qvtest::ReadFile(dir.Path(name)), ">pep 2 bp\n" + Codes(mol) + "\n");
  }
}

// Reading is refused: the message goes to standard output and the molecule stays empty.
TEST(FASTARead, WriteOnly) {
  qvtest::ScratchDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.Write("seq.fasta", ">pep 2 bp\nAG\n");
  QvMol mol;
  qvtest::LogCapture capture;
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(mol.ReadMolecule(path, 0));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "write only type\n");
  EXPECT_EQ(capture.str(), "") << "the text goes to standard output, not to the log";
  EXPECT_TRUE(mol.IsEmpty());
  EXPECT_EQ(mol.GetNumRes(), 0);

  std::istringstream in(">pep 2 bp\nAG\n");
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(theFASTAFormat.ReadAtomsOnly(mol, in));
  EXPECT_FALSE(theFASTAFormat.ReadHetatmLig(mol, in));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "write only type\n");
  EXPECT_EQ(in.tellg(), 0) << "nothing is read";
}

// "FASTA format\n" is 13 characters. The next newline must be the last character, so the text has
// exactly two lines.
TEST(FASTAFormatText, Description) {
  const std::string text = theFASTAFormat.Description();
  EXPECT_EQ(text.rfind("FASTA format\n", 0), 0u);
  ASSERT_GT(text.size(), 13u) << "a second line follows";
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\n', 13), text.size() - 1) << "exactly two lines";
}

}  // namespace
