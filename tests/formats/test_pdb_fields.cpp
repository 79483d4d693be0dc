// PDB field helpers: column slicing past the end of a line, and number
// fields converted without a stream, compared with stream extraction in the
// classic locale (the conversion the reader must match) over a table of
// odd fields and over generated ones.
#include <gtest/gtest.h>

#include <cstring>
#include <locale>
#include <random>
#include <sstream>
#include <string>

#include "formats/QvPDBDetail.h"

namespace {

template <class T>
T Extract(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  T v = 0;
  in >> v;
  return v;
}

void ExpectLikeStream(const std::string& field) {
  SCOPED_TRACE("field '" + field + "'");
  EXPECT_EQ(qvpdb::FieldInt(field), Extract<int>(field));
  const double fast = qvpdb::FieldReal(field);
  const double plain = Extract<double>(field);
  // Bit for bit, so a sign of zero or a last-digit rounding shows.
  EXPECT_EQ(std::memcmp(&fast, &plain, sizeof fast), 0) << fast << " vs " << plain;
}

TEST(PDBFields, ColumnsPastTheEnd) {
  const std::string line = "ATOM      1";
  EXPECT_EQ(qvpdb::Column(line, 6, 5), "    1");
  EXPECT_EQ(qvpdb::Column(line, 8, 5), "  1");
  EXPECT_EQ(qvpdb::Column(line, 11, 5), "");
  EXPECT_EQ(qvpdb::Column(line, 400, 5), "");
  EXPECT_EQ(qvpdb::ColumnChar(line, 10), '1');
  EXPECT_EQ(qvpdb::ColumnChar(line, 11), ' ');
  EXPECT_EQ(qvpdb::TrimmedFrom("HEADER  \t x y \r", 6), "x y");
  EXPECT_EQ(qvpdb::TrimmedFrom("HEAD", 6), "");
}

TEST(PDBFields, NumbersLikeStreamExtraction) {
  const char* cases[] = {
      "",        "    ",     "  12",     "-12",     "+7",      "12A",      "  -",      "+",
      "0",       "-0",       "007",      "1.5",     "  -2.250", ".5",       "-.5",      "5.",
      ".",       "-.",       "1e3",      "1E-2",    "1e",       "1e+",      "2.5e+0x",  "e5",
      ".e5",     "1.2.3",    "nan",      "inf",     "0x1A",     "1e999",    "-1e999",   "1e-999",
      "12345678", "99999999999", "-99999999999", "\t3", "3 4", "1,5", "  1.0e+06", "1.00e+08",
  };
  for (const char* c : cases) ExpectLikeStream(c);
}

TEST(PDBFields, GeneratedNumbersLikeStreamExtraction) {
  // Fields of up to eight characters from the alphabet of numbers.
  const char alphabet[] = " +-.0123456789eE9x";
  std::mt19937 rng(20261213);
  std::uniform_int_distribution<int> length(0, 8);
  std::uniform_int_distribution<int> pick(0, sizeof alphabet - 2);
  for (int i = 0; i < 20000; ++i) {
    std::string field;
    for (int n = length(rng); n > 0; --n) field += alphabet[pick(rng)];
    ExpectLikeStream(field);
    if (HasFailure()) break;
  }
}

TEST(PDBFields, ResidueKeys) {
  EXPECT_EQ(qvpdb::ResidueKey("CYS", 'A', 22), "CYS A 22");
  EXPECT_EQ(qvpdb::ResidueKey("CYS", ' ', -3), "CYS   -3");
}

}  // namespace
