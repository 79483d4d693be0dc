// Probe grid construction, candidate selection and the grid listing.
#include "probe_grid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "number_format.h"

namespace {

// Per-axis bounds of the coordinates; the first value starts both.
void axis_bounds(const std::vector<double>& v, double& lo, double& hi) {
  // Needs at least one value; build_probe_grid returns early on an empty x and on y or z of
  // another size. A NaN first value leaves both bounds NaN, since every comparison with it is
  // false, and the caller turns that into kUndefined; a later NaN is skipped.
  lo = hi = v[0];
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i] < lo) lo = v[i];
    if (v[i] > hi) hi = v[i];
  }
}

}  // namespace

AxisRange::AxisRange(const std::vector<double>& axis)
    : axis_(axis.data()), n_(static_cast<int>(axis.size())) {
  // The loop below compares each coordinate with the very expression build_probe_grid fills axes
  // with, so its axes match bit for bit, while an axis built any other way takes the binary
  // search.
  uniform_ = n_ > 0 && std::fabs(axis[0]) + n_ * kGridSpacing < 1099511627776.0;  // 2^40
  for (int i = 0; i < n_ && uniform_; ++i)
    uniform_ = axis[i] == axis[0] + static_cast<double>(i) * -kGridSpacing;
}

void AxisRange::Search(double lo, double hi, int& first, int& last) const {
  // Coordinates fall, so the range starts at the first value at or below hi and ends one before
  // the first later value below lo. Example: axis 3, 2.5, 2, 1.5 with lo 2 and hi 2.7 gives first
  // 1, last 2; hi below every value gives first n, last n - 1.
  first = static_cast<int>(
      std::partition_point(axis_, axis_ + n_, [&](double v) { return v > hi; }) - axis_);
  last = static_cast<int>(
             std::partition_point(axis_ + first, axis_ + n_, [&](double v) { return v >= lo; }) -
             axis_) -
         1;
}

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
    // Example: margin 4 and a span of 3.7 give extent trunc(11.7) = 11, so 23 points from hi + 4
    // down to hi - 7; the truncation shortens only the low side.
    const double extent = std::trunc(2.0 * margin + (hi - lo));
    const double n = std::trunc(extent / kGridSpacing) + 1.0;
    start[a] = hi + margin;
    if (!std::isfinite(n) || !std::isfinite(start[a])) return GridStatus::kUndefined;
    count[a] = n < 1.0 ? 0.0 : n;
  }
  // Kept as a double so no integer overflows; an infinite product also fails the limit test below.
  const double total = count[0] * count[1] * count[2];
  if (points) *points = total;
  if (total == 0.0) return GridStatus::kOk;  // a negative margin can leave no point
  if (!(total <= kMaxGridPoints)) return GridStatus::kTooLarge;

  std::vector<double>* axes[3] = {&grid.xs, &grid.ys, &grid.zs};
  for (int a = 0; a < 3; ++a) {
    // Each count is at least 1 here and at most the 2^24 total, so the conversion is exact.
    const int n = static_cast<int>(count[a]);
    axes[a]->resize(n);
    for (int i = 0; i < n; ++i) (*axes[a])[i] = start[a] + static_cast<double>(i) * -kGridSpacing;
  }
  fill_grid_points(grid);
  return GridStatus::kOk;
}

void fill_grid_points(ProbeGrid& grid) {
  // Point order, x slowest and z fastest, matches ProbeGrid::Index; size() counts the zeroed
  // scores.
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
  // A score equal to cutoff or NaN, and any score when cutoff is NaN, is not selected.
  for (std::size_t p = 0; p < grid.size(); ++p)
    if (cutoff > grid.score[p]) candidates.push_back(static_cast<int>(p));
  return candidates;
}

std::vector<int> drop_near_points(const ProbeGrid& grid, const std::vector<int>& candidates,
                                  const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& z, double minDistance) {
  std::vector<int> kept;
  const double limit2 = minDistance * minDistance;
  // A candidate is dropped at the first atom strictly closer than minDistance; one exactly at that
  // distance is kept, and a NaN minDistance keeps every candidate.
  for (int p : candidates) {
    bool near = false;
    for (std::size_t a = 0; a < x.size() && !near; ++a) {
      const double dx = grid.gx[p] - x[a], dy = grid.gy[p] - y[a], dz = grid.gz[p] - z[a];
      near = dx * dx + dy * dy + dz * dz < limit2;
    }
    if (!near) kept.push_back(p);
  }
  return kept;
}

void write_grid_text(std::ostream& out, const ProbeGrid& grid) {
  // Point coordinates are copies of the axis coordinates, so each axis value
  // is formatted once, with the two blanks that precede it.
  const auto format_axis = [](const std::vector<double>& axis) {
    std::vector<std::string> text;
    for (double v : axis) {
      char buf[kGeneral6Max];
      text.push_back("  " + std::string(buf, format_general6(buf, v)));
    }
    return text;
  };
  const std::vector<std::string> xt = format_axis(grid.xs), yt = format_axis(grid.ys),
                                  zt = format_axis(grid.zs);
  // Lines gather in a buffer that is written out whenever it fills.
  constexpr std::size_t kFlushAt = 1 << 16;
  // The 256 spare bytes hold one whole line past kFlushAt (at most about 160 chars: 20 digits,
  // three axis texts, blanks, a 32-char score, a newline), since the fill is below kFlushAt
  // whenever a line starts.
  std::vector<char> buf(kFlushAt + 256);
  char* end = buf.data();
  const auto put = [&end](const std::string& s) {
    std::memcpy(end, s.data(), s.size());
    end += s.size();
  };
  std::size_t p = 0;
  // Loop order equals point order, so p stays equal to Index(i, j, k) and picks the matching
  // score.
  for (int i = 0; i < grid.nx(); ++i)
    for (int j = 0; j < grid.ny(); ++j)
      for (int k = 0; k < grid.nz(); ++k, ++p) {
        end = std::to_chars(end, end + 24, p).ptr;
        *end++ = ' ';
        end = std::copy(xt[i].begin() + 2, xt[i].end(), end);  // one blank after the number
        put(yt[j]);
        put(zt[k]);
        *end++ = ' ';
        *end++ = ' ';
        end = format_general6(end, grid.score[p]);
        *end++ = '\n';
        if (static_cast<std::size_t>(end - buf.data()) >= kFlushAt) {
          out.write(buf.data(), end - buf.data());
          end = buf.data();
        }
      }
  out.write(buf.data(), end - buf.data());
}
