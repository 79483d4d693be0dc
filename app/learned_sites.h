// Water sites from scored candidate positions: greedy non-maximum
// suppression on the probability, a probability-weighted shift of each
// site, and removal of sites crowding a better one.
#ifndef TARNU_LEARNED_SITES_H
#define TARNU_LEARNED_SITES_H

#include <functional>
#include <vector>

// A site suppresses every lower candidate within this distance (A,
// inclusive); a site moves to the probability-weighted mean of the
// candidates within kRefineRadius (inclusive); after moving, a site within
// kCrowdRadius (exclusive) of a better kept site is dropped.
constexpr double kSuppressRadius = 2.4;
constexpr double kRefineRadius = 1.0;
constexpr double kCrowdRadius = 2.0;
// Candidates below this probability never become sites. Chosen by 5-fold
// cross-validation on the training complexes: the highest floor whose best
// 3x recall at 1 A stays within half a point of the best floor's (0.005:
// 74.4 %, 0.01: 74.2 %, 0.02: 73.2 %, 0.05: 69.7 %); it leaves the best 1x
// sites as they are and the full list at about 3.5 sites per crystal water.
constexpr double kSiteFloor = 0.01;

struct LearnedSite {
  double x = 0.0, y = 0.0, z = 0.0;
  double p = 0.0;  // probability of the candidate the site grew from
};

struct ScoredPoints {
  std::vector<double> x, y, z, p;
  std::size_t size() const { return p.size(); }
};

// Sites best first (highest p; ties to the earlier point). keep(x, y, z)
// tells whether a refined position may be used; when it says no the site
// stays at its candidate point.
std::vector<LearnedSite> select_learned_sites(
    const ScoredPoints& points, double floor,
    const std::function<bool(double, double, double)>& keep);

#endif
