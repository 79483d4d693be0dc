// The run of tarnu, step by step: command line and settings, the ligand's
// probe grid, the parameter tables, scoring, clustering and the site files.
#ifndef TARNU_TARNUM_RUN_H
#define TARNU_TARNUM_RUN_H

#include <ostream>
#include <string>
#include <vector>

#include "grid_scoring.h"
#include "probe_grid.h"
#include "qvwpmf2.h"
#include "tree_ensemble.h"

class QvMol;

// The program's files, read from and written to the working directory.
constexpr const char* kProteinTable = "PARA_PRO.TXT";
constexpr const char* kWaterTable = "PARA_WAT.TXT";
constexpr const char* kLigandTable = "PARA_LIG.TXT";
constexpr const char* kGridFile = "grid.txt";
constexpr const char* kSitesFile = "tarnu.pdb";
constexpr const char* kLogFile = "tarnu.log";

struct TarnuSettings {
  std::string protein;  // argument 1, unchanged
  std::string ligand;   // argument 2
  std::string mode;     // argument 3: "apo", "holo", "both", "learned" or anything else
  double D = 4.0;       // grid margin around the ligand's box (A)
  double cutoff = 5.0;  // candidates score strictly below this
  double radius = 2.0;  // mean-shift radius and centre merge distance (A)
  double N = 10.0;      // fewest candidates a neighbourhood needs
};

// The usage text for a wrong argument count.
void print_usage(std::ostream& out, const std::string& argv0);

// Takes 3 to 7 arguments after the program name; with any other count
// prints the usage text to out and returns false. Numbers convert as
// stream extraction does (toDBL): "4.5abc" is 4.5, "D=3.0" is 0.
bool parse_command_line(int argc, const char* const argv[], TarnuSettings& settings,
                        std::ostream& out);

// Refuses (with a fatal report) a negative or NaN radius and an N that is
// not above 0: the mean of an empty neighbourhood is undefined.
bool check_settings(const TarnuSettings& settings);

struct RunTables {
  PmfTable protein;  // "PARA_PRO.TXT"
  PmfTable water;    // "PARA_WAT.TXT", read in every mode, used by no step
  PmfTable ligand;   // "PARA_LIG.TXT", read in modes "holo", "both" and "learned"
};

// Reads the tables from the working directory. A missing or unreadable
// file leaves its table empty; when it is the table the mode scores with, a
// warning names it.
void read_run_tables(const std::string& mode, RunTables& tables);

// Lays the probe grid over the ligand's heavy atoms (hydrogens never widen
// it). Returns false after a fatal report when the ligand has no heavy atom
// or the grid is undefined or too large.
bool build_ligand_grid(QvMol& ligand, double D, ProbeGrid& grid);

// In mode "both", candidates nearer than this to a ligand heavy atom are
// dropped before clustering (A): no crystal water sits that close.
constexpr double kLigandExclusion = 2.2;

// The candidates at least kLigandExclusion from every ligand heavy atom.
std::vector<int> drop_near_ligand(const ProbeGrid& grid, const std::vector<int>& candidates,
                                  QvMol& ligand);

// Scores the grid, writes "grid.txt" (lines in mode "apo" only), clusters
// the candidates and writes "tarnu.pdb" and "tarnu.log", all in the working
// directory. Returns the exit status: 0, or 1 after a fatal report naming a
// file that could not be written.
int predict_sites(const TarnuSettings& settings, QvMol& ligand, QvMol& protein,
                  const RunTables& tables, ProbeGrid& grid, Engine engine);

// Reads the model of mode "learned" (find_site_model); false after a fatal
// report when it is missing, malformed or made for other features.
bool read_site_model(TreeEnsemble& model);

// Mode "learned": sites from the model's probabilities over the candidates
// of the ligand shell, written to "tarnu.pdb" and "tarnu.log" best first
// with the value -p ("grid.txt" is created empty). Returns the exit status.
int predict_learned(QvMol& ligand, QvMol& protein, const RunTables& tables,
                    const ProbeGrid& grid, const TreeEnsemble& model);

// The whole program; returns its exit status.
int tarnu_main(int argc, const char* const argv[]);

#endif
