// qvwpmf2: parameter-file reader, atom classifiers, pair scoring and
// interpolation helpers of tarnu.
#include "qvwpmf2.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>
#include <utility>

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "core/QvUtil.h"
#include "mol_atoms.h"

namespace {

// Field separators of a parameter file line.
constexpr const char* kPmfDelims = " \t\n\r";

// True when the text reads as a number under the C conversion "%lf" (which
// also takes the inf and nan forms).
bool scans_as_number(const std::string& text) {
  double ignored;
  // sscanf skips leading blanks and needs only a numeric prefix, so a field such as 12abc counts
  // as a number.
  return std::sscanf(text.c_str(), "%lf", &ignored) == 1;
}

bool name_in(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

// Shared body of pmf_pro and pmf_lig: walks the heavy atoms in atom order.
template <class Classify>
double pmf_over_atoms(QvMol& mol, double x, double y, double z, const std::vector<double>& values,
                      double dmin, double dmax, Classify classify) {
  // The lookup is built once per call; hydrogens are skipped before any distance, and the class
  // lambda runs only for atoms in the tabulated range.
  const PmfLookup table(values, dmin, dmax);
  double e = 0.0;
  for_each_atom(mol, [&](QvAtom& atom) {
    if (atom.IsHydrogen()) return;
    const double r = probe_distance(atom.GetX(), atom.GetY(), atom.GetZ(), x, y, z);
    add_pair_term(e, r, table, [&] { return table.Block(classify(atom)); });
  });
  return e;
}

}  // namespace

// ---- parameter files ----

double string2double(const std::string& text) {
  std::istringstream in(text);
  // The classic locale fixes '.' as the decimal point whatever the global locale; only a leading
  // numeric prefix is read.
  in.imbue(std::locale::classic());
  double value = 0.0;
  in >> value;
  return value;
}

bool read_pmf_file(const std::string& fileName, PmfTable& table) {
  // Cleared first, so a failed open never returns the caller's old contents.
  table = PmfTable();
  std::ifstream in(fileName);
  if (!in.good()) return false;
  std::string line;
  std::vector<std::string> fields;
  while (std::getline(in, line)) {
    if (Tokenize(fields, line, kPmfDelims) == 0) continue;
    // The first field decides the line: "Distance" sets the range, a number makes a data line,
    // anything else is skipped. A later Distance line overwrites an earlier one.
    if (fields[0] == "Distance") {
      // A short "Distance" line keeps the earlier bounds.
      if (fields.size() < 3) continue;
      table.dmin = string2double(fields[1]);
      table.dmax = string2double(fields[2]);
    } else if (scans_as_number(fields[0])) {
      // A short data line carries no value.
      if (fields.size() < 4) continue;
      // A fourth field that is not a number still adds an entry, of 0, so later entries keep their
      // positions.
      table.values.push_back(string2double(fields[3]));
    }
  }
  // A read error (a directory opens as a stream, then fails to read) leaves
  // the table as if the file were missing.
  if (in.bad()) {
    table = PmfTable();
    return false;
  }
  // A normal end of file sets eof and fail but not bad, so it reaches here.
  return true;
}

PmfTable read_pmf_table(const std::string& fileName) {
  PmfTable table;
  // The flag is dropped; on failure read_pmf_file has already emptied the table.
  read_pmf_file(fileName, table);
  return table;
}

// ---- classifiers ----

int get_type(const std::string& res, const std::string& atom) {
  // Rows are tried in order; the first match wins (so ASP/ASN CG is class 1
  // and GLN NE2 class 5 before the aromatic nitrogens).
  if (atom == "C" || ((res == "ASP" || res == "ASN") && atom == "CG") ||
      ((res == "GLU" || res == "GLN") && atom == "CD"))
    return 1;
  // ARG CZ lands here, while PHE and TYR CZ fall to the aromatic row below.
  if (res == "ARG" && atom == "CZ") return 2;
  if (((res == "PHE" || res == "TYR") && name_in(atom, {"CG", "CD1", "CD2", "CE1", "CE2", "CZ"})) ||
      (res == "TRP" && name_in(atom, {"CG", "CD1", "CD2", "CE2", "CE3", "CZ2", "CZ3", "CH2"})) ||
      (res == "HIS" && name_in(atom, {"CG", "CD2", "CE1"})))
    return 3;
  // Residue lists match exact three-letter names, so a side-chain carbon of any unlisted residue
  // falls through to 0.
  if (atom == "CA" ||
      (atom == "CB" && name_in(res, {"ALA", "SER", "THR", "CYS", "LEU", "ILE", "VAL", "MET", "ASP",
                                     "GLU", "ASN", "GLN", "PHE", "TRP", "TYR", "HIS", "LYS", "ARG",
                                     "PRO"})) ||
      (atom == "CG" && name_in(res, {"LEU", "GLU", "GLN", "LYS", "ARG", "PRO", "MET"})) ||
      (atom == "CG1" && name_in(res, {"ILE", "VAL"})) ||
      (atom == "CG2" && name_in(res, {"VAL", "ILE", "THR"})) ||
      (atom == "CD1" && name_in(res, {"LEU", "ILE"})) || (atom == "CD2" && res == "LEU") ||
      (atom == "CD" && name_in(res, {"LYS", "ARG", "PRO"})) ||
      (atom == "CE" && name_in(res, {"MET", "LYS"})))
    return 4;
  if (atom == "N" || (res == "ASN" && atom == "ND2") || (res == "GLN" && atom == "NE2")) return 5;
  if (res == "ARG" && name_in(atom, {"NE", "NH1", "NH2"})) return 6;
  if ((res == "TRP" && atom == "NE1") || (res == "HIS" && (atom == "ND1" || atom == "NE2")))
    return 7;
  if (res == "LYS" && atom == "NZ") return 8;
  if (atom == "O" || (res == "ASN" && atom == "OD1") || (res == "GLN" && atom == "OE1")) return 9;
  if ((res == "ASP" && (atom == "OD1" || atom == "OD2")) ||
      (res == "GLU" && (atom == "OE1" || atom == "OE2")))
    return 10;
  if ((res == "SER" && atom == "OG") || (res == "THR" && atom == "OG1") ||
      (res == "TYR" && atom == "OH"))
    return 11;
  if (atom == "SD" || atom == "SG") return 12;
  // Class 0 has no block (Block gives -1), so such atoms add nothing in range, yet below dmin they
  // still get the clash penalty.
  return 0;
}

int get_type2(const std::string& type) {
  // Type names compare exactly, case included; no name appears in two rows, so row order does not
  // matter.
  if (type == "C.3") return 1;
  if (name_in(type, {"C.2", "C.CO2", "C.Ng+"})) return 2;
  if (type == "C.ar") return 3;
  if (name_in(type, {"N.3", "N.4+"})) return 4;
  if (name_in(type, {"N.2", "N.ar"})) return 5;
  if (name_in(type, {"N.am", "N.Pam", "N.Sam"})) return 6;
  if (name_in(type, {"N.pl3", "N.2+", "N.NOx", "N.Ng+", "N.NO", "N.NO2"})) return 7;
  if (name_in(type, {"O.3", "O.ar"})) return 8;
  if (name_in(type, {"O.2", "O.NO", "O.NO2", "O.NOx", "O.PO", "O.SO", "O.SO2", "O.CO2", "O.PO2",
                     "O.PO3", "O.SO3"}))
    return 9;
  if (name_in(type, {"S.3", "S.ar", "S"})) return 10;
  if (type == "F") return 11;
  if (name_in(type, {"Cl", "Br", "I"})) return 12;
  return 0;
}

// ---- table lookup ----

PmfLookup::PmfLookup(const std::vector<double>& values, double dmin, double dmax)
    : data_(values.data()),
      size_(static_cast<std::int64_t>(values.size())),
      dmin_(dmin),
      dmax_(dmax),
      nbins_(std::trunc((dmax - dmin) / kPmfBinWidth) + 1.0),
      stride_(nbins_ >= 1.0 && nbins_ < kExactWhole ? static_cast<std::int64_t>(nbins_) : -1) {}

// ---- pair scoring ----

double pmf_pro(QvMol& protein, double x, double y, double z, const std::vector<double>& values,
               double dmin, double dmax) {
  return pmf_over_atoms(protein, x, y, z, values, dmin, dmax,
                        [](QvAtom& atom) { return get_type(atom.GetResName(), atom.GetName()); });
}

double pmf_lig(QvMol& ligand, double x, double y, double z, const std::vector<double>& values,
               double dmin, double dmax) {
  return pmf_over_atoms(ligand, x, y, z, values, dmin, dmax,
                        [](QvAtom& atom) { return get_type2(atom.GetType()); });
}

double pmf_wat(double x1, double y1, double z1, double x2, double y2, double z2,
               const std::vector<double>& values, double dmin, double dmax) {
  // Water pairs always read the class 1 block at offset 0. Example: dmin 2, dmax 8, r 2.45 gives
  // bin trunc(4.5) = 4, the fifth value; r 1.9 scores 4.0; r above 8 or NaN adds nothing.
  const PmfLookup table(values, dmin, dmax);
  const double r = probe_distance(x1, y1, z1, x2, y2, z2);
  double e = 0.0;
  if (r < dmin) {
    e += kPmfClashPenalty;
  } else if (r <= dmax) {
    double value;
    if (table.Entry(1, r, value)) e += value;
  }
  return e;
}

// ---- interpolation ----

double intpol_f(double a, double b, double h, double t) { return ((b - a) * t) * (1.0 / h) + a; }

void sort_vetex(double* x, double* y, double* z, double* v, double* d, int n) {
  // All five arrays swap together so each corner keeps its coordinates, value and d.
  auto swap_records = [&](int i, int j) {
    std::swap(x[i], x[j]);
    std::swap(y[i], y[j]);
    std::swap(z[i], z[j]);
    std::swap(v[i], v[j]);
    std::swap(d[i], d[j]);
  };
  // Each pass swaps record i at most once, with the first later record that
  // belongs before it.
  auto pass = [&](auto before) {
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (before(i, j)) {
          swap_records(i, j);
          break;
        }
      }
    }
  };
  pass([&](int i, int j) { return x[i] > x[j]; });
  // The y and z passes swap only when the later record's earlier keys are not larger, so a swap
  // never moves a larger x ahead of a smaller one.
  pass([&](int i, int j) { return y[i] > y[j] && x[i] >= x[j]; });
  pass([&](int i, int j) { return z[i] > z[j] && x[i] >= x[j] && y[i] >= y[j]; });
}

double get_pmf(const double* x, const double* y, const double* z, const double* v, double px,
               double py, double pz, double h) {
  // Corner k is read with bit 2 choosing the x face, bit 1 the y side, bit 0 the z side: pairs (0,
  // 2) and (1, 3) blend along y, then along z, likewise on 4..7, then the faces along x. Offsets 0
  // give v[0], offsets h give v[7]; offsets outside [0, h] extrapolate linearly.
  const double a1 = intpol_f(v[1], v[3], h, py - y[0]);
  const double a0 = intpol_f(v[0], v[2], h, py - y[0]);
  const double A = intpol_f(a0, a1, h, pz - z[0]);
  const double b1 = intpol_f(v[5], v[7], h, py - y[4]);
  const double b0 = intpol_f(v[4], v[6], h, py - y[4]);
  const double B = intpol_f(b0, b1, h, pz - z[4]);
  return intpol_f(A, B, h, px - x[0]);
}
