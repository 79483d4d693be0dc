// Cell list over a fixed set of points (atom positions), answering "which
// points lie in this box" in ascending point order, so that sums over the
// answer add their terms in the same order as a walk over all points.
#ifndef TARNU_ATOM_CELL_INDEX_H
#define TARNU_ATOM_CELL_INDEX_H

#include <vector>

class AtomCellIndex {
 public:
  // Cells per axis never exceed this; the cell edge grows instead, so huge
  // coordinate spreads cannot allocate wildly.
  static constexpr int kMaxCellsPerAxis = 64;

  // Indexes points 0..n-1 of the three coordinate lists (equal sizes).
  // Points with a coordinate that is not finite are left out: no box holds
  // them. Cells have at least the given edge (a non-positive or non-finite
  // edge gives one cell per axis).
  void Build(const std::vector<double>& x, const std::vector<double>& y,
             const std::vector<double>& z, double cellEdge);

  // Replaces out with every indexed point p with lo[a] <= coord_a(p) <= hi[a]
  // on all three axes, in ascending order. NaN bounds select nothing.
  void GatherInBox(const double lo[3], const double hi[3], std::vector<int>& out) const;

  int NumIndexed() const { return numIndexed_; }

 private:
  // Cell range [first, last] along axis a covering [lo, hi], clamped to the
  // cells; false when the range misses every cell.
  bool CellRange(int a, double lo, double hi, int& first, int& last) const;

  const std::vector<double>* coord_[3] = {nullptr, nullptr, nullptr};
  double origin_[3] = {0.0, 0.0, 0.0};
  double edge_ = 1.0;
  int dims_[3] = {0, 0, 0};
  int numIndexed_ = 0;
  // Points of each cell, ascending (cells in x-slowest order).
  std::vector<int> cellStart_;  // size cells + 1
  std::vector<int> cellPoints_;
};

#endif
