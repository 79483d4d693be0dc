// Potentials of mean force from binned pair counts.
#include "pmf_potential.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kBinWidth = 0.1;
constexpr double kPi = 3.14159265358979323846;

// Distance range of bin k, cut at dmax.
double BinLow(const PairHistogram& h, int k) { return h.Dmin() + kBinWidth * k; }
double BinHigh(const PairHistogram& h, int k) {
  return std::min(h.Dmin() + kBinWidth * (k + 1), h.Dmax());
}

}  // namespace

std::vector<double> SmoothCounts(const std::vector<double>& counts) {
  const std::size_t n = counts.size();
  std::vector<double> out(n, 0.0);
  if (n == 1) out[0] = counts[0];
  for (std::size_t k = 0; n > 1 && k < n; ++k) {
    if (k == 0) {
      out[k] = (2 * counts[0] + counts[1]) / 3.0;
    } else if (k == n - 1) {
      out[k] = (counts[k - 1] + 2 * counts[k]) / 3.0;
    } else {
      out[k] = (counts[k - 1] + 2 * counts[k] + counts[k + 1]) / 4.0;
    }
  }
  return out;
}

double ShellVolume(double a, double b) {
  return 4.0 / 3.0 * kPi * (b * b * b - a * a * a);
}

std::vector<double> DerivePotential(const PairHistogram& histogram,
                                    const PotentialSettings& settings) {
  const int bins = histogram.Bins();
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(histogram.Classes()) * static_cast<std::size_t>(bins));
  const double refVolume = ShellVolume(settings.refLow, settings.refHigh);
  int withVolume = bins;
  while (withVolume > 1 && !(BinHigh(histogram, withVolume - 1) > BinLow(histogram, withVolume - 1)))
    --withVolume;
  for (int c = 1; c <= histogram.Classes(); ++c) {
    std::vector<double> counts(static_cast<std::size_t>(bins));
    for (int k = 0; k < bins; ++k) counts[static_cast<std::size_t>(k)] = histogram.Count(c, k);
    if (settings.smooth) {
      // Only bins with volume are smoothed together: the end bin that holds
      // r = dmax alone would otherwise pull its neighbour's count down by a
      // quarter, a spurious barrier just inside dmax.
      std::vector<double> inner(counts.begin(), counts.begin() + withVolume);
      inner = SmoothCounts(inner);
      std::copy(inner.begin(), inner.end(), counts.begin());
    }
    // Pairs recorded only inside a window carry their own volumes; the
    // others fill whole shells.
    const bool windowed = histogram.ShellVolume(c) > 0.0;
    const double volume = windowed ? histogram.ShellVolume(c) : refVolume;
    double density = volume > 0.0 ? histogram.ShellCount(c) / volume : 0.0;
    if (settings.wholeRange) {
      double pairs = 0.0, space = 0.0;
      for (int k = 0; k < withVolume; ++k) {
        pairs += histogram.Count(c, k);
        space += windowed ? histogram.Volume(c, k)
                          : ShellVolume(BinLow(histogram, k), BinHigh(histogram, k));
      }
      density = space > 0.0 ? pairs / space : 0.0;
    }
    for (int k = 0; k < bins; ++k) {
      const double lo = BinLow(histogram, k);
      const double hi = BinHigh(histogram, k);
      // A range of whole bins ends in one that holds r = dmax alone: it has
      // no volume, so smoothed counts would make it a deep well. It takes
      // the value of the bin before it.
      if (!(hi > lo) && k > 0) {
        values.push_back(values.back());
        continue;
      }
      const double expected =
          density * (windowed ? histogram.Volume(c, k) : ShellVolume(lo, std::max(lo, hi)));
      const double g = (counts[static_cast<std::size_t>(k)] + 1.0) / (expected + 1.0);
      const double w = std::min(-std::log(g), settings.cap);
      values.push_back(settings.scale * w + settings.offset);
    }
  }
  return values;
}
