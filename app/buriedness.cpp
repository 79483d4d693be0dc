// Occupancy grid and ray casting for the buriedness features.
#include "buriedness.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells per axis are capped: a box this wide (far beyond a binding site)
// keeps its cells but loses its far end, where every query is outside.
constexpr int kMaxCellsPerAxis = 400;

std::vector<double> make_directions() {
  std::vector<double> d;
  const double golden = M_PI * (3.0 - std::sqrt(5.0));
  for (int i = 0; i < kRayCount; ++i) {
    const double z = 1.0 - (2.0 * i + 1.0) / kRayCount;
    const double r = std::sqrt(1.0 - z * z);
    const double phi = golden * i;
    d.push_back(r * std::cos(phi));
    d.push_back(r * std::sin(phi));
    d.push_back(z);
  }
  return d;
}

}  // namespace

const std::vector<double>& ray_directions() {
  static const std::vector<double> directions = make_directions();
  return directions;
}

OccupancyGrid::OccupancyGrid(const std::vector<double>& x, const std::vector<double>& y,
                             const std::vector<double>& z, const double lo[3],
                             const double hi[3]) {
  for (int a = 0; a < 3; ++a) {
    if (!(std::isfinite(lo[a]) && std::isfinite(hi[a]) && lo[a] <= hi[a])) return;
  }
  for (int a = 0; a < 3; ++a) {
    origin_[a] = lo[a];
    // Capped as a double: a box wider than an int can count has the cap too.
    n_[a] = static_cast<int>(std::min(std::floor((hi[a] - lo[a]) / kOccupancyEdge) + 1.0,
                                      static_cast<double>(kMaxCellsPerAxis)));
  }
  cells_.assign(static_cast<std::size_t>(n_[0]) * n_[1] * n_[2], 0);
  const double r2 = kOccupancyRadius * kOccupancyRadius;
  const std::size_t count = std::min(x.size(), std::min(y.size(), z.size()));
  for (std::size_t i = 0; i < count; ++i) {
    const double p[3] = {x[i], y[i], z[i]};
    int from[3], to[3];
    bool inside = true;
    for (int a = 0; a < 3; ++a) {
      if (!std::isfinite(p[a])) {
        inside = false;
        break;
      }
      // Cells whose centre origin + (c + 0.5) * edge lies within the radius.
      const double f = std::ceil((p[a] - kOccupancyRadius - origin_[a]) / kOccupancyEdge - 0.5);
      const double t = std::floor((p[a] + kOccupancyRadius - origin_[a]) / kOccupancyEdge - 0.5);
      // An atom beyond the box is skipped before its cell numbers, which
      // may not fit an int, are converted.
      if (t < 0.0 || f > n_[a] - 1) {
        inside = false;
        break;
      }
      from[a] = static_cast<int>(std::max(f, 0.0));
      to[a] = static_cast<int>(std::min(t, n_[a] - 1.0));
    }
    if (!inside) continue;
    for (int ci = from[0]; ci <= to[0]; ++ci) {
      const double dx = origin_[0] + (ci + 0.5) * kOccupancyEdge - p[0];
      for (int cj = from[1]; cj <= to[1]; ++cj) {
        const double dy = origin_[1] + (cj + 0.5) * kOccupancyEdge - p[1];
        for (int ck = from[2]; ck <= to[2]; ++ck) {
          const double dz = origin_[2] + (ck + 0.5) * kOccupancyEdge - p[2];
          if (dx * dx + dy * dy + dz * dz <= r2)
            cells_[(static_cast<std::size_t>(ci) * n_[1] + cj) * n_[2] + ck] = 1;
        }
      }
    }
  }
}

bool OccupancyGrid::Occupied(double px, double py, double pz) const {
  if (cells_.empty()) return false;
  const double p[3] = {px, py, pz};
  int c[3];
  for (int a = 0; a < 3; ++a) {
    const double f = (p[a] - origin_[a]) / kOccupancyEdge;
    if (!(f >= 0.0 && f < n_[a])) return false;
    c[a] = static_cast<int>(f);
  }
  return cells_[(static_cast<std::size_t>(c[0]) * n_[1] + c[1]) * n_[2] + c[2]] != 0;
}

Buriedness OccupancyGrid::Cast(double px, double py, double pz) const {
  const std::vector<double>& d = ray_directions();
  const int steps = static_cast<int>(kRayLength / kRayStep);
  int blocked = 0;
  double hitSum = 0.0;
  for (int r = 0; r < kRayCount; ++r) {
    double hit = kRayLength;
    for (int s = 1; s <= steps; ++s) {
      const double t = s * kRayStep;
      if (Occupied(px + t * d[3 * r], py + t * d[3 * r + 1], pz + t * d[3 * r + 2])) {
        hit = t;
        ++blocked;
        break;
      }
    }
    hitSum += hit;
  }
  Buriedness b;
  b.blocked = static_cast<double>(blocked) / kRayCount;
  b.firstHit = hitSum / kRayCount;
  return b;
}
