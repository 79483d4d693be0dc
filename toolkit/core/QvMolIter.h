// Angle, torsion and non-bonded pair lists of a molecule: iterator classes
// that enumerate the atom tuples when constructed. The matching QvMol
// methods FindAngles, FindTorsions and FindPairs attach the same lists as
// "ANGLES", "TORSIONS" and "PAIRS" records.
#ifndef QV_CORE_QVMOLITER_H
#define QV_CORE_QVMOLITER_H

#include <cstddef>
#include <vector>

class QvMol;
class QvAtom;

using QvAtomTuples = std::vector<std::vector<QvAtom*>>;

// The tuple lists, in the order the iterators yield them.
QvAtomTuples QvAngleTuples(QvMol& mol);
QvAtomTuples QvTorsionTuples(QvMol& mol);
// Pairs (i, j), i < j, i ascending then j ascending, by graph relation.
enum class QvPairKind {
  Beyond13,  // neither bonded nor sharing a neighbour
  Is14,      // not bonded, joined by some path of three bonds
  Beyond14   // more than three bonds apart (or in different fragments)
};
QvAtomTuples QvPairTuples(QvMol& mol, QvPairKind kind);

// Common part of the five iterators: position, molecule and the list, built
// completely by the constructor.
class QvMolTupleIter {
 public:
  QvMolTupleIter(const QvMolTupleIter&) = default;
  QvMolTupleIter& operator=(const QvMolTupleIter&) = default;
  virtual ~QvMolTupleIter() = default;

  explicit operator bool() const { return pos_ < list_.size(); }
  QvMolTupleIter& operator++() {
    if (pos_ < list_.size()) ++pos_;
    return *this;
  }
  // The current tuple (empty when the iterator is exhausted).
  const std::vector<QvAtom*>& operator*() const;
  const std::vector<QvAtom*>* operator->() const { return &**this; }
  QvMol* GetMol() const { return mol_; }
  std::size_t Size() const { return list_.size(); }
  const QvAtomTuples& GetList() const { return list_; }

 protected:
  QvMolTupleIter(QvMol* mol, QvAtomTuples list) : mol_(mol), list_(std::move(list)) {}

 private:
  std::size_t pos_ = 0;
  QvMol* mol_ = nullptr;
  QvAtomTuples list_;
};

// (neighbour i, centre, neighbour j) for each atom and each pair i < j of
// its bond positions.
class QvMolAngleIter : public QvMolTupleIter {
 public:
  explicit QvMolAngleIter(QvMol* mol);
  explicit QvMolAngleIter(QvMol& mol) : QvMolAngleIter(&mol) {}
};

// (a, b, c, d) for each bond b-c and the other neighbours a of b and d of c;
// a and d may coincide (three-membered rings).
class QvMolTorsionIter : public QvMolTupleIter {
 public:
  explicit QvMolTorsionIter(QvMol* mol);
  explicit QvMolTorsionIter(QvMol& mol) : QvMolTorsionIter(&mol) {}
};

// Pairs beyond the 1-3 relation.
class QvMolPairIter : public QvMolTupleIter {
 public:
  explicit QvMolPairIter(QvMol* mol);
  explicit QvMolPairIter(QvMol& mol) : QvMolPairIter(&mol) {}
};

// 1-4 pairs (also those 1-3 by another path).
class QvMol14PairIter : public QvMolTupleIter {
 public:
  explicit QvMol14PairIter(QvMol* mol);
  explicit QvMol14PairIter(QvMol& mol) : QvMol14PairIter(&mol) {}
};

// Pairs beyond the 1-4 relation.
class QvMol1NPairIter : public QvMolTupleIter {
 public:
  explicit QvMol1NPairIter(QvMol* mol);
  explicit QvMol1NPairIter(QvMol& mol) : QvMol1NPairIter(&mol) {}
};

#endif
