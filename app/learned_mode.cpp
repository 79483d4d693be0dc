// Mode "learned" from candidates to sites.
#include "learned_mode.h"

#include <cstdlib>
#include <fstream>

#include "learned_candidates.h"
#include "site_features.h"

#ifndef TARNU_MODEL_DIRS
// With the default empty list, the split loop below adds no folder.
#define TARNU_MODEL_DIRS ""
#endif

namespace {

// Only checks that the file opens; its contents are read elsewhere.
bool readable(const std::string& path) {
  std::ifstream in(path);
  return in.is_open();
}

}  // namespace

bool is_learned_mode(const std::string& mode) { return mode == kLearnedMode; }

std::string find_site_model() {
  std::vector<std::string> dirs = {"."};
  // A set but empty variable adds no folder.
  if (const char* home = std::getenv("Quorvix_HOME"))
    if (*home) dirs.push_back(std::string(home) + "/data/water");
  // Built-in folders, separated by ':'.
  const std::string builtIn = TARNU_MODEL_DIRS;
  std::size_t start = 0;
  // Splits on ':': "a::b" yields "a", "" and "b", and the empty piece is skipped; the test start
  // <= size lets a trailing ':' yield a last empty piece rather than reading past the end.
  while (start <= builtIn.size()) {
    const std::size_t end = builtIn.find(':', start);
    const std::string dir = builtIn.substr(start, end == std::string::npos ? end : end - start);
    if (!dir.empty()) dirs.push_back(dir);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The first folder in the list whose file opens wins.
  for (const std::string& dir : dirs) {
    const std::string path = dir + "/" + kSiteModelFile;
    if (readable(path)) return path;
  }
  return std::string();
}

CandidateTable learned_candidates(const ProbeGrid& grid, QvMol& receptor, QvMol& ligand,
                                  const PmfTable& proteinTable, const PmfTable& ligandTable) {
  // The featurizer supplies both molecules' feature atoms to the shell search and then computes
  // every candidate's features.
  SiteFeaturizer featurizer(receptor, ligand, proteinTable, ligandTable);
  CandidateTable table;
  table.gridPoints = shell_candidates(grid, featurizer.ligand(), featurizer.receptor());
  // The coordinates are copied in gridPoints order, so entry i of x, y, z and feature row i
  // describe the same candidate.
  for (int p : table.gridPoints) {
    table.x.push_back(grid.gx[p]);
    table.y.push_back(grid.gy[p]);
    table.z.push_back(grid.gz[p]);
  }
  table.features = featurizer.Compute(table.x, table.y, table.z);
  return table;
}

std::vector<LearnedSite> sites_from_probabilities(const ScoredPoints& points, QvMol& ligand,
                                                  double floor) {
  // The keep test accepts a refined position only inside the ligand shell, so a site whose
  // weighted mean drifts outside it stays on its candidate point.
  const FeatureAtoms atoms = ligand_feature_atoms(ligand);
  return select_learned_sites(points, floor, [&](double x, double y, double z) {
    return in_ligand_shell(atoms, x, y, z);
  });
}

std::vector<LearnedSite> predict_learned_sites(const ProbeGrid& grid, QvMol& receptor,
                                               QvMol& ligand, const PmfTable& proteinTable,
                                               const PmfTable& ligandTable,
                                               const TreeEnsemble& model) {
  const CandidateTable table =
      learned_candidates(grid, receptor, ligand, proteinTable, ligandTable);
  ScoredPoints points;
  points.x = table.x;
  points.y = table.y;
  points.z = table.z;
  for (std::size_t i = 0; i < table.gridPoints.size(); ++i)
    points.p.push_back(model.Probability(&table.features[i * kFeatureCount]));
  return sites_from_probabilities(points, ligand);
}

Clusters sites_as_clusters(const std::vector<LearnedSite>& sites, std::vector<double>& values) {
  Clusters clusters;
  values.clear();
  for (const LearnedSite& s : sites) {
    clusters.cx.push_back(s.x);
    clusters.cy.push_back(s.y);
    clusters.cz.push_back(s.z);
    // Negating the probability makes lower better, so p 0.8 becomes -0.8; values was cleared
    // above, so it lines up one to one with the centres.
    values.push_back(-s.p);
  }
  return clusters;
}
