// Probe grid construction, candidate selection and the grid listing.
#include "probe_grid.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Per-axis bounds of the coordinates; the first value starts both.
void axis_bounds(const std::vector<double>& v, double& lo, double& hi) {
  lo = hi = v[0];
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i] < lo) lo = v[i];
    if (v[i] > hi) hi = v[i];
  }
}

// Appends a number as the stream's default formatting writes it (general
// notation, 6 significant digits); to_chars is specified to match printf's
// "%.6g", which is what the stream uses.
void append_general(std::string& out, double v) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  out.append(buf, res.ptr);
}

}  // namespace

GridStatus build_probe_grid(const std::vector<double>& x, const std::vector<double>& y,
                            const std::vector<double>& z, double margin, ProbeGrid& grid,
                            double* points) {
  grid = ProbeGrid();
  if (points) *points = 0.0;
  if (x.empty() || y.size() != x.size() || z.size() != x.size()) return GridStatus::kNoHeavyAtom;

  const std::vector<double>* coords[3] = {&x, &y, &z};
  double start[3], count[3];
  for (int a = 0; a < 3; ++a) {
    double lo, hi;
    axis_bounds(*coords[a], lo, hi);
    const double extent = std::trunc(2.0 * margin + (hi - lo));
    const double n = std::trunc(extent / kGridSpacing) + 1.0;
    start[a] = hi + margin;
    if (!std::isfinite(n) || !std::isfinite(start[a])) return GridStatus::kUndefined;
    count[a] = n < 1.0 ? 0.0 : n;
  }
  const double total = count[0] * count[1] * count[2];
  if (points) *points = total;
  if (total == 0.0) return GridStatus::kOk;  // a negative margin can leave no point
  if (!(total <= kMaxGridPoints)) return GridStatus::kTooLarge;

  std::vector<double>* axes[3] = {&grid.xs, &grid.ys, &grid.zs};
  for (int a = 0; a < 3; ++a) {
    const int n = static_cast<int>(count[a]);
    axes[a]->resize(n);
    for (int i = 0; i < n; ++i) (*axes[a])[i] = start[a] + static_cast<double>(i) * -kGridSpacing;
  }
  fill_grid_points(grid);
  return GridStatus::kOk;
}

void fill_grid_points(ProbeGrid& grid) {
  const std::size_t n = grid.xs.size() * grid.ys.size() * grid.zs.size();
  grid.gx.clear();
  grid.gy.clear();
  grid.gz.clear();
  grid.gx.reserve(n);
  grid.gy.reserve(n);
  grid.gz.reserve(n);
  for (double x : grid.xs)
    for (double y : grid.ys)
      for (double z : grid.zs) {
        grid.gx.push_back(x);
        grid.gy.push_back(y);
        grid.gz.push_back(z);
      }
  grid.score.assign(n, 0.0);
}

std::vector<int> select_candidates(const ProbeGrid& grid, double cutoff) {
  std::vector<int> candidates;
  for (std::size_t p = 0; p < grid.size(); ++p)
    if (cutoff > grid.score[p]) candidates.push_back(static_cast<int>(p));
  return candidates;
}

void write_grid_text(std::ostream& out, const ProbeGrid& grid) {
  std::string line;
  for (std::size_t p = 0; p < grid.size(); ++p) {
    line = std::to_string(p);
    line += ' ';
    append_general(line, grid.gx[p]);
    line += "  ";
    append_general(line, grid.gy[p]);
    line += "  ";
    append_general(line, grid.gz[p]);
    line += "  ";
    append_general(line, grid.score[p]);
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
}
