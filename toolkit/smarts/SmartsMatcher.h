// SMARTS matching internals: evaluation of atom and bond expressions, the
// recursive-pattern cache of one match call, the backtracking search and the
// chirality filter.
#ifndef QV_SMARTS_SMARTSMATCHER_H
#define QV_SMARTS_SMARTSMATCHER_H

#include <utility>
#include <vector>

#include "core/QvBitVec.h"
#include "smarts/SmartsPattern.h"

class QvMol;
class QvAtom;
class QvBond;

// One match: molecule atom indices (1-based) in pattern-atom order; 0 for a
// pattern atom no bond reaches.
using QvSmartsMatchList = std::vector<std::vector<int>>;

// RSCACHE, the recursive-pattern cache: (sub-pattern, bit per atom index of
// the atoms that start a match of it). It belongs to one top-level match call
// (Match, RestrictedMatch) and is passed down the evaluation, so it starts
// empty at every such call and a match started from inside a lazily run
// perception pass keeps a cache of its own. Keys of sub-patterns are unique
// within one record, so a cache serves the sub-patterns of one top-level
// pattern.
class QvRSCache {
 public:
  // The bits of a sub-pattern already searched (same object or same text
  // within its record), or null.
  const QvBitVec* Find(const QvSmartsPat* sub) const;
  const QvBitVec& Add(const QvSmartsPat* sub, QvBitVec bits);
  void Clear() { entries_.clear(); }
  // Sub-searches run since the cache was made.
  int Searches() const { return static_cast<int>(entries_.size()); }

 private:
  std::vector<std::pair<const QvSmartsPat*, QvBitVec>> entries_;
};

// Evaluation of expressions (left operand first, stopping as soon as the
// result is known).
bool SmartsMatchAtom(const QvSmartsExpr& expr, QvAtom& atom, QvRSCache& cache);
bool SmartsMatchBond(const QvSmartsExpr& expr, QvBond& bond);
// One primitive against one atom or bond.
bool SmartsAtomPrimitive(int prim, int value, QvAtom& atom);
bool SmartsBondPrimitive(int prim, QvBond& bond);

// Backtracking search record: molecule, pattern, partial map (0 unmapped)
// and used-atom table (one entry per atom index).
class QvSSMatch {
 public:
  QvSSMatch(QvMol& mol, const QvSmartsPat& pat, QvRSCache& cache);

  // Every match, in search order (molecule atoms in index order for pattern
  // atom 0; each atom's neighbours in bond order).
  void FindAll(QvSmartsMatchList& out);
  // The first match of that order, found without recursion; false if none.
  bool FindFirst(QvSmartsMatchList& out);
  // Sets the bit of every atom that starts at least one match.
  void FindStartAtoms(QvBitVec& bits);

 private:
  bool MapStart(int idx);
  void UnmapStart(int idx);
  void Extend(int bondIdx, QvSmartsMatchList& out);
  // Explicit-stack search from the mapped pattern atom 0; on success the
  // map holds the match. Undoes every mapping but atom 0's before returning.
  bool ExtendFirst();
  // Unmaps what ExtendFirst mapped after a success.
  void UndoLevels();
  // The k-th neighbour candidate of pattern bond b for the current map:
  // the molecule atom index, or 0 when it does not qualify.
  int Candidate(const QvSmartsBondSpec& b, QvAtom& src, int k);
  // A bond that adds no atom: the molecule bond between the mapped ends
  // must exist and match (skipped for an unreached component).
  bool ClosureHolds(const QvSmartsBondSpec& b);

  QvMol& mol_;
  const QvSmartsPat& pat_;
  QvRSCache& cache_;
  std::vector<int> map_;
  std::vector<unsigned char> used_;
  std::vector<int> pos_;       // per bond: next neighbour position to try
  std::vector<int> assigned_;  // per bond: atom mapped at that level, 0 none
};

// Drops the matches whose mapped neighbourhood of a pattern atom marked
// "@" (2) or "@@" (1) has the wrong torsion sign; callers apply it to
// chiral patterns on molecules with 3D coordinates.
void SmartsChiralFilter(const QvSmartsPat& pat, QvMol& mol, QvSmartsMatchList& matches);

// Full search with the chirality filter (3D molecules), or the first match
// alone when single and the pattern is not chiral.
void SmartsSearch(const QvSmartsPat& pat, QvMol& mol, bool single, QvRSCache& cache,
                  QvSmartsMatchList& out);

#endif
