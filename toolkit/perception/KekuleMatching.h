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
// rings). `state` is indexed by atom index; atoms in state 1 are the
// vertices, numbered in the order of `atoms`.
class QvKekuleMatcher {
 public:
  QvKekuleMatcher(const std::vector<QvAtom*>& atoms, const std::vector<int>& state);

  size_t VertexCount() const { return atoms_.size(); }

  // Matched bonds of a perfect matching of every vertex; false when there is
  // none.
  bool Match(std::vector<QvBond*>& bonds);

  // The same over the vertices v with active[v] set, the others and their
  // bonds left out: exactly what a matcher built with only those atoms in
  // state 1 finds, without building the graph again for every subset.
  bool Match(const std::vector<char>& active, std::vector<QvBond*>& bonds);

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
  std::vector<char> active_, used_, inBlossom_;
};

#endif
