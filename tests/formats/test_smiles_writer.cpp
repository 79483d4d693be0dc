// SMILES writer: trees, branches, closure digits, brackets, slashes from 2D
// drawings and from read marks, "@"/"@@", the refusals, and round trips
// through the reader. Expected strings are worked out by hand.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "formats/QvSMIFormat.h"
#include "support/LogCapture.h"
#include "support/MolBuilder.h"

namespace {

std::string Written(QvMol& mol, std::string* log = nullptr, bool* ok = nullptr) {
  qvtest::LogCapture capture;
  std::ostringstream out;
  const bool written = theQvSMIFormat.WriteMolecule(mol, out);
  if (log) *log = capture.str();
  if (ok) *ok = written;
  return out.str();
}

bool Read(const std::string& line, QvMol& mol) {
  qvtest::LogCapture quiet;
  std::istringstream in(line);
  return theQvSMIFormat.ReadMolecule(mol, in);
}

// The SMILES of a line read and written again.
std::string Rewritten(const std::string& smiles) {
  QvMol mol;
  if (!Read(smiles + " m", mol)) return "<unread>";
  const std::string line = Written(mol);
  return line.substr(0, line.find('\t'));
}

TEST(SmilesWriter, EthanolAndWater) {
  auto ethanol = qvtest::BuildMol("C C O", "1-2 2-3");
  ethanol->SetName("ethanol");
  EXPECT_EQ(Written(*ethanol), "CCO\tethanol\n");
  // Explicit hydrogens on an atom the organic subset stands for are implied.
  auto water = qvtest::BuildMol("O H H", "1-2 1-3");
  water->SetName("water");
  EXPECT_EQ(Written(*water), "O\twater\n");
}

// A hydrogen bonded to two atoms is an atom of the SMILES: folded into one
// neighbour's count it would drop the other neighbour from the molecule.
TEST(SmilesWriter, BridgingHydrogenKeepsBothNeighbours) {
  auto mol = qvtest::BuildMol("C H N", "1-2 2-3");
  const std::string line = Written(*mol);
  QvMol back;
  ASSERT_TRUE(Read(line, back)) << line;
  int heavy = 0, bridged = 0;
  for (int i = 1; i <= back.GetNumAtom(); ++i) {
    QvAtom* a = back.GetAtom(i);
    if (!a->IsHydrogen()) ++heavy;
    else if (a->GetValence() == 2) ++bridged;
  }
  EXPECT_EQ(heavy, 2) << line;
  EXPECT_EQ(bridged, 1) << line;
}

TEST(SmilesWriter, TwoComponentsJoinedByADot) {
  auto mol = qvtest::BuildMol("C C O N", "1-2 3-4");
  // An amine nitrogen whose bonds sum to 1 is bracketed with its hydrogens.
  EXPECT_EQ(Written(*mol), "CC.O[NH2]\t\n");
}

TEST(SmilesWriter, AromaticRingGetsOneClosureDigit) {
  EXPECT_EQ(Rewritten("c1ccccc1"), "c1ccccc1");
  auto benzene = qvtest::BuildMol("C C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5");
  const std::string line = Written(*benzene);
  EXPECT_EQ(line.substr(0, line.find('\t')), "c1ccccc1");
}

TEST(SmilesWriter, TenthOpenRingIsWrittenAsPercentTen) {
  // A chain 1..12 and closure bonds from atom 1 to atoms 3..12: ten digits
  // are open at atom 1 at once.
  std::string bonds;
  for (int i = 1; i < 12; ++i) bonds += std::to_string(i) + "-" + std::to_string(i + 1) + " ";
  for (int i = 3; i <= 12; ++i) bonds += "1-" + std::to_string(i) + " ";
  auto mol = qvtest::BuildMol("C C C C C C C C C C C C", bonds);
  mol->SetFlag(QV_MOL_IMPLICIT_VALENCE | QV_MOL_HYBRIDIZATION | QV_MOL_AROMATIC);
  const std::string line = Written(*mol);
  const std::string smiles = line.substr(0, line.find('\t'));
  EXPECT_EQ(smiles, "C123456789%10CC1C2C3C4C5C6C7C8C9C%10");
  QvMol back;
  ASSERT_TRUE(Read(smiles + " m", back));
  EXPECT_EQ(back.GetNumAtom(), 12);
  EXPECT_EQ(back.BondCount(), 21);
  EXPECT_NE(back.GetBond(1, 12), nullptr);
}

TEST(SmilesWriter, BracketsForChargesIsotopesAndUnusualValences) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"C[N+](C)(C)C", "C[N+](C)(C)C"},
      {"[O-2]", "[O-2]"},
      {"[O--]", "[O-2]"},
      {"[13CH4]", "[13CH4]"},
      // Atom 1 lists its closure partner (atom 6) first, so the walk turns
      // that way round the ring.
      {"c1cc[nH]c1", "c1c[nH]cc1"},
      {"[NH4+]", "[NH4+]"},
      {"CC(=O)[O-]", "CC(=O)[O-]"},
      {"C#N", "C#N"},
      {"[Na+].[Cl-]", "[Na+].[Cl-]"},
      {"CS(=O)(=O)C", "CS(=O)(=O)C"},
      {"[2H]C", "C[2H]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Rewritten(c.in), c.out);
  }
}

TEST(SmilesWriter, ReadSlashesAreWrittenBack) {
  EXPECT_EQ(Rewritten("F/C=C/F"), "F/C=C/F");
  EXPECT_EQ(Rewritten("F/C=C\\F"), "F/C=C\\F");
}

TEST(SmilesWriter, CisTransFromTwoDimensionalCoordinates) {
  // Trans: the fluorines on opposite sides of the double bond get the same
  // slash; cis: different slashes.
  auto trans = qvtest::BuildMol("F@-1,1,0 C@0,0,0 C@1.3,0,0 F@2.3,-1,0", "1-2 2-3:2 3-4");
  const std::string t = Written(*trans);
  EXPECT_EQ(t.substr(0, t.find('\t')), "F\\C=C\\F");
  auto cis = qvtest::BuildMol("F@-1,1,0 C@0,0,0 C@1.3,0,0 F@2.3,1,0", "1-2 2-3:2 3-4");
  const std::string c = Written(*cis);
  EXPECT_EQ(c.substr(0, c.find('\t')), "F\\C=C/F");
  // Both read back with the arrangement they were written with.
  QvMol back;
  ASSERT_TRUE(Read(t.substr(0, t.find('\t')) + " m", back));
  EXPECT_EQ(Rewritten(t.substr(0, t.find('\t'))), "F\\C=C\\F");
}

TEST(SmilesWriter, StoredCentreMarksSurviveARoundTrip) {
  // Equal text, equal sense; a centre read with its neighbours in another
  // order is restated for the written order.
  EXPECT_EQ(Rewritten("C[C@@H](F)Cl"), "C[C@@H](F)Cl");
  EXPECT_EQ(Rewritten("C[C@H](F)Cl"), "C[C@H](F)Cl");
  EXPECT_EQ(Rewritten("F[C@@](Cl)(Br)I"), "F[C@@](Cl)(Br)I");
  // Writing twice gives the same text: the writer leaves the marks alone.
  QvMol mol;
  ASSERT_TRUE(Read("N[C@@H](C)C(=O)O alanine", mol));
  const std::string first = Written(mol);
  EXPECT_EQ(Written(mol), first);
  EXPECT_EQ(first, "[NH2][C@@H](C)C(=O)O\talanine\n");
}

TEST(SmilesWriter, CentreMarkFromThreeDimensionalCoordinates) {
  // CHFClBr with F, C, Cl, Br, H at tetrahedral places. RDKit (stereo from
  // 3D, SMILES rooted at F in atom order) writes F[C@](Cl)(Br)[H] for the
  // first and F[C@@](Cl)(Br)[H] for its mirror image; moving the hydrogen
  // into the bracket (two places forward) keeps the sense.
  const std::string atoms =
      "F@0,0,1.35 C@0,0,0 Cl@1.67,0,-0.59 Br@-0.97,1.68,-0.68 H@-0.51,-0.89,-0.36";
  const std::string mirror =
      "F@0,0,1.35 C@0,0,0 Cl@-1.67,0,-0.59 Br@0.97,1.68,-0.68 H@0.51,-0.89,-0.36";
  auto mol = qvtest::BuildMol(atoms, "1-2 2-3 2-4 2-5");
  auto image = qvtest::BuildMol(mirror, "1-2 2-3 2-4 2-5");
  EXPECT_EQ(Written(*mol), "F[C@H](Cl)Br\t\n");
  EXPECT_EQ(Written(*image), "F[C@@H](Cl)Br\t\n");
}

TEST(SmilesWriter, ExternalBondWrittenAsAmpersand) {
  EXPECT_EQ(Rewritten("CC&1"), "CC&1");
  EXPECT_EQ(Rewritten("CC&=%12"), "CC&=%12");
  // One symbol follows "&": a direction mark only on a single bond.
  EXPECT_EQ(Rewritten("C=C/&=1"), "C=C&=1");
  // The mark keeps its sense through a round trip.
  EXPECT_EQ(Rewritten("C=C&/1"), "C=C&/1");
  EXPECT_EQ(Rewritten("C=C&\\1"), "C=C&\\1");
}

TEST(SmilesWriter, RefusesEmptyAndTooLargeMolecules) {
  QvMol empty;
  std::string log;
  bool ok = true;
  EXPECT_EQ(Written(empty, &log, &ok), "");
  EXPECT_FALSE(ok);
  EXPECT_EQ(log, qvtest::WarningBlock("WriteMolecule", "Molecule is empty."));

  qvtest::MolSpec spec = qvtest::ChainSpec(1001);
  auto big = qvtest::BuildMol(spec);
  EXPECT_EQ(Written(*big, &log, &ok), "");
  EXPECT_FALSE(ok);
  EXPECT_EQ(log, qvtest::WarningBlock(
                     "WriteMolecule",
                     "SMILES Conversion failed: Molecule is too large to convert, limited to 1000 "
                     "atoms.\nMolecule size: 1001 atoms."));
  // Exactly 1000 atoms are written, and read back whole.
  auto limit = qvtest::BuildMol(qvtest::ChainSpec(1000));
  const std::string line = Written(*limit, &log, &ok);
  EXPECT_TRUE(ok);
  QvMol back;
  ASSERT_TRUE(Read(line, back));
  EXPECT_EQ(back.GetNumAtom(), 1000);
}

TEST(SmilesWriter, RefusesWhatCouldNotBeReadBack) {
  struct Case {
    const char* name;
    std::function<void(QvMol&)> spoil;
    const char* problem;
  };
  const Case cases[] = {
      {"element beyond 103", [](QvMol& m) { m.GetAtom(2)->SetAtomicNum(104); },
       "Atom 2 has atomic number 104, which has no SMILES symbol."},
      {"charge +10", [](QvMol& m) { m.GetAtom(2)->SetFormalCharge(10); },
       "Atom 2 has an isotope, charge or hydrogen count that a SMILES bracket cannot hold."},
      {"isotope 100000", [](QvMol& m) { m.GetAtom(2)->SetIsotope(100000); },
       "Atom 2 has an isotope, charge or hydrogen count that a SMILES bracket cannot hold."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = qvtest::BuildMol("C C C", "1-2 2-3");
    mol->SetAutoFormalCharge(false);
    c.spoil(*mol);
    std::string log;
    bool ok = true;
    EXPECT_EQ(Written(*mol, &log, &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(log, qvtest::WarningBlock("WriteMolecule",
                                        std::string("SMILES Conversion failed: ") + c.problem));
  }
  // 999 bracket atoms make a text far beyond the reader's 1023 characters.
  qvtest::MolSpec spec = qvtest::ChainSpec(999);
  auto longText = qvtest::BuildMol(spec);
  for (int i = 1; i <= 999; ++i) longText->GetAtom(i)->SetAtomicNum(26);
  std::string log;
  bool ok = true;
  EXPECT_EQ(Written(*longText, &log, &ok), "");
  EXPECT_FALSE(ok);
  EXPECT_NE(log.find("is longer than the 1023 characters a SMILES line is read with."),
            std::string::npos)
      << log;
}

TEST(SmilesWriter, NameIsCutAndKeptOnItsLine) {
  auto mol = qvtest::BuildMol("C", "");
  mol->SetName(std::string(49, 'a') + "\nbcdef");
  EXPECT_EQ(Written(*mol), "C\t" + std::string(49, 'a') + " \n");
}

TEST(SmilesWriter, HydrogenMoleculeIsNotLost) {
  auto mol = qvtest::BuildMol("C H H", "2-3");
  const std::string line = Written(*mol);
  EXPECT_EQ(line, "C.[H][H]\t\n");
}

TEST(SmilesWriter, WriteTheSmilesGivesTheText) {
  auto mol = qvtest::BuildMol("C C O", "1-2 2-3");
  std::string text = "junk";
  EXPECT_TRUE(WriteTheSmiles(*mol, text));
  EXPECT_EQ(text, "CCO");
}

}  // namespace
