// QvRing: ring atoms in ring order and the ring's bond path.
#include "core/QvRing.h"

#include <algorithm>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"

void QvRing::SetAtoms(const std::vector<int>& indices) {
  atoms_.clear();
  if (!mol_) return;
  for (int i : indices)
    if (QvAtom* a = mol_->GetAtom(i)) atoms_.push_back(a);
}

std::vector<int> QvRing::GetAtomPath() const {
  std::vector<int> path;
  path.reserve(atoms_.size());
  for (const QvAtom* a : atoms_) path.push_back(a ? a->GetIdx() : 0);
  return path;
}

bool QvRing::IsAtomInRing(const QvAtom* a) const {
  return a && std::find(atoms_.begin(), atoms_.end(), a) != atoms_.end();
}

bool QvRing::IsAtomInRing(int index) const {
  return std::any_of(atoms_.begin(), atoms_.end(),
                     [index](const QvAtom* a) { return a && a->GetIdx() == index; });
}

bool QvRing::IsBondInRing(const QvBond* b) const {
  if (!b || b->GetIdx() < 0 || b->GetIdx() >= bondPath_.Bits()) return false;
  return bondPath_.Test(b->GetIdx());
}

QvAtom* QvRing::BeginAtom(int& pos) {
  pos = 0;
  return (pos < GetSize()) ? atoms_[pos] : nullptr;
}

QvAtom* QvRing::NextAtom(int& pos) {
  ++pos;
  return (pos >= 0 && pos < GetSize()) ? atoms_[pos] : nullptr;
}
