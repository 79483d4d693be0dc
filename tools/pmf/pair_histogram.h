// Counts of atom-water pairs by atom class and distance bin, binned exactly as
// tarnu looks a table up: bin k of a class holds distances r with
// trunc((r - dmin) / 0.1) == k, for dmin <= r <= dmax.
#ifndef TARNU_PMF_PAIR_HISTOGRAM_H
#define TARNU_PMF_PAIR_HISTOGRAM_H

#include <cstddef>
#include <vector>

class PairHistogram {
 public:
  // classes >= 1; dmin < dmax.
  PairHistogram(int classes, double dmin, double dmax);

  // Bins per class: trunc((dmax - dmin) / 0.1) + 1, the reader's count.
  int Bins() const { return bins_; }
  int Classes() const { return classes_; }
  double Dmin() const { return dmin_; }
  double Dmax() const { return dmax_; }

  // Bin of a distance, -1 outside [dmin, dmax] (or not a number).
  int BinOf(double r) const;
  // Counts one pair of an atom of class c (1..classes) at distance r;
  // other classes and distances are ignored. Returns whether it counted.
  bool Add(int c, double r, double weight = 1.0);
  double Count(int c, int bin) const { return counts_[Index(c, bin)]; }
  // Pairs of class c with lo <= r < hi, counted apart from the bins (the
  // reference shell may lie beyond dmax).
  void AddShell(int c, double r, double lo, double hi, double weight = 1.0);
  double ShellCount(int c) const { return shell_[static_cast<std::size_t>(c - 1)]; }

  // Reference volumes, for pairs recorded only inside a window: the volume
  // of bin k's shell (and of the reference shell) inside the window, summed
  // over the atoms of class c. Zero when none was added.
  void AddVolume(int c, int bin, double volume);
  void AddShellVolume(int c, double volume);
  double Volume(int c, int bin) const { return volume_.empty() ? 0.0 : volume_[Index(c, bin)]; }
  double ShellVolume(int c) const { return shellVolume_[static_cast<std::size_t>(c - 1)]; }

  // Adds another histogram of the same shape.
  void Merge(const PairHistogram& other);

 private:
  std::size_t Index(int c, int bin) const {
    return static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(bins_) +
           static_cast<std::size_t>(bin);
  }
  int classes_;
  double dmin_, dmax_;
  int bins_;
  std::vector<double> counts_;
  std::vector<double> shell_;
  std::vector<double> volume_;  // empty until a volume is added
  std::vector<double> shellVolume_;
};

#endif
