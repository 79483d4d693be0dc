// Candidate water positions of the learned scorer: the probe grid's points
// in the shell around the ligand where crystal waters sit, clear of the
// receptor.
#ifndef TARNU_LEARNED_CANDIDATES_H
#define TARNU_LEARNED_CANDIDATES_H

#include <vector>

#include "probe_grid.h"
#include "site_features.h"

// The shell around the ligand's heavy atoms (A, both bounds inclusive) and
// the closest a candidate may come to a receptor heavy atom that is not a
// metal, and to a metal (waters bound to a metal sit near 2.1 A).
constexpr double kShellInner = 2.2;
constexpr double kShellOuter = 4.0;
constexpr double kReceptorClearance = 2.2;
constexpr double kMetalClearance = 1.8;

// Distance from (x, y, z) to the nearest of the atoms; +infinity when there
// are none.
double nearest_distance(const FeatureAtoms& atoms, double x, double y, double z);

// Whether (x, y, z) lies in the ligand shell.
bool in_ligand_shell(const FeatureAtoms& ligand, double x, double y, double z);

// Grid point numbers, ascending, that lie in the ligand shell, at least
// kReceptorClearance from every non-metal receptor heavy atom and at least
// kMetalClearance from every metal.
std::vector<int> shell_candidates(const ProbeGrid& grid, const FeatureAtoms& ligand,
                                  const FeatureAtoms& receptor);

#endif
