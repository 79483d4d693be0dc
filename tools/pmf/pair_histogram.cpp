// Pair counts binned as the run reads its tables.
#include "pair_histogram.h"

#include <cmath>

namespace {
constexpr double kBinWidth = 0.1;
}

// The bin count follows the table reader: with dmin 2 and dmax 3 it is trunc(1.0 / 0.1) + 1 = 11,
// and the last bin holds only r = 3.
PairHistogram::PairHistogram(int classes, double dmin, double dmax)
    : classes_(classes > 0 ? classes : 1),
      dmin_(dmin),
      dmax_(dmax),
      bins_(static_cast<int>(std::trunc((dmax - dmin) / kBinWidth)) + 1),
      counts_(static_cast<std::size_t>(classes_) * static_cast<std::size_t>(bins_ > 0 ? bins_ : 1),
              0.0),
      shell_(static_cast<std::size_t>(classes_), 0.0),
      shellVolume_(static_cast<std::size_t>(classes_), 0.0) {
  // An inverted range makes the formula zero or negative; counts_ was already sized with at least
  // one bin, and this keeps bins_ in step.
  if (bins_ < 1) bins_ = 1;
}

int PairHistogram::BinOf(double r) const {
  // The negated test also rejects NaN, since every comparison with NaN is false.
  if (!(r >= dmin_ && r <= dmax_)) return -1;
  const int bin = static_cast<int>(std::trunc((r - dmin_) / kBinWidth));
  // If rounding sends r = dmax one index past the last bin, it is kept in the last bin.
  return bin < bins_ ? bin : bins_ - 1;
}

bool PairHistogram::Add(int c, double r, double weight) {
  if (c < 1 || c > classes_) return false;
  const int bin = BinOf(r);
  if (bin < 0) return false;
  counts_[Index(c, bin)] += weight;
  return true;
}

void PairHistogram::AddShell(int c, double r, double lo, double hi, double weight) {
  // The shell tally is half-open [lo, hi) and does not depend on dmin or dmax.
  if (c < 1 || c > classes_ || !(r >= lo && r < hi)) return;
  shell_[static_cast<std::size_t>(c - 1)] += weight;
}

void PairHistogram::AddVolume(int c, int bin, double volume) {
  if (c < 1 || c > classes_ || bin < 0 || bin >= bins_) return;
  // The volume grid is allocated on first use, so histograms without a window keep volume_ empty
  // and Volume reports 0.
  if (volume_.empty()) volume_.assign(counts_.size(), 0.0);
  volume_[Index(c, bin)] += volume;
}

void PairHistogram::AddShellVolume(int c, double volume) {
  if (c < 1 || c > classes_) return;
  shellVolume_[static_cast<std::size_t>(c - 1)] += volume;
}

void PairHistogram::Merge(const PairHistogram& other) {
  // Histograms with a different class or bin count leave this one unchanged; dmin and dmax are not
  // compared.
  if (other.classes_ != classes_ || other.bins_ != bins_) return;
  for (std::size_t i = 0; i < counts_.size(); ++i) counts_[i] += other.counts_[i];
  for (std::size_t i = 0; i < shell_.size(); ++i) shell_[i] += other.shell_[i];
  for (std::size_t i = 0; i < shellVolume_.size(); ++i) shellVolume_[i] += other.shellVolume_[i];
  if (!other.volume_.empty()) {
    if (volume_.empty()) volume_.assign(counts_.size(), 0.0);
    for (std::size_t i = 0; i < volume_.size(); ++i) volume_[i] += other.volume_[i];
  }
}
