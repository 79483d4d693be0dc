// The readers' bounded line reading: 1024-character buffer, LF and CR LF ends.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "formats/QvFormat.h"

namespace {

// Reads lines until the first failure; returns them and leaves `in` failed.
std::vector<std::string> AllLines(std::istream& in) {
  std::vector<std::string> lines;
  // Collection stops at the first failed read, so after an overlong line the lines behind it are
  // never returned.
  std::string line;
  while (ReadBufferedLine(in, line)) lines.push_back(line);
  return lines;
}

// Only LF ends a line. A CR is dropped only right before an LF or at the end of the stream, so a
// lone CR stays inside the line and "CR CR LF" keeps one CR. A last line without LF still counts,
// and an empty stream gives no lines.
TEST(BufferedLine, LineEnds) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty stream", "", {}},
      {"one empty line", "\n", {""}},
      {"LF", "a\nbb\n", {"a", "bb"}},
      {"CR LF", "a\r\nbb\r\n", {"a", "bb"}},
      {"mixed", "a\r\n\nb\n\r\nc", {"a", "", "b", "", "c"}},
      {"no final line feed", "a\nlast", {"a", "last"}},
      {"CR at the very end", "a\r", {"a"}},
      {"lone CR inside", "a\rb\n", {"a\rb"}},
      {"CR CR LF", "a\r\r\n", {"a\r"}},
      {"blanks kept", "  x \t\n", {"  x \t"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.text);
    EXPECT_EQ(AllLines(in), c.lines);
    // The final call fails because nothing is left; eof shows the whole text was consumed.
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(in.eof()) << "the whole text was consumed";
  }
}

// The 1024-character buffer holds at most 1023 characters. The CR of a CR LF is not counted, but a
// lone CR is, so "1023 and a lone CR" overflows. A failure ends reading, so "next" is never seen.
TEST(BufferedLine, LinesOfTheBufferSizeOrLongerFail) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
    bool eof;
  } cases[] = {
      {"1023 characters",
       std::string(1023, 'x') + "\nnext\n",
       {std::string(1023, 'x'), "next"},
       true},
      {"1023 and CR LF",
       std::string(1023, 'x') + "\r\nnext\n",
       {std::string(1023, 'x'), "next"},
       true},
      {"1023 at the end", "a\n" + std::string(1023, 'x'), {"a", std::string(1023, 'x')}, true},
      {"1024 characters", "a\n" + std::string(1024, 'x') + "\nnext\n", {"a"}, false},
      {"1023 and a lone CR", std::string(1023, 'x') + "\rb\n", {}, false},
      {"5000 characters", std::string(5000, 'x'), {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.text);
    EXPECT_EQ(AllLines(in), c.lines);
    EXPECT_TRUE(in.fail());
    // eof stays clear after an overflow because characters remain unread in the stream.
    EXPECT_EQ(in.eof(), c.eof);
  }
}

TEST(BufferedLine, OverlongLineReadsNoFurtherThanTheBuffer) {
  std::istringstream in(std::string(2000, 'x') + "\n");
  std::string line = "old";
  EXPECT_FALSE(ReadBufferedLine(in, line));
  // tellg reports -1 on a failed stream, so the fail state is cleared first.
  in.clear();
  EXPECT_EQ(in.tellg(), 1023) << "1023 characters taken, the 1024th left in the stream";
}

// The third argument is the buffer size: 4 allows 3 characters, so "abcd" fails.
TEST(BufferedLine, SmallerBuffer) {
  std::istringstream in("abc\nabcd\n");
  std::string line;
  EXPECT_TRUE(ReadBufferedLine(in, line, 4));
  EXPECT_EQ(line, "abc");
  EXPECT_FALSE(ReadBufferedLine(in, line, 4));
}

// On a stream that has already failed, the line is still cleared to empty rather than keeping
// "old".
TEST(BufferedLine, FailedStreamReadsNothing) {
  std::istringstream in("a\n");
  in.setstate(std::ios::failbit);
  std::string line = "old";
  EXPECT_FALSE(ReadBufferedLine(in, line));
  EXPECT_EQ(line, "");
}

}  // namespace
