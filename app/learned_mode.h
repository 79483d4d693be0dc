// Mode "learned": candidates in the ligand shell, their features, the
// probability from the shipped tree ensemble, and the sites chosen from it.
#ifndef TARNU_LEARNED_MODE_H
#define TARNU_LEARNED_MODE_H

#include <string>
#include <vector>

#include "learned_sites.h"
#include "mean_shift.h"
#include "probe_grid.h"
#include "qvwpmf2.h"
#include "tree_ensemble.h"

class QvMol;

// The mode word.
constexpr const char* kLearnedMode = "learned";
// The model's file name, looked for by find_site_model.
constexpr const char* kSiteModelFile = "site-model.txt";

bool is_learned_mode(const std::string& mode);

// Where the model is: the working directory, then
// $Quorvix_HOME/data/water/, then the installed data folder, then the
// source tree's data/water/ (for a program run from its build folder).
// Empty when none of them holds it.
std::string find_site_model();

// Candidates of one complex with their features (row-major, kFeatureCount
// per candidate).
struct CandidateTable {
  std::vector<int> gridPoints;  // ascending grid point numbers
  std::vector<double> x, y, z;
  std::vector<double> features;
};

CandidateTable learned_candidates(const ProbeGrid& grid, QvMol& receptor, QvMol& ligand,
                                  const PmfTable& proteinTable, const PmfTable& ligandTable);

// The whole mode: sites best first.
std::vector<LearnedSite> predict_learned_sites(const ProbeGrid& grid, QvMol& receptor,
                                               QvMol& ligand, const PmfTable& proteinTable,
                                               const PmfTable& ligandTable,
                                               const TreeEnsemble& model);

// Sites chosen from candidate positions with given probabilities (none
// below floor), keeping refined positions inside the shell of the ligand's
// heavy atoms.
std::vector<LearnedSite> sites_from_probabilities(const ScoredPoints& points, QvMol& ligand,
                                                  double floor = kSiteFloor);

// The sites as the site files take them: centres in site order and the
// value -p per site (lower is better, as in the other modes).
Clusters sites_as_clusters(const std::vector<LearnedSite>& sites, std::vector<double>& values);

#endif
