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

// The path of the table the mode scores with: from a mapping ("protein",
// "ligand"; KeyError when the needed key is absent), in a folder, or in the
// working directory as the program reads it.
fs::path TablePath(const py::object& tables, ScoreMode mode) {
  const bool apo = mode == ScoreMode::kApo;
  const char* file = apo ? kProteinTable : kLigandTable;
  if (tables.is_none()) return file;
  if (py::isinstance<py::dict>(tables)) {
    const char* key = apo ? "protein" : "ligand";
    py::dict d = tables;
    if (!d.contains(key))
      throw py::key_error(std::string(key) + " (the table mode '" + (apo ? "apo" : "holo") +
                          "' scores with)");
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
  if (score_mode(mode) == ScoreMode::kNone)
    throw py::value_error("mode must be 'apo' or 'holo' (given: '" + mode + "')");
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

py::array_t<double> Predict(const py::object& proteinArg, const py::object& ligandArg,
                            const std::string& modeText, double D, double cutoff, double radius,
                            double N, const py::object& tables,
                            const std::optional<fs::path>& writeTo) {
  CheckSettings(modeText, radius, N);
  if (writeTo) CheckFolder(*writeTo);
  const ScoreMode mode = score_mode(modeText);
  const MolPtr ligand = MoleculeArg(ligandArg);
  const MolPtr protein = MoleculeArg(proteinArg);
  const PmfTable table = ReadTable(TablePath(tables, mode));

  Prediction p;
  std::string gridError;
  std::optional<ScoringAtoms> atoms;
  {
    // Under the lock: the grid over the ligand and the scoring atoms with
    // every class looked up now, so that scoring never asks the molecule.
    py::gil_scoped_release nogil;
    ToolkitSession session(false);
    if (build_ligand_grid(*ligand, D, p.grid)) {
      atoms.emplace(mode == ScoreMode::kApo ? *protein : *ligand,
                    mode == ScoreMode::kApo ? ScoringAtoms::Classifier::kProtein
                                            : ScoringAtoms::Classifier::kLigand);
      for (std::size_t i = 0; i < atoms->size(); ++i) atoms->ClassOf(static_cast<int>(i));
    }
    gridError = session.Text();
  }
  if (!atoms) throw py::value_error(gridError);
  ForwardLog(gridError);

  {
    py::gil_scoped_release nogil;
    score_points_fast(p.grid, *atoms, table);
    const std::vector<int> candidates = select_candidates(p.grid, cutoff);
    p.clusters = cluster_candidates(p.grid, candidates, radius, N, Engine::kFast);
  }
  // Site values go through the program's corner arrays, which are globals.
  p.values = Locked([&] { return site_values(p.grid, p.clusters, Engine::kFast); }, true);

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
mode: "apo" (scored with the protein) or "holo" (with the ligand).
tables: None (PARA_PRO.TXT / PARA_LIG.TXT in the working directory), a
folder holding them, or a dict {"protein": path, "ligand": path}.
write_to: a folder that receives grid.txt, tarnu.pdb and tarnu.log.
Returns an (n, 4) float64 array: x, y, z and the site value per site.)");
}

}  // namespace qvpy
