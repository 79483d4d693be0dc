// Error-log report blocks and the fatal assertion helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/QvError.h"
#include "support/LogCapture.h"

namespace {

const std::string kBanner = "-+-+-+-+-+-+-+-+-+-  QvErrorLog  -+-+-+-+-+-+-+-+-+-\n";

// Each case fixes how the level number picks the label: 2 gives qvWarning, 4 gives qvFatal with
// two leading spaces, and 1 and 3 both give qvUnknown. A non-empty function name adds " in
// FUNCTION <name>" and a newline before the message; with an empty name the message follows the
// colon directly.
TEST(ErrorLog, BlockLayoutByLevel) {
  struct Case {
    const char* name;
    int level;
    const char* function;
    std::string expected;
  };
  const Case cases[] = {
      {"warning without function", 2, "", kBanner + "qvWarning:X\n"},
      {"warning with function", 2, "F", kBanner + "qvWarning: in FUNCTION F\nX\n"},
      {"fatal", 4, "GetFormat", kBanner + "  qvFatal: in FUNCTION GetFormat\nX\n"},
      {"level 1 is unknown", 1, "F", kBanner + "qvUnknown: in FUNCTION F\nX\n"},
      {"level 3 is unknown", 3, "", kBanner + "qvUnknown:X\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream console;
    // A fresh log and console for each case, so output from one case cannot leak into the next
    // expected string.
    QvErrorLog log(&console);
    log.Throw(c.function, "X", QvLevel(c.level));
    EXPECT_EQ(console.str(), c.expected);
  }
}

// An empty message suppresses the whole block, banner included, whatever the level or function
// name.
TEST(ErrorLog, EmptyMessagePrintsNothing) {
  std::ostringstream console;
  QvErrorLog log(&console);
  log.Throw("F", "", qvFatal);
  log.Throw("", "", qvWarning);
  EXPECT_EQ(console.str(), "");
}

// LogCapture intercepts the stream gErrorLog writes to, and WarningBlock builds the same banner,
// label and function layout as the table above.
TEST(ErrorLog, GlobalLogWritesToStandardLog) {
  qvtest::LogCapture capture;
  gErrorLog.Throw("Normalize", "can not be normalized!", qvWarning);
  EXPECT_EQ(capture.str(), qvtest::WarningBlock("Normalize", "can not be normalized!"));
}

// A null console pointer and a stream already in a bad state both produce no output; for the bad
// stream the check is that nothing reaches its buffer.
TEST(ErrorLog, NullOrBadConsoleIsSkipped) {
  QvErrorLog silent(nullptr);
  silent.Throw("F", "X", qvWarning);  // must not crash
  std::ostringstream bad;
  bad.setstate(std::ios::badbit);
  QvErrorLog log(&bad);
  log.Throw("F", "X", qvWarning);
  EXPECT_EQ(bad.str(), "");
}

// The process ends with status 1 inside the constructor, before the log is ever used.
TEST(ErrorLogDeathTest, UnopenableLogFileEndsProgram) {
  EXPECT_EXIT(
      { QvErrorLog log(nullptr, "/nonexistent-dir/qv.log"); },
      ::testing::ExitedWithCode(1), "");
}

TEST(ErrorLogDeathTest, UnopenableLogFileMessage) {
  // The message goes to standard output; run it in a child and read it back.
  const std::string path = ::testing::TempDir() + "qv_oops_stdout.txt";
  // The empty regex accepts any standard error text, so only the exit status is checked here; the
  // printed text is checked from the redirected file.
  EXPECT_EXIT(
      {
        std::ofstream out(path);
        std::cout.rdbuf(out.rdbuf());
        QvErrorLog log(nullptr, "/nonexistent-dir/qv.log");
      },
      ::testing::ExitedWithCode(1), "");
  // The child has exited by now, so the file holds everything it wrote; the Oops block uses its
  // own banner, not kBanner.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "-+-+-+-+-+-+-+-+-+-  Oops  -+-+-+-+-+-+-+-+-+-\n"
            "Unable to open file '/nonexistent-dir/qv.log'\n"
            "Please make sure it exist.\n");
}

// EXPECT_EXIT matches its regex against standard error, so these helper messages go there; each
// helper exits with status 1, and MemAllocErr's text starts with a newline.
TEST(ErrorLogDeathTest, AssertionHelpers) {
  EXPECT_EXIT(MemAllocErr(), ::testing::ExitedWithCode(1),
              "\nOoops: Memory allocation error!\nThis is usually caused by memory overflow.\n");
  EXPECT_EXIT(AssertMemAlloc(nullptr), ::testing::ExitedWithCode(1), "Memory allocation error");
  EXPECT_EXIT(
      {
        std::ifstream missing("/nonexistent-dir/file.pdb");
        AssertOpenFile(missing, "/nonexistent-dir/file.pdb");
      },
      ::testing::ExitedWithCode(1),
      "\nOoops: Unable to open the FILE '/nonexistent-dir/file.pdb'\nPlease make sure it exist.\n");
  // The FILE* overload reports a null handle the same way the stream overload reports a failed
  // open.
  EXPECT_EXIT(AssertOpenFile(static_cast<FILE*>(nullptr), "x.mol2"), ::testing::ExitedWithCode(1),
              "Unable to open the FILE 'x.mol2'");
}

TEST(ErrorLog, AssertionHelpersPassOnSuccess) {
  // On success each helper returns without a word on the log stream.
  qvtest::LogCapture capture;
  int value = 0;
  AssertMemAlloc(&value);
  std::stringstream ok;
  // A stringstream passes as an open file; the check on ok below shows the helper leaves its state
  // good.
  AssertOpenFile(ok, "memory");
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  AssertOpenFile(f, "temporary");
  std::fclose(f);
  EXPECT_EQ(capture.str(), "");
  EXPECT_TRUE(ok.good());
}

TEST(ErrorLog, FatalAllocationErrorReportsAndReturns) {
  qvtest::LogCapture capture;
  // Unlike the helpers above, this one writes a qvFatal block and returns, so the test keeps
  // running; "allocate" and the argument are joined with no space.
  FatalAllocationError("SMARTS buffer");
  EXPECT_EQ(capture.str(), qvtest::LogBlock("  qvFatal:", "FatalAllocationError",
                                            "Error: Unable to allocateSMARTS buffer\n"));
}

}  // namespace
