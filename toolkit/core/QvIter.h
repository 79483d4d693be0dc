// ParentChildIter: the child iterator over a molecule's atoms, bonds, rings,
// residues or chains, an atom's neighbours or bonds, a chain's residues, a
// residue's atoms and a ring's atoms, in stored order.
#ifndef QV_CORE_QVITER_H
#define QV_CORE_QVITER_H

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/QvError.h"
#include "core/QvMol.h"

// How one parent/child pair is walked: the parent's list, the child an entry
// yields, the link that led to it, and what Init runs first. Specialised for
// every pair below.
template <class ParentT, class ChildT>
struct QvChildAccess;

namespace qv_iter_detail {
template <class T>
T* Raw(const std::unique_ptr<T>& p) { return p.get(); }
template <class T>
T* Raw(T* p) { return p; }
}  // namespace qv_iter_detail

// Lists whose "link" is meaningless give a null QvBase pointer.
template <class ParentT, class ChildT, class ListT>
struct QvPlainChildAccess {
  using Link = QvBase*;
  static void Prepare(ParentT*) {}
  static ChildT* ChildOf(ParentT*, ChildT* entry) { return entry; }
  static Link LinkOf(ParentT*, const ListT&, std::size_t, ChildT*) { return nullptr; }
};

template <>
struct QvChildAccess<QvMol, QvAtom> : QvPlainChildAccess<QvMol, QvAtom, QvMol::AtomList> {
  static const QvMol::AtomList& List(QvMol* m) { return m->GetAtomList(); }
};
template <>
struct QvChildAccess<QvMol, QvBond> : QvPlainChildAccess<QvMol, QvBond, QvMol::BondList> {
  static const QvMol::BondList& List(QvMol* m) { return m->GetBondList(); }
};
template <>
struct QvChildAccess<QvMol, QvRing> : QvPlainChildAccess<QvMol, QvRing, QvMol::RingList> {
  static const QvMol::RingList& List(QvMol* m) { return m->GetRingList(); }
  // Rings are the smallest set of smallest rings unless some are known.
  static void Prepare(QvMol* m) {
    if (!m->HasFlag(QV_MOL_SSSR)) m->BFSFindSSSR();
  }
};
template <>
struct QvChildAccess<QvMol, QvResidue>
    : QvPlainChildAccess<QvMol, QvResidue, QvMol::ResidueList> {
  static const QvMol::ResidueList& List(QvMol* m) { return m->GetResidueList(); }
};
template <>
struct QvChildAccess<QvMol, QvChain> : QvPlainChildAccess<QvMol, QvChain, QvMol::ChainList> {
  static const QvMol::ChainList& List(QvMol* m) { return m->GetChainList(); }
};
template <>
struct QvChildAccess<QvChain, QvResidue>
    : QvPlainChildAccess<QvChain, QvResidue, std::vector<QvResidue*>> {
  static const std::vector<QvResidue*>& List(QvChain* c) { return c->GetResidues(); }
};
template <>
struct QvChildAccess<QvResidue, QvAtom>
    : QvPlainChildAccess<QvResidue, QvAtom, std::vector<QvAtom*>> {
  static const std::vector<QvAtom*>& List(QvResidue* r) { return r->GetAtoms(); }
};

// Both walks of an atom go through its bond list.
struct QvAtomBondListAccess {
  static const std::vector<QvBond*>& List(QvAtom* a) { return a->GetBondList(); }
  static void Prepare(QvAtom*) {}
};

// An atom's neighbours; the link is the bond to the current neighbour.
template <>
struct QvChildAccess<QvAtom, QvAtom> : QvAtomBondListAccess {
  using Link = QvBond*;
  static QvAtom* ChildOf(QvAtom* a, QvBond* entry) { return entry->GetNbrAtom(a); }
  static Link LinkOf(QvAtom*, const std::vector<QvBond*>& list, std::size_t pos, QvAtom*) {
    return pos < list.size() ? list[pos] : nullptr;
  }
};

// An atom's bonds; the link is the atom at the other end of the current bond.
template <>
struct QvChildAccess<QvAtom, QvBond> : QvAtomBondListAccess {
  using Link = QvAtom*;
  static QvBond* ChildOf(QvAtom*, QvBond* entry) { return entry; }
  static Link LinkOf(QvAtom* a, const std::vector<QvBond*>&, std::size_t, QvBond* b) {
    return b ? b->GetNbrAtom(a) : nullptr;
  }
};

// A ring's atoms in ring order; the link is the molecule's bond from the
// current atom to the next ring atom (the last closes to the first).
template <>
struct QvChildAccess<QvRing, QvAtom> {
  using Link = QvBond*;
  static const std::vector<QvAtom*>& List(QvRing* r) { return r->GetAtoms(); }
  static void Prepare(QvRing*) {}
  static QvAtom* ChildOf(QvRing*, QvAtom* entry) { return entry; }
  static Link LinkOf(QvRing* r, const std::vector<QvAtom*>& list, std::size_t pos,
                     QvAtom* cur) {
    if (!cur || list.empty() || !r->GetMol()) return nullptr;
    QvAtom* next = list[(pos + 1) % list.size()];
    return r->GetMol()->GetBond(cur, next);
  }
};

template <class ParentT, class ChildT, class ContainerT>
class ParentChildIter {
 public:
  using Access = QvChildAccess<ParentT, ChildT>;
  using Link = typename Access::Link;

  // A null parent is a fatal error: the program ends with status 1.
  explicit ParentChildIter(ParentT* parent) { Init(parent); }
  explicit ParentChildIter(ParentT& parent) { Init(&parent); }
  ParentChildIter(const ParentChildIter&) = default;
  ParentChildIter& operator=(const ParentChildIter&) = default;
  virtual ~ParentChildIter() = default;

  // Positions on the first child.
  virtual void Init(ParentT* parent) {
    if (!parent) {
      gErrorLog.Throw("ParentChildIter", "NULL parent pointer.", qvFatal);
      std::exit(1);
    }
    parent_ = parent;
    Access::Prepare(parent_);
    pos_ = 0;
    child_ = ChildAt(pos_);
  }
  // Moves to the next child; stays exhausted once the walk has ended.
  virtual ParentChildIter& operator++() {
    if (child_) child_ = ChildAt(++pos_);
    return *this;
  }
  // The link that led to the current child (null where the walk has none).
  virtual Link operator~() { return Access::LinkOf(parent_, List(), pos_, child_); }

  ParentChildIter operator++(int) {
    ParentChildIter old(*this);
    ++(*this);
    return old;
  }
  explicit operator bool() const { return child_ != nullptr; }
  ChildT* operator->() const { return child_; }
  ChildT& operator*() const { return *child_; }

 protected:
  const ContainerT& List() const { return Access::List(parent_); }
  // The child at position i; null past the end or at an empty slot.
  ChildT* ChildAt(std::size_t i) const {
    const ContainerT& list = List();
    if (i >= list.size()) return nullptr;
    auto* entry = qv_iter_detail::Raw(list[i]);
    return entry ? Access::ChildOf(parent_, entry) : nullptr;
  }

  ParentT* parent_ = nullptr;
  std::size_t pos_ = 0;
  ChildT* child_ = nullptr;
};

using QvMolAtomIter = ParentChildIter<QvMol, QvAtom, QvMol::AtomList>;
using QvMolBondIter = ParentChildIter<QvMol, QvBond, QvMol::BondList>;
using QvMolRingIter = ParentChildIter<QvMol, QvRing, QvMol::RingList>;
using QvMolResidueIter = ParentChildIter<QvMol, QvResidue, QvMol::ResidueList>;
using QvMolChainIter = ParentChildIter<QvMol, QvChain, QvMol::ChainList>;
using QvAtomAtomIter = ParentChildIter<QvAtom, QvAtom, std::vector<QvBond*>>;
using QvAtomBondIter = ParentChildIter<QvAtom, QvBond, std::vector<QvBond*>>;
using QvChainResidueIter = ParentChildIter<QvChain, QvResidue, std::vector<QvResidue*>>;
using QvResidueAtomIter = ParentChildIter<QvResidue, QvAtom, std::vector<QvAtom*>>;
using QvRingAtomIter = ParentChildIter<QvRing, QvAtom, std::vector<QvAtom*>>;

#endif
