// Features of candidate water positions (see site_features.h).
#include "site_features.h"

#include <algorithm>
#include <cmath>

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "mol_atoms.h"

namespace {

// Edge (A) of the cells of the receptor and ligand cell lists built in the constructor; every
// search still passes its own radius.
constexpr double kCellEdge = 4.0;

// Entry g names receptor group g in feature_names, so this order must follow the group numbers
// that receptor_group returns; reordering it renames columns without moving their values.
const char* const kReceptorGroupNames[kReceptorGroupCount] = {
    "C_apolar", "C_polar", "N_amide", "N_charged", "N_arom", "O_carbonyl",
    "O_carboxylate", "O_hydroxyl", "S", "NO_other", "metal", "other"};
const char* const kLigandGroupNames[kLigandGroupCount] = {
    "C", "N_acc", "N_don", "O_hydroxyl", "O_acc", "S", "halogen", "other"};

int shell_of(double r) {
  for (int s = 0; s < kShellCount; ++s)
    if (r < kShellBounds[s]) return s;
  return -1;
}

// Needed for the metal distance alone, which is taken over every metal instead of a search bounded
// by kFarDistance.
double clamp_far(double r) { return std::min(r, kFarDistance); }

// Adds the unit vector from the probe towards an atom at distance r.
void add_unit(double* sum, double dx, double dy, double dz, double r) {
  // The negated test also skips NaN; an atom exactly on the probe adds no direction.
  if (!(r > 0.0)) return;
  sum[0] += dx / r;
  sum[1] += dy / r;
  sum[2] += dz / r;
}

// Length of the mean of n unit vectors: 1 when all point the same way, near 0 when they cancel
// (two atoms on opposite sides give 0), and 0 when nothing was counted.
double mean_length(const double* sum, int n) {
  if (n == 0) return 0.0;
  return std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]) / n;
}

}  // namespace

// The order must match FeatureIndex: the six PMF and contrast columns, group-major shells per
// receptor group, then ligand groups, the reach counts named by their integer radius (rec_within_6
// and so on), then the features from kFeatBlocked on.
std::vector<std::string> feature_names() {
  std::vector<std::string> names = {"pmf_protein", "pmf_ligand", "pmf_sum",
                                    "contrast_min", "contrast_mean", "contrast_count"};
  for (int g = 0; g < kReceptorGroupCount; ++g)
    for (int s = 0; s < kShellCount; ++s)
      names.push_back(std::string("rec_") + kReceptorGroupNames[g] + "_s" + std::to_string(s));
  for (int g = 0; g < kLigandGroupCount; ++g)
    for (int s = 0; s < kShellCount; ++s)
      names.push_back(std::string("lig_") + kLigandGroupNames[g] + "_s" + std::to_string(s));
  for (double r : kReachRadii) names.push_back("rec_within_" + std::to_string(static_cast<int>(r)));
  for (const char* n : {"blocked", "first_hit", "d_receptor", "d_receptor_polar", "d_metal",
                        "d_ligand", "d_ligand_polar", "receptor_vector", "ligand_vector",
                        "partners", "partner_pairs_tetra", "partner_pairs_close",
                        "partner_most_tetra"})
    names.push_back(n);
  return names;
}

// Hydrogens are skipped, so index i is the i-th heavy atom; all six vectors grow together, which
// lets size() read x alone.
FeatureAtoms receptor_feature_atoms(QvMol& receptor) {
  FeatureAtoms atoms;
  for_each_atom(receptor, [&](QvAtom& atom) {
    if (atom.IsHydrogen()) return;
    atoms.x.push_back(atom.GetX());
    atoms.y.push_back(atom.GetY());
    atoms.z.push_back(atom.GetZ());
    const int group = receptor_group(atom);
    atoms.group.push_back(group);
    atoms.polar.push_back(is_polar_element(atom.GetAtomicNum()));
    // The metal flag follows the receptor group rather than the element.
    atoms.metal.push_back(group == kRecMetal);
  });
  return atoms;
}

FeatureAtoms ligand_feature_atoms(QvMol& ligand) {
  FeatureAtoms atoms;
  for_each_atom(ligand, [&](QvAtom& atom) {
    if (atom.IsHydrogen()) return;
    atoms.x.push_back(atom.GetX());
    atoms.y.push_back(atom.GetY());
    atoms.z.push_back(atom.GetZ());
    atoms.group.push_back(ligand_group(atom));
    atoms.polar.push_back(is_polar_element(atom.GetAtomicNum()));
    // Ligand atoms never count as metals; the column is filled anyway to keep the vectors
    // parallel.
    atoms.metal.push_back(0);
  });
  return atoms;
}

// receptor_ and ligand_ are complete before the body builds cell lists over their coordinates,
// because members are initialised in declaration order, which this list follows.
SiteFeaturizer::SiteFeaturizer(QvMol& receptor, QvMol& ligand, const PmfTable& proteinTable,
                               const PmfTable& ligandTable)
    : proteinScoring_(receptor, ScoringAtoms::Classifier::kProtein),
      ligandScoring_(ligand, ScoringAtoms::Classifier::kLigand),
      proteinLookup_(proteinTable.values, proteinTable.dmin, proteinTable.dmax),
      ligandLookup_(ligandTable.values, ligandTable.dmin, ligandTable.dmax),
      receptor_(receptor_feature_atoms(receptor)),
      ligand_(ligand_feature_atoms(ligand)) {
  receptorCells_ = std::make_unique<CellList>(receptor_.x, receptor_.y, receptor_.z, kCellEdge);
  ligandCells_ = std::make_unique<CellList>(ligand_.x, ligand_.y, ligand_.z, kCellEdge);
  // Metal indices are collected once, so each point measures every metal directly, however far
  // away it is.
  for (std::size_t i = 0; i < receptor_.size(); ++i)
    if (receptor_.metal[i]) metals_.push_back(static_cast<int>(i));
}

SiteFeaturizer::~SiteFeaturizer() = default;

// Counts are accumulated with +=, so row must arrive zeroed, as Compute provides; each cell search
// hands over an atom index and its squared distance.
void SiteFeaturizer::PointFeatures(double px, double py, double pz, double* row) {
  // PMF terms, each over its molecule's heavy atoms within dmax.
  double pro = 0.0, lig = 0.0;
  // The search radius is the table's dmax, so only atoms inside the table's range add a PMF term.
  receptorCells_->ForEachWithin(px, py, pz, proteinLookup_.dmax(), [&](int i, double r2) {
    add_pair_term(pro, std::sqrt(r2), proteinLookup_,
                  [&] { return proteinLookup_.Block(proteinScoring_.ClassOf(i)); });
  });
  ligandCells_->ForEachWithin(px, py, pz, ligandLookup_.dmax(), [&](int i, double r2) {
    add_pair_term(lig, std::sqrt(r2), ligandLookup_,
                  [&] { return ligandLookup_.Block(ligandScoring_.ClassOf(i)); });
  });
  row[kFeatPmfProtein] = pro;
  row[kFeatPmfLigand] = lig;
  row[kFeatPmfSum] = pro + lig;

  // Partners: unit vectors to polar atoms at hydrogen-bond distance.
  std::vector<double> partners;
  double dRec = kFarDistance, dRecPolar = kFarDistance;
  double recVec[3] = {0.0, 0.0, 0.0};
  int recVecCount = 0;
  // One search out to kFarDistance feeds the shells, reach counts, nearest distances, partners and
  // mean vector; with no atom inside it the nearest distances stay 12.
  receptorCells_->ForEachWithin(px, py, pz, kFarDistance, [&](int i, double r2) {
    const double dx = receptor_.x[i] - px, dy = receptor_.y[i] - py, dz = receptor_.z[i] - pz;
    const double r = std::sqrt(r2);
    const int shell = shell_of(r);
    // Group-major slot: group 2, shell 1 lands at kFeatReceptorShells + 2 * 5 + 1.
    if (shell >= 0) row[kFeatReceptorShells + receptor_.group[i] * kShellCount + shell] += 1.0;
    // Reach counts are cumulative: an atom at 7 A adds to the 8, 10 and 12 A counts but not to the
    // 6 A one.
    for (int k = 0; k < kReachCount; ++k)
      if (r <= kReachRadii[k]) row[kFeatReceptorReach + k] += 1.0;
    dRec = std::min(dRec, r);
    if (receptor_.polar[i]) {
      dRecPolar = std::min(dRecPolar, r);
      // Receptor and ligand partners share one flat list of three numbers each, so pair angles
      // below mix both molecules.
      if (r >= kPartnerMin && r <= kPartnerMax && r > 0.0) {
        partners.insert(partners.end(), {dx / r, dy / r, dz / r});
      }
    }
    if (r <= kReceptorVectorReach) {
      add_unit(recVec, dx, dy, dz, r);
      ++recVecCount;
    }
  });

  double dLig = kFarDistance, dLigPolar = kFarDistance;
  double ligVec[3] = {0.0, 0.0, 0.0};
  int ligVecCount = 0;
  ligandCells_->ForEachWithin(px, py, pz, kFarDistance, [&](int i, double r2) {
    const double dx = ligand_.x[i] - px, dy = ligand_.y[i] - py, dz = ligand_.z[i] - pz;
    const double r = std::sqrt(r2);
    const int shell = shell_of(r);
    if (shell >= 0) row[kFeatLigandShells + ligand_.group[i] * kShellCount + shell] += 1.0;
    dLig = std::min(dLig, r);
    if (ligand_.polar[i]) {
      dLigPolar = std::min(dLigPolar, r);
      if (r >= kPartnerMin && r <= kPartnerMax && r > 0.0) {
        partners.insert(partners.end(), {dx / r, dy / r, dz / r});
      }
    }
    // The ligand vector looks only 6 A out, against 8 A for the receptor.
    if (r <= kLigandVectorReach) {
      add_unit(ligVec, dx, dy, dz, r);
      ++ligVecCount;
    }
  });

  double dMetal = kFarDistance;
  // dMetal starts at 12 and takes the smallest distance over every metal; the clamp below keeps
  // the written value at 12 or less.
  for (int m : metals_) {
    dMetal = std::min(dMetal, probe_distance(receptor_.x[m], receptor_.y[m], receptor_.z[m], px,
                                             py, pz));
  }
  row[kFeatNearestReceptor] = dRec;
  row[kFeatNearestReceptorPolar] = dRecPolar;
  row[kFeatNearestMetal] = clamp_far(dMetal);
  row[kFeatNearestLigand] = dLig;
  row[kFeatNearestLigandPolar] = dLigPolar;
  row[kFeatReceptorVector] = mean_length(recVec, recVecCount);
  row[kFeatLigandVector] = mean_length(ligVec, ligVecCount);

  // Angles at the water between partner pairs.
  const int n = static_cast<int>(partners.size() / 3);
  // Cosine falls as the angle grows, so the 140-degree bound gives the lower cosine: a pair counts
  // as tetrahedral when its angle is in [80, 140] degrees.
  const double cosTetraLo = std::cos(kTetrahedralMaxDeg * M_PI / 180.0);
  const double cosTetraHi = std::cos(kTetrahedralMinDeg * M_PI / 180.0);
  const double cosCrowded = std::cos(kCrowdedMaxDeg * M_PI / 180.0);
  int tetra = 0, close = 0, most = 0;
  std::vector<int> perPartner(n, 0);
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      const double c = partners[3 * a] * partners[3 * b] +
                       partners[3 * a + 1] * partners[3 * b + 1] +
                       partners[3 * a + 2] * partners[3 * b + 2];
      if (c >= cosTetraLo && c <= cosTetraHi) {
        ++tetra;
        ++perPartner[a];
        ++perPartner[b];
      }
      // c above cos 70 means an angle under 70 degrees; a pair at 75 degrees counts as neither
      // tetrahedral nor close.
      if (c > cosCrowded) ++close;
    }
  }
  // most is the largest number of tetrahedral pairs that any one partner belongs to; it is 0 with
  // fewer than two partners.
  for (int v : perPartner) most = std::max(most, v);
  row[kFeatPartners] = n;
  row[kFeatPartnerPairsTetra] = tetra;
  row[kFeatPartnerPairsClose] = close;
  row[kFeatPartnerMostTetra] = most;
}

std::vector<double> SiteFeaturizer::Compute(const std::vector<double>& px,
                                            const std::vector<double>& py,
                                            const std::vector<double>& pz) {
  // Extra entries of the longer coordinate vectors are ignored; the zeroed rows are what
  // PointFeatures adds to.
  const std::size_t n = std::min(px.size(), std::min(py.size(), pz.size()));
  std::vector<double> rows(n * kFeatureCount, 0.0);
  if (n == 0) return rows;

  double lo[3] = {px[0], py[0], pz[0]}, hi[3] = {px[0], py[0], pz[0]};
  for (std::size_t i = 0; i < n; ++i) {
    const double p[3] = {px[i], py[i], pz[i]};
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], p[a]);
      hi[a] = std::max(hi[a], p[a]);
    }
  }
  // The box around all points is widened by kRayLength + kOccupancyEdge on each side before the
  // occupancy grid is built over the receptor atoms.
  for (int a = 0; a < 3; ++a) {
    lo[a] -= kRayLength + kOccupancyEdge;
    hi[a] += kRayLength + kOccupancyEdge;
  }
  const OccupancyGrid occupancy(receptor_.x, receptor_.y, receptor_.z, lo, hi);

  for (std::size_t i = 0; i < n; ++i) {
    double* row = &rows[i * kFeatureCount];
    PointFeatures(px[i], py[i], pz[i], row);
    // Burial comes from the occupancy grid, built once per call, not from PointFeatures.
    const Buriedness b = occupancy.Cast(px[i], py[i], pz[i]);
    row[kFeatBlocked] = b.blocked;
    row[kFeatFirstHit] = b.firstHit;
  }

  // Local contrast of the PMF sum among the points themselves.
  const CellList points(px, py, pz, kContrastRadius);
  for (std::size_t i = 0; i < n; ++i) {
    double* row = &rows[i * kFeatureCount];
    double lowest = row[kFeatPmfSum], total = 0.0;
    int count = 0;
    points.ForEachWithin(px[i], py[i], pz[i], kContrastRadius, [&](int j, double) {
      const double s = rows[static_cast<std::size_t>(j) * kFeatureCount + kFeatPmfSum];
      lowest = std::min(lowest, s);
      total += s;
      ++count;
    });
    // Never negative, as lowest starts at the point's own sum: own sum -2 with neighbours -3 and
    // -1 gives 1, and the mean (-6 / 3 = -2) gives a mean contrast of 0.
    row[kFeatContrastMin] = row[kFeatPmfSum] - lowest;
    row[kFeatContrastMean] = count > 0 ? row[kFeatPmfSum] - total / count : 0.0;
    row[kFeatContrastCount] = count;
  }
  return rows;
}
