// Pair counting of one structure.
#include "pair_counting.h"

#include <cmath>

namespace {

double Distance(const Vec3& a, const Vec3& b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Each pair goes both to its distance bin and to the reference-shell tally, because the shell
// [low, high) may lie beyond dmax, where Add drops the pair.
void AddPair(PairHistogram& h, const ReferenceShell& shell, int cls, double r, double weight) {
  h.Add(cls, r, weight);
  h.AddShell(cls, r, shell.low, shell.high, weight);
}

}  // namespace

void CountAtomWaterPairs(const std::vector<ClassedAtom>& atoms, const std::vector<Vec3>& waters,
                         const ReferenceShell& shell, PairHistogram& histogram) {
  for (const ClassedAtom& atom : atoms) {
    // Unclassified atoms (class 0) are skipped here; classes above the histogram's count are
    // dropped by Add itself.
    if (atom.cls < 1) continue;
    for (const Vec3& w : waters) AddPair(histogram, shell, atom.cls, Distance(atom.xyz, w), 1.0);
  }
}

void CountWaterPairs(const std::vector<Vec3>& waters, const std::vector<ImageAtom>& copies,
                     const ReferenceShell& shell, PairHistogram& histogram) {
  // Starting j at i + 1 counts each unordered pair once at full weight; the pairs with crystal
  // copies below take half weight.
  for (std::size_t i = 0; i < waters.size(); ++i)
    for (std::size_t j = i + 1; j < waters.size(); ++j)
      AddPair(histogram, shell, 1, Distance(waters[i], waters[j]), 1.0);
  for (const Vec3& w : waters)
    for (const ImageAtom& c : copies) AddPair(histogram, shell, 1, Distance(w, c.xyz), 0.5);
}
