// The run of tarnu: command line, settings, tables, grid, output files and
// exit statuses, in process and through the built program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app_test_util.h"
#include "core/QvMol.h"
#include "support/LogCapture.h"
#include "tarnum_run.h"
#include "tarnu_program.h"

using tarnutest::AddAtom;
using tarnutest::AddResidue;
using tarnutest::AddTypedAtom;
using qvtest::CoutCapture;
using tarnutest::FileExists;
using tarnutest::MarkTyped;
using tarnutest::ProgramResult;
using tarnutest::ReadFile;
using tarnutest::RunTarnu;
using tarnutest::ScopedWorkDir;
using tarnutest::WriteFile;

namespace {

// The usage text, composed from its parts by hand.
const char kUsage[] =
    "\nUsage: tarnu protein ligand apo/holo\n"
    " [ D=4.0 cutoff=5.0 radius=2.0 N=10 ]\n";

// Builds an argv-style array that points into the strings of args. The pointers stay valid only
// while args lives unchanged. No terminating null is appended, so every caller passes size() as
// argc.
std::vector<const char*> Argv(const std::vector<std::string>& args) {
  std::vector<const char*> v;
  for (const auto& a : args) v.push_back(a.c_str());
  return v;
}

// ---- command line ----

TEST(CommandLine, WrongArgumentCountPrintsUsage) {
  // Three counts outside the accepted range. argc 3 and argc 9 lie just below and just above the 4
  // to 8 that later tests accept: program, protein, ligand, mode, then up to four numbers. argc 1
  // is the bare program name. The first entry carries a directory, and the expected text is the
  // same whatever argv[0] holds.
  const std::vector<std::vector<std::string>> cases = {
      {"/some/dir/tarnu", "p.pdb", "l.mol2"},
      {"/some/dir/tarnu", "p.pdb", "l.mol2", "apo", "1", "2", "3", "4", "5"},
      {"tarnu"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.size());
    const auto argv = Argv(args);
    std::ostringstream out;
    TarnuSettings s;
    // parse_command_line writes the usage into the stream it is given and returns false.
    // tarnu_main writes the same text to standard output and returns status 1.
    EXPECT_FALSE(parse_command_line(static_cast<int>(argv.size()), argv.data(), s, out));
    EXPECT_EQ(out.str(), kUsage);
    // The capture is compared with the whole usage, so tarnu_main prints nothing else to standard
    // output on this path.
    CoutCapture cout;
    EXPECT_EQ(tarnu_main(static_cast<int>(argv.size()), argv.data()), 1);
    EXPECT_EQ(cout.str(), kUsage);
  }
}

TEST(CommandLine, ProgramPrintsUsageWithTwoAndEightArguments) {
  // In the built program the usage goes to standard output alone, with status 1 and an empty
  // standard error. The missing grid.txt shows that the run stops before any output file is
  // written.
  REQUIRE_PROGRAM();
  ScopedWorkDir dir;
  for (const char* args : {"p.pdb l.pdb", "p.pdb l.pdb apo 1 2 3 4 5"}) {
    SCOPED_TRACE(args);
    const ProgramResult r = RunTarnu(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kUsage);
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(FileExists("grid.txt"));
  }
}

// Settings follow the mode in the fixed order D, cutoff, radius, N. Missing trailing ones keep the
// defaults 4, 5, 2 and 10. Each is read as a leading number: "4.5abc" gives 4.5, " 6" skips the
// blank, "x" gives 0 and "1e1" gives 10. Text without a leading number, such as "D=3.0", becomes 0
// rather than an error.
TEST(CommandLine, SettingsArePositionalNumbers) {
  struct Case {
    std::vector<std::string> args;
    double D, cutoff, radius, N;
  } cases[] = {
      {{"t", "p", "l", "apo"}, 4.0, 5.0, 2.0, 10.0},
      {{"t", "p", "l", "apo", "3"}, 3.0, 5.0, 2.0, 10.0},
      {{"t", "p", "l", "apo", "3", "-1.5", "2.5", "7"}, 3.0, -1.5, 2.5, 7.0},
      {{"t", "p", "l", "apo", "4.5abc", " 6", "x", "1e1"}, 4.5, 6.0, 0.0, 10.0},
      // Written the way the usage text shows the defaults: not a number.
      {{"t", "p", "l", "apo", "D=3.0", "cutoff=5.0"}, 0.0, 0.0, 2.0, 10.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.size());
    const auto argv = Argv(c.args);
    TarnuSettings s;
    std::ostringstream out;
    // Parsing succeeds and prints nothing for every count from 4 to 8. Protein, ligand and mode
    // are kept exactly as given. Radius 0 in the fourth case passes here, because bounds are
    // checked later by check_settings.
    ASSERT_TRUE(parse_command_line(static_cast<int>(argv.size()), argv.data(), s, out));
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(s.protein, "p");
    EXPECT_EQ(s.ligand, "l");
    EXPECT_EQ(s.mode, "apo");
    EXPECT_EQ(s.D, c.D);
    EXPECT_EQ(s.cutoff, c.cutoff);
    EXPECT_EQ(s.radius, c.radius);
    EXPECT_EQ(s.N, c.N);
  }
}

// The bounds are radius >= 0 and N > 0, so radius 0 and a fractional N of 0.5 both pass. A refused
// value is printed in its shortest form (-3, not -3.000) inside a "  qvFatal:" block naming
// check_settings. A passing check logs nothing at all.
TEST(CheckSettings, NegativeRadiusAndNonPositiveNAreRefused) {
  struct Case {
    double radius, N;
    bool ok;
    const char* message;
  } cases[] = {{2.0, 10.0, true, ""},
               {0.0, 0.5, true, ""},
               {-0.5, 10.0, false, "The setting radius must not be negative (given: -0.5)."},
               {2.0, 0.0, false, "The setting N must be greater than 0 (given: 0)."},
               {2.0, -3.0, false, "The setting N must be greater than 0 (given: -3)."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TarnuSettings s;
    s.radius = c.radius;
    s.N = c.N;
    qvtest::LogCapture log;
    EXPECT_EQ(check_settings(s), c.ok);
    EXPECT_EQ(log.str(), c.ok ? "" : qvtest::LogBlock("  qvFatal:", "check_settings", c.message));
  }
}

TEST(CheckSettings, ProgramRefusesBeforeReadingAnyFile) {
  REQUIRE_PROGRAM();
  ScopedWorkDir dir;
  // Neither molecule file exists: reading one would end with "Ooops".
  for (const char* args : {"p.xyz l.xyz apo 4 5 -1", "p.xyz l.xyz apo 4 5 2 0"}) {
    SCOPED_TRACE(args);
    // Each run breaks one bound: radius -1 in the first, N 0 in the second. Status is 1 and
    // standard output is empty. No "Ooops" from the molecule reader shows that check_settings runs
    // before either molecule file is opened.
    const ProgramResult r = RunTarnu(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("  qvFatal: in FUNCTION check_settings\nThe setting"), std::string::npos);
    EXPECT_EQ(r.err.find("Ooops"), std::string::npos);
  }
}

// ---- tables ----

TEST(ReadRunTables, WarnsOnlyForTheTableTheModeScoresWith) {
  // Only PARA_LIG.TXT exists. Mode names match exactly: apo reads PARA_PRO.TXT, holo reads
  // PARA_LIG.TXT, and both reads the two. "APO" matches none, so it reads nothing and warns about
  // nothing. The close of the warning depends on the mode: apo loses all scoring, while both loses
  // only the missing table's term.
  ScopedWorkDir dir;
  const std::string lig = "Distance 2 8\n1 1 2.0 -0.5\n";
  WriteFile("PARA_LIG.TXT", lig);
  struct Case {
    const char* mode;
    const char* warned;  // table named in the warning, or null
    bool ligandRead;
    const char* consequence;
  } cases[] = {{"apo", "PARA_PRO.TXT", false, " scores every grid point 0 without it."},
               {"holo", nullptr, true, ""},
               {"APO", nullptr, false, ""},
               {"both", "PARA_PRO.TXT", true, " leaves out the term of this table without it."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    qvtest::LogCapture log;
    RunTables tables;
    read_run_tables(c.mode, tables);
    if (c.warned)
      EXPECT_EQ(log.str(), qvtest::WarningBlock("read_run_tables",
                                                std::string("Cannot read the parameter file '") +
                                                    c.warned + "': mode " + c.mode +
                                                    c.consequence));
    else
      EXPECT_EQ(log.str(), "");
    // The header "Distance 2 8" sets the range, making dmax 8, and the one data line gives one
    // value. A table that was not read keeps no values and dmax 0.
    EXPECT_EQ(tables.ligand.values.size(), c.ligandRead ? 1u : 0u);
    EXPECT_EQ(tables.ligand.dmax, c.ligandRead ? 8.0 : 0.0);
  }
  // With PARA_LIG.TXT removed, holo warns about it and never names PARA_PRO.TXT.
  std::remove("PARA_LIG.TXT");
  qvtest::LogCapture log;
  RunTables tables;
  read_run_tables("holo", tables);
  EXPECT_NE(log.str().find("Cannot read the parameter file 'PARA_LIG.TXT': mode holo"),
            std::string::npos);
  EXPECT_EQ(log.str().find("PARA_PRO.TXT"), std::string::npos);
}

// ---- grid over the ligand ----

TEST(BuildLigandGrid, HydrogensNeverWidenTheGrid) {
  // The hydrogen lies tens of Angstrom away and would stretch every axis if it counted. The sizes
  // checked below come from the carbon and the oxygen alone.
  QvMol ligand;
  AddAtom(ligand, 6, 0.0, 0.0, 0.0);
  AddAtom(ligand, 8, 3.2, 1.0, 0.0);
  AddAtom(ligand, 1, 30.0, -30.0, 30.0);  // far away hydrogen
  ProbeGrid grid;
  ASSERT_TRUE(build_ligand_grid(ligand, 4.0, grid));
  // Heavy atoms span x 0 to 3.2, y 0 to 1 and z 0, each widened by D = 4 on both sides. For x the
  // span is 11.2, trunc gives 11, and 2 * 11 + 1 = 23 points. A span of 9 gives 19 points and a
  // span of 8 gives 17. The first x, 7.2 = 3.2 + 4, shows each axis starts at its top and steps
  // down.
  EXPECT_EQ(grid.nx(), 23);  // trunc(11.2) = 11 A: 23 points
  EXPECT_EQ(grid.ny(), 19);
  EXPECT_EQ(grid.nz(), 17);
  EXPECT_EQ(grid.xs.front(), 7.2);
}

// Two refusals, each on a one-atom ligand. A lone hydrogen leaves no heavy atom. A carbon with D =
// 1e6 gives 4000001 points per axis, about 6.4e19 in all, past the limit of 16777216.
TEST(BuildLigandGrid, RefusedGridsAreReported) {
  struct Case {
    bool heavy;
    double D;
    const char* message;
  } cases[] = {
      {false, 4.0, "The ligand holds no heavy atom: there is no box to lay the probe grid over."},
      {true, 1e6,
       // (2 * 2e6 + 1)^3 points, about 6.4e19 (hand count).
       "The probe grid would hold more than 16777216 points (6.4e+19): choose a smaller D."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    QvMol ligand;
    AddAtom(ligand, c.heavy ? 6 : 1, 0.0, 0.0, 0.0);
    ProbeGrid grid;
    qvtest::LogCapture log;
    EXPECT_FALSE(build_ligand_grid(ligand, c.D, grid));
    EXPECT_EQ(log.str(), qvtest::LogBlock("  qvFatal:", "build_ligand_grid", c.message));
    // A refused build returns false, logs a single fatal block and leaves the grid with no points.
    EXPECT_EQ(grid.size(), 0u);
  }
}

// ---- the prediction steps ----

// A small site: a ligand of three heavy atoms and a ring of protein
// oxygens and nitrogens around it, with tables that make 2.5-3.5 A from a
// protein atom favourable.
struct SmallSite {
  QvMol ligand, protein;
  RunTables tables;
  TarnuSettings settings;

  SmallSite() {
    // The typed heavy atoms give the ligand term its classes. The hydrogen far off leaves grids
    // built from this ligand depending on the three heavy atoms only.
    AddTypedAtom(ligand, 6, 0.0, 0.0, 0.0, "C.3");
    AddTypedAtom(ligand, 8, 1.4, 0.0, 0.0, "O.3");
    AddTypedAtom(ligand, 7, 0.7, 1.2, 0.0, "N.am");
    AddTypedAtom(ligand, 1, 9.0, 9.0, 9.0, "H");
    MarkTyped(ligand);
    // Residues alternate ASN (even i, nitrogen ND2) and SER (odd i, oxygen OG). 0.785398 is pi /
    // 4, so the eight heavy atoms go once round a radius-5 circle about (0.7, 0.4), rising 0.3 in
    // z from -1.0. Each residue also has a hydrogen on a radius-4 circle at z 0.
    for (int i = 0; i < 8; ++i) {
      const double a = i * 0.785398;
      QvResidue* r = AddResidue(protein, i % 2 ? "SER" : "ASN");
      AddAtom(protein, i % 2 ? 8 : 7, 0.7 + 5.0 * std::cos(a), 0.4 + 5.0 * std::sin(a),
              0.3 * i - 1.0, i % 2 ? "OG" : "ND2", r);
      AddAtom(protein, 1, 0.7 + 4.0 * std::cos(a), 0.4 + 4.0 * std::sin(a), 0.0, "H", r);
    }
    // The two tables differ in range and values (and the ligand's by class),
    // so a term taken from the wrong table or molecule shows.
    tables.protein.dmin = 2.0;
    tables.protein.dmax = 8.0;
    // The protein table holds 12 classes of 61 values. Bins 5 to 14 hold the favourable -2.0 and
    // all others 0.5.
    for (int c = 0; c < 12; ++c)
      for (int b = 0; b < 61; ++b) tables.protein.values.push_back(b >= 5 && b < 15 ? -2.0 : 0.5);
    tables.ligand.dmin = 1.5;
    tables.ligand.dmax = 7.5;
    // The ligand table's favourable bins are 10 to 19, holding -1 - 0.25 c for class c from 1 to
    // 12. A lookup in the wrong class or range therefore changes the score.
    for (int c = 1; c <= 12; ++c)
      for (int b = 0; b < 61; ++b)
        tables.ligand.values.push_back(b >= 10 && b < 20 ? -1.0 - 0.25 * c : 0.25);
    settings.protein = "protein";
    settings.ligand = "ligand";
    // D 2 keeps the grid small. A cutoff of -1 admits only points scoring below -1 as candidates.
    // Radius 1 and N 4 satisfy check_settings. Each test sets mode itself.
    settings.D = 2.0;
    settings.cutoff = -1.0;
    settings.radius = 1.0;
    settings.N = 4.0;
  }
};

TEST(PredictSites, ApoWritesEveryGridLineAndTheSites) {
  ScopedWorkDir dir;
  SmallSite site;
  site.settings.mode = "apo";
  ProbeGrid grid;
  ASSERT_TRUE(build_ligand_grid(site.ligand, site.settings.D, grid));
  qvtest::LogCapture log;
  // predict_sites returns 0 and logs nothing on a run in which every output file can be written.
  ASSERT_EQ(predict_sites(site.settings, site.ligand, site.protein, site.tables, grid,
                          Engine::kFast),
            0);
  EXPECT_EQ(log.str(), "");
  // One "grid.txt" line per point; each score is the plain protein PMF.
  std::istringstream lines(ReadFile("grid.txt"));
  std::string line;
  std::size_t p = 0;
  // Each grid.txt line holds the point number counted from 0, the coordinates and the score, in
  // grid order.
  while (std::getline(lines, line)) {
    ASSERT_LT(p, grid.size());
    std::istringstream fields(line);
    std::size_t number;
    double x, y, z, score;
    fields >> number >> x >> y >> z >> score;
    EXPECT_EQ(number, p);
    const double expected = pmf_pro(site.protein, grid.gx[p], grid.gy[p], grid.gz[p],
                                    site.tables.protein.values, 2.0, 8.0);
    // The text score is compared with a relative tolerance of 1e-5, as the written form need not
    // round-trip. grid.score must equal pmf_pro exactly.
    EXPECT_NEAR(score, expected, 1e-5 * (1.0 + std::fabs(expected)));
    EXPECT_EQ(grid.score[p], expected);
    ++p;
  }
  EXPECT_EQ(p, grid.size());
  const std::string pdb = ReadFile("tarnu.pdb");
  const std::string logText = ReadFile("tarnu.log");
  EXPECT_EQ(pdb.rfind("REMARK   PREDICTED WATER SITE\n", 0), 0u);
  const auto count = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
  EXPECT_GT(count(pdb), 1);
  // tarnu.pdb holds the remark plus one line per site, and tarnu.log holds one line per site. The
  // pdb therefore has exactly one line more, and more than one line means at least one site.
  EXPECT_EQ(count(pdb), count(logText) + 1);
}

// The score of every point is the term of the mode's molecule against the
// mode's table (apo: protein; holo: ligand), whichever engine scores it;
// the other molecule or table would give another field.
TEST(ScoreGrid, EachPointHoldsTheTermOfTheModesMoleculeAndTable) {
  SmallSite site;
  ProbeGrid empty;
  // The grid is built once and copied unscored into each case, so every mode and engine scores the
  // same points.
  ASSERT_TRUE(build_ligand_grid(site.ligand, site.settings.D, empty));
  const PmfTable& pro = site.tables.protein;
  const PmfTable& lig = site.tables.ligand;
  using Term = std::function<double(double, double, double)>;
  const Term proteinTerm = [&](double x, double y, double z) {
    return pmf_pro(site.protein, x, y, z, pro.values, pro.dmin, pro.dmax);
  };
  const Term ligandTerm = [&](double x, double y, double z) {
    return pmf_lig(site.ligand, x, y, z, lig.values, lig.dmin, lig.dmax);
  };
  // The fields a mix-up would give instead.
  const Term proteinWithLigandTable = [&](double x, double y, double z) {
    return pmf_pro(site.protein, x, y, z, lig.values, lig.dmin, lig.dmax);
  };
  const Term ligandWithProteinTable = [&](double x, double y, double z) {
    return pmf_lig(site.ligand, x, y, z, pro.values, pro.dmin, pro.dmax);
  };
  // Mode "both": the protein's sum, then the ligand's sum added to it.
  const Term bothTerms = [&](double x, double y, double z) {
    return proteinTerm(x, y, z) + ligandTerm(x, y, z);
  };
  struct Case {
    ScoreMode mode;
    const char* name;
    // term refers to one of the named lambdas above, which outlive cases.
    const Term& term;
    std::vector<const Term*> mixUps;
  } cases[] = {
      {ScoreMode::kApo, "apo", proteinTerm, {&ligandTerm, &proteinWithLigandTable}},
      {ScoreMode::kHolo, "holo", ligandTerm, {&proteinTerm, &ligandWithProteinTable}},
      {ScoreMode::kBoth, "both", bothTerms, {&proteinTerm, &ligandTerm}},
  };
  for (const auto& c : cases) {
    for (Engine engine : {Engine::kFast, Engine::kPlain}) {
      SCOPED_TRACE(std::string(c.name) + (engine == Engine::kFast ? ", fast" : ", plain"));
      ProbeGrid grid = empty;
      score_grid(grid, c.mode, site.protein, site.ligand, pro, lig, engine);
      std::vector<int> differs(c.mixUps.size(), 0);
      for (std::size_t p = 0; p < grid.size(); ++p) {
        const double expected = c.term(grid.gx[p], grid.gy[p], grid.gz[p]);
        // ASSERT_EQ demands bit-equal scores from both engines. In mode both, the ligand sum is
        // added after the protein sum, as bothTerms does.
        ASSERT_EQ(grid.score[p], expected) << "point " << p;
        for (std::size_t m = 0; m < c.mixUps.size(); ++m)
          differs[m] += (*c.mixUps[m])(grid.gx[p], grid.gy[p], grid.gz[p]) != expected;
      }
      // Each mix-up must differ at one point or more, or the case could not tell the right field
      // from it.
      for (std::size_t m = 0; m < c.mixUps.size(); ++m) EXPECT_GT(differs[m], 0) << "mix-up " << m;
    }
  }
}

// Holo scores points yet creates grid.txt empty, because grid lines are written in apo only. "APO"
// and the empty mode are not recognised: they score every point 0 and still return 0.
TEST(PredictSites, HoloLeavesGridTextEmptyAndOtherModesScoreZero) {
  struct Case {
    const char* mode;
    bool allCandidates;  // every point scores 0 < cutoff 5
  } cases[] = {{"holo", false}, {"APO", true}, {"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ScopedWorkDir dir;
    SmallSite site;
    site.settings.mode = c.mode;
    site.settings.cutoff = 5.0;
    site.settings.radius = 0.5;
    site.settings.N = 1.0;
    ProbeGrid grid;
    ASSERT_TRUE(build_ligand_grid(site.ligand, site.settings.D, grid));
    ASSERT_EQ(predict_sites(site.settings, site.ligand, site.protein, site.tables, grid,
                            Engine::kFast),
              0);
    EXPECT_TRUE(FileExists("grid.txt"));
    EXPECT_EQ(ReadFile("grid.txt"), "");
    bool allZero = true;
    for (double s : grid.score) allZero = allZero && s == 0.0;
    EXPECT_EQ(allZero, c.allCandidates);
    // With every score 0 and cutoff 5, select_candidates keeps the whole grid, so a point is a
    // candidate when its score is below the cutoff.
    EXPECT_EQ(select_candidates(grid, 5.0).size() == grid.size(), c.allCandidates);
  }
}

TEST(PredictSites, BothDropsCandidatesNearTheLigand) {
  // Every point scores below the cutoff; in mode "both" those nearer than
  // 2.2 A to a ligand heavy atom are no candidates, and no centre ends there.
  ScopedWorkDir dir;
  SmallSite site;
  site.settings.mode = "both";
  // A cutoff of 1e9 makes every point a candidate, so only the distance rule removes any.
  site.settings.cutoff = 1e9;
  site.settings.radius = 0.5;
  site.settings.N = 1.0;
  ProbeGrid grid;
  ASSERT_TRUE(build_ligand_grid(site.ligand, site.settings.D, grid));
  ASSERT_EQ(predict_sites(site.settings, site.ligand, site.protein, site.tables, grid,
                          Engine::kFast),
            0);
  EXPECT_EQ(ReadFile("grid.txt"), "");  // grid lines are written in mode "apo" only
  std::vector<double> x, y, z;
  // Atoms are numbered from 1 to GetNumAtom. Hydrogens are skipped because only heavy atoms count
  // for the 2.2 A rule.
  for (int i = 1; i <= site.ligand.GetNumAtom(); ++i) {
    QvAtom* a = site.ligand.GetAtom(i);
    if (a->IsHydrogen()) continue;
    x.push_back(a->GetX()), y.push_back(a->GetY()), z.push_back(a->GetZ());
  }
  const auto nearest = [&](double px, double py, double pz) {
    double best = 1e300;
    for (std::size_t a = 0; a < x.size(); ++a)
      best = std::min(best, std::sqrt((px - x[a]) * (px - x[a]) + (py - y[a]) * (py - y[a]) +
                                      (pz - z[a]) * (pz - z[a])));
    return best;
  };
  const std::vector<int> all = select_candidates(grid, site.settings.cutoff);
  const std::vector<int> kept = drop_near_ligand(grid, all, site.ligand);
  std::size_t near = 0;
  for (int p : all) near += nearest(grid.gx[p], grid.gy[p], grid.gz[p]) < 2.2;
  EXPECT_GT(near, 0u);
  // kept is exactly the candidates whose nearest heavy atom is 2.2 A or farther, with nothing else
  // removed.
  EXPECT_EQ(kept.size(), all.size() - near);
  for (int p : kept) EXPECT_GE(nearest(grid.gx[p], grid.gy[p], grid.gz[p]), 2.2);
  // A point exactly 2.2 A from the only atom stays; one a hair closer goes.
  ProbeGrid line;
  line.gx = {2.2, 2.1999999}, line.gy = {0, 0}, line.gz = {0, 0};
  // The arguments are the grid, the candidate indices, the atom x, y and z lists and the limit.
  // 2.2 stays and 2.1999999 goes, so only distances strictly below the limit remove a point.
  EXPECT_EQ(drop_near_points(line, {0, 1}, {0.0}, {0.0}, {0.0}, 2.2), std::vector<int>{0});
}

TEST(PredictSites, NoCandidatesWritesTheRemarkAlone) {
  ScopedWorkDir dir;
  SmallSite site;
  site.settings.mode = "apo";
  // No point scores below -1e9, so there are no candidates. The site file holds the remark alone,
  // the log is empty, and the status is still 0.
  site.settings.cutoff = -1e9;
  ProbeGrid grid;
  ASSERT_TRUE(build_ligand_grid(site.ligand, site.settings.D, grid));
  ASSERT_EQ(predict_sites(site.settings, site.ligand, site.protein, site.tables, grid,
                          Engine::kFast),
            0);
  EXPECT_EQ(ReadFile("tarnu.pdb"), "REMARK   PREDICTED WATER SITE\n");
  EXPECT_EQ(ReadFile("tarnu.log"), "");
}

TEST(PredictSites, NegativeMarginLeavesAnEmptyGridAndNoSites) {
  ScopedWorkDir dir;
  SmallSite site;
  site.settings.mode = "apo";
  // Spans of 1.4, 1.2 and 0 shrink by 8, leaving no point on any axis. Unlike the refusals,
  // build_ligand_grid still returns true, and predict_sites writes an empty grid.txt and a bare
  // remark.
  site.settings.D = -4.0;  // 2D + span < 0: no point on any axis
  ProbeGrid grid;
  ASSERT_TRUE(build_ligand_grid(site.ligand, site.settings.D, grid));
  EXPECT_EQ(grid.size(), 0u);
  ASSERT_EQ(predict_sites(site.settings, site.ligand, site.protein, site.tables, grid,
                          Engine::kFast),
            0);
  EXPECT_EQ(ReadFile("grid.txt"), "");
  EXPECT_EQ(ReadFile("tarnu.pdb"), "REMARK   PREDICTED WATER SITE\n");
  EXPECT_EQ(ReadFile("tarnu.log"), "");
}

// A directory of the same name makes that output fail to open. The run then logs one fatal block
// naming the file and returns 1.
TEST(PredictSites, AnOutputFileThatCannotBeWrittenEndsTheRunWithStatus1) {
  for (const char* blocked : {"grid.txt", "tarnu.pdb", "tarnu.log"}) {
    SCOPED_TRACE(blocked);
    ScopedWorkDir dir;
    std::filesystem::create_directory(blocked);  // a directory cannot be opened for writing
    SmallSite site;
    site.settings.mode = "apo";
    ProbeGrid grid;
    ASSERT_TRUE(build_ligand_grid(site.ligand, site.settings.D, grid));
    qvtest::LogCapture log;
    EXPECT_EQ(predict_sites(site.settings, site.ligand, site.protein, site.tables, grid,
                            Engine::kFast),
              1);
    EXPECT_EQ(log.str(), qvtest::LogBlock("  qvFatal:", "predict_sites",
                                          std::string("Cannot write the file '") + blocked +
                                              "'."));
    // Files after the blocked one in the run's order are not created.
    if (std::string(blocked) == "grid.txt") {
      // The run writes grid.txt, tarnu.pdb and tarnu.log in that order. Only the grid.txt case
      // checks that a later file was never created.
      EXPECT_FALSE(FileExists("tarnu.pdb"));
    }
  }
}

// ---- the program on files ----

// A ligand and a protein as XYZ files (atoms without names: every protein
// atom is unclassified and only the clash penalty scores).
void WriteXyzSite() {
  // The ligand repeats SmallSite's atoms, as an XYZ file with a count line, a title line and
  // element symbols.
  WriteFile("lig.xyz", "4\nligand\nC 0 0 0\nO 1.4 0 0\nN 0.7 1.2 0\nH 9 9 9\n");
  std::ostringstream prot;
  prot << "16\nprotein\n";
  // Sixteen atoms alternate N and O. 0.3927 is pi / 8, so they go once round a radius-4 circle
  // about (0.7, 0.4), rising 0.2 in z from -1.5.
  for (int i = 0; i < 16; ++i)
    prot << (i % 2 ? "O " : "N ") << 0.7 + 4.0 * std::cos(i * 0.3927) << ' '
         << 0.4 + 4.0 * std::sin(i * 0.3927) << ' ' << 0.2 * i - 1.5 << '\n';
  WriteFile("prot.xyz", prot.str());
  // PARA_PRO.TXT holds only its range header and no values. PARA_WAT.TXT holds one data line.
  WriteFile("PARA_PRO.TXT", "Distance 3.0 8.0\n");
  WriteFile("PARA_WAT.TXT", "Distance 2.0 8.0\n1 1 2.0 0.5\n");
}

TEST(Program, RunsOnXyzFilesAndMatchesThePlainSteps) {
  REQUIRE_PROGRAM();
  ScopedWorkDir dir;
  WriteXyzSite();
  const ProgramResult r = RunTarnu("prot.xyz lig.xyz apo 3 4.5 1.5 8");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  // The program's three files are read now, because the in-process run below writes the same names
  // in this directory and overwrites them.
  const std::string grid = ReadFile("grid.txt"), pdb = ReadFile("tarnu.pdb"),
                    log = ReadFile("tarnu.log");
  EXPECT_FALSE(grid.empty());

  // The same run through the plain steps, on the same files.
  TarnuSettings s;
  s.mode = "apo";
  s.D = 3;
  s.cutoff = 4.5;
  s.radius = 1.5;
  s.N = 8;
  QvMol ligand, protein;
  ligand.ReadMolecule("lig.xyz", 0);
  protein.ReadMolecule("prot.xyz", 0);
  ProbeGrid g;
  ASSERT_TRUE(build_ligand_grid(ligand, s.D, g));
  RunTables tables;
  read_run_tables(s.mode, tables);
  // The in-process run uses Engine::kPlain. Matching byte for byte ties the program's output to
  // the plain steps.
  ASSERT_EQ(predict_sites(s, ligand, protein, tables, g, Engine::kPlain), 0);
  EXPECT_EQ(ReadFile("grid.txt"), grid);
  EXPECT_EQ(ReadFile("tarnu.pdb"), pdb);
  EXPECT_EQ(ReadFile("tarnu.log"), log);
  EXPECT_GT(std::count(pdb.begin(), pdb.end(), '\n'), 1);
}

TEST(Program, MissingParameterFileWarnsAndTheRunGoesOn) {
  REQUIRE_PROGRAM();
  ScopedWorkDir dir;
  WriteXyzSite();
  std::remove("PARA_PRO.TXT");
  std::remove("PARA_WAT.TXT");
  const ProgramResult r = RunTarnu("prot.xyz lig.xyz apo");
  EXPECT_EQ(r.status, 0);
  // Both tables are gone, but only PARA_PRO.TXT is named. A missing PARA_WAT.TXT draws no warning
  // in mode apo, and the run ends with status 0.
  EXPECT_EQ(r.err, qvtest::WarningBlock("read_run_tables",
                                        "Cannot read the parameter file 'PARA_PRO.TXT': mode apo "
                                        "scores every grid point 0 without it."));
}

// A molecule file the reader rejects: the program reports the reader's
// warning and goes on with what the molecule holds, so the files equal those
// of a run on a file of just the atoms read before the bad line (an empty
// ligand ends the run as a ligand without heavy atoms does).
TEST(Program, RejectedMoleculeFileWarnsAndTheRunGoesOnWithWhatWasRead) {
  REQUIRE_PROGRAM();
  // kNoCount is the reader's message for a first line without an atom count. kShortLine is its
  // message for an atom line of three fields.
  const std::string kNoCount =
      "Problems reading an XYZ file: The first line must contain the number of atoms.";
  const std::string kShortLine =
      "LINE: N 0.7 1.2\nshould contain exactly 4 entries, separated by white space.\n"
      "However, there are 3 items.\n";
  const std::string kLigand = "4\nligand\nC 0 0 0\nO 1.4 0 0\nN 0.7 1.2\nH 9 9 9\n";
  // The count line "many" leaves the protein empty, yet the run ends with status 0. A short line
  // keeps the atoms before it. A negative ligand count keeps none, so the grid refusal gives
  // status 1.
  struct Case {
    const char* what;
    bool ligandBad;       // else the protein file is the bad one
    std::string text;     // the rejected file
    std::string held;     // a file of the atoms the reader kept; empty: none
    std::string warning;  // the reader's message
    int status;
  } cases[] = {
      {"protein: count line without a number", false, "many\nprotein\nN 4 0 0\n", "", kNoCount, 0},
      {"protein: short atom line", false, "3\nprotein\nN 3 0 0\nO 0 3 0\nN 0.7 1.2\n",
       "2\nprotein\nN 3 0 0\nO 0 3 0\n", kShortLine, 0},
      {"ligand: short atom line", true, kLigand, "2\nligand\nC 0 0 0\nO 1.4 0 0\n", kShortLine, 0},
      {"ligand: negative count", true, "-4\nligand\nC 0 0 0\n", "", kNoCount, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedWorkDir dir;
    WriteXyzSite();
    WriteFile("bad.xyz", c.text);
    const std::string args =
        c.ligandBad ? "prot.xyz bad.xyz apo 3 4.5 1.5 8" : "bad.xyz lig.xyz apo 3 4.5 1.5 8";
    const ProgramResult r = RunTarnu(args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    // Standard error holds the reader's warning first. When the ligand ends up empty, the fatal
    // block of build_ligand_grid follows it.
    std::string err = qvtest::WarningBlock("ReadMolecule", c.warning);
    if (c.status != 0)
      err += qvtest::LogBlock("  qvFatal:", "build_ligand_grid",
                              "The ligand holds no heavy atom: there is no box to lay the probe "
                              "grid over.");
    EXPECT_EQ(r.err, err);
    if (c.status != 0) {
      EXPECT_FALSE(FileExists("grid.txt"));
      continue;
    }
    // The three outputs are read before the rerun on the kept atoms overwrites them.
    const std::string files[] = {ReadFile("grid.txt"), ReadFile("tarnu.pdb"),
                                 ReadFile("tarnu.log")};
    EXPECT_FALSE(files[0].empty());
    if (c.held.empty()) {
      // An empty protein scores every point 0: "p x  y  z  0" on each line.
      std::istringstream lines(files[0]);
      // An empty protein scores each point 0, so each grid line ends in "  0".
      std::string line;
      while (std::getline(lines, line)) ASSERT_EQ(line.substr(line.size() - 3), "  0") << line;
      continue;
    }
    // The same run on a file of the atoms the reader kept.
    WriteFile("bad.xyz", c.held);
    const ProgramResult held = RunTarnu(args);
    EXPECT_EQ(held.status, 0);
    EXPECT_EQ(ReadFile("grid.txt"), files[0]);
    EXPECT_EQ(ReadFile("tarnu.pdb"), files[1]);
    EXPECT_EQ(ReadFile("tarnu.log"), files[2]);
  }
}

TEST(Program, LigandWithoutHeavyAtomEndsWithStatus1) {
  REQUIRE_PROGRAM();
  ScopedWorkDir dir;
  WriteXyzSite();
  WriteFile("h.xyz", "2\nhydrogens\nH 0 0 0\nH 0.74 0 0\n");
  // The protein file does not exist, yet standard error holds only the grid refusal and no
  // "Ooops". The ligand grid is therefore built before the protein file is opened.
  const ProgramResult r = RunTarnu("missing.xyz h.xyz apo");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, qvtest::LogBlock("  qvFatal:", "build_ligand_grid",
                                    "The ligand holds no heavy atom: there is no box to lay "
                                    "the probe grid over."));
  EXPECT_FALSE(FileExists("grid.txt"));
}

TEST(Program, MissingProteinIsReportedAfterTheTablesAreRead) {
  REQUIRE_PROGRAM();
  ScopedWorkDir dir;
  WriteXyzSite();
  std::filesystem::remove("PARA_PRO.TXT");
  // A directory named PARA_PRO.TXT cannot be read as a table, so its warning appears. It comes
  // before the missing protein's "Ooops", showing the tables are read before the protein.
  std::filesystem::create_directory("PARA_PRO.TXT");  // unreadable: a warning first
  const ProgramResult r = RunTarnu("missing.xyz lig.xyz apo");
  EXPECT_EQ(r.status, 1);
  const std::size_t warning = r.err.find("Cannot read the parameter file 'PARA_PRO.TXT'");
  const std::size_t ooops = r.err.find("Ooops: Unable to open the FILE 'missing.xyz'");
  ASSERT_NE(warning, std::string::npos);
  ASSERT_NE(ooops, std::string::npos);
  EXPECT_LT(warning, ooops);
  EXPECT_FALSE(FileExists("grid.txt"));
}

TEST(Program, ProteinWithoutExtensionFailsAfterTheTablesAreRead) {
  REQUIRE_PROGRAM();
  ScopedWorkDir dir;
  WriteXyzSite();
  std::remove("PARA_PRO.TXT");
  // A protein name without an extension is refused as "Unsupported file format.". This happens
  // after the table warning and before grid.txt exists, with status 1.
  const ProgramResult r = RunTarnu("protein lig.xyz apo");
  EXPECT_EQ(r.status, 1);
  const std::size_t warning = r.err.find("Cannot read the parameter file 'PARA_PRO.TXT'");
  const std::size_t fatal = r.err.find("Unsupported file format.");
  ASSERT_NE(warning, std::string::npos);
  ASSERT_NE(fatal, std::string::npos);
  EXPECT_LT(warning, fatal);
  EXPECT_FALSE(FileExists("grid.txt"));
}

TEST(Program, UnwritableOutputEndsWithStatus1) {
  REQUIRE_PROGRAM();
  ScopedWorkDir dir;
  WriteXyzSite();
  // tarnu.log is written last. With the tables present, standard error holds nothing but the fatal
  // block for it.
  std::filesystem::create_directory("tarnu.log");
  const ProgramResult r = RunTarnu("prot.xyz lig.xyz apo");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, qvtest::LogBlock("  qvFatal:", "predict_sites",
                                    "Cannot write the file 'tarnu.log'."));
}

}  // namespace
