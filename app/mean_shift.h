// Flat-kernel mean-shift clustering of the candidate grid points, in sweeps
// over the shrinking candidate list. Two procedures with identical results:
// the plain one scans the whole candidate list for every neighbourhood; the
// fast one visits only the lattice points within the radius's sphere (by
// rows, in point order) and keeps the list as per-point membership with an
// order-statistic tree for "the i-th remaining candidate".
#ifndef TARNU_MEAN_SHIFT_H
#define TARNU_MEAN_SHIFT_H

#include <vector>

#include "grid_scoring.h"
#include "probe_grid.h"

// A mean-shift step shorter than this (squared, A^2) has converged.
constexpr double kShiftConverged2 = 0.02;

struct Clusters {
  // Centres in order of creation; cluster k (from 1) is entry k - 1.
  std::vector<double> cx, cy, cz;
  // Per grid point: 0 when never absorbed, else a cluster number.
  std::vector<int> label;

  std::size_t size() const { return cx.size(); }
};

// Clusters the candidates (grid point numbers, ascending) with neighbourhood
// radius `radius` (inclusive) and at least `minPoints` points per
// neighbourhood (compared as a double).
Clusters cluster_candidates(const ProbeGrid& grid, const std::vector<int>& candidates,
                            double radius, double minPoints, Engine engine);

#endif
