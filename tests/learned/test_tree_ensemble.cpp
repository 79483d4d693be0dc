// The tree-ensemble evaluator: xgboost's own predictions, float32
// comparisons, and malformed model files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tree_ensemble.h"

namespace {

const std::string kFixtures = std::string(QV_SOURCE_DIR) + "/tests/fixtures/trees/";

// Parses a model from an in-memory string and returns it even when Read fails, so callers can
// check that a refused model holds no trees or nodes.
TreeEnsemble ReadText(const std::string& text, bool& ok, std::string& error) {
  TreeEnsemble model;
  std::istringstream in(text);
  ok = model.Read(in, error);
  return model;
}

// Each non-comment line of rows.txt holds six feature values and then xgboost's probability; all
// 300 rows must agree with the evaluator to within 1e-7.
TEST(TreeEnsemble, MatchesXgboostOnItsFixtureRows) {
  TreeEnsemble model;
  std::string error;
  ASSERT_TRUE(model.ReadFile(kFixtures + "model.txt", error)) << error;
  ASSERT_EQ(model.FeatureCount(), 6);
  ASSERT_EQ(model.TreeCount(), 20);

  std::ifstream rows(kFixtures + "rows.txt");
  ASSERT_TRUE(rows.is_open());
  std::string line;
  int count = 0, missing = 0;
  while (std::getline(rows, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::vector<double> row;
    std::string word;
    // strtod, not stod: a value may be subnormal.
    while (fields >> word) row.push_back(std::strtod(word.c_str(), nullptr));
    // Six features plus the expected probability make seven fields; any other count stops the test
    // at that line.
    ASSERT_EQ(row.size(), 7u) << line;
    // NaN features count as missing, and at least one must appear over the whole file.
    for (int f = 0; f < 6; ++f) missing += std::isnan(row[f]) ? 1 : 0;
    // xgboost's probability is written with 9 significant digits.
    EXPECT_NEAR(model.Probability(row.data()), row[6], 1e-7) << "row " << count;
    ++count;
  }
  EXPECT_EQ(count, 300);
  EXPECT_GT(missing, 0);  // the default branches are exercised
}

// One split on feature 0 at float32(0.1), which lies above the double 0.1.
const char kOneSplit[] =
    "# a comment\n"
    "features 2\n"
    "base_margin 0\n"
    "trees 1\n"
    "split 0 0 0 0.1 1 2 2\n"
    "leaf 0 1 -1\n"
    "leaf 0 2 1\n";

// Margins are compared exactly because base_margin is 0 and the one tree yields a leaf value of -1
// or 1; the cases are values that differ as doubles but meet once rounded to float32.
TEST(TreeEnsemble, ComparesFeaturesAndThresholdsAsFloat32) {
  bool ok;
  std::string error;
  const TreeEnsemble model = ReadText(kOneSplit, ok, error);
  ASSERT_TRUE(ok) << error;
  struct Case {
    double value;
    float margin;
  } cases[] = {
      {0.1, 1.0f},                                 // below in double, equal in float32: "no"
      {std::nextafter(0.1f, 0.0f), -1.0f},         // the float32 just below: "yes"
      {0.100000002, 1.0f},                         // rounds onto the threshold too
      {-5.0, -1.0f},
      {std::numeric_limits<double>::quiet_NaN(), 1.0f},  // missing goes to node 2
  };
  for (const Case& c : cases) {
    const double row[2] = {c.value, 0.0};
    EXPECT_EQ(model.Margin(row), c.margin) << c.value;
  }
  // Feature 0 at 0.0 takes the yes branch to leaf -1, so the probability is the logistic of -1,
  // 1/(1+e), about 0.269.
  const double row[2] = {0.0, 0.0};
  EXPECT_FLOAT_EQ(model.Probability(row), 1.0f / (1.0f + std::exp(1.0f)));
}

// The text mixes a CRLF line end and a blank line, which Read must accept; the margin is
// base_margin plus one leaf from each tree.
TEST(TreeEnsemble, SumsTheBaseAndEveryTree) {
  bool ok;
  std::string error;
  const TreeEnsemble model = ReadText(
      "features 1\nbase_margin 0.5\ntrees 2\r\n"
      "leaf 0 0 0.25\n\n"
      "split 1 0 0 3 1 2 1\nleaf 1 1 -2\nleaf 1 2 2\n",
      ok, error);
  ASSERT_TRUE(ok) << error;
  const double low[1] = {1.0}, high[1] = {4.0};
  // 1.0 is below the threshold 3, so tree 1 gives -2: 0.5 + 0.25 - 2 = -1.25; for 4.0 it gives +2,
  // making 2.75.
  EXPECT_FLOAT_EQ(model.Margin(low), 0.5f + 0.25f - 2.0f);
  EXPECT_FLOAT_EQ(model.Margin(high), 0.5f + 0.25f + 2.0f);
  // Tree 0's single leaf plus tree 1's split and two leaves make four nodes.
  EXPECT_EQ(model.NodeCount(), 4u);
}

// Every case must fail with a message containing the listed fragment and leave zero trees and zero
// nodes, so a failed read never keeps a partial ensemble.
TEST(TreeEnsemble, MalformedModelsAreRefusedWithAMessage) {
  const std::string head = "features 2\nbase_margin 0\ntrees 1\n";
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "are required"},
      {"features 2\ntrees 1\nleaf 0 0 1\n", "are required"},
      {"features 0\n", "'features' needs"},
      {"features x\n", "'features' needs"},
      {"trees 1000000000\n", "'trees' needs"},
      {"base_margin nan\n", "'base_margin' needs"},
      {"leaf 0 0 1\n", "before the 'features'"},
      {head + "bogus 1\n", "unknown record 'bogus'"},
      {head + "leaf 0 0\n", "holds 4 fields"},
      {head + "split 0 0 0 1 1 2\n", "holds 8 fields"},
      {head + "leaf 1 0 1\n", "tree number out of range"},
      {head + "leaf 0 -1 1\n", "node number out of range"},
      {head + "leaf 0 0 inf\n", "not a finite number"},
      {head + "leaf 0 0 1e40\n", "not a finite number"},  // beyond float32
      {head + "split 0 0 2 1 1 2 1\nleaf 0 1 0\nleaf 0 2 0\n", "feature index out of range"},
      {head + "split 0 0 0 abc 1 2 1\nleaf 0 1 0\nleaf 0 2 0\n", "threshold"},
      {head + "split 0 0 0 1 0 2 2\nleaf 0 2 0\n", "numbered after its parent"},
      {head + "split 0 0 0 1 1 5 1\nleaf 0 1 0\n", "child that is not there"},
      {head + "leaf 0 0 1\nleaf 0 0 2\n", "given twice"},
      {head + "leaf 0 1 1\n", "has no root"},
      {head + "leaf 0 0 " + std::string(5000, '1') + "\n", "longer than"},
  };
  for (const Case& c : cases) {
    bool ok = true;
    std::string error;
    const TreeEnsemble model = ReadText(c.text, ok, error);
    EXPECT_FALSE(ok) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(model.TreeCount(), 0);
    EXPECT_EQ(model.NodeCount(), 0u);
  }
}

TEST(TreeEnsemble, NodePositionsAreCapped) {
  bool ok = true;
  std::string error;
  // Position 65536 is refused within one tree, while 65535 below is accepted per tree and only the
  // total across trees is refused.
  ReadText("features 1\nbase_margin 0\ntrees 1\nleaf 0 65536 1\n", ok, error);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("node number out of range"), std::string::npos) << error;
  // 40 trees that each name position 65535 ask for 2.6 million in all.
  std::string text = "features 1\nbase_margin 0\ntrees 40\n";
  for (int t = 0; t < 40; ++t) text += "leaf " + std::to_string(t) + " 65535 1\n";
  ReadText(text, ok, error);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("node positions in all"), std::string::npos) << error;
}

TEST(TreeEnsemble, MessagesNameTheLine) {
  bool ok;
  std::string error;
  ReadText("# provenance\nfeatures 2\nbase_margin 0\ntrees 1\nleaf 0 0 x\n", ok, error);
  EXPECT_FALSE(ok);
  EXPECT_EQ(error.rfind("Model line 5:", 0), 0u) << error;
}

// The error for an unopenable file must include the path that was asked for.
TEST(TreeEnsemble, AMissingFileIsReported) {
  TreeEnsemble model;
  std::string error;
  EXPECT_FALSE(model.ReadFile(kFixtures + "no-such-model.txt", error));
  EXPECT_NE(error.find("no-such-model.txt"), std::string::npos);
}

}  // namespace
