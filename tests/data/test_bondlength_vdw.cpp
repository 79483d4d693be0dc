// Reference bond lengths and force-field van der Waals parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataDirFixture.h"
#include "data/QvData.h"

namespace {

TEST(RefBondLengthTable, DefaultPairsInEitherOrder) {
  // Expected lengths from the reference bond-length rows.
  struct Case {
    int z1, z2;
    double length;
  };
  const Case cases[] = {
      {8, 6, 1.43},  {6, 8, 1.43},  {6, 6, 1.54},   {34, 34, 2.34}, {16, 15, 2.07},
      {34, 14, 2.42}, {6, 1, 0.0},  {1, 1, 0.0},    {6, 35, 0.0},   {-6, 6, 0.0},
      {7, 7, 1.45},  {8, 7, 1.43},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.z1) + "-" + std::to_string(c.z2));
    EXPECT_DOUBLE_EQ(gRBLTable.GetRefBondLength(c.z1, c.z2), c.length);
  }
  EXPECT_EQ(gRBLTable.GetSize(), 28);
}

TEST(RefBondLengthTable, EveryReferencePairInBothOrders) {
  // The 28 reference rows (Z1 Z2 length), smaller number first.
  struct Row {
    int z1, z2;
    double length;
  };
  const Row rows[] = {
      {6, 6, 1.54},   {6, 7, 1.47},   {6, 8, 1.43},   {6, 14, 1.86},  {6, 15, 1.85},
      {6, 16, 1.75},  {6, 34, 1.97},  {7, 7, 1.45},   {7, 8, 1.43},   {7, 14, 1.75},
      {7, 15, 1.68},  {7, 16, 1.76},  {7, 34, 1.85},  {8, 8, 1.47},   {8, 14, 1.63},
      {8, 15, 1.57},  {8, 16, 1.57},  {8, 34, 1.97},  {14, 14, 2.36}, {14, 15, 2.26},
      {14, 16, 2.15}, {14, 34, 2.42}, {15, 15, 2.26}, {15, 16, 2.07}, {15, 34, 2.27},
      {16, 16, 2.05}, {16, 34, 2.19}, {34, 34, 2.34},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.z1) + "-" + std::to_string(r.z2));
    EXPECT_DOUBLE_EQ(gRBLTable.GetRefBondLength(r.z1, r.z2), r.length);
    EXPECT_DOUBLE_EQ(gRBLTable.GetRefBondLength(r.z2, r.z1), r.length);
  }
}

TEST(RefBondLengthTable, LineParsing) {
  struct Case {
    const char* line;
    bool kept;
  };
  const Case cases[] = {
      {"1 9 0.92 # H-F", true}, {"1 9 0.92", true},      {"1\t9\t0.92\r", true},
      {"1 9", false},           {"1 x 0.92", false},     {"# 1 9 0.92", false},
      {"   ", false},           {"H F 0.92", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    QvRefBondLengthTable t;
    t.Init();
    t.ParseLine(c.line);
    EXPECT_EQ(t.GetSize(), c.kept ? 29 : 28);
    EXPECT_DOUBLE_EQ(t.GetRefBondLength(9, 1), c.kept ? 0.92 : 0.0);
  }
}

using RefBondLengthFileTest = qvtest::DataDirTest;

TEST_F(RefBondLengthFileTest, FirstMatchingRowWins) {
  WriteDataFile("bondlength.txt", "6 6 1.50\n6 6 1.60\n1 6 1.09 # C-H\n");
  QvRefBondLengthTable t;
  EXPECT_EQ(t.GetSize(), 3);
  EXPECT_DOUBLE_EQ(t.GetRefBondLength(6, 6), 1.50);
  EXPECT_DOUBLE_EQ(t.GetRefBondLength(6, 1), 1.09);
  EXPECT_DOUBLE_EQ(t.GetRefBondLength(6, 8), 0.0);  // in the defaults only
}

TEST(FFVDWTable, DefaultsAndNeutralValues) {
  // Expected values from the reference van der Waals rows; types without a
  // row (and lookups are exact, so a differently cased type) get 1.7 / 0.107.
  struct Case {
    const char* type;
    double radius, epsilon;
  };
  const Case cases[] = {
      {"C.ar", 1.7, 0.107},  {"Br", 1.85, 0.434},  {"B", 1.7, 0.107},    {"N.am", 1.55, 0.095},
      {"O.co2", 1.52, 0.116}, {"S.SO2", 1.7, 0.314}, {"S.2", 1.8, 0.314},  {"P", 1.8, 0.314},
      {"D", 1.5, 0.042},     {"I-", 1.98, 0.623},  {"Mg", 0.961, 0.1},   {"Cr", 1.9, 0.1},
      {"Cd", 1.7, 0.107},    {"Cs", 1.7, 0.107},   {"ANY", 1.7, 0.107},  {"c.ar", 1.7, 0.107},
      {"", 1.7, 0.107},      {"Ca", 1.2, 0.6},     {"Se", 2.124, 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_DOUBLE_EQ(gFFVDWTable.GetVDWRadius(c.type), c.radius);
    EXPECT_DOUBLE_EQ(gFFVDWTable.GetVDWEpsilon(c.type), c.epsilon);
  }
  // 103 rows; the bare C, N, O, P and S rows come twice.
  EXPECT_EQ(gFFVDWTable.GetSize(), 98);
}

TEST(FFVDWTable, EveryReferenceTypeByGroup) {
  // The reference rows, grouped by their shared radius / well depth.
  struct Group {
    std::vector<std::string> types;
    double radius, epsilon;
  };
  const Group groups[] = {
      {{"C.CN", "C.CNN", "C.CO2", "C.Ng+", "C.3", "C.2", "C.1", "C.ar", "C+", "C-", "C"}, 1.7, 0.107},
      {{"N.CN", "N+.NNN", "N-.NNN", "N.NNN", "N+.CNN", "N-.CNN", "N.NOx", "N.NO2", "N.NO", "N.Pam",
        "N.Sam", "N.Ng+", "N.3", "N.2", "N.1", "N.ar", "N.am", "N.pl3", "N+", "N-", "N.4+", "N.2+", "N"},
       1.55, 0.095},
      {{"O.CO2", "O.NOx", "O.NO2", "O.NO", "O.PO", "O.PO2", "O.PO3", "O.SO", "O.SO2", "O.SO3", "O.3",
        "O.2", "O.co2", "O.ar", "O+", "O-", "O.3+", "O.2+", "O"},
       1.52, 0.116},
      {{"P.PO", "P.PO2", "P.PO3", "P.3", "P"}, 1.8, 0.314},
      {{"S.SO", "S.SO2", "S.SO3"}, 1.7, 0.314},
      {{"S.3", "S.2", "S.ar", "S+", "S-", "S.3+", "S.2+", "S"}, 1.8, 0.314},
      {{"H+", "H", "D", "T"}, 1.5, 0.042},
      {{"F-", "F"}, 1.47, 0.109},
      {{"Cl-", "Cl"}, 1.75, 0.314},
      {{"Br-", "Br"}, 1.85, 0.434},
      {{"I-", "I"}, 1.98, 0.623},
      {{"Si"}, 2.1, 0.042},
      {{"Li", "Na", "K"}, 1.2, 0.4},
      {{"Ca"}, 1.2, 0.6},
      {{"Mg"}, 0.961, 0.1},
      {{"Al"}, 1.2, 0.042},
      {{"Se"}, 2.124, 0.1},
      {{"Fe"}, 1.844, 0.1},
      {{"Mn"}, 1.9, 0.1},
      {{"Zn", "Cu"}, 1.676, 0.1},
      {{"Sn"}, 2.459, 0.1},
      {{"Mo"}, 1.844, 0.1},
      {{"Co"}, 1.732, 0.1},
      {{"Cr"}, 1.9, 0.1},
      {{"ANY"}, 1.7, 0.107},
  };
  size_t count = 0;
  for (const auto& g : groups) {
    for (const auto& type : g.types) {
      SCOPED_TRACE(type);
      EXPECT_DOUBLE_EQ(gFFVDWTable.GetVDWRadius(type), g.radius);
      EXPECT_DOUBLE_EQ(gFFVDWTable.GetVDWEpsilon(type), g.epsilon);
      ++count;
    }
  }
  // Every distinct type of the table is one of these.
  EXPECT_EQ(count, 98u);
  EXPECT_EQ(gFFVDWTable.GetSize(), 98);
}

using FFVDWFileTest = qvtest::DataDirTest;

TEST_F(FFVDWFileTest, LaterLineReplacesAndMalformedLinesAreSkipped) {
  WriteDataFile("ffvdw.txt",
                "C.3 C.3 1.0 0.5\n"
                "C.3 C.3 1.1 0.6\n"
                "N.3 N.3 1.2\n"       // no well depth
                "O.3 1.3 0.7\n"       // no Sybyl type: the depth is missing
                "# S.3 S.3 2 2\n");
  QvFFVDWTable t;
  EXPECT_EQ(t.GetSize(), 1);
  EXPECT_DOUBLE_EQ(t.GetVDWRadius("C.3"), 1.1);
  EXPECT_DOUBLE_EQ(t.GetVDWEpsilon("C.3"), 0.6);
  EXPECT_DOUBLE_EQ(t.GetVDWRadius("N.3"), 1.7);
  EXPECT_DOUBLE_EQ(t.GetVDWEpsilon("O.3"), 0.107);
}

TEST_F(FFVDWFileTest, VeryLongTypeNameIsCutNotOverrun) {
  // 1023 characters fit the reader's buffer; the type token is kept whole.
  const std::string type(1000, 'T');
  WriteDataFile("ffvdw.txt", type + " X 2.5 0.3\n");
  QvFFVDWTable t;
  EXPECT_DOUBLE_EQ(t.GetVDWRadius(type), 2.5);
  // A line handed over directly may be longer than any file line: the type
  // is cut at 1023 characters and the rest of it is read as the Sybyl type.
  t.ParseLine((std::string(3000, 'L') + " 2.0 0.2").c_str());
  EXPECT_EQ(t.GetSize(), 2);
  EXPECT_DOUBLE_EQ(t.GetVDWRadius(std::string(1023, 'L')), 2.0);
}

}  // namespace
