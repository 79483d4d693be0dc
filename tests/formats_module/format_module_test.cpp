// A program built from the object module QvFormat.o and the toolkit library
// (ordinary static linking): a format defined here registers itself in the
// module's registry and the molecule's file entry points find it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "core/QvMol.h"
#include "formats/QvFormat.h"

namespace {

// "Probe" files: the first line is the molecule's name, each further line
// holds the atomic number of one atom.
class ProbeFormat : public QvFormat {
 public:
  // Registering under both "probe" and "prb" makes either extension resolve to this same instance,
  // and the option set here must survive later reads, which OR further options in.
  ProbeFormat() {
    RegisterFormat("probe", this);
    RegisterFormat("prb", this);
    SetOption(0x100);
  }
  // Counts each call in reads so a test can check that the molecule's entry point reached this
  // instance exactly once. An empty stream has no name line and returns false. A name with no atom
  // lines also returns false, through IsEmpty.
  bool ReadMolecule(QvMol& mol, std::istream& in) override {
    ++reads;
    std::string line;
    if (!ReadBufferedLine(in, line)) return false;
    mol.SetName(line);
    while (ReadBufferedLine(in, line)) mol.NewAtom()->SetAtomicNum(std::atoi(line.c_str()));
    return !mol.IsEmpty();
  }
  bool ReadAtomsOnly(QvMol& mol, std::istream& in) override { return ReadMolecule(mol, in); }
  // Atoms are numbered from 1 to GetNumAtom. Lines end in '\n' only, so a CRLF file that was read
  // in is written back with plain newlines.
  bool WriteMolecule(QvMol& mol, std::ostream& out) override {
    if (mol.IsEmpty()) return false;
    out << mol.GetName() << '\n';
    for (int i = 1; i <= mol.GetNumAtom(); ++i) out << mol.GetAtom(i)->GetAtomicNum() << '\n';
    return true;
  }
  int reads = 0;
};

// A namespace-scope object, so its constructor registers the format during static initialisation,
// before any test runs.
ProbeFormat theProbeFormat;

// Creates a unique directory under the test temp directory with mkdtemp. If that fails, dir_ stays
// empty, ok() is false and path_ is just "/mol.<ext>", so callers assert ok() first.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& extension) {
    std::string pattern = ::testing::TempDir() + "qvmodule_XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so pattern now names the created directory.
    if (mkdtemp(&pattern[0]) != nullptr) dir_ = pattern;
    path_ = dir_ + "/mol." + extension;
  }
  ~ScratchFile() {
    std::error_code ec;
    // Takes the error_code overload so that a failed cleanup never throws from the destructor.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return !dir_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

TEST(FormatModule, FormatRegisteredAtStartUp) {
  EXPECT_EQ(GetFormat("probe"), &theProbeFormat);
  EXPECT_EQ(GetFormat("PRB"), &theProbeFormat);
  // The dot in "dir.x" is ignored: the extension comes from the last path component, and "Probe"
  // matches in any case.
  EXPECT_EQ(FormatFromExt("dir.x/ligand.Probe"), &theProbeFormat);
  EXPECT_TRUE(theProbeFormat.HasOption(0x100));
  // Description is not overridden, so the base class's text is expected.
  EXPECT_STREQ(theProbeFormat.Description(), "The base format\n");
}

TEST(FormatModule, ReadAndWriteThroughTheMolecule) {
  ScratchFile file("PRB");
  ASSERT_TRUE(file.ok());
  {
    std::ofstream out(file.path(), std::ios::binary);
    out << "probe molecule\r\n8\r\n1\r\n1\r\n";
  }
  QvMol mol;
  // The uppercase "PRB" extension still selects the probe format. The CRLF lines are expected to
  // come back without their carriage returns.
  EXPECT_TRUE(mol.ReadMolecule(file.path(), 0x200));
  EXPECT_EQ(theProbeFormat.reads, 1);
  EXPECT_TRUE(theProbeFormat.HasOption(0x200)) << "read options are ORed into the instance";
  EXPECT_TRUE(theProbeFormat.HasOption(0x100));
  EXPECT_EQ(mol.GetName(), "probe molecule");
  ASSERT_EQ(mol.GetNumAtom(), 3);
  EXPECT_EQ(mol.GetAtom(1)->GetAtomicNum(), 8);
  EXPECT_EQ(mol.GetAtom(3)->GetAtomicNum(), 1);

  ScratchFile copy("probe");
  ASSERT_TRUE(copy.ok());
  EXPECT_TRUE(mol.WriteMolecule(copy.path()));
  std::ifstream in(copy.path(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "probe molecule\n8\n1\n1\n");
}

TEST(FormatModule, ReaderResultIsReturned) {
  ScratchFile file("probe");
  ASSERT_TRUE(file.ok());
  { std::ofstream out(file.path(), std::ios::binary); }  // empty file
  QvMol mol;
  // The empty file gives the reader no name line; its false result is passed straight through.
  EXPECT_FALSE(mol.ReadMolecule(file.path(), 0));
}

TEST(FormatModuleDeathTest, UnsupportedAndUnopenable) {
  // The patterns are regular expressions, so literal dots are escaped. ".none" fails in GetFormat,
  // a name without an extension fails in FormatFromExt, and an unopenable path fails before any
  // format reads.
  EXPECT_EXIT(QvMol().ReadMolecule("ligand.none", 0), ::testing::ExitedWithCode(1),
              "  qvFatal: in FUNCTION GetFormat\nUnsupported file format\\.");
  EXPECT_EXIT(QvMol().ReadMolecule("ligand", 0), ::testing::ExitedWithCode(1),
              "  qvFatal: in FUNCTION FormatFromExt\nUnsupported file format\\.");
  EXPECT_EXIT(QvMol().ReadMolecule("/nonexistent/dir/mol.probe", 0), ::testing::ExitedWithCode(1),
              "Ooops: Unable to open the FILE '/nonexistent/dir/mol\\.probe'");
}

}  // namespace
