// The format registry, the base class's options and the molecule's file
// entry points.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "FormatTestFiles.h"
#include "core/QvMol.h"
#include "formats/FASTAFormat.h"
#include "formats/QvFormat.h"
#include "formats/QvXYZ.h"
#include "support/LogCapture.h"

namespace {

// This banner is printed by the error log before each fatal message. The death tests match it
// exactly, so any change to its dashes or spacing breaks every unsupported-format expectation
// below.
const char kFatalBanner[] = "-+-+-+-+-+-+-+-+-+-  QvErrorLog  -+-+-+-+-+-+-+-+-+-\n  qvFatal:";

// Builds the exact stderr pattern for a failed format lookup: the banner, the function that
// reported it, and the fixed "Unsupported file format." line. The function tells where the lookup
// stopped.
std::string UnsupportedFrom(const std::string& function) {
  return qvtest::ExactPattern(std::string(kFatalBanner) + " in FUNCTION " + function +
                              "\nUnsupported file format.\n");
}

// Builds the pattern for the report printed when a file cannot be opened, for reading or for
// writing. The path appears quoted exactly as it was given.
std::string OoopsFor(const std::string& path) {
  return qvtest::ExactPattern("\nOoops: Unable to open the FILE '" + path + "'\n" +
                              "Please make sure it exist.\n");
}

// A format that only records what it was given.
class NullFormat : public QvFormat {
 public:
  // Each override returns true without touching the molecule or the stream. Tests of the base
  // class's defaults and options therefore need no real parsing.
  bool ReadMolecule(QvMol&, std::istream&) override { return true; }
  bool ReadAtomsOnly(QvMol&, std::istream&) override { return true; }
  bool WriteMolecule(QvMol&, std::ostream&) override { return true; }
};

// FormatFromExt takes the text after the final dot anywhere in the name and matches it against the
// registered extensions without regard to case. So "complex.tar.xyz" resolves by "xyz" alone, and
// "dir.v2/ligand.xyz" is not misled by the dot in the directory.
TEST(FormatRegistry, ExtensionIsTheTextAfterTheLastDotWithoutRegardToCase) {
  struct Case {
    const char* fileName;
    QvFormat* format;
  };
  const Case cases[] = {
      {"LIGAND.XYZ", &theXYZFormat},         // upper case
      {"ligand.Xyz", &theXYZFormat},         // mixed case
      {"ligand.xyz", &theXYZFormat},         // as registered
      {"complex.tar.xyz", &theXYZFormat},    // the last "." wins
      {"dir.v2/ligand.xyz", &theXYZFormat},  // a dot in the directory is passed over
      {"seq.FASTA", &theFASTAFormat},        // long FASTA form
      {"seq.fa", &theFASTAFormat},           // short form
      {"seq.Fsa", &theFASTAFormat},          // third form
  };
  for (const Case& c : cases) {
    // The loop shares one expectation, so the trace labels a failure with the file name that
    // caused it.
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(FormatFromExt(c.fileName), c.format);
  }
}

// An unsupported name ends the process with exit code 1. The function named in the report shows
// where the lookup gave up: FormatFromExt itself when the name holds no dot, GetFormat when an
// extension was cut out but is not registered.
TEST(FormatRegistryDeathTest, UnsupportedNamesEndTheProgram) {
  struct Case {
    const char* fileName;
    const char* function;
  };
  const Case cases[] = {
      {"run.1/protein", "GetFormat"},  // the "extension" is 1/protein
      {"protein", "FormatFromExt"},    // no "." at all
      {"protein.", "GetFormat"},       // empty extension
      {"ligand.xyzz", "GetFormat"},    // no prefix matching
      {"ligand.xy", "GetFormat"},      // nor a shorter text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    // EXPECT_EXIT runs the call in a child process, so the exit ends only the child and the test
    // binary carries on.
    EXPECT_EXIT(FormatFromExt(c.fileName), ::testing::ExitedWithCode(1),
                UnsupportedFrom(c.function));
  }
  // An empty extension passed straight to GetFormat fails the same way that "protein." does
  // through FormatFromExt.
  EXPECT_EXIT(GetFormat(""), ::testing::ExitedWithCode(1), UnsupportedFrom("GetFormat"));
}

// An entry whose value is null still counts as registered, yet GetFormat treats it as unsupported.
TEST(FormatRegistryDeathTest, EntryWithoutFormatIsUnsupported) {
  RegisterFormat("qvnull", nullptr);
  // Finding "QVNULL" after registering "qvnull" shows that the map's key comparison ignores case.
  EXPECT_EQ(FormatsMap().count("QVNULL"), 1u);
  EXPECT_EXIT(GetFormat("qvnull"), ::testing::ExitedWithCode(1), UnsupportedFrom("GetFormat"));
  // FormatsMap is shared by every test in the binary, so the entry added here must be removed.
  FormatsMap().erase("qvnull");  // later tests see the registry as the library left it
}

// Every format instance of the library registers itself at start-up; the
// table is the extension list of the toolkit's file formats.
TEST(FormatRegistry, EveryFormatOfTheLibraryIsRegistered) {
  // One group per format the library holds; each new format adds its group.
  const std::set<std::string> groups[] = {
      {"xyz"},
      {"fasta", "fa", "fsa"},
  };
  // The set collects one instance per group. If two groups shared an instance, its size would end
  // below the number of groups.
  std::set<QvFormat*> instances;
  for (const auto& group : groups) {
    QvFormat* first = nullptr;
    for (const std::string& ext : group) {
      SCOPED_TRACE(ext);
      auto it = FormatsMap().find(ext);
      // ASSERT leaves this group at a missing entry, so the end iterator is never dereferenced.
      ASSERT_NE(it, FormatsMap().end());
      ASSERT_NE(it->second, nullptr);
      // The first extension of a group fixes the instance that every other extension of that group
      // must map to.
      if (!first) first = it->second;
      EXPECT_EQ(it->second, first) << "one instance serves all its extensions";
    }
    instances.insert(first);
  }
  // std::size gives the number of groups in the array, which is two here.
  EXPECT_EQ(instances.size(), std::size(groups)) << "each format has its own instance";
  EXPECT_EQ(FormatsMap().at("xyz"), &theXYZFormat);
  EXPECT_EQ(FormatsMap().at("fsa"), &theFASTAFormat);
}

// RegisterFormat returns the registry's size after the call. A key that differs only in case
// replaces the old entry instead of adding one, so the size stays at before + 1 and the latest
// instance wins.
TEST(FormatRegistry, RegisteringReplacesAnEntryThatDiffersOnlyInCase) {
  NullFormat first, second;
  // The size is taken first so the checks hold however many formats the library registered at
  // start-up.
  const std::size_t before = FormatsMap().size();
  EXPECT_EQ(RegisterFormat("QvTest", &first), before + 1);
  EXPECT_EQ(RegisterFormat("qvtest", &second), before + 1);
  EXPECT_EQ(RegisterFormat("QVTEST", &second), before + 1);
  EXPECT_EQ(GetFormat("qVtEsT"), &second);
  EXPECT_EQ(FormatFromExt("a.QVTEST"), &second);
  FormatsMap().erase("qvtest");  // the locals die with this test
  EXPECT_EQ(FormatsMap().size(), before);
}

// CharPtrLess compares without regard to case. Keys equal but for case compare neither way, so the
// map holds them as one key. "mol" sorting before "MOL2" shows that a prefix sorts first, and the
// comparison also takes std::string arguments.
TEST(FormatRegistry, CharPtrLessIgnoresCase) {
  const CharPtrLess less;
  EXPECT_FALSE(less("pdb", "PDB"));
  EXPECT_FALSE(less("PDB", "pdb"));
  EXPECT_TRUE(less("mol", "MOL2"));
  EXPECT_TRUE(less("FA", "fasta"));
  EXPECT_FALSE(less(std::string("xyz"), std::string("SMI")));
}

TEST(FormatBase, DefaultsOfTheBaseClass) {
  NullFormat format;
  EXPECT_STREQ(format.Description(), "The base format\n");
  QvMol mol;
  std::istringstream in("HETATM\n");
  EXPECT_FALSE(format.ReadHetatmLig(mol, in));
  // A position of 0 proves that no character was consumed from the stream.
  EXPECT_EQ(in.tellg(), 0) << "the base ReadHetatmLig reads nothing";
  // ~0UL has every bit set, and HasOption is true when any bit of its argument is set. False here
  // therefore means the whole option word is zero.
  EXPECT_FALSE(format.HasOption(~0UL)) << "no bit is set at construction";
}

// SetOption ORs bits into the word, UnsetOption clears only the bits given, and HasOption tests
// for any overlap with its argument.
TEST(FormatBase, OptionBits) {
  NullFormat format;
  format.SetOption(PDB_SKIP_WATER);
  EXPECT_TRUE(format.HasOption(PDB_SKIP_WATER | PDB_SKIP_HYDROGEN)) << "any of the bits";
  EXPECT_TRUE(format.HasOption(PDB_SKIP_WATER));
  EXPECT_FALSE(format.HasOption(PDB_SKIP_HYDROGEN));
  // ORing in zero changes nothing, so the water bit set above survives.
  format.SetOption(0);
  EXPECT_TRUE(format.HasOption(PDB_SKIP_WATER)) << "SetOption never clears";
  format.SetOption(PDB_SKIP_HYDROGEN);
  format.UnsetOption(PDB_SKIP_WATER);
  EXPECT_FALSE(format.HasOption(PDB_SKIP_WATER));
  EXPECT_TRUE(format.HasOption(PDB_SKIP_WATER | PDB_SKIP_HYDROGEN));
  format.UnsetOption(PDB_SKIP_WATER | PDB_SKIP_HYDROGEN);
  EXPECT_FALSE(format.HasOption(~0UL));
  // The shift by 63 needs a 64-bit unsigned long, which this expectation relies on.
  format.SetOption(1UL << 63);  // the word holds 64 bits
  EXPECT_TRUE(format.HasOption(1UL << 63));
}

// Each flag is a single distinct bit, with 0x1 used by none of them. Callers combine the flags
// with | and test them with HasOption.
TEST(FormatBase, OptionBitValues) {
  EXPECT_EQ(MDL_KEKULE_BONDS, 0x2u);
  EXPECT_EQ(MDL_KEEP_PROPERTIES, 0x4u);
  EXPECT_EQ(MOL2_KEEP_COMMENT, 0x8u);
  EXPECT_EQ(PDB_SKIP_WATER, 0x10u);
  EXPECT_EQ(PDB_SKIP_HYDROGEN, 0x20u);
  EXPECT_EQ(PDB_SKIP_METAL_CONECT, 0x40u);
}

// String options are kept apart from the bit word. A missing key reads as the empty string, a
// later set replaces the earlier value, and keys are case-sensitive, unlike registry extensions.
TEST(FormatBase, StringOptions) {
  NullFormat format;
  EXPECT_EQ(format.GetOption("title"), "");
  format.SetOption("title", "first");
  format.SetOption("title", "second");
  EXPECT_EQ(format.GetOption("title"), "second") << "a later value replaces";
  EXPECT_EQ(format.GetOption("Title"), "") << "keys are case-sensitive";
  format.SetOption("Title", "other");
  EXPECT_EQ(format.GetOption("title"), "second");
  EXPECT_EQ(format.GetOption("Title"), "other");
  format.SetOption("empty", "");
  EXPECT_EQ(format.GetOption("empty"), "");
}

// QvMol::ReadMolecule(path, bits) sets the given bits on the global instance chosen by the file's
// extension, and the bits stay set after the call. The test clears its bit at the end so that
// later tests find the instance as it was.
TEST(MolFileIO, ReadOptionsStayOnTheFormatInstance) {
  qvtest::ScratchDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.Write("one.xyz", "1\nH atom\nH 0 0 0\n");
  const unsigned long bit = 1UL << 40;  // a bit no format reads
  ASSERT_FALSE(theXYZFormat.HasOption(bit));
  QvMol first;
  EXPECT_TRUE(first.ReadMolecule(path, bit));
  EXPECT_TRUE(theXYZFormat.HasOption(bit));
  QvMol second;
  EXPECT_TRUE(second.ReadMolecule(path, 0));
  EXPECT_TRUE(theXYZFormat.HasOption(bit)) << "0 leaves the bits as they are";
  EXPECT_FALSE(theFASTAFormat.HasOption(bit)) << "other formats are untouched";
  // theXYZFormat is a global shared with every later test, so the bit set by the first read is
  // cleared here.
  theXYZFormat.UnsetOption(bit);
}

// Both a missing file to read and an output path inside a directory that does not exist end the
// process with code 1 and the "Ooops" report naming that path.
TEST(MolFileIODeathTest, UnopenableFilesEndTheProgram) {
  qvtest::ScratchDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string missing = dir.Path("missing.xyz");
  EXPECT_EXIT(QvMol().ReadMolecule(missing, 0), ::testing::ExitedWithCode(1), OoopsFor(missing));
  const std::string noDir = dir.Path("no/such/dir/out.xyz");
  EXPECT_EXIT(
      {
        QvMol mol;
        mol.NewAtom();
        mol.WriteMolecule(noDir);
      },
      ::testing::ExitedWithCode(1), OoopsFor(noDir));
}

TEST(MolFileIODeathTest, ExtensionIsCheckedBeforeTheFileIsOpened) {
  // The file does not exist either: the format lookup comes first.
  EXPECT_EXIT(QvMol().ReadMolecule("/nonexistent/protein", 0), ::testing::ExitedWithCode(1),
              UnsupportedFrom("FormatFromExt"));
  // ".qvnone" has no registered format, so GetFormat reports before any attempt to open the path.
  EXPECT_EXIT(QvMol().WriteMolecule("/nonexistent/protein.qvnone"), ::testing::ExitedWithCode(1),
              UnsupportedFrom("GetFormat"));
}

// A writer's failure comes back as WriteMolecule's false. The file is opened, and so created,
// before the writer runs, so an empty molecule leaves an empty file behind as well as the warning.
TEST(MolFileIO, WriterResultIsReturned) {
  qvtest::ScratchDir dir;
  ASSERT_TRUE(dir.ok());
  QvMol empty;
  qvtest::LogCapture log;
  EXPECT_FALSE(empty.WriteMolecule(dir.Path("empty.xyz")));
  EXPECT_EQ(log.str(), qvtest::WarningBlock("WriteMolecule", "Molecule is empty."));
  EXPECT_EQ(qvtest::ReadFile(dir.Path("empty.xyz")), "") << "the file is created, empty";
}

}  // namespace
