// Mean-shift sweeps over the candidate list, with a plain and a fast
// representation of the list behind one sweep procedure.
#include "mean_shift.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>

#include "qvwpmf2.h"

namespace {

// ---- plain: the candidate list itself, scanned whole ----

class PlainCandidates {
 public:
  PlainCandidates(const ProbeGrid& grid, const std::vector<int>& candidates, double radius)
      : grid_(grid), list_(candidates), radius_(radius) {}

  std::size_t Count() const { return list_.size(); }
  int At(std::size_t i) const { return list_[i]; }
  // The plain procedure tries every seed, whatever the outcome.
  bool CanStillForm() const { return true; }

  // Candidates within radius of c (inclusive), in list order. (The grid
  // point c sits on, when a seed starts, is of no use to a whole scan.)
  void Neighbourhood(const double c[3], int /*onPoint*/, std::vector<int>& out) const {
    out.clear();
    for (int q : list_)
      if (probe_distance(grid_.gx[q], grid_.gy[q], grid_.gz[q], c[0], c[1], c[2]) <= radius_)
        out.push_back(q);
  }
  void Absorbed(const std::vector<int>&) {}
  // Drops every candidate with a positive label, keeping the order.
  void RemoveLabelled(const std::vector<int>& label) {
    list_.erase(std::remove_if(list_.begin(), list_.end(), [&](int q) { return label[q] > 0; }),
                list_.end());
  }

  // Number (from 1) of the first centre closer than radius to c; 0 if none.
  int FirstCentreWithin(const Clusters& clusters, const double c[3]) const {
    for (std::size_t k = 0; k < clusters.size(); ++k)
      if (probe_distance(clusters.cx[k], clusters.cy[k], clusters.cz[k], c[0], c[1], c[2]) <
          radius_)
        return static_cast<int>(k) + 1;
    return 0;
  }
  void CentreAdded(const Clusters&) {}

 private:
  const ProbeGrid& grid_;
  std::vector<int> list_;
  double radius_;
};

// ---- fast: membership per grid point, an order-statistic tree for
// "the i-th remaining candidate", lattice rows within the radius for
// neighbourhoods and a bucket hash for the centres ----

// Fenwick tree over 0/1 membership counts with k-th element search.
class OrderStatistic {
 public:
  explicit OrderStatistic(const std::vector<char>& member) : tree_(member.size() + 1, 0) {
    const std::size_t n = member.size();
    for (std::size_t i = 1; i <= n; ++i) {
      tree_[i] += member[i - 1];
      const std::size_t parent = i + (i & (~i + 1));
      if (parent <= n) tree_[parent] += tree_[i];
    }
    top_ = 1;
    while (top_ * 2 <= n) top_ *= 2;
  }
  void Remove(std::size_t p) {
    for (std::size_t i = p + 1; i < tree_.size(); i += i & (~i + 1)) --tree_[i];
  }
  // Position of the (k+1)-th member, k from 0 (k below the member count).
  std::size_t Kth(std::size_t k) const {
    std::size_t pos = 0;
    int rest = static_cast<int>(k) + 1;
    for (std::size_t step = top_; step > 0; step /= 2) {
      if (pos + step < tree_.size() && tree_[pos + step] < rest) {
        pos += step;
        rest -= tree_[pos];
      }
    }
    return pos;  // 1-based position pos + 1, i.e. 0-based pos
  }

 private:
  std::vector<int> tree_;
  std::size_t top_ = 1;
};

// Widening of lattice and bucket searches against rounding in the exact
// distance tests that follow.
constexpr double kSearchSlack = 1e-9;

class FastCandidates {
 public:
  FastCandidates(const ProbeGrid& grid, const std::vector<int>& candidates, double radius,
                 double minPoints)
      : grid_(grid),
        xr_(grid.xs),
        yr_(grid.ys),
        zr_(grid.zs),
        member_(grid.size(), 0),
        count_(candidates.size()),
        radius_(radius),
        minPoints_(minPoints) {
    for (int q : candidates) member_[q] = 1;
    order_ = std::make_unique<OrderStatistic>(member_);
    for (int a = 0; a < 3; ++a) {
      const std::vector<double>& axis = Axis(a);
      origin_[a] = axis.empty() ? 0.0 : axis.back();
    }
    BuildSphereRows(radius);
    radius2_ = radius >= 0.0 ? SquaredBound(radius) : -1.0;
  }

  std::size_t Count() const { return count_; }
  // A neighbourhood holds candidates only, so once fewer remain than a
  // cluster needs, every further seed is abandoned without a label: the
  // sweeps can end at once with the same result.
  bool CanStillForm() const { return !(static_cast<double>(count_) < minPoints_); }
  // The sweep asks for positions 0, 1, 2, ...: while nothing is removed the
  // next candidate is the next member in point order, found by a short
  // forward scan; after a removal the tree finds it.
  int At(std::size_t i) {
    if (atValid_ && i == atIndex_ + 1) {
      std::size_t p = atPoint_ + 1;
      while (!member_[p]) ++p;  // i < Count(): a member follows
      atPoint_ = p;
    } else {
      atPoint_ = order_->Kth(i);
    }
    atIndex_ = i;
    atValid_ = true;
    return static_cast<int>(atPoint_);
  }

  // The lattice points within radius lie in the rows (i, j) whose centre
  // distance leaves room, over the chord of each row; visited with i, j
  // and k ascending, which is ascending point number: the list order.
  void Neighbourhood(const double c[3], int onPoint, std::vector<int>& out) const {
    const double radius = radius_;
    out.clear();
    if (!(radius >= 0.0)) return;  // nothing lies within a negative radius
    if (!onRows_.empty()) {
      // On a grid point (a seed) or within half a spacing per axis of one.
      // When the rows cannot hold enough points the neighbourhood is too
      // small whatever it holds: it is left empty, abandoned all the same.
      if (onPoint >= 0) {
        if (!(static_cast<double>(onCapacity_) < minPoints_)) AroundPoint(c, onPoint, onRows_, out);
        return;
      }
      const int near = NearestPoint(c);
      if (near >= 0) {
        if (!(static_cast<double>(nearCapacity_) < minPoints_)) AroundPoint(c, near, nearRows_, out);
        return;
      }
    }
    const double reach = radius + radius * kSearchSlack + kSearchSlack;
    const double reach2 = reach * reach;
    int i0, i1, j0, j1;
    xr_.Find(c[0] - reach, c[0] + reach, i0, i1);
    yr_.Find(c[1] - reach, c[1] + reach, j0, j1);
    for (int i = i0; i <= i1; ++i) {
      const double dx = grid_.xs[i] - c[0];
      const double dx2 = dx * dx;
      if (!(dx2 <= reach2)) continue;
      for (int j = j0; j <= j1; ++j) {
        const double dy = grid_.ys[j] - c[1];
        const double dxy = dx2 + dy * dy;
        if (!(dxy <= reach2)) continue;
        const double w = std::sqrt(reach2 - dxy) + reach * kSearchSlack + kSearchSlack;
        int k0, k1;
        zr_.Find(c[2] - w, c[2] + w, k0, k1);
        if (k0 > k1) continue;
        RowMembers(i, j, k0, k1, dxy, c[2], out);
      }
    }
  }
  // Every labelled point is still a candidate until the next removal.
  void Absorbed(const std::vector<int>& points) {
    pending_.insert(pending_.end(), points.begin(), points.end());
  }
  void RemoveLabelled(const std::vector<int>& label) {
    for (int q : pending_) {
      if (member_[q] && label[q] > 0) {
        member_[q] = 0;
        order_->Remove(q);
        --count_;
        atValid_ = false;
      }
    }
    pending_.clear();
  }

  int FirstCentreWithin(const Clusters& clusters, const double c[3]) const {
    const double radius = radius_;
    if (!(radius > 0.0)) return 0;  // "closer than" a radius <= 0 never holds
    if (!std::isfinite(radius)) {
      for (std::size_t k = 0; k < clusters.size(); ++k)
        if (probe_distance(clusters.cx[k], clusters.cy[k], clusters.cz[k], c[0], c[1], c[2]) <
            radius)
          return static_cast<int>(k) + 1;
      return 0;
    }
    // A centre that is not finite is never closer than radius to anything.
    if (!finite3(c)) return 0;
    // Centres in the 27 buckets around c; the smallest number within radius.
    const double edge = BucketEdge(radius);
    std::int64_t key[3];
    Key(c, edge, key);
    int best = 0;
    for (std::int64_t di = -1; di <= 1; ++di)
      for (std::int64_t dj = -1; dj <= 1; ++dj)
        for (std::int64_t dk = -1; dk <= 1; ++dk) {
          const auto it = buckets_.find(Pack(key[0] + di, key[1] + dj, key[2] + dk));
          if (it == buckets_.end()) continue;
          for (int k : it->second) {  // ascending: the first hit is the bucket's best
            if (best && k + 1 >= best) break;
            if (probe_distance(clusters.cx[k], clusters.cy[k], clusters.cz[k], c[0], c[1],
                               c[2]) < radius) {
              best = k + 1;
              break;
            }
          }
        }
    return best;
  }
  void CentreAdded(const Clusters& clusters) {
    const double radius = radius_;
    if (!(radius > 0.0) || !std::isfinite(radius)) return;
    const std::size_t k = clusters.size() - 1;
    const double c[3] = {clusters.cx[k], clusters.cy[k], clusters.cz[k]};
    if (!finite3(c)) return;
    std::int64_t key[3];
    Key(c, BucketEdge(radius), key);
    buckets_[Pack(key[0], key[1], key[2])].push_back(static_cast<int>(k));
  }

 private:
  // Rows of lattice offsets (di, dj, dk from -m to m) around a grid point,
  // in ascending (di, dj) order. onRows_ hold every point within radius of
  // the grid point itself; nearRows_ every point within radius of anything
  // within half a spacing of it on each axis (at most sqrt(0.75) spacing
  // away). Built for the grid's own uniform axes when the radius spans at
  // most 16 spacings and coordinates are small enough (below 2^20) for a
  // margin of 1e-6 spacing to cover every rounding.
  struct SphereRow {
    int di, dj, m;
  };
  static std::vector<SphereRow> SphereRows(double spacings) {
    std::vector<SphereRow> rows;
    const int span = static_cast<int>(spacings);
    for (int di = -span; di <= span; ++di)
      for (int dj = -span; dj <= span; ++dj) {
        const double rest = spacings * spacings - di * di - dj * dj;
        if (rest >= 0.0) rows.push_back({di, dj, static_cast<int>(std::sqrt(rest))});
      }
    return rows;
  }
  void BuildSphereRows(double radius) {
    if (!(radius >= 0.0) || radius > 16 * kGridSpacing || grid_.size() == 0) return;
    if (!xr_.IsUniform() || !yr_.IsUniform() || !zr_.IsUniform()) return;
    for (int a = 0; a < 3; ++a) {
      const std::vector<double>& axis = Axis(a);
      if (!(std::fabs(axis.front()) < 1048576.0 && std::fabs(axis.back()) < 1048576.0)) return;
    }
    const double l = radius / kGridSpacing + 1e-6;  // in spacings, with the margin
    onRows_ = SphereRows(l);
    nearRows_ = SphereRows(l + 0.8660255);  // + sqrt(0.75)
    onCapacity_ = Capacity(onRows_);
    nearCapacity_ = Capacity(nearRows_);
  }
  static std::size_t Capacity(const std::vector<SphereRow>& rows) {
    std::size_t n = 0;
    for (const SphereRow& row : rows) n += static_cast<std::size_t>(2 * row.m + 1);
    return n;
  }
  // The grid point within half a spacing of c on every axis (ties to the
  // lower index), or -1 when c lies outside the grid by more than that.
  int NearestPoint(const double c[3]) const {
    int idx[3];
    for (int a = 0; a < 3; ++a) {
      const std::vector<double>& axis = Axis(a);
      const double f = (axis[0] - c[a]) / kGridSpacing;  // axis[i] = axis[0] - 0.5 i
      if (!(f >= -0.5 && f <= axis.size() - 0.5)) return -1;
      idx[a] = std::min(static_cast<int>(f + 0.5), static_cast<int>(axis.size()) - 1);
    }
    return static_cast<int>(grid_.Index(idx[0], idx[1], idx[2]));
  }
  // The neighbourhood of c by sphere rows around grid point `around`;
  // every point still passes the exact distance test.
  void AroundPoint(const double c[3], int around, const std::vector<SphereRow>& rows,
                   std::vector<int>& out) const {
    const int nx = grid_.nx(), ny = grid_.ny(), nz = grid_.nz();
    const int k0 = around % nz;
    const int j0 = around / nz % ny;
    const int i0 = around / nz / ny;
    for (const SphereRow& row : rows) {
      const int i = i0 + row.di, j = j0 + row.dj;
      if (i < 0 || i >= nx || j < 0 || j >= ny) continue;
      const double dx = grid_.xs[i] - c[0], dy = grid_.ys[j] - c[1];
      RowMembers(i, j, std::max(k0 - row.m, 0), std::min(k0 + row.m, nz - 1), dx * dx + dy * dy,
                 c[2], out);
    }
  }

  // Appends the candidates of row (i, j), k from k0 to k1, within radius of
  // the centre: dxy = dx * dx + dy * dy of the row, dz from the axis. The
  // points' coordinates are the axes' own values, so this is probe_distance
  // of the point and the centre, operation for operation.
  // Membership is about as often true as false, so the row is filtered
  // without branching on it; the distance test compares the squared
  // distance with radius2_, which decides exactly as the root would.
  void RowMembers(int i, int j, int k0, int k1, double dxy, double cz,
                  std::vector<int>& out) const {
    if (k0 > k1) return;
    const std::size_t base = out.size();
    out.resize(base + static_cast<std::size_t>(k1 - k0 + 1));
    int* dst = out.data() + base;
    std::size_t kept = 0;
    const std::size_t first = grid_.Index(i, j, k0);
    const char* member = member_.data() + first;
    const double* zs = grid_.zs.data() + k0;
    for (int t = 0; t <= k1 - k0; ++t) {
      const double dz = zs[t] - cz;
      const bool in = (member[t] != 0) & (dxy + dz * dz <= radius2_);
      dst[kept] = static_cast<int>(first) + t;
      kept += in;
    }
    out.resize(base + kept);
  }

  // The largest d2 with sqrt(d2) <= radius (radius >= 0): as the root is
  // correctly rounded and monotone, "sqrt(d2) <= radius" is "d2 <= bound".
  static double SquaredBound(double radius) {
    if (radius == HUGE_VAL) return HUGE_VAL;
    const double most = std::numeric_limits<double>::max();
    double t = std::min(radius * radius, most);
    while (t > 0.0 && std::sqrt(t) > radius) t = std::nextafter(t, 0.0);
    while (t < most && std::sqrt(std::nextafter(t, HUGE_VAL)) <= radius)
      t = std::nextafter(t, HUGE_VAL);
    return t;
  }

  const std::vector<double>& Axis(int a) const {
    return a == 0 ? grid_.xs : (a == 1 ? grid_.ys : grid_.zs);
  }
  // Buckets at least radius wide (a little more, so that two centres closer
  // than radius never land two buckets apart through rounding), and never
  // so narrow that bucket numbers of the grid's span leave the int range.
  static double BucketEdge(double radius) {
    return std::max(radius, kGridSpacing) * (1.0 + 1e-6);
  }
  void Key(const double c[3], double edge, std::int64_t key[3]) const {
    for (int a = 0; a < 3; ++a) {
      const double f = std::floor((c[a] - origin_[a]) / edge);
      key[a] = static_cast<std::int64_t>(std::clamp(f, -4.0, 1e15));
    }
  }
  static bool finite3(const double c[3]) {
    return std::isfinite(c[0]) && std::isfinite(c[1]) && std::isfinite(c[2]);
  }
  // 21 bits per axis; a very long grid axis may wrap two buckets onto one
  // key, which only merges their (ascending) lists: every entry is still
  // tested exactly.
  static std::uint64_t Pack(std::int64_t i, std::int64_t j, std::int64_t k) {
    const std::uint64_t m = (1u << 21) - 1;
    return ((static_cast<std::uint64_t>(i + 8) & m) << 42) |
           ((static_cast<std::uint64_t>(j + 8) & m) << 21) | (static_cast<std::uint64_t>(k + 8) & m);
  }

  const ProbeGrid& grid_;
  const AxisRange xr_, yr_, zr_;
  std::vector<char> member_;
  std::size_t count_;
  std::unique_ptr<OrderStatistic> order_;
  std::vector<int> pending_;
  // The last position asked for and its point, while no removal intervened.
  bool atValid_ = false;
  std::size_t atIndex_ = 0, atPoint_ = 0;
  double origin_[3] = {0.0, 0.0, 0.0};
  std::unordered_map<std::uint64_t, std::vector<int>> buckets_;
  std::vector<SphereRow> onRows_, nearRows_;
  std::size_t onCapacity_ = 0, nearCapacity_ = 0;  // lattice points the rows cover
  double radius_;
  double minPoints_;
  double radius2_ = -1.0;  // SquaredBound(radius_)
};

// The sweeps, shared by both representations of the candidate list.
//
// Termination: with N > 0 every step that goes on has a non-empty
// neighbourhood and moves the centre to its mean; the flat kernel's
// mean shift then strictly raises the matching Epanechnikov density by at
// least (neighbourhood size) * |s|^2, which is bounded, so steps with
// |s|^2 >= 0.02 cannot go on for ever; each sweep visits every position once
// and sweeps stop when one removes nothing.
template <class Candidates>
void run_sweeps(const ProbeGrid& grid, Candidates& cands, double minPoints, Clusters& out) {
  int next = 1;
  std::vector<int> nb;
  while (cands.Count() > 0 && cands.CanStillForm()) {
    const std::size_t before = cands.Count();
    for (std::size_t i = 0; i < cands.Count() && cands.CanStillForm(); ++i) {
      const int seed = cands.At(i);
      double c[3] = {grid.gx[seed], grid.gy[seed], grid.gz[seed]};
      for (int onPoint = seed;; onPoint = -1) {  // only the first centre is a grid point
        cands.Neighbourhood(c, onPoint, nb);
        if (static_cast<double>(nb.size()) < minPoints) break;  // seed abandoned
        double s[3] = {0.0, 0.0, 0.0};
        for (int q : nb) {
          s[0] += grid.gx[q] - c[0];
          s[1] += grid.gy[q] - c[1];
          s[2] += grid.gz[q] - c[2];
        }
        const double n = static_cast<double>(nb.size());
        for (double& v : s) v /= n;
        for (int q : nb) out.label[q] = next;
        cands.Absorbed(nb);
        if (s[0] * s[0] + s[1] * s[1] + s[2] * s[2] >= kShiftConverged2) {
          for (int a = 0; a < 3; ++a) c[a] += s[a];
          continue;
        }
        const int merged = cands.FirstCentreWithin(out, c);
        if (merged > 0) {
          for (int q : nb) out.label[q] = merged;
        } else {
          out.cx.push_back(c[0]);
          out.cy.push_back(c[1]);
          out.cz.push_back(c[2]);
          cands.CentreAdded(out);
          for (int q : nb) out.label[q] = next;
          ++next;
        }
        cands.RemoveLabelled(out.label);
        break;
      }
    }
    if (cands.Count() == before) break;
  }
}

}  // namespace

Clusters cluster_candidates(const ProbeGrid& grid, const std::vector<int>& candidates,
                            double radius, double minPoints, Engine engine) {
  Clusters out;
  out.label.assign(grid.size(), 0);
  if (engine == Engine::kPlain) {
    PlainCandidates cands(grid, candidates, radius);
    run_sweeps(grid, cands, minPoints, out);
  } else {
    FastCandidates cands(grid, candidates, radius, minPoints);
    run_sweeps(grid, cands, minPoints, out);
  }
  return out;
}
