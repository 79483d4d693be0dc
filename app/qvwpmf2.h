// qvwpmf2: potential-of-mean-force parameter tables, the protein and ligand
// atom classifiers, pair scoring of a probe position and the interpolation
// helpers used to read the score field between grid points.
#ifndef TARNU_QVWPMF2_H
#define TARNU_QVWPMF2_H

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QvMol;

// One parameter file in memory.
struct PmfTable {
  std::vector<double> values;  // fourth field of every data line, in file order
  double dmin = 0.0;           // lower end of the tabulated distance range
  double dmax = 0.0;           // upper end of the range
};

// Reads a parameter file; a file that cannot be opened gives the empty table.
PmfTable read_pmf_table(const std::string& fileName);
// Same, into `table`; returns false when the file could not be opened for
// reading (missing, a directory, no permission). The table is then empty.
bool read_pmf_file(const std::string& fileName, PmfTable& table);

// Formatted stream extraction of one double (classic locale); 0 when the
// text does not begin with a number.
double string2double(const std::string& text);

// Protein atom class 1..12 from residue and atom name, 0 when unclassified.
int get_type(const std::string& resName, const std::string& atomName);
// Ligand atom class 1..12 from the internal atom type, 0 when unclassified.
int get_type2(const std::string& type);

// PMF of the probe (x, y, z) against every heavy atom of the molecule.
double pmf_pro(QvMol& protein, double x, double y, double z, const std::vector<double>& values,
               double dmin, double dmax);
double pmf_lig(QvMol& ligand, double x, double y, double z, const std::vector<double>& values,
               double dmin, double dmax);
// Water-water PMF of two probe positions.
double pmf_wat(double x1, double y1, double z1, double x2, double y2, double z2,
               const std::vector<double>& values, double dmin, double dmax);

// Linear interpolation from a at offset 0 to b at offset h, evaluated at t.
double intpol_f(double a, double b, double h, double t);
// Sorts n corner records (parallel arrays) ascending by x, then y, then z.
void sort_vetex(double* x, double* y, double* z, double* v, double* d, int n);
// Trilinear interpolation over 8 sorted corners of a cell with edge h.
double get_pmf(const double* x, const double* y, const double* z, const double* v, double px,
               double py, double pz, double h);

// ---- shared pieces of the pair term (also used by the fast grid scorer) ----

// Distance between an atom and a probe; every scorer uses this one
// expression so that sums agree to the last bit.
inline double probe_distance(double ax, double ay, double az, double px, double py, double pz) {
  const double dx = ax - px;
  const double dy = ay - py;
  const double dz = az - pz;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Penalty for a heavy atom closer than the tabulated range.
constexpr double kPmfClashPenalty = 4.0;
// Width of one distance bin in angstrom.
constexpr double kPmfBinWidth = 0.1;

// Table view with the bin count derived once. Bin counts and indices are
// checked against the table before any read, so huge, negative or
// not-a-number bounds can neither overflow an integer nor index outside the
// table: such terms are skipped.
class PmfLookup {
 public:
  PmfLookup(const std::vector<double>& values, double dmin, double dmax);

  double dmin() const { return dmin_; }
  double dmax() const { return dmax_; }
  // Bins per class: trunc((dmax - dmin) / 0.1) + 1 (may be NaN or huge).
  double nbins() const { return nbins_; }
  // Offset of the block of class cls: (cls - 1) * nbins; -1 when the class
  // has no block in the table (class 0, or a block past the table's end).
  std::int64_t Block(int cls) const {
    if (cls < 1) return -1;
    if (cls == 1) return 0;  // usable with an infinite or NaN bin count too
    if (stride_ < 0 || cls - 1 > size_ / stride_) return -1;
    return static_cast<std::int64_t>(cls - 1) * stride_;
  }
  // Bin position of distance r before truncation: (r - dmin) / 0.1.
  double Quotient(double r) const { return (r - dmin_) / kPmfBinWidth; }
  // Entry block + trunc(q) for q = Quotient(r); false when q is NaN or
  // negative (r below dmin), or the entry lies outside the table (from
  // q = 2^52 on every entry does, and the integer conversion below stays
  // exact and cannot overflow).
  bool EntryAt(std::int64_t block, double q, double& value) const {
    if (block < 0 || !(q >= 0.0 && q < kExactWhole)) return false;
    const std::int64_t index = block + static_cast<std::int64_t>(q);
    if (index >= size_) return false;
    value = data_[index];
    return true;
  }
  // Value of class cls at distance r.
  bool Entry(int cls, double r, double& value) const {
    return EntryAt(Block(cls), Quotient(r), value);
  }

 private:
  static constexpr double kExactWhole = 4503599627370496.0;  // 2^52

  const double* data_;
  std::int64_t size_;
  double dmin_;
  double dmax_;
  double nbins_;
  // nbins as an integer when it is one below 2^52 and at least 1, else -1
  // (every block but the first then lies beyond the table).
  std::int64_t stride_;
};

// Adds the term of one heavy atom at distance r: nothing beyond dmax, the
// clash penalty below dmin, otherwise the table value of its class, whose
// block offset block_of() gives (PmfLookup::Block). The class is asked for
// only in the tabulated range (a ligand's first type query runs its type
// perception). A distance that is not finite (an atom with NaN or infinite
// coordinates) has no bin and adds nothing.
// The caller may pass the bin quotient q = table.Quotient(r) computed ahead.
template <class BlockOf>
inline void add_pair_term(double& e, double r, double q, const PmfLookup& table,
                          BlockOf&& block_of) {
  if (r > table.dmax()) return;
  if (r < table.dmin()) {
    e += kPmfClashPenalty;
    return;
  }
  if (!std::isfinite(r)) return;
  double value;
  if (table.EntryAt(block_of(), q, value)) e += value;
}
template <class BlockOf>
inline void add_pair_term(double& e, double r, const PmfLookup& table, BlockOf&& block_of) {
  add_pair_term(e, r, table.Quotient(r), table, std::forward<BlockOf>(block_of));
}

#endif
