// Arbitrary file content never crashes a table or reads past a buffer; every
// lookup still gives a value (run under the sanitizers).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DataDirFixture.h"
#include "data/QvData.h"

namespace {

// Small deterministic generator, so a failure can be replayed.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }

 private:
  uint32_t state_;
};

std::string JunkBytes(Lcg& rng, size_t size, bool textual) {
  static const char kText[] = "0123456789.-+eE#\t \r\nCcNnOoHxX";
  std::string s(size, '\0');
  for (auto& ch : s) {
    ch = textual ? kText[rng.Next() % (sizeof kText - 1)] : static_cast<char>(rng.Next() & 0xff);
  }
  return s;
}

// Files that look almost right: numbers out of range, odd counts, long
// tokens, missing fields, binary noise.
const std::vector<std::string>& NearMisses() {
  static const std::vector<std::string> files = {
      "2147483647 Zz 1e308 1e308 -1e308 2147483647 nan inf -inf 0x10 1 1 1 N\n",
      "-2147483648 Q 0 0 0 -2147483648 0 0 0 0 0 0 0 N\n",
      "99999999999999999999 99999999999999999999 1.5\n",
      "2147483647\nA\n",
      "-5\nA B\nx y\n",
      "0\n\n\n",
      "3\nA B C\n" + std::string(1023, 'x') + "\nq r s\n",
      std::string(1023, ' ') + "\n" + std::string(1022, '#') + "\n",
      std::string("\0\0\0\n\0", 5),
      "C.3\nC.3 C.3\nC.3 C.3 1\nC.3 C.3 1 2 3 4 5\n",
      "1\n\n#\nX\n" + std::string(100000, 'y'),
  };
  return files;
}

// Runs every lookup on tables loaded from the files in place. Rows inside
// the table hold whatever the file gave; lookups outside it, and the limits
// every parsed row keeps, are checked.
void ExerciseAll() {
  QvElementalTable elements;
  QvRefBondLengthTable lengths;
  QvAtomTypeTable atomTypes;
  QvBondTypeTable bondTypes;
  QvFFVDWTable vdw;
  const int n = elements.GetNumofElements();
  ASSERT_GE(n, 0);
  for (int z = -2; z < n + 3; ++z) {
    SCOPED_TRACE("atomic number " + std::to_string(z));
    const bool inside = z >= 0 && z < n;
    const std::string symbol = elements.GetSymbol(z);
    const std::string name = elements.GetName(z);
    EXPECT_LE(symbol.size(), 4u);  // symbols are cut at 4 characters
    EXPECT_LE(name.size(), 255u);  // names at 255
    EXPECT_EQ(elements.GetRGB(z).size(), 3u);
    // Either order of a pair finds the same record.
    EXPECT_EQ(lengths.GetRefBondLength(z, 6), lengths.GetRefBondLength(6, z));
    if (inside) continue;
    EXPECT_EQ(symbol, "");
    EXPECT_EQ(name, "");
    EXPECT_EQ(elements.GetMass(z), 0.0);
    EXPECT_EQ(elements.GetRGB(z), (std::vector<double>{0.0, 0.0, 0.0}));
    EXPECT_EQ(elements.GetMaxBond(z), 0);
  }
  // No row has an empty symbol, and a null symbol is no symbol.
  EXPECT_EQ(elements.GetAtomicNum(""), 0);
  EXPECT_EQ(elements.GetAtomicNum(static_cast<const char*>(nullptr)), 0);
  int iso = 0;
  for (const char* s : {"C", "Zz", "N"}) elements.GetAtomicNum(s, &iso);
  EXPECT_EQ(iso, 0);  // only D and T set an isotope
  EXPECT_EQ(elements.GetAtomicNum("D", &iso), 1);
  EXPECT_EQ(iso, 2);
  for (auto* t : {static_cast<QvTypeTable*>(&atomTypes), static_cast<QvTypeTable*>(&bondTypes)}) {
    for (const char* from : {"A", "B", "C", "INT", "x"}) {
      for (const char* to : {"A", "B", "C", "SYB", "q"}) {
        SCOPED_TRACE(std::string(from) + " -> " + to);
        // A column found by name is the column then reported.
        if (t->SetFromType(from)) {
          EXPECT_TRUE(QvGlobalData::EqualNoCase(t->GetFromType(), from));
        }
        if (t->SetToType(to)) {
          EXPECT_TRUE(QvGlobalData::EqualNoCase(t->GetToType(), to));
        }
        for (const char* type : {"x", "C.3"}) {
          std::string out = "stale";
          if (!t->Translate(type, out)) {
            EXPECT_EQ(out, "");
          }
        }
        std::string untouched = "kept";
        EXPECT_FALSE(t->Translate("", untouched));
        EXPECT_EQ(untouched, "kept");
      }
    }
  }
  // No row can have an empty type, so "" takes the defaults.
  EXPECT_EQ(vdw.GetVDWRadius(""), QvFFVDWTable::DEFAULT_RADIUS);
  EXPECT_EQ(vdw.GetVDWEpsilon(""), QvFFVDWTable::DEFAULT_EPSILON);
  vdw.GetVDWRadius("C.3");
  vdw.GetVDWEpsilon("x");
}

using JunkFileTest = qvtest::DataDirTest;

TEST_F(JunkFileTest, RandomAndNearMissFilesAreSurvived) {
  const char* const kFiles[] = {"element.txt", "bondlength.txt", "atomtypes.txt", "bondtypes.txt",
                                "ffvdw.txt"};
  const uint32_t seed = 20240611u;
  SCOPED_TRACE("generator seed " + std::to_string(seed));
  Lcg rng(seed);
  std::vector<std::string> contents = NearMisses();
  for (int i = 0; i < 12; ++i) contents.push_back(JunkBytes(rng, 200 + rng.Next() % 3000, i % 2 == 0));
  for (size_t i = 0; i < contents.size(); ++i) {
    SCOPED_TRACE("content " + std::to_string(i));
    for (const char* f : kFiles) WriteDataFile(f, contents[i]);
    ExerciseAll();
  }
}

TEST_F(JunkFileTest, NearMissElementRowsKeepWhatScans) {
  // The first near miss is a complete row with extreme values: it is kept,
  // and the lookups hand the stored values back without arithmetic.
  WriteDataFile("element.txt", NearMisses()[0]);
  QvElementalTable t;
  ASSERT_EQ(t.GetNumofElements(), 1);
  EXPECT_EQ(t.GetSymbol(0), "Zz");
  EXPECT_EQ(t.GetMaxBond(0), 2147483647);
  EXPECT_EQ(t.GetAtomicNum("zz"), 2147483647);
}

}  // namespace
