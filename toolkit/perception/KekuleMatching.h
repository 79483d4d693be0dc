// A perfect matching of the ring-system atoms that need a double bond over
// the aromatic bonds joining two of them: the exact way to tell whether a
// Kekule placement exists, and to find one.
#ifndef QV_PERCEPTION_KEKULEMATCHING_H
#define QV_PERCEPTION_KEKULEMATCHING_H

#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"

namespace qv_kekule {

constexpr int kAromaticOrder = 5;

inline QvAtom* OtherEnd(const QvBond* bond, const QvAtom* atom) {
  return bond->GetBeginAtom() == atom ? bond->GetEndAtom() : bond->GetBeginAtom();
}

}  // namespace qv_kekule

// Augmenting paths with blossom contraction (ring systems may hold odd
// rings). `state` is indexed by atom index; atoms in state 1 must be matched.
class QvKekuleMatcher {
 public:
  QvKekuleMatcher(const std::vector<QvAtom*>& atoms, const std::vector<int>& state);

  // Matched bonds of a perfect matching; false when there is none.
  bool Match(std::vector<QvBond*>& bonds);

 private:
  struct Edge {
    int to;
    QvBond* bond;
  };

  // Lowest common ancestor of two outer vertices in the alternating forest.
  int CommonBase(int a, int b);

  void MarkBlossom(int v, int b, int child);

  // Breadth-first search for an augmenting path from root; its free end.
  int FindAugmentingPath(int root);

  std::vector<QvAtom*> atoms_;
  std::vector<std::vector<Edge>> adj_;
  std::vector<int> mate_, parent_, base_;
  std::vector<char> used_, inBlossom_;
};

#endif
