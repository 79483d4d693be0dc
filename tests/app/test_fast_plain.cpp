// The fast procedures against the plain ones on generated cases: scores,
// candidates, centres, labels, site values and every output byte must agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app_test_util.h"
#include "mean_shift.h"
#include "site_output.h"
#include "tarnum_run.h"

using tarnutest::AddAtom;
using tarnutest::AddResidue;
using tarnutest::AddTypedAtom;
using tarnutest::MarkTyped;
using tarnutest::ReadFile;
using tarnutest::ScopedWorkDir;

namespace {

// Residue and atom names covering every protein class and some unclassified.
const char* const kProteinNames[][2] = {
    {"ALA", "C"},   {"ASP", "CG"},  {"ARG", "CZ"},  {"PHE", "CE1"}, {"TRP", "CZ3"},
    {"ALA", "CA"},  {"LEU", "CD2"}, {"ILE", "CG2"}, {"GLY", "N"},   {"ASN", "ND2"},
    {"ARG", "NH1"}, {"HIS", "ND1"}, {"LYS", "NZ"},  {"SER", "O"},   {"GLU", "OE2"},
    {"THR", "OG1"}, {"CYS", "SG"},  {"HOH", "O"},   {"ALA", "OXT"}, {"LIG", "C1"},
    {"SER", "CG"},  {"", "N"}};
// Preset internal types are drawn at random for every ligand atom, hydrogens included, so the
// ligand scorer reads these strings instead of perceiving types.
const char* const kLigandTypes[] = {"C.3",  "C.2",  "C.ar", "N.3",  "N.ar", "N.am", "N.pl3",
                                    "O.3",  "O.2",  "S.3",  "F",    "Cl",   "P.3",  "C.1"};

// One generated input: the molecules, both tables and the settings live together; description
// names the draw in SCOPED_TRACE so a failing case can be read off the output.
struct Case {
  QvMol ligand, protein;
  RunTables tables;
  TarnuSettings settings;
  std::string description;
};

// Returns one of the listed values with equal chance, indexing the initializer_list directly; the
// list must not be empty, since size() - 1 would wrap. Every argument, including any uniform(...)
// draw, is evaluated before the call, so each Pick consumes the same random draws whichever value
// wins.
double Pick(std::mt19937& rng, std::initializer_list<double> values) {
  std::uniform_int_distribution<std::size_t> d(0, values.size() - 1);
  return values.begin()[d(rng)];
}

// A random case: a ligand, a cloud of protein atoms around it (some placed
// exactly dmax from a grid point), tables whose values are multiples of
// 0.25 so that scores hit the cutoff exactly, and settings with radii that
// are lattice distances (ties at exactly radius).
void MakeCase(std::mt19937& rng, Case& c) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * unit(rng); };

  // unit(rng) lies in [0, 1), so heavy runs from 1 to 8; the loop adds two more atoms, and those
  // last two are hydrogens.
  const int heavy = 1 + static_cast<int>(unit(rng) * 8);
  // The ligand fills a box of side span below 3.5, flattened to 0.7 of that height along z.
  const double span = uniform(0.0, 3.5);
  for (int i = 0; i < heavy + 2; ++i) {
    const bool hydrogen = i >= heavy;
    AddTypedAtom(c.ligand, hydrogen ? 1 : 6, uniform(0, span), uniform(0, span),
                 uniform(0, span * 0.7),
                 kLigandTypes[static_cast<std::size_t>(unit(rng) * std::size(kLigandTypes))]);
  }
  // Called once after every atom exists, so that no type perception overwrites the preset types.
  MarkTyped(c.ligand);

  const double modeDraw = unit(rng);
  // Roughly 60% of cases are "apo", 25% "holo" and 15% "both"; "learned" is never drawn.
  c.settings.mode = modeDraw < 0.6 ? "apo" : (modeDraw < 0.85 ? "holo" : "both");
  c.settings.D = Pick(rng, {1.0, 1.5, 2.0, uniform(0.5, 2.5)});

  for (PmfTable* t : {&c.tables.protein, &c.tables.ligand}) {
    // Each table draws its own bounds; dmax may equal dmin, and then nbins is trunc(0) + 1 = 1, so
    // n is 12, or 6 for a short table.
    t->dmin = Pick(rng, {0.0, 0.4, 1.0, 2.0, uniform(0.0, 2.5)});
    t->dmax = t->dmin + Pick(rng, {0.0, 1.5, 3.0, 6.0, uniform(0.0, 8.0)});
    const double nbins = std::trunc((t->dmax - t->dmin) / 0.1) + 1;
    // Sometimes a short table, so that some terms fall outside it.
    const std::size_t n = static_cast<std::size_t>(12 * nbins * (unit(rng) < 0.2 ? 0.5 : 1.0));
    // floor(uniform(-12, 6)) is an integer from -12 to 5, so every value is a multiple of 0.25
    // between -3.0 and 1.25; such values and their sums are exact in binary, which lets a score
    // equal a cutoff such as -0.5 or 0.25 bit for bit.
    for (std::size_t i = 0; i < n; ++i) t->values.push_back(0.25 * std::floor(uniform(-12, 6)));
  }

  // Between 20 and 269 protein atoms.
  const int atoms = 20 + static_cast<int>(unit(rng) * 250);
  const double centre = span / 2;
  // Only the protein table's bounds shape the placed atoms; the ligand table's range is not
  // targeted.
  const double dmax = c.tables.protein.dmax;
  for (int i = 0; i < atoms; ++i) {
    const auto& name = kProteinNames[static_cast<std::size_t>(unit(rng) * std::size(kProteinNames))];
    double x = centre + uniform(-9, 9), y = centre + uniform(-9, 9), z = centre + uniform(-9, 9);
    // About 15% of atoms are placed; floor(uniform(-8, 8)) gives -8 to 7, so each step is a
    // half-unit offset from -4.0 to 3.5.
    if (unit(rng) < 0.15) {
      // Exactly dmax (or dmin) along an axis from a lattice coordinate.
      const double step = 0.5 * std::floor(uniform(-8, 8));
      x = std::floor(centre) + step + (unit(rng) < 0.5 ? dmax : c.tables.protein.dmin);
      y = std::floor(centre) + 0.5 * std::floor(uniform(-8, 8));
      z = std::floor(centre) + 0.5 * std::floor(uniform(-8, 8));
    }
    // Each atom gets a residue of its own; about 10% are hydrogens. The entry with an empty
    // residue name exercises a nameless residue.
    AddAtom(c.protein, unit(rng) < 0.1 ? 1 : 6, x, y, z, name[1], AddResidue(c.protein, name[0]));
  }

  // 0.25, -0.5, -1.0 and 0.0 are reachable exact sums of table values, while 5.0 lies above the
  // largest single table value.
  c.settings.cutoff = Pick(rng, {-1.0, -0.5, 0.0, 0.25, 5.0, uniform(-3, 3)});
  c.settings.radius =
      Pick(rng, {0.0, 0.5, std::sqrt(0.5), 1.0, std::sqrt(0.75), 1.5, 2.0, uniform(0.2, 2.5)});
  // N = 1e6 exceeds any candidate count the generator can make, so those cases end with no site.
  c.settings.N = Pick(rng, {1.0, 2.0, 3.0, 5.0, 10.0, 40.0, 1e6, uniform(0.5, 20.0)});

  std::ostringstream d;
  d << c.settings.mode << " D=" << c.settings.D << " cutoff=" << c.settings.cutoff
    << " radius=" << c.settings.radius << " N=" << c.settings.N << " heavy=" << heavy
    << " atoms=" << atoms << " pro=[" << c.tables.protein.dmin << "," << dmax << "]#"
    << c.tables.protein.values.size();
  c.description = d.str();
}

// memcmp compares bit patterns, so NaN matches an identical NaN and -0.0 differs from 0.0, unlike
// ==; the empty check keeps a possibly null data() pointer out of memcmp.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// Everything one procedure produces for a case.
struct Outcome {
  ProbeGrid grid;
  std::vector<int> candidates;
  Clusters clusters;
  std::vector<double> values;
  std::string gridText, pdb, log;
};

// Runs each stage on its own with the one engine and renders the three outputs into strings rather
// than files. EXPECT_TRUE is used because gtest's ASSERT macros only work in functions returning
// void.
Outcome RunSteps(Case& c, Engine engine) {
  Outcome o;
  EXPECT_TRUE(build_ligand_grid(c.ligand, c.settings.D, o.grid));
  score_grid(o.grid, score_mode(c.settings.mode), c.protein, c.ligand, c.tables.protein,
             c.tables.ligand, engine);
  o.candidates = select_candidates(o.grid, c.settings.cutoff);
  o.clusters = cluster_candidates(o.grid, o.candidates, c.settings.radius, c.settings.N, engine);
  o.values = site_values(o.grid, o.clusters, engine);
  std::ostringstream g, p, l;
  write_grid_text(g, o.grid);
  write_sites_pdb(p, o.clusters);
  write_sites_log(l, o.clusters, o.values);
  o.gridText = g.str();
  o.pdb = p.str();
  o.log = l.str();
  return o;
}

TEST(FastAgainstPlain, GeneratedCasesAgreeBitForBit) {
  // A fixed seed makes every case repeat exactly from run to run.
  std::mt19937 rng(20240611);
  int withClusters = 0, withTies = 0;
  for (int n = 0; n < 120; ++n) {
    Case c;
    MakeCase(rng, c);
    SCOPED_TRACE("case " + std::to_string(n) + ": " + c.description);
    const Outcome plain = RunSteps(c, Engine::kPlain);
    const Outcome fast = RunSteps(c, Engine::kFast);
    // ASSERT stops at the first stage that differs, so the report names the earliest disagreement
    // rather than its consequences downstream.
    ASSERT_TRUE(SameBits(plain.grid.score, fast.grid.score));
    ASSERT_EQ(plain.candidates, fast.candidates);
    ASSERT_TRUE(SameBits(plain.clusters.cx, fast.clusters.cx));
    ASSERT_TRUE(SameBits(plain.clusters.cy, fast.clusters.cy));
    ASSERT_TRUE(SameBits(plain.clusters.cz, fast.clusters.cz));
    ASSERT_EQ(plain.clusters.label, fast.clusters.label);
    ASSERT_TRUE(SameBits(plain.values, fast.values));
    ASSERT_EQ(plain.gridText, fast.gridText);
    ASSERT_EQ(plain.pdb, fast.pdb);
    ASSERT_EQ(plain.log, fast.log);
    // Counts cases with more than one site, and below cases where some grid score equals the
    // cutoff exactly.
    withClusters += plain.clusters.size() > 1;
    for (double s : plain.grid.score) {
      if (s == c.settings.cutoff) {
        ++withTies;
        break;
      }
    }
  }
  // The generator must reach the interesting regions, or the comparison
  // proves little.
  EXPECT_GT(withClusters, 30);
  EXPECT_GT(withTies, 5);
}

TEST(FastAgainstPlain, ClusteringAgreesFromNoClusterToOneCoveringAll) {
  // Radii from 0 to beyond the grid and N from 1 to beyond the candidate
  // count (where the fast sweeps end early or skip neighbourhoods that cannot
  // hold N points): the same centres, labels and files.
  std::mt19937 rng(31337);
  int withoutClusters = 0, withClusters = 0;
  for (int n = 0; n < 16; ++n) {
    Case c;
    MakeCase(rng, c);
    ProbeGrid grid;
    ASSERT_TRUE(build_ligand_grid(c.ligand, c.settings.D, grid));
    score_grid(grid, score_mode(c.settings.mode), c.protein, c.ligand, c.tables.protein,
               c.tables.ligand, Engine::kFast);
    const std::vector<int> candidates = select_candidates(grid, c.settings.cutoff);
    // As a double, count - 1 becomes -1.0 when a case has no candidates, so N values around and
    // below the candidate count are all tried.
    const double count = static_cast<double>(candidates.size());
    for (double radius : {0.0, 0.5, 1.0, 3.0, 8.0, 99.0, 1e9}) {
      for (double minPoints : {1.0, 7.0, 100.0, count - 1, count, count + 1, 1e9}) {
        SCOPED_TRACE("case " + std::to_string(n) + " candidates=" + std::to_string(count) +
                     " radius=" + std::to_string(radius) + " N=" + std::to_string(minPoints));
        const Clusters plain = cluster_candidates(grid, candidates, radius, minPoints, Engine::kPlain);
        const Clusters fast = cluster_candidates(grid, candidates, radius, minPoints, Engine::kFast);
        ASSERT_TRUE(SameBits(plain.cx, fast.cx));
        ASSERT_TRUE(SameBits(plain.cy, fast.cy));
        ASSERT_TRUE(SameBits(plain.cz, fast.cz));
        ASSERT_EQ(plain.label, fast.label);
        std::ostringstream pp, fp;
        write_sites_pdb(pp, plain);
        write_sites_pdb(fp, fast);
        ASSERT_EQ(pp.str(), fp.str());
        (plain.size() == 0 ? withoutClusters : withClusters) += 1;
      }
    }
  }
  EXPECT_GT(withoutClusters, 100);
  EXPECT_GT(withClusters, 100);
}

TEST(FastAgainstPlain, WholeRunsWriteTheSameFiles) {
  std::mt19937 rng(7);
  for (int n = 0; n < 12; ++n) {
    Case c;
    MakeCase(rng, c);
    SCOPED_TRACE("case " + std::to_string(n) + ": " + c.description);
    std::string files[2][3];
    for (Engine e : {Engine::kPlain, Engine::kFast}) {
      // Each engine runs in a fresh scratch directory, so no file from the plain run can be read
      // back as the fast run's output.
      ScopedWorkDir dir;
      ProbeGrid grid;
      ASSERT_TRUE(build_ligand_grid(c.ligand, c.settings.D, grid));
      // predict_sites returns 0 on success and writes grid.txt, tarnu.pdb and tarnu.log into the
      // working directory, read back below as files[engine][0..2].
      ASSERT_EQ(predict_sites(c.settings, c.ligand, c.protein, c.tables, grid, e), 0);
      const int i = e == Engine::kPlain ? 0 : 1;
      files[i][0] = ReadFile("grid.txt");
      files[i][1] = ReadFile("tarnu.pdb");
      files[i][2] = ReadFile("tarnu.log");
    }
    for (int f = 0; f < 3; ++f) EXPECT_EQ(files[0][f], files[1][f]) << "file " << f;
  }
}

TEST(FastAgainstPlain, AbsurdTablesAgree) {
  // Bounds that make the fast scorer fall back to every atom, or to none.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double bounds[][2] = {{0.0, inf}, {0.0, nan}, {nan, 3.0}, {2.0, 1e300},
                              {5.0, 1.0}, {-3.0, -1.0}, {0.0, 0.0}, {-1e300, 1e300},
                              {0.0, 1e9}};  // 1e10 bins: past the ordinary-table path
  std::mt19937 rng(99);
  for (const auto& b : bounds) {
    Case c;
    MakeCase(rng, c);
    // Mode "apo" scores with the protein table alone, so only the overwritten bounds matter; the
    // ligand table keeps its random values.
    c.settings.mode = "apo";
    c.tables.protein.dmin = b[0];
    c.tables.protein.dmax = b[1];
    SCOPED_TRACE(std::to_string(b[0]) + " .. " + std::to_string(b[1]));
    ProbeGrid plain, fast;
    ASSERT_TRUE(build_ligand_grid(c.ligand, c.settings.D, plain));
    ASSERT_TRUE(build_ligand_grid(c.ligand, c.settings.D, fast));
    score_grid(plain, ScoreMode::kApo, c.protein, c.ligand, c.tables.protein, c.tables.ligand,
               Engine::kPlain);
    score_grid(fast, ScoreMode::kApo, c.protein, c.ligand, c.tables.protein, c.tables.ligand,
               Engine::kFast);
    // Only the scores are compared; candidates and clusters are not run on these grids.
    EXPECT_TRUE(SameBits(plain.score, fast.score));
  }
}

TEST(FastAgainstPlain, AtomsWithNonFiniteCoordinatesNeverScore) {
  QvMol protein, ligand;
  // The first atom, at (1, 0, 0), is finite; the other two have a NaN or an infinite x and must
  // add nothing at any grid point.
  QvResidue* r = AddResidue(protein, "ALA");
  AddAtom(protein, 6, 1.0, 0.0, 0.0, "C", r);
  AddAtom(protein, 6, std::nan(""), 0.0, 0.0, "CA", r);
  AddAtom(protein, 6, HUGE_VAL, 0.0, 0.0, "CA", r);
  AddAtom(ligand, 6, 0.0, 0.0, 0.0);
  PmfTable table;
  table.dmin = 0.5;
  // An infinite dmax with a fixed number of values puts every finite distance beyond 0.5 inside
  // the table.
  table.dmax = HUGE_VAL;
  table.values.assign(12 * 61, 1.0);
  // Both engines must give the same expected values, point for point.
  for (Engine e : {Engine::kPlain, Engine::kFast}) {
    ProbeGrid grid;
    ASSERT_TRUE(build_ligand_grid(ligand, 1.0, grid));
    score_grid(grid, ScoreMode::kApo, protein, ligand, table, table, e);
    // Only the finite atom scores: 1.0 where it lies in the table range,
    // 4.0 closer than 0.5.
    for (std::size_t p = 0; p < grid.size(); ++p) {
      // r is the distance from the grid point to the one finite atom at (1, 0, 0).
      const double r = std::sqrt((grid.gx[p] - 1) * (grid.gx[p] - 1) + grid.gy[p] * grid.gy[p] +
                                 grid.gz[p] * grid.gz[p]);
      ASSERT_EQ(grid.score[p], r < 0.5 ? 4.0 : 1.0) << p;
    }
  }
}

}  // namespace
