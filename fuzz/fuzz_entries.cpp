// The fuzz entry points. Each one must return normally for any input: a
// crash, a sanitizer report or a hang is a fault of the code it drives.
#include "fuzz_entries.h"
#include "fuzz_quiet_log.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "data/QvData.h"
#include "formats/QvFormat.h"
#include "grid_scoring.h"
#include "learned_mode.h"
#include "site_features.h"
#include "mean_shift.h"
#include "probe_grid.h"
#include "qvwpmf2.h"
#include "site_output.h"
#include "smarts/parSMART.h"
#include "tarnum_run.h"
#include "tree_ensemble.h"

namespace {

// Molecules read from one input at most; readers stop at the end anyway.
constexpr int kMaxMolecules = 64;
// The complex target's grids: narrow margins and a cap on the points, so
// that one input stays short under the sanitizers (the features of mode
// "learned" cost far more per point than scoring). Every step still runs.
constexpr double kComplexMargin = 2.0;
constexpr std::size_t kMaxComplexGrid = 4000;
constexpr double kLearnedMargin = 1.0;
constexpr std::size_t kMaxLearnedGrid = 1000;
// Grids grow with the cube of the margin and wider ones take long under the
// sanitizers; the settings are still parsed and checked, the run is skipped.
constexpr double kMaxMargin = 3.0;

std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

void Exercise(QvMol& mol) {
  mol.GetSSSR();
  for (int i = 1; i <= mol.GetNumAtom(); ++i) {
    QvAtom* a = mol.GetAtom(i);
    if (!a) continue;
    a->GetType();
    a->GetHyb();
    a->IsAromatic();
    a->IsInRing();
    a->GetFormalCharge();
    a->ImpHydrogenCount();
    a->IsChiral();
  }
  for (int i = 1; i <= mol.BondCount(); ++i) {
    QvBond* b = mol.GetBond(i);
    if (!b) continue;
    b->GetType();
    b->IsAromatic();
    b->IsRotatable();
  }
  mol.Kekulize();
  // Every distinct format object writes what it can.
  std::set<QvFormat*> seen;
  for (const auto& entry : FormatsMap()) {
    if (!seen.insert(entry.second).second) continue;
    std::ostringstream out;
    entry.second->WriteMolecule(mol, out);
  }
  // Hydrogens added to whatever was read (bounded, so a large input stays
  // quick), then written again.
  if (mol.GetNumAtom() <= 500) {
    mol.AddHydrogen(false);
    std::ostringstream out;
    for (QvFormat* format : seen) format->WriteMolecule(mol, out);
  }
}

// A small molecule from element numbers, bonds (1-based, order) and
// coordinates on a line.
std::unique_ptr<QvMol> Build(const std::vector<int>& elements,
                             const std::vector<std::array<int, 3>>& bonds) {
  auto mol = std::make_unique<QvMol>();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    QvAtom* a = mol->NewAtom();
    a->SetAtomicNum(elements[i]);
    a->SetXYZ(1.4 * static_cast<double>(i), 0.3 * static_cast<double>(i % 2), 0.0);
  }
  for (const auto& b : bonds) mol->AddBond(b[0], b[1], b[2]);
  mol->SetFlag(QV_MOL_CONNECTIVITY);
  return mol;
}

// Benzene, an amide with a carboxylate, and a charged pyridinium with a
// nitro group: rings, aromaticity, charges and groups for patterns to meet.
std::vector<std::unique_ptr<QvMol>> SmartsTargets() {
  std::vector<std::unique_ptr<QvMol>> mols;
  mols.push_back(Build({6, 6, 6, 6, 6, 6},
                       {{{1, 2, 2}}, {{2, 3, 1}}, {{3, 4, 2}}, {{4, 5, 1}}, {{5, 6, 2}}, {{6, 1, 1}}}));
  mols.push_back(Build({6, 6, 8, 7, 6, 6, 8, 8},
                       {{{1, 2, 1}}, {{2, 3, 2}}, {{2, 4, 1}}, {{4, 5, 1}}, {{5, 6, 1}}, {{6, 7, 2}},
                        {{6, 8, 1}}}));
  mols.push_back(Build({7, 6, 6, 6, 6, 6, 7, 8, 8},
                       {{{1, 2, 2}}, {{2, 3, 1}}, {{3, 4, 2}}, {{4, 5, 1}}, {{5, 6, 2}}, {{6, 1, 1}},
                        {{4, 7, 1}}, {{7, 8, 2}}, {{7, 9, 1}}}));
  mols[2]->GetAtom(1)->SetFormalCharge(1);
  mols[2]->GetAtom(7)->SetFormalCharge(1);
  mols[2]->GetAtom(9)->SetFormalCharge(-1);
  return mols;
}

// A table read without touching the data folder: its rows come from the
// input alone.
template <class Table>
struct Isolated : Table {
  Isolated() { this->_init = true; }
};

void FeedLines(QvGlobalData& table, const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) table.ParseLine(line.c_str());
}

void TranslateTypes(QvTypeTable& t, const std::string& text) {
  FeedLines(t, text);
  t.SetFromType("INT");
  t.SetToType("SYB");
  std::string out;
  t.Translate("C.3", out);
  t.Translate("", out);
  t.GetFromType();
  t.GetNumRows();
}

// A tiny complex: a three-atom ligand and a few protein atoms of named
// residues, with tables of 12 classes from 2.0 to 6.0 A.
struct TinyComplex {
  QvMol ligand, protein;
  RunTables tables;
  TinyComplex() {
    const double lig[3][3] = {{0, 0, 0}, {1.5, 0, 0}, {1.5, 1.4, 0}};
    const int ligZ[3] = {6, 6, 8};
    for (int i = 0; i < 3; ++i) {
      QvAtom* a = ligand.NewAtom();
      a->SetAtomicNum(ligZ[i]);
      a->SetXYZ(lig[i][0], lig[i][1], lig[i][2]);
    }
    const char* names[4] = {"N", "CA", "C", "O"};
    const int proZ[4] = {7, 6, 6, 8};
    QvResidue* res = protein.NewResidue();
    res->SetResName("GLY");
    for (int i = 0; i < 4; ++i) {
      QvAtom* a = protein.NewAtom();
      a->SetAtomicNum(proZ[i]);
      a->SetName(names[i]);
      a->SetXYZ(4.0 + i, 2.0, 1.0);
      res->AddAtom(a);
    }
    for (PmfTable* t : {&tables.protein, &tables.ligand, &tables.water}) {
      t->dmin = 2.0;
      t->dmax = 6.0;
      for (int i = 0; i < 12 * 41; ++i) t->values.push_back((i % 7) - 4.0);
    }
  }
};

// Points of the probe grid over the ligand's heavy atoms, counted before
// the grid is built (a far-flung ligand would take long to fill); NaN when
// a coordinate is not finite.
double GridPointsAround(QvMol& ligand, double margin) {
  double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (int i = 1; i <= ligand.GetNumAtom(); ++i) {
    const QvAtom* a = ligand.GetAtom(i);
    if (!a || a->GetAtomicNum() == 1) continue;
    const double c[3] = {a->GetX(), a->GetY(), a->GetZ()};
    for (int k = 0; k < 3; ++k) {
      if (!std::isfinite(c[k])) return std::nan("");
      lo[k] = std::min(lo[k], c[k]);
      hi[k] = std::max(hi[k], c[k]);
    }
  }
  double points = 1.0;
  for (int k = 0; k < 3; ++k) points *= std::max(0.0, std::trunc((2 * margin + hi[k] - lo[k]) / 0.5) + 1);
  return points;
}

// A model of mode "learned" for the run's features: two trees that split on
// the PMF sum and on a receptor count, so both branches get taken.
TreeEnsemble TinySiteModel() {
  std::istringstream text("features " + std::to_string(kFeatureCount) +
                          "\nbase_margin 0\ntrees 2\n"
                          "split 0 0 2 -1.5 1 2 2\nleaf 0 1 1.5\nleaf 0 2 -0.5\n"
                          "split 1 0 7 2 1 2 1\nleaf 1 1 0.25\nleaf 1 2 -0.25\n");
  TreeEnsemble model;
  std::string error;
  model.Read(text, error);
  return model;
}

}  // namespace

int FuzzFormat(const char* extension, const std::uint8_t* data, std::size_t size) {
  const auto it = FormatsMap().find(extension);
  if (it == FormatsMap().end()) return 0;
  QuietLog quiet;
  std::istringstream in(Text(data, size));
  for (int n = 0; n < kMaxMolecules; ++n) {
    QvMol mol;
    const std::streampos before = in.tellg();
    if (!it->second->ReadMolecule(mol, in)) break;
    Exercise(mol);
    if (!in || in.tellg() == before) break;  // a reader that consumed nothing
  }
  return 0;
}

int FuzzSmarts(const std::uint8_t* data, std::size_t size) {
  QuietLog quiet;
  QvSmartsPattern pattern;
  if (!pattern.Init(Text(data, size))) return 0;
  static std::vector<std::unique_ptr<QvMol>> mols = SmartsTargets();
  for (auto& mol : mols) {
    pattern.Match(*mol);
    pattern.GetUMapList();
  }
  return 0;
}

int FuzzPmfTable(const std::uint8_t* data, std::size_t size) {
  static const std::string path =
      "/tmp/qv_fuzz_pmf_" + std::to_string(static_cast<long>(getpid())) + ".txt";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const PmfTable table = read_pmf_table(path);
  std::remove(path.c_str());
  static TinyComplex complex;
  for (double x : {0.0, 2.5, 5.0, 9.0})
    pmf_pro(complex.protein, x, 0.5, 0.0, table.values, table.dmin, table.dmax);
  pmf_wat(0, 0, 0, 3.1, 0, 0, table.values, table.dmin, table.dmax);
  return 0;
}

int FuzzDataTables(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  QuietLog quiet;
  const std::string text = Text(data + 1, size - 1);
  switch (data[0] % 7) {
    case 0: {
      Isolated<QvElementalTable> t;
      FeedLines(t, text);
      for (int z = -1; z < t.GetNumofElements() + 2; ++z) {
        t.GetSymbol(z);
        t.GetCovalentRad(z);
        t.GetRGB(z);
      }
      t.GetAtomicNum("C");
      t.GetAtomicNum("");
      break;
    }
    case 1: {
      Isolated<QvAtomTypeTable> t;
      TranslateTypes(t, text);
      break;
    }
    case 2: {
      Isolated<QvBondTypeTable> t;
      TranslateTypes(t, text);
      break;
    }
    case 3: {
      Isolated<QvRefBondLengthTable> t;
      FeedLines(t, text);
      t.GetRefBondLength(6, 6);
      t.GetRefBondLength(-1, 500);
      break;
    }
    case 4: {
      Isolated<QvFFVDWTable> t;
      FeedLines(t, text);
      t.GetVDWRadius("C.3");
      t.GetVDWEpsilon("");
      break;
    }
    case 5: {
      Isolated<QvIntTyper> t;
      FeedLines(t, text);
      for (auto& mol : SmartsTargets()) {
        mol->SetFlag(QV_MOL_INTERNAL_TYPES);
        t.AssignIntType(*mol);
      }
      break;
    }
    default: {
      Isolated<QvResidueData> t;
      FeedLines(t, text);
      static TinyComplex complex;
      QvMol copy;
      copy.Clone(complex.protein);
      t.AssignBond(copy);
      for (int i = 1; i <= copy.GetNumAtom(); ++i) t.HbCharacter(*copy.GetAtom(i));
      t.OneLetter("GLY");
      break;
    }
  }
  return 0;
}

int FuzzTarnuSettings(const std::uint8_t* data, std::size_t size) {
  QuietLog quiet;
  std::istringstream words(Text(data, size));
  std::vector<std::string> args = {"tarnu"};
  std::string word;
  while (args.size() < 9 && words >> word) args.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  TarnuSettings settings;
  std::ostringstream usage;
  if (!parse_command_line(static_cast<int>(argv.size()), argv.data(), settings, usage)) return 0;
  if (!check_settings(settings) || !(settings.D <= kMaxMargin)) return 0;
  static TinyComplex complex;
  ProbeGrid grid;
  if (!build_ligand_grid(complex.ligand, settings.D, grid)) return 0;
  score_grid(grid, score_mode(settings.mode), complex.protein, complex.ligand,
             complex.tables.protein, complex.tables.ligand, Engine::kFast);
  std::vector<int> candidates = select_candidates(grid, settings.cutoff);
  if (score_mode(settings.mode) == ScoreMode::kBoth)
    candidates = drop_near_ligand(grid, candidates, complex.ligand);
  const Clusters clusters =
      cluster_candidates(grid, candidates, settings.radius, settings.N, Engine::kFast);
  const std::vector<double> values = site_values(grid, clusters, Engine::kFast);
  std::ostringstream pdb, log;
  write_sites_pdb(pdb, clusters);
  write_sites_log(log, clusters, values);
  return 0;
}

int FuzzTarnuComplex(const std::uint8_t* data, std::size_t size) {
  QuietLog quiet;
  QvFormat* pdb = GetFormat("pdb");
  if (!pdb) return 0;
  // The receptor's file up to the first TER line, the ligand's after it:
  // the run reads both as PDB.
  const std::string text = Text(data, size);
  std::size_t split = text.compare(0, 3, "TER") == 0 ? 0 : text.find("\nTER");
  split = split == std::string::npos ? text.size() : split;
  const std::size_t ligandStart = std::min(text.size(), text.find('\n', split + 1));
  std::istringstream receptorText(text.substr(0, split)), ligandText(text.substr(ligandStart));
  QvMol ligand, receptor;
  pdb->ReadMolecule(receptor, receptorText);
  pdb->ReadMolecule(ligand, ligandText);
  if (!(GridPointsAround(ligand, kComplexMargin) <= kMaxComplexGrid)) return 0;
  ProbeGrid grid;
  if (!build_ligand_grid(ligand, kComplexMargin, grid)) return 0;
  static TinyComplex tiny;
  score_grid(grid, ScoreMode::kBoth, receptor, ligand, tiny.tables.protein, tiny.tables.ligand,
             Engine::kFast);
  const std::vector<int> candidates =
      drop_near_ligand(grid, select_candidates(grid, -1.0), ligand);
  const Clusters clusters = cluster_candidates(grid, candidates, 1.0, 3.0, Engine::kFast);
  site_values(grid, clusters, Engine::kFast);
  if (!(GridPointsAround(ligand, kLearnedMargin) <= kMaxLearnedGrid)) return 0;
  ProbeGrid narrow;
  if (!build_ligand_grid(ligand, kLearnedMargin, narrow)) return 0;
  static const TreeEnsemble model = TinySiteModel();
  const std::vector<LearnedSite> sites = predict_learned_sites(
      narrow, receptor, ligand, tiny.tables.protein, tiny.tables.ligand, model);
  std::vector<double> values;
  std::ostringstream out, log;
  const Clusters learned = sites_as_clusters(sites, values);
  write_sites_pdb(out, learned);
  write_sites_log(log, learned, values);
  return 0;
}

int FuzzSiteModel(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(Text(data, size));
  TreeEnsemble model;
  std::string error;
  if (!model.Read(in, error)) return 0;
  std::vector<double> row(static_cast<std::size_t>(model.FeatureCount()), 0.0);
  for (double v : {-1e30, -1.0, 0.0, 0.5, 1e30, std::nan("")}) {
    for (std::size_t f = 0; f < row.size(); ++f) row[f] = f % 2 ? v : -v;
    model.Probability(row.data());
  }
  return 0;
}

const std::vector<FuzzTarget>& FuzzTargets() {
  static const std::vector<FuzzTarget> targets = {
      {"xyz", [](const std::uint8_t* d, std::size_t n) { return FuzzFormat("xyz", d, n); }, true},
      {"pdb", [](const std::uint8_t* d, std::size_t n) { return FuzzFormat("pdb", d, n); }, true},
      {"mol2", [](const std::uint8_t* d, std::size_t n) { return FuzzFormat("mol2", d, n); }, true},
      {"sdf", [](const std::uint8_t* d, std::size_t n) { return FuzzFormat("sdf", d, n); }, true},
      {"smi", [](const std::uint8_t* d, std::size_t n) { return FuzzFormat("smi", d, n); }, true},
      {"smarts", FuzzSmarts, false},
      {"pmf_table", FuzzPmfTable, false},
      {"data_tables", FuzzDataTables, false},
      {"xyz_roundtrip", [](const std::uint8_t* d, std::size_t n) { return FuzzRoundTrip("xyz", d, n); }, false},
      {"pdb_roundtrip", [](const std::uint8_t* d, std::size_t n) { return FuzzRoundTrip("pdb", d, n); }, false},
      {"mol2_roundtrip", [](const std::uint8_t* d, std::size_t n) { return FuzzRoundTrip("mol2", d, n); }, false},
      {"sdf_roundtrip", [](const std::uint8_t* d, std::size_t n) { return FuzzRoundTrip("sdf", d, n); }, false},
      {"smi_roundtrip", [](const std::uint8_t* d, std::size_t n) { return FuzzRoundTrip("smi", d, n); }, false},
      {"tarnu_settings", FuzzTarnuSettings, false},
      {"site_model", FuzzSiteModel, false},
      {"tarnu_complex", FuzzTarnuComplex, false},
  };
  return targets;
}
