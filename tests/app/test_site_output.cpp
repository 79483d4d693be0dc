// Site values interpolated at cluster centres, and the site files.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "site_output.h"
#include "support/LogCapture.h"

namespace {

const Engine kEngines[] = {Engine::kPlain, Engine::kFast};
const char* EngineName(Engine e) { return e == Engine::kPlain ? "plain" : "fast"; }

// A 4 x 4 x 4 grid from 1.5 down to 0 on every axis, scored by a linear
// field, which every corner rule reproduces.
double Field(double x, double y, double z) { return 1.0 + 2.0 * x - 4.0 * y + 8.0 * z; }

ProbeGrid LinearGrid() {
  ProbeGrid grid;
  grid.xs = grid.ys = grid.zs = {1.5, 1.0, 0.5, 0.0};
  fill_grid_points(grid);
  for (std::size_t p = 0; p < grid.size(); ++p)
    grid.score[p] = Field(grid.gx[p], grid.gy[p], grid.gz[p]);
  return grid;
}

TEST(SiteValue, CornerRulesByNumberOfCorners) {
  const ProbeGrid grid = LinearGrid();
  struct Case {
    const char* what;
    double c[3];
    std::size_t corners;
  } cases[] = {
      {"on a grid point: its score", {1.0, 0.5, 0.5}, 1},
      {"between two points along z", {1.0, 0.5, 0.25}, 2},
      {"between two points along y", {1.0, 0.75, 0.5}, 2},
      {"between two points along x", {0.625, 0.5, 0.5}, 2},
      {"in a face, x shared", {1.0, 0.75, 0.125}, 4},
      {"in a face, y shared", {0.25, 1.0, 0.375}, 4},
      {"in a face, z shared", {0.25, 0.875, 1.5}, 4},
      {"inside a cell: trilinear", {0.3, 0.7, 1.1}, 8}};
  for (Engine e : kEngines)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(EngineName(e)) + ": " + c.what);
      EXPECT_EQ(corner_points(grid, c.c, e).size(), c.corners);
      EXPECT_DOUBLE_EQ(site_value(grid, c.c, e), Field(c.c[0], c.c[1], c.c[2]));
    }
}

TEST(SiteValue, CornerArraysHoldTheSortedCorners) {
  const ProbeGrid grid = LinearGrid();
  const double c[3] = {0.25, 0.75, 1.25};
  site_value(grid, c, Engine::kFast);
  // Ascending by x, then y, then z; the distance column moved along.
  for (int t = 0; t < 8; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(gv_x[t], 0.5 * (t >> 2));
    EXPECT_EQ(gv_y[t], 0.5 + 0.5 * ((t >> 1) & 1));
    EXPECT_EQ(gv_z[t], 1.0 + 0.5 * (t & 1));
    EXPECT_EQ(gv_pmf[t], Field(gv_x[t], gv_y[t], gv_z[t]));
    EXPECT_DOUBLE_EQ(gv_d[t] * gv_d[t], (gv_x[t] - 0.25) * (gv_x[t] - 0.25) +
                                            (gv_y[t] - 0.75) * (gv_y[t] - 0.75) +
                                            (gv_z[t] - 1.25) * (gv_z[t] - 1.25));
  }
}

TEST(SiteValue, AxisWithThreeCoordinatesKeepsTheNearestOnes) {
  // Axis coordinates closer than 0.5 apart give 3 values within 0.5 of a
  // centre. Rule: the coordinate equal to the centre's alone if there is
  // one, else the two nearest.
  ProbeGrid grid;
  grid.xs = {1.2, 0.8, 0.4, 0.0};  // 0.4 apart
  grid.ys = {0.0};
  grid.zs = {0.5, 0.0};
  fill_grid_points(grid);
  for (std::size_t p = 0; p < grid.size(); ++p) grid.score[p] = 10.0 * grid.gx[p] + grid.gz[p];
  for (Engine e : kEngines) {
    SCOPED_TRACE(EngineName(e));
    // x = 0.8 sees 1.2, 0.8 and 0.4: keep 0.8; z = 0.25 sees 0.5 and 0:
    // two corners along z.
    const double onX[3] = {0.8, 0.0, 0.25};
    EXPECT_EQ(corner_points(grid, onX, e).size(), 2u);
    EXPECT_DOUBLE_EQ(site_value(grid, onX, e), 8.25);
    // x = 0.6 sees 0.8 and 0.4 only: the ordinary 4-corner rule.
    const double mid[3] = {0.6, 0.0, 0.25};
    EXPECT_EQ(corner_points(grid, mid, e).size(), 4u);
    // x = 0.75 sees 1.2 (0.45), 0.8 (0.05), 0.4 (0.35): keep 0.8 and 0.4;
    // the x-z face rule interpolates from x0 = 0.4 over the cell edge 0.5.
    const double three[3] = {0.75, 0.0, 0.0};
    const std::vector<int> corners = corner_points(grid, three, e);
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_EQ(grid.gx[corners[0]], 0.8);
    EXPECT_EQ(grid.gx[corners[1]], 0.4);
    // intpol_f(4, 8, 0.5, 0.35) = 4 + 4 * 0.7 (hand count)
    EXPECT_DOUBLE_EQ(site_value(grid, three, e), 6.8);
  }
}

TEST(SiteValue, CentreOffTheGridUsesTheNearestCoordinate) {
  // Cannot arise from clustering (centres are means of grid points); the
  // rule still gives one value: the nearest coordinate on the empty axis.
  ProbeGrid grid;
  grid.xs = {1.0, 0.5};
  grid.ys = {0.0};
  grid.zs = {0.0};
  fill_grid_points(grid);
  grid.score = {3.0, 5.0};
  for (Engine e : kEngines) {
    const double far[3] = {7.0, 0.0, 0.0};
    EXPECT_EQ(site_value(grid, far, e), 3.0);
  }
  ProbeGrid empty;
  const double c[3] = {0, 0, 0};
  EXPECT_EQ(site_value(empty, c, Engine::kFast), 0.0);
}

Clusters Centres(const std::vector<std::array<double, 3>>& where) {
  Clusters c;
  for (const auto& w : where) {
    c.cx.push_back(w[0]);
    c.cy.push_back(w[1]);
    c.cz.push_back(w[2]);
  }
  return c;
}

// The warning for a value that lost decimals to fit its 8 columns.
std::string NarrowedWarning(const char* writer, int cluster, const char* field,
                            const char* written) {
  return qvtest::WarningBlock(writer, "Cluster " + std::to_string(cluster) + ": " + field +
                                          " is wider than its 8 columns with 3 decimals; "
                                          "written as \"" + written + "\".");
}

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(WriteSitesPdb, RemarkAndAtomLines) {
  // Columns by hand: 1-6 ATOM, 7-11 serial, 14 O, 18-20 HOH, 24-26 residue
  // number, 31-38 / 39-46 / 47-54 x y z, 55-60 occupancy, 61-66 B, 77 O.
  // A value too wide for 3 decimals keeps its 8 columns with fewer decimals,
  // then in exponent notation, and is warned about.
  struct Row {
    std::array<double, 3> centre;
    const char* line;
    std::vector<std::array<const char*, 2>> narrowed;  // field, written text
  };
  const Row rows[] = {
      {{1.0, -2.5, 10.25},
       "ATOM      1  O   HOH     1       1.000  -2.500  10.250  1.00  0.00          O",
       {}},
      {{-12.3456, 0.0004, -0.0004},
       "ATOM      2  O   HOH     2     -12.346   0.000  -0.000  1.00  0.00          O",
       {}},
      {{9999.999, -999.999, 0.0},
       "ATOM      3  O   HOH     3    9999.999-999.999   0.000  1.00  0.00          O",
       {}},
      {{10000.0, -1000.0, 12345.678},
       "ATOM      4  O   HOH     4    10000.00-1000.0012345.68  1.00  0.00          O",
       {{"x", "10000.00"}, {"y", "-1000.00"}, {"z", "12345.68"}}},
      {{123456.7, -12345.67, 99999999.0},
       "ATOM      5  O   HOH     5    123456.7-12345.799999999  1.00  0.00          O",
       {{"x", "123456.7"}, {"y", "-12345.7"}, {"z", "99999999"}}},
      {{1e8, -1e7, 1.5e300},
       "ATOM      6  O   HOH     6    1.00e+08-1.0e+071.5e+300  1.00  0.00          O",
       {{"x", "1.00e+08"}, {"y", "-1.0e+07"}, {"z", "1.5e+300"}}},
      {{kNan, kInf, -kInf},
       "ATOM      7  O   HOH     7         nan     inf    -inf  1.00  0.00          O",
       {}},
  };
  std::vector<std::array<double, 3>> where;
  std::string expected = "REMARK   PREDICTED WATER SITE\n";
  std::string warnings;
  for (const Row& r : rows) {
    where.push_back(r.centre);
    expected += std::string(r.line) + "\n";
    for (const auto& n : r.narrowed)
      warnings += NarrowedWarning("write_sites_pdb", static_cast<int>(where.size()), n[0], n[1]);
  }
  std::ostringstream out;
  qvtest::LogCapture log;
  write_sites_pdb(out, Centres(where));
  EXPECT_EQ(out.str(), expected);
  EXPECT_EQ(log.str(), warnings);
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.size(), 77u);
    EXPECT_EQ(line.substr(13, 1), "O");
    EXPECT_EQ(line.substr(17, 3), "HOH");
    EXPECT_EQ(line.substr(54, 12), "  1.00  0.00");
    EXPECT_EQ(line.substr(76, 1), "O");
  }
}

TEST(WriteSitesPdb, Cluster1000WidensItsLine) {
  std::vector<std::array<double, 3>> where(1000, {0.5, 0.5, 0.5});
  std::ostringstream out;
  write_sites_pdb(out, Centres(where));
  std::istringstream lines(out.str());
  std::string line, last;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    last = line;
  }
  EXPECT_EQ(count, 1001);
  // The four-digit residue number pushes the rest one column right.
  EXPECT_EQ(last,
            "ATOM   1000  O   HOH   1000       0.500   0.500   0.500  1.00  0.00          O");
  EXPECT_EQ(last.size(), 78u);
}

TEST(WriteSitesPdb, NoClustersLeavesTheRemarkAlone) {
  std::ostringstream pdb, log;
  write_sites_pdb(pdb, Clusters());
  write_sites_log(log, Clusters(), {});
  EXPECT_EQ(pdb.str(), "REMARK   PREDICTED WATER SITE\n");
  EXPECT_EQ(log.str(), "");
}

TEST(WriteSitesLog, OneLinePerCentre) {
  // Fields of 8 columns from column 14 on, as in the site file; a centre
  // past the end of the values (cluster 1000 here) gets 0.000.
  struct Row {
    std::array<double, 3> centre;
    double value;
    const char* line;
    std::vector<std::array<const char*, 2>> narrowed;  // field, written text
  };
  const Row rows[] = {
      {{-1.25, 22.5, 3.0}, -1.5, "Cluster   1    -1.250  22.500   3.000  -1.500", {}},
      {{10000.0, -1000.0, 0.5}, 12345.678, "Cluster   2  10000.00-1000.00   0.50012345.68",
       {{"x", "10000.00"}, {"y", "-1000.00"}, {"site value", "12345.68"}}},
      {{1.0, 2.0, 3.0}, -1e9, "Cluster   3     1.000   2.000   3.000-1.0e+09",
       {{"site value", "-1.0e+09"}}},
      {{1.0, 2.0, 3.0}, kNan, "Cluster   4     1.000   2.000   3.000     nan", {}},
      {{1.0, 2.0, 3.0}, kInf, "Cluster   5     1.000   2.000   3.000     inf", {}},
      {{1.0, 2.0, 3.0}, -kInf, "Cluster   6     1.000   2.000   3.000    -inf", {}},
  };
  std::vector<std::array<double, 3>> where(1000, {1.0, 2.0, 3.0});
  std::vector<double> values(999, -1.5);
  std::string warnings;
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    where[k] = rows[k].centre;
    values[k] = rows[k].value;
    for (const auto& n : rows[k].narrowed)
      warnings += NarrowedWarning("write_sites_log", static_cast<int>(k) + 1, n[0], n[1]);
  }
  std::ostringstream out;
  qvtest::LogCapture log;
  write_sites_log(out, Centres(where), values);
  EXPECT_EQ(log.str(), warnings);
  std::istringstream lines(out.str());
  std::string line, last;
  for (const Row& r : rows) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, r.line);
  }
  while (std::getline(lines, line)) last = line;
  EXPECT_EQ(last, "Cluster 1000     1.000   2.000   3.000   0.000");
}

}  // namespace
