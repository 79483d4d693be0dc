// Every public lookup of every table loads the table when it is the first
// call. Each case builds a fresh table while "Quorvix_HOME" points at a small
// file of its own, makes one lookup, then points the variable at a directory
// without the file: if that lookup did not load the table, the next call
// would load the built-in default text instead and the check would fail.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "DataDirFixture.h"
#include "data/QvData.h"

namespace {

template <typename Table>
struct LookupCase {
  const char* name;
  std::function<void(Table&)> lookup;
};

class LazyLookupTest : public qvtest::DataDirTest {
 protected:
  // Runs each lookup first on a fresh table, then checks the file's content
  // is what the table holds.
  template <typename Table>
  void CheckEachLoads(const std::vector<LookupCase<Table>>& cases,
                      const std::function<void(Table&)>& holdsFile) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      setenv("Quorvix_HOME", Root().c_str(), 1);
      Table t;
      c.lookup(t);
      setenv("Quorvix_HOME", "/nonexistent-quorvix-root", 1);
      holdsFile(t);
    }
  }
};

TEST_F(LazyLookupTest, ElementTable) {
  WriteDataFile("element.txt", "0 Zz 0.5 0 2.5 3 7.5 1.5 9.5 0.25 0.1 0.2 0.3 Nothing\n");
  using T = QvElementalTable;
  CheckEachLoads<T>(
      {
          {"GetNumofElements", [](T& t) { t.GetNumofElements(); }},
          {"GetSymbol", [](T& t) { t.GetSymbol(5); }},
          {"GetName", [](T& t) { t.GetName(5); }},
          {"GetCovalentRad", [](T& t) { t.GetCovalentRad(5); }},
          {"GetVdwRad", [](T& t) { t.GetVdwRad(5); }},
          {"GetMass", [](T& t) { t.GetMass(5); }},
          {"GetElectroNeg", [](T& t) { t.GetElectroNeg(5); }},
          {"GetIonization", [](T& t) { t.GetIonization(5); }},
          {"GetElectroAffin", [](T& t) { t.GetElectroAffin(5); }},
          {"GetMaxBond", [](T& t) { t.GetMaxBond(5); }},
          {"GetRGB", [](T& t) { t.GetRGB(5); }},
          {"GetAtomicNum D", [](T& t) { t.GetAtomicNum("D"); }},  // answered without a row
          {"GetAtomicNum", [](T& t) { t.GetAtomicNum("B"); }},
      },
      [](T& t) {
        EXPECT_EQ(t.GetNumofElements(), 1);
        EXPECT_EQ(t.GetSymbol(0), "Zz");
      });
}

void Show(QvAtomTypeTable& t) { t.ShowAtomTypes(); }
void Show(QvBondTypeTable& t) { t.ShowBondTypes(); }

template <typename T>
std::vector<LookupCase<T>> TypeTableCases() {
  return {
      {"SetFromType", [](T& t) { t.SetFromType("A"); }},
      {"SetToType", [](T& t) { t.SetToType("B"); }},
      {"Translate", [](T& t) { std::string to; t.Translate("x", to); }},
      {"Translate empty", [](T& t) { std::string to; t.Translate("", to); }},
      {"GetFromType", [](T& t) { t.GetFromType(); }},
      {"GetToType", [](T& t) { t.GetToType(); }},
      {"GetNumRows", [](T& t) { t.GetNumRows(); }},
      {"GetNumColumns", [](T& t) { t.GetNumColumns(); }},
      {"Show", [](T& t) { Show(t); }},
  };
}

void HoldsTypeFile(QvTypeTable& t) {
  EXPECT_EQ(t.GetNumColumns(), 2);
  EXPECT_EQ(t.GetNumRows(), 1);
}

TEST_F(LazyLookupTest, TypeTables) {
  const std::string file = "2\nA B\nx y\n";
  WriteDataFile("atomtypes.txt", file);
  WriteDataFile("bondtypes.txt", file);
  std::ostringstream out;
  std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
  CheckEachLoads<QvAtomTypeTable>(TypeTableCases<QvAtomTypeTable>(), HoldsTypeFile);
  CheckEachLoads<QvBondTypeTable>(TypeTableCases<QvBondTypeTable>(), HoldsTypeFile);
  std::cout.rdbuf(saved);
  // Each table printed its one row once, from its Show case.
  EXPECT_EQ(out.str(), "x y \nx y \n");
}

TEST_F(LazyLookupTest, BondLengthTable) {
  WriteDataFile("bondlength.txt", "1 1 0.74\n");
  using T = QvRefBondLengthTable;
  CheckEachLoads<T>(
      {
          {"GetRefBondLength", [](T& t) { t.GetRefBondLength(6, 6); }},
          {"GetSize", [](T& t) { t.GetSize(); }},
      },
      [](T& t) {
        EXPECT_EQ(t.GetSize(), 1);
        EXPECT_DOUBLE_EQ(t.GetRefBondLength(1, 1), 0.74);
      });
}

TEST_F(LazyLookupTest, VdwTable) {
  WriteDataFile("ffvdw.txt", "Q X 2.5 0.5\n");
  using T = QvFFVDWTable;
  CheckEachLoads<T>(
      {
          {"GetVDWRadius", [](T& t) { t.GetVDWRadius("C.3"); }},
          {"GetVDWEpsilon", [](T& t) { t.GetVDWEpsilon("C.3"); }},
          {"GetSize", [](T& t) { t.GetSize(); }},
      },
      [](T& t) {
        EXPECT_EQ(t.GetSize(), 1);
        EXPECT_DOUBLE_EQ(t.GetVDWRadius("Q"), 2.5);
      });
}

}  // namespace
