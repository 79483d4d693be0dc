// QvSmartsPattern: parsing a record into a pattern, match calls and the
// queries on a parsed pattern.
#include "smarts/parSMART.h"

#include <algorithm>
#include <set>

#include "core/QvBitVec.h"
#include "core/QvMol.h"
#include "smarts/SmartsMatcher.h"

QvSmartsPattern::QvSmartsPattern() = default;
QvSmartsPattern::~QvSmartsPattern() = default;
QvSmartsPattern::QvSmartsPattern(QvSmartsPattern&&) noexcept = default;
QvSmartsPattern& QvSmartsPattern::operator=(QvSmartsPattern&&) noexcept = default;

bool QvSmartsPattern::Parse(const char* text) {
  // Clearing first means a failed parse leaves no stale matches. pat_ is then replaced by whatever
  // the parser returns, so a failure also makes IsValid false.
  mlist_.clear();
  QvSmartsParser parser;
  pat_ = parser.ParseSMARTSRecord(text);
  // The description is taken only from a successful parse; after a failure it is empty.
  description_ = pat_ ? parser.GetDescription() : std::string();
  return pat_ != nullptr;
}

bool QvSmartsPattern::Init(const std::string& text) {
  // str_ is set before parsing, so it keeps the text even when the parse fails.
  str_ = text;
  return Parse(text.c_str());
}

bool QvSmartsPattern::Init(const char* text) {
  str_.clear();  // only the string form keeps its text
  return Parse(text);
}

// Both counts are 0 without a pattern, so the index checks in GetAtomicNum, GetCharge and GetBond
// reject every index before pat_ is dereferenced.
int QvSmartsPattern::NumAtoms() const { return pat_ ? pat_->NumAtoms() : 0; }
int QvSmartsPattern::NumBonds() const { return pat_ ? pat_->NumBonds() : 0; }

void QvSmartsPattern::Search(QvMol& mol, bool single, std::vector<std::vector<int>>& out) {
  out.clear();
  // Reset before the null check, so an invalid pattern reports zero recursive searches as well as
  // an empty list.
  rsSearches_ = 0;
  if (!pat_) return;
  // The cache exists only for this call, so recursive sub-results never carry over to another
  // molecule; its count is copied out afterwards.
  QvRSCache cache;  // empty at every top-level call
  SmartsSearch(*pat_, mol, single, cache, out);
  rsSearches_ = cache.Searches();
}

bool QvSmartsPattern::Match(QvMol& mol, bool single) {
  // Writes straight into mlist_, so the previous call's matches are replaced even when nothing is
  // found.
  Search(mol, single, mlist_);
  return !mlist_.empty();
}

template <class Keep>
bool QvSmartsPattern::KeepMatches(QvMol& mol, bool single, Keep keep) {
  std::vector<std::vector<int>> all;
  // Always searches for every match, because the first raw match may be rejected by the filter;
  // single only stops the loop at the first kept match, so it saves no search time.
  Search(mol, false, all);
  mlist_.clear();
  for (auto& m : all) {
    if (!keep(m)) continue;
    mlist_.push_back(std::move(m));
    if (single) break;
  }
  return !mlist_.empty();
}

bool QvSmartsPattern::RestrictedMatch(QvMol& mol, std::vector<std::pair<int, int>>& pairs,
                                      bool single) {
  return KeepMatches(mol, single, [&pairs](const std::vector<int>& m) {
    // Every pair must hold, so an empty pair list keeps every match. Example: pairs {(0,5)} keep a
    // match only when m[0] is 5.
    for (const auto& p : pairs) {
      // A pattern atom the pattern does not have can never be mapped.
      if (p.first < 0 || p.first >= static_cast<int>(m.size()) || m[p.first] != p.second) {
        return false;
      }
    }
    return true;
  });
}

bool QvSmartsPattern::RestrictedMatch(QvMol& mol, QvBitVec& atoms, bool single) {
  return KeepMatches(mol, single, [&atoms](const std::vector<int>& m) {
    for (int idx : m) {
      if (idx == 0) continue;  // unmapped: an atom of an unreached component
      // Molecule atoms are 1-based here, so an index at or past Bits() lies outside the vector and
      // rejects the match.
      if (idx >= atoms.Bits() || !atoms.Test(idx)) return false;
    }
    return true;
  });
}

std::vector<std::vector<int>>& QvSmartsPattern::GetUMapList() {
  // With zero or one match there can be no duplicate, so the list is returned untouched.
  if (mlist_.size() <= 1) return mlist_;
  std::set<std::vector<int>> seen;
  std::vector<std::vector<int>> unique;
  for (auto& m : mlist_) {
    // The sorted copy is the key, so matches reaching the same atoms in another order are
    // duplicates. Example: {3,1,2} and then {2,3,1} both give key {1,2,3}, and only {3,1,2} is
    // kept.
    std::vector<int> key = m;
    std::sort(key.begin(), key.end());
    if (seen.insert(std::move(key)).second) unique.push_back(std::move(m));
  }
  // Swapping replaces the stored list itself, so GetMapList afterwards also returns the reduced
  // list.
  mlist_.swap(unique);
  return mlist_;
}

void QvSmartsPattern::WriteMapList(std::ostream& os) const {
  for (const auto& m : mlist_) {
    for (int idx : m) os << idx << ' ' << std::ends;
    os << '\n';
  }
}

namespace {

// Left-to-right walk through and/or nodes for the first leaf the picker
// accepts. 1: found (value set), 0: not here, -1: stopped at a not or
// recursive node.
template <class Pick>
int FirstPrimitive(const QvSmartsExpr& e, Pick pick, int& value) {
  // The default case (and/or) walks the left operand fully before the right. For and(not(x),
  // leaf), the walk stops at the not with -1, even though the leaf would be accepted.
  switch (e.kind) {
    case QV_SX_LEAF:
      return pick(e, value) ? 1 : 0;
    case QV_SX_NOT:
    case QV_SX_RECURSIVE:
      return -1;
    default: {
      const int r = FirstPrimitive(*e.left, pick, value);
      // Any nonzero result ends the walk: 1 keeps the value found, and -1 carries the stop upward.
      if (r != 0) return r;
      return FirstPrimitive(*e.right, pick, value);
    }
  }
}

template <class Pick>
int FirstPrimitiveValue(const QvSmartsExpr& e, Pick pick) {
  int value = 0;
  // Both "not found" and "stopped" become 0, so a caller cannot tell them apart from a primitive
  // whose value is 0.
  return FirstPrimitive(e, pick, value) == 1 ? value : 0;
}

}  // namespace

int QvSmartsPattern::GetAtomicNum(int i) const {
  if (i < 0 || i >= NumAtoms()) return 0;
  return FirstPrimitiveValue(*pat_->atom[static_cast<size_t>(i)].expr,
                             [](const QvSmartsExpr& leaf, int& value) {
                               if (leaf.prim != QV_AP_ELEMENT) return false;
                               value = leaf.value;
                               return true;
                             });
}

int QvSmartsPattern::GetCharge(int i) const {
  if (i < 0 || i >= NumAtoms()) return 0;
  return FirstPrimitiveValue(*pat_->atom[static_cast<size_t>(i)].expr,
                             [](const QvSmartsExpr& leaf, int& value) {
                               if (leaf.prim == QV_AP_POSITIVE) value = leaf.value;
                               else if (leaf.prim == QV_AP_NEGATIVE) value = -leaf.value;
                               else return false;
                               return true;
                             });
}

int QvSmartsPattern::GetBond(int& src, int& dst, int& order, int i) const {
  // The outputs are zeroed first, so a rejected index leaves all three at 0.
  src = dst = order = 0;
  if (i < 0 || i >= NumBonds()) return 0;
  const QvSmartsBondSpec& b = pat_->bond[static_cast<size_t>(i)];
  src = b.src;
  dst = b.dst;
  order = FirstPrimitiveValue(*b.expr, [](const QvSmartsExpr& leaf, int& value) {
    switch (leaf.prim) {
      case QV_BP_SINGLE: value = 1; return true;
      case QV_BP_DOUBLE: value = 2; return true;
      case QV_BP_TRIPLE: value = 3; return true;
      // Aromatic is reported as 5, not as a bond multiplicity.
      case QV_BP_AROMATIC: value = 5; return true;
      default: return false;  // any, ring
    }
  });
  return order;
}
