// The derivation of tarnu's parameter tables: pair binning that matches the
// run's lookup, smoothing, the reference state, the written table read back
// by the run's reader, and crystal neighbours from CRYST1 and SMTRY records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "crystal_images.h"
#include "observed_volume.h"
#include "pair_counting.h"
#include "pair_histogram.h"
#include "pmf_potential.h"
#include "pmf_sources.h"
#include "pmf_table_writer.h"
#include "qvwpmf2.h"

namespace {

// A file of the test's scratch folder holding text; returns its path.
std::string ScratchFile(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(PairHistogram, BinsAsTheRunLooksThemUp) {
  struct Case {
    double dmin, dmax;
    int bins;
  };
  // (8.0 - 2.3) / 0.1 is exactly 57 in doubles; (8.0 - 2.4) / 0.1 falls just
  // short of 56 and loses a bin, as in the reader.
  const Case shapes[] = {{2.3, 8.0, 58}, {2.4, 8.0, 56}, {2.0, 8.0, 61}, {0.4, 8.0, 76}};
  for (const Case& s : shapes) {
    PairHistogram h(12, s.dmin, s.dmax);
    EXPECT_EQ(h.Bins(), s.bins) << s.dmin;
  }
  PairHistogram h(2, 2.3, 8.0);
  struct Pair {
    double r;
    int bin;
  };
  const Pair pairs[] = {{2.3, 0},  {2.35, 0}, {2.4, 1},   {5.0, 27},  {7.99, 56},
                        {8.0, 57}, {8.0001, -1}, {2.2999, -1}, {NAN, -1}};
  for (const Pair& p : pairs) EXPECT_EQ(h.BinOf(p.r), p.bin) << p.r;
  EXPECT_TRUE(h.Add(2, 2.4));
  EXPECT_FALSE(h.Add(3, 2.4));  // no class 3
  EXPECT_FALSE(h.Add(0, 2.4));
  EXPECT_FALSE(h.Add(1, 9.0));
  EXPECT_EQ(h.Count(2, 1), 1.0);
  EXPECT_EQ(h.Count(1, 1), 0.0);
}

TEST(PmfPotential, SmoothingAndTheReferenceState) {
  const std::vector<double> smooth = SmoothCounts({0, 4, 0, 0});
  ASSERT_EQ(smooth.size(), 4u);
  EXPECT_DOUBLE_EQ(smooth[0], 4.0 / 3);  // (2*0 + 4) / 3
  EXPECT_DOUBLE_EQ(smooth[1], 2.0);      // (0 + 8 + 0) / 4
  EXPECT_DOUBLE_EQ(smooth[2], 1.0);
  EXPECT_DOUBLE_EQ(smooth[3], 0.0);

  // One class, range 6.0 to 6.2 (3 bins: [6.0, 6.1), [6.1, 6.2), {6.2}),
  // reference shell 6 to 8 holding 1000 pairs.
  PairHistogram h(1, 6.0, 6.2);
  ASSERT_EQ(h.Bins(), 3);
  for (int i = 0; i < 30; ++i) h.Add(1, 6.05);
  for (int i = 0; i < 1000; ++i) h.AddShell(1, 7.0, 6.0, 8.0);
  PotentialSettings s;
  s.smooth = false;
  const std::vector<double> v = DerivePotential(h, s);
  ASSERT_EQ(v.size(), 3u);
  const double density = 1000 / (4.0 / 3 * M_PI * (512 - 216));
  const double e0 = density * 4.0 / 3 * M_PI * (6.1 * 6.1 * 6.1 - 216);
  EXPECT_NEAR(v[0], 2 * -std::log(31 / (e0 + 1)) + 0.02, 1e-12);
  // Bin 1 has no pairs while about 38 are expected: W = ln(E + 1) = 3.67,
  // capped at 3.
  const double e1 = density * 4.0 / 3 * M_PI * (6.2 * 6.2 * 6.2 - 6.1 * 6.1 * 6.1);
  ASSERT_GT(std::log(e1 + 1), 3.0);
  EXPECT_NEAR(v[1], 2 * 3.0 + 0.02, 1e-12);
  // The last bin holds only r = 6.2 itself: no volume, so it continues the
  // bin before it, with or without smoothing.
  EXPECT_EQ(v[2], v[1]);
  s.smooth = true;
  const std::vector<double> smoothed = DerivePotential(h, s);
  EXPECT_EQ(smoothed[2], smoothed[1]);
  s.smooth = false;
  // Without the cap the missing contacts count in full.
  s.cap = 1e9;
  EXPECT_NEAR(DerivePotential(h, s)[1], 2 * std::log(e1 + 1) + 0.02, 1e-9);
}

TEST(PmfTableWriter, WrittenTableMeansWhatTheRunReads) {
  PairHistogram h(12, 2.3, 8.0);
  std::vector<double> values;
  for (int i = 0; i < 12 * h.Bins(); ++i) values.push_back(std::sin(i) * 3.0 + 1e-13 * i);
  const std::string path = ::testing::TempDir() + "pmf_writer_table.txt";
  {
    std::ofstream out(path);
    WritePmfTable(out, {"derived for a test", "nan: not a data line"}, h, values);
  }
  const PmfTable table = read_pmf_table(path);
  std::remove(path.c_str());
  EXPECT_EQ(table.dmin, 2.3);
  EXPECT_EQ(table.dmax, 8.0);
  ASSERT_EQ(table.values.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(table.values[i], values[i]) << i;

  // An atom of class 9 (a backbone O) at distance r from the probe scores
  // the value of the bin the histogram counts r in.
  QvMol protein;
  QvAtom* o = protein.NewAtom();
  o->SetAtomicNum(8);
  o->SetName("O");
  for (double r : {2.3, 2.4, 3.05, 7.95, 8.0}) {
    o->SetXYZ(r, 0, 0);
    const double e = pmf_pro(protein, 0, 0, 0, table.values, table.dmin, table.dmax);
    EXPECT_EQ(e, values[static_cast<std::size_t>(8 * h.Bins() + h.BinOf(r))]) << r;
  }
}

TEST(CrystalImages, ReadsTheCellAndOperators) {
  std::istringstream text(
      "CRYST1   50.000   60.000   70.000  90.00 100.00  90.00 P 1 21 1      2\n"
      "REMARK 290   SMTRY1   1  1.000000  0.000000  0.000000        0.00000\n"
      "REMARK 290   SMTRY2   1  0.000000  1.000000  0.000000        0.00000\n"
      "REMARK 290   SMTRY3   1  0.000000  0.000000  1.000000        0.00000\n"
      "REMARK 290   SMTRY1   2 -1.000000  0.000000  0.000000        0.00000\n"
      "REMARK 290   SMTRY2   2  0.000000  1.000000  0.000000       30.00000\n"
      "REMARK 290   SMTRY3   2  0.000000  0.000000 -1.000000        0.00000\n"
      "REMARK 290   SMTRY1   3  1.000000  0.000000  0.000000        0.00000\n");  // incomplete
  Crystal c;
  ASSERT_TRUE(ReadCrystal(text, c));
  EXPECT_EQ(c.a, 50.0);
  EXPECT_EQ(c.beta, 100.0);
  ASSERT_EQ(c.ops.size(), 2u);
  EXPECT_EQ(c.ops[1].rotation[0][0], -1.0);
  EXPECT_EQ(c.ops[1].translation[1], 30.0);
  // Monoclinic: a along x, b along y, c in the xz plane at beta from a.
  EXPECT_NEAR(c.vb[1], 60.0, 1e-12);
  EXPECT_NEAR(c.vc[0], 70.0 * std::cos(100.0 * M_PI / 180), 1e-9);
  EXPECT_NEAR(c.vc[2], 70.0 * std::sin(100.0 * M_PI / 180), 1e-9);
  EXPECT_NEAR(c.vc[1], 0.0, 1e-9);

  std::istringstream noCell("REMARK 290   SMTRY1   1  1.0 0.0 0.0 0.0\n");
  EXPECT_FALSE(ReadCrystal(noCell, c));
}

TEST(CrystalImages, NeighboursWithinTheCutoff) {
  // A 6 A cubic cell with one operator (the identity): the copies of an atom
  // at the origin within 8 A of a water at (1, 0, 0) are the lattice points
  // (6i, 6j, 6k) != 0 with (6i - 1)^2 + 36 (j^2 + k^2) <= 64: five with
  // i = 1, one with i = -1, four with i = 0.
  Crystal cubic;
  cubic.a = cubic.b = cubic.c = 6.0;
  cubic.alpha = cubic.beta = cubic.gamma = 90.0;
  cubic.va = {6, 0, 0}, cubic.vb = {0, 6, 0}, cubic.vc = {0, 0, 6};
  SymmetryOp identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}};
  cubic.ops = {identity};
  const auto images = ImagesNear(cubic, {{0, 0, 0}}, {{1, 0, 0}}, 8.0);
  EXPECT_EQ(images.size(), 10u);
  for (const ImageAtom& im : images) {
    EXPECT_EQ(im.source, 0);
    const double dx = im.xyz[0] - 1, dy = im.xyz[1], dz = im.xyz[2];
    EXPECT_LE(dx * dx + dy * dy + dz * dz, 64.0);
  }

  // An inversion centre at the origin of a 10 A cell: the atom at (1, 0, 0)
  // has one copy near a water at the origin, at (-1, 0, 0).
  Crystal inverted = cubic;
  inverted.a = inverted.b = inverted.c = 10.0;
  inverted.va = {10, 0, 0}, inverted.vb = {0, 10, 0}, inverted.vc = {0, 0, 10};
  inverted.ops = {identity, SymmetryOp{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {0, 0, 0}}};
  const auto copies = ImagesNear(inverted, {{1, 0, 0}}, {{0, 0, 0}}, 8.0);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_DOUBLE_EQ(copies[0].xyz[0], -1.0);
}

TEST(PairCounting, AtomsAndWatersOfOneStructure) {
  const std::string path = ScratchFile(
      "pmf_waters.pdb",
      "HETATM    1  O   HOH A 101       3.000   0.000   0.000  1.00 20.00           O\n"
      "HETATM    2  H1  HOH A 101       3.500   0.500   0.000  1.00 20.00           H\n"
      "ATOM      3  OW  WAT W   1       0.000   7.000   0.000  0.50 30.00           O\n"
      "HETATM    4  O   HOH A 102       1.000\n"  // too short for coordinates
      "REMARK not a water\n");
  std::vector<Vec3> waters;
  ASSERT_TRUE(ReadWaterOxygens(path, waters));
  std::remove(path.c_str());
  ASSERT_EQ(waters.size(), 2u);
  EXPECT_EQ(waters[1][1], 7.0);
  EXPECT_FALSE(ReadWaterOxygens(path, waters));

  // A class-1 atom at the origin, an unclassified one beside it.
  PairHistogram h(12, 2.3, 8.0);
  CountAtomWaterPairs({{1, {0, 0, 0}}, {0, {0, 0, 1}}}, waters, ReferenceShell(), h);
  EXPECT_EQ(h.Count(1, h.BinOf(3.0)), 1.0);
  EXPECT_EQ(h.Count(1, h.BinOf(7.0)), 1.0);
  EXPECT_EQ(h.ShellCount(1), 1.0);  // only the water at 7 A lies in 6-8 A
  double all = 0;
  for (int c = 1; c <= 12; ++c)
    for (int k = 0; k < h.Bins(); ++k) all += h.Count(c, k);
  EXPECT_EQ(all, 2.0);

  // The two waters are sqrt(9 + 49) = 7.62 A apart; a crystal copy 4 A from
  // the first counts half.
  PairHistogram w(1, 2.3, 8.0);
  CountWaterPairs(waters, {{0, {3, 4, 0}}}, ReferenceShell(), w);
  EXPECT_EQ(w.Count(1, w.BinOf(std::sqrt(58.0))), 1.0);
  EXPECT_EQ(w.Count(1, w.BinOf(4.0)), 0.5);
}

// A complex written without TER records: the reader puts every atom in one
// chain, so the ligand is found by its columns and typed alone, exactly as
// the run types the same lines in a ligand file.
TEST(PmfSources, LigandCutOutByItsColumns) {
  const std::string ligandLines =
      "HETATM  101  C1  EOH C 259       5.000   0.000   0.000  1.00 20.00           C\n"
      "HETATM  102  C2  EOH C 259       6.520   0.000   0.000  1.00 20.00           C\n"
      "HETATM  103  O   EOH C 259       7.000   1.350   0.000  1.00 20.00           O\n";
  const std::string complexPath = ::testing::TempDir() + "pmf_complex.pdb";
  const std::string ligandPath = ::testing::TempDir() + "pmf_ligand.pdb";
  {
    std::ofstream out(complexPath);
    out << "ATOM      1  N   GLY A   1       0.000   0.000   0.000  1.00 20.00           N\n"
           "ATOM      2  CA  GLY A   1       1.450   0.000   0.000  1.00 20.00           C\n"
           "HETATM   50  C1  EOH B 259      20.000   0.000   0.000  1.00 20.00           C\n"
        << ligandLines << "END\n";
    std::ofstream(ligandPath) << ligandLines << "END\n";
  }
  std::vector<ClassedAtom> cut;
  ASSERT_TRUE(ReadLigandAtoms(complexPath, "EOH", 'C', 259, cut));
  QvMol alone;
  ASSERT_TRUE(alone.ReadMolecule(ligandPath, 0));
  ASSERT_EQ(cut.size(), 3u);
  ASSERT_EQ(alone.GetNumAtom(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(cut[i - 1].cls, get_type2(alone.GetAtom(i)->GetType())) << i;
    EXPECT_NE(cut[i - 1].cls, 0) << i;
    EXPECT_EQ(cut[i - 1].xyz[0], alone.GetAtom(i)->GetX()) << i;
  }
  std::vector<ClassedAtom> none;
  EXPECT_FALSE(ReadLigandAtoms(complexPath, "EOH", 'A', 259, none));
  EXPECT_FALSE(ReadLigandAtoms(complexPath, "EOH", 'C', 25, none));
  EXPECT_TRUE(none.empty());
  std::remove(complexPath.c_str());
  std::remove(ligandPath.c_str());
}

// The end bin that holds r = dmax alone takes no part in the smoothing: a
// flat count profile stays flat up to dmax instead of losing a quarter of
// its last real bin to the empty one.
TEST(PmfPotential, EndBinWithoutVolumeIsNotSmoothedIn) {
  PairHistogram h(1, 2.3, 8.0);  // 57 bins of 0.1 A, then {8.0}
  ASSERT_EQ(h.Bins(), 58);
  for (int k = 0; k < 57; ++k)
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(h.Add(1, 2.35 + 0.1 * k));
  for (int i = 0; i < 1000; ++i) h.AddShell(1, 7.0, 6.0, 8.0);
  PotentialSettings s;
  const std::vector<double> v = DerivePotential(h, s);
  s.smooth = false;
  const std::vector<double> raw = DerivePotential(h, s);
  ASSERT_EQ(v.size(), 58u);
  // Equal counts in every bin with volume: smoothing changes none of them.
  for (int k = 0; k < 57; ++k) EXPECT_NEAR(v[k], raw[k], 1e-12) << k;
  EXPECT_EQ(v[57], v[56]);
}

// Expected counts from window volumes when the histogram carries them:
// E = (shell pairs / shell volume inside the window) * bin volume inside it.
TEST(PmfPotential, WindowVolumesReplaceWholeShells) {
  PairHistogram h(2, 2.3, 2.5);  // bins [2.3, 2.4), [2.4, 2.5), {2.5}
  for (int i = 0; i < 9; ++i) h.Add(1, 2.35);
  for (int i = 0; i < 9; ++i) h.Add(2, 2.35);
  for (int i = 0; i < 100; ++i) h.AddShell(1, 7.0, 6.0, 8.0), h.AddShell(2, 7.0, 6.0, 8.0);
  h.AddShellVolume(1, 50.0);
  h.AddVolume(1, 0, 1.5);
  h.AddVolume(1, 1, 0.5);
  PotentialSettings s;
  s.smooth = false;
  const std::vector<double> v = DerivePotential(h, s);
  ASSERT_EQ(v.size(), 6u);
  struct Case {
    std::size_t index;
    double expected;
  };
  const double wholeDensity = 100 / ShellVolume(6.0, 8.0);
  const Case cases[] = {
      {0, 2 * -std::log(10 / (2.0 * 1.5 + 1)) + 0.02},  // class 1: density 2 per A^3
      {1, 2 * -std::log(1 / (2.0 * 0.5 + 1)) + 0.02},
      // Class 2 has no window volume: whole shells, as before.
      {3, 2 * -std::log(10 / (wholeDensity * ShellVolume(2.3, 2.4) + 1)) + 0.02},
  };
  for (const Case& c : cases) EXPECT_NEAR(v[c.index], c.expected, 1e-9) << c.index;

  // The density over the whole table instead: 9 pairs in 2 A^3 of window
  // for class 1; for class 2, 9 pairs in the two bins' whole shells (the
  // end bin without volume takes no part).
  s.wholeRange = true;
  const std::vector<double> whole = DerivePotential(h, s);
  const double shells = ShellVolume(2.3, 2.4) + ShellVolume(2.4, 2.5);
  const Case wholeCases[] = {
      {0, 2 * -std::log(10 / (4.5 * 1.5 + 1)) + 0.02},
      {1, 2 * -std::log(1 / (4.5 * 0.5 + 1)) + 0.02},
      {3, 2 * -std::log(10 / (9 / shells * ShellVolume(2.3, 2.4) + 1)) + 0.02},
      {4, 2 * -std::log(1 / (9 / shells * ShellVolume(2.4, 2.5) + 1)) + 0.02},
  };
  for (const Case& c : wholeCases) EXPECT_NEAR(whole[c.index], c.expected, 1e-9) << c.index;
  EXPECT_EQ(whole[2], whole[1]);
}

// Volumes of shells inside the window, against the exact geometry: a window
// sphere of radius R centred D from the atom holds the fraction
// (R^2 - (D - r)^2) / (4 r D) of the sphere of radius r about the atom when
// |D - r| < R < D + r, all of it when r + D <= R and none when r >= D + R.
TEST(ObservedVolume, ShellPartsInsideTheWindow) {
  struct Case {
    double sourceDistance;  // window source on the x axis
    double r;               // a distance inside a bin: its bin is checked
    double fraction;        // of the bin's shell inside the window
    double tolerance;
  };
  const double R = 4.0;
  const auto cap = [&](double d, double r) { return (R * R - (d - r) * (d - r)) / (4 * r * d); };
  const Case cases[] = {
      {0.0, 2.35, 1.0, 1e-12}, {0.0, 3.85, 1.0, 1e-12}, {0.0, 4.55, 0.0, 1e-12},
      {0.0, 7.95, 0.0, 1e-12}, {6.0, 4.05, cap(6.0, 4.05), 0.03}, {6.0, 6.05, cap(6.0, 6.05), 0.03},
  };
  for (const Case& c : cases) {
    PairHistogram h(12, 2.3, 8.0);
    ObservationWindow window;
    window.radius = R;
    window.spacing = 0.1;
    window.sources = {{c.sourceDistance, 0, 0}};
    AddObservedVolumes({{3, {0, 0, 0}}, {0, {1, 0, 0}}}, window, 6.0, 8.0, h);
    const int bin = h.BinOf(c.r);
    ASSERT_GE(bin, 0);
    const double lo = 2.3 + 0.1 * bin, hi = lo + 0.1;
    EXPECT_NEAR(h.Volume(3, bin) / ShellVolume(lo, hi), c.fraction, c.tolerance)
        << c.sourceDistance << " " << c.r;
    // Unclassified atoms add nothing; other classes stay empty.
    EXPECT_EQ(h.Volume(1, bin), 0.0);
  }
  // The reference shell 6-8 A: none of it within 4 A of the atom itself; a
  // source 7 A away covers a part of it, between the caps' fractions at the
  // shell's two ends.
  PairHistogram h(12, 2.3, 8.0);
  ObservationWindow window;
  window.sources = {{0, 0, 0}};
  AddObservedVolumes({{5, {0, 0, 0}}}, window, 6.0, 8.0, h);
  EXPECT_EQ(h.ShellVolume(5), 0.0);
  window.sources = {{7, 0, 0}};
  AddObservedVolumes({{5, {0, 0, 0}}}, window, 6.0, 8.0, h);
  const double part = h.ShellVolume(5) / ShellVolume(6.0, 8.0);
  EXPECT_GT(part, cap(7.0, 8.0));
  EXPECT_LT(part, cap(7.0, 6.0));
}

TEST(ObservedVolume, HeteroAtomsOfAComplex) {
  const std::string path = ScratchFile(
      "pmf_hetero.pdb",
      "ATOM      1  N   GLY A   1       0.000   0.000   0.000  1.00 20.00           N\n"
      "HETATM    2  C1  LIG A 301       1.000   2.000   3.000  1.00 20.00           C\n"
      "HETATM    3  H1  LIG A 301       1.500   2.000   3.000  1.00 20.00           H\n"
      "HETATM    4 ZN    ZN A 302       4.000   0.000   0.000  1.00 20.00          ZN\n"
      "HETATM    5  O   HOH A 401       9.000   0.000   0.000  1.00 20.00           O\n"
      "HETATM    6  O1  LIG A 301       2.000\n");  // too short for coordinates
  std::vector<Vec3> atoms;
  ASSERT_TRUE(ReadHeteroAtoms(path, atoms));
  std::remove(path.c_str());
  ASSERT_EQ(atoms.size(), 2u);
  EXPECT_EQ(atoms[0][2], 3.0);
  EXPECT_EQ(atoms[1][0], 4.0);
  EXPECT_FALSE(ReadHeteroAtoms(path, atoms));
}

}  // namespace
