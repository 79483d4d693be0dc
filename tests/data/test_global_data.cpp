// Table loading: search path, file versus default text, line feeding rules,
// laziness and the fatal report for a table with nothing to read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "DataDirFixture.h"
#include "data/QvData.h"
#include "data/QvDefaultTexts.h"

namespace {

// A table that records every line it is given.
class RecordingTable : public QvGlobalData {
 public:
  RecordingTable(const std::string& fileName, const char* defaultText)
      : QvGlobalData(fileName, defaultText) {}
  void ParseLine(const char* line) override { lines.emplace_back(line); }
  using QvGlobalData::DataFilePath;
  std::vector<std::string> lines;
};

using GlobalDataTest = qvtest::DataDirTest;

TEST_F(GlobalDataTest, ConstructionReadsNothingAndInitLoadsOnce) {
  WriteDataFile("rec.txt", "one\ntwo\n");
  RecordingTable t("rec.txt", "default\n");
  EXPECT_TRUE(t.lines.empty());
  EXPECT_TRUE(t.Init());
  EXPECT_EQ(t.lines, (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(t.Init());  // second call: nothing more is read
  EXPECT_EQ(t.lines.size(), 2u);
}

TEST_F(GlobalDataTest, MissingFileFallsBackToDefaultTextLineByLine) {
  // A default-text line counts only when a newline ends it ("c" is dropped);
  // empty lines are handed on, the parser decides to skip them.
  RecordingTable t("absent.txt", "a\r\nb\n\nc");
  t.Init();
  EXPECT_EQ(t.lines, (std::vector<std::string>{"a\r", "b", ""}));
}

TEST_F(GlobalDataTest, ExistingEmptyFileIgnoresDefaultText) {
  WriteDataFile("rec.txt", "");
  RecordingTable t("rec.txt", "default\n");
  t.Init();
  EXPECT_TRUE(t.lines.empty());
}

TEST_F(GlobalDataTest, FileLinesKeepCarriageReturnsAndLastUnterminatedLine) {
  // Binary reading: "\r" stays for the parser; a file's last line needs no newline.
  WriteDataFile("rec.txt", "x\r\n\ny");
  RecordingTable t("rec.txt", nullptr);
  t.Init();
  EXPECT_EQ(t.lines, (std::vector<std::string>{"x\r", "", "y"}));
}

TEST_F(GlobalDataTest, LineOf1024CharactersEndsReading) {
  struct Case {
    const char* name;
    size_t length;
    std::vector<std::string> expected;
  };
  const std::string l1023(1023, 'a');
  const std::vector<Case> cases = {
      // 1023 characters fit the 1024-byte buffer with its terminator.
      {"1023 fits", 1023, {"first", l1023, "last"}},
      {"1024 stops", 1024, {"first"}},
      {"5000 stops", 5000, {"first"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDataFile("rec.txt", "first\n" + std::string(c.length, 'a') + "\nlast\n");
    RecordingTable t("rec.txt", "default\n");
    t.Init();
    EXPECT_EQ(t.lines, c.expected);
  }
}

TEST_F(GlobalDataTest, NulBytesInAFileLineShortenTheLine) {
  WriteDataFile("rec.txt", std::string("ab\0cd\nef\n", 9));
  RecordingTable t("rec.txt", nullptr);
  t.Init();
  EXPECT_EQ(t.lines, (std::vector<std::string>{"ab", "ef"}));
}

TEST_F(GlobalDataTest, VariableIsReadAtFirstLookupNotAtConstruction) {
  // Constructed while the variable points at a directory without the file,
  // loaded after it points at one with it.
  WriteDataFile("rec.txt", "from file\n");
  setenv("Quorvix_HOME", "/nonexistent-quorvix-root", 1);
  RecordingTable t("rec.txt", "default\n");
  setenv("Quorvix_HOME", Root().c_str(), 1);
  t.Init();
  EXPECT_EQ(t.lines, (std::vector<std::string>{"from file"}));

  // After loading, a change of the variable does not reload.
  setenv("Quorvix_HOME", "/nonexistent-quorvix-root", 1);
  t.Init();
  EXPECT_EQ(t.lines, (std::vector<std::string>{"from file"}));
}

TEST_F(GlobalDataTest, UnsetVariableMeansCurrentDirectory) {
  char saved[PATH_MAX];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(Root().c_str()), 0);
  WriteDataFile("rec.txt", "relative\n");
  unsetenv("Quorvix_HOME");
  RecordingTable t("rec.txt", "default\n");
  t.Init();
  EXPECT_EQ(t.DataFilePath(), "./data/rec.txt");
  EXPECT_EQ(t.lines, (std::vector<std::string>{"relative"}));
  ASSERT_EQ(chdir(saved), 0);
}

TEST_F(GlobalDataTest, EmptyVariableIsAnEmptyRoot) {
  // A set variable replaces the root whatever its value; an empty one puts
  // the file under "/data/", so the file beside the current directory is not
  // used and the default text answers.
  char saved[PATH_MAX];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(Root().c_str()), 0);
  const std::string name = "qv_rec_only_in_the_current_directory.txt";
  WriteDataFile(name, "relative\n");
  setenv("Quorvix_HOME", "", 1);
  RecordingTable t(name, "default\n");
  t.Init();
  EXPECT_EQ(t.DataFilePath(), "/data/" + name);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"default"}));
  ASSERT_EQ(chdir(saved), 0);
}

TEST_F(GlobalDataTest, PathIsRootDataDirectoryAndFileName) {
  RecordingTable t("element.txt", "x\n");
  // Before loading the root is the built-in "."; the variable is read by Init.
  EXPECT_EQ(t.DataFilePath(), "./data/element.txt");
  t.Init();
  EXPECT_EQ(t.DataFilePath(), Root() + "/data/element.txt");
}

TEST_F(GlobalDataTest, LookupFromInsideParseLineDoesNotReload) {
  class Reentrant : public QvGlobalData {
   public:
    Reentrant() : QvGlobalData("absent.txt", "a\nb\n") {}
    void ParseLine(const char* line) override {
      EXPECT_TRUE(Init());
      lines.emplace_back(line);
    }
    std::vector<std::string> lines;
  } t;
  t.Init();
  EXPECT_EQ(t.lines, (std::vector<std::string>{"a", "b"}));
}

TEST_F(GlobalDataTest, NoFileAndNoDefaultTextIsFatal) {
  // Banner, fatal label and function as the error log prints them.
  EXPECT_EXIT(
      {
        RecordingTable t("missing.txt", nullptr);
        t.Init();
      },
      ::testing::ExitedWithCode(1),
      "QvErrorLog.*\n  qvFatal: in FUNCTION Init\nUnable to open data file 'missing\\.txt'");
}

TEST(GlobalDataLineRules, CommentAndBlankTests) {
  struct Case {
    const char* line;
    bool comment;
    bool blank;
  };
  const Case cases[] = {
      {"# note", true, false},   {"#", true, false},       {" # not first", false, false},
      {"", false, true},         {" \t\r\n", false, true}, {"\v", false, false},
      {"6 6 1.54", false, false}, {nullptr, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "(null)");
    EXPECT_EQ(QvGlobalData::IsCommentLine(c.line), c.comment);
    EXPECT_EQ(QvGlobalData::IsBlankLine(c.line), c.blank);
  }
}

TEST(GlobalDataConstants, HeaderConstants) {
  EXPECT_STREQ(Quorvix_HOME, ".");
  EXPECT_STREQ(Quorvix_VERSION, "v0.1");
  EXPECT_STREQ(FILE_SEP_CHAR, "/");
}

TEST(GlobalTables, LoadingTyperAndResidueTablesDoesNotEndTheProcess) {
  // Init returns only after a load, and ends the process with code 1 when
  // a table has neither a file nor a default text; both tables carry a
  // default text, so a child that loads them reaches its own exit(0).
  EXPECT_EXIT(
      {
        gIntTyper.Init();
        gResidueData.Init();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
