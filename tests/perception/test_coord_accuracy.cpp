// Bonds and orders from coordinates against true ones: every tenth molecule
// of the SD corpus (3D, explicit hydrogens; fixture written by
// tools/make_coord_truth.py with RDKit 2022.09.3). The floors are the counts
// measured when the pipeline was written, so a change that loses a molecule
// shows here; the whole corpus is reported by bench_coord_accuracy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CoordTruth.h"

namespace {

const std::string kFixture =
    std::string(QV_SOURCE_DIR) + "/tests/fixtures/coords/sd_truth_every10.txt";

TEST(CoordAccuracy, ConnectivityAndOrdersNoWorseThanMeasured) {
  const std::vector<qvtest::TruthMol> mols = qvtest::ReadCoordTruth(kFixture);
  ASSERT_EQ(mols.size(), 300u) << kFixture;
  int connectivity = 0;
  int orders = 0;
  for (const qvtest::TruthMol& m : mols) {
    ASSERT_FALSE(m.atoms.empty()) << m.name;
    const auto got = qvtest::PerceiveFromCoordinates(m);
    if (!qvtest::CompareConnectivity(m.truth, got).exact()) {
      ADD_FAILURE() << "connectivity differs: " << m.name;
      continue;
    }
    ++connectivity;
    orders += qvtest::CompareOrders(m.truth, got, static_cast<int>(m.atoms.size())).empty();
  }
  EXPECT_EQ(connectivity, 300);
  EXPECT_GE(orders, 281);
}

TEST(CoordAccuracy, ComparisonAcceptsAnyKekuleFormOfAnAromaticSystem) {
  // Benzene truth in one Kekule form, found in the other: a match. A found
  // form with two doubles on one atom is not.
  std::vector<qvtest::TruthBond> truth;
  std::vector<qvtest::TruthBond> other;
  std::vector<qvtest::TruthBond> broken;
  for (int i = 1; i <= 6; ++i) {
    const int j = i % 6 + 1;
    truth.push_back(qvtest::Ordered(i, j, i % 2 ? 2 : 1, true));
    other.push_back(qvtest::Ordered(i, j, i % 2 ? 1 : 2));
    broken.push_back(qvtest::Ordered(i, j, (i == 1 || i == 6) ? 2 : 1));
  }
  EXPECT_TRUE(qvtest::CompareOrders(truth, other, 6).empty());
  EXPECT_FALSE(qvtest::CompareOrders(truth, broken, 6).empty());
  // A non-aromatic bond compares by exact order.
  EXPECT_EQ(qvtest::CompareOrders({qvtest::Ordered(1, 2, 2)}, {qvtest::Ordered(2, 1, 1)}, 2).size(),
            1u);
}

}  // namespace
