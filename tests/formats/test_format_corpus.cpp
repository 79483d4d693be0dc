// The SD and Mol2 corpus (build/corpus, made by the shared corpus builder):
// per-record counts against RDKit's, and SD->SD and Mol2->Mol2 round trips
// that keep every atom, bond, charge, stereo mark and comment. Skipped, with
// a message, when the corpus has not been built.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "formats/QvMDLFormat.h"
#include "formats/QvMol2Format.h"
#include "support/FixtureText.h"
#include "support/LogCapture.h"

namespace {

const std::string kCorpus = std::string(QV_SOURCE_DIR) + "/build/corpus";
const std::string kSdFile = kCorpus + "/sdf/ligands_3d.sdf";
const char kHowToBuild[] =
    "corpus not built: run `/usr/bin/python3 ../shared/tools/build_corpus.py --out build/corpus` "
    "in the source tree";

// Every molecule of a file, read until the stream ends.
std::vector<std::unique_ptr<QvMol>> ReadAll(QvFormat& format, const std::string& path,
                                            int& failures) {
  std::vector<std::unique_ptr<QvMol>> mols;
  std::ifstream in(path, std::ios::binary);
  qvtest::LogCapture quiet;
  failures = 0;
  while (in.good()) {
    auto mol = std::make_unique<QvMol>();
    if (format.ReadMolecule(*mol, in))
      mols.push_back(std::move(mol));
    else if (in.good())
      ++failures;
  }
  return mols;
}

// What the typer does to a molecule it types for writing, listed as the
// reasons a round trip may change a charge or a bond order:
// - a group of equivalent terminal atoms (carboxylate, nitro, phosphate,
//   sulphate, amidinium) is drawn with its double bond on the shorter bond,
//   so the double bond and the charge may move to the other terminal atom
//   (net charge unchanged);
// - a neutral nitrogen of a guanidine, amidine, azide or diazo group, or a
//   three-connected sulfur (a sulfoxide), is charged +1 by the typer's rules.
bool IsGroupTerminal(const QvAtom* atom) {
  return atom->GetHvyVal() <= 1 && (atom->GetAtomicNum() == 8 || atom->GetAtomicNum() == 7);
}

// The centre of such a group: two terminal oxygens or nitrogens or more.
bool IsGroupCentre(const QvAtom* atom) {
  int terminals = 0;
  for (const QvBond* b : atom->GetBondList()) terminals += IsGroupTerminal(b->GetNbrAtom(atom));
  return terminals >= 2;
}

// Kept text without its "M  CHG" lines: those are charges, compared atom by
// atom, and rewritten from the charges the molecule holds when it is written.
std::string WithoutChargeLines(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("M  CHG", 0) != 0) out += line + '\n';
  return out;
}

struct Differences {
  std::map<std::string, int> byReason;
  std::vector<std::string> unexplained;
};

// Compares a molecule with its re-read copy; `charges` says whether formal
// charges are part of the format (MDL) or not (Mol2, which carries partial
// charges).
void Compare(QvMol& a, QvMol& b, bool charges, Differences& d) {
  const std::string who = a.GetName() + ": ";
  if (a.GetNumAtom() != b.GetNumAtom() || a.BondCount() != b.BondCount()) {
    d.unexplained.push_back(who + "counts");
    return;
  }
  int netA = 0, netB = 0, protonated = 0;
  for (int i = 1; i <= a.GetNumAtom(); ++i) {
    QvAtom* x = a.GetAtom(i);
    QvAtom* y = b.GetAtom(i);
    if (x->GetAtomicNum() != y->GetAtomicNum() || std::abs(x->GetX() - y->GetX()) > 5e-5 ||
        std::abs(x->GetY() - y->GetY()) > 5e-5 || std::abs(x->GetZ() - y->GetZ()) > 5e-5)
      d.unexplained.push_back(who + "atom " + std::to_string(i));
    if (std::abs(x->GetPartialCharge() - y->GetPartialCharge()) > 5e-5)
      d.unexplained.push_back(who + "partial charge of atom " + std::to_string(i));
    if (x->HasFlag(QV_ATOM_CHIRAL) && !y->HasFlag(QV_ATOM_CHIRAL))
      d.unexplained.push_back(who + "stereo mark of atom " + std::to_string(i));
    if (!charges) continue;
    netA += x->GetFormalCharge();
    netB += y->GetFormalCharge();
    if (x->GetFormalCharge() == y->GetFormalCharge()) continue;
    const bool protonation = (x->GetAtomicNum() == 7 || x->GetAtomicNum() == 16) &&
                             x->GetFormalCharge() == 0 && y->GetFormalCharge() == 1;
    if (protonation) ++protonated;
    if (protonation)
      ++d.byReason
            ["typer charges a guanidine, amidine, azide or diazo nitrogen or a sulfoxide sulfur"];
    else if (IsGroupTerminal(x))
      ++d.byReason["typer moves a group's charge between equivalent terminal atoms"];
    else
      d.unexplained.push_back(who + "charge of atom " + std::to_string(i));
  }
  if (netB - netA != protonated) d.unexplained.push_back(who + "net charge");
  for (int i = 1; i <= a.BondCount(); ++i) {
    QvBond* x = a.GetBond(i);
    QvBond* y = b.GetBond(i);
    if (x->GetBeginAtomIdx() != y->GetBeginAtomIdx() || x->GetEndAtomIdx() != y->GetEndAtomIdx()) {
      d.unexplained.push_back(who + "bond " + std::to_string(i));
      continue;
    }
    if (x->GetBO() == y->GetBO()) continue;
    if (IsGroupTerminal(x->GetBeginAtom()) || IsGroupTerminal(x->GetEndAtom()) ||
        IsGroupCentre(x->GetBeginAtom()) || IsGroupCentre(x->GetEndAtom()))
      ++d.byReason["typer moves a group's double bond between equivalent terminal atoms"];
    else if (x->IsAromatic() && x->GetBO() <= 2 && y->GetBO() <= 2)
      ++d.byReason["another Kekule structure of an aromatic ring"];
    else
      d.unexplained.push_back(who + "order of bond " + std::to_string(i));
  }
  for (const char* key : {"#PREMENDPROP", "#POSTMENDPROP", "#MDLPROPERTY", "#MOL2PRECOMMENT",
                          "#MOL2HEADCOMMENT", "#MOL2POSTCOMMENT"}) {
    const std::string* x = GetPairValue(a, key);
    const std::string* y = GetPairValue(b, key);
    if ((x == nullptr) != (y == nullptr) || (x && WithoutChargeLines(*x) != WithoutChargeLines(*y)))
      d.unexplained.push_back(who + key);
  }
}

void RoundTrip(QvFormat& format, const std::string& path, bool charges) {
  SCOPED_TRACE(path);
  int failures = 0;
  auto mols = ReadAll(format, path, failures);
  EXPECT_EQ(failures, 0);
  ASSERT_FALSE(mols.empty());
  Differences d;
  for (auto& a : mols) {
    // Writing types the molecule (and may change it): compare the re-read
    // copy with the molecule as it was read.
    QvMol read;
    read.Clone(*a);
    std::ostringstream out;
    {
      qvtest::LogCapture quiet;
      ASSERT_TRUE(format.WriteMolecule(*a, out)) << a->GetName();
    }
    std::istringstream in(out.str());
    QvMol b;
    {
      qvtest::LogCapture quiet;
      ASSERT_TRUE(format.ReadMolecule(b, in)) << a->GetName();
    }
    Compare(read, b, charges, d);
  }
  for (const auto& [reason, n] : d.byReason) std::cout << "  " << n << " x " << reason << "\n";
  for (const std::string& u : d.unexplained) ADD_FAILURE() << "round trip changed " << u;
}

TEST(FormatCorpus, SdCountsEqualRDKits) {
  if (!std::filesystem::exists(kSdFile)) GTEST_SKIP() << kHowToBuild;
  std::ifstream fixture(std::string(QV_SOURCE_DIR) + "/tests/fixtures/sdf/rdkit_counts.txt");
  ASSERT_TRUE(fixture.good());
  std::vector<std::vector<std::string>> expected;
  for (std::string line; std::getline(fixture, line);)
    if (!line.empty() && line[0] != '#') expected.push_back(qvtest::SplitFields(line, '|'));

  // Record by record, failures included, so indices line up with RDKit's.
  std::ifstream in(kSdFile, std::ios::binary);
  qvtest::LogCapture quiet;
  std::size_t record = 0, equal = 0;
  std::vector<std::string> differences;
  QvMol mol;
  while (in.good() && record < expected.size()) {
    const bool ok = theQvMDLFormat.ReadMolecule(mol, in);
    if (!ok && !in.good()) break;
    const auto& e = expected[record++];
    ASSERT_EQ(e.size(), 4u);
    const std::string got =
        ok ? std::to_string(mol.GetNumAtom()) + "|" + std::to_string(mol.BondCount()) : "-|-";
    if (got == e[2] + "|" + e[3])
      ++equal;
    else
      differences.push_back(e[0] + " " + e[1] + ": ours " + got + ", RDKit " + e[2] + "|" + e[3]);
  }
  EXPECT_EQ(record, expected.size());
  EXPECT_GE(equal * 1000, expected.size() * 995);
  // No difference has a known reason: each one is a failure to look at.
  for (const std::string& d : differences) ADD_FAILURE() << d;
}

TEST(FormatCorpus, SdRoundTrip) {
  if (!std::filesystem::exists(kSdFile)) GTEST_SKIP() << kHowToBuild;
  RoundTrip(theQvMDLFormat, kSdFile, true);
}

TEST(FormatCorpus, Mol2RoundTrip) {
  const std::string dir = kCorpus + "/mol2";
  if (!std::filesystem::exists(dir + "/ligands_pymol.mol2")) GTEST_SKIP() << kHowToBuild;
  std::vector<std::string> files = {dir + "/ligands_pymol.mol2"};
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/shipped"))
    if (entry.path().extension() == ".mol2") files.push_back(entry.path().string());
  for (const std::string& f : files) RoundTrip(theQvMol2Format, f, false);
}

}  // namespace
