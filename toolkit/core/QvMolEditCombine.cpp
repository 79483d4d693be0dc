// Combining and cutting molecules: appending copies of another molecule,
// moving one into another, cutting at a bond, and joining fragments to root
// atoms with new bonds.
#include <algorithm>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvChain.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"

namespace {

// Moves the live entries of `from` (up to `count`, stopping at an empty slot)
// to the end of `to`, giving each to `adopt` first; empties `from`.
template <class T, class Adopt>
int MoveEntries(std::vector<std::unique_ptr<T>>& from, int count, std::vector<std::unique_ptr<T>>& to,
                Adopt adopt) {
  int moved = 0;
  for (int i = 0; i < count && i < static_cast<int>(from.size()) && from[i]; ++i, ++moved) {
    adopt(*from[i]);
    to.push_back(std::move(from[i]));
  }
  from.clear();
  return moved;
}

// Drops the spare slots behind the first `count` entries.
template <class T>
void DropSpareSlots(std::vector<std::unique_ptr<T>>& list, int count) {
  if (static_cast<int>(list.size()) > count) list.resize(std::max(count, 0));
}

// The two detail lines of the Integrate reports: each molecule's name and
// the transpoint atom's index.
std::string TranspointLines(QvAtom* a1, QvAtom* a2) {
  auto line = [](const char* tag, QvAtom* a) {
    const std::string name = (a && a->GetMol()) ? a->GetMol()->GetName() : std::string();
    return std::string(tag) + name + " -- Atom: " + std::to_string(a ? a->GetIdx() : 0) + "\n";
  };
  return line("M1: ", a1) + line("M2: ", a2);
}

bool HasHydrogensFor(QvAtom* a, int order) { return a->ImpHydrogenCount() >= order; }

// A negative formal charge is raised by one at a new junction.
void NeutraliseJunction(QvAtom* a) {
  const short q = a->GetFormalCharge();
  if (q < 0) a->SetFormalCharge(static_cast<short>(q + 1));
}

}  // namespace

void QvMol::MergeMol(QvMol& other) {
  if (&other == this) return;
  name_ = name_ + "||" + other.name_;
  // Other's count is perceived first: a count it never perceived (0) would
  // be wrong here whenever this molecule keeps its own perceived count.
  const int partOffset = numSubs_;
  numSubs_ += other.GetNumSubs();
  // The flag word stays. When it says fragments are perceived, the moved
  // atoms' fragment numbers continue after this molecule's, which is what a
  // fresh perception gives: their atoms all come after this molecule's.
  const bool keepParts = HasFlag(QV_MOL_FRAGMENTS);
  dimension_ = std::max(dimension_, other.dimension_);
  DestroyGD();

  DropSpareSlots(atoms_, numAtoms_);
  DropSpareSlots(bonds_, numBonds_);
  MoveEntries(other.atoms_, other.numAtoms_, atoms_, [this, keepParts, partOffset](QvAtom& a) {
    if (keepParts) a.SetPart(a.GetPart() + partOffset);
    a.SetMol(this);
  });
  MoveEntries(other.bonds_, other.numBonds_, bonds_, [this](QvBond& b) { b.SetMol(this); });
  numAtoms_ = static_cast<int>(atoms_.size());
  numBonds_ = static_cast<int>(bonds_.size());
  RenumberAtoms();
  RenumberBonds();

  const std::size_t firstRing = rings_.size();
  MoveEntries(other.rings_, static_cast<int>(other.rings_.size()), rings_,
              [this](QvRing& r) { r.SetMol(this); });
  for (std::size_t i = firstRing; i < rings_.size(); ++i) rings_[i]->UpdateBVPath();
  MoveEntries(other.residues_, static_cast<int>(other.residues_.size()), residues_,
              [this](QvResidue& r) {
                r.SetMol(this);
                r.SetIdx(static_cast<int>(residues_.size()) + 1);
              });
  MoveEntries(other.chains_, static_cast<int>(other.chains_.size()), chains_, [this](QvChain& c) {
    c.SetMol(this);
    c.SetIdx(static_cast<int>(chains_.size()) + 1);
  });
  // Nothing is left in the merged-away molecule, and its counts say so.
  other.numAtoms_ = 0;
  other.numBonds_ = 0;
  other.numSubs_ = 0;
}

void QvMol::AddMol(QvMol& other) {
  // A deep copy of other (its own rings, residues and chains remapped onto
  // the copied atoms) moved in whole; this also covers adding a molecule to
  // itself.
  QvMol copy;
  copy.Clone(other);
  MergeMol(copy);
}

void QvMol::Tailoring(QvBond* bond, QvMol& bgn, QvMol& end, QvAtom** bgnAtom, QvAtom** endAtom) {
  if (!bond || bond->GetMol() != this || !bond->GetBeginAtom() || !bond->GetEndAtom()) {
    gErrorLog.Throw("Tailoring", "Tailoring bond was not in the molecule.", qvWarning);
    return;
  }
  // The pieces are built by emptying the targets: they must be two
  // molecules other than this one.
  if (&bgn == this || &end == this || &bgn == &end) {
    gErrorLog.Throw("Tailoring", "Tailoring needs two other molecules for the pieces.", qvWarning);
    return;
  }
  QvAtom* begin = bond->GetBeginAtom();
  QvAtom* finish = bond->GetEndAtom();
  const int beginIdx = begin->GetIdx();
  const int endIdx = finish->GetIdx();
  auto cloneInto = [this](QvMol& target, const char* suffix) {
    target.Clear();
    target.Clone(*this);
    target.SetName(GetName() + suffix);
  };
  auto hand = [](QvAtom** out, QvAtom* a) {
    if (out) *out = a;
  };

  if (bond->IsInRing()) {
    gErrorLog.Throw("Tailoring", "Can't tailoring a ring bond. Just break it.", qvWarning);
    DeleteBond(bond);
    SetFlagWord(QV_MOL_CONNECTIVITY);
    cloneInto(bgn, "_bgn");
    cloneInto(end, "_end");
    hand(bgnAtom, bgn.GetAtom(beginIdx));
    hand(endAtom, end.GetAtom(endIdx));
    return;
  }

  // The begin side: everything reachable from the begin atom without
  // passing through the end atom.
  std::vector<char> onBeginSide(numAtoms_ + 1, 0);
  std::vector<QvAtom*> queue{begin};
  onBeginSide[beginIdx] = 1;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    for (QvBond* b : queue[head]->GetBondList()) {
      QvAtom* nbr = b->GetNbrAtom(queue[head]);
      const int k = nbr ? nbr->GetIdx() : 0;
      if (nbr == finish || k < 1 || k > numAtoms_ || onBeginSide[k]) continue;
      onBeginSide[k] = 1;
      queue.push_back(nbr);
    }
  }

  cloneInto(bgn, "_bgn");
  cloneInto(end, "_end");
  QvAtom* newBegin = bgn.GetAtom(beginIdx);
  QvAtom* newEnd = end.GetAtom(endIdx);
  if (newBegin) newBegin->UnsetChiral();
  if (newEnd) newEnd->UnsetChiral();
  std::vector<QvAtom*> dropFromBgn, dropFromEnd;
  for (int i = 1; i <= numAtoms_; ++i) {
    if (onBeginSide[i])
      dropFromEnd.push_back(end.GetAtom(i));
    else
      dropFromBgn.push_back(bgn.GetAtom(i));
  }
  end.DeleteAtoms(dropFromEnd);
  bgn.DeleteAtoms(dropFromBgn);
  hand(bgnAtom, newBegin);
  hand(endAtom, newEnd);
}

QvMol* QvMol::Integrate(QvAtom* a1, QvAtom* a2, int order, int flags, QvAtom** newA1,
                        QvAtom** newA2) {
  if (newA1) *newA1 = a1;
  if (newA2) *newA2 = a2;
  auto fail = [this](const std::string& message) {
    gErrorLog.Throw("Integrate", message, qvWarning);
    return this;
  };
  // A free atom (no molecule) has nothing to copy from.
  if (!a1 || !a2 || a1 == a2 || !a1->GetMol() || !a2->GetMol())
    return fail("Transpoint atom has something wrong!\n");
  if (a1->GetMol() == this || a2->GetMol() == this)
    return fail("Transpoint atom was in resultant molecule!\n");
  if (a1->GetMol() == a2->GetMol()) return fail("Please use AddBond() instead of Integrate()!\n");
  if (!IsEmpty()) Destroy();
  if (order < 1 || !HasHydrogensFor(a1, order) || !HasHydrogensFor(a2, order))
    return fail("Transpoint atom or bond order was not suitable!\n" + TranspointLines(a1, a2));

  QvMol& first = *a1->GetMol();
  Clone(first);
  AddMol(*a2->GetMol());
  QvAtom* j1 = GetAtom(a1->GetIdx());
  QvAtom* j2 = GetAtom(a2->GetIdx() + first.GetNumAtom());
  if (!j1 || !j2) return fail("Junction atoms were not exist!\n" + TranspointLines(a1, a2));
  AddBond(j1->GetIdx(), j2->GetIdx(), order, static_cast<unsigned long>(flags));
  NeutraliseJunction(j1);
  NeutraliseJunction(j2);
  if (newA1) *newA1 = j1;
  if (newA2) *newA2 = j2;
  --numSubs_;
  SetFlagWord(QV_MOL_CONNECTIVITY);
  return this;
}

bool QvMol::MultiIntegrate(std::vector<QvAtom*>& roots, std::vector<QvAtom*>& fragments,
                           std::vector<int>& orders, std::vector<int>& flags) {
  auto fail = [](const std::string& message) {
    gErrorLog.Throw("MultiIntegrate", message, qvWarning);
    return false;
  };
  const std::size_t n = roots.size();
  if (fragments.size() != n || orders.size() != n || flags.size() != n)
    return fail("Transpoint atoms have something wrong!\n");
  for (QvAtom* root : roots)
    if (!root || root->GetMol() != this)
      return fail("Not all the transpoint root atoms was in the molecule!\n");
  for (std::size_t i = 0; i < n; ++i) {
    if (!fragments[i] || !fragments[i]->GetMol())
      return fail("Transpoint fragment atoms was in the same molecule!\n");
    for (std::size_t j = 0; j < i; ++j)
      if (fragments[j]->GetMol() == fragments[i]->GetMol())
        return fail("Transpoint fragment atoms was in the same molecule!\n");
  }
  for (std::size_t i = 0; i < n; ++i) {
    QvAtom* root = roots[i];
    QvAtom* piece = fragments[i];
    if (orders[i] < 1 || !HasHydrogensFor(root, orders[i]) || !HasHydrogensFor(piece, orders[i]))
      return fail("Transpoint atom or bond order was not suitable!\n" + TranspointLines(root, piece));
    const int offset = numAtoms_;
    AddMol(*piece->GetMol());
    QvAtom* junction = GetAtom(offset + piece->GetIdx());
    if (!junction) return fail("Junction atoms were not exist!\n" + TranspointLines(root, piece));
    AddBond(root->GetIdx(), junction->GetIdx(), orders[i], static_cast<unsigned long>(flags[i]));
    NeutraliseJunction(root);
    NeutraliseJunction(junction);
    --numSubs_;
    SetFlagWord(QV_MOL_CONNECTIVITY);
  }
  return true;
}
