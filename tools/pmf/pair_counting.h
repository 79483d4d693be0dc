// Atom-water and water-water pairs of one structure into histograms, with the
// reference-shell counts beside the bins.
#ifndef TARNU_PMF_PAIR_COUNTING_H
#define TARNU_PMF_PAIR_COUNTING_H

#include <vector>

#include "crystal_images.h"
#include "pair_histogram.h"
#include "pmf_sources.h"

struct ReferenceShell {
  double low = 6.0;
  double high = 8.0;
};

// Every classed atom (class >= 1) with every water.
void CountAtomWaterPairs(const std::vector<ClassedAtom>& atoms, const std::vector<Vec3>& waters,
                         const ReferenceShell& shell, PairHistogram& histogram);

// Every unordered pair of distinct waters, as class 1; with crystal copies of
// the waters, each water with each copy at half weight (the same pair is met
// again from the other water's side, through the inverse operator).
void CountWaterPairs(const std::vector<Vec3>& waters, const std::vector<ImageAtom>& copies,
                     const ReferenceShell& shell, PairHistogram& histogram);

#endif
