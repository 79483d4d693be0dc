// tarnu-features: the learned scorer's training companion.
//
//   tarnu-features table --tables DIR --set DIR --ids FILE --out DIR
//     For every id: reads <set>/<id>_receptor.pdb and <set>/<id>_ligand.pdb
//     as tarnu does, lays the probe grid (margin 4 A), and writes
//     <out>/<id>.tsv: a header line "x y z <feature names>", then one line
//     per candidate (grid point order) with its coordinates and features.
//     DIR holds PARA_PRO.TXT and PARA_LIG.TXT.
//   tarnu-features sites --set DIR --ids FILE --points DIR --out DIR [--floor P]
//     For every id: reads <points>/<id>.txt, one "x y z p" line per
//     candidate, chooses the sites as mode "learned" does (with its floor on
//     p unless --floor gives another) and writes <out>/<id>/tarnu.pdb and
//     tarnu.log.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvMol.h"
#include "learned_mode.h"
#include "probe_grid.h"
#include "site_features.h"
#include "site_output.h"
#include "tarnum_run.h"

namespace {

constexpr double kMargin = 4.0;

int usage() {
  std::cerr << "usage: tarnu-features table --tables DIR --set DIR --ids FILE --out DIR\n"
               "       tarnu-features sites --set DIR --ids FILE --points DIR --out DIR [--floor P]\n";
  return 2;
}

std::vector<std::string> read_ids(const std::string& path) {
  std::vector<std::string> ids;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string id;
    if (words >> id) ids.push_back(id);
  }
  return ids;
}

bool make_dir(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) std::cerr << "tarnu-features: cannot make the folder " << path << "\n";
  return !ec;
}

int write_tables(const std::map<std::string, std::string>& opt) {
  PmfTable pro, lig;
  if (!read_pmf_file(opt.at("--tables") + "/" + kProteinTable, pro) ||
      !read_pmf_file(opt.at("--tables") + "/" + kLigandTable, lig)) {
    std::cerr << "tarnu-features: cannot read the tables in " << opt.at("--tables") << "\n";
    return 1;
  }
  const std::vector<std::string> names = feature_names();
  for (const std::string& id : read_ids(opt.at("--ids"))) {
    const std::string base = opt.at("--set") + "/" + id;
    QvMol ligand, receptor;
    ligand.ReadMolecule(base + "_ligand.pdb", 0);
    ProbeGrid grid;
    if (!build_ligand_grid(ligand, kMargin, grid)) return 1;
    receptor.ReadMolecule(base + "_receptor.pdb", 0);
    const CandidateTable table = learned_candidates(grid, receptor, ligand, pro, lig);
    const std::string path = opt.at("--out") + "/" + id + ".tsv";
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out) {
      std::cerr << "tarnu-features: cannot write " << path << "\n";
      return 1;
    }
    std::fputs("x\ty\tz", out);
    for (const std::string& n : names) std::fprintf(out, "\t%s", n.c_str());
    std::fputc('\n', out);
    for (std::size_t i = 0; i < table.x.size(); ++i) {
      std::fprintf(out, "%.17g\t%.17g\t%.17g", table.x[i], table.y[i], table.z[i]);
      // Features as the model compares them: float32, written exactly.
      for (int f = 0; f < kFeatureCount; ++f)
        std::fprintf(out, "\t%.9g",
                     static_cast<double>(static_cast<float>(table.features[i * kFeatureCount + f])));
      std::fputc('\n', out);
    }
    if (std::fclose(out) != 0) return 1;
  }
  return 0;
}

int write_sites(const std::map<std::string, std::string>& opt) {
  const double floor = opt.count("--floor") ? std::atof(opt.at("--floor").c_str()) : kSiteFloor;
  for (const std::string& id : read_ids(opt.at("--ids"))) {
    QvMol ligand;
    ligand.ReadMolecule(opt.at("--set") + "/" + id + "_ligand.pdb", 0);
    ScoredPoints points;
    std::ifstream in(opt.at("--points") + "/" + id + ".txt");
    double x, y, z, p;
    while (in >> x >> y >> z >> p) {
      points.x.push_back(x);
      points.y.push_back(y);
      points.z.push_back(z);
      points.p.push_back(p);
    }
    std::vector<double> values;
    const Clusters clusters = sites_as_clusters(sites_from_probabilities(points, ligand, floor), values);
    const std::string dir = opt.at("--out") + "/" + id;
    if (!make_dir(dir)) return 1;
    std::ofstream pdb(dir + "/" + kSitesFile), log(dir + "/" + kLogFile);
    write_sites_pdb(pdb, clusters);
    write_sites_log(log, clusters, values);
    if (!pdb || !log) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  std::map<std::string, std::string> opt;
  for (int a = 2; a + 1 < argc; a += 2) opt[argv[a]] = argv[a + 1];
  const std::vector<std::string> need =
      command == "table" ? std::vector<std::string>{"--tables", "--set", "--ids", "--out"}
      : command == "sites" ? std::vector<std::string>{"--set", "--ids", "--points", "--out"}
                           : std::vector<std::string>{};
  if (need.empty()) return usage();
  for (const std::string& k : need)
    if (!opt.count(k)) return usage();
  if (!make_dir(opt.at("--out"))) return 1;
  return command == "table" ? write_tables(opt) : write_sites(opt);
}
