// String, conversion and path helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

#include "core/QvUtil.h"

namespace {

using Tokens = std::vector<std::string>;

// Each case starts from a vector holding "stale", so an exact match also shows that Tokenize
// clears its output first. Once the limit is reached, whatever follows the delimiter that ended
// the last token becomes one final untrimmed token, even an empty one: "a b " with limit 2 gives
// {"a", "b", ""}.
TEST(Tokenize, SplitsAtRunsOfDelimiters) {
  struct Case {
    const char* name;
    std::string text;
    const char* delims;
    int limit;
    Tokens expected;
  };
  const Case cases[] = {
      {"runs of blanks", "  a b  c ", " ", -1, {"a", "b", "c"}},
      // limit 1: the rest after the delimiter ending "a", untrimmed
      {"limit 1", "  a b  c ", " ", 1, {"a", "b  c "}},
      {"limit 2", "  a b  c ", " ", 2, {"a", "b", " c "}},
      {"limit reached at end", "a b", " ", 1, {"a", "b"}},
      {"limit reached by last token", "a b ", " ", 2, {"a", "b", ""}},
      {"limit never reached", "a b", " ", 5, {"a", "b"}},
      {"empty text", "", " ", -1, {}},
      {"only delimiters", " \t\r\n", " \t\r\n", -1, {}},
      {"several delimiters", "x,\ty;;z", ",;\t", -1, {"x", "y", "z"}},
      {"no delimiter present", "abc", " ", -1, {"abc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tokens out{"stale"};
    int n = Tokenize(out, c.text, c.delims, c.limit);
    // The returned count must equal the number of tokens produced.
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(n, static_cast<int>(c.expected.size()));
  }
}

// Only edge characters from the set are removed, so the inner blank in "ab c" stays; the
// char-array forms rewrite the buffer in place.
TEST(Trim, StringAndArrayForms) {
  std::string s = "   ";
  Trim(s, " ");
  EXPECT_EQ(s, "");
  s = " \tab c\r\n";
  Trim(s, " \t\r\n");
  EXPECT_EQ(s, "ab c");
  s = "xxabxx";
  LTrim(s, "x");
  EXPECT_EQ(s, "abxx");
  RTrim(s, "x");
  EXPECT_EQ(s, "ab");

  char buf[] = "  name  ";
  Trim(buf, " ");
  EXPECT_STREQ(buf, "name");
  char left[] = "..a..";
  LTrim(left, ".");
  EXPECT_STREQ(left, "a..");
  char right[] = "..a..";
  RTrim(right, ".");
  EXPECT_STREQ(right, "..a");
}

// The InvertCase position argument is where flipping starts: "aBc" from 1 gives "abC". A start
// past the end, as 5 on "ab", changes nothing, and the array form flips every character.
TEST(CaseHelpers, ConvertInPlace) {
  std::string s = "Cl1cc";
  ToUpper(s);
  EXPECT_EQ(s, "CL1CC");
  ToLower(s);
  EXPECT_EQ(s, "cl1cc");
  s = "aBc";
  InvertCase(s, 1);
  EXPECT_EQ(s, "abC");
  std::string empty;
  InvertCase(empty, 0);
  EXPECT_EQ(empty, "");
  s = "ab";
  InvertCase(s, 5);
  EXPECT_EQ(s, "ab");
  char buf[] = "nH";
  InvertCase(buf);
  EXPECT_STREQ(buf, "Nh");
  ToUpper(buf);
  EXPECT_STREQ(buf, "NH");
}

// A number is read from the front, after leading blanks, and reading stops at the first character
// that cannot continue it. Text that does not start with a number, empty text and a null pointer
// all give 0, and a char is read as a single digit.
TEST(Conversions, StreamExtraction) {
  EXPECT_DOUBLE_EQ(toDBL("4.5abc"), 4.5);
  EXPECT_DOUBLE_EQ(toDBL("  -2.25"), -2.25);
  EXPECT_DOUBLE_EQ(toDBL(std::string("1e-3")), 1e-3);
  EXPECT_EQ(toDBL("D=3.0"), 0.0);
  EXPECT_EQ(toDBL(""), 0.0);
  EXPECT_EQ(toDBL(static_cast<const char*>(nullptr)), 0.0);
  EXPECT_EQ(toDBL('7'), 7.0);
  EXPECT_EQ(toINT("12x"), 12);
  EXPECT_EQ(toINT(std::string("abc")), 0);
  EXPECT_EQ(toINT('3'), 3);
  std::string text;
  TypeTrans(42, text);
  EXPECT_EQ(text, "42");
}

TEST(Time, Layouts) {
  std::string now = GetTime();
  ASSERT_FALSE(now.empty());
  EXPECT_NE(now.back(), '\n');
  // The buffer is prefilled with 'z' so that a length of exactly 10 also proves GetTimeDate wrote
  // its own terminator.
  char buf[16];
  std::memset(buf, 'z', sizeof buf);
  GetTimeDate(buf);
  EXPECT_EQ(std::strlen(buf), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(buf[i] >= '0' && buf[i] <= '9');
}

// The parts are, in order: the directory with its trailing separator ("./" when there is none),
// the file name, the base and the extension. The name splits at its last dot, and a dot in the
// directory is ignored.
TEST(FileParse, Parts) {
  struct Case {
    const char* path;
    Tokens parts;
  };
  const Case cases[] = {
      {"dir/sub/file.pdb", {"dir/sub/", "file.pdb", "file", "pdb"}},
      {"file", {"./", "file", "", ""}},
      {"a.b/c", {"a.b/", "c", "", ""}},
      {"dir/", {"dir/", "", "", ""}},
      {"x\\y.mol2", {"x\\", "y.mol2", "y", "mol2"}},
      {"complex.tar.sdf", {"./", "complex.tar.sdf", "complex.tar", "sdf"}},
      {"protein.", {"./", "protein.", "protein", ""}},
      {".hidden", {"./", ".hidden", "", "hidden"}},
      {"", {"./", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Tokens parts;
    FileParse(c.path, parts);
    EXPECT_EQ(parts, c.parts);
    EXPECT_EQ(DirName(c.path), c.parts[0]);
    EXPECT_EQ(FileName(c.path), c.parts[1]);
    EXPECT_EQ(BaseName(c.path), c.parts[2]);
    EXPECT_EQ(ExtName(c.path), c.parts[3]);
  }
  // Paths far longer than any fixed-size buffer must still yield their last component.
  EXPECT_EQ(FileName(std::string(5000, 'a') + "/tarnu"), "tarnu");
}

TEST(FindFiles, PatternsAndPlainNames) {
  Tokens out;
  // A name without wildcards comes back unchanged and counts as one match.
  EXPECT_EQ(FindFiles(out, "no_wildcard.txt"), 1);
  EXPECT_EQ(out, Tokens{"no_wildcard.txt"});

  const std::string root = ::testing::TempDir() + "qv_findfiles";
  mkdir(root.c_str(), 0755);
  mkdir((root + "/sub").c_str(), 0755);
  // Files are created out of order; the expected output shows matches come back sorted and that
  // the wildcard does not descend into sub.
  for (const char* name : {"/b.pdb", "/a.pdb", "/c.mol2", "/sub/d.pdb"}) {
    std::ofstream(root + name) << "x";
  }
  out.clear();
  EXPECT_EQ(FindFiles(out, root + "/*.pdb"), 2);
  EXPECT_EQ(out, (Tokens{root + "/a.pdb", root + "/b.pdb"}));
  out.clear();
  // Wildcards also work inside directory components.
  EXPECT_EQ(FindFiles(out, root + "/s?b/*.pdb"), 1);
  EXPECT_EQ(out, Tokens{root + "/sub/d.pdb"});
  out.clear();
  EXPECT_EQ(FindFiles(out, "/nonexistent-dir/*.pdb"), 0);
  EXPECT_TRUE(out.empty());
}

}  // namespace
