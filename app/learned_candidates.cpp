// Candidate positions of the learned scorer.
#include "learned_candidates.h"

#include <cmath>
#include <limits>

#include "cell_list.h"
#include "qvwpmf2.h"

// A linear scan over every atom, starting from +infinity, so an empty atom list returns +infinity
// and any (x, y, z) is then outside the shell.
double nearest_distance(const FeatureAtoms& atoms, double x, double y, double z) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < atoms.size(); ++i)
    best = std::min(best, probe_distance(atoms.x[i], atoms.y[i], atoms.z[i], x, y, z));
  return best;
}

bool in_ligand_shell(const FeatureAtoms& ligand, double x, double y, double z) {
  const double d = nearest_distance(ligand, x, y, z);
  return d >= kShellInner && d <= kShellOuter;
}

std::vector<int> shell_candidates(const ProbeGrid& grid, const FeatureAtoms& ligand,
                                  const FeatureAtoms& receptor) {
  // Nearest ligand distance of every grid point within the outer bound of
  // some ligand atom, atom by atom over that atom's box of lattice points.
  std::vector<double> nearest(grid.size(), std::numeric_limits<double>::infinity());
  // Each ligand atom visits only the lattice points inside its axis-aligned box of half-width
  // kShellOuter; corner points of the box lie beyond kShellOuter, get a distance all the same, and
  // fail the shell test below.
  const AxisRange ax(grid.xs), ay(grid.ys), az(grid.zs);
  for (std::size_t a = 0; a < ligand.size(); ++a) {
    int i0, i1, j0, j1, k0, k1;
    ax.Find(ligand.x[a] - kShellOuter, ligand.x[a] + kShellOuter, i0, i1);
    ay.Find(ligand.y[a] - kShellOuter, ligand.y[a] + kShellOuter, j0, j1);
    az.Find(ligand.z[a] - kShellOuter, ligand.z[a] + kShellOuter, k0, k1);
    for (int i = i0; i <= i1; ++i)
      for (int j = j0; j <= j1; ++j)
        for (int k = k0; k <= k1; ++k) {
          const std::size_t p = grid.Index(i, j, k);
          const double r = probe_distance(ligand.x[a], ligand.y[a], ligand.z[a], grid.xs[i],
                                          grid.ys[j], grid.zs[k]);
          if (r < nearest[p]) nearest[p] = r;
        }
  }
  // One query radius of kReceptorClearance serves both limits, because kMetalClearance is the
  // smaller one.
  const CellList cells(receptor.x, receptor.y, receptor.z, 4.0);
  std::vector<int> out;
  for (std::size_t p = 0; p < grid.size(); ++p) {
    // Written as a negated range test so that points no ligand box reached, still at +infinity,
    // are skipped.
    if (!(nearest[p] >= kShellInner && nearest[p] <= kShellOuter)) continue;
    bool clear = true;
    cells.ForEachWithin(grid.gx[p], grid.gy[p], grid.gz[p], kReceptorClearance,
                        [&](int i, double r2) {
                          const double limit =
                              receptor.metal[i] ? kMetalClearance : kReceptorClearance;
                          // For example, a metal 2.0 A away leaves the point clear (2.0 >= 1.8),
                          // while a non-metal at 2.0 A rejects it (2.0 < 2.2).
                          if (std::sqrt(r2) < limit) clear = false;
                        });
    // Points are visited in ascending number, so the output is ascending.
    if (clear) out.push_back(static_cast<int>(p));
  }
  return out;
}
