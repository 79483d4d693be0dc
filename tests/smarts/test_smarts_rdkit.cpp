// Cross-check against RDKit, an independent toolkit: unique match counts of
// SMARTS patterns over molecules that RDKit built from SMILES
// (tests/fixtures/smarts/rdkit_counts.txt, written by
// tools/make_smarts_fixture.py). Each row says whether the two toolkits'
// definitions agree; exceptions carry their reason in the fixture.
#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "SmartsFixture.h"
#include "smarts/parSMART.h"
#include "support/LogCapture.h"

namespace {

using qvtest::SmartsCountFixture;

const SmartsCountFixture& Fixture() {
  static const SmartsCountFixture fx = qvtest::ReadSmartsCountFixture(qvtest::SmartsCountFixturePath());
  return fx;
}

int UniqueCount(QvSmartsPattern& sp, QvMol& mol) {
  sp.Match(mol);
  return static_cast<int>(sp.GetUMapList().size());
}

// Compares every row whose status is in `compared`; returns how many rows
// were compared. With the toolkit's own perception a molecule excepted from
// a row must give the exception's count instead of RDKit's.
int CompareRows(bool given, const std::set<std::string>& compared) {
  const SmartsCountFixture& fx = Fixture();
  int rows = 0;
  for (const auto& row : fx.rows) {
    if (compared.count(row.status) == 0) continue;
    ++rows;
    SCOPED_TRACE("SMARTS " + row.smarts);
    qvtest::LogCapture log;
    QvSmartsPattern sp;
    EXPECT_TRUE(sp.Init(row.smarts));
    EXPECT_EQ(log.str(), "");
    for (size_t m = 0; m < fx.mols.size(); ++m) {
      // A fresh molecule per row, so no perception result of another row
      // is carried over.
      auto mol = qvtest::BuildSmartsMol(fx.mols[m], given);
      const qvtest::SmartsCountException* ex = given ? nullptr : row.ExceptionFor(fx.mols[m].name);
      EXPECT_EQ(UniqueCount(sp, *mol), ex != nullptr ? ex->count : row.counts[m])
          << fx.mols[m].name << " " << fx.mols[m].smiles << (ex != nullptr ? " (" + ex->reason + ")" : "");
    }
  }
  return rows;
}

TEST(SmartsRDKit, FixtureIsCompleteAndEveryRowIsAccountedFor) {
  const SmartsCountFixture& fx = Fixture();
  ASSERT_EQ(fx.error, "");
  EXPECT_GE(fx.mols.size(), 50u);
  EXPECT_LE(fx.mols.size(), 100u);
  EXPECT_GE(fx.rows.size(), 30u);
  for (const auto& mol : fx.mols) {
    SCOPED_TRACE(mol.name);
    EXPECT_FALSE(mol.atoms.empty());
    for (const auto& b : mol.bonds) {
      EXPECT_GE(b.begin, 1);
      EXPECT_LE(b.end, static_cast<int>(mol.atoms.size()));
      EXPECT_TRUE(b.order >= 1 && b.order <= 3);
    }
  }
  for (const auto& row : fx.rows) {
    SCOPED_TRACE(row.smarts);
    EXPECT_EQ(row.counts.size(), fx.mols.size());
    EXPECT_TRUE(row.status == "ok" || row.status == "pending" || row.status == "exception");
    if (row.status != "ok") {
      EXPECT_FALSE(row.reason.empty()) << "a row without its reason";
    }
    // A per-molecule exception belongs to a compared row, names a molecule of
    // the fixture once, gives its reason and differs from RDKit's count.
    std::set<std::string> excepted;
    for (const auto& ex : row.exceptions) {
      SCOPED_TRACE(ex.mol);
      EXPECT_EQ(row.status, "ok");
      EXPECT_TRUE(excepted.insert(ex.mol).second) << "excepted twice";
      EXPECT_FALSE(ex.reason.empty());
      EXPECT_GE(ex.count, 0);
      size_t m = 0;
      while (m < fx.mols.size() && fx.mols[m].name != ex.mol) ++m;
      ASSERT_LT(m, fx.mols.size()) << "no such molecule";
      EXPECT_NE(ex.count, row.counts[m]);
    }
  }
}

// Aromaticity and hydrogen counts come with the molecules (RDKit's): every
// row whose definitions agree must give RDKit's count.
TEST(SmartsRDKit, CountsWithAromaticityAndHydrogensGiven) {
  ASSERT_EQ(Fixture().error, "");
  EXPECT_GT(CompareRows(true, {"ok", "pending"}), 0);
}

// Only atoms, charges, isotopes and Kekule bonds come with the molecules; the
// toolkit perceives the rest. Rows marked pending wait for the pass their
// reason names; molecules excepted from a row give the exception's count.
TEST(SmartsRDKit, CountsWithTheToolkitsOwnPerception) {
  ASSERT_EQ(Fixture().error, "");
  EXPECT_GT(CompareRows(false, {"ok"}), 0);
  int pending = 0;
  for (const auto& row : Fixture().rows) pending += row.status == "pending";
  if (pending > 0) {
    std::cout << "[ NOTE     ] " << pending << " rows wait for a perception pass\n";
  }
}

// The aromaticity rows are compared now that the toolkit perceives
// aromaticity; the molecules it treats differently on purpose are excepted
// with their reason, and each of them still gives RDKit's counts when
// RDKit's aromaticity is given.
TEST(SmartsRDKit, AromaticityRowsAreComparedWithReasonedExceptions) {
  const SmartsCountFixture& fx = Fixture();
  ASSERT_EQ(fx.error, "");
  std::set<std::string> excepted;
  for (const auto& row : fx.rows) {
    SCOPED_TRACE(row.smarts);
    EXPECT_NE(row.status, "pending");
    for (const auto& ex : row.exceptions) excepted.insert(ex.mol);
  }
  // Caffeine's pyrimidinedione ring and 4-pyridone's ring carry an exocyclic
  // C=O: RDKit makes them aromatic, the toolkit does not.
  EXPECT_EQ(excepted, (std::set<std::string>{"caffeine", "pyridone"}));
}

// Exceptions are listed, not compared; this keeps them in view and checks
// that each still parses.
TEST(SmartsRDKit, ExceptionsParse) {
  int exceptions = 0;
  for (const auto& row : Fixture().rows) {
    if (row.status != "exception") continue;
    ++exceptions;
    SCOPED_TRACE(row.smarts + ": " + row.reason);
    QvSmartsPattern sp;
    EXPECT_TRUE(sp.Init(row.smarts));
  }
  EXPECT_GT(exceptions, 0);
}

}  // namespace
