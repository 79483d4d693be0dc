// Site values by corner interpolation, and the site files.
#include "site_output.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

#include "core/QvError.h"
#include "qvwpmf2.h"

// Corner records of the latest site_value call; after a call with n corners only the first n
// entries belong to that centre.
double gv_x[8];
double gv_y[8];
double gv_z[8];
double gv_pmf[8];
double gv_d[8];

namespace {

const std::vector<double>& grid_axis(const ProbeGrid& grid, int a) {
  return a == 0 ? grid.xs : (a == 1 ? grid.ys : grid.zs);
}

// The sizes a product of per-axis counts of 1 or 2 can take.
bool corner_count_ok(std::size_t n) { return n == 1 || n == 2 || n == 4 || n == 8; }

// Indices of axis coordinates strictly within the half-width of c.
std::vector<int> axis_within(const std::vector<double>& axis, double c) {
  // The test is strict: on an axis 0.0, 0.5, 1.0 the centre 0.5 matches only 0.5, while 0.25
  // matches 0.0 and 0.5.
  std::vector<int> out;
  for (std::size_t i = 0; i < axis.size(); ++i)
    if (std::fabs(axis[i] - c) < kCornerHalfWidth) out.push_back(static_cast<int>(i));
  return out;
}

// The kept coordinates of an axis whose count is not 1 or 2 (see header).
std::vector<int> axis_nearest(const std::vector<double>& axis, double c) {
  std::vector<int> within = axis_within(axis, c);
  // Counts of 1 or 2 are kept unchanged, so the fallback below handles only 0 or 3 and more.
  if (within.size() == 1 || within.size() == 2) return within;
  // A coordinate equal to the centre wins alone, giving a single layer on this axis.
  for (int i : within)
    if (axis[i] == c) return {i};
  std::vector<int> pool = within;
  std::size_t keep = 2;
  // With nothing in reach the whole axis competes and only the nearest is kept: a centre at 7.3 on
  // an axis ending at 5.0 keeps 5.0.
  if (pool.empty()) {
    for (std::size_t i = 0; i < axis.size(); ++i) pool.push_back(static_cast<int>(i));
    keep = 1;
  }
  // pool is in ascending index order, so the stable sort leaves equal distances with the lower
  // index first.
  std::stable_sort(pool.begin(), pool.end(), [&](int a, int b) {
    return std::fabs(axis[a] - c) < std::fabs(axis[b] - c);
  });
  pool.resize(std::min(keep, pool.size()));
  // Back to index order, so the product lists points in the same order as a direct match would.
  std::sort(pool.begin(), pool.end());
  return pool;
}

// Point numbers of the product of per-axis index lists, in point order.
std::vector<int> product_points(const ProbeGrid& grid, const std::vector<int> (&axes)[3]) {
  std::vector<int> points;
  for (int i : axes[0])
    for (int j : axes[1])
      for (int k : axes[2]) points.push_back(static_cast<int>(grid.Index(i, j, k)));
  return points;
}

std::vector<int> reduced_corners(const ProbeGrid& grid, const double c[3]) {
  std::vector<int> axes[3];
  for (int a = 0; a < 3; ++a) axes[a] = axis_nearest(grid_axis(grid, a), c[a]);
  return product_points(grid, axes);
}

constexpr int kFieldWidth = 8;

// v right-aligned in exactly 8 columns (see the header); `narrowed` tells
// whether it lost decimals to fit.
std::string field8(double v, bool& narrowed) {
  // One stream per thread, made once: a stream per field would cost more
  // than the formatting on runs with many sites.
  static thread_local std::ostringstream os = [] {
    std::ostringstream made;
    made.imbue(std::locale::classic());
    return made;
  }();
  // Clears the buffer and sets both notation and precision on each try, so nothing from an earlier
  // field carries over; setw is applied each time because it lasts for one insertion, and the text
  // fits when the padding added nothing past 8 columns.
  const auto fits = [&](std::ios_base::fmtflags notation, int decimals) {
    os.str(std::string());
    os.setf(notation, std::ios_base::floatfield);
    os << std::setprecision(decimals) << std::setw(kFieldWidth) << v;
    return os.str().size() <= static_cast<std::size_t>(kFieldWidth);
  };
  narrowed = false;
  // 12345.678 needs 9 columns with 3 decimals, so the loop below writes 12345.68 and marks it
  // narrowed.
  if (fits(std::ios_base::fixed, 3)) return os.str();
  narrowed = true;
  for (int d = 2; d >= 0; --d)
    if (fits(std::ios_base::fixed, d)) return os.str();
  // Every finite double fits with no decimal in the mantissa ("-1e+308").
  for (int d = 2; d >= 0; --d)
    if (fits(std::ios_base::scientific, d)) break;
  // The break keeps the first scientific text that fit in the stream.
  return os.str();
}

// Appends the field of one value of cluster k to the line, with a warning
// from `writer` when the value had to lose decimals.
void put_field(std::ostream& line, double v, const char* writer, std::size_t k,
               const char* field) {
  bool narrowed = false;
  const std::string text = field8(v, narrowed);
  line << text;
  if (!narrowed) return;
  // The warning quotes the value without its left padding.
  std::string trimmed = text;
  trimmed.erase(0, trimmed.find_first_not_of(' '));
  gErrorLog.Throw(writer,
                  "Cluster " + std::to_string(k + 1) + ": " + field +
                      " is wider than its 8 columns with 3 decimals; written as \"" + trimmed +
                      "\".",
                  qvWarning);
}

// The classic locale keeps integer fields such as the atom serial free of grouping separators.
std::ostringstream line_stream() {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  return os;
}

void put_centre(std::ostream& line, const Clusters& clusters, std::size_t k, const char* writer) {
  put_field(line, clusters.cx[k], writer, k, "x");
  put_field(line, clusters.cy[k], writer, k, "y");
  put_field(line, clusters.cz[k], writer, k, "z");
}

}  // namespace

// kPlain tests every grid point against the box; the other engine matches each axis on its own and
// combines them, reading only the three axis lists.
std::vector<int> corner_points(const ProbeGrid& grid, const double c[3], Engine engine) {
  std::vector<int> points;
  if (engine == Engine::kPlain) {
    for (std::size_t p = 0; p < grid.size(); ++p)
      if (std::fabs(grid.gx[p] - c[0]) < kCornerHalfWidth &&
          std::fabs(grid.gy[p] - c[1]) < kCornerHalfWidth &&
          std::fabs(grid.gz[p] - c[2]) < kCornerHalfWidth)
        points.push_back(static_cast<int>(p));
  } else {
    std::vector<int> axes[3];
    for (int a = 0; a < 3; ++a) axes[a] = axis_within(grid_axis(grid, a), c[a]);
    points = product_points(grid, axes);
  }
  // Both engines fall back to the per-axis reduction when the match is not 1, 2, 4 or 8 points.
  if (!corner_count_ok(points.size())) points = reduced_corners(grid, c);
  return points;
}

double site_value(const ProbeGrid& grid, const double c[3], Engine engine) {
  const std::vector<int> points = corner_points(grid, c, engine);
  const int n = static_cast<int>(points.size());
  if (!corner_count_ok(points.size())) return 0.0;  // only an empty grid
  for (int t = 0; t < n; ++t) {
    const int q = points[t];
    gv_x[t] = grid.gx[q];
    gv_y[t] = grid.gy[q];
    gv_z[t] = grid.gz[q];
    gv_pmf[t] = grid.score[q];
    gv_d[t] = probe_distance(grid.gx[q], grid.gy[q], grid.gz[q], c[0], c[1], c[2]);
  }
  // The interpolation cases below read the corners in the order sort_vetex leaves them.
  sort_vetex(gv_x, gv_y, gv_z, gv_pmf, gv_d, n);
  const double h = kCornerCellEdge;
  const double* u = gv_pmf;
  switch (n) {
    case 1:
      return u[0];
    case 2:
      // Two corners differ along one axis only: shared x and y mean the step is in z, shared x and
      // z mean y, otherwise x.
      if (gv_x[0] == gv_x[1] && gv_y[0] == gv_y[1]) return intpol_f(u[0], u[1], h, c[2] - gv_z[0]);
      if (gv_x[0] == gv_x[1] && gv_z[0] == gv_z[1]) return intpol_f(u[0], u[1], h, c[1] - gv_y[0]);
      return intpol_f(u[0], u[1], h, c[0] - gv_x[0]);
    case 4: {
      auto all_equal = [](const double* v) { return v[0] == v[1] && v[1] == v[2] && v[2] == v[3]; };
      // Four corners form a face: equal x puts it in the y-z plane, interpolated along y and then
      // z; otherwise along x first, then along z when y is shared, else along y.
      if (all_equal(gv_x)) {
        const double a = intpol_f(u[0], u[2], h, c[1] - gv_y[0]);
        const double b = intpol_f(u[1], u[3], h, c[1] - gv_y[0]);
        return intpol_f(a, b, h, c[2] - gv_z[0]);
      }
      const double a = intpol_f(u[0], u[2], h, c[0] - gv_x[0]);
      const double b = intpol_f(u[1], u[3], h, c[0] - gv_x[0]);
      if (all_equal(gv_y)) return intpol_f(a, b, h, c[2] - gv_z[0]);
      return intpol_f(a, b, h, c[1] - gv_y[0]);
    }
    default:
      // Eight corners, a full cell.
      return get_pmf(gv_x, gv_y, gv_z, gv_pmf, c[0], c[1], c[2], h);
  }
}

std::vector<double> site_values(const ProbeGrid& grid, const Clusters& clusters, Engine engine) {
  std::vector<double> values;
  values.reserve(clusters.size());
  for (std::size_t k = 0; k < clusters.size(); ++k) {
    const double c[3] = {clusters.cx[k], clusters.cy[k], clusters.cz[k]};
    values.push_back(site_value(grid, c, engine));
  }
  return values;
}

void write_sites_pdb(std::ostream& out, const Clusters& clusters) {
  out << "REMARK   PREDICTED WATER SITE\n";
  for (std::size_t k = 0; k < clusters.size(); ++k) {
    const int number = static_cast<int>(k) + 1;
    std::ostringstream line = line_stream();
    // Serial and residue number are both k + 1; the centre then fills columns 31-54.
    line << "ATOM  " << std::setw(5) << number << "  O   HOH   " << std::setw(3) << number
         << "    ";
    put_centre(line, clusters, k, "write_sites_pdb");
    line << "  1.00  0.00" << "          O\n";
    out << line.str();
  }
}

void write_sites_log(std::ostream& out, const Clusters& clusters,
                     const std::vector<double>& values) {
  for (std::size_t k = 0; k < clusters.size(); ++k) {
    std::ostringstream line = line_stream();
    line << "Cluster " << std::setw(3) << k + 1 << "  ";
    put_centre(line, clusters, k, "write_sites_log");
    // Cluster k is numbered k + 1 in the log and in its warnings.
    put_field(line, k < values.size() ? values[k] : 0.0, "write_sites_log", k, "site value");
    line << '\n';
    out << line.str();
  }
}
