// Cubic cells over a fixed set of points, for finding every point within a
// radius of a query position without walking the whole set.
#ifndef TARNU_CELL_LIST_H
#define TARNU_CELL_LIST_H

#include <cmath>
#include <cstddef>
#include <vector>

class CellList {
 public:
  // Points (x[i], y[i], z[i]) sorted into cells of edge `edge` (> 0; larger
  // when the points are so spread out that the cells would outnumber them
  // many times). Points that are not finite, or 1e7 A or more from the
  // origin on an axis, are left out of every query.
  CellList(const std::vector<double>& x, const std::vector<double>& y,
           const std::vector<double>& z, double edge);

  // Calls fn(i, r2) for every point i with squared distance r2 <= radius^2
  // from (px, py, pz), cell by cell and in ascending point order within a
  // cell (a fixed order, so sums over the visits are reproducible).
  template <class Fn>
  void ForEachWithin(double px, double py, double pz, double radius, Fn&& fn) const {
    if (count_ == 0 || !(radius >= 0.0)) return;
    int lo[3], hi[3];
    const double p[3] = {px, py, pz};
    for (int a = 0; a < 3; ++a) {
      if (!CellRange(a, p[a] - radius, p[a] + radius, lo[a], hi[a])) return;
    }
    const double r2max = radius * radius;
    for (int i = lo[0]; i <= hi[0]; ++i) {
      for (int j = lo[1]; j <= hi[1]; ++j) {
        for (int k = lo[2]; k <= hi[2]; ++k) {
          const std::size_t c = (static_cast<std::size_t>(i) * n_[1] + j) * n_[2] + k;
          for (int s = start_[c]; s < start_[c + 1]; ++s) {
            const int idx = order_[s];
            const double dx = x_[idx] - px, dy = y_[idx] - py, dz = z_[idx] - pz;
            const double r2 = dx * dx + dy * dy + dz * dz;
            if (r2 <= r2max) fn(idx, r2);
          }
        }
      }
    }
  }

  std::size_t size() const { return count_; }

 private:
  // Cell indices [lo, hi] along axis a overlapping [from, to]; false when
  // none does.
  bool CellRange(int a, double from, double to, int& lo, int& hi) const;

  const std::vector<double>& x_;
  const std::vector<double>& y_;
  const std::vector<double>& z_;
  double edge_ = 1.0;
  double origin_[3] = {0.0, 0.0, 0.0};
  int n_[3] = {0, 0, 0};
  std::size_t count_ = 0;          // finite points
  std::vector<int> start_;         // per cell, first entry in order_; one extra at the end
  std::vector<int> order_;         // point indices grouped by cell, ascending within a cell
};

#endif
