// QvResidue: member atoms with their parallel per-atom record data, and the
// natural amino-acid name test.
#include "core/QvResidue.h"

#include <algorithm>
#include <set>

#include "core/QvAtom.h"
#include "core/QvChain.h"
#include "data/QvData.h"

// Only an atom that still points here is reset, so an atom that has since been given another
// residue keeps it.
QvResidue::~QvResidue() {
  for (QvAtom* a : atoms_)
    if (a && a->GetResidue() == this) a->SetResidue(nullptr);
}

char QvResidue::GetChainID() const { return chain_ ? chain_->GetChainID() : ' '; }

int QvResidue::Find(const QvAtom* a) const {
  if (!a) return -1;
  // From the back: readers set an atom's values right after adding it, so a
  // large residue is filled in linear time.
  auto it = std::find(atoms_.rbegin(), atoms_.rend(), a);
  // The reverse iterator's distance from rend() counts from the front, one too many. For example,
  // in {p, q, r}, finding r gives rbegin(), rend() - rbegin() = 3, and 3 - 1 = 2.
  return it == atoms_.rend() ? -1 : static_cast<int>(atoms_.rend() - it) - 1;
}

void QvResidue::AddAtom(QvAtom* a) {
  if (!a) return;
  // Only an atom that points here can be listed here already; a new atom is
  // appended without a search.
  if (a->GetResidue() == this && Find(a) >= 0) return;
  // One residue per atom: the atom's back-pointer can only tell one residue
  // that the atom is gone.
  if (QvResidue* previous = a->GetResidue(); previous && previous != this)
    previous->RemoveAtom(a);
  // Every per-atom list grows by one entry, so all six stay the same length. SetEntry and GetEntry
  // index each of them with the position that Find returns for atoms_.
  a->SetResidue(this);
  atoms_.push_back(a);
  hetAtoms_.push_back(false);
  serNums_.push_back(0);
  atomNames_.emplace_back();
  occupancies_.push_back(0.0);
  tempFactors_.push_back(0.0);
}

// Drops every entry equal to a, including duplicates, and clears a's residue pointer if it still
// points here.
void QvResidue::RemoveAtom(QvAtom* a) {
  if (a) RemoveAtomsIf([a](const QvAtom* listed) { return listed == a; });
}

// drop must be as long as atoms_. Survivors are moved down in order and every list is cut to the
// same length. For example, drop {0, 1, 0} moves entry 2 to slot 1, leaving kept = 2.
void QvResidue::EraseMarked(const std::vector<char>& drop) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < atoms_.size(); ++i) {
    if (drop[i]) {
      // A marked slot is never null, because RemoveAtomsIf marks only non-null atoms.
      if (atoms_[i]->GetResidue() == this) atoms_[i]->SetResidue(nullptr);
      continue;
    }
    // Until the first dropped entry each slot is already in place, so nothing is copied.
    if (kept != i) {
      atoms_[kept] = atoms_[i];
      hetAtoms_[kept] = hetAtoms_[i];
      serNums_[kept] = serNums_[i];
      atomNames_[kept] = std::move(atomNames_[i]);
      occupancies_[kept] = occupancies_[i];
      tempFactors_[kept] = tempFactors_[i];
    }
    ++kept;
  }
  atoms_.resize(kept);
  hetAtoms_.resize(kept);
  serNums_.resize(kept);
  atomNames_.resize(kept);
  occupancies_.resize(kept);
  tempFactors_.resize(kept);
}

// pos is the caller's cursor: BeginAtom resets it, NextAtom advances it, and both return null once
// it leaves the list.
QvAtom* QvResidue::BeginAtom(int& pos) {
  pos = 0;
  return (pos < GetNumAtoms()) ? atoms_[pos] : nullptr;
}

QvAtom* QvResidue::NextAtom(int& pos) {
  ++pos;
  return (pos >= 0 && pos < GetNumAtoms()) ? atoms_[pos] : nullptr;
}

QvAtom* QvResidue::GetAtomOfName(const std::string& name) const {
  for (QvAtom* a : atoms_)
    if (a && a->GetName() == name) return a;
  return nullptr;
}

void QvResidue::SetSerNum(const QvAtom* a, int n) { SetEntry(serNums_, a, n); }
int QvResidue::GetSerNum(const QvAtom* a) const { return GetEntry(serNums_, a, 0); }

void QvResidue::SetResAtomName(const QvAtom* a, const std::string& name) {
  SetEntry(atomNames_, a, name);
}
std::string QvResidue::GetResAtomName(const QvAtom* a) const {
  return GetEntry(atomNames_, a, std::string());
}

void QvResidue::SetHetAtom(const QvAtom* a, bool het) { SetEntry(hetAtoms_, a, het); }
bool QvResidue::IsHetAtom(const QvAtom* a) const { return GetEntry(hetAtoms_, a, false); }

void QvResidue::SetOccupancy(const QvAtom* a, double occ) { SetEntry(occupancies_, a, occ); }
double QvResidue::GetOccupancy(const QvAtom* a) const { return GetEntry(occupancies_, a, 0.0); }

void QvResidue::SetTempFactor(const QvAtom* a, double b) { SetEntry(tempFactors_, a, b); }
double QvResidue::GetTempFactor(const QvAtom* a) const { return GetEntry(tempFactors_, a, 0.0); }

char QvResidue::OneLetter() const { return gResidueData.OneLetter(name_); }

// Back-pointers are released before atoms_ is cleared. Otherwise the atoms would keep pointing at
// an emptied residue.
void QvResidue::Clear() {
  for (QvAtom* a : atoms_)
    if (a && a->GetResidue() == this) a->SetResidue(nullptr);
  QvBase::Clear();
  owner_ = nullptr;
  chain_ = nullptr;
  idx_ = 0;
  resNum_ = 0;
  name_.clear();
  atoms_.clear();
  hetAtoms_.clear();
  serNums_.clear();
  atomNames_.clear();
  occupancies_.clear();
  tempFactors_.clear();
  altLoc_ = ' ';
  iCode_ = ' ';
  secStruct_.clear();
}

bool IsNaturalAA(const std::string& name) {
  static const std::set<std::string> kNames = {
      "ALA", "ARG", "ASP", "ASN", "CYS", "GLN", "GLU", "GLY", "HIS", "ILE",
      "LEU", "LYS", "MET", "PHE", "PRO", "SER", "THR", "TRP", "TYR", "VAL"};
  // A name that is not three characters long is rejected before the set lookup.
  return name.size() == 3 && kNames.count(name) > 0;
}
