// Mode "learned" on the complexes of ../shared/data/water/dev, stage by
// stage: reading the two molecules, candidates and features, the tree
// ensemble, and site selection; with the median and largest time per
// complex of the whole prediction (reading included, as tarnu runs it).
//
//   build-bench/bench_learned [dev directory]
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/QvMol.h"
#include "learned_mode.h"
#include "site_features.h"
#include "tarnum_run.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall time from a to b in seconds.
double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Takes a copy so sorting leaves the caller's order alone; an even count gives the upper middle
// ({1, 2, 3, 4} gives 3), and an empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dev = argc > 1 ? argv[1] : std::string(QV_SHARED_DIR) + "/data/water/dev";
  const std::string data = std::string(QV_SOURCE_DIR) + "/data/water/";
  std::ifstream index(dev + "/index.tsv");
  if (!index) {
    std::cout << "bench_learned: no " << dev << "/index.tsv; nothing to time\n";
    return 0;
  }
  PmfTable pro, lig;
  TreeEnsemble model;
  std::string error;
  if (!read_pmf_file(data + "PARA_PRO.TXT", pro) || !read_pmf_file(data + "PARA_LIG.TXT", lig) ||
      !model.ReadFile(data + kSiteModelFile, error)) {
    std::cout << "bench_learned: cannot read the tables or the model in " << data << " " << error
              << "\n";
    return 1;
  }
  std::string line;
  // The first line holds the column names and is discarded.
  std::getline(index, line);  // header
  std::vector<double> read, features, trees, select, total;
  std::size_t candidates = 0;
  while (std::getline(index, line)) {
    // The id is the text before the first tab, or the whole line when there is none.
    const std::string id = line.substr(0, line.find('\t'));
    if (id.empty()) continue;
    const auto t0 = Clock::now();
    QvMol ligand, receptor;
    ligand.ReadMolecule(dev + "/" + id + "_ligand.pdb", 0);
    ProbeGrid grid;
    // A complex without a ligand grid is skipped and enters none of the timing lists.
    if (!build_ligand_grid(ligand, 4.0, grid)) continue;
    receptor.ReadMolecule(dev + "/" + id + "_receptor.pdb", 0);
    const auto t1 = Clock::now();
    const CandidateTable table = learned_candidates(grid, receptor, ligand, pro, lig);
    const auto t2 = Clock::now();
    ScoredPoints points;
    points.x = table.x;
    points.y = table.y;
    points.z = table.z;
    // Features are stored row by row, kFeatureCount per candidate, so candidate i's row starts at
    // i * kFeatureCount.
    for (std::size_t i = 0; i < table.x.size(); ++i)
      points.p.push_back(model.Probability(&table.features[i * kFeatureCount]));
    const auto t3 = Clock::now();
    const std::vector<LearnedSite> sites = sites_from_probabilities(points, ligand);
    const auto t4 = Clock::now();
    candidates += table.x.size();
    read.push_back(Seconds(t0, t1));
    features.push_back(Seconds(t1, t2));
    trees.push_back(Seconds(t2, t3));
    select.push_back(Seconds(t3, t4));
    // The whole time runs from before reading to the end of site selection.
    total.push_back(Seconds(t0, t4));
  }
  std::cout << total.size() << " complexes, " << candidates << " candidates\n"
            << "median s per complex: read " << Median(read) << ", features " << Median(features)
            << ", trees " << Median(trees) << ", sites " << Median(select) << "; whole "
            << Median(total) << " (largest "
            << (total.empty() ? 0.0 : *std::max_element(total.begin(), total.end())) << ")\n";
  return 0;
}
