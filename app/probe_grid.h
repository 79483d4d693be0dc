// The probe grid laid over the ligand: 0.5 A lattice points, numbered with
// the x index slowest and the z index fastest, each with its score.
#ifndef TARNU_PROBE_GRID_H
#define TARNU_PROBE_GRID_H

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <vector>

// Lattice spacing in angstrom.
constexpr double kGridSpacing = 0.5;
// Largest grid the run accepts (2^24 points, about 0.6 GB of grid data and
// far beyond any ligand: a margin D of about 60 A). Larger requests, which
// only a huge D can make, are refused instead of allocated.
constexpr double kMaxGridPoints = 16777216.0;

struct ProbeGrid {
  // Per-axis coordinates, index 0 at the upper end; non-increasing.
  std::vector<double> xs, ys, zs;
  // Per point, in point order: copies of the axis coordinates of the
  // point (fill_grid_points), which the grid listing relies on.
  std::vector<double> gx, gy, gz;
  std::vector<double> score;

  int nx() const { return static_cast<int>(xs.size()); }
  int ny() const { return static_cast<int>(ys.size()); }
  int nz() const { return static_cast<int>(zs.size()); }
  std::size_t size() const { return score.size(); }
  // Number of point (i, j, k).
  std::size_t Index(int i, int j, int k) const {
    return (static_cast<std::size_t>(i) * ys.size() + static_cast<std::size_t>(j)) * zs.size() +
           static_cast<std::size_t>(k);
  }
};

enum class GridStatus {
  kOk,
  kNoHeavyAtom,  // no coordinates to lay the grid over
  kUndefined,    // the bounds or the margin are not finite numbers
  kTooLarge,     // more than kMaxGridPoints points
};

// Lays the grid over the bounding box of the given coordinates widened by
// margin on every side: per axis extent = trunc(2*margin + (max - min)),
// points = trunc(extent / 0.5) + 1 (none when that is below 1), coordinates
// (max + margin) + i * (-0.5). `points` receives the requested point count
// (also when refused). On any status but kOk the grid is left empty.
GridStatus build_probe_grid(const std::vector<double>& x, const std::vector<double>& y,
                            const std::vector<double>& z, double margin, ProbeGrid& grid,
                            double* points = nullptr);

// Fills the per-point coordinates and zero scores from the axis arrays.
void fill_grid_points(ProbeGrid& grid);

// Grid points whose score is strictly below cutoff, in point order.
std::vector<int> select_candidates(const ProbeGrid& grid, double cutoff);

// The candidates (in their order) at least minDistance from every point of
// (x, y, z): a site closer to a ligand heavy atom than a water can be is no
// candidate.
std::vector<int> drop_near_points(const ProbeGrid& grid, const std::vector<int>& candidates,
                                  const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& z, double minDistance);

// Index ranges along one grid axis (non-increasing coordinates).
class AxisRange {
 public:
  explicit AxisRange(const std::vector<double>& axis);
  // Whether the axis is the grid's own kind: axis[0] + i * -0.5, below 2^40.
  bool IsUniform() const { return uniform_; }
  // [first, last] covering every index whose coordinate lies in [lo, hi]:
  // on the grid's own uniform axes by arithmetic, which may take an index
  // or two more at either end (callers test every point exactly), on any
  // other axis by binary search. Empty (first > last) when a bound is NaN
  // or lo > hi.
  void Find(double lo, double hi, int& first, int& last) const {
    if (!(lo <= hi) || n_ == 0) {
      first = 0;
      last = -1;
      return;
    }
    if (!uniform_) {
      Search(lo, hi, first, last);
      return;
    }
    // axis[i] = axis[0] - 0.5 i, so the indices run from about
    // (axis[0] - hi) / 0.5 to (axis[0] - lo) / 0.5; clamped before any
    // integer conversion, and widened by one for the rounding of both.
    const double f = std::clamp((axis_[0] - hi) / kGridSpacing, -1.0, n_ + 0.0);
    const double l = std::clamp((axis_[0] - lo) / kGridSpacing, -1.0, n_ + 0.0);
    first = std::max(-FloorSmall(-f) - 1, 0);  // ceil(f) - 1
    last = std::min(FloorSmall(l) + 1, n_ - 1);
  }

 private:
  // Whole number at or below v, for v within int range (floor without a
  // library call, which it is without SSE4.1).
  static int FloorSmall(double v) {
    const int t = static_cast<int>(v);
    return t > v ? t - 1 : t;
  }
  void Search(double lo, double hi, int& first, int& last) const;

  const double* axis_;
  int n_;
  // Built as axis[0] + i * -0.5 and small enough (below 2^40 in magnitude)
  // that the arithmetic above is off by far less than an index.
  bool uniform_;
};

// "grid.txt" lines: number, x, y, z and score in the stream's default
// number formatting, separated as "p x  y  z  score".
void write_grid_text(std::ostream& out, const ProbeGrid& grid);

#endif
