// Reference volumes for pairs whose waters were recorded only inside a
// window: the complexes keep just the waters within a few angstrom of a
// hetero group, so around a ligand atom the far shells hold fewer waters
// because they were not recorded, not because water avoids them. The part
// of each distance shell that lies inside the window is the volume a uniform
// water density would fill there.
#ifndef TARNU_PMF_OBSERVED_VOLUME_H
#define TARNU_PMF_OBSERVED_VOLUME_H

#include <vector>

#include "crystal_images.h"
#include "pair_histogram.h"
#include "pmf_sources.h"

struct ObservationWindow {
  std::vector<Vec3> sources;  // atoms whose neighbourhood was recorded
  double radius = 4.0;        // waters within this distance of a source
  double spacing = 0.25;      // sampling lattice of the volumes
};

// For every classed atom (class 1..histogram.Classes()), adds to the
// histogram's reference volumes the volume of each bin's shell around the
// atom that lies inside the window, and the same for the reference shell
// [low, high). Each shell's volume is its exact volume times the fraction of
// the sampling lattice points in it that lie inside the window.
void AddObservedVolumes(const std::vector<ClassedAtom>& atoms, const ObservationWindow& window,
                        double low, double high, PairHistogram& histogram);

// Heavy atoms of the HETATM records of a PDB file, water residues (HOH,
// WAT, DOD) left out. False when the file cannot be opened.
bool ReadHeteroAtoms(const std::string& path, std::vector<Vec3>& out);

#endif
