// Scoring of every probe grid point against the molecule of the run's mode,
// in two procedures with bit-identical results: the plain one walks every
// atom for every point; the fast one lets every atom, in atom order, add
// its term to the lattice points within dmax of it (the lattice is its own
// spatial index), so each point still receives its terms in atom order.
#ifndef TARNU_GRID_SCORING_H
#define TARNU_GRID_SCORING_H

#include <string>
#include <vector>

#include "probe_grid.h"
#include "qvwpmf2.h"

class QvMol;
class QvAtom;

// kBoth, the word "both": the protein term plus the ligand term, with the
// candidates too close to the ligand dropped (see drop_near_points).
enum class ScoreMode { kNone, kApo, kHolo, kBoth };
enum class Engine { kFast, kPlain };

// "apo", "holo" and "both" exactly (case-sensitive); any other text scores
// nothing.
ScoreMode score_mode(const std::string& mode);

// The heavy atoms of one molecule as the fast scorer reads them: positions
// copied once, and each atom's class found on first need and kept (the class
// depends on the atom alone; asking lazily keeps a ligand's type perception
// as late as the plain walk has it).
class ScoringAtoms {
 public:
  enum class Classifier { kProtein, kLigand };

  ScoringAtoms(QvMol& mol, Classifier classifier);

  std::size_t size() const { return atoms_.size(); }
  const std::vector<double>& x() const { return x_; }
  const std::vector<double>& y() const { return y_; }
  const std::vector<double>& z() const { return z_; }
  int ClassOf(int i) {
    if (cls_[i] < 0) cls_[i] = Classify(*atoms_[i]);
    return cls_[i];
  }

 private:
  int Classify(QvAtom& atom) const;

  Classifier classifier_;
  std::vector<QvAtom*> atoms_;
  std::vector<double> x_, y_, z_;
  std::vector<int> cls_;  // -1 until asked
};

// Adds the PMF of every grid point against the atoms to grid.score, atom
// by atom over the lattice points within dmax of each.
void score_points_fast(ProbeGrid& grid, ScoringAtoms& atoms, const PmfTable& table);

// score[p] += the mode's PMF for every point (nothing in mode kNone); in mode
// kBoth the protein's PMF is added first, then the ligand's.
void score_grid(ProbeGrid& grid, ScoreMode mode, QvMol& protein, QvMol& ligand,
                const PmfTable& proteinTable, const PmfTable& ligandTable, Engine engine);

#endif
