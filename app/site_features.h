// The features of candidate water positions for the learned site scorer:
// PMF terms and their local contrast, receptor and ligand group counts in
// distance shells, burial, distances to the nearest atoms of several kinds,
// the one-sidedness of the surroundings and the geometry of the polar
// partners a water there could hydrogen-bond with.
#ifndef TARNU_SITE_FEATURES_H
#define TARNU_SITE_FEATURES_H

#include <memory>
#include <string>
#include <vector>

#include "atom_groups.h"
#include "buriedness.h"
#include "cell_list.h"
#include "grid_scoring.h"
#include "qvwpmf2.h"

class QvMol;

// Outer bounds of the counting shells (A): [0, 2.5), [2.5, 3.1), ...
constexpr int kShellCount = 5;
constexpr double kShellBounds[kShellCount] = {2.5, 3.1, 3.6, 4.5, 6.0};
// Receptor atoms are also counted within these radii (inclusive).
constexpr int kReachCount = 4;
constexpr double kReachRadii[kReachCount] = {6.0, 8.0, 10.0, 12.0};
// A nearest distance with no atom of the kind within this reach is written
// as the reach itself.
constexpr double kFarDistance = 12.0;
// Neighbourhood of the local contrast (A, inclusive, the point itself too).
constexpr double kContrastRadius = 1.0;
// Reach of the mean unit vectors (A).
constexpr double kReceptorVectorReach = 8.0;
constexpr double kLigandVectorReach = 6.0;
// Polar partners: nitrogen or oxygen at this distance (A, inclusive), and
// the angle ranges at the water (degrees) of partner pairs that suit a
// tetrahedral water and of pairs that crowd each other.
constexpr double kPartnerMin = 2.5;
constexpr double kPartnerMax = 3.3;
constexpr double kTetrahedralMinDeg = 80.0;
constexpr double kTetrahedralMaxDeg = 140.0;
constexpr double kCrowdedMaxDeg = 70.0;

// Feature positions in a row.
enum FeatureIndex {
  kFeatPmfProtein,
  kFeatPmfLigand,
  kFeatPmfSum,
  kFeatContrastMin,   // sum minus the lowest sum within kContrastRadius
  kFeatContrastMean,  // sum minus the mean sum within kContrastRadius
  kFeatContrastCount, // candidates within kContrastRadius
  kFeatReceptorShells,  // kReceptorGroupCount * kShellCount, group-major
  kFeatLigandShells = kFeatReceptorShells + kReceptorGroupCount * kShellCount,
  kFeatReceptorReach = kFeatLigandShells + kLigandGroupCount * kShellCount,
  kFeatBlocked = kFeatReceptorReach + kReachCount,
  kFeatFirstHit,
  kFeatNearestReceptor,
  kFeatNearestReceptorPolar,
  kFeatNearestMetal,
  kFeatNearestLigand,
  kFeatNearestLigandPolar,
  kFeatReceptorVector,  // length of the mean unit vector to receptor atoms
  kFeatLigandVector,
  kFeatPartners,           // polar partners
  kFeatPartnerPairsTetra,  // partner pairs at 80-140 degrees
  kFeatPartnerPairsClose,  // partner pairs under 70 degrees
  kFeatPartnerMostTetra,   // most tetrahedral-compatible partners of one partner
  kFeatureCount
};

// Column names of the feature table, in feature order.
std::vector<std::string> feature_names();

// Heavy atoms of one molecule with the groups and flags the features use.
struct FeatureAtoms {
  std::vector<double> x, y, z;
  std::vector<int> group;
  std::vector<unsigned char> polar;  // nitrogen or oxygen
  std::vector<unsigned char> metal;  // receptor metals only
  std::size_t size() const { return x.size(); }
};

FeatureAtoms receptor_feature_atoms(QvMol& receptor);
FeatureAtoms ligand_feature_atoms(QvMol& ligand);

class SiteFeaturizer {
 public:
  // Keeps references to the molecules and tables for its lifetime.
  SiteFeaturizer(QvMol& receptor, QvMol& ligand, const PmfTable& proteinTable,
                 const PmfTable& ligandTable);
  ~SiteFeaturizer();

  const FeatureAtoms& receptor() const { return receptor_; }
  const FeatureAtoms& ligand() const { return ligand_; }

  // One row of kFeatureCount values per point, row-major. The contrast
  // features compare each point with the other given points.
  std::vector<double> Compute(const std::vector<double>& px, const std::vector<double>& py,
                              const std::vector<double>& pz);

 private:
  void PointFeatures(double px, double py, double pz, double* row);

  ScoringAtoms proteinScoring_, ligandScoring_;
  PmfLookup proteinLookup_, ligandLookup_;
  FeatureAtoms receptor_, ligand_;
  std::unique_ptr<CellList> receptorCells_;
  std::unique_ptr<CellList> ligandCells_;
  std::unique_ptr<CellList> proteinPmfCells_, ligandPmfCells_;
  std::vector<int> metals_;  // receptor atom indices
};

#endif
