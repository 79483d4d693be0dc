// Atom-type and bond-type translation tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "DataDirFixture.h"
#include "data/QvData.h"

namespace {

struct TranslateCase {
  const char* from;
  bool found;
  const char* to;
};

// Runs a table of translations between two named columns.
template <typename Table>
void CheckTranslations(Table& table, const char* fromColumn, const char* toColumn,
                       const std::vector<TranslateCase>& cases) {
  ASSERT_TRUE(table.SetFromType(fromColumn));
  ASSERT_TRUE(table.SetToType(toColumn));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(fromColumn) + " -> " + toColumn + ": " + c.from);
    std::string to = "previous";
    EXPECT_EQ(table.Translate(c.from, to), c.found);
    EXPECT_EQ(to, c.to);
  }
}

// Expected translations are read off the type rows of the default text; the
// first matching row wins.
TEST(AtomTypeTable, InternalToSybyl) {
  QvAtomTypeTable t;
  CheckTranslations(t, "INT", "SYB",
                    {{"C", true, "C."},          // "C C. C 6" comes before "C C C 6"
                     {"O.CO2", true, "O.co2"},
                     {"o.co2", true, "O.co2"},   // the source cell is compared without case
                     {"N.4+", true, "N.4"},
                     {"S.SO2", true, "S.O2"},
                     {"C.ar", true, "C.ar"},
                     {"Du", true, "Du"},
                     {"Lp", true, "Lp"},
                     {"P.2", false, ""},          // given by the typer, no translation row
                     {"S.6", false, ""},
                     {"Se.3", false, ""}});
}

TEST(AtomTypeTable, SybylToInternalElementAndMdl) {
  QvAtomTypeTable t;
  CheckTranslations(t, "SYB", "INT", {{"C.", true, "C"}, {"C", true, "C"}, {"C.3", true, "C.3"},
                                      {"O.co2", true, "O.CO2"}, {"N.pl3", true, "N.NOx"}});
  CheckTranslations(t, "syb", "atn", {{"N.am", true, "7"}, {"Du", true, "0"}, {"Hal", true, "0"},
                                      {"Zr", true, "40"}, {"X", false, ""}});
  CheckTranslations(t, "INT", "MDL", {{"Du", true, "X"}, {"Cl-", true, "Cl"}});
}

TEST(AtomTypeTable, EmptySourceLeavesTargetUntouched) {
  QvAtomTypeTable t;
  ASSERT_TRUE(t.SetFromType("INT"));
  ASSERT_TRUE(t.SetToType("SYB"));
  std::string to = "kept";
  EXPECT_FALSE(t.Translate("", to));
  EXPECT_EQ(to, "kept");
}

TEST(AtomTypeTable, ColumnChoice) {
  QvAtomTypeTable t;
  // Unset choices name column 0 and translate nothing.
  EXPECT_EQ(t.GetFromType(), "INT");
  EXPECT_EQ(t.GetToType(), "INT");
  std::string to = "previous";
  EXPECT_FALSE(t.Translate("C.3", to));
  EXPECT_EQ(to, "");

  EXPECT_TRUE(t.SetFromType("Syb"));
  EXPECT_TRUE(t.SetToType("mdl"));
  EXPECT_EQ(t.GetFromType(), "SYB");
  EXPECT_EQ(t.GetToType(), "MDL");
  // An unknown name keeps the previous choice.
  EXPECT_FALSE(t.SetFromType("XYZ"));
  EXPECT_FALSE(t.SetToType(nullptr));
  EXPECT_EQ(t.GetFromType(), "SYB");
  EXPECT_EQ(t.GetToType(), "MDL");
}

TEST(AtomTypeTable, DefaultShape) {
  QvAtomTypeTable t;
  EXPECT_EQ(t.GetNumColumns(), 4);
  EXPECT_EQ(t.GetNumRows(), 150);
}

// Rows of ShowAtomTypes' output, split at the spaces.
std::vector<std::vector<std::string>> ShownAtomTypeRows() {
  std::ostringstream out;
  std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
  QvAtomTypeTable t;
  t.ShowAtomTypes();
  std::cout.rdbuf(saved);
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    std::istringstream cells(line);
    rows.emplace_back(std::istream_iterator<std::string>(cells), std::istream_iterator<std::string>());
  }
  return rows;
}

TEST(AtomTypeTable, ElementRowsInOrderWithTheirAtomicNumbers) {
  const auto rows = ShownAtomTypeRows();
  ASSERT_EQ(rows.size(), 150u);
  // The last 64 rows: one per symbol in the reference order, the dummy row
  // (MDL "X") after Cs, the lone pair last.
  const std::vector<std::string> symbols = {
      "B",  "Si", "As", "Hal", "Het", "Hev", "Li", "Na", "K",  "Ca", "Mg", "Al", "Se",
      "Fe", "Mn", "Zn", "Cu",  "Sn",  "Mo",  "Cd", "Co", "Cr", "Cs", "Du", "Eu", "Ga",
      "Gd", "Ge", "Hf", "Hg",  "Ho",  "In",  "Ir", "Kr", "La", "Lu", "Nb", "Ni", "Os",
      "Pb", "Pd", "Pr", "Pt",  "Rb",  "Re",  "Rh", "Ru", "Sb", "Sc", "Sm", "Sr", "Ta",
      "Tb", "Te", "Ti", "Tl",  "U",   "V",   "W",  "Xe", "Y",  "Yb", "Zr", "Lp"};
  ASSERT_EQ(symbols.size(), 64u);
  for (size_t i = 0; i < symbols.size(); ++i) {
    const auto& row = rows[86 + i];
    SCOPED_TRACE(symbols[i]);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0], symbols[i]);
    EXPECT_EQ(row[1], symbols[i]);
    EXPECT_EQ(row[2], symbols[i] == "Du" ? "X" : symbols[i]);
  }
  // Every row's atomic number is the element table's number for its MDL
  // symbol (0 for the generic and dummy symbols), the lone pair excepted.
  for (const auto& row : rows) {
    SCOPED_TRACE(row[0]);
    ASSERT_EQ(row.size(), 4u);
    const int expected = row[2] == "Lp" ? 0 : gElementalTable.GetAtomicNum(row[2].c_str());
    EXPECT_EQ(row[3], std::to_string(expected));
  }
}

TEST(BondTypeTable, Translations) {
  QvBondTypeTable t;
  EXPECT_EQ(t.GetNumColumns(), 3);
  EXPECT_EQ(t.GetNumRows(), 29);  // 30 lines, the one-token "TB.CNN" skipped
  CheckTranslations(t, "INT", "SYB",
                    {{"SB.AR.NO2", true, "2"},
                     {"TB.CNN", false, ""},
                     {"AR", true, "ar"},
                     {"SB.AM.Sam", true, "am"},
                     {"DU", true, "du"},
                     {"QB", false, ""}});
  CheckTranslations(t, "INT", "MDL", {{"AR", true, "4"}, {"DB.AR.CO2", true, "2"}, {"SB.AR.CO2", true, "1"}});
}

TEST(TypeTableOutput, ShowWritesEveryRow) {
  std::ostringstream out;
  std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
  QvBondTypeTable bonds;
  bonds.ShowBondTypes();
  QvAtomTypeTable atoms;
  atoms.ShowAtomTypes();
  std::cout.rdbuf(saved);
  const std::string text = out.str();
  // Each cell is followed by one space, one row per line.
  const std::string head = "TB.CN 3 3 \nDB.NNN 2 2 \n";
  const std::string seam = "\nDU du 1 \nC.CN C.1 C 6 \n";  // last bond row, first atom row
  const std::string tail = "\nZr Zr Zr 40 \nLp Lp Lp 0 \n";
  EXPECT_EQ(text.compare(0, head.size(), head), 0);
  EXPECT_NE(text.find(seam), std::string::npos);
  ASSERT_GT(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 29 + 150);
}

using TypeTableFileTest = qvtest::DataDirTest;

TEST_F(TypeTableFileTest, FileRulesForCountNamesAndRows) {
  WriteDataFile("bondtypes.txt",
                "# comments and blank lines are not counted\n"
                "\n"
                "2\n"
                "  A\tB  \n"
                "x y\n"
                "only\n"
                "p q r\n"
                "X Z\r\n");
  QvBondTypeTable t;
  EXPECT_EQ(t.GetNumColumns(), 2);
  EXPECT_EQ(t.GetNumRows(), 2);  // "x y" and "X Z"
  CheckTranslations(t, "a", "b", {{"X", true, "y"}, {"only", false, ""}, {"p", false, ""}});
}

TEST_F(TypeTableFileTest, UnreadableCountKeepsEveryRowOut) {
  WriteDataFile("atomtypes.txt", "four\nINT SYB\nC C.\n");
  QvAtomTypeTable t;
  EXPECT_EQ(t.GetNumColumns(), 0);
  EXPECT_EQ(t.GetNumRows(), 0);
  CheckTranslations(t, "INT", "SYB", {{"C", false, ""}});
}

TEST_F(TypeTableFileTest, MoreNamesThanCellsNeverIndexesPastARow) {
  WriteDataFile("atomtypes.txt", "2\nA B C\nx y\n");
  QvAtomTypeTable t;
  CheckTranslations(t, "A", "C", {{"x", false, ""}});
  CheckTranslations(t, "C", "A", {{"x", false, ""}});
  CheckTranslations(t, "A", "B", {{"x", true, "y"}});
}

TEST_F(TypeTableFileTest, EmptyFileHasNoColumns) {
  WriteDataFile("atomtypes.txt", "");
  QvAtomTypeTable t;
  EXPECT_FALSE(t.SetFromType("INT"));
  EXPECT_EQ(t.GetFromType(), "");
  std::string to = "previous";
  EXPECT_FALSE(t.Translate("C", to));
  EXPECT_EQ(to, "");
}

}  // namespace
