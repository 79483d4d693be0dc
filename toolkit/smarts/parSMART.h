// parSMART: SMARTS patterns of the toolkit. QvSmartsPattern holds a parsed
// pattern, its text and the matches of its last match call; the parser and
// the text macros are declared in SmartsParser.h.
#ifndef QV_SMARTS_PARSMART_H
#define QV_SMARTS_PARSMART_H

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "smarts/SmartsParser.h"
#include "smarts/SmartsPattern.h"

class QvMol;
class QvBitVec;

class QvSmartsPattern {
 public:
  QvSmartsPattern();
  virtual ~QvSmartsPattern();
  QvSmartsPattern(const QvSmartsPattern&) = delete;
  QvSmartsPattern& operator=(const QvSmartsPattern&) = delete;
  QvSmartsPattern(QvSmartsPattern&&) noexcept;
  QvSmartsPattern& operator=(QvSmartsPattern&&) noexcept;

  // Parses a record (at most 1023 characters: the pattern, optionally white
  // space and a description). True when a pattern resulted; otherwise the
  // object is left empty. The string form also keeps the text.
  bool Init(const std::string& text);
  bool Init(const char* text);
  bool IsValid() const { return pat_ != nullptr; }

  // Every match (single: only the first one of the search order, unless the
  // pattern is chiral); replaces the match list. True if any.
  bool Match(QvMol& mol, bool single = false);
  // Matches that map each pair's pattern atom (first, 0-based) to its
  // molecule atom (second, 1-based); single keeps the first of them.
  bool RestrictedMatch(QvMol& mol, std::vector<std::pair<int, int>>& pairs,
                       bool single = false);
  // Matches all of whose mapped atoms are set in the bit vector.
  bool RestrictedMatch(QvMol& mol, QvBitVec& atoms, bool single = false);

  std::vector<std::vector<int>>& GetMapList() { return mlist_; }
  // Drops every match whose atom set equals an earlier one's; keeps order.
  std::vector<std::vector<int>>& GetUMapList();
  // One line per match: each atom index, a space and a NUL character.
  void WriteMapList(std::ostream& os) const;

  int NumAtoms() const;
  int NumBonds() const;
  bool IsChiral() const { return pat_ != nullptr && pat_->chiral; }
  // First atomic-number (charge) primitive of pattern atom i (0-based) in a
  // left-to-right walk through and/or nodes; 0 past a not or recursive node.
  int GetAtomicNum(int i) const;
  int GetCharge(int i) const;
  // Pattern bond i's atoms and its first order primitive (1, 2, 3, 5; 0 for
  // none or past a not). Returns the order.
  int GetBond(int& src, int& dst, int& order, int i) const;

  const std::string& GetSMARTS() const { return str_; }
  const std::string& GetDescription() const { return description_; }
  const QvSmartsPat* GetPattern() const { return pat_.get(); }
  // Sub-searches that recursive primitives ran during the last match call.
  int NumRecursiveSearches() const { return rsSearches_; }

 private:
  bool Parse(const char* text);
  // The search behind every match call, with a fresh recursive-pattern cache.
  void Search(QvMol& mol, bool single, std::vector<std::vector<int>>& out);
  template <class Keep>
  bool KeepMatches(QvMol& mol, bool single, Keep keep);

  std::vector<std::vector<int>> mlist_;
  std::unique_ptr<QvSmartsPat> pat_;
  std::string str_;
  std::string description_;
  int rsSearches_ = 0;
};

#endif
