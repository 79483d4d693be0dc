// PDB reader and writer on real files: every PDB file of ../shared/data and
// of the benchmark corpus (build/corpus, from ../shared/tools/build_corpus.py
// --only pdb) reads, model after model and waters kept, without an unusable
// atom line; the entries of pdb-real read, written and read again keep their
// atoms and per-atom record data. Skipped with a message when the files are absent.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "PdbTestText.h"
#include "core/QvAtom.h"
#include "core/QvChain.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "formats/QvPDBFormat.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFilesPerChunk = 100;

std::vector<std::string> PdbFilesUnder(const fs::path& root) {
  std::vector<std::string> files;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return files;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".pdb")
      files.push_back(it->path().string());
  std::sort(files.begin(), files.end());
  return files;
}

const std::vector<std::string>& AllFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> all = PdbFilesUnder(fs::path(QV_SHARED_DIR) / "data");
    for (const std::string& f : PdbFilesUnder(fs::path(QV_SOURCE_DIR) / "build" / "corpus" / "pdb"))
      all.push_back(f);
    return all;
  }();
  return files;
}

// The diagnostic stream of the residue templates (atoms without a
// template), silenced for the length of a test.
class CerrSilence {
 public:
  CerrSilence() : saved_(std::cerr.rdbuf(sink_.rdbuf())) {}
  ~CerrSilence() { std::cerr.rdbuf(saved_); }
  CerrSilence(const CerrSilence&) = delete;
  CerrSilence& operator=(const CerrSilence&) = delete;

 private:
  std::ostringstream sink_;
  std::streambuf* saved_;
};

class PDBRealChunk : public ::testing::TestWithParam<int> {};

TEST_P(PDBRealChunk, ReadsEveryModel) {
  const std::vector<std::string>& files = AllFiles();
  const std::size_t begin = static_cast<std::size_t>(GetParam()) * kFilesPerChunk;
  if (begin >= files.size())
    GTEST_SKIP() << "chunk " << GetParam() << " lies beyond the " << files.size()
                 << " PDB files found in " << QV_SHARED_DIR << "/data and build/corpus/pdb";
  CerrSilence silence;
  // Waters kept: several files hold nothing else, and their lines are read too.
  qvtest::PdbOptionScope keepWater(0, PDB_SKIP_WATER);
  for (std::size_t i = begin; i < files.size() && i < begin + kFilesPerChunk; ++i) {
    SCOPED_TRACE(files[i]);
    std::ifstream in(files[i], std::ios::binary);
    ASSERT_TRUE(in.good());
    qvtest::LogCapture capture;
    QvMol mol;
    int models = 0, atoms = 0;
    while (theQvPDBFormat.ReadMolecule(mol, in)) {
      ++models;
      atoms += mol.GetNumAtom();
      EXPECT_EQ(mol.GetAtomList().size(), static_cast<std::size_t>(mol.GetNumAtom()));
    }
    // Some water files are empty (no water near the ligand): no molecule.
    if (fs::file_size(files[i]) == 0) {
      EXPECT_EQ(models, 0);
    } else {
      EXPECT_GT(models, 0);
      EXPECT_GT(atoms, 0);
    }
    EXPECT_EQ(capture.str().find("Parse atom error"), std::string::npos) << capture.str();
  }
}

// Enough chunks for the files present (about 2,100 with the corpus); the
// chunks beyond them skip.
INSTANTIATE_TEST_SUITE_P(Files, PDBRealChunk, ::testing::Range(0, 24));

// Equal texts, or the first line that differs.
void ExpectSameText(const std::string& a, const std::string& b) {
  if (a == b) return;
  std::istringstream ia(a), ib(b);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ga = static_cast<bool>(std::getline(ia, la));
    const bool gb = static_cast<bool>(std::getline(ib, lb));
    if (!ga || !gb || la != lb) {
      ADD_FAILURE() << "line " << n << " differs:\n" << (ga ? la : "(end)") << "\n"
                    << (gb ? lb : "(end)");
      return;
    }
  }
}

void ExpectSameRecords(QvMol& a, QvMol& b) {
  ASSERT_EQ(a.GetNumAtom(), b.GetNumAtom());
  ASSERT_EQ(a.GetNumRes(), b.GetNumRes());
  ASSERT_EQ(a.GetNumChain(), b.GetNumChain());
  for (int i = 1; i <= a.GetNumChain(); ++i) {
    EXPECT_EQ(a.GetChain(i)->GetChainID(), b.GetChain(i)->GetChainID());
    EXPECT_EQ(a.GetChain(i)->GetNumRes(), b.GetChain(i)->GetNumRes());
  }
  for (int i = 1; i <= a.GetNumAtom(); ++i) {
    QvAtom* x = a.GetAtom(i);
    QvAtom* y = b.GetAtom(i);
    SCOPED_TRACE("atom " + std::to_string(i) + " " + x->GetName());
    EXPECT_EQ(x->GetName(), y->GetName());
    EXPECT_EQ(x->GetAtomicNum(), y->GetAtomicNum());
    EXPECT_EQ(x->GetFormalCharge(), y->GetFormalCharge());
    EXPECT_EQ(x->GetX(), y->GetX());
    EXPECT_EQ(x->GetY(), y->GetY());
    EXPECT_EQ(x->GetZ(), y->GetZ());
    QvResidue* rx = x->GetResidue();
    QvResidue* ry = y->GetResidue();
    ASSERT_TRUE(rx && ry);
    EXPECT_EQ(rx->GetIdx(), ry->GetIdx());
    EXPECT_EQ(rx->GetResName(), ry->GetResName());
    EXPECT_EQ(rx->GetResNum(), ry->GetResNum());
    EXPECT_EQ(rx->GetAltLoc(), ry->GetAltLoc());
    EXPECT_EQ(rx->GetICode(), ry->GetICode());
    EXPECT_EQ(rx->GetChainID(), ry->GetChainID());
    EXPECT_EQ(rx->IsHetAtom(x), ry->IsHetAtom(y));
    EXPECT_EQ(rx->GetOccupancy(x), ry->GetOccupancy(y));
    EXPECT_EQ(rx->GetTempFactor(x), ry->GetTempFactor(y));
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(PDBReal, ReadWriteReadKeepsTheRecords) {
  const std::vector<std::string> files =
      PdbFilesUnder(fs::path(QV_SHARED_DIR) / "data" / "pdb-real" / "pdb");
  if (files.empty()) GTEST_SKIP() << "shared data not found: " << QV_SHARED_DIR << "/data/pdb-real";
  CerrSilence silence;
  ::setenv("SOURCE_DATE_EPOCH", "0", 1);
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    std::ifstream in(path, std::ios::binary);
    QvMol first;
    qvtest::LogCapture capture;
    ASSERT_TRUE(theQvPDBFormat.ReadMolecule(first, in));
    std::ostringstream out;
    ASSERT_TRUE(theQvPDBFormat.WriteMolecule(first, out));
    std::istringstream back(out.str());
    QvMol second;
    ASSERT_TRUE(theQvPDBFormat.ReadMolecule(second, back));
    ExpectSameRecords(first, second);
    // The name of the first read is its ID code; the written header keeps it.
    EXPECT_EQ(first.GetName(), second.GetName());
    // Real files fit their columns: nothing was reported by the writer.
    EXPECT_EQ(capture.str().find("WriteMolecule"), std::string::npos) << capture.str();
    // Bonds given by CONECT records inside and between natural residues are
    // not written (the templates stand for them), so the first write may
    // differ from the second; from there on a written file reads and writes
    // back byte for byte.
    std::ostringstream second_out;
    ASSERT_TRUE(theQvPDBFormat.WriteMolecule(second, second_out));
    std::istringstream back2(second_out.str());
    QvMol third;
    ASSERT_TRUE(theQvPDBFormat.ReadMolecule(third, back2));
    std::ostringstream third_out;
    ASSERT_TRUE(theQvPDBFormat.WriteMolecule(third, third_out));
    ExpectSameText(third_out.str(), second_out.str());
    if (HasFailure()) break;
  }
  ::unsetenv("SOURCE_DATE_EPOCH");
}

}  // namespace
