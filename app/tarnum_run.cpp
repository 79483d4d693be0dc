// The run of tarnu: settings, reading, grid, scoring, clustering, output.
#include "tarnum_run.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvUtil.h"
#include "learned_mode.h"
#include "site_features.h"
#include "mean_shift.h"
#include "mol_atoms.h"
#include "site_output.h"

namespace {

// The classic locale keeps the decimal point a '.' in messages.
std::string number_text(double v) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os << v;
  return os.str();
}

// Opens (creating or truncating) an output file of the run.
bool open_output(std::ofstream& out, const char* name) {
  // An existing file is truncated, so a run always replaces the previous output.
  out.open(name, std::ios::out | std::ios::trunc);
  return out.is_open();
}

// Closes an output file; false when it could not be created or written.
bool close_output(std::ofstream& out) {
  // A file that never opened counts as a failure, so callers may test only here; close sets
  // failbit when the final flush fails, and earlier write errors leave it set as well.
  if (!out.is_open()) return false;
  out.close();
  return !out.fail();
}

// Returns the exit code, so callers can write return unwritable(name).
int unwritable(const char* name) {
  gErrorLog.Throw("predict_sites", std::string("Cannot write the file '") + name + "'.", qvFatal);
  return 1;
}

void read_table(const char* name, PmfTable& table, bool scoresWithIt, const std::string& mode) {
  // Silent when the table was read, or when the mode never scores with it; otherwise the warning
  // states what the mode loses.
  if (read_pmf_file(name, table) || !scoresWithIt) return;
  // The learned test comes first, because score_mode alone does not mark that mode.
  const std::string consequence =
      is_learned_mode(mode) ? " computes its features without this table's term."
      : score_mode(mode) == ScoreMode::kBoth ? " leaves out the term of this table without it."
                                             : " scores every grid point 0 without it.";
  gErrorLog.Throw("read_run_tables",
                  std::string("Cannot read the parameter file '") + name + "': mode " + mode +
                      consequence,
                  qvWarning);
}

}  // namespace

void print_usage(std::ostream& out, const std::string& argv0) {
  out << "\nUsage: " << FileName(argv0) << " protein ligand apo/holo\n"
      << " [ D=4.0 cutoff=5.0 radius=2.0 N=10 ]" << std::endl;
}

bool parse_command_line(int argc, const char* const argv[], TarnuSettings& settings,
                        std::ostream& out) {
  // Three to seven arguments after the program name; anything else prints the usage and stops.
  if (argc < 4 || argc > 8) {
    print_usage(out, argc > 0 && argv[0] ? argv[0] : "");
    return false;
  }
  // Settings start from their defaults, so omitted numbers keep them; the optional numbers fill D,
  // cutoff, radius and N in that order, e.g. "apo 3.0 6.0" sets D = 3 and cutoff = 6.
  settings = TarnuSettings();
  settings.protein = argv[1];
  settings.ligand = argv[2];
  settings.mode = argv[3];
  double* numeric[4] = {&settings.D, &settings.cutoff, &settings.radius, &settings.N};
  for (int a = 4; a < argc; ++a) *numeric[a - 4] = toDBL(argv[a]);
  return true;
}

bool check_settings(const TarnuSettings& settings) {
  // The negated form also rejects NaN; a radius of 0 passes.
  if (!(settings.radius >= 0.0)) {
    gErrorLog.Throw("check_settings",
                    "The setting radius must not be negative (given: " +
                        number_text(settings.radius) + ").",
                    qvFatal);
    return false;
  }
  // N must be strictly positive, and NaN is rejected here too.
  if (!(settings.N > 0.0)) {
    gErrorLog.Throw("check_settings",
                    "The setting N must be greater than 0 (given: " + number_text(settings.N) +
                        ").",
                    qvFatal);
    return false;
  }
  return true;
}

void read_run_tables(const std::string& mode, RunTables& tables) {
  const ScoreMode m = score_mode(mode);
  // Mode "learned" takes both terms among its features.
  const bool both = m == ScoreMode::kBoth || is_learned_mode(mode);
  // The protein table counts for apo, both and learned; a failed read in other modes goes
  // unreported.
  read_table(kProteinTable, tables.protein, m == ScoreMode::kApo || both, mode);
  // The water table is read in every mode, and a failure to read it is never reported.
  read_table(kWaterTable, tables.water, false, mode);
  // The ligand table is read only in holo, both and learned modes.
  if (m == ScoreMode::kHolo || both) read_table(kLigandTable, tables.ligand, true, mode);
}

namespace {

// The ligand's heavy-atom coordinates in atom order.
void heavy_coordinates(QvMol& ligand, std::vector<double>& x, std::vector<double>& y,
                       std::vector<double>& z) {
  for_each_atom(ligand, [&](QvAtom& atom) {
    if (atom.IsHydrogen()) return;
    x.push_back(atom.GetX());
    y.push_back(atom.GetY());
    z.push_back(atom.GetZ());
  });
}

}  // namespace

bool build_ligand_grid(QvMol& ligand, double D, ProbeGrid& grid) {
  std::vector<double> x, y, z;
  heavy_coordinates(ligand, x, y, z);
  // points receives the size the grid would have had, quoted when it is too large.
  double points = 0.0;
  switch (build_probe_grid(x, y, z, D, grid, &points)) {
    case GridStatus::kOk:
      return true;
    case GridStatus::kNoHeavyAtom:
      gErrorLog.Throw("build_ligand_grid",
                      "The ligand holds no heavy atom: there is no box to lay the probe grid over.",
                      qvFatal);
      return false;
    case GridStatus::kUndefined:
      gErrorLog.Throw("build_ligand_grid",
                      "The probe grid is undefined: the ligand's coordinates or D are not finite "
                      "numbers.",
                      qvFatal);
      return false;
    case GridStatus::kTooLarge:
      gErrorLog.Throw("build_ligand_grid",
                      "The probe grid would hold more than " +
                          std::to_string(static_cast<long>(kMaxGridPoints)) + " points (" +
                          number_text(points) + "): choose a smaller D.",
                      qvFatal);
      return false;
  }
  // Reached only by a status value outside the listed cases.
  return false;
}

std::vector<int> drop_near_ligand(const ProbeGrid& grid, const std::vector<int>& candidates,
                                  QvMol& ligand) {
  std::vector<double> x, y, z;
  heavy_coordinates(ligand, x, y, z);
  // Grid points within kLigandExclusion of a ligand heavy atom are removed from the candidates.
  return drop_near_points(grid, candidates, x, y, z, kLigandExclusion);
}

bool read_site_model(TreeEnsemble& model) {
  const std::string path = find_site_model();
  if (path.empty()) {
    gErrorLog.Throw("read_site_model",
                    std::string("Cannot find the model file '") + kSiteModelFile +
                        "' of mode learned (looked in the working directory, "
                        "$Quorvix_HOME/data/water and the installed data folder).",
                    qvFatal);
    return false;
  }
  std::string error;
  if (!model.ReadFile(path, error)) {
    gErrorLog.Throw("read_site_model", path + ": " + error, qvFatal);
    return false;
  }
  // The model must take exactly kFeatureCount inputs, the row length SiteFeaturizer produces; any
  // other count stops the run.
  if (model.FeatureCount() != kFeatureCount) {
    gErrorLog.Throw("read_site_model",
                    path + ": the model takes " + std::to_string(model.FeatureCount()) +
                        " features; this program computes " + std::to_string(kFeatureCount) +
                        ".",
                    qvFatal);
    return false;
  }
  return true;
}

int predict_learned(QvMol& ligand, QvMol& protein, const RunTables& tables,
                    const ProbeGrid& grid, const TreeEnsemble& model) {
  std::ofstream gridText;  // created, and left empty as in mode "holo"
  // The grid file is still created, empty, so every mode leaves the same set of files.
  if (!open_output(gridText, kGridFile) || !close_output(gridText)) return unwritable(kGridFile);
  const std::vector<LearnedSite> found =
      predict_learned_sites(grid, protein, ligand, tables.protein, tables.ligand, model);
  std::vector<double> values;
  // sites_as_clusters fills values alongside the clusters, one per site for the log.
  const Clusters clusters = sites_as_clusters(found, values);
  std::ofstream sites, log;
  if (!open_output(sites, kSitesFile)) return unwritable(kSitesFile);
  if (!open_output(log, kLogFile)) return unwritable(kLogFile);
  write_sites_pdb(sites, clusters);
  // Each file is closed and checked before the next is written, so a failure names the first file
  // that could not be written.
  if (!close_output(sites)) return unwritable(kSitesFile);
  write_sites_log(log, clusters, values);
  if (!close_output(log)) return unwritable(kLogFile);
  return 0;
}

int predict_sites(const TarnuSettings& settings, QvMol& ligand, QvMol& protein,
                  const RunTables& tables, ProbeGrid& grid, Engine engine) {
  const ScoreMode mode = score_mode(settings.mode);

  std::ofstream gridText;
  // Opened before scoring, so an unwritable directory stops the run before the grid is scored.
  if (!open_output(gridText, kGridFile)) return unwritable(kGridFile);
  score_grid(grid, mode, protein, ligand, tables.protein, tables.ligand, engine);
  // Only apo mode writes grid values; other modes leave the file empty.
  if (mode == ScoreMode::kApo) write_grid_text(gridText, grid);
  if (!close_output(gridText)) return unwritable(kGridFile);
  std::vector<int> candidates = select_candidates(grid, settings.cutoff);
  // Only mode both removes candidates near the ligand.
  if (mode == ScoreMode::kBoth) candidates = drop_near_ligand(grid, candidates, ligand);

  std::ofstream sites, log;
  if (!open_output(sites, kSitesFile)) return unwritable(kSitesFile);
  // The log is opened before clustering, so both files exist, truncated, before any site is
  // written.
  if (!open_output(log, kLogFile)) return unwritable(kLogFile);

  const Clusters clusters =
      cluster_candidates(grid, candidates, settings.radius, settings.N, engine);
  write_sites_pdb(sites, clusters);
  if (!close_output(sites)) return unwritable(kSitesFile);

  // Site values are taken from the already scored grid at each cluster centre, after the PDB file
  // is safely closed.
  const std::vector<double> values = site_values(grid, clusters, engine);
  write_sites_log(log, clusters, values);
  if (!close_output(log)) return unwritable(kLogFile);
  return 0;
}

int tarnu_main(int argc, const char* const argv[]) {
  TarnuSettings settings;
  if (!parse_command_line(argc, argv, settings, std::cout)) return 1;
  // Only radius and N are checked here; D is checked when the grid is built, where a non-finite
  // value is reported.
  if (!check_settings(settings)) return 1;

  QvMol ligand;
  ligand.ReadMolecule(settings.ligand, 0);  // the reader's result is not needed
  ProbeGrid grid;
  // The ligand is read first because the probe grid is laid over its heavy atoms; the protein is
  // read only after the grid, tables and model are ready.
  if (!build_ligand_grid(ligand, settings.D, grid)) return 1;

  RunTables tables;
  read_run_tables(settings.mode, tables);
  const bool learned = is_learned_mode(settings.mode);
  TreeEnsemble model;
  // The model is read before the protein, so a missing or mismatched model stops the run early.
  if (learned && !read_site_model(model)) return 1;

  QvMol protein;
  protein.ReadMolecule(settings.protein, 0);
  if (learned) return predict_learned(ligand, protein, tables, grid, model);
  // The classic modes always use the fast engine.
  return predict_sites(settings, ligand, protein, tables, grid, Engine::kFast);
}
