// Mean-shift clustering of candidates, checked on both procedures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "mean_shift.h"

namespace {

const Engine kEngines[] = {Engine::kPlain, Engine::kFast};
const char* EngineName(Engine e) { return e == Engine::kPlain ? "plain" : "fast"; }

// A lattice grid with exact coordinates: x from x0 down in 0.5 steps.
ProbeGrid LineGrid(int nx, double x0 = 3.0) {
  ProbeGrid grid;
  for (int i = 0; i < nx; ++i) grid.xs.push_back(x0 - 0.5 * i);
  grid.ys = {0.0};
  grid.zs = {0.0};
  fill_grid_points(grid);
  return grid;
}

// Point numbers of the given x values on a LineGrid starting at 3.0.
int AtX(double x) { return static_cast<int>((3.0 - x) / 0.5); }

TEST(ClusterCandidates, SevenPointsOnALine) {
  // The worked example (candidates at 0, 0.5, ..., 3.0, radius 1, N 3),
  // mirrored x -> -x because grid axes run downwards: the list then starts
  // at x = 0 as in the example, and the clusters come out at -0.75 and -2.5.
  ProbeGrid grid;
  for (int i = 0; i < 7; ++i) grid.xs.push_back(-0.5 * i);  // 0, -0.5, ..., -3
  grid.ys = {0.0};
  grid.zs = {0.0};
  fill_grid_points(grid);
  for (Engine e : kEngines) {
    SCOPED_TRACE(EngineName(e));
    const Clusters c = cluster_candidates(grid, {0, 1, 2, 3, 4, 5, 6}, 1.0, 3.0, e);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c.cx[0], -0.75);
    EXPECT_EQ(c.cx[1], -2.5);
    EXPECT_EQ(c.cy[0], 0.0);
    EXPECT_EQ(c.cz[1], 0.0);
    for (int q = 0; q < 7; ++q) EXPECT_GT(c.label[q], 0) << q;
    EXPECT_EQ(c.label[6], 2);  // absorbed by the second cluster
  }
}

TEST(ClusterCandidates, NeighbourhoodRadiusIsInclusive) {
  // Three candidates 1.0 A apart around the middle one; radius exactly 1.0
  // and N = 3: the seed (x = 3) reaches only the middle point, but the
  // middle's neighbourhood holds all three. With an exclusive test nothing
  // would ever hold 3 points.
  ProbeGrid grid = LineGrid(5);  // x = 3, 2.5, 2, 1.5, 1
  const std::vector<int> cands = {AtX(3.0), AtX(2.0), AtX(1.0)};
  for (Engine e : kEngines) {
    SCOPED_TRACE(EngineName(e));
    Clusters c = cluster_candidates(grid, cands, 1.0, 3.0, e);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c.cx[0], 2.0);
    c = cluster_candidates(grid, cands, 0.999, 3.0, e);
    EXPECT_EQ(c.size(), 0u);
    for (int l : c.label) EXPECT_EQ(l, 0);
  }
}

TEST(ClusterCandidates, ExactlyNPointsGrowNMinusOneAbandon) {
  ProbeGrid grid = LineGrid(3);
  for (Engine e : kEngines) {
    SCOPED_TRACE(EngineName(e));
    EXPECT_EQ(cluster_candidates(grid, {0, 1, 2}, 2.0, 3.0, e).size(), 1u);
    EXPECT_EQ(cluster_candidates(grid, {0, 1, 2}, 2.0, 3.5, e).size(), 0u);  // N as a double
    EXPECT_EQ(cluster_candidates(grid, {0, 1}, 2.0, 3.0, e).size(), 0u);
  }
}

// A grid from explicit axes (non-increasing) and the point numbers of the
// given coordinates, ascending.
struct PlacedGrid {
  ProbeGrid grid;
  std::vector<int> Points(const std::vector<std::array<double, 3>>& where) const {
    std::vector<int> out;
    for (const auto& w : where) {
      const auto at = [](const std::vector<double>& axis, double v) {
        return static_cast<int>(std::find(axis.begin(), axis.end(), v) - axis.begin());
      };
      out.push_back(static_cast<int>(
          grid.Index(at(grid.xs, w[0]), at(grid.ys, w[1]), at(grid.zs, w[2]))));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

PlacedGrid MakeGrid(double x0, int nx, double y0, int ny, double z0, int nz) {
  PlacedGrid g;
  for (int i = 0; i < nx; ++i) g.grid.xs.push_back(x0 - 0.5 * i);
  for (int j = 0; j < ny; ++j) g.grid.ys.push_back(y0 - 0.5 * j);
  for (int k = 0; k < nz; ++k) g.grid.zs.push_back(z0 - 0.5 * k);
  fill_grid_points(g.grid);
  return g;
}

TEST(ClusterCandidates, MergeDistanceIsStrict) {
  // Pairs (2, +-0.5) and (0, +-1), N = 2 (hand trace). The first pair comes
  // first in point order and converges at (2, 0); its points are more than
  // 2.0 from the second pair. The second pair converges at (0, 0), exactly
  // 2.0 from the first centre: radius 2.0 makes a second cluster; radius
  // 2.01 (still keeping the pairs apart: 2.06 and 2.24 > 2.01) merges it
  // into cluster 1.
  PlacedGrid g = MakeGrid(2.0, 5, 1.0, 5, 0.0, 1);
  const std::vector<int> cands = g.Points({{2, 0.5, 0}, {2, -0.5, 0}, {0, 1, 0}, {0, -1, 0}});
  for (Engine e : kEngines) {
    SCOPED_TRACE(EngineName(e));
    Clusters c = cluster_candidates(g.grid, cands, 2.0, 2.0, e);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c.cx[0], 2.0);
    EXPECT_EQ(c.cy[0], 0.0);
    EXPECT_EQ(c.cx[1], 0.0);
    EXPECT_EQ(c.cy[1], 0.0);
    EXPECT_EQ(c.label[cands[0]], 1);
    EXPECT_EQ(c.label[cands[3]], 2);
    c = cluster_candidates(g.grid, cands, 2.01, 2.0, e);
    ASSERT_EQ(c.size(), 1u);
    for (int q : cands) EXPECT_EQ(c.label[q], 1);
  }
}

TEST(ClusterCandidates, AbandonedTrajectoryKeepsItsLabelsUntilTheNextRemoval) {
  // Radius 1, N = 6 (traced by hand, and checked with an independent script
  // of the sweep description). Six points around B = (0, 0, 0): the seeds
  // before B see 5 points; B sees all 6, labels them and steps to
  // (0.25, 0, 0), where (-1, 0, 0) is out of reach: 5 points, abandoned.
  // Three 2 x 3 patches follow in point order, far apart in z: G (x -0.5),
  // H1 (x -1.5), H2 (x -2). G's second point converges: cluster 1. The
  // removal also takes the six points B labelled, so the next position (7)
  // falls on H2's second point: cluster 2 is H2 and H1 waits for the next
  // sweep. Had B's points stayed, position 7 would be H1's second point.
  PlacedGrid g = MakeGrid(1.0, 7, 0.5, 3, 30.5, 62);
  std::vector<std::array<double, 3>> where = {{1, 0, 0},    {0.5, 0.5, 0}, {0.5, 0, 0},
                                              {0.5, -0.5, 0}, {0, 0, 0},   {-1, 0, 0}};
  const std::size_t numB = where.size();
  for (const auto& patch : {std::array<double, 2>{-0.5, 10}, {-1.5, 20}, {-2.0, 30}})
    for (double y : {0.5, 0.0})
      for (double z : {patch[1] + 0.5, patch[1], patch[1] - 0.5}) where.push_back({patch[0], y, z});
  const std::vector<int> cands = g.Points(where);
  for (Engine e : kEngines) {
    SCOPED_TRACE(EngineName(e));
    const Clusters c = cluster_candidates(g.grid, cands, 1.0, 6.0, e);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c.cx[0], -0.5);
    EXPECT_EQ(c.cy[0], 0.25);
    EXPECT_EQ(c.cz[0], 10.0);
    EXPECT_EQ(c.cx[1], -2.0);
    EXPECT_EQ(c.cz[1], 30.0);
    EXPECT_EQ(c.cx[2], -1.5);
    EXPECT_EQ(c.cz[2], 20.0);
    for (std::size_t t = 0; t < numB; ++t)
      EXPECT_EQ(c.label[g.Points({where[t]})[0]], 1) << "abandoned trajectory label " << t;
  }
}

TEST(ClusterCandidates, SquaredStepOfExactly0_02IsNotConverged) {
  // Fifteen candidates around a seed whose offsets sum to (-2, -0.5, -0.5):
  // the mean offset s = (-2, -0.5, -0.5) / 15 has |s|^2 == 0.02 exactly in
  // double precision (found by a search over small offset sums). The step
  // must be taken, so the centre ends at the seed plus s, not at the seed.
  ProbeGrid grid;
  for (int i = 0; i < 10; ++i) {
    grid.xs.push_back(10.0 - 0.5 * i);
    grid.ys.push_back(10.0 - 0.5 * i);
    grid.zs.push_back(10.0 - 0.5 * i);
  }
  fill_grid_points(grid);
  const int si = 2, sj = 4, sk = 4;
  const int offsets[15][3] = {{0, 0, 0},  {0, 0, 1},   {0, 0, 2},  {0, 1, -2}, {0, 1, -1},
                              {0, 1, 0},  {0, 1, 1},   {0, 1, 2},  {0, 2, -1}, {0, 2, 0},
                              {0, 2, 1},  {1, -3, 0},  {1, -3, -1}, {1, -2, 0}, {1, -2, -1}};
  std::vector<int> cands;
  for (const auto& o : offsets)
    cands.push_back(static_cast<int>(grid.Index(si + o[0], sj + o[1], sk + o[2])));
  std::sort(cands.begin(), cands.end());
  ASSERT_EQ(cands.front(), static_cast<int>(grid.Index(si, sj, sk)));  // the seed comes first
  const double sx = -2.0 / 15, sy = -0.5 / 15, sz = -0.5 / 15;
  ASSERT_EQ(sx * sx + sy * sy + sz * sz, 0.02);
  for (Engine e : kEngines) {
    SCOPED_TRACE(EngineName(e));
    const Clusters c = cluster_candidates(grid, cands, 3.0, 15.0, e);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c.cx[0], grid.xs[si] + sx);
    EXPECT_EQ(c.cy[0], grid.ys[sj] + sy);
    EXPECT_EQ(c.cz[0], grid.zs[sk] + sz);
  }
}

TEST(ClusterCandidates, SeedWithTooFewNeighboursIsAbandoned) {
  // Seed 3.0 with radius 1.0, N = 3: neighbourhood {3.0, 2.5, 2.0} -> centre
  // 2.5, same neighbourhood: converged, cluster 1, removal. The last seed at
  // 0.0 sees only itself in the next sweep: abandoned, never labelled.
  ProbeGrid grid = LineGrid(7);  // 3 .. 0
  for (Engine e : kEngines) {
    SCOPED_TRACE(EngineName(e));
    const Clusters c =
        cluster_candidates(grid, {AtX(3.0), AtX(2.5), AtX(2.0), AtX(0.0)}, 1.0, 3.0, e);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c.cx[0], 2.5);
    EXPECT_EQ(c.label[AtX(0.0)], 0);
    EXPECT_EQ(c.label[AtX(2.0)], 1);
  }
}

TEST(ClusterCandidates, NoCandidatesNoClusters) {
  ProbeGrid grid = LineGrid(3);
  for (Engine e : kEngines) {
    const Clusters c = cluster_candidates(grid, {}, 2.0, 10.0, e);
    EXPECT_EQ(c.size(), 0u);
    EXPECT_EQ(c.label, std::vector<int>(3, 0));
  }
}

}  // namespace
