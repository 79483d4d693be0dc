// Element table: default rows, lookups and their neutral results, file
// loading and line parsing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "DataDirFixture.h"
#include "data/QvData.h"

namespace {

// Every table here is a fresh object: the global one loads once per process.
using ElementFileTest = qvtest::DataDirTest;

// Both passes must end in the starting directory, so it is saved first and restored at the end of
// each pass. The first pass changes into the empty data directory and unsets the variable, so the
// relative path "./data/element.txt" finds nothing there.
TEST_F(ElementFileTest, NoDataFileAnswersFromDefaults) {
  char saved[PATH_MAX];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  for (bool unset : {true, false}) {
    // Unset: the current directory (the empty data directory itself) has no
    // "data" subdirectory. Set: the root's data directory lacks element.txt.
    SCOPED_TRACE(unset ? "variable unset" : "variable set");
    if (unset) {
      // With the variable unset the root is ".", so the table looks for "./data/element.txt" below
      // this directory, where no "data" subdirectory exists.
      ASSERT_EQ(chdir((Root() + "/data").c_str()), 0);
      unsetenv("Quorvix_HOME");
    }
    // Each pass needs a fresh object, because the global table loads only once per process. The
    // 120 rows are the defaults, numbers 0 (Xx) through 119 (Lp).
    QvElementalTable t;
    EXPECT_EQ(t.GetNumofElements(), 120);
    EXPECT_EQ(t.GetSymbol(6), "C");
    EXPECT_EQ(t.GetSymbol(119), "Lp");
    // Restored inside the loop so the next pass, and every later test, starts from the saved
    // directory.
    ASSERT_EQ(chdir(saved), 0);
  }
}

// A file that exists replaces the default text completely. The comment line and the blank line are
// skipped, which leaves exactly two rows: 0 and 1.
TEST_F(ElementFileTest, OwnFileIsUsedAloneEvenForRowsItLacks) {
  // Values deliberately unlike the defaults.
  WriteDataFile("element.txt",
                "# own table\n"
                "0 Zz 0 0 0 0 0 0 0 0 0 0 0 Nothing\n"
                "\n"
                "1 H 0.5 0.1 2.5 3 1.5 2.5 10 0.5 0.1 0.2 0.3 Hydro\n");
  QvElementalTable t;
  EXPECT_EQ(t.GetNumofElements(), 2);
  EXPECT_EQ(t.GetSymbol(0), "Zz");
  EXPECT_DOUBLE_EQ(t.GetCovalentRad(1), 0.5);
  // Columns run number, symbol, covalent radius, an unused value, vdW radius, max bonds and so on.
  // Here 0.5 is the covalent radius, 0.1 is skipped and 2.5 is the vdW radius.
  EXPECT_DOUBLE_EQ(t.GetVdwRad(1), 2.5);  // the discarded column is skipped
  EXPECT_EQ(t.GetMaxBond(1), 3);
  EXPECT_EQ(t.GetName(1), "Hydro");
  // No default row is merged in. Both the lookup by number and the lookup by symbol fall back to
  // their empty results ("" and 0).
  EXPECT_EQ(t.GetSymbol(6), "");  // carbon is in the defaults, not in the file
  EXPECT_EQ(t.GetAtomicNum("C"), 0);
}

// An empty file still counts as found, so the default text is not used and every lookup gives its
// neutral value.
TEST_F(ElementFileTest, EmptyFileGivesEmptyTable) {
  WriteDataFile("element.txt", "");
  QvElementalTable t;
  EXPECT_EQ(t.GetNumofElements(), 0);
  EXPECT_EQ(t.GetSymbol(0), "");
  EXPECT_DOUBLE_EQ(t.GetMass(1), 0.0);
  EXPECT_EQ(t.GetAtomicNum("H"), 0);
  // The out-parameter starts at 7 so the test can see it being overwritten with the isotope
  // number.
  int iso = 7;
  // D and T are resolved before any row is searched, so they work even on an empty table.
  EXPECT_EQ(t.GetAtomicNum("D", &iso), 1);  // deuterium needs no row
  EXPECT_EQ(iso, 2);
}

// The reader's buffer is 1024 bytes, so a line holds at most 1023 characters plus its terminator.
// A line of exactly 1024 characters stops reading, so the second copy of row1 after it is never
// seen.
TEST_F(ElementFileTest, LongLineEndsTheFileButEarlierRowsStay) {
  const std::string row0 = "0 Xx 0 0 0 0 0 0 0 0 0 0 0 Dummy\n";
  const std::string row1 = "1 H 0.23 0.37 1.2 1 1.00794 2.2 13.6 0.75 1 1 1 Hydrogen\n";
  // A valid row padded to 1024 characters is not read, nor anything after it.
  std::string longRow = "2 He 0.28 0.32 1.4 0 4.0 0 24.6 0 1 1 1 Helium";
  // Pads the helium row to exactly 1024 characters before its newline, the smallest length that
  // ends reading.
  longRow += std::string(1024 - longRow.size(), ' ');
  WriteDataFile("element.txt", row0 + row1 + longRow + "\n" + row1);
  QvElementalTable t;
  // Only row0 and the first row1 count. Helium and the repeated hydrogen row are both lost.
  EXPECT_EQ(t.GetNumofElements(), 2);
  EXPECT_EQ(t.GetSymbol(1), "H");
  EXPECT_EQ(t.GetSymbol(2), "");
}

// A row needs all fourteen fields. Extra tokens after the name, tabs and a trailing carriage
// return are tolerated. A missing field, text in a number field, a leading '#' or a blank line
// leaves the table unchanged.
TEST(ElementLineParsing, MalformedLinesAreSkipped) {
  struct Case {
    const char* name;
    const char* line;
    bool kept;
  };
  const Case cases[] = {
      {"complete", "6 C 0.68 0.77 1.7 4 12.0107 2.55 11.2603 1.26 0.5 0.5 0.5 Carbon", true},
      {"extra tokens", "6 C 0.68 0.77 1.7 4 12 2.55 11.26 1.26 0.5 0.5 0.5 Carbon more", true},
      {"tabs and CR", "6\tC\t0.68\t0.77\t1.7\t4\t12\t2.55\t11\t1.2\t0.5\t0.5\t0.5\tCarbon\r", true},
      {"no name", "6 C 0.68 0.77 1.7 4 12.0107 2.55 11.2603 1.26 0.5 0.5 0.5", false},
      {"stops early", "6 C 0.68 0.77 1.7 4 12.0107 Carbon", false},
      {"text for a number", "6 C x 0.77 1.7 4 12.0107 2.55 11.2603 1.26 0.5 0.5 0.5 Carbon", false},
      {"comment", "#6 C 0.68 0.77 1.7 4 12.0107 2.55 11.2603 1.26 0.5 0.5 0.5 Carbon", false},
      {"blank", " \t\r", false},
      {"empty", "", false},
      {"junk", "\x01\xff\x7f garbage", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QvElementalTable t;
    t.Init();  // loads the defaults (120 rows) first
    t.ParseLine(c.line);
    // A kept line is appended after the 120 defaults, at index 120, rather than replacing row 6.
    EXPECT_EQ(t.GetNumofElements(), c.kept ? 121 : 120);
    if (c.kept) {
      EXPECT_EQ(t.GetSymbol(120), "C");
    }
  }
}

// The symbol is read at most four characters wide, and the name at most 255.
TEST(ElementLineParsing, SymbolCutAtFourAndNameAt255) {
  QvElementalTable t;
  t.Init();
  // A five-letter symbol leaves its fifth letter where a number must be.
  t.ParseLine("7 Abcde 1 1 1 1 1 1 1 1 1 1 1 Name");
  EXPECT_EQ(t.GetNumofElements(), 120);
  t.ParseLine("7 Abcd 1 1 1 1 1 1 1 1 1 1 1 Name");
  EXPECT_EQ(t.GetSymbol(120), "Abcd");
  const std::string longName(300, 'n');
  t.ParseLine(("8 Q 1 1 1 1 1 1 1 1 1 1 1 " + longName).c_str());
  // The first accepted line took index 120, so this one lands at 121. Its 300-character name is
  // cut to 255.
  EXPECT_EQ(t.GetName(121), std::string(255, 'n'));
}

// Every row printed in the element table's reference data, compared field
// by field (expected values as given there).
TEST(ElementDefaults, ReferenceRowsReadBack) {
  // The fields follow the file columns in order, except the unused column after the covalent
  // radius.
  struct Row {
    int z;
    const char* symbol;
    double rcov, rvdw;
    int maxBond;
    double mass, en, ion, affin, r, g, b;
    const char* name;
  };
  const Row rows[] = {
      {0, "Xx", 0, 0, 0, 0, 0, 0, 0, 0.07, 0.5, 0.7, "Dummy"},
      {1, "H", 0.23, 1.2, 1, 1.00794, 2.2, 13.5984, 0.75420375, 1, 1, 1, "Hydrogen"},
      {5, "B", 0.83, 1.8, 3, 10.811, 2.04, 8.298, 0.279723, 1, 0.71, 0.71, "Boron"},
      {6, "C", 0.68, 1.7, 4, 12.0107, 2.55, 11.2603, 1.262118, 0.5, 0.5, 0.5, "Carbon"},
      {7, "N", 0.68, 1.6, 4, 14.0067, 3.04, 14.5341, -0.07, 0.05, 0.05, 1, "Nitrogen"},
      {8, "O", 0.68, 1.55, 2, 15.9994, 3.44, 13.6181, 1.461112, 1, 0.05, 0.05, "Oxygen"},
      {9, "F", 0.64, 1.5, 1, 18.9984032, 3.98, 17.4228, 3.4011887, 0.7, 1, 1, "Fluorine"},
      {11, "Na", 0.97, 2.4, 1, 22.98977, 0.93, 5.1391, 0.547926, 0.67, 0.36, 0.95, "Sodium"},
      {12, "Mg", 1.1, 2.2, 2, 24.305, 1.31, 7.6462, 0, 0.54, 1, 0, "Magnesium"},
      {14, "Si", 1.2, 2.1, 6, 28.0855, 1.9, 8.1517, 1.389521, 0.5, 0.6, 0.6, "Silicon"},
      {15, "P", 1.05, 1.95, 5, 30.973761, 2.19, 10.4867, 0.7465, 1, 0.5, 0, "Phosphorus"},
      {16, "S", 1.02, 1.8, 6, 32.065, 2.58, 10.36, 2.0771029, 1, 1, 0.19, "Sulfur"},
      {17, "Cl", 0.99, 1.8, 1, 35.453, 3.16, 12.9676, 3.612724, 0.12, 0.94, 0.12, "Chlorine"},
      {20, "Ca", 0.99, 2.4, 2, 40.078, 1, 6.1132, 0.02455, 0.24, 1, 0, "Calcium"},
      {26, "Fe", 1.34, 2.05, 6, 55.845, 1.83, 7.9024, 0.151, 0.5, 0.48, 0.78, "Iron"},
      {30, "Zn", 1.45, 2.1, 6, 65.409, 1.65, 9.3942, 0, 0.49, 0.5, 0.69, "Zinc"},
      {34, "Se", 1.22, 1.9, 2, 78.96, 2.55, 9.7524, 2.02067, 1, 0.63, 0, "Selenium"},
      {35, "Br", 1.21, 1.9, 1, 79.904, 2.96, 11.8138, 3.363588, 0.65, 0.16, 0.16, "Bromine"},
      {53, "I", 1.4, 2.1, 1, 126.90447, 2.66, 10.4513, 3.059038, 0.58, 0, 0.58, "Iodine"},
      {118, "Uuo", 1.6, 2, 0, 294, 0, 0, 0, 0.99, 0, 0.08, "Ununoctium"},
      {119, "Lp", 0, 0, 0, 0, 0, 0, 0, 0.07, 0.5, 0.7, "LonePair"},
  };
  for (const auto& e : rows) {
    SCOPED_TRACE(e.symbol);
    EXPECT_EQ(gElementalTable.GetSymbol(e.z), e.symbol);
    EXPECT_EQ(gElementalTable.GetName(e.z), e.name);
    EXPECT_DOUBLE_EQ(gElementalTable.GetCovalentRad(e.z), e.rcov);
    EXPECT_DOUBLE_EQ(gElementalTable.GetVdwRad(e.z), e.rvdw);
    EXPECT_EQ(gElementalTable.GetMaxBond(e.z), e.maxBond);
    EXPECT_DOUBLE_EQ(gElementalTable.GetMass(e.z), e.mass);
    EXPECT_DOUBLE_EQ(gElementalTable.GetElectroNeg(e.z), e.en);
    EXPECT_DOUBLE_EQ(gElementalTable.GetIonization(e.z), e.ion);
    EXPECT_DOUBLE_EQ(gElementalTable.GetElectroAffin(e.z), e.affin);
    // GetRGB returns the three colour components as a vector, in red, green, blue order.
    EXPECT_EQ(gElementalTable.GetRGB(e.z), (std::vector<double>{e.r, e.g, e.b}));
  }
}

// Each getter checks the number against the row range and returns an empty string, zero or black
// outside it. INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit in an int
// literal.
TEST(ElementDefaults, OutOfRangeNumbersGiveNeutralValues) {
  // 120 is one past the last row.
  for (int z : {-1, 120, 1000, -2147483647 - 1}) {
    SCOPED_TRACE(z);
    EXPECT_EQ(gElementalTable.GetSymbol(z), "");
    EXPECT_EQ(gElementalTable.GetName(z), "");
    EXPECT_DOUBLE_EQ(gElementalTable.GetMass(z), 0.0);
    EXPECT_DOUBLE_EQ(gElementalTable.GetCovalentRad(z), 0.0);
    EXPECT_DOUBLE_EQ(gElementalTable.GetVdwRad(z), 0.0);
    EXPECT_DOUBLE_EQ(gElementalTable.GetElectroNeg(z), 0.0);
    EXPECT_DOUBLE_EQ(gElementalTable.GetIonization(z), 0.0);
    EXPECT_DOUBLE_EQ(gElementalTable.GetElectroAffin(z), 0.0);
    EXPECT_EQ(gElementalTable.GetMaxBond(z), 0);
    EXPECT_EQ(gElementalTable.GetRGB(z), (std::vector<double>{0.0, 0.0, 0.0}));
  }
}

TEST(ElementDefaults, AtomicNumberFromSymbol) {
  struct Case {
    const char* symbol;
    int expected;
    int isotope;  // value the out-parameter holds afterwards (starts at -5)
  };
  // Symbol matching ignores case but does not trim, so "Zn " fails. D and T give 1 and write
  // isotope 2 or 3. Every other symbol leaves the out-parameter at -5. An unknown symbol gives 0.
  const Case cases[] = {
      {"cl", 17, -5}, {"CL", 17, -5}, {"Cl", 17, -5}, {"C", 6, -5},   {"h", 1, -5},
      {"D", 1, 2},    {"d", 1, 2},    {"T", 1, 3},    {"t", 1, 3},    {"Q", 0, -5},
      {"Xx", 0, -5},  {"", 0, -5},    {"Lp", 119, -5}, {"uuo", 118, -5}, {"Zn ", 0, -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    int iso = -5;
    EXPECT_EQ(gElementalTable.GetAtomicNum(c.symbol, &iso), c.expected);
    EXPECT_EQ(iso, c.isotope);
    // A null out-parameter is accepted and changes nothing in the result.
    EXPECT_EQ(gElementalTable.GetAtomicNum(c.symbol, nullptr), c.expected);
  }
  // A null C string gives 0 rather than a lookup, and the std::string overload behaves like the C
  // string one.
  EXPECT_EQ(gElementalTable.GetAtomicNum(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(gElementalTable.GetAtomicNum(std::string("Br")), 35);
}

// The periodic table in order (standard IUPAC symbols; 118 keeps its
// placeholder symbol in this table).
TEST(ElementDefaults, EveryElementInOrder) {
  const char* const kSymbols =
      "Xx H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn "
      "Ga Ge As Se Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr "
      "Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr "
      "Ra Ac Th Pa U Np Pu Am Cm Bk Cf Es Fm Md No Lr Rf Db Sg Bh Hs Mt Ds Rg Cn Nh Fl Mc "
      "Lv Ts Uuo Lp";
  std::vector<std::string> symbols;
  std::string s(kSymbols);
  // Splits on single spaces, so the list must not contain doubled spaces. For example, "Xx H"
  // gives "Xx", then "H", and p then steps past the end.
  for (size_t p = 0; p < s.size();) {
    size_t e = s.find(' ', p);
    if (e == std::string::npos) e = s.size();
    symbols.push_back(s.substr(p, e - p));
    p = e + 1;
  }
  ASSERT_EQ(symbols.size(), 120u);
  for (int z = 0; z < 120; ++z) {
    SCOPED_TRACE(symbols[z]);
    EXPECT_EQ(gElementalTable.GetSymbol(z), symbols[z]);
    // The symbol-to-number check is limited to 1 through 118.
    if (z >= 1 && z <= 118) {
      EXPECT_EQ(gElementalTable.GetAtomicNum(symbols[z].c_str()), z);
    }
  }
}

TEST(ElementDefaults, SuppliedRowsArePhysicallySound) {
  const std::vector<int> nobleGases = {2, 10, 18, 36, 54, 86, 118};
  for (int z = 1; z <= 118; ++z) {
    SCOPED_TRACE(gElementalTable.GetSymbol(z));
    const double rcov = gElementalTable.GetCovalentRad(z);
    EXPECT_GT(rcov, 0.2);
    EXPECT_LT(rcov, 2.0);
    EXPECT_GT(gElementalTable.GetVdwRad(z), rcov);
    EXPECT_FALSE(gElementalTable.GetName(z).empty());
    EXPECT_GE(gElementalTable.GetElectroNeg(z), 0.0);
    EXPECT_LE(gElementalTable.GetElectroNeg(z), 3.98);  // fluorine is the most electronegative
    // First ionisation energies lie between caesium's 3.89 and helium's 24.59 eV.
    const double ie = gElementalTable.GetIonization(z);
    // Ionisation bounds are checked only up to 103. Rows above that are not held to the range.
    if (z <= 103) {
      EXPECT_GE(ie, 3.89);
      EXPECT_LE(ie, 24.59);
    }
    for (double c : gElementalTable.GetRGB(z)) {
      EXPECT_GE(c, 0.0);
      EXPECT_LE(c, 1.0);
    }
    const bool noble = std::find(nobleGases.begin(), nobleGases.end(), z) != nobleGases.end();
    // Max bonds must be zero for exactly the seven noble gases, and nonzero for every other
    // element from 1 to 118.
    EXPECT_EQ(gElementalTable.GetMaxBond(z) == 0, noble);
  }
  // Masses rise with atomic number except where a heavier isotope mix comes
  // first: Ar/K, Co/Ni, Te/I, Th/Pa, U/Np, Pu/Am, Bh/Hs (standard weights
  // and longest-lived isotopes).
  const std::vector<int> inversions = {18, 27, 52, 90, 92, 94, 107};
  // z stops at 117 so that z + 1 stays within 118. Each inversion entry is the lower number of its
  // pair. For example, 18 means Ar is heavier than K (19).
  for (int z = 1; z < 118; ++z) {
    SCOPED_TRACE(gElementalTable.GetSymbol(z));
    const bool inverted = std::find(inversions.begin(), inversions.end(), z) != inversions.end();
    EXPECT_EQ(gElementalTable.GetMass(z + 1) < gElementalTable.GetMass(z), inverted);
  }
}

TEST(ElementDefaults, SuppliedRowsAgreeWithReferenceData) {
  // Standard atomic weights (IUPAC/CIAAW), Pauling electronegativities and
  // first ionisation energies (CRC Handbook), independent of this table.
  struct Case {
    int z;
    double mass, en, ion;
  };
  const Case cases[] = {
      {2, 4.002602, 0, 24.5874},    {3, 6.94, 0.98, 5.3917},     {13, 26.9815384, 1.61, 5.9858},
      {29, 63.546, 1.9, 7.7264},    {33, 74.921595, 2.18, 9.7886}, {47, 107.8682, 1.93, 7.5762},
      {50, 118.71, 1.96, 7.3439},   {79, 196.96657, 2.54, 9.2255}, {80, 200.592, 2, 10.4375},
      {92, 238.02891, 1.38, 6.1941},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(gElementalTable.GetSymbol(c.z));
    // Tolerances differ per column: 1e-6 for mass, 1e-9 for electronegativity and 1e-4 for
    // ionisation energy.
    EXPECT_NEAR(gElementalTable.GetMass(c.z), c.mass, 1e-6);
    EXPECT_NEAR(gElementalTable.GetElectroNeg(c.z), c.en, 1e-9);
    EXPECT_NEAR(gElementalTable.GetIonization(c.z), c.ion, 1e-4);
  }
}

TEST(ElementDefaults, CovalentRadiiBondKnownBondsAndNotIonContacts) {
  // The connectivity test accepts d <= r1 + r2 + 0.4. Distances are typical
  // experimental values: covalent bonds must pass, ion and noble-gas contacts
  // must not.
  struct Case {
    const char* pair;
    int z1, z2;
    double distance;
    bool bonded;
  };
  const Case cases[] = {
      {"As-O arsenate", 33, 8, 1.69, true},   {"Be-F BeF3-", 4, 9, 1.55, true},
      {"Al-F AlF4-", 13, 9, 1.70, true},      {"Ge-C", 32, 6, 1.95, true},
      {"Sn-C", 50, 6, 2.14, true},            {"Te-C", 52, 6, 2.12, true},
      {"Pt-N", 78, 7, 2.05, true},            {"Hg-C", 80, 6, 2.10, true},
      {"Cu-N", 29, 7, 2.02, true},            {"V-O vanadate", 23, 8, 1.70, true},
      {"W-O tungstate", 74, 8, 1.78, true},   {"Co-N", 27, 7, 1.95, true},
      {"K+...O", 19, 8, 2.80, false},         {"Cs+...O", 55, 8, 3.10, false},
      {"Li+...O", 3, 8, 1.96, false},         {"Xe...C", 54, 6, 3.60, false},
      {"Kr...C", 36, 6, 3.50, false},         {"Sr2+...O", 38, 8, 2.60, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pair);
    // For example, with oxygen's 0.68, the contact K+...O at 2.80 stays unbonded only if
    // potassium's radius is below 2.80 - 0.68 - 0.4 = 1.72. As-O at 1.69 bonds only if arsenic's
    // radius is at least 0.61.
    const double limit =
        gElementalTable.GetCovalentRad(c.z1) + gElementalTable.GetCovalentRad(c.z2) + 0.4;
    // The computed limit is printed on failure, so a radius that is off shows by how much.
    EXPECT_EQ(c.distance <= limit, c.bonded) << "limit " << limit;
  }
}

}  // namespace
