// Field helpers of the PDB reader: trimmed texts, numbers read like stream
// extraction (without building a stream per field), residue keys and the
// serial lookup.
#include <cctype>
#include <charconv>
#include <climits>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "data/QvData.h"
#include "formats/QvPDBDetail.h"

namespace qvpdb {

namespace {

bool IsSpace(char c) {
  // The classic locale's white space.
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view s) {
  const std::size_t b = s.find_first_not_of(kTrimSet);
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(kTrimSet);
  return s.substr(b, e - b + 1);
}

std::size_t SkipSpace(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

// The rare case from_chars cannot answer like the stream does (a value out
// of range): ask a stream in the classic locale.
double StreamReal(std::string_view text) {
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double v = 0.0;
  in >> v;
  return v;
}

}  // namespace

std::string TrimmedFrom(std::string_view line, std::size_t offset) {
  if (offset >= line.size()) return std::string();
  return std::string(Trimmed(line.substr(offset)));
}

std::string TrimmedColumn(std::string_view line, std::size_t offset, std::size_t width) {
  return std::string(Trimmed(Column(line, offset, width)));
}

int FieldInt(std::string_view field) {
  std::size_t i = SkipSpace(field);
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  if (i >= field.size() || !IsDigit(field[i])) return 0;
  long long v = 0;
  for (; i < field.size() && IsDigit(field[i]); ++i) {
    v = v * 10 + (field[i] - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) break;  // saturates below
  }
  if (negative) v = -v;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

namespace {

// Fields such as "  -12.345": sign, at most 15 digits and one point, then
// only blanks. The digits make an exact integer and 10^k is exact, so one
// division rounds the decimal value correctly, as the full conversion does.
bool PlainDecimal(std::string_view field, std::size_t i, double& value) {
  static const double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  long long digits = 0;
  int count = 0, decimals = 0;
  bool point = false;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (IsDigit(c)) {
      if (++count > 15) return false;
      digits = digits * 10 + (c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (count == 0) return false;
  for (; i < field.size(); ++i)
    if (field[i] != ' ') return false;  // anything else: the general path
  const double v = static_cast<double>(digits) / kPow10[decimals];
  value = negative ? -v : v;
  return true;
}

}  // namespace

double FieldReal(std::string_view field) {
  const std::size_t start = SkipSpace(field);
  double plain = 0.0;
  if (PlainDecimal(field, start, plain)) return plain;
  // The characters that may continue a decimal number: sign, digits with at
  // most one point, then an exponent mark once a digit has been seen.
  std::size_t i = start;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  bool mantissa = false;
  bool point = false;
  for (; i < field.size(); ++i) {
    if (IsDigit(field[i])) {
      mantissa = true;
    } else if (field[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (mantissa && i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    while (i < field.size() && IsDigit(field[i])) ++i;
  }
  std::string_view text = field.substr(start, i - start);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return 0.0;
  double v = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec == std::errc::result_out_of_range) return StreamReal(field);
  // A text the conversion does not take whole ("1e", "-", ".") gives 0.
  if (ec != std::errc() || end != text.data() + text.size()) return 0.0;
  return v;
}

std::string ResidueKey(const std::string& name, char chain, int number) {
  std::string key = name;
  key += ' ';
  key += chain;
  key += ' ';
  key += std::to_string(number);
  return key;
}

std::string ResidueKey(const QvResidue& residue) {
  return ResidueKey(residue.GetResName(), residue.GetChainID(), residue.GetResNum());
}

bool AreAlternates(const QvResidue& a, const QvResidue& b) {
  return a.GetResNum() == b.GetResNum() && a.GetChainID() == b.GetChainID() &&
         a.GetICode() == b.GetICode() && a.GetResName() == b.GetResName();
}

void SerialIndex::Add(QvAtom* atom) {
  if (!built_ || !atom || !atom->GetResidue()) return;
  atoms_.emplace(atom->GetResidue()->GetSerNum(atom), atom);  // the first one stays
}

void SerialIndex::Build(const QvMol& mol) {
  if (built_) return;
  built_ = true;
  atoms_.reserve(static_cast<std::size_t>(mol.GetNumAtom()));
  int pos = 0;
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos)) Add(a);
}

QvAtom* SerialIndex::Find(int serial) const {
  const auto it = atoms_.find(serial);
  return it == atoms_.end() ? nullptr : it->second;
}

int ElementCache::AtomicNum(const std::string& symbol) {
  for (const auto& k : known_)
    if (k.first == symbol) return k.second;
  const int n = gElementalTable.GetAtomicNum(symbol);
  known_.emplace_back(symbol, n);
  return n;
}

}  // namespace qvpdb
