// QvAromaticTyper: aromaticity from bond orders. Cycles of up to 14 atoms are
// searched from a few root atoms; a cycle is aromatic when its summed
// pi-electron range holds a 4n+2 count (n >= 1). Results are the aromatic bits
// of atoms and bonds; bond orders are left alone.
#ifndef QV_PERCEPTION_QVAROMATIC_H
#define QV_PERCEPTION_QVAROMATIC_H

#include <utility>
#include <vector>

#include "core/QvBitVec.h"

class QvMol;
class QvAtom;
class QvBond;

class QvAromaticTyper {
 public:
  QvAromaticTyper() = default;
  QvAromaticTyper(const QvAromaticTyper&) = delete;
  QvAromaticTyper& operator=(const QvAromaticTyper&) = delete;
  virtual ~QvAromaticTyper() = default;

  // The whole pass: clears the aromatic bits of mol, then marks every atom and
  // bond lying on an aromatic cycle.
  void AssignAromaticity(QvMol& mol);

  // Excludes atoms that cannot be aromatic (outside rings, saturated, sp,
  // metals, members of rings smaller than 5). False when none is left.
  bool ExcludeNonAromaticAtom(QvMol& mol);
  // Peels atoms that cannot close a cycle over non-excluded atoms.
  bool PropagateAromaticAtom(QvMol& mol);
  // Roots from the ring-closure bonds; with refine, roots on fusion atoms move
  // into a ring of their own. False when no root is set.
  bool SelectRootAtom(QvMol& mol, bool refine);
  // Searches every cycle through root of at most maxLength atoms.
  void CheckAromaticity(QvAtom* root, int maxLength);
  // One step of the cycle search; depth is the number of atoms that may still
  // be added before the walk has to be back at root.
  bool TraverseCycle(QvAtom* root, QvAtom* atom, QvBond* inBond, int depth);
  // False for two single bonds in a row through an atom that cannot give a
  // lone pair to the ring (a carbon, for instance).
  bool CheckConsecutiveSingleBond(QvBond* b1, QvAtom* atom, QvBond* b2);
  // Empties the bit vectors, zeroes the sums and forgets the first bond.
  void Clear();

  // Read access to the state of the last pass (tests and diagnostics).
  const QvBitVec& GetExcludedAtoms() const { return excluded_; }
  const QvBitVec& GetRootAtoms() const { return roots_; }
  const QvBitVec& GetDoneAtoms() const { return done_; }
  // Number of TraverseCycle calls of the last pass (cost measure).
  long GetTraverseCount() const { return traverseCount_; }

 private:
  // Non-excluded neighbours of an atom.
  int CountOpenNbrs(QvAtom* atom) const;
  bool IsExcluded(const QvAtom* atom) const;
  // Bond distances from root over non-excluded atoms (capped above the
  // maximum cycle length), for pruning the cycle search.
  void MeasureDistances(QvAtom* root, int count);
  // Pi pair of an atom, from the table filled at the start of the pass.
  std::pair<int, int> PiOf(QvAtom* atom) const;

  QvBitVec excluded_;
  QvBitVec roots_;
  QvBitVec path_;
  QvBitVec done_;
  int minSum_ = 0;
  int maxSum_ = 0;
  int maxLength_ = 14;
  // 1 turns off the odd-length test at cycle closure (always 1).
  int parity_ = 1;
  QvBond* firstBond_ = nullptr;

  // Per-pass caches: pi pairs and distances from the current root by atom
  // index, atom count, search cost.
  std::vector<std::pair<int, int>> pi_;
  std::vector<int> dist_;
  int numAtoms_ = 0;
  long traverseCount_ = 0;
};

extern QvAromaticTyper gAromaticTyper;

#endif
