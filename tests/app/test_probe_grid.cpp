// Probe grid construction, candidate selection and the grid listing.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "probe_grid.h"

namespace {

TEST(BuildProbeGrid, ExtentIsTruncatedAndGridStartsAtTheUpperEnd) {
  // Heavy atoms spanning 3.2 A in x, 1.0 in y, 0 in z; D = 4.0:
  // extents trunc(11.2) = 11, trunc(9.0) = 9, trunc(8.0) = 8 (hand count),
  // so 23, 19 and 17 points.
  const std::vector<double> x = {1.0, 4.2, 2.0}, y = {0.0, 1.0, 0.5}, z = {2.0, 2.0, 2.0};
  ProbeGrid grid;
  double points = 0;
  ASSERT_EQ(build_probe_grid(x, y, z, 4.0, grid, &points), GridStatus::kOk);
  EXPECT_EQ(grid.nx(), 23);
  EXPECT_EQ(grid.ny(), 19);
  EXPECT_EQ(grid.nz(), 17);
  EXPECT_EQ(points, 23.0 * 19 * 17);
  EXPECT_EQ(grid.size(), 23u * 19 * 17);
  EXPECT_EQ(grid.xs.front(), 8.2);   // max + 4.0
  EXPECT_EQ(grid.xs.back(), 8.2 - 11.0);   // max - 7.0
  EXPECT_EQ(grid.xs[1], 8.2 - 0.5);
  EXPECT_EQ(grid.zs.front(), 6.0);
  EXPECT_EQ(grid.zs.back(), -2.0);
  // Point order: x index slowest, z fastest.
  const std::size_t p = grid.Index(2, 3, 4);
  EXPECT_EQ(p, (2u * 19 + 3) * 17 + 4);
  EXPECT_EQ(grid.gx[p], grid.xs[2]);
  EXPECT_EQ(grid.gy[p], grid.ys[3]);
  EXPECT_EQ(grid.gz[p], grid.zs[4]);
  for (double s : grid.score) ASSERT_EQ(s, 0.0);
}

TEST(BuildProbeGrid, EdgeCasesOfTheMargin) {
  const std::vector<double> one = {1.0};
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double margin;
    GridStatus status;
    std::size_t points;
  } cases[] = {
      {"zero margin: one point", 0.0, GridStatus::kOk, 1},
      {"0.3: extent trunc(0.6) = 0", 0.3, GridStatus::kOk, 1},
      {"0.5: extent 1, 3 points per axis", 0.5, GridStatus::kOk, 27},
      {"negative margin: no point", -3.0, GridStatus::kOk, 0},
      // 2*60+1 = 121 points per axis, 1771561 in all: accepted.
      {"60 A", 30.0, GridStatus::kOk, 1771561},
      // 321^3 = 33076161 points: refused, nothing allocated.
      {"80 A", 80.0, GridStatus::kTooLarge, 0},
      {"huge", 1e300, GridStatus::kTooLarge, 0},
      {"infinite", inf, GridStatus::kUndefined, 0},
      {"NaN", nan, GridStatus::kUndefined, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProbeGrid grid;
    EXPECT_EQ(build_probe_grid(one, one, one, c.margin, grid), c.status);
    EXPECT_EQ(grid.size(), c.points);
    EXPECT_EQ(grid.gx.size(), c.points);
  }
}

TEST(BuildProbeGrid, NoCoordinatesAndNonFiniteCoordinates) {
  ProbeGrid grid;
  EXPECT_EQ(build_probe_grid({}, {}, {}, 4.0, grid), GridStatus::kNoHeavyAtom);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The first atom starts the bounds: a NaN there spoils them.
  EXPECT_EQ(build_probe_grid({nan, 1.0}, {0, 0}, {0, 0}, 1.0, grid), GridStatus::kUndefined);
  // A later NaN fails every comparison and is passed over.
  ASSERT_EQ(build_probe_grid({1.0, nan}, {0, 0}, {0, 0}, 1.0, grid), GridStatus::kOk);
  EXPECT_EQ(grid.nx(), 5);
}

TEST(SelectCandidates, StrictlyBelowCutoff) {
  ProbeGrid grid;
  grid.xs = {0.0};
  grid.ys = {0.0};
  grid.zs = {1.0, 0.5, 0.0, -0.5};
  fill_grid_points(grid);
  grid.score = {5.0, 4.999, -1.0, 5.001};
  EXPECT_EQ(select_candidates(grid, 5.0), (std::vector<int>{1, 2}));
  EXPECT_EQ(select_candidates(grid, std::numeric_limits<double>::quiet_NaN()),
            std::vector<int>{});
}

TEST(WriteGridText, DefaultStreamFormatting) {
  ProbeGrid grid;
  grid.xs = {12.5};
  grid.ys = {-3.25};
  grid.zs = {0.5, 0.0};
  fill_grid_points(grid);
  grid.score = {1234567.0, -0.000123456789};
  std::ostringstream out;
  write_grid_text(out, grid);
  // Compared with what an ostream prints by default (general, 6 digits).
  std::ostringstream expected;
  for (std::size_t p = 0; p < 2; ++p)
    expected << p << ' ' << grid.gx[p] << "  " << grid.gy[p] << "  " << grid.gz[p] << "  "
             << grid.score[p] << "\n";
  EXPECT_EQ(out.str(), expected.str());
  EXPECT_EQ(out.str(), "0 12.5  -3.25  0.5  1.23457e+06\n1 12.5  -3.25  0  -0.000123457\n");
}

TEST(AxisRange, CoversEveryIndexInTheInterval) {
  // A grid axis (uniform, from build_probe_grid), a hand-made axis 0.4 apart
  // and a far-away uniform one; the exact index set comes from a scan.
  ProbeGrid grid;
  ASSERT_EQ(build_probe_grid({3.3, -1.7}, {0, 0}, {0, 0}, 2.5, grid), GridStatus::kOk);
  std::vector<double> far;
  for (int i = 0; i < 40; ++i) far.push_back(3e12 + static_cast<double>(i) * -0.5);
  const std::vector<std::vector<double>> axes = {grid.xs, {1.2, 0.8, 0.4, 0.0, -0.4}, far};
  std::mt19937 rng(5);
  for (std::size_t a = 0; a < axes.size(); ++a) {
    const std::vector<double>& axis = axes[a];
    const AxisRange range(axis);
    std::uniform_real_distribution<double> pick(axis.back() - 2.0, axis.front() + 2.0);
    for (int n = 0; n < 2000; ++n) {
      double lo = pick(rng), hi = pick(rng);
      if (n % 3 == 0) lo = axis[n % axis.size()];  // bounds on coordinates
      if (n % 5 == 0) hi = axis[(n / 5) % axis.size()];
      int first, last;
      range.Find(lo, hi, first, last);
      int exactFirst = static_cast<int>(axis.size()), exactLast = -1;
      for (int i = 0; i < static_cast<int>(axis.size()); ++i)
        if (axis[i] >= lo && axis[i] <= hi) {
          exactFirst = std::min(exactFirst, i);
          exactLast = std::max(exactLast, i);
        }
      SCOPED_TRACE("axis " + std::to_string(a) + " [" + std::to_string(lo) + ", " +
                   std::to_string(hi) + "]");
      if (exactLast < 0) continue;  // nothing to cover
      ASSERT_LE(first, exactFirst);
      ASSERT_GE(last, exactLast);
      ASSERT_GE(first, exactFirst - 2);
      ASSERT_LE(last, exactLast + 2);
    }
    int first, last;
    range.Find(1.0, std::numeric_limits<double>::quiet_NaN(), first, last);
    EXPECT_GT(first, last);
  }
}

}  // namespace
