// Site selection for the learned scorer.
#include "learned_sites.h"

#include <algorithm>
#include <numeric>

#include "cell_list.h"

std::vector<LearnedSite> select_learned_sites(
    const ScoredPoints& points, double floor,
    const std::function<bool(double, double, double)>& keep) {
  const std::size_t n = points.size();
  // Candidates below floor never seed a site, and stable_sort keeps tied probabilities in point
  // order.
  std::vector<int> order;
  for (std::size_t i = 0; i < n; ++i)
    if (points.p[i] >= floor) order.push_back(static_cast<int>(i));
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return points.p[a] > points.p[b]; });

  const CellList cells(points.x, points.y, points.z, kSuppressRadius);
  std::vector<unsigned char> suppressed(n, 0);
  std::vector<LearnedSite> picked;
  for (int i : order) {
    // The pick's own query also marks the pick itself, at distance 0.
    if (suppressed[i]) continue;
    cells.ForEachWithin(points.x[i], points.y[i], points.z[i], kSuppressRadius,
                        [&](int j, double) { suppressed[j] = 1; });
    LearnedSite site;
    site.x = points.x[i];
    site.y = points.y[i];
    site.z = points.z[i];
    site.p = points.p[i];
    // Probability-weighted mean of the candidates around the pick.
    double w = 0.0, sx = 0.0, sy = 0.0, sz = 0.0;
    // The cell list holds every point, so already suppressed and below-floor candidates also weigh
    // in the mean.
    cells.ForEachWithin(site.x, site.y, site.z, kRefineRadius, [&](int j, double) {
      w += points.p[j];
      sx += points.p[j] * points.x[j];
      sy += points.p[j] * points.y[j];
      sz += points.p[j] * points.z[j];
    });
    // w is 0 only when every neighbour has p 0 (possible with floor 0), so the guard avoids
    // dividing by zero and the site stays put.
    if (w > 0.0 && keep(sx / w, sy / w, sz / w)) {
      site.x = sx / w;
      site.y = sy / w;
      site.z = sz / w;
    }
    picked.push_back(site);
  }

  std::vector<LearnedSite> sites;
  const double crowd2 = kCrowdRadius * kCrowdRadius;
  // Sites come best first, so a site is compared only with better ones already kept; a drop never
  // removes a better site.
  for (const LearnedSite& s : picked) {
    bool crowded = false;
    for (const LearnedSite& better : sites) {
      const double dx = s.x - better.x, dy = s.y - better.y, dz = s.z - better.z;
      if (dx * dx + dy * dy + dz * dz < crowd2) {
        crowded = true;
        break;
      }
    }
    if (!crowded) sites.push_back(s);
  }
  return sites;
}
