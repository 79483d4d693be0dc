// Plain and fast scoring of the probe grid.
#include "grid_scoring.h"

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "mol_atoms.h"

namespace {

// Relative and absolute widening of the search reach: a distance computed
// as <= dmax may belong to a per-axis separation a few ulps above dmax.
constexpr double kReachSlack = 1e-9;

// Distances and bin quotients from an atom to the points of one row:
// r[t] = sqrt(dxy + dz * dz) with dz = az - zs[t] (probe_distance's
// operations, with dxy = dx * dx + dy * dy summed first as there), and
// q[t] = (r[t] - dmin) / 0.1 (PmfLookup::Quotient). Two points at a time
// where SSE2 is there: its operations round exactly as the scalar ones.
void row_distances(const double* zs, int n, double az, double dxy, double dmin, double* r,
                   double* q) {
  int t = 0;
#if defined(__SSE2__)
  const __m128d vaz = _mm_set1_pd(az), vdxy = _mm_set1_pd(dxy), vdmin = _mm_set1_pd(dmin);
  const __m128d vwidth = _mm_set1_pd(kPmfBinWidth);
  for (; t + 1 < n; t += 2) {
    const __m128d dz = _mm_sub_pd(vaz, _mm_loadu_pd(zs + t));
    const __m128d rr = _mm_sqrt_pd(_mm_add_pd(vdxy, _mm_mul_pd(dz, dz)));
    _mm_storeu_pd(r + t, rr);
    _mm_storeu_pd(q + t, _mm_div_pd(_mm_sub_pd(rr, vdmin), vwidth));
  }
#endif
  for (; t < n; ++t) {
    const double dz = az - zs[t];
    r[t] = std::sqrt(dxy + dz * dz);
    q[t] = (r[t] - dmin) / kPmfBinWidth;
  }
}

// The terms of one atom of known class block along a row of points. Kept
// out of line with its own copy of the table view, so that the loop runs in
// registers.
[[gnu::noinline]] void add_row_terms(double* row, const double* r, const double* q, int n,
                                     PmfLookup lookup, std::int64_t block) {
  for (int t = 0; t < n; ++t) add_pair_term(row[t], r[t], q[t], lookup, [block] { return block; });
}

// The same for an ordinary table (dmin <= dmax, both finite, fewer than
// 2^31 bins), with the distances computed on the way as row_distances does.
// Then r <= dmax makes r finite and q = (r - dmin) / 0.1 at most
// (dmax - dmin) / 0.1, a nonnegative quotient below 2^31 once r >= dmin, so
// add_pair_term's remaining tests reduce to the entry's position in the
// class block: the same terms with fewer tests. A NaN r fails "r <= dmax"
// and adds nothing, as it does there.
struct OrdinaryRow {
  double dmin, dmax;
  const double* blockValues;  // the atom's class block
  std::int64_t count;         // entries from there to the table's end
  void Add(double& sum, double r, double q) const {
    if (!(r <= dmax)) return;
    if (r < dmin) {
      sum += kPmfClashPenalty;
      return;
    }
    const std::int64_t bin = static_cast<std::int64_t>(q);
    if (bin < count) sum += blockValues[bin];
  }
};

[[gnu::noinline]] void add_row_ordinary(double* row, const double* zs, int n, double az,
                                        double dxy, const OrdinaryRow& table) {
  const OrdinaryRow t = table;
  int k = 0;
#if defined(__SSE2__)
  const __m128d vaz = _mm_set1_pd(az), vdxy = _mm_set1_pd(dxy), vdmin = _mm_set1_pd(t.dmin);
  const __m128d vwidth = _mm_set1_pd(kPmfBinWidth);
  for (; k + 1 < n; k += 2) {
    const __m128d dz = _mm_sub_pd(vaz, _mm_loadu_pd(zs + k));
    const __m128d rr = _mm_sqrt_pd(_mm_add_pd(vdxy, _mm_mul_pd(dz, dz)));
    const __m128d qq = _mm_div_pd(_mm_sub_pd(rr, vdmin), vwidth);
    t.Add(row[k], _mm_cvtsd_f64(rr), _mm_cvtsd_f64(qq));
    t.Add(row[k + 1], _mm_cvtsd_f64(_mm_unpackhi_pd(rr, rr)),
          _mm_cvtsd_f64(_mm_unpackhi_pd(qq, qq)));
  }
#endif
  for (; k < n; ++k) {
    const double dz = az - zs[k];
    const double r = std::sqrt(dxy + dz * dz);
    t.Add(row[k], r, (r - t.dmin) / kPmfBinWidth);
  }
}

void score_plain(ProbeGrid& grid, QvMol& mol, const PmfTable& table, bool protein) {
  for (std::size_t p = 0; p < grid.size(); ++p) {
    grid.score[p] += protein ? pmf_pro(mol, grid.gx[p], grid.gy[p], grid.gz[p], table.values,
                                       table.dmin, table.dmax)
                             : pmf_lig(mol, grid.gx[p], grid.gy[p], grid.gz[p], table.values,
                                       table.dmin, table.dmax);
  }
}

}  // namespace

ScoreMode score_mode(const std::string& mode) {
  if (mode == "apo") return ScoreMode::kApo;
  if (mode == "holo") return ScoreMode::kHolo;
  if (mode == "both") return ScoreMode::kBoth;
  return ScoreMode::kNone;
}

ScoringAtoms::ScoringAtoms(QvMol& mol, Classifier classifier) : classifier_(classifier) {
  for_each_atom(mol, [&](QvAtom& atom) {
    if (atom.IsHydrogen()) return;  // hydrogens never contribute
    atoms_.push_back(&atom);
    x_.push_back(atom.GetX());
    y_.push_back(atom.GetY());
    z_.push_back(atom.GetZ());
  });
  cls_.assign(atoms_.size(), -1);
}

int ScoringAtoms::Classify(QvAtom& atom) const {
  return classifier_ == Classifier::kProtein ? get_type(atom.GetResName(), atom.GetName())
                                             : get_type2(atom.GetType());
}

void score_points_fast(ProbeGrid& grid, ScoringAtoms& atoms, const PmfTable& table) {
  const PmfLookup lookup(table.values, table.dmin, table.dmax);
  // Only atoms with r <= dmax add anything; with dmax below 0 none can.
  // A NaN dmax keeps every atom (its "r > dmax" test never holds).
  if (table.dmax < 0.0 || atoms.size() == 0 || grid.size() == 0) return;
  const double reach = std::isnan(table.dmax)
                           ? HUGE_VAL
                           : table.dmax + table.dmax * kReachSlack + kReachSlack;
  const double reach2 = reach * reach;

  // Each atom, in ascending order, adds its term to every lattice point
  // within reach: a point's terms then arrive in atom order, starting from
  // 0, exactly as the plain sum over all atoms builds them (atoms beyond
  // dmax add nothing there either).
  const bool ordinary = std::isfinite(table.dmin) && std::isfinite(table.dmax) &&
                        table.dmin <= table.dmax && lookup.nbins() < 2147483648.0;
  const std::int64_t tableSize = static_cast<std::int64_t>(table.values.size());
  std::vector<double> sum(grid.size(), 0.0);
  std::vector<double> rowDist, rowBins;  // distances and bin quotients of one row
  const AxisRange xr(grid.xs), yr(grid.ys), zr(grid.zs);
  for (std::size_t a = 0; a < atoms.size(); ++a) {
    const double ax = atoms.x()[a], ay = atoms.y()[a], az = atoms.z()[a];
    // Atoms with coordinates that are not finite have no finite distance
    // and never add anything.
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(az)) continue;
    // The class is looked up at the atom's first pair in the tabulated
    // range, as in the plain walk, and its block kept for the others.
    constexpr std::int64_t kUnknown = -2;
    std::int64_t block = kUnknown;
    const auto block_of = [&] {
      if (block == kUnknown) block = lookup.Block(atoms.ClassOf(static_cast<int>(a)));
      return block;
    };
    int i0, i1, j0, j1;
    xr.Find(ax - reach, ax + reach, i0, i1);
    yr.Find(ay - reach, ay + reach, j0, j1);
    for (int i = i0; i <= i1; ++i) {
      const double dx = ax - grid.xs[i];
      const double dx2 = dx * dx;
      if (!(dx2 <= reach2)) continue;
      for (int j = j0; j <= j1; ++j) {
        const double dy = ay - grid.ys[j];
        // Summed in probe_distance's order: (dx*dx + dy*dy) + dz*dz.
        const double dxy = dx2 + dy * dy;
        if (!(dxy <= reach2)) continue;
        const double w = std::sqrt(reach2 - dxy) + reach * kReachSlack + kReachSlack;
        int k0, k1;
        zr.Find(az - w, az + w, k0, k1);
        if (k0 > k1) continue;
        const int n = k1 - k0 + 1;
        if (rowDist.size() < static_cast<std::size_t>(n)) {
          rowDist.resize(n);
          rowBins.resize(n);
        }
        double* row = &sum[grid.Index(i, j, k0)];
        if (block != kUnknown && ordinary) {
          // A class without entries (block -1) still takes the clash penalty.
          const OrdinaryRow t = {table.dmin, table.dmax,
                                 table.values.data() + (block < 0 ? 0 : block),
                                 block < 0 ? 0 : tableSize - block};
          add_row_ordinary(row, grid.zs.data() + k0, n, az, dxy, t);
          continue;
        }
        double* r = rowDist.data();
        double* q = rowBins.data();
        row_distances(grid.zs.data() + k0, n, az, dxy, lookup.dmin(), r, q);
        if (block == kUnknown) {
          for (int t = 0; t < n; ++t) add_pair_term(row[t], r[t], q[t], lookup, block_of);
        } else {
          add_row_terms(row, r, q, n, lookup, block);
        }
      }
    }
  }
  for (std::size_t p = 0; p < grid.size(); ++p) grid.score[p] += sum[p];
}

void score_grid(ProbeGrid& grid, ScoreMode mode, QvMol& protein, QvMol& ligand,
                const PmfTable& proteinTable, const PmfTable& ligandTable, Engine engine) {
  if (mode == ScoreMode::kNone) return;
  if (mode == ScoreMode::kBoth) {
    // Each term is summed over its molecule and then added to the point, as
    // in the single modes.
    score_grid(grid, ScoreMode::kApo, protein, ligand, proteinTable, ligandTable, engine);
    score_grid(grid, ScoreMode::kHolo, protein, ligand, proteinTable, ligandTable, engine);
    return;
  }
  const bool apo = mode == ScoreMode::kApo;
  QvMol& mol = apo ? protein : ligand;
  const PmfTable& table = apo ? proteinTable : ligandTable;
  if (engine == Engine::kPlain) {
    score_plain(grid, mol, table, apo);
    return;
  }
  ScoringAtoms atoms(mol, apo ? ScoringAtoms::Classifier::kProtein
                              : ScoringAtoms::Classifier::kLigand);
  score_points_fast(grid, atoms, table);
}
