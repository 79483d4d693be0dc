// quorvix.predict: tarnu's prediction on molecules or files, returning the
// sites as an array and writing tarnu's three files only when asked.
//
// Threads: everything that touches toolkit state (reading the molecules,
// laying the grid over the ligand, classifying the scoring atoms, which
// perceives a ligand's types) runs under the toolkit lock; scoring and
// clustering read only the call's own grid and atom copies and run with
// neither the lock nor the GIL, so predictions in several threads overlap.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bindings.h"
#include "core/QvMol.h"
#include "grid_scoring.h"
#include "learned_mode.h"
#include "mean_shift.h"
#include "probe_grid.h"
#include "qvwpmf2.h"
#include "site_output.h"
#include "tarnum_run.h"
#include "toolkit_lock.h"

namespace py = pybind11;
namespace fs = std::filesystem;

namespace qvpy {

namespace {

// The molecule of a Molecule argument, or the first one read from a path.
MolPtr MoleculeArg(const py::object& arg) {
  if (py::isinstance<PyMol>(arg)) return arg.cast<PyMol>().mol;
  return ReadFirstMolecule(arg.cast<fs::path>());
}

// The path of one table ("protein" PARA_PRO.TXT, "ligand" PARA_LIG.TXT):
// from a mapping (KeyError when the key is absent), in a folder, or in the
// working directory as the program reads it.
fs::path TablePath(const py::object& tables, bool protein, const std::string& mode) {
  const char* file = protein ? kProteinTable : kLigandTable;
  if (tables.is_none()) return file;
  if (py::isinstance<py::dict>(tables)) {
    const char* key = protein ? "protein" : "ligand";
    py::dict d = tables;
    if (!d.contains(key))
      throw py::key_error(std::string(key) + " (a table mode '" + mode + "' scores with)");
    return d[key].cast<fs::path>();
  }
  return tables.cast<fs::path>() / file;
}

PmfTable ReadTable(const fs::path& path) {
  std::ifstream probe;
  OpenInput(probe, path);  // a missing table is an error here, not a zero score
  probe.close();
  PmfTable table;
  if (!read_pmf_file(path.string(), table)) RaiseOSError(EIO, path);
  return table;
}

void CheckSettings(const std::string& mode, double radius, double N) {
  if (score_mode(mode) == ScoreMode::kNone && !is_learned_mode(mode))
    throw py::value_error("mode must be 'apo', 'holo', 'both' or 'learned' (given: '" + mode +
                          "')");
  if (!(radius >= 0.0)) throw py::value_error("radius must not be negative");
  if (!(N > 0.0)) throw py::value_error("N must be greater than 0");
}

struct Prediction {
  ProbeGrid grid;
  Clusters clusters;
  std::vector<double> values;
};

// OSError unless the folder exists; checked before the work starts.
void CheckFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    RaiseOSError(fs::exists(folder, ec) ? ENOTDIR : ENOENT, folder);
}

void WriteFiles(const fs::path& folder, ScoreMode mode, const Prediction& p) {
  CheckFolder(folder);
  std::ofstream grid, sites, log;
  OpenOutput(grid, folder / kGridFile);
  OpenOutput(sites, folder / kSitesFile);
  OpenOutput(log, folder / kLogFile);
  {
    py::gil_scoped_release nogil;
    if (mode == ScoreMode::kApo) write_grid_text(grid, p.grid);
  }
  // The site writers warn through the error log about over-wide values.
  Locked(
      [&] {
        write_sites_pdb(sites, p.clusters);
        write_sites_log(log, p.clusters, p.values);
      },
      true);
  std::ofstream* files[] = {&grid, &sites, &log};
  const char* names[] = {kGridFile, kSitesFile, kLogFile};
  for (int f = 0; f < 3; ++f) {
    files[f]->close();
    if (files[f]->fail()) RaiseOSError(EIO, folder / names[f]);
  }
}

// Mode "learned": the model and the whole selection touch toolkit state
// (the molecules' types), so they run under the lock.
void PredictLearned(QvMol& protein, QvMol& ligand, const PmfTable& proteinTable,
                    const PmfTable& ligandTable, double D, Prediction& p) {
  std::string error;
  bool ok = false;
  {
    py::gil_scoped_release nogil;
    ToolkitSession session(false);
    TreeEnsemble model;
    if (read_site_model(model) && build_ligand_grid(ligand, D, p.grid)) {
      const std::vector<LearnedSite> found =
          predict_learned_sites(p.grid, protein, ligand, proteinTable, ligandTable, model);
      p.clusters = sites_as_clusters(found, p.values);
      ok = true;
    }
    error = session.Text();
  }
  if (!ok) throw py::value_error(error);
  ForwardLog(error);
}

// Modes "apo", "holo" and "both": scoring and clustering.
void PredictScored(QvMol& protein, QvMol& ligand, ScoreMode mode, const PmfTable& proteinTable,
                   const PmfTable& ligandTable, double D, double cutoff, double radius, double N,
                   Prediction& p) {
  const bool useProtein = mode != ScoreMode::kHolo;
  const bool useLigand = mode != ScoreMode::kApo;
  std::string gridError;
  std::optional<ScoringAtoms> proteinAtoms, ligandAtoms;
  std::vector<double> lx, ly, lz;  // ligand heavy atoms, for mode "both"
  {
    // Under the lock: the grid over the ligand and the scoring atoms with
    // every class looked up now, so that scoring never asks the molecule.
    py::gil_scoped_release nogil;
    ToolkitSession session(false);
    if (build_ligand_grid(ligand, D, p.grid)) {
      if (useProtein) proteinAtoms.emplace(protein, ScoringAtoms::Classifier::kProtein);
      if (useLigand) ligandAtoms.emplace(ligand, ScoringAtoms::Classifier::kLigand);
      for (auto* atoms : {&proteinAtoms, &ligandAtoms})
        if (*atoms)
          for (std::size_t i = 0; i < (*atoms)->size(); ++i) (*atoms)->ClassOf(static_cast<int>(i));
      if (mode == ScoreMode::kBoth)
        for (std::size_t i = 0; i < ligandAtoms->size(); ++i) {
          lx.push_back(ligandAtoms->x()[i]);
          ly.push_back(ligandAtoms->y()[i]);
          lz.push_back(ligandAtoms->z()[i]);
        }
    }
    gridError = session.Text();
  }
  if (!proteinAtoms && !ligandAtoms) throw py::value_error(gridError);
  ForwardLog(gridError);

  {
    py::gil_scoped_release nogil;
    // The protein term first, then the ligand term, as the program sums them.
    if (proteinAtoms) score_points_fast(p.grid, *proteinAtoms, proteinTable);
    if (ligandAtoms) score_points_fast(p.grid, *ligandAtoms, ligandTable);
    std::vector<int> candidates = select_candidates(p.grid, cutoff);
    if (mode == ScoreMode::kBoth)
      candidates = drop_near_points(p.grid, candidates, lx, ly, lz, kLigandExclusion);
    p.clusters = cluster_candidates(p.grid, candidates, radius, N, Engine::kFast);
  }
  // Site values go through the program's corner arrays, which are globals.
  p.values = Locked([&] { return site_values(p.grid, p.clusters, Engine::kFast); }, true);
}

py::array_t<double> Predict(const py::object& proteinArg, const py::object& ligandArg,
                            const std::string& modeText, double D, double cutoff, double radius,
                            double N, const py::object& tables,
                            const std::optional<fs::path>& writeTo) {
  CheckSettings(modeText, radius, N);
  if (writeTo) CheckFolder(*writeTo);
  const bool learned = is_learned_mode(modeText);
  const ScoreMode mode = score_mode(modeText);
  const MolPtr ligand = MoleculeArg(ligandArg);
  const MolPtr protein = MoleculeArg(proteinArg);
  const bool needsProtein = learned || mode != ScoreMode::kHolo;
  const bool needsLigand = learned || mode != ScoreMode::kApo;
  const PmfTable proteinTable =
      needsProtein ? ReadTable(TablePath(tables, true, modeText)) : PmfTable();
  const PmfTable ligandTable =
      needsLigand ? ReadTable(TablePath(tables, false, modeText)) : PmfTable();

  Prediction p;
  if (learned)
    PredictLearned(*protein, *ligand, proteinTable, ligandTable, D, p);
  else
    PredictScored(*protein, *ligand, mode, proteinTable, ligandTable, D, cutoff, radius, N, p);

  if (writeTo) WriteFiles(*writeTo, mode, p);

  py::array_t<double> sites({static_cast<py::ssize_t>(p.clusters.size()), py::ssize_t(4)});
  auto w = sites.mutable_unchecked<2>();
  for (std::size_t k = 0; k < p.clusters.size(); ++k) {
    const auto r = static_cast<py::ssize_t>(k);
    w(r, 0) = p.clusters.cx[k];
    w(r, 1) = p.clusters.cy[k];
    w(r, 2) = p.clusters.cz[k];
    w(r, 3) = p.values[k];
  }
  return sites;
}

}  // namespace

void BindPredict(py::module_& m) {
  m.def("predict", &Predict, py::arg("protein"), py::arg("ligand"), py::arg("mode") = "apo",
        py::arg("D") = 4.0, py::arg("cutoff") = 5.0, py::arg("radius") = 2.0, py::arg("N") = 10.0,
        py::arg("tables") = py::none(), py::arg("write_to") = py::none(),
        R"(Predicts water sites as tarnu does.

protein, ligand: Molecule objects or paths (the first molecule of the file).
mode: "apo" (scored with the protein), "holo" (with the ligand), "both"
(the sum, no candidate within 2.2 A of a ligand heavy atom) or "learned"
(the trained site model; cutoff, radius and N unused).
tables: None (PARA_PRO.TXT / PARA_LIG.TXT in the working directory), a
folder holding them, or a dict {"protein": path, "ligand": path}.
write_to: a folder that receives grid.txt, tarnu.pdb and tarnu.log.
Returns an (n, 4) float64 array: x, y, z and the site value per site.)");
}

}  // namespace qvpy
