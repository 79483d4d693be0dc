// Parameter files, atom classifiers, pair scoring and interpolation helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "app_test_util.h"
#include "qvwpmf2.h"

using tarnutest::AddAtom;
using tarnutest::AddResidue;
using tarnutest::AddTypedAtom;
using tarnutest::MarkTyped;
using tarnutest::ScopedWorkDir;
using tarnutest::WriteFile;

namespace {

// values[i] == i, so a score names the table entry it came from.
std::vector<double> IndexTable(std::size_t n) {
  std::vector<double> v(n);
  std::iota(v.begin(), v.end(), 0.0);
  return v;
}

// ---- reading ----

TEST(ReadPmfTable, DataLinesDistanceLineAndSkippedLines) {
  ScopedWorkDir dir;
  // The "Distance" line may stand anywhere; only data lines (first field a
  // number) add their fourth field.
  WriteFile("T.TXT",
            "# made-up table\n"
            "Class Bin R Value\n"
            "3.5 x y 0.25\n"
            "1\t2\t3\t-1.5\r\n"
            "\n"
            "   \t \n"
            "1e-3 a b 7\n"
            "Distance 2.0 8.0\n");
  PmfTable t = read_pmf_table("T.TXT");
  EXPECT_EQ(t.values, (std::vector<double>{0.25, -1.5, 7.0}));
  EXPECT_EQ(t.dmin, 2.0);
  EXPECT_EQ(t.dmax, 8.0);
}

TEST(ReadPmfTable, LaterDistanceLineOverridesAndShortOneKeepsBounds) {
  ScopedWorkDir dir;
  WriteFile("T.TXT", "Distance 1 3\nDistance 0.5 6.5\nDistance 9\n");
  PmfTable t = read_pmf_table("T.TXT");
  EXPECT_EQ(t.dmin, 0.5);
  EXPECT_EQ(t.dmax, 6.5);
  EXPECT_TRUE(t.values.empty());
}

TEST(ReadPmfTable, BadFieldsAndShortLines) {
  ScopedWorkDir dir;
  // Short data lines carry no value; a value or bound that is not a number
  // reads 0; "nan" and "inf" first fields count as numbers (C "%lf").
  WriteFile("T.TXT",
            "1 2 3\n"
            "1 2 3 abc\n"
            "nan 2 3 4\n"
            "inf 2 3 5\n"
            "-0.5 2 3 6.5junk\n"
            "x 2 3 8\n"
            "Distance abc 4.0\n");
  PmfTable t = read_pmf_table("T.TXT");
  EXPECT_EQ(t.values, (std::vector<double>{0.0, 4.0, 5.0, 6.5}));
  EXPECT_EQ(t.dmin, 0.0);
  EXPECT_EQ(t.dmax, 4.0);
}

TEST(ReadPmfTable, MissingFileOrDirectoryGivesEmptyTable) {
  ScopedWorkDir dir;
  std::filesystem::create_directory("DIR.TXT");
  for (const char* name : {"NOPE.TXT", "DIR.TXT"}) {
    SCOPED_TRACE(name);
    PmfTable t;
    t.values = {1.0};
    t.dmax = 3.0;
    EXPECT_FALSE(read_pmf_file(name, t));
    EXPECT_TRUE(t.values.empty());
    EXPECT_EQ(t.dmin, 0.0);
    EXPECT_EQ(t.dmax, 0.0);
  }
  WriteFile("EMPTY.TXT", "");
  PmfTable t;
  EXPECT_TRUE(read_pmf_file("EMPTY.TXT", t));
}

TEST(String2Double, StreamExtraction) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"4.5abc", 4.5}, {"  -2e1", -20.0}, {"abc", 0.0}, {"", 0.0},
               {"nan", 0.0},    {".5", 0.5},       {"D=3.0", 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(string2double(c.text), c.value);
  }
}

// ---- bins ----

TEST(PmfLookup, BinCountsTruncateTheQuotient) {
  const std::vector<double> none;
  // (8.0 - 0.4) / 0.1 is 75.99999999999999 in double precision: 76 bins.
  EXPECT_EQ(PmfLookup(none, 2.0, 8.0).nbins(), 61.0);
  EXPECT_EQ(PmfLookup(none, 0.4, 8.0).nbins(), 76.0);
  EXPECT_EQ(PmfLookup(none, 0.0, 0.0).nbins(), 1.0);
}

// ---- classifiers ----

TEST(GetType, ClassTableAndOverlaps) {
  struct Case {
    const char* res;
    const char* atom;
    int cls;
  } cases[] = {
      // Overlaps decided by row order.
      {"ASP", "CG", 1}, {"ASN", "CG", 1}, {"PHE", "CG", 3}, {"LEU", "CG", 4}, {"SER", "CG", 0},
      {"GLU", "CD", 1}, {"GLN", "CD", 1}, {"GLU", "CG", 4}, {"GLN", "CG", 4},
      {"GLN", "NE2", 5}, {"HIS", "NE2", 7}, {"ASN", "OD1", 9}, {"ASP", "OD1", 10},
      {"GLN", "OE1", 9}, {"GLU", "OE1", 10}, {"LYS", "CD", 4}, {"GLU", "CD", 1},
      // Backbone names whatever the residue, also none or a hetero group.
      {"", "N", 5}, {"", "CA", 4}, {"", "C", 1}, {"", "O", 9}, {"HOH", "O", 9},
      {"LIG", "CA", 4}, {"GLY", "N", 5},
      // One of each remaining row.
      {"ARG", "CZ", 2}, {"TYR", "CE2", 3}, {"TRP", "CZ2", 3}, {"HIS", "CE1", 3},
      {"PHE", "CZ2", 0}, {"ALA", "CB", 4}, {"GLY", "CB", 0}, {"ILE", "CG1", 4},
      {"THR", "CG2", 4}, {"ILE", "CD1", 4}, {"LEU", "CD2", 4}, {"ILE", "CD2", 0},
      {"PRO", "CD", 4}, {"MET", "CE", 4}, {"LYS", "CE", 4}, {"ASN", "ND2", 5},
      {"ARG", "NH2", 6}, {"ARG", "NE", 6}, {"TRP", "NE1", 7}, {"HIS", "ND1", 7},
      {"LYS", "NZ", 8}, {"ASP", "OD2", 10}, {"GLU", "OE2", 10}, {"SER", "OG", 11},
      {"THR", "OG1", 11}, {"TYR", "OH", 11}, {"MET", "SD", 12}, {"CYS", "SG", 12},
      {"LIG", "SG", 12},
      // Unclassified: terminal oxygen, hydrogens, other case, blanks.
      {"ALA", "OXT", 0}, {"ALA", "H", 0}, {"ala", "cb", 0}, {"ALA ", "CB", 0}, {"", "", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.res) + "/" + c.atom);
    EXPECT_EQ(get_type(c.res, c.atom), c.cls);
  }
}

TEST(GetType2, LigandTypes) {
  struct Case {
    const char* type;
    int cls;
  } cases[] = {{"C.3", 1},    {"C.2", 2},    {"C.CO2", 2},  {"C.Ng+", 2},  {"C.ar", 3},
               {"N.3", 4},    {"N.4+", 4},   {"N.2", 5},    {"N.ar", 5},   {"N.am", 6},
               {"N.Pam", 6},  {"N.Sam", 6},  {"N.pl3", 7},  {"N.2+", 7},   {"N.NOx", 7},
               {"N.Ng+", 7},  {"N.NO", 7},   {"N.NO2", 7},  {"O.3", 8},    {"O.ar", 8},
               {"O.2", 9},    {"O.NO", 9},   {"O.NO2", 9},  {"O.NOx", 9},  {"O.PO", 9},
               {"O.SO", 9},   {"O.SO2", 9},  {"O.CO2", 9},  {"O.PO2", 9},  {"O.PO3", 9},
               {"O.SO3", 9},  {"S.3", 10},   {"S.ar", 10},  {"S", 10},     {"F", 11},
               {"Cl", 12},    {"Br", 12},    {"I", 12},     {"P.3", 0},    {"C.1", 0},
               {"c.3", 0},    {"CL", 0},     {"", 0},       {"H", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(get_type2(c.type), c.cls);
  }
}

// ---- pair scoring ----

// One ARG CZ (class 2) atom on the x axis at distance r from the origin.
double ArgCzTerm(double r, const std::vector<double>& values, double dmin, double dmax) {
  QvMol protein;
  AddAtom(protein, 6, r, 0.0, 0.0, "CZ", AddResidue(protein, "ARG"));
  return pmf_pro(protein, 0.0, 0.0, 0.0, values, dmin, dmax);
}

TEST(PmfPro, BinsAtExactlyDminAndDmax) {
  // sqrt(r*r) == r exactly, so each atom sits at exactly the distance named.
  // 76 bins: class 2 occupies entries 76..151.
  const std::vector<double> values = IndexTable(12 * 76);
  const double below = std::nextafter(0.4, 0.0);
  const double beyond = std::nextafter(8.0, 9.0);
  struct Case {
    const char* what;
    double r;
    double expected;
  } cases[] = {{"at dmin: bin 0", 0.4, 76.0},
               {"just below dmin: penalty", below, 4.0},
               {"at dmax: last bin", 8.0, 76.0 + 75.0},
               {"just beyond dmax: nothing", beyond, 0.0},
               {"bin 5 (0.95 - 0.4 = 0.55)", 0.95, 76.0 + 5.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ArgCzTerm(c.r, values, 0.4, 8.0), c.expected);
  }
}

TEST(PmfPro, HydrogensNeverContributeAndUnclassifiedOnlyClash) {
  const std::vector<double> values = IndexTable(12 * 61);
  QvMol protein;
  QvResidue* ser = AddResidue(protein, "SER");
  AddAtom(protein, 1, 0.5, 0.0, 0.0, "HG", ser);   // hydrogen inside dmin: nothing
  AddAtom(protein, 1, 3.0, 0.0, 0.0, "CA", ser);   // hydrogen with a class name: nothing
  AddAtom(protein, 6, 0.0, 1.0, 0.0, "CG", ser);   // unclassified inside dmin: 4.0
  AddAtom(protein, 6, 0.0, 3.0, 0.0, "CG", ser);   // unclassified in range: nothing
  AddAtom(protein, 8, 0.0, 0.0, 2.55, "OG", ser);  // class 11, bin 5
  EXPECT_EQ(pmf_pro(protein, 0, 0, 0, values, 2.0, 8.0), 4.0 + (10 * 61 + 5));
}

TEST(PmfPro, TermsOutsideAShortTableAreSkipped) {
  // 61 bins, but only 100 values: class 1 fits, class 2 entry 61 + 10 = 71
  // fits, class 3 (entry 122 + 10) does not.
  const std::vector<double> values = IndexTable(100);
  QvMol protein;
  AddAtom(protein, 6, 3.0, 0.0, 0.0, "C", AddResidue(protein, "ALA"));
  AddAtom(protein, 6, 0.0, 3.0, 0.0, "CZ", AddResidue(protein, "ARG"));
  AddAtom(protein, 6, 0.0, 0.0, 3.0, "CG", AddResidue(protein, "PHE"));
  EXPECT_EQ(pmf_pro(protein, 0, 0, 0, values, 2.0, 8.0), 10.0 + 71.0);
  EXPECT_EQ(pmf_pro(protein, 0, 0, 0, {}, 2.0, 8.0), 0.0);
}

TEST(PmfPro, AbsurdBoundsNeitherCrashNorIndexWildly) {
  const std::vector<double> values = IndexTable(12 * 61);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  QvMol protein;
  QvResidue* res = AddResidue(protein, "ARG");
  AddAtom(protein, 6, 1.0, 0.0, 0.0, "C", res);   // class 1 at r = 1
  AddAtom(protein, 6, 0.0, 2.0, 0.0, "CZ", res);  // class 2 at r = 2
  struct Case {
    const char* what;
    double dmin, dmax, expected;
  } cases[] = {
      // Inverted range: nothing is looked up; r <= dmax < dmin is a clash.
      {"inverted", 8.0, 1.5, 4.0},
      // Huge range: class 2's block lies past the table; class 1's bin
      // (1 + 1e300) / 0.1 does too.
      {"huge", -1e300, 1e300, 0.0},
      {"infinite dmax", 0.0, inf, 10.0},  // class 1 bin 10; class 2 block at infinity
      // NaN dmax: both range tests pass; class 1 needs no bin count (bin
      // 10), class 2's block offset is NaN.
      {"NaN dmax", 0.0, nan, 10.0},
      {"NaN dmin", nan, 8.0, 0.0},
      {"negative range", -5.0, -1.0, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pmf_pro(protein, 0, 0, 0, values, c.dmin, c.dmax), c.expected);
  }
}

TEST(PmfLig, ClassesFromInternalTypes) {
  const std::vector<double> values = IndexTable(12 * 61);
  QvMol ligand;
  AddTypedAtom(ligand, 6, 3.0, 0.0, 0.0, "C.ar");    // class 3, bin 10
  AddTypedAtom(ligand, 15, 0.0, 3.0, 0.0, "P.3");    // class 0: nothing
  AddTypedAtom(ligand, 7, 0.0, 0.0, 1.0, "N.pl3");   // inside dmin: 4.0
  AddTypedAtom(ligand, 1, 0.0, 0.0, -1.0, "H");      // hydrogen: nothing
  AddTypedAtom(ligand, 7, 0.0, -2.0, 0.0, "N.pl3");  // class 7, bin 0
  MarkTyped(ligand);
  EXPECT_EQ(pmf_lig(ligand, 0, 0, 0, values, 2.0, 8.0), (2 * 61 + 10) + 4.0 + (6 * 61 + 0));
}

TEST(PmfWat, OneBlockAndClashFirst) {
  const std::vector<double> values = IndexTable(61);
  EXPECT_EQ(pmf_wat(0, 0, 0, 0, 0, 1.0, values, 2.0, 8.0), 4.0);
  EXPECT_EQ(pmf_wat(0, 0, 0, 0, 3.0, 0, values, 2.0, 8.0), 10.0);
  EXPECT_EQ(pmf_wat(0, 0, 0, 8.0, 0, 0, values, 2.0, 8.0), 60.0);
  EXPECT_EQ(pmf_wat(0, 0, 0, 9.0, 0, 0, values, 2.0, 8.0), 0.0);
  // With dmin above dmax the clash test comes first (unlike the molecule
  // scorers, which stop at r > dmax).
  EXPECT_EQ(pmf_wat(0, 0, 0, 3.0, 0, 0, values, 8.0, 2.0), 4.0);
  EXPECT_EQ(pmf_wat(0, 0, 0, 30.0, 0, 0, IndexTable(5), 2.0, 80.0), 0.0);  // past the table
}

// ---- interpolation ----

TEST(IntpolF, LinearBetweenTwoValues) {
  EXPECT_EQ(intpol_f(1, 3, 0.5, 0.25), 2.0);  // the worked example
  EXPECT_EQ(intpol_f(1, 3, 0.5, 0.0), 1.0);
  EXPECT_EQ(intpol_f(1, 3, 0.5, 0.5), 3.0);
  EXPECT_EQ(intpol_f(1, 3, 0.5, 1.0), 5.0);   // extrapolates
  EXPECT_EQ(intpol_f(1, 3, 0.5, -0.5), -1.0);
}

TEST(IntpolF, MultipliesByTheReciprocalOfTheStep) {
  // ((b - a) * t) * (1 / h) + a: 1 / 0.7 rounds to 1.4285714285714286, times
  // 0.3 gives 0.42857142857142855, while dividing 0.3 by 0.7 rounds to
  // 0.4285714285714286 (both worked out in Python floats).
  EXPECT_EQ(intpol_f(0.0, 1.0, 0.7, 0.3), 0.42857142857142855);
  EXPECT_NE(intpol_f(0.0, 1.0, 0.7, 0.3), 0.3 / 0.7);
}

TEST(SortVetex, ThreePassesSwapOnceWithTheFirstLaterRecord) {
  // Traced by hand through the three passes; inputs off the grid show that
  // each i swaps at most once per pass and what each pass tests.
  struct Case {
    const char* what;
    std::vector<double> x, y, z, xOut, yOut, zOut;
  } cases[] = {
      // pass 1: i=0 swaps with j=1 (3 > 2), i=1 with j=2 (3 > 1): not sorted.
      {"one swap per i", {3, 2, 1}, {0, 0, 0}, {0, 0, 0}, {2, 1, 3}, {0, 0, 0}, {0, 0, 0}},
      // pass 2 needs x[i] >= x[j] as well as y[i] > y[j].
      {"y pass keeps x order", {0, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 0}},
      {"y pass swaps equal x", {1, 1}, {1, 0}, {0, 0}, {1, 1}, {0, 1}, {0, 0}},
      // pass 3 needs y[i] >= y[j] as well.
      {"z pass keeps y order", {0, 0}, {0, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 0}},
      {"z pass swaps equal x, y", {0, 0}, {1, 1}, {1, 0}, {0, 0}, {1, 1}, {0, 1}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.x.size());
    std::vector<double> v(n), d(n);
    for (int i = 0; i < n; ++i) v[i] = d[i] = i;
    sort_vetex(c.x.data(), c.y.data(), c.z.data(), v.data(), d.data(), n);
    EXPECT_EQ(c.x, c.xOut);
    EXPECT_EQ(c.y, c.yOut);
    EXPECT_EQ(c.z, c.zOut);
    EXPECT_EQ(v, d);  // records move as a whole
  }
}

TEST(SortVetex, GridOrderedCornersComeOutAscending) {
  // Corners of one cell in the grid's own order: x, y, z all descending.
  double x[8], y[8], z[8], v[8], d[8];
  int n = 0;
  for (double cx : {1.0, 0.5})
    for (double cy : {2.0, 1.5})
      for (double cz : {3.0, 2.5}) {
        x[n] = cx;
        y[n] = cy;
        z[n] = cz;
        v[n] = 100 * cx + 10 * cy + cz;  // the record's own tag
        d[n] = -v[n];
        ++n;
      }
  sort_vetex(x, y, z, v, d, 8);
  int t = 0;
  for (double cx : {0.5, 1.0})
    for (double cy : {1.5, 2.0})
      for (double cz : {2.5, 3.0}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(x[t], cx);
        EXPECT_EQ(y[t], cy);
        EXPECT_EQ(z[t], cz);
        EXPECT_EQ(v[t], 100 * cx + 10 * cy + cz);
        EXPECT_EQ(d[t], -v[t]);
        ++t;
      }
}

TEST(SortVetex, TwoAndFourCorners) {
  double x[4] = {1, 1, 1, 1}, y[4] = {2, 2, 1.5, 1.5}, z[4] = {3, 2.5, 3, 2.5};
  double v[4] = {0, 1, 2, 3}, d[4] = {0, 0, 0, 0};
  sort_vetex(x, y, z, v, d, 4);
  EXPECT_EQ(std::vector<double>(v, v + 4), (std::vector<double>{3, 2, 1, 0}));
  double x2[2] = {1, 0.5}, y2[2] = {0, 0}, z2[2] = {0, 0}, v2[2] = {7, 8}, d2[2] = {0, 0};
  sort_vetex(x2, y2, z2, v2, d2, 2);
  EXPECT_EQ(x2[0], 0.5);
  EXPECT_EQ(v2[0], 8.0);
}

TEST(GetPmf, TrilinearInterpolation) {
  // Sorted corners of the cell [0, 0.5]^3; corner 4i + 2j + k.
  double x[8], y[8], z[8], v[8];
  for (int c = 0; c < 8; ++c) {
    x[c] = 0.5 * (c >> 2);
    y[c] = 0.5 * ((c >> 1) & 1);
    z[c] = 0.5 * (c & 1);
  }
  // A single 1 at the upper corner weighs tx * ty * tz (hand formula).
  for (double& value : v) value = 0.0;
  v[7] = 1.0;
  EXPECT_DOUBLE_EQ(get_pmf(x, y, z, v, 0.25, 0.125, 0.375, 0.5), 0.5 * 0.25 * 0.75);
  // A linear field is reproduced.
  for (int c = 0; c < 8; ++c) v[c] = 1.0 + 2.0 * x[c] - 3.0 * y[c] + 4.0 * z[c];
  EXPECT_DOUBLE_EQ(get_pmf(x, y, z, v, 0.1, 0.2, 0.3, 0.5), 1.8);  // 1 + 0.2 - 0.6 + 1.2
}

TEST(GetPmf, UpperFaceTakesItsOffsetsFromCorner4) {
  // Lower face (corners 0-3) all 0; the upper face has y and z of its own.
  // Offsets along y and z of the upper face are taken from corner 4, so
  // moving that face shows which corner is read. Hand count, h = 0.5:
  // b = 0.25 * 2 = 0.5 at offset 0.25 from corner 4 (0.75 from corner 0),
  // then 0.5 * 0.25 * 2 = 0.25 along x.
  struct Case {
    const char* what;
    double upper[4];  // v[4..7]
    double y4, z4, py, pz;
  } cases[] = {
      {"y offset from y[4]", {0, 0, 1, 1}, 0.125, 0.0, 0.375, 0.0},
      {"z offset from z[4]", {0, 1, 0, 1}, 0.0, 0.125, 0.0, 0.375},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double x[8], y[8], z[8], v[8];
    for (int k = 0; k < 8; ++k) {
      const bool up = k >= 4;
      x[k] = up ? 0.5 : 0.0;
      y[k] = (up ? c.y4 : 0.0) + 0.5 * ((k >> 1) & 1);
      z[k] = (up ? c.z4 : 0.0) + 0.5 * (k & 1);
      v[k] = up ? c.upper[k - 4] : 0.0;
    }
    EXPECT_EQ(get_pmf(x, y, z, v, 0.25, c.py, c.pz, 0.5), 0.25);
  }
}

}  // namespace
