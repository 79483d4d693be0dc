// QvBitVec: word storage, bit access, conversions and combination rules.
#include "core/QvBitVec.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "core/QvError.h"

namespace {
// Bit positions are packed 32 to a word, bit 0 of word 0 first, so a vector's capacity always
// grows in steps of 32.
constexpr int kWordBits = 32;
constexpr uint32_t kAllOnes = 0xFFFFFFFFu;

// Bit i lives in word i / 32 at position i % 32. For i = 37 that is word 1 with mask 1 << 5.
// Callers pick the word themselves.
uint32_t Mask(int i) {
  return uint32_t{1} << (i % kWordBits);
}
}  // namespace

// Every constructor starts with one zeroed word, so a vector is never empty and Bits() is at least
// 32.
QvBitVec::QvBitVec() : _words(1, 0u) {}

QvBitVec::QvBitVec(int n) : _words(1, 0u) {
  Resize(n);
}

QvBitVec::QvBitVec(const std::string& s) : _words(1, 0u) {
  FromString(s);
}

QvBitVec& QvBitVec::operator=(const QvBitVec& other) {
  if (this == &other) return *this;
  // Resize(other.Bits()) asks for bit 32 * other.Size(), which leaves at least other.Size() words.
  // The copy below therefore always fits, and any words past other's are then zeroed.
  if (Size() != other.Size()) Resize(other.Bits());
  std::copy(other._words.begin(), other._words.end(), _words.begin());
  std::fill(_words.begin() + other.Size(), _words.end(), 0u);
  return *this;
}

void QvBitVec::Resize(int n) {
  if (n < 0) return;
  // For n = 32 this is 2 words, since bit 32 is the first bit of the second word. For n = 31 it is
  // 1 word.
  const int words = n / kWordBits + 1;
  if (Size() < words) _words.resize(static_cast<size_t>(words), 0u);
}

// Valid positions run from 0 to Bits() - 1. That counts every bit of every word, not only those
// asked for through Resize.
bool QvBitVec::InRange(int i, const char* function) const {
  if (i >= 0 && i < Bits()) return true;
  gErrorLog.Throw(function, "pos out of range.", qvWarning);
  return false;
}

void QvBitVec::Set(int i) {
  if (InRange(i, "Set")) _words[i / kWordBits] |= Mask(i);
}

void QvBitVec::Reset(int i) {
  if (InRange(i, "Reset")) _words[i / kWordBits] &= ~Mask(i);
}

void QvBitVec::Flip(int i) {
  if (InRange(i, "Flip")) _words[i / kWordBits] ^= Mask(i);
}

bool QvBitVec::Test(int i) const {
  // The && skips the word read for an out-of-range position, which then reads as false after the
  // warning.
  return InRange(i, "Test") && (_words[i / kWordBits] & Mask(i)) != 0u;
}

bool QvBitVec::operator[](int i) const {
  return Test(i);
}

void QvBitVec::Set() {
  std::fill(_words.begin(), _words.end(), kAllOnes);
}

void QvBitVec::Reset() {
  std::fill(_words.begin(), _words.end(), 0u);
}

void QvBitVec::Clear() {
  Reset();
}

void QvBitVec::Flip() {
  for (uint32_t& w : _words) w = ~w;
}

int QvBitVec::Count() const {
  int n = 0;
  for (uint32_t w : _words) n += static_cast<int>(std::bitset<kWordBits>(w).count());
  return n;
}

bool QvBitVec::Any() const {
  return std::any_of(_words.begin(), _words.end(), [](uint32_t w) { return w != 0u; });
}

bool QvBitVec::None() const {
  return !Any();
}

bool QvBitVec::All() const {
  // Compares whole words, so a vector is all set only when every one of its Bits() positions is
  // set, including the padding of the last word.
  return std::all_of(_words.begin(), _words.end(), [](uint32_t w) { return w == kAllOnes; });
}

int QvBitVec::Size() const {
  return static_cast<int>(_words.size());
}

int QvBitVec::Bits() const {
  return kWordBits * Size();
}

void QvBitVec::FromString(const std::string& s) {
  Clear();
  // Resize(size) makes position size - 1 addressable. A 40-character string gives 2 words.
  Resize(static_cast<int>(s.size()));
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] != '0') Set(static_cast<int>(i));
}

std::string QvBitVec::ToString() const {
  // The string always has Bits() characters. A vector built from "101" prints back as "101"
  // followed by 29 zeros.
  std::string s(static_cast<size_t>(Bits()), '0');
  for (int i = 0; i < Bits(); ++i)
    if (Test(i)) s[static_cast<size_t>(i)] = '1';
  return s;
}

void QvBitVec::FromTrueIdx(const std::vector<int>& idx) {
  Clear();
  // An empty list has nothing to grow to: the vector stays cleared.
  if (idx.empty()) return;
  // Growing to the largest index makes every listed index addressable. Negative indices are
  // reported by Set and skipped.
  Resize(*std::max_element(idx.begin(), idx.end()));
  for (int i : idx) Set(i);
}

std::vector<int> QvBitVec::ToTureIdx() const {
  std::vector<int> idx;
  for (int i = 0; i < Bits(); ++i)
    if (Test(i)) idx.push_back(i);
  return idx;
}

void QvBitVec::FromVecInt(const std::vector<int>& v) {
  Clear();
  Resize(static_cast<int>(v.size()));
  for (size_t i = 0; i < v.size(); ++i) {
    const int pos = static_cast<int>(i);
    if (v[i] == 1) {
      Set(pos);
    } else if (v[i] == 0) {
      Reset(pos);
    } else {
      // Any value other than 0 or 1 ends the program with status 1 after the fatal report.
      gErrorLog.Throw("FromVecInt", "only element 0 or 1 is allowed.", qvFatal);
      std::exit(1);
    }
  }
}

std::vector<int> QvBitVec::ToVecInt() const {
  std::vector<int> v(static_cast<size_t>(Bits()), 0);
  for (int i = 0; i < Bits(); ++i)
    if (Test(i)) v[static_cast<size_t>(i)] = 1;
  return v;
}

QvBitVec& QvBitVec::operator&=(const QvBitVec& other) {
  const size_t common = std::min(_words.size(), other._words.size());
  for (size_t i = 0; i < common; ++i) _words[i] &= other._words[i];
  // Words this vector has beyond other's count are zeroed, as if other held zeros there. The
  // result keeps this vector's size.
  std::fill(_words.begin() + static_cast<std::ptrdiff_t>(common), _words.end(), 0u);
  return *this;
}

QvBitVec& QvBitVec::operator|=(const QvBitVec& other) {
  const size_t common = std::min(_words.size(), other._words.size());
  // Only the words both vectors share are combined. This vector's size is unchanged, and other's
  // extra words are not read.
  for (size_t i = 0; i < common; ++i) _words[i] |= other._words[i];
  return *this;
}

QvBitVec& QvBitVec::operator^=(const QvBitVec& other) {
  const size_t common = std::min(_words.size(), other._words.size());
  for (size_t i = 0; i < common; ++i) _words[i] ^= other._words[i];
  return *this;
}

QvBitVec operator&(const QvBitVec& a, const QvBitVec& b) {
  // The result starts as a copy of a, so its word count is a's.
  QvBitVec r(a);
  return r &= b;
}

QvBitVec operator|(const QvBitVec& a, const QvBitVec& b) {
  QvBitVec r(a);
  return r |= b;
}

QvBitVec operator^(const QvBitVec& a, const QvBitVec& b) {
  QvBitVec r(a);
  return r ^= b;
}

bool operator==(const QvBitVec& a, const QvBitVec& b) {
  // Compares the word vectors directly, so two vectors with the same set bits but different word
  // counts are unequal.
  return a._words == b._words;
}

bool operator!=(const QvBitVec& a, const QvBitVec& b) {
  return !(a == b);
}

std::ostream& operator<<(std::ostream& os, const QvBitVec& bv) {
  os << "[ ";
  for (uint32_t w : bv._words)
    for (int i = 0; i < kWordBits; ++i) os << (((w >> i) & 1u) ? "1 " : "0 ");
  os << "]";
  return os;
}

std::istream& operator>>(std::istream& is, QvBitVec& bv) {
  std::string token;
  // On a failed read the vector is left untouched.
  if (is >> token) bv.FromString(token);
  return is;
}
