// Mode "learned" through the built program and in process: the three
// files, the model lookup and its failures, and the other modes untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_test_util.h"
#include "core/QvMol.h"
#include "learned_candidates.h"
#include "learned_mode.h"
#include "site_features.h"
#include "support/LogCapture.h"
#include "tarnum_run.h"
#include "app/tarnu_program.h"

using tarnutest::ProgramResult;
using tarnutest::ReadFile;
using tarnutest::RunTarnu;
using tarnutest::ScopedWorkDir;
using tarnutest::WriteFile;

namespace {

// kTables holds the parameter tables in the source tree. kDev holds optional development
// complexes, which the dev test skips when they are absent.
const std::string kTables = std::string(QV_SOURCE_DIR) + "/data/water/";
const std::string kDev = std::string(QV_SHARED_DIR) + "/data/water/dev/";

// The program reads these tables from the working directory. copy_file fails if a target already
// exists, so each call needs a fresh ScopedWorkDir.
void CopyTables() {
  for (const char* t : {"PARA_PRO.TXT", "PARA_LIG.TXT", "PARA_WAT.TXT"})
    std::filesystem::copy_file(kTables + t, t);
}

// A made-up pocket: a small ligand (a ring with two oxygens) between two
// layers of receptor atoms, 3 A apart so that none are bonded.
void WritePocket() {
  // XYZ layout: an atom count, a title line, then one "element x y z" line per atom.
  WriteFile("lig.xyz",
            "8\nligand\n"
            "C 0.000 1.400 0.000\nC 1.212 0.700 0.000\nC 1.212 -0.700 0.000\n"
            "C 0.000 -1.400 0.000\nC -1.212 -0.700 0.000\nC -1.212 0.700 0.000\n"
            "O 2.424 1.400 0.000\nO -2.424 -1.400 0.000\n");
  std::ostringstream prot;
  std::vector<std::string> lines;
  // A 7 x 7 lattice gives 98 receptor atoms. The upper layer at z = 5 cycles O, N, C by (i + j) %
  // 3. In C++ a negative sum leaves a negative remainder, for example -2 % 3 == -2, so those
  // positions become C.
  for (int i = -3; i <= 3; ++i)
    for (int j = -3; j <= 3; ++j) {
      const char* el = (i + j) % 3 == 0 ? "O" : ((i + j) % 3 == 1 ? "N" : "C");
      std::ostringstream a, b;
      a << el << " " << i * 3.0 << " " << j * 3.0 << " " << 5.0;
      b << "C " << i * 3.0 + 1.5 << " " << j * 3.0 << " " << -4.5;
      lines.push_back(a.str());
      lines.push_back(b.str());
    }
  prot << lines.size() << "\nreceptor\n";
  for (const std::string& l : lines) prot << l << "\n";
  WriteFile("prot.xyz", prot.str());
}

// Parses records of six fields (word, integer, x, y, z, value) and keeps x, y, z and the value.
// Parsing stops at the first line that doesn't fit this shape.
std::vector<std::vector<double>> LogRows(const std::string& log) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(log);
  std::string word;
  int k;
  double x, y, z, v;
  while (in >> word >> k >> x >> y >> z >> v) rows.push_back({x, y, z, v});
  return rows;
}

// Sites best first (values -p ascending), each in the ligand shell.
void ExpectSitesInShell(const std::string& log, QvMol& ligand) {
  const std::vector<std::vector<double>> rows = LogRows(log);
  const FeatureAtoms atoms = ligand_feature_atoms(ligand);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_LE(rows[i][3], 0.0);
    EXPECT_GE(rows[i][3], -1.0);
    if (i > 0) {
      EXPECT_LE(rows[i - 1][3], rows[i][3]);
    }
    // Written with 3 decimals: allow their rounding around the bounds.
    const double d = nearest_distance(atoms, rows[i][0], rows[i][1], rows[i][2]);
    EXPECT_GE(d, kShellInner - 0.002);
    EXPECT_LE(d, kShellOuter + 0.002);
  }
}

TEST(LearnedProgram, WritesSitesBestFirstInTheLigandShellAndRepeatsItself) {
  REQUIRE_PROGRAM();
  ScopedWorkDir dir;
  CopyTables();
  WritePocket();
  const ProgramResult r = RunTarnu("prot.xyz lig.xyz learned");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile("grid.txt"), "");
  const std::string pdb = ReadFile("tarnu.pdb"), log = ReadFile("tarnu.log");
  // rfind with position 0 returns 0 only if the file begins with this remark.
  EXPECT_EQ(pdb.rfind("REMARK   PREDICTED WATER SITE\n", 0), 0u);
  QvMol ligand;
  ligand.ReadMolecule("lig.xyz", 0);
  ExpectSitesInShell(log, ligand);
  // The PDB file holds one line per logged site plus the remark line.
  EXPECT_EQ(LogRows(log).size() + 1,
            static_cast<std::size_t>(std::count(pdb.begin(), pdb.end(), '\n')));

  // Same input, same bytes; and the in-process steps write the same files.
  ASSERT_EQ(RunTarnu("prot.xyz lig.xyz learned").status, 0);
  EXPECT_EQ(ReadFile("tarnu.pdb"), pdb);
  EXPECT_EQ(ReadFile("tarnu.log"), log);
  QvMol protein;
  protein.ReadMolecule("prot.xyz", 0);
  ProbeGrid grid;
  ASSERT_TRUE(build_ligand_grid(ligand, 4.0, grid));
  RunTables tables;
  read_run_tables("learned", tables);
  EXPECT_FALSE(tables.ligand.values.empty());
  TreeEnsemble model;
  ASSERT_TRUE(read_site_model(model));
  // Deleting the file first means the comparison below proves that predict_learned wrote it again.
  std::remove("tarnu.pdb");
  ASSERT_EQ(predict_learned(ligand, protein, tables, grid, model), 0);
  EXPECT_EQ(ReadFile("tarnu.pdb"), pdb);
}

TEST(LearnedProgram, ABrokenOrForeignModelEndsTheRunWithStatus1) {
  REQUIRE_PROGRAM();
  // Each broken model must end the run with status 1, name the problem and the "./" model path,
  // and leave no tarnu.pdb behind.
  struct Case {
    const char* model;
    const char* message;
  } cases[] = {
      {"features 123\nbase_margin 0\ntrees 1\nleaf 0 0 x\n", "Model line 4:"},
      {"features 5\nbase_margin 0\ntrees 1\nleaf 0 0 1\n", "the model takes 5 features"},
      {"garbage\n", "unknown record 'garbage'"},
  };
  for (const Case& c : cases) {
    ScopedWorkDir dir;
    CopyTables();
    WritePocket();
    WriteFile(kSiteModelFile, c.model);  // the working directory's model comes first
    const ProgramResult r = RunTarnu("prot.xyz lig.xyz learned");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string("./") + kSiteModelFile), std::string::npos) << r.err;
    EXPECT_FALSE(tarnutest::FileExists("tarnu.pdb"));
  }
}

TEST(LearnedProgram, OtherModesNeitherReadTheModelNorChange) {
  REQUIRE_PROGRAM();
  // Each mode runs once without and once with a junk model file; identical outputs show the model
  // was never read. "Learned" differs only in case, and it is expected to run as one of the other
  // modes.
  for (const char* mode : {"apo", "holo", "both", "Learned"}) {
    std::string files[2];
    for (int withJunk = 0; withJunk < 2; ++withJunk) {
      ScopedWorkDir dir;
      CopyTables();
      WritePocket();
      if (withJunk) WriteFile(kSiteModelFile, "garbage\n");
      const ProgramResult r = RunTarnu(std::string("prot.xyz lig.xyz ") + mode + " 4 -0.5 1.5 3");
      ASSERT_EQ(r.status, 0) << mode << r.err;
      files[withJunk] = ReadFile("grid.txt") + ReadFile("tarnu.pdb") + ReadFile("tarnu.log");
    }
    EXPECT_EQ(files[0], files[1]) << mode;
  }
}

TEST(LearnedProgram, MissingLigandTableWarnsWithTheModesConsequence) {
  // This runs in process through the log capture, so it doesn't need the built program.
  ScopedWorkDir dir;
  CopyTables();
  std::remove("PARA_LIG.TXT");
  qvtest::LogCapture capture;
  RunTables tables;
  read_run_tables("learned", tables);
  EXPECT_NE(capture.str().find("Cannot read the parameter file 'PARA_LIG.TXT': mode learned "
                                "computes its features without this table's term."),
            std::string::npos)
      << capture.str();
  // Only the ligand table is missing; the protein table still loads.
  EXPECT_FALSE(tables.protein.values.empty());
}

TEST(LearnedProgram, RunsOnADevComplex) {
  REQUIRE_PROGRAM();
  if (!std::filesystem::exists(kDev + "1c5c_receptor.pdb"))
    GTEST_SKIP() << "needs ../shared/data/water/dev (absent here)";
  ScopedWorkDir dir;
  CopyTables();
  const ProgramResult r =
      RunTarnu(kDev + "1c5c_receptor.pdb " + kDev + "1c5c_ligand.pdb learned");
  ASSERT_EQ(r.status, 0) << r.err;
  QvMol ligand;
  ligand.ReadMolecule(kDev + "1c5c_ligand.pdb", 0);
  const std::string log = ReadFile("tarnu.log");
  // The real complex is expected to yield at least three sites, all in the ligand shell.
  EXPECT_GE(LogRows(log).size(), 3u);
  ExpectSitesInShell(log, ligand);
}

}  // namespace
