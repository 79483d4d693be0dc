// How enclosed a point is by the receptor: rays cast over a coarse
// occupancy grid of the receptor's heavy atoms.
#ifndef TARNU_BURIEDNESS_H
#define TARNU_BURIEDNESS_H

#include <cstddef>
#include <vector>

// Occupancy grid edge (A), the radius around an atom whose cell centres
// count as occupied (A), and the ray length (A), step (A) and count.
constexpr double kOccupancyEdge = 1.0;
constexpr double kOccupancyRadius = 1.5;
constexpr double kRayLength = 10.0;
constexpr double kRayStep = 0.5;
constexpr int kRayCount = 30;

struct Buriedness {
  double blocked = 0.0;   // share of the rays that meet an occupied cell
  double firstHit = 0.0;  // mean distance of the first occupied cell, kRayLength for a free ray
};

class OccupancyGrid {
 public:
  // Cells of edge kOccupancyEdge over the box [lo, hi] (per axis); a cell
  // is occupied when its centre lies within kOccupancyRadius of an atom.
  OccupancyGrid(const std::vector<double>& x, const std::vector<double>& y,
                const std::vector<double>& z, const double lo[3], const double hi[3]);

  // Whether the cell holding (px, py, pz) is occupied; false outside the box.
  bool Occupied(double px, double py, double pz) const;

  // The rays from (px, py, pz) along the kRayCount fixed directions, each
  // sampled every kRayStep up to kRayLength.
  Buriedness Cast(double px, double py, double pz) const;

 private:
  double origin_[3] = {0.0, 0.0, 0.0};
  int n_[3] = {0, 0, 0};
  std::vector<unsigned char> cells_;
};

// The fixed ray directions: unit vectors spread evenly over the sphere
// (a golden-angle spiral), the same in every run.
const std::vector<double>& ray_directions();

#endif
