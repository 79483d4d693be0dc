// Generic data records and the attributed base object.
#include "core/QvBase.h"

#include "core/QvError.h"

// Each record is duplicated through its own Clone, and the flags are copied.
QvBase::QvBase(const QvBase& other) { Clone(other); }

QvBase& QvBase::operator=(const QvBase& other) {
  // Skipping self-assignment matters because DestroyGD would otherwise empty the list that Clone
  // is about to copy.
  if (this != &other) {
    DestroyGD();
    Clone(other);
  }
  return *this;
}

void QvBase::SetData(QvGenericData* d) {
  // Takes the record into data_ and ignores null. Records with the same attribute can pile up, and
  // GetData by attribute returns the earliest one.
  if (d) data_.emplace_back(d);
}

QvGenericData* QvBase::GetData(const std::string& attribute) const {
  for (const auto& d : data_) {
    if (d->GetAttribute() == attribute) return d.get();
  }
  return nullptr;
}

QvGenericData* QvBase::GetData(int type) const {
  for (const auto& d : data_) {
    if (d->GetDataType() == type) return d.get();
  }
  return nullptr;
}

std::vector<QvGenericData*> QvBase::GetData(DataOrigin origin) const {
  std::vector<QvGenericData*> found;
  for (const auto& d : data_) {
    if (d->GetOrigin() == origin) found.push_back(d.get());
  }
  return found;
}

// Appends to data_ rather than replacing it, so operator= clears the list first. AssertMemAlloc
// checks each copy.
void QvBase::Clone(const QvBase& src) {
  // Copy first: src may be this object.
  std::vector<QvGenericData*> copies;
  copies.reserve(src.data_.size());
  for (const auto& d : src.data_) {
    QvGenericData* copy = d->Clone();
    AssertMemAlloc(copy);
    copies.push_back(copy);
  }
  for (QvGenericData* copy : copies) data_.emplace_back(copy);
  flags_ = src.flags_;
}

void QvBase::Clear() {
  DestroyGD();
  flags_ = 0;
}

const std::string* GetPairValue(const QvBase& object, const std::string& attribute) {
  // Only the first record with this attribute is tried. If it is not a QvPairData the result is
  // null, even when a later record is.
  const auto* pair = dynamic_cast<const QvPairData*>(object.GetData(attribute));
  return pair ? &pair->GetValue() : nullptr;
}

// ---- chiral reference lists -------------------------------------------------

namespace {
const char kBadRefType[] = "AtomRefType called is invalid";
}

std::vector<int>* QvChiralData::List(atomreftype k, const char* function) {
  // Forwards to the const overload so the mapping and error handling live in one place.
  return const_cast<std::vector<int>*>(static_cast<const QvChiralData*>(this)->List(k, function));
}

const std::vector<int>* QvChiralData::List(atomreftype k, const char* function) const {
  // qvRefList1 maps to refs1_, qvRefList2 to refs0_ and qvRefList3 to refs2_. Any other value is
  // logged and yields null.
  switch (k) {
    case qvRefList1: return &refs1_;
    case qvRefList2: return &refs0_;
    case qvRefList3: return &refs2_;
  }
  gErrorLog.Throw(function, kBadRefType, QvLevel(1));
  return nullptr;
}

bool QvChiralData::SetAtom4Refs(const std::vector<int>& refs, atomreftype k) {
  std::vector<int>* list = List(k, "SetAtom4Refs");
  if (!list) return false;
  // A list of more than four refs is rejected and the stored list stays unchanged.
  if (refs.size() > 4) {
    gErrorLog.Throw("SetAtom4Refs", "More than 4 atoms in atom4refs", QvLevel(1));
    return false;
  }
  *list = refs;
  return true;
}

std::vector<int> QvChiralData::GetAtom4Refs(atomreftype k) const {
  const std::vector<int>* list = List(k, "GetAtom4Refs");
  return list ? *list : refs0_;
}

int QvChiralData::GetAtomRef(int i, atomreftype k) const {
  const std::vector<int>* list = List(k, "GetAtomRef");
  // i is 0-based, and any index outside the list gives 0.
  if (!list || i < 0 || i >= static_cast<int>(list->size())) return 0;
  return (*list)[i];
}

int QvChiralData::AddAtomRef(int atomIndex, atomreftype k) {
  std::vector<int>* list = List(k, "AddAtomRef");
  if (!list) return 0;
  list->push_back(atomIndex);
  return static_cast<int>(refs1_.size());
}

int QvChiralData::GetSize(atomreftype k) const {
  const std::vector<int>* list = List(k, "GetSize");
  return list ? static_cast<int>(list->size()) : 0;
}

// Empties all three lists and resets parity.
void QvChiralData::Clear() {
  refs1_.clear();
  refs0_.clear();
  refs2_.clear();
  parity = 0;
}
