// Features of the learned scorer on small made-up structures: the cell
// list, the chemical groups, shell counts, distances, partner geometry,
// rays, PMF terms and contrast, and the candidate filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "app/app_test_util.h"
#include "atom_groups.h"
#include "buriedness.h"
#include "cell_list.h"
#include "core/QvMol.h"
#include "learned_candidates.h"
#include "probe_grid.h"
#include "qvwpmf2.h"
#include "site_features.h"

using tarnutest::AddAtom;
using tarnutest::AddTypedAtom;
using tarnutest::MarkTyped;

namespace {

TEST(CellList, FindsExactlyThePointsWithinTheRadius) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-8.0, 8.0);
  std::vector<double> x, y, z;
  for (int i = 0; i < 400; ++i) {
    x.push_back(u(gen));
    y.push_back(u(gen));
    z.push_back(u(gen));
  }
  x.push_back(1.0);  // exactly 2 A from the last query below
  y.push_back(2.0);
  z.push_back(3.0);
  x.push_back(9999.0);  // a stray point: the cells grow, the answers stay
  y.push_back(9999.0);
  z.push_back(-9999.0);
  x.push_back(std::nan(""));  // never found
  y.push_back(0.0);
  z.push_back(0.0);
  for (double edge : {0.7, 3.0, 50.0}) {
    const CellList cells(x, y, z, edge);
    EXPECT_EQ(cells.size(), 402u);
    for (int q = 0; q < 30; ++q) {
      const double px = q == 29 ? 3.0 : u(gen), py = q == 29 ? 2.0 : u(gen),
                   pz = q == 29 ? 3.0 : u(gen);
      for (double radius : {0.0, 1.0, 2.0, 5.5, 30.0, 20000.0}) {
        std::set<int> expected, found;
        for (std::size_t i = 0; i < x.size(); ++i) {
          const double dx = x[i] - px, dy = y[i] - py, dz = z[i] - pz;
          if (dx * dx + dy * dy + dz * dz <= radius * radius) expected.insert(static_cast<int>(i));
        }
        cells.ForEachWithin(px, py, pz, radius, [&](int i, double) {
          EXPECT_TRUE(found.insert(i).second) << "point visited twice";
        });
        EXPECT_EQ(found, expected) << "edge " << edge << " radius " << radius;
      }
    }
  }
  const std::vector<double> none;
  const CellList empty(none, none, none, 1.0);
  int visits = 0;
  empty.ForEachWithin(0, 0, 0, 10.0, [&](int, double) { ++visits; });
  EXPECT_EQ(visits, 0);
}

TEST(AtomGroups, ReceptorAndLigandGroupsFollowTheTypeTable) {
  struct R {
    int element;
    const char* type;
    bool ring, polarNeighbour, metal;
    int group;
  } receptor[] = {
      {6, "C.3", false, false, false, kRecApolarC},
      {6, "C.ar", true, false, false, kRecApolarC},
      {6, "C.2", false, true, false, kRecPolarC},
      {7, "N.am", false, false, false, kRecAmideN},
      {7, "N.4+", false, false, false, kRecChargedN},
      {7, "N.Ng+", false, false, false, kRecChargedN},
      {7, "N.pl3", true, false, false, kRecAromaticN},
      {7, "N.2", true, false, false, kRecAromaticN},
      {7, "N.pl3", false, false, false, kRecOtherNO},
      {8, "O.2", false, false, false, kRecCarbonylO},
      {8, "O.CO2", false, false, false, kRecCarboxylateO},
      {8, "O.3", false, false, false, kRecHydroxylO},
      {8, "O.SO3", false, false, false, kRecOtherNO},
      {16, "S.3", false, false, false, kRecSulfur},
      {30, "Zn", false, false, true, kRecMetal},
      {15, "P.3", false, false, false, kRecOther},
      {0, "Du", false, false, true, kRecOther},  // a dummy is no metal
  };
  for (const R& c : receptor)
    EXPECT_EQ(receptor_group_of(c.element, c.type, c.ring, c.polarNeighbour, c.metal), c.group)
        << c.element << " " << c.type;

  struct L {
    int element;
    const char* type;
    int heavy;
    int group;
  } ligand[] = {
      {6, "C.ar", 2, kLigCarbon},      {7, "N.ar", 2, kLigNAcceptor},
      {7, "N.2", 2, kLigNAcceptor},    {7, "N.am", 2, kLigNDonor},
      {7, "N.3", 1, kLigNDonor},       {8, "O.3", 1, kLigOHydroxyl},
      {8, "O.3", 2, kLigOAcceptor},    {8, "O.2", 1, kLigOAcceptor},
      {16, "S.3", 2, kLigSulfur},      {17, "Cl", 1, kLigHalogen},
      {9, "F", 1, kLigHalogen},        {15, "P.3", 4, kLigOther},
  };
  for (const L& c : ligand)
    EXPECT_EQ(ligand_group_of(c.element, c.type, c.heavy), c.group) << c.element << " " << c.type;
}

TEST(AtomGroups, CarbonPolarityAndHydroxylsComeFromTheBondedAtoms) {
  QvMol mol;
  QvAtom* c1 = AddTypedAtom(mol, 6, 0, 0, 0, "C.3");
  QvAtom* c2 = AddTypedAtom(mol, 6, 1.5, 0, 0, "C.3");
  QvAtom* o = AddTypedAtom(mol, 8, 2.2, 1.2, 0, "O.3");
  QvAtom* o2 = AddTypedAtom(mol, 8, 5, 5, 5, "O.3");
  mol.AddBond(c1->GetIdx(), c2->GetIdx(), 1);
  mol.AddBond(c2->GetIdx(), o->GetIdx(), 1);
  MarkTyped(mol);
  EXPECT_EQ(receptor_group(*c1), kRecApolarC);
  EXPECT_EQ(receptor_group(*c2), kRecPolarC);
  EXPECT_EQ(ligand_group(*o), kLigOHydroxyl);
  EXPECT_EQ(ligand_group(*o2), kLigOAcceptor);  // no heavy neighbour: a lone oxygen
}

const PmfTable kNoTable;

double Feature(const std::vector<double>& rows, int point, int feature) {
  return rows[static_cast<std::size_t>(point) * kFeatureCount + feature];
}

// Receptor carbons at set distances along the axes from the origin, one
// ligand carbon far off.
TEST(SiteFeatures, ReceptorAtomsAreCountedInTheirShellAndReach) {
  QvMol receptor, ligand;
  const double distances[] = {2.0, 2.5, 3.0, 3.4, 4.0, 5.9, 6.0, 7.5, 11.9, 12.5};
  int axis = 0;
  for (double d : distances) {
    const double sign = axis % 2 ? -1.0 : 1.0;
    AddAtom(receptor, 6, axis % 3 == 0 ? sign * d : 0, axis % 3 == 1 ? sign * d : 0,
            axis % 3 == 2 ? sign * d : 0);
    ++axis;
  }
  AddTypedAtom(ligand, 6, 0, 0, 3.0, "C.3");
  MarkTyped(ligand);
  SiteFeaturizer f(receptor, ligand, kNoTable, kNoTable);
  const std::vector<double> rows = f.Compute({0.0}, {0.0}, {0.0});
  const int c = kFeatReceptorShells + kRecApolarC * kShellCount;
  EXPECT_EQ(Feature(rows, 0, c + 0), 1);  // 2.0
  EXPECT_EQ(Feature(rows, 0, c + 1), 2);  // 2.5 (a bound opens its shell), 3.0
  EXPECT_EQ(Feature(rows, 0, c + 2), 1);  // 3.4
  EXPECT_EQ(Feature(rows, 0, c + 3), 1);  // 4.0
  EXPECT_EQ(Feature(rows, 0, c + 4), 1);  // 5.9; 6.0 is outside the last shell
  for (int g = 1; g < kReceptorGroupCount; ++g)
    for (int s = 0; s < kShellCount; ++s)
      EXPECT_EQ(Feature(rows, 0, kFeatReceptorShells + g * kShellCount + s), 0);
  EXPECT_EQ(Feature(rows, 0, kFeatReceptorReach + 0), 7);  // <= 6
  EXPECT_EQ(Feature(rows, 0, kFeatReceptorReach + 1), 8);  // <= 8
  EXPECT_EQ(Feature(rows, 0, kFeatReceptorReach + 2), 8);
  EXPECT_EQ(Feature(rows, 0, kFeatReceptorReach + 3), 9);  // 12.5 is beyond
  EXPECT_DOUBLE_EQ(Feature(rows, 0, kFeatNearestReceptor), 2.0);
  EXPECT_DOUBLE_EQ(Feature(rows, 0, kFeatNearestReceptorPolar), kFarDistance);  // none
  EXPECT_DOUBLE_EQ(Feature(rows, 0, kFeatNearestMetal), kFarDistance);
  EXPECT_DOUBLE_EQ(Feature(rows, 0, kFeatNearestLigand), 3.0);
  EXPECT_DOUBLE_EQ(Feature(rows, 0, kFeatNearestLigandPolar), kFarDistance);
  EXPECT_EQ(Feature(rows, 0, kFeatLigandShells + kLigCarbon * kShellCount + 1), 1);
  EXPECT_DOUBLE_EQ(Feature(rows, 0, kFeatLigandVector), 1.0);  // one atom: a unit vector
}

TEST(SiteFeatures, DistancesVectorsAndPolarPartners) {
  QvMol receptor, ligand;
  const double r = 2.8;
  const double a60 = 60.0 * M_PI / 180.0;
  AddAtom(receptor, 8, r, 0, 0);                           // partner along +x
  AddAtom(receptor, 7, 0, r, 0);                           // +y: 90 degrees from +x
  AddAtom(receptor, 30, -2.1, 0, 0);                       // zinc
  AddTypedAtom(ligand, 8, r * std::cos(a60), r * std::sin(a60) * 0.0, r * std::sin(a60), "O.2");
  AddTypedAtom(ligand, 6, 0, 0, -3.5, "C.3");
  MarkTyped(ligand);
  SiteFeaturizer f(receptor, ligand, kNoTable, kNoTable);
  const std::vector<double> rows = f.Compute({0.0}, {0.0}, {0.0});
  EXPECT_DOUBLE_EQ(Feature(rows, 0, kFeatNearestReceptor), 2.1);
  EXPECT_DOUBLE_EQ(Feature(rows, 0, kFeatNearestReceptorPolar), r);
  EXPECT_DOUBLE_EQ(Feature(rows, 0, kFeatNearestMetal), 2.1);
  EXPECT_NEAR(Feature(rows, 0, kFeatNearestLigandPolar), r, 1e-12);
  EXPECT_NEAR(Feature(rows, 0, kFeatNearestLigand), r, 1e-12);
  EXPECT_EQ(Feature(rows, 0, kFeatReceptorShells + kRecMetal * kShellCount + 0), 1);
  EXPECT_EQ(Feature(rows, 0, kFeatReceptorShells + kRecCarbonylO * kShellCount), 0);
  EXPECT_EQ(Feature(rows, 0, kFeatLigandShells + kLigOAcceptor * kShellCount + 1), 1);
  // Partners: +x, +y and the ligand oxygen 60 degrees from +x (in the x-z
  // plane, 90 degrees from +y). Pairs: x-y 90 (tetrahedral), x-O 60
  // (crowded), y-O 90 (tetrahedral).
  EXPECT_EQ(Feature(rows, 0, kFeatPartners), 3);
  EXPECT_EQ(Feature(rows, 0, kFeatPartnerPairsTetra), 2);
  EXPECT_EQ(Feature(rows, 0, kFeatPartnerPairsClose), 1);
  EXPECT_EQ(Feature(rows, 0, kFeatPartnerMostTetra), 2);  // +y pairs with both
  // Receptor unit vectors +x, +y, -x: their mean has length 1/3.
  EXPECT_NEAR(Feature(rows, 0, kFeatReceptorVector), 1.0 / 3.0, 1e-12);
  // The zinc at 2.1 A is no partner: partners start at 2.5 A.
}

TEST(Buriedness, RaysCountTheReceptorAroundThePoint) {
  const std::vector<double>& d = ray_directions();
  ASSERT_EQ(d.size(), 3u * kRayCount);
  for (int r = 0; r < kRayCount; ++r)
    EXPECT_NEAR(d[3 * r] * d[3 * r] + d[3 * r + 1] * d[3 * r + 1] + d[3 * r + 2] * d[3 * r + 2],
                1.0, 1e-12);
  const double lo[3] = {-15, -15, -15}, hi[3] = {15, 15, 15};
  const std::vector<double> none;
  const OccupancyGrid empty(none, none, none, lo, hi);
  const Buriedness free = empty.Cast(0, 0, 0);
  EXPECT_EQ(free.blocked, 0.0);
  EXPECT_EQ(free.firstHit, kRayLength);

  // A wall of atoms at x = 4: the rays heading towards it (x component of
  // at least 0.5 reach x = 5 within 10 A) are blocked, those heading away
  // are free, and a blocked ray meets the wall's cells from x = 2.5 on.
  std::vector<double> x, y, z;
  for (int j = -14; j <= 14; ++j)
    for (int k = -14; k <= 14; ++k) {
      x.push_back(4.0);
      y.push_back(j);
      z.push_back(k);
    }
  const OccupancyGrid wall(x, y, z, lo, hi);
  EXPECT_TRUE(wall.Occupied(4.0, 0.2, 0.3));
  EXPECT_FALSE(wall.Occupied(0.0, 0.0, 0.0));
  EXPECT_FALSE(wall.Occupied(40.0, 0.0, 0.0));  // outside the box
  // Atoms far beyond the box, whose cell numbers no int holds, and a box
  // wider than an int can count: no cell is marked, nothing overflows.
  const std::vector<double> far = {8.88e90, -8.88e90, 1e300};
  const std::vector<double> zero(far.size(), 0.0);
  EXPECT_EQ(OccupancyGrid(far, zero, zero, lo, hi).Cast(0, 0, 0).blocked, 0.0);
  EXPECT_EQ(OccupancyGrid(zero, far, zero, lo, hi).Cast(0, 0, 0).blocked, 0.0);
  const double wideLo[3] = {-1e300, -15, -15}, wideHi[3] = {1e300, 15, 15};
  const OccupancyGrid wide(x, y, z, wideLo, wideHi);
  EXPECT_FALSE(wide.Occupied(4.0, 0.2, 0.3));  // the wall lies past the capped cells
  int towards = 0, away = 0;
  for (int r = 0; r < kRayCount; ++r) {
    if (d[3 * r] >= 0.5) ++towards;
    if (d[3 * r] <= 0.0) ++away;
  }
  const Buriedness b = wall.Cast(0, 0, 0);
  EXPECT_GE(b.blocked * kRayCount, towards - 1e-9);
  EXPECT_LE(b.blocked * kRayCount, kRayCount - away + 1e-9);
  EXPECT_GT(b.firstHit, 0.0);
  EXPECT_LT(b.firstHit, kRayLength);
  // Enclosed: a shell of atoms all around blocks every ray.
  x.clear();
  y.clear();
  z.clear();
  for (int i = -6; i <= 6; ++i)
    for (int j = -6; j <= 6; ++j)
      for (int k = -6; k <= 6; ++k) {
        const double rr = std::sqrt(i * i + j * j + k * k);
        if (rr >= 5.0 && rr < 6.0) {
          x.push_back(i);
          y.push_back(j);
          z.push_back(k);
        }
      }
  const Buriedness inside = OccupancyGrid(x, y, z, lo, hi).Cast(0, 0, 0);
  EXPECT_EQ(inside.blocked, 1.0);
  EXPECT_GE(inside.firstHit, 3.0);
  EXPECT_LE(inside.firstHit, 5.0);
}

// A ligand table for class 1 only ("C.3"): 0.1 A bins from 0 to 6 A, the
// value of a bin equal to its index / 10, so the term is the distance
// rounded down to a bin.
PmfTable LinearTable() {
  PmfTable t;
  t.dmin = 0.0;
  t.dmax = 6.0;
  for (int c = 0; c < 12; ++c)
    for (int b = 0; b < 61; ++b) t.values.push_back(c == 0 ? b / 10.0 : 0.0);
  return t;
}

TEST(SiteFeatures, PmfTermsAndTheirLocalContrast) {
  QvMol receptor, ligand;
  AddAtom(receptor, 6, 30, 30, 30);
  AddTypedAtom(ligand, 6, 0, 0, 0, "C.3");
  AddTypedAtom(ligand, 9, 0, 0, -20, "F");  // beyond dmax: adds nothing
  MarkTyped(ligand);
  const PmfTable lig = LinearTable();
  SiteFeaturizer f(receptor, ligand, kNoTable, lig);
  const std::vector<double> xs = {3.0, 3.5, 4.0, 5.55};
  const std::vector<double> zeros(4, 0.0);
  const std::vector<double> rows = f.Compute(xs, zeros, zeros);
  double e[4];
  for (int p = 0; p < 4; ++p) {
    e[p] = pmf_lig(ligand, xs[p], 0, 0, lig.values, lig.dmin, lig.dmax);
    EXPECT_NEAR(Feature(rows, p, kFeatPmfLigand), e[p], 1e-12);
    EXPECT_EQ(Feature(rows, p, kFeatPmfProtein), 0.0);
    EXPECT_EQ(Feature(rows, p, kFeatPmfSum), Feature(rows, p, kFeatPmfLigand));
  }
  EXPECT_NEAR(e[1], 3.5, 0.11);  // the table's shape: about the distance
  // Point 1 (3.5) sees 3.0, 3.5 and 4.0 within 1 A (itself included).
  EXPECT_EQ(Feature(rows, 1, kFeatContrastCount), 3);
  EXPECT_NEAR(Feature(rows, 1, kFeatContrastMin), e[1] - e[0], 1e-9);
  EXPECT_NEAR(Feature(rows, 1, kFeatContrastMean), e[1] - (e[0] + e[1] + e[2]) / 3, 1e-9);
  EXPECT_EQ(Feature(rows, 0, kFeatContrastCount), 3);  // 4.0 lies exactly 1 A away
  // Point 3 (5.55) is alone.
  EXPECT_EQ(Feature(rows, 3, kFeatContrastCount), 1);
  EXPECT_EQ(Feature(rows, 3, kFeatContrastMin), 0.0);
}

TEST(SiteFeatures, NamesMatchTheFeatureCount) {
  const std::vector<std::string> names = feature_names();
  EXPECT_EQ(static_cast<int>(names.size()), kFeatureCount);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_EQ(names[kFeatBlocked], "blocked");
  EXPECT_EQ(names[kFeatPartnerMostTetra], "partner_most_tetra");
}

TEST(ShellCandidates, KeepExactlyThePointsThatPassEveryFilter) {
  QvMol receptor, ligand;
  AddTypedAtom(ligand, 6, 0, 0, 0, "C.3");
  AddTypedAtom(ligand, 8, 1.4, 0, 0, "O.2");
  AddAtom(receptor, 6, 0, 4.5, 0);   // a carbon inside the shell's reach
  AddAtom(receptor, 30, 0, -3.9, 0); // a zinc
  MarkTyped(ligand);
  const FeatureAtoms lig = ligand_feature_atoms(ligand), rec = receptor_feature_atoms(receptor);
  ProbeGrid grid;
  ASSERT_EQ(build_probe_grid(lig.x, lig.y, lig.z, 4.0, grid), GridStatus::kOk);
  const std::vector<int> kept = shell_candidates(grid, lig, rec);
  const std::set<int> keptSet(kept.begin(), kept.end());
  EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
  int nearMetal = 0;
  for (std::size_t p = 0; p < grid.size(); ++p) {
    const double dl = nearest_distance(lig, grid.gx[p], grid.gy[p], grid.gz[p]);
    const double dc = probe_distance(0, 4.5, 0, grid.gx[p], grid.gy[p], grid.gz[p]);
    const double dz = probe_distance(0, -3.9, 0, grid.gx[p], grid.gy[p], grid.gz[p]);
    const bool pass = dl >= 2.2 && dl <= 4.0 && dc >= 2.2 && dz >= 1.8;
    EXPECT_EQ(keptSet.count(static_cast<int>(p)) == 1, pass) << p;
    if (pass && dz < 2.2) ++nearMetal;
  }
  EXPECT_GT(nearMetal, 0);  // points 1.8-2.2 A from the metal stay
  EXPECT_GT(kept.size(), 100u);
  EXPECT_TRUE(in_ligand_shell(lig, 3.0 + 1.4, 0, 0));
  EXPECT_FALSE(in_ligand_shell(lig, 2.0 + 1.4, 0, 0));
  EXPECT_FALSE(in_ligand_shell(lig, 4.1 + 1.4, 0, 0));
}

}  // namespace
