// Site selection of the learned scorer on tiny point sets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "learned_mode.h"
#include "learned_sites.h"

namespace {

ScoredPoints Line(const std::vector<double>& xs, const std::vector<double>& ps) {
  ScoredPoints pts;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    pts.x.push_back(xs[i]);
    pts.y.push_back(0.0);
    pts.z.push_back(0.0);
    pts.p.push_back(ps[i]);
  }
  return pts;
}

const auto kAnywhere = [](double, double, double) { return true; };

TEST(LearnedSites, SuppressionRefinementAndOrder) {
  // Picks in order of p: 0 (0.9) suppresses 0.5, 1.0 and 2.4 (exactly at
  // the radius, which is inclusive) and moves to the weighted mean of 0,
  // 0.5 and 1.0; 5.0 (0.6, first of a tie) takes 5.5 with it and moves to
  // 5.25; 2.5 (0.1, just beyond the first pick's radius) becomes the third
  // site, pulled towards the suppressed 2.4, still 2 A clear of 0.25. 10 is
  // under the floor.
  const ScoredPoints pts = Line({0.0, 0.5, 1.0, 2.4, 2.5, 5.0, 5.5, 10.0},
                                {0.9, 0.3, 0.2, 0.8, 0.1, 0.6, 0.6, 0.01});
  const std::vector<LearnedSite> sites = select_learned_sites(pts, 0.05, kAnywhere);
  ASSERT_EQ(sites.size(), 3u);
  EXPECT_DOUBLE_EQ(sites[0].p, 0.9);
  EXPECT_NEAR(sites[0].x, (0.3 * 0.5 + 0.2 * 1.0) / 1.4, 1e-12);
  EXPECT_DOUBLE_EQ(sites[1].p, 0.6);
  EXPECT_NEAR(sites[1].x, 5.25, 1e-12);
  EXPECT_DOUBLE_EQ(sites[2].p, 0.1);
  EXPECT_NEAR(sites[2].x, (0.8 * 2.4 + 0.1 * 2.5) / 0.9, 1e-12);
  for (const LearnedSite& s : sites) {
    EXPECT_EQ(s.y, 0.0);
    EXPECT_EQ(s.z, 0.0);
  }
}

TEST(LearnedSites, CrowdedSitesAreDroppedAfterRefinement) {
  // 1.6 is suppressed by the pick at 0 but still weighs in the refinement
  // of the pick at 2.6: (2.6 + 1.6) / 2 = 2.1, 2 A clear of 0, so it stays.
  std::vector<LearnedSite> sites =
      select_learned_sites(Line({0.0, 2.6, 1.6}, {0.9, 0.5, 0.5}), 0.0, kAnywhere);
  ASSERT_EQ(sites.size(), 2u);
  EXPECT_NEAR(sites[1].x, 2.1, 1e-12);
  // With 2.45 and 1.5 the second pick refines to 1.975: dropped.
  sites = select_learned_sites(Line({0.0, 2.45, 1.5}, {0.9, 0.5, 0.5}), 0.0, kAnywhere);
  ASSERT_EQ(sites.size(), 1u);
  EXPECT_EQ(sites[0].x, 0.0);
}

TEST(LearnedSites, ARefusedRefinementKeepsTheGridPoint) {
  const ScoredPoints pts = Line({0.0, 0.5}, {0.9, 0.9});
  const auto refuse = [](double, double, double) { return false; };
  const std::vector<LearnedSite> kept = select_learned_sites(pts, 0.0, refuse);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].x, 0.0);
  const std::vector<LearnedSite> moved = select_learned_sites(pts, 0.0, kAnywhere);
  EXPECT_DOUBLE_EQ(moved[0].x, 0.25);
}

TEST(LearnedSites, FloorEmptyInputAndValues) {
  EXPECT_TRUE(select_learned_sites(ScoredPoints(), 0.05, kAnywhere).empty());
  EXPECT_TRUE(select_learned_sites(Line({0.0}, {0.049}), 0.05, kAnywhere).empty());
  EXPECT_EQ(select_learned_sites(Line({0.0}, {0.05}), 0.05, kAnywhere).size(), 1u);
  std::vector<double> values;
  const Clusters c =
      sites_as_clusters(select_learned_sites(Line({0.0, 7.0}, {0.3, 0.8}), 0.0, kAnywhere),
                        values);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c.cx[0], 7.0);  // best first
  EXPECT_EQ(values, (std::vector<double>{-0.8, -0.3}));
}

}  // namespace
