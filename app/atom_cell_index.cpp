// Cell list with per-cell point lists kept in point order.
#include "atom_cell_index.h"

#include <algorithm>
#include <cmath>

namespace {

bool finite_point(const std::vector<double>* const c[3], std::size_t p) {
  return std::isfinite((*c[0])[p]) && std::isfinite((*c[1])[p]) && std::isfinite((*c[2])[p]);
}

}  // namespace

void AtomCellIndex::Build(const std::vector<double>& x, const std::vector<double>& y,
                          const std::vector<double>& z, double cellEdge) {
  coord_[0] = &x;
  coord_[1] = &y;
  coord_[2] = &z;
  numIndexed_ = 0;
  double lo[3] = {0.0, 0.0, 0.0}, hi[3] = {0.0, 0.0, 0.0};
  bool any = false;
  for (std::size_t p = 0; p < x.size(); ++p) {
    if (!finite_point(coord_, p)) continue;
    for (int a = 0; a < 3; ++a) {
      const double v = (*coord_[a])[p];
      if (!any || v < lo[a]) lo[a] = v;
      if (!any || v > hi[a]) hi[a] = v;
    }
    any = true;
  }
  // The edge is at least the requested one and at least spread / max cells.
  double edge = std::isfinite(cellEdge) && cellEdge > 0.0 ? cellEdge : 0.0;
  for (int a = 0; a < 3; ++a) {
    const double spread = hi[a] - lo[a];  // may overflow to inf for absurd input
    if (!std::isfinite(spread)) {
      edge = HUGE_VAL;
    } else {
      edge = std::max(edge, spread / (kMaxCellsPerAxis - 1));
    }
  }
  edge_ = edge > 0.0 ? edge : 1.0;
  for (int a = 0; a < 3; ++a) {
    origin_[a] = lo[a];
    if (!std::isfinite(edge_)) {
      dims_[a] = 1;
    } else {
      const double cells = std::floor((hi[a] - lo[a]) / edge_) + 1.0;
      dims_[a] = static_cast<int>(std::min<double>(cells, kMaxCellsPerAxis));
    }
  }
  const std::size_t numCells = static_cast<std::size_t>(dims_[0]) * dims_[1] * dims_[2];
  std::vector<int> cellOf(x.size(), -1);
  cellStart_.assign(numCells + 1, 0);
  for (std::size_t p = 0; p < x.size(); ++p) {
    if (!finite_point(coord_, p)) continue;
    int c[3];
    for (int a = 0; a < 3; ++a) {
      const double f = std::isfinite(edge_) ? std::floor(((*coord_[a])[p] - origin_[a]) / edge_) : 0.0;
      c[a] = static_cast<int>(std::clamp(f, 0.0, static_cast<double>(dims_[a] - 1)));
    }
    cellOf[p] = (c[0] * dims_[1] + c[1]) * dims_[2] + c[2];
    ++cellStart_[cellOf[p] + 1];
    ++numIndexed_;
  }
  for (std::size_t c = 0; c < numCells; ++c) cellStart_[c + 1] += cellStart_[c];
  // Filling in point order keeps every cell's list ascending.
  cellPoints_.assign(numIndexed_, 0);
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t p = 0; p < x.size(); ++p)
    if (cellOf[p] >= 0) cellPoints_[fill[cellOf[p]]++] = static_cast<int>(p);
}

bool AtomCellIndex::CellRange(int a, double lo, double hi, int& first, int& last) const {
  if (numIndexed_ == 0 || !(lo <= hi)) return false;
  if (!std::isfinite(edge_)) {
    first = last = 0;
    return true;
  }
  // Cell numbers come from the same monotone expression as in Build, so a
  // point inside [lo, hi] always falls in the clamped range. Clamping in
  // double before converting keeps far-away bounds from overflowing an int.
  const double maxCell = dims_[a] - 1;
  const double f = std::floor((lo - origin_[a]) / edge_);
  const double l = std::floor((hi - origin_[a]) / edge_);
  first = static_cast<int>(std::clamp(f, 0.0, maxCell));
  last = static_cast<int>(std::clamp(l, 0.0, maxCell));
  return true;
}

void AtomCellIndex::GatherInBox(const double lo[3], const double hi[3],
                                std::vector<int>& out) const {
  out.clear();
  int first[3], last[3];
  for (int a = 0; a < 3; ++a)
    if (!CellRange(a, lo[a], hi[a], first[a], last[a])) return;
  const std::vector<double>& x = *coord_[0];
  const std::vector<double>& y = *coord_[1];
  const std::vector<double>& z = *coord_[2];
  for (int i = first[0]; i <= last[0]; ++i)
    for (int j = first[1]; j <= last[1]; ++j)
      for (int k = first[2]; k <= last[2]; ++k) {
        const int c = (i * dims_[1] + j) * dims_[2] + k;
        for (int t = cellStart_[c]; t < cellStart_[c + 1]; ++t) {
          const int p = cellPoints_[t];
          if (x[p] >= lo[0] && x[p] <= hi[0] && y[p] >= lo[1] && y[p] <= hi[1] && z[p] >= lo[2] &&
              z[p] <= hi[2])
            out.push_back(p);
        }
      }
  // Merge the cells' ascending lists into one ascending list.
  std::sort(out.begin(), out.end());
}
