// The data files and the built-in default texts are one and the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DataDirFixture.h"
#include "data/QvDefaultTexts.h"

namespace {

TEST(DefaultTexts, DataFilesAreByteIdentical) {
  struct Case {
    const char* file;
    const char* text;
    long lines;  // row counts of the reference tables (plus the two header lines)
  };
  const Case cases[] = {
      {"element.txt", ELEMENT, 120},
      {"bondlength.txt", BONDLENGTH, 28},
      {"atomtypes.txt", ATOMTYPES, 2 + 150},
      {"bondtypes.txt", BONDTYPES, 2 + 30},
      {"ffvdw.txt", FFVDW, 103},
      {"types.txt", TYPES, 151},
      {"resdata.txt", RESDATA, 897},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = qvtest::ReadWholeFile(std::string(QV_SOURCE_DIR "/data/") + c.file);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file, std::string(c.text));
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), c.lines);
    // Every line, the last included, ends with a newline, so none is lost.
    EXPECT_EQ(file.back(), '\n');
  }
}

}  // namespace
