// Attributed objects and generic data records.
#include <gtest/gtest.h>

#include <functional>

#include "core/QvBase.h"
#include "support/LogCapture.h"

namespace {

// An empty subclass, so the record list and flags of QvBase can be exercised on a plain object.
class Thing : public QvBase {};

// Records keep insertion order and name lookups return the first match, so the second FORMULA
// record is stored but never found by name.
TEST(GenericData, FirstRecordWinsLookups) {
  Thing t;
  t.SetData(new QvPairData("FORMULA", "C1H4"));
  t.SetData(new QvPairData("FORMULA", "H2O1"));
  t.SetData(new QvPairInteger("COUNT", 7));
  ASSERT_NE(GetPairValue(t, "FORMULA"), nullptr);
  EXPECT_EQ(*GetPairValue(t, "FORMULA"), "C1H4");
  // GetPairValue gives null when the record with that attribute is not a string pair, even though
  // one exists.
  EXPECT_EQ(GetPairValue(t, "COUNT"), nullptr);  // not a string record
  auto* count = dynamic_cast<QvPairInteger*>(t.GetData("COUNT"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->GetValue(), 7);
  // Lookup by type also returns the earliest record of that type, here the first FORMULA.
  EXPECT_EQ(t.GetData(QvGenericDataType::PairData), t.GetData("FORMULA"));
  EXPECT_FALSE(t.HasData("formula"));  // exact attribute comparison
  EXPECT_TRUE(t.HasData(QvGenericDataType::PairData));
  EXPECT_FALSE(t.HasData(QvGenericDataType::ChiralData));
}

// Each record sets its attribute, type code and origin when it is built: both pair kinds give type
// 1 and qvAnyOrigin, the others give qvPerceived, and QvMultiAtomsData takes its attribute and
// type from its arguments.
TEST(GenericData, RecordsAsCreated) {
  struct Case {
    const char* name;
    QvGenericData* record;
    std::string attribute;
    int type;
    DataOrigin origin;
  };
  const Case cases[] = {
      {"string pair", new QvPairData("PDBID", "1ABC"), "PDBID", 1, qvAnyOrigin},
      {"int pair", new QvPairInteger("N", 1), "N", 1, qvAnyOrigin},
      {"external bonds", new QvExternalBondData, "ExternalBondData", 5, qvPerceived},
      {"chiral", new QvChiralData, "ChiralData", 16, qvPerceived},
      {"angles", new QvMultiAtomsData("ANGLES", QvGenericDataType::AngleAtomData), "ANGLES", 26,
       qvPerceived},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case table holds raw pointers from new, so each is handed to a unique_ptr to be freed.
    std::unique_ptr<QvGenericData> record(c.record);
    EXPECT_EQ(record->GetAttribute(), c.attribute);
    EXPECT_EQ(record->GetDataType(), c.type);
    EXPECT_EQ(record->GetOrigin(), c.origin);
    std::unique_ptr<QvGenericData> copy(record->Clone());
    EXPECT_EQ(copy->GetAttribute(), c.attribute);
    EXPECT_EQ(copy->GetDataType(), c.type);
    EXPECT_NE(copy.get(), record.get());
  }
}

// Origin lookup returns matches in insertion order, or an empty vector; the pair record with
// qvAnyOrigin is left out.
TEST(GenericData, LookupByOrigin) {
  Thing t;
  EXPECT_TRUE(t.GetData(qvPerceived).empty());
  t.SetData(new QvPairData("A", "1"));
  t.SetData(new QvChiralData);
  t.SetData(new QvExternalBondData);
  auto perceived = t.GetData(qvPerceived);
  ASSERT_EQ(perceived.size(), 2u);
  EXPECT_EQ(perceived[0]->GetAttribute(), "ChiralData");
  EXPECT_EQ(perceived[1]->GetAttribute(), "ExternalBondData");
}

// Clone appends copies of the source records after the target's own, and the target's flags are
// replaced by the source's, so 0x4 is lost.
TEST(GenericData, CloneAppendsCopiesAndTakesFlags) {
  Thing src;
  src.SetData(new QvPairData("B", "src"));
  src.SetFlag(0x20);
  Thing dst;
  dst.SetData(new QvPairData("A", "own"));
  dst.SetFlag(0x4);
  dst.Clone(src);
  ASSERT_EQ(dst.GetAllData().size(), 2u);
  EXPECT_EQ(dst.GetAllData()[0]->GetAttribute(), "A");
  EXPECT_EQ(dst.GetAllData()[1]->GetAttribute(), "B");
  EXPECT_NE(dst.GetData("B"), src.GetData("B"));
  EXPECT_TRUE(dst.HasFlag(0x20));
  EXPECT_FALSE(dst.HasFlag(0x4));

  // With two records before the call, four after, so only the original records are copied.
  dst.Clone(dst);  // cloning onto itself doubles the list, without looping
  EXPECT_EQ(dst.GetAllData().size(), 4u);
}

// Copy construction and assignment both make new record objects; assignment drops the target's own
// records first, so Y is gone.
TEST(GenericData, CopyIsDeep) {
  Thing a;
  a.SetData(new QvPairData("X", "1"));
  a.SetFlag(0x2);
  Thing b(a);
  EXPECT_NE(b.GetData("X"), a.GetData("X"));
  EXPECT_TRUE(b.HasFlag(0x2));
  Thing c;
  c.SetData(new QvPairData("Y", "2"));
  c = a;
  EXPECT_FALSE(c.HasData("Y"));
  EXPECT_TRUE(c.HasData("X"));
}

// Clear empties the record list and zeroes every flag bit.
TEST(GenericData, ClearDropsRecordsAndFlags) {
  Thing t;
  t.SetData(new QvPairData("EXPLICITH", "true"));
  t.SetFlag(~0UL);
  t.Clear();
  EXPECT_FALSE(t.HasData("EXPLICITH"));
  EXPECT_FALSE(t.HasFlag(~0UL));
  EXPECT_TRUE(t.GetAllData().empty());
}

// HasFlag is true when any bit of the mask is set, so 0x30 matches a stored 0x10.
TEST(GenericData, FlagsAnyBit) {
  Thing t;
  t.SetFlag(0x10);
  EXPECT_TRUE(t.HasFlag(0x10 | 0x20));
  EXPECT_FALSE(t.HasFlag(0x20));
  t.UnsetFlag(0x10);
  EXPECT_FALSE(t.HasFlag(0x10));
}

// List 1 takes up to four references; AddAtomRef appends to list 2 but returns the length of list
// 1, here 4. GetAtomRef counts from zero, so index 2 of {4, 3, 2, 1} is 2, and Clear also resets
// parity.
TEST(ChiralData, ReferenceLists) {
  QvChiralData d;
  EXPECT_TRUE(d.SetAtom4Refs({4, 3, 2, 1}, qvRefList1));
  EXPECT_EQ(d.AddAtomRef(9, qvRefList2), 4);  // returns the first list's length
  EXPECT_EQ(d.GetAtom4Refs(qvRefList2), std::vector<int>{9});
  EXPECT_EQ(d.GetAtomRef(2, qvRefList1), 2);
  EXPECT_EQ(d.GetSize(qvRefList3), 0);
  d.parity = 1;
  d.Clear();
  EXPECT_EQ(d.GetSize(qvRefList1), 0);
  EXPECT_EQ(d.GetSize(qvRefList2), 0);
  EXPECT_EQ(d.parity, 0);
}

TEST(ChiralData, Reports) {
  QvChiralData d;
  d.SetAtom4Refs({1, 2}, qvRefList2);
  // The value 7 is outside the reference-list kinds used here, which sends every call below down
  // its error path.
  const auto bad = static_cast<atomreftype>(7);
  const std::string invalid = "AtomRefType called is invalid";
  {
    qvtest::LogCapture capture;
    // Five references exceed the limit: the call returns false, writes a report and leaves list 1
    // empty.
    EXPECT_FALSE(d.SetAtom4Refs({1, 2, 3, 4, 5}, qvRefList1));
    EXPECT_EQ(capture.str(),
              qvtest::LogBlock("qvUnknown:", "SetAtom4Refs", "More than 4 atoms in atom4refs"));
    EXPECT_EQ(d.GetSize(qvRefList1), 0);
  }
  struct Case {
    const char* function;
    std::function<int()> call;
  };
  const Case cases[] = {
      {"SetAtom4Refs", [&] { return int(d.SetAtom4Refs({1}, bad)); }},
      {"GetAtomRef", [&] { return d.GetAtomRef(0, bad); }},
      {"AddAtomRef", [&] { return d.AddAtomRef(5, bad); }},
      {"GetSize", [&] { return d.GetSize(bad); }},
  };
  // Given the bad list kind, each accessor returns 0 and reports the same message under its own
  // function name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    qvtest::LogCapture capture;
    EXPECT_EQ(c.call(), 0);
    EXPECT_EQ(capture.str(), qvtest::LogBlock("qvUnknown:", c.function, invalid));
  }
  qvtest::LogCapture capture;
  EXPECT_EQ(d.GetAtom4Refs(bad), (std::vector<int>{1, 2}));  // falls back to the second list
  EXPECT_EQ(capture.str(), qvtest::LogBlock("qvUnknown:", "GetAtom4Refs", invalid));
}

// Each SetData call appends one entry in call order, with no sorting by index.
TEST(ExternalBondData, AppendsTriples) {
  QvExternalBondData d;
  d.SetData(nullptr, nullptr, 3);
  d.SetData(nullptr, nullptr, 1);
  ASSERT_EQ(d.GetData().size(), 2u);
  EXPECT_EQ(d.GetData()[0].index, 3);
  EXPECT_EQ(d.GetData()[1].index, 1);
}

}  // namespace
