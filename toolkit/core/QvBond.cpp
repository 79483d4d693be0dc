// QvBond: ends, order, geometry and the lazily perceived bond properties.
#include "core/QvBond.h"

#include "core/QvAtom.h"
#include "core/QvError.h"
#include "core/QvMol.h"

// Flags are ORed in by SetFlag, so bits already set on this bond stay set.
void QvBond::Set(int index, QvAtom* begin, QvAtom* end, int order, unsigned long flags) {
  idx_ = index;
  begin_ = begin;
  end_ = end;
  SetBO(order);
  SetFlag(flags);
}

int QvBond::GetBeginAtomIdx() const { return begin_ ? begin_->GetIdx() : 0; }
int QvBond::GetEndAtomIdx() const { return end_ ? end_->GetIdx() : 0; }

QvAtom* QvBond::GetNbrAtom(const QvAtom* a) const {
  if (a && a == begin_) return end_;
  if (a && a == end_) return begin_;
  gErrorLog.Throw("GetNbrAtom", "Atom is not in Bond or NULL atom pointer!", qvWarning);
  return nullptr;
}

int QvBond::GetNbrAtomIdx(const QvAtom* a) const {
  const QvAtom* other = nullptr;
  if (a && a == begin_)
    other = end_;
  else if (a && a == end_)
    other = begin_;
  else {
    gErrorLog.Throw("GetNbrAtomIdx", "Atom is not in Bond or NULL atom pointer!", qvWarning);
    return -1;
  }
  // A foreign atom and a missing other end both give -1. Only the foreign atom is reported.
  return other ? other->GetIdx() : -1;
}

double QvBond::GetLength() const {
  if (!begin_ || !end_) return 0.0;
  return Distance(begin_->GetXYZ(), end_->GetXYZ());
}

QvVector QvBond::GetCenter() const {
  if (!begin_ || !end_) return QvVector();
  return (begin_->GetXYZ() + end_->GetXYZ()) * 0.5;
}

bool QvBond::NeedsPerception(unsigned long molBit) const {
  // Without an owner no pass runs, and callers get the stored type or flag as it stands.
  return owner_ && !owner_->HasFlag(molBit);
}

const std::string& QvBond::GetType() {
  if (NeedsPerception(QV_MOL_INTERNAL_TYPES)) owner_->PerceiveInternalAtomBondTypes();
  return type_;
}

bool QvBond::IsAromatic() {
  if (NeedsPerception(QV_MOL_AROMATIC)) owner_->PerceiveAromaticity();
  return HasFlag(QV_BOND_AROMATIC);
}

// An aromatic bond never counts as single, double or triple, whatever its stored order.
bool QvBond::IsSingle() { return !IsAromatic() && order_ == 1; }
bool QvBond::IsDouble() { return !IsAromatic() && order_ == 2; }
bool QvBond::IsTriple() { return !IsAromatic() && order_ == 3; }

bool QvBond::IsInRing() {
  // A bond already marked as in a ring answers without running ring perception.
  if (HasFlag(QV_BOND_RING)) return true;
  if (NeedsPerception(QV_MOL_RING_MARKED)) owner_->PerceiveRingAtomsAndBonds();
  return HasFlag(QV_BOND_RING);
}

namespace {

// One of the three Kekule marks, after Kekule perception of the owner.
bool KekuleMark(QvBond& b, unsigned long bit) {
  QvMol* mol = b.GetMol();
  // Runs the owner's Kekule pass only when the molecule lacks QV_MOL_KEKULE. A bond with no
  // molecule just reports its own flag.
  if (mol && !mol->HasFlag(QV_MOL_KEKULE)) mol->NewPerceiveKekuleBonds();
  return b.HasFlag(bit);
}

}  // namespace

bool QvBond::IsKSingle() { return KekuleMark(*this, QV_BOND_KSINGLE); }
bool QvBond::IsKDouble() { return KekuleMark(*this, QV_BOND_KDOUBLE); }
bool QvBond::IsKTriple() { return KekuleMark(*this, QV_BOND_KTRIPLE); }

void QvBond::SetTypeFromBO() {
  // The order of the checks matters. An aromatic bond of order 2 gets "AR", and a non-aromatic,
  // non-amide bond of order 0 or 4 falls through to "DU".
  if (IsAromatic())
    type_ = "AR";
  else if (IsAmide())
    type_ = "AM";
  else if (IsTriple())
    type_ = "TB";
  else if (IsDouble())
    type_ = "DB";
  else if (IsSingle())
    type_ = "SB";
  else
    type_ = "DU";
}
