// QvBitVec: growable set of small non-negative integers (bond paths of rings,
// visited marks of graph walks), stored as 32-bit words, bit 0 first.
#ifndef QV_BITVEC_H
#define QV_BITVEC_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class QvBitVec {
 public:
  QvBitVec();
  explicit QvBitVec(int n);
  explicit QvBitVec(const std::string& s);
  QvBitVec(const QvBitVec&) = default;
  // Grows (never shrinks) when the word counts differ, copies other's words and
  // clears any further words of this vector.
  QvBitVec& operator=(const QvBitVec& other);
  virtual ~QvBitVec() = default;
  // Exchanges the words of the two vectors, sizes included (assignment only
  // ever grows its target; this is the way to take another vector's size).
  void Swap(QvBitVec& other) noexcept { _words.swap(other._words); }

  // Grows to n / 32 + 1 words when there are not that many, so bit n becomes
  // addressable; never shrinks.
  void Resize(int n);

  // Out-of-range positions are reported and change nothing.
  void Set(int i);
  void Reset(int i);
  void Flip(int i);
  bool Test(int i) const;
  bool operator[](int i) const;

  void Set();
  void Reset();
  void Clear();
  void Flip();

  int Count() const;
  bool Any() const;
  bool None() const;
  bool All() const;

  int Size() const;  // number of words
  int Bits() const;  // 32 * Size()

  // Bit i is set for every character of s other than '0'.
  void FromString(const std::string& s);
  std::string ToString() const;
  void FromTrueIdx(const std::vector<int>& idx);
  std::vector<int> ToTureIdx() const;
  // Every value must be 0 or 1; anything else is fatal.
  void FromVecInt(const std::vector<int>& v);
  std::vector<int> ToVecInt() const;

  QvBitVec& operator&=(const QvBitVec& other);
  QvBitVec& operator|=(const QvBitVec& other);
  QvBitVec& operator^=(const QvBitVec& other);

  friend bool operator==(const QvBitVec& a, const QvBitVec& b);
  friend std::ostream& operator<<(std::ostream& os, const QvBitVec& bv);

 private:
  bool InRange(int i, const char* function) const;

  std::vector<uint32_t> _words;
};

QvBitVec operator&(const QvBitVec& a, const QvBitVec& b);
QvBitVec operator|(const QvBitVec& a, const QvBitVec& b);
QvBitVec operator^(const QvBitVec& a, const QvBitVec& b);
bool operator==(const QvBitVec& a, const QvBitVec& b);
bool operator!=(const QvBitVec& a, const QvBitVec& b);
std::ostream& operator<<(std::ostream& os, const QvBitVec& bv);
// Reads one whitespace-delimited token of '0'/'1' characters.
std::istream& operator>>(std::istream& is, QvBitVec& bv);

#endif  // QV_BITVEC_H
