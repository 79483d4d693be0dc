// Cell list: a counting sort of the points by cell.
#include "cell_list.h"

#include <algorithm>

namespace {

// The cell count is capped so that a spread-out set (a stray atom far from
// the rest) cannot ask for a huge array; such a set gets larger cells.
constexpr double kMinCellCap = 4096.0;
constexpr double kCellsPerPoint = 8.0;

// Coordinates beyond this magnitude (far outside any structure file's
// range) are left out with the non-finite ones, so spans stay finite.
constexpr double kMaxCoordinate = 1e7;

bool finite3(double x, double y, double z) {
  return std::fabs(x) < kMaxCoordinate && std::fabs(y) < kMaxCoordinate &&
         std::fabs(z) < kMaxCoordinate;
}

}  // namespace

CellList::CellList(const std::vector<double>& x, const std::vector<double>& y,
                   const std::vector<double>& z, double edge)
    : x_(x), y_(y), z_(z) {
  const std::size_t n = std::min(x.size(), std::min(y.size(), z.size()));
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  for (std::size_t i = 0; i < n; ++i) {
    if (!finite3(x[i], y[i], z[i])) continue;
    const double p[3] = {x[i], y[i], z[i]};
    for (int a = 0; a < 3; ++a) {
      lo[a] = count_ == 0 ? p[a] : std::min(lo[a], p[a]);
      hi[a] = count_ == 0 ? p[a] : std::max(hi[a], p[a]);
    }
    ++count_;
  }
  if (count_ == 0) return;
  edge_ = edge > 0.0 && std::isfinite(edge) ? edge : 1.0;
  const double cap = std::max(kMinCellCap, kCellsPerPoint * static_cast<double>(count_));
  auto cells_for = [&](double e) {
    double product = 1.0;
    for (int a = 0; a < 3; ++a) product *= std::floor((hi[a] - lo[a]) / e) + 1.0;
    return product;
  };
  while (cells_for(edge_) > cap) edge_ *= 2.0;
  for (int a = 0; a < 3; ++a) {
    origin_[a] = lo[a];
    n_[a] = static_cast<int>((hi[a] - lo[a]) / edge_) + 1;
  }
  const std::size_t cells = static_cast<std::size_t>(n_[0]) * n_[1] * n_[2];
  std::vector<std::size_t> cellOf(n, cells);
  start_.assign(cells + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (!finite3(x[i], y[i], z[i])) continue;
    const double p[3] = {x[i], y[i], z[i]};
    int c[3];
    for (int a = 0; a < 3; ++a)
      c[a] = std::min(static_cast<int>((p[a] - origin_[a]) / edge_), n_[a] - 1);
    cellOf[i] = (static_cast<std::size_t>(c[0]) * n_[1] + c[1]) * n_[2] + c[2];
    ++start_[cellOf[i] + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
  order_.resize(count_);
  std::vector<int> fill(start_.begin(), start_.end() - 1);
  for (std::size_t i = 0; i < n; ++i)
    if (cellOf[i] < cells) order_[fill[cellOf[i]]++] = static_cast<int>(i);
}

bool CellList::CellRange(int a, double from, double to, int& lo, int& hi) const {
  if (!(from <= to)) return false;
  const double f = (from - origin_[a]) / edge_;
  const double t = (to - origin_[a]) / edge_;
  if (t < 0.0 || f >= n_[a]) return false;
  lo = f <= 0.0 ? 0 : static_cast<int>(f);
  hi = t >= n_[a] - 1 ? n_[a] - 1 : static_cast<int>(t);
  return lo <= hi;
}
