// Tests of QvBitVec: word layout, growth, bit access, conversions and the
// combination and equality rules that ring comparison relies on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/QvBitVec.h"
#include "support/LogCapture.h"

namespace {

using qvtest::LogCapture;
using qvtest::WarningBlock;

// "[ " + one "d " per bit + "]", built from a '0'/'1' string, for stream checks.
std::string Bracketed(const std::string& bits) {
  std::string s = "[ ";
  for (char c : bits) {
    s += c;
    s += ' ';
  }
  return s + "]";
}

// Builds a vector from a list of set-bit indices. A default vector starts with one word, and
// FromTrueIdx grows it to fit the largest index, so {40, 3, 7} ends up with two words.
QvBitVec FromIdx(const std::vector<int>& idx) {
  QvBitVec v;
  v.FromTrueIdx(idx);
  return v;
}

TEST(QvBitVecTest, WordCountsAfterConstruction) {
  // n / 32 + 1 words, counted by hand.
  const struct {
    int n, words;
  } cases[] = {{0, 1}, {1, 1}, {31, 1}, {32, 2}, {63, 2}, {64, 3}, {95, 3}, {96, 4}, {-5, 1}};
  // Each case checks that Bits is 32 times the word count. A negative n gives one word, the same
  // as n = 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const QvBitVec v(c.n);
    EXPECT_EQ(v.Size(), c.words);
    EXPECT_EQ(v.Bits(), 32 * c.words);
    EXPECT_TRUE(v.None());
  }
  const QvBitVec fresh;
  EXPECT_EQ(fresh.Size(), 1);
  EXPECT_EQ(fresh.Bits(), 32);
}

TEST(QvBitVecTest, ResizeOnlyGrows) {
  QvBitVec v(100);
  ASSERT_EQ(v.Size(), 4);
  v.Set(99);
  v.Resize(3);
  EXPECT_EQ(v.Size(), 4);
  EXPECT_TRUE(v.Test(99));
  v.Resize(127);  // 127 / 32 = 3: four words already
  EXPECT_EQ(v.Size(), 4);
  // 128 / 32 + 1 = 5 words, so this call grows the vector by one word and bit 99 survives.
  v.Resize(128);
  EXPECT_EQ(v.Size(), 5);
  EXPECT_TRUE(v.Test(99));
  EXPECT_EQ(v.Count(), 1);
}

TEST(QvBitVecTest, SingleBitOperations) {
  QvBitVec v(32);
  LogCapture log;
  v.Set(0);
  v.Set(31);
  // Bit 63 is in range although the constructor got 32, because 32 / 32 + 1 = 2 words give 64
  // addressable bits.
  v.Set(63);
  EXPECT_TRUE(v.Test(0));
  EXPECT_TRUE(v[31]);
  EXPECT_TRUE(v.Test(63));
  EXPECT_FALSE(v.Test(1));
  EXPECT_EQ(v.Count(), 3);
  v.Reset(31);
  EXPECT_FALSE(v.Test(31));
  v.Flip(5);
  v.Flip(0);
  EXPECT_TRUE(v.Test(5));
  EXPECT_FALSE(v.Test(0));
  EXPECT_EQ(v.ToTureIdx(), (std::vector<int>{5, 63}));
  // In-range positions log nothing, so any warning here would mean a range check misfired.
  EXPECT_EQ(log.str(), "");
}

TEST(QvBitVecTest, OutOfRangePositionsWarnAndChangeNothing) {
  const struct {
    const char* function;
    int pos;
  } cases[] = {{"Set", 64}, {"Set", -1}, {"Reset", 64}, {"Reset", -3}, {"Flip", 64}, {"Flip", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " " + std::to_string(c.pos));
    QvBitVec v(32);
    v.Set(63);
    LogCapture log;
    const std::string f = c.function;
    if (f == "Set") v.Set(c.pos);
    if (f == "Reset") v.Reset(c.pos);
    if (f == "Flip") v.Flip(c.pos);
    // Positions are checked against Bits(), which is 64 here. Each rejected call logs exactly one
    // warning block under its own function name.
    EXPECT_EQ(log.str(), WarningBlock(c.function, "pos out of range."));
    EXPECT_EQ(v.Size(), 2);  // no automatic growth
    EXPECT_EQ(v.ToTureIdx(), std::vector<int>{63});
  }
}

TEST(QvBitVecTest, OutOfRangeTestWarnsAndIsFalse) {
  QvBitVec v;
  v.Set();
  LogCapture log;
  EXPECT_FALSE(v.Test(32));
  // operator[] reports through Test, so this second out-of-range read adds a second "Test" block.
  // Position 32 is the first invalid one for a one-word vector.
  EXPECT_FALSE(v[-1]);
  EXPECT_EQ(log.str(),
            WarningBlock("Test", "pos out of range.") + WarningBlock("Test", "pos out of range."));
}

TEST(QvBitVecTest, WholeVectorOperations) {
  QvBitVec v(40);
  EXPECT_TRUE(v.None());
  EXPECT_FALSE(v.Any());
  EXPECT_FALSE(v.All());
  v.Set();
  EXPECT_TRUE(v.All());
  // Set() fills every bit of both words, including 40 to 63 beyond the requested 40, so Count is
  // 64 rather than 40.
  EXPECT_EQ(v.Count(), 64);
  v.Reset(10);
  EXPECT_FALSE(v.All());
  EXPECT_TRUE(v.Any());
  v.Flip();
  EXPECT_EQ(v.ToTureIdx(), std::vector<int>{10});
  v.Reset();
  EXPECT_TRUE(v.None());
  v.Set(3);
  // Clear zeroes the bits but keeps the word count, which stays at 2.
  v.Clear();
  EXPECT_TRUE(v.None());
  EXPECT_EQ(v.Size(), 2);
}

TEST(QvBitVecTest, StringConversions) {
  const QvBitVec v(std::string("1010"));
  EXPECT_EQ(v.Size(), 1);
  EXPECT_EQ(v.ToTureIdx(), (std::vector<int>{0, 2}));
  // Character i maps to bit i, and ToString writes all Bits() digits, lowest bit first.
  EXPECT_EQ(v.ToString(), "1010" + std::string(28, '0'));

  // Any character other than '0' sets its bit.
  EXPECT_EQ(QvBitVec(std::string("x0 1")).ToTureIdx(), (std::vector<int>{0, 2, 3}));
  // 32 characters need bit 32 to be addressable: two words.
  const QvBitVec w(std::string(32, '1'));
  EXPECT_EQ(w.Size(), 2);
  EXPECT_EQ(w.Count(), 32);

  QvBitVec u(100);
  u.Set(90);
  // FromString first drops the old bit 90, then keeps the four words, so ToString still yields 128
  // characters.
  u.FromString("01");
  EXPECT_EQ(u.Size(), 4);  // never shrinks
  EXPECT_EQ(u.ToTureIdx(), std::vector<int>{1});
  EXPECT_EQ(u.ToString().size(), 128u);
}

TEST(QvBitVecTest, TrueIndexLists) {
  const QvBitVec v = FromIdx({40, 3, 7});
  EXPECT_EQ(v.Size(), 2);
  EXPECT_EQ(v.ToTureIdx(), (std::vector<int>{3, 7, 40}));
  // Index 64 needs 64 / 32 + 1 = 3 words.
  EXPECT_EQ(FromIdx({64}).Size(), 3);

  // An empty list leaves the vector cleared, at its size.
  QvBitVec u(40);
  u.Set(33);
  u.FromTrueIdx({});
  EXPECT_TRUE(u.None());
  EXPECT_EQ(u.Size(), 2);
}

TEST(QvBitVecTest, IntegerLists) {
  QvBitVec v;
  v.Set(9);
  // The list replaces the earlier bit 9; only the positions holding 1 are set.
  v.FromVecInt({1, 0, 1});
  EXPECT_EQ(v.ToTureIdx(), (std::vector<int>{0, 2}));
  const std::vector<int> ints = v.ToVecInt();
  ASSERT_EQ(ints.size(), 32u);
  EXPECT_EQ(ints[0], 1);
  EXPECT_EQ(ints[1], 0);
  EXPECT_EQ(ints[2], 1);
  EXPECT_EQ(ints[31], 0);

  QvBitVec w;
  w.FromVecInt(std::vector<int>(32, 1));
  EXPECT_EQ(w.Size(), 2);
  EXPECT_EQ(w.Count(), 32);
}

TEST(QvBitVecDeathTest, FromVecIntRejectsOtherValues) {
  // The child process must exit with code 1. Its stderr is matched as a regular expression, so the
  // final dot is escaped.
  EXPECT_EXIT(
      {
        QvBitVec v;
        v.FromVecInt({1, 2, 0});
      },
      ::testing::ExitedWithCode(1),
      "  qvFatal: in FUNCTION FromVecInt\nonly element 0 or 1 is allowed\\.");
}

TEST(QvBitVecTest, CopyKeepsWords) {
  QvBitVec b(40);
  b.Set(35);
  const QvBitVec c(b);
  EXPECT_EQ(c.Size(), 2);
  // The copy keeps b's word count, which equality also compares.
  EXPECT_TRUE(c == b);
}

TEST(QvBitVecTest, AssignmentFromLargerGrowsOneWordBeyond) {
  QvBitVec a;
  a.Set(4);
  QvBitVec b(32);
  b.Set(1);
  b.Set(40);
  a = b;
  // Resize(64) gives three words, one more than b has.
  EXPECT_EQ(a.Size(), 3);
  // a has three words and b two, so == fails even though the set bits agree.
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  EXPECT_EQ(a.ToTureIdx(), b.ToTureIdx());
}

TEST(QvBitVecTest, AssignmentFromSmallerClearsFurtherWords) {
  QvBitVec a(95);
  a.Set(90);
  a.Set(40);
  QvBitVec b;
  b.Set(2);
  a = b;
  // a keeps its three words; the words past b's single word are zeroed, which removes bits 40 and
  // 90.
  EXPECT_EQ(a.Size(), 3);
  EXPECT_EQ(a.ToTureIdx(), std::vector<int>{2});

  QvBitVec same(10);
  same.Set(7);
  QvBitVec target;
  target.Set(0);
  target = same;
  EXPECT_TRUE(target == same);
  const QvBitVec& alias = target;
  target = alias;  // self-assignment
  // Assigning through an alias of itself must leave bit 7 intact.
  EXPECT_EQ(target.ToTureIdx(), std::vector<int>{7});
}

// Swap exchanges sizes too, the one way to make a vector smaller.
TEST(QvBitVecTest, SwapExchangesWordsAndSizes) {
  QvBitVec big(100), small;
  big.Set(99);
  small.Set(3);
  big.Swap(small);
  EXPECT_EQ(big.Size(), 1);
  EXPECT_EQ(big.ToTureIdx(), std::vector<int>{3});
  EXPECT_EQ(small.Size(), 4);
  EXPECT_EQ(small.ToTureIdx(), std::vector<int>{99});
}

TEST(QvBitVecTest, AndClearsWordsBeyondOther) {
  QvBitVec a(40);
  a.Set();
  const QvBitVec b(std::string("0110"));
  // Word 0 becomes all-ones AND "0110", giving bits 1 and 2. a's second word has no partner in b
  // and is cleared, while the size stays 2.
  a &= b;
  EXPECT_EQ(a.Size(), 2);
  EXPECT_EQ(a.ToTureIdx(), (std::vector<int>{1, 2}));

  // A longer right operand: only the common words count.
  QvBitVec c(std::string("1100"));
  QvBitVec d(40);
  d.Set();
  // c has one word and d two, so only word 0 is combined and c stays one word.
  c &= d;
  EXPECT_EQ(c.Size(), 1);
  EXPECT_EQ(c.ToTureIdx(), (std::vector<int>{0, 1}));
}

TEST(QvBitVecTest, OrAndXorUseCommonWordsOnly) {
  QvBitVec a(40);
  a.Set(1);
  a.Set(33);
  QvBitVec b(std::string("011"));
  a |= b;
  // Only word 0 is combined with b's single word, so bit 33 in word 1 is kept.
  EXPECT_EQ(a.ToTureIdx(), (std::vector<int>{1, 2, 33}));  // word 1 unchanged
  // After the OR, bits 1 and 2 are set in both operands, so XOR clears them and leaves only 33.
  a ^= b;
  EXPECT_EQ(a.ToTureIdx(), (std::vector<int>{33}));

  // Bits of the longer right operand beyond this vector are ignored.
  QvBitVec small(std::string("1"));
  QvBitVec big(70);
  big.Set(0);
  big.Set(3);
  big.Set(69);
  // small has one word, so big's bit 69 in word 2 is never read.
  small |= big;
  EXPECT_EQ(small.Size(), 1);
  EXPECT_EQ(small.ToTureIdx(), (std::vector<int>{0, 3}));
  small ^= big;
  EXPECT_EQ(small.ToTureIdx(), std::vector<int>{});
}

TEST(QvBitVecTest, FreeOperatorsCopyTheLeftOperand) {
  QvBitVec a(40);
  a.Set(0);
  a.Set(1);
  a.Set(35);
  const QvBitVec b(std::string("0110"));
  // Each result copies its left operand first, so its size follows that operand: a & b has two
  // words, while b | a has one.
  const QvBitVec andv = a & b, orv = a | b, xorv = a ^ b;
  EXPECT_EQ(andv.ToTureIdx(), std::vector<int>{1});
  EXPECT_EQ(orv.ToTureIdx(), (std::vector<int>{0, 1, 2, 35}));
  EXPECT_EQ(xorv.ToTureIdx(), (std::vector<int>{0, 2, 35}));
  EXPECT_EQ(andv.Size(), 2);
  EXPECT_EQ((b | a).Size(), 1);
  EXPECT_EQ(a.ToTureIdx(), (std::vector<int>{0, 1, 35}));  // operands untouched
}

TEST(QvBitVecTest, EqualityComparesWordCounts) {
  QvBitVec one, two(32);
  one.Set(5);
  two.Set(5);
  // Same single bit 5, but one word against two makes them unequal.
  EXPECT_FALSE(one == two);
  EXPECT_TRUE(one != two);
  QvBitVec other;
  other.Set(5);
  EXPECT_TRUE(one == other);
  other.Set(6);
  EXPECT_FALSE(one == other);
  // 31 / 32 + 1 = 1 word, the same as the default, and both vectors are all zero.
  EXPECT_TRUE(QvBitVec() == QvBitVec(31));
}

TEST(QvBitVecTest, StreamOutput) {
  std::ostringstream fresh;
  fresh << QvBitVec();
  EXPECT_EQ(fresh.str(), Bracketed(std::string(32, '0')));

  QvBitVec v(32);
  v.Set(1);
  v.Set(32);
  std::ostringstream out;
  out << v;
  // With two words all 64 digits are printed lowest bit first, so bit 1 is the second digit and
  // bit 32 the 33rd.
  EXPECT_EQ(out.str(), Bracketed("01" + std::string(30, '0') + "1" + std::string(31, '0')));
}

TEST(QvBitVecTest, StreamInputReadsOneToken) {
  std::istringstream in("  0110 101");
  QvBitVec v;
  v.Set(20);
  in >> v;
  // One whitespace-delimited token "0110" is read, and the old bit 20 is gone.
  EXPECT_EQ(v.ToTureIdx(), (std::vector<int>{1, 2}));
  in >> v;
  EXPECT_EQ(v.ToTureIdx(), (std::vector<int>{0, 2}));
  // Nothing left to read: the vector stays as it was.
  in >> v;
  // The third read finds no token and fails the stream, and the vector keeps the bits from the
  // previous token.
  EXPECT_FALSE(static_cast<bool>(in));
  EXPECT_EQ(v.ToTureIdx(), (std::vector<int>{0, 2}));
}

}  // namespace
