// QvChain: residues of a molecule grouped under a one-character chain
// identifier.
#ifndef QV_CORE_QVCHAIN_H
#define QV_CORE_QVCHAIN_H

#include <vector>

#include "core/QvBase.h"

class QvMol;
class QvResidue;

class QvChain : public QvBase {
 public:
  QvChain() = default;
  // Copies every field; the residue list is copied as pointers (the molecule
  // remaps them when it clones).
  QvChain(const QvChain& src) = default;
  QvChain& operator=(const QvChain& src) = default;
  // Clears the chain pointer of every listed residue that still points here.
  ~QvChain() override;

  QvMol* GetMol() const { return owner_; }
  void SetMol(QvMol* mol) { owner_ = mol; }
  int GetIdx() const { return idx_; }
  void SetIdx(int idx) { idx_ = idx; }
  char GetChainID() const { return id_; }
  void SetChainID(char id) { id_ = id; }

  // Points r at this chain and appends it (no duplicate check); null ignored.
  void AddResidue(QvResidue* r);
  // Drops r when listed and clears its chain pointer.
  void RemoveResidue(QvResidue* r);
  // 1-based; null outside 1..count.
  QvResidue* GetResidue(int i) const;
  int GetNumRes() const { return static_cast<int>(residues_.size()); }
  const std::vector<QvResidue*>& GetResidues() const { return residues_; }
  template <class MapFn>
  void MapResidues(MapFn fn) {
    for (auto& r : residues_) r = fn(r);
  }
  QvResidue* BeginResidue(int& pos);
  QvResidue* NextResidue(int& pos);

 private:
  QvMol* owner_ = nullptr;
  int idx_ = 0;
  char id_ = '-';
  std::vector<QvResidue*> residues_;
};

#endif
