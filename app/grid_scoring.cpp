// Plain and fast scoring of the probe grid.
#include "grid_scoring.h"

#include <algorithm>
#include <cmath>

#include "atom_cell_index.h"
#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "mol_atoms.h"

namespace {

// Grid points per block edge in the fast scorer: a block of 4x4x4 points
// spans 1.5 A, small against the usual 8 A range of the tables, so the
// block's atom list is only a little longer than a single point's.
constexpr int kBlockEdge = 4;
// Cell edge of the atom index in angstrom.
constexpr double kCellEdge = 4.0;
// Relative and absolute widening of the search reach: a distance computed
// as <= dmax may belong to a per-axis separation a few ulps above dmax.
constexpr double kReachSlack = 1e-9;

// Box distance (squared) from a point to [lo, hi].
double box_distance2(const double lo[3], const double hi[3], double x, double y, double z) {
  const double p[3] = {x, y, z};
  double d2 = 0.0;
  for (int a = 0; a < 3; ++a) {
    const double below = lo[a] - p[a];
    const double above = p[a] - hi[a];
    const double d = below > 0.0 ? below : (above > 0.0 ? above : 0.0);
    d2 += d * d;
  }
  return d2;
}

void score_plain(ProbeGrid& grid, QvMol& mol, const PmfTable& table, bool protein) {
  for (std::size_t p = 0; p < grid.size(); ++p) {
    grid.score[p] += protein ? pmf_pro(mol, grid.gx[p], grid.gy[p], grid.gz[p], table.values,
                                       table.dmin, table.dmax)
                             : pmf_lig(mol, grid.gx[p], grid.gy[p], grid.gz[p], table.values,
                                       table.dmin, table.dmax);
  }
}

}  // namespace

ScoreMode score_mode(const std::string& mode) {
  if (mode == "apo") return ScoreMode::kApo;
  if (mode == "holo") return ScoreMode::kHolo;
  return ScoreMode::kNone;
}

ScoringAtoms::ScoringAtoms(QvMol& mol, Classifier classifier) : classifier_(classifier) {
  for_each_atom(mol, [&](QvAtom& atom) {
    if (atom.IsHydrogen()) return;  // hydrogens never contribute
    atoms_.push_back(&atom);
    x_.push_back(atom.GetX());
    y_.push_back(atom.GetY());
    z_.push_back(atom.GetZ());
  });
  cls_.assign(atoms_.size(), -1);
}

int ScoringAtoms::Classify(QvAtom& atom) const {
  return classifier_ == Classifier::kProtein ? get_type(atom.GetResName(), atom.GetName())
                                             : get_type2(atom.GetType());
}

void score_points_fast(ProbeGrid& grid, ScoringAtoms& atoms, const PmfTable& table) {
  const PmfLookup lookup(table.values, table.dmin, table.dmax);
  // Only atoms with r <= dmax add anything; with dmax below 0 none can.
  // A NaN dmax keeps every atom (its "r > dmax" test never holds).
  if (table.dmax < 0.0 || atoms.size() == 0) return;
  const double reach = std::isnan(table.dmax)
                           ? HUGE_VAL
                           : table.dmax + table.dmax * kReachSlack + kReachSlack;
  const double reach2 = reach * reach;

  AtomCellIndex index;
  index.Build(atoms.x(), atoms.y(), atoms.z(), kCellEdge);

  std::vector<int> boxAtoms, near;
  std::vector<double> bx, by, bz;
  const int nx = grid.nx(), ny = grid.ny(), nz = grid.nz();
  for (int i0 = 0; i0 < nx; i0 += kBlockEdge)
    for (int j0 = 0; j0 < ny; j0 += kBlockEdge)
      for (int k0 = 0; k0 < nz; k0 += kBlockEdge) {
        const int i1 = std::min(i0 + kBlockEdge, nx);
        const int j1 = std::min(j0 + kBlockEdge, ny);
        const int k1 = std::min(k0 + kBlockEdge, nz);
        // Axes run downwards: the block's box is [axis[end-1], axis[start]].
        const double lo[3] = {grid.xs[i1 - 1], grid.ys[j1 - 1], grid.zs[k1 - 1]};
        const double hi[3] = {grid.xs[i0], grid.ys[j0], grid.zs[k0]};
        const double wideLo[3] = {lo[0] - reach, lo[1] - reach, lo[2] - reach};
        const double wideHi[3] = {hi[0] + reach, hi[1] + reach, hi[2] + reach};
        index.GatherInBox(wideLo, wideHi, boxAtoms);
        // Keep the atoms within reach of the box itself, still ascending.
        near.clear();
        bx.clear();
        by.clear();
        bz.clear();
        for (int a : boxAtoms) {
          const double ax = atoms.x()[a], ay = atoms.y()[a], az = atoms.z()[a];
          if (!(box_distance2(lo, hi, ax, ay, az) <= reach2)) continue;
          near.push_back(a);
          bx.push_back(ax);
          by.push_back(ay);
          bz.push_back(az);
        }
        for (int i = i0; i < i1; ++i)
          for (int j = j0; j < j1; ++j)
            for (int k = k0; k < k1; ++k) {
              const double px = grid.xs[i], py = grid.ys[j], pz = grid.zs[k];
              double e = 0.0;
              for (std::size_t t = 0; t < near.size(); ++t) {
                const double r = probe_distance(bx[t], by[t], bz[t], px, py, pz);
                add_pair_term(e, r, lookup, [&] { return atoms.ClassOf(near[t]); });
              }
              grid.score[grid.Index(i, j, k)] += e;
            }
      }
}

void score_grid(ProbeGrid& grid, ScoreMode mode, QvMol& protein, QvMol& ligand,
                const PmfTable& proteinTable, const PmfTable& ligandTable, Engine engine) {
  if (mode == ScoreMode::kNone) return;
  const bool apo = mode == ScoreMode::kApo;
  QvMol& mol = apo ? protein : ligand;
  const PmfTable& table = apo ? proteinTable : ligandTable;
  if (engine == Engine::kPlain) {
    score_plain(grid, mol, table, apo);
    return;
  }
  ScoringAtoms atoms(mol, apo ? ScoringAtoms::Classifier::kProtein
                              : ScoringAtoms::Classifier::kLigand);
  score_points_fast(grid, atoms, table);
}
