// QvChain: the residue list of one chain.
#include "core/QvChain.h"

#include <algorithm>

#include "core/QvResidue.h"

QvChain::~QvChain() {
  // Only residues still pointing here are cleared, so a residue that has since moved to another
  // chain keeps its new link.
  for (QvResidue* r : residues_)
    if (r && r->GetChain() == this) r->SetChain(nullptr);
}

void QvChain::AddResidue(QvResidue* r) {
  if (!r) return;
  r->SetChain(this);
  residues_.push_back(r);
}

void QvChain::RemoveResidue(QvResidue* r) {
  auto it = std::find(residues_.begin(), residues_.end(), r);
  if (it == residues_.end()) return;
  if (r->GetChain() == this) r->SetChain(nullptr);
  residues_.erase(it);
}

QvResidue* QvChain::GetResidue(int i) const {
  // The index is 1-based. With 3 residues, GetResidue(1) is residues_[0] and GetResidue(4) is
  // null.
  return (i >= 1 && i <= GetNumRes()) ? residues_[i - 1] : nullptr;
}

QvResidue* QvChain::BeginResidue(int& pos) {
  pos = 0;
  return (pos < GetNumRes()) ? residues_[pos] : nullptr;
}

// pos is a 0-based cursor set by BeginResidue. Stepping past the last residue gives null.
QvResidue* QvChain::NextResidue(int& pos) {
  ++pos;
  return (pos >= 0 && pos < GetNumRes()) ? residues_[pos] : nullptr;
}
