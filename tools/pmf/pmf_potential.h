// From pair counts to a potential of mean force per atom class and bin:
// counts smoothed over neighbouring bins, compared with what a uniform
// density of that class's own pairs would give (the reference state), and
// turned into table values.
#ifndef TARNU_PMF_PMF_POTENTIAL_H
#define TARNU_PMF_PMF_POTENTIAL_H

#include <vector>

#include "pair_histogram.h"

struct PotentialSettings {
  // Reference shell: the class's pair density between these distances.
  double refLow = 6.0;
  double refHigh = 8.0;
  // -ln g is capped here: rare contacts are unfavourable, never without bound.
  double cap = 3.0;
  // Table value = scale * W + offset.
  double scale = 2.0;
  double offset = 0.02;
  // Smooth counts with the [1, 2, 1] / 4 kernel before the ratio.
  bool smooth = true;
  // The class's density over every bin of the table instead of the reference
  // shell: for pairs recorded only inside a window, whose far shells are
  // sampled just where the window reaches back in.
  bool wholeRange = false;
};

// Counts of one class smoothed with [1, 2, 1] / 4; the end bins use the
// weights of the neighbours they have ([2, 1] / 3).
std::vector<double> SmoothCounts(const std::vector<double>& counts);

// Volume of the spherical shell between radii a and b (b >= a).
double ShellVolume(double a, double b);

// Table values, class 1 first, Bins() per class: for bin k of class c with
// smoothed count n and expected count E = density_c * volume of the bin's
// shell [dmin + 0.1 k, min(dmin + 0.1 (k + 1), dmax)], where density_c is the
// class's pair count in the reference shell over that shell's volume (with
// wholeRange: its pair count in the bins over their volume; with window
// volumes in the histogram, those volumes replace whole shells throughout),
// W = min(-ln((n + 1) / (E + 1)), cap) and the value is scale * W + offset.
std::vector<double> DerivePotential(const PairHistogram& histogram,
                                    const PotentialSettings& settings);

#endif
