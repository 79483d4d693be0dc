// Element properties of an atom come from the element table.
#include <gtest/gtest.h>

#include "core/QvAtom.h"
#include "data/QvData.h"

namespace {

TEST(AtomTableLookups, ByAtomicNumber) {
  // Values from the reference element rows.
  struct Case {
    int z;
    const char* symbol;
    double mass, en, rcov, rvdw;
    int maxBond;
  };
  const Case cases[] = {
      {6, "C", 12.0107, 2.55, 0.68, 1.7, 4},
      {16, "S", 32.065, 2.58, 1.02, 1.8, 6},
      {0, "Xx", 0, 0, 0, 0, 0},
      {120, "", 0, 0, 0, 0, 0},  // outside the table
      {-3, "", 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    QvAtom atom;
    atom.SetAtomicNum(c.z);
    EXPECT_EQ(atom.GetSymbol(), c.symbol);
    EXPECT_DOUBLE_EQ(atom.GetMass(), c.mass);
    EXPECT_DOUBLE_EQ(atom.GetEleNeg(), c.en);
    EXPECT_DOUBLE_EQ(atom.GetCovRad(), c.rcov);
    EXPECT_DOUBLE_EQ(atom.GetVdwRad(), c.rvdw);
    EXPECT_EQ(atom.GetMaxBond(), c.maxBond);
  }
}

}  // namespace
