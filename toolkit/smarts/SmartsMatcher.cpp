// Backtracking search of a SMARTS pattern over a molecule, the recursive-
// pattern cache and the chirality filter.
#include "smarts/SmartsMatcher.h"

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvVector.h"

// ---- QvRSCache ---------------------------------------------------------------

const QvBitVec* QvRSCache::Find(const QvSmartsPat* sub) const {
  // The first entry that is the same sub-pattern object, or that shares a non-negative rsKey with
  // it, is returned. A negative rsKey matches only by identity.
  for (const auto& entry : entries_) {
    if (entry.first == sub) return &entry.second;
    if (sub->rsKey >= 0 && entry.first->rsKey == sub->rsKey) return &entry.second;
  }
  return nullptr;
}

// Appends without checking for an earlier entry. The returned reference points into entries_, so
// it stays valid only until the next Add.
const QvBitVec& QvRSCache::Add(const QvSmartsPat* sub, QvBitVec bits) {
  entries_.emplace_back(sub, std::move(bits));
  return entries_.back().second;
}

// ---- QvSSMatch ---------------------------------------------------------------

namespace {

QvAtom* OtherEnd(QvBond& bond, const QvAtom* atom) {
  return bond.GetBeginAtom() == atom ? bond.GetEndAtom() : bond.GetBeginAtom();
}

}  // namespace

// pos_ and assigned_ get one slot more than the pattern has bonds, because ExtendFirst resets the
// slot of level nb on reaching a full match. used_ is indexed by 1-based atom index, so it needs
// GetNumAtom()+1 entries.
QvSSMatch::QvSSMatch(QvMol& mol, const QvSmartsPat& pat, QvRSCache& cache)
    : mol_(mol),
      pat_(pat),
      cache_(cache),
      map_(pat.atom.size(), 0),
      pos_(pat.bond.size() + 1, 0),
      assigned_(pat.bond.size() + 1, 0) {
  if (mol.GetNumAtom() > 0) used_.assign(static_cast<size_t>(mol.GetNumAtom()) + 1, 0);
}

// Pattern atom 0 is taken only by an atom passing its expression. Marking it used keeps later
// bonds from mapping a second pattern atom onto it.
bool QvSSMatch::MapStart(int idx) {
  QvAtom* atom = mol_.GetAtom(idx);
  if (atom == nullptr || !SmartsMatchAtom(*pat_.atom[0].expr, *atom, cache_)) return false;
  map_[0] = idx;
  used_[idx] = 1;
  return true;
}

void QvSSMatch::UnmapStart(int idx) {
  used_[idx] = 0;
  map_[0] = 0;
}

// k indexes src's bond list. Any failure returns 0: no neighbour, an index outside used_, an atom
// already used, or a failed atom or bond expression. The atom expression is tested before the bond
// expression.
int QvSSMatch::Candidate(const QvSmartsBondSpec& b, QvAtom& src, int k) {
  QvBond* bond = src.GetBondList()[static_cast<size_t>(k)];
  QvAtom* nbr = bond != nullptr ? OtherEnd(*bond, &src) : nullptr;
  if (nbr == nullptr) return 0;
  const int idx = nbr->GetIdx();
  if (idx < 1 || idx >= static_cast<int>(used_.size()) || used_[idx]) return 0;
  if (!SmartsMatchAtom(*pat_.atom[b.dst].expr, *nbr, cache_)) return 0;
  if (!SmartsMatchBond(*b.expr, *bond)) return 0;
  return idx;
}

// For a bond whose destination is already mapped, such as a ring closure.
bool QvSSMatch::ClosureHolds(const QvSmartsBondSpec& b) {
  const int s = map_[b.src];
  const int d = map_[b.dst];
  if (s == 0 || d == 0) return true;  // a component no bond from atom 0 reaches
  QvBond* bond = mol_.GetBond(s, d);
  return bond != nullptr && SmartsMatchBond(*b.expr, *bond);
}

// Each molecule atom in index order is tried as pattern atom 0. UnmapStart restores used_ before
// the next start.
void QvSSMatch::FindAll(QvSmartsMatchList& out) {
  if (pat_.atom.empty()) return;
  for (int i = 1; i <= mol_.GetNumAtom(); ++i) {
    if (!MapStart(i)) continue;
    Extend(0, out);
    UnmapStart(i);
  }
}

// Pattern bonds are taken in order, one per call. A growing bond with an unmapped destination
// branches over src's neighbours, and undoes each choice after its recursion. Every other bond is
// a single closure test. Example: pattern C-O with one growing bond, and C at index 1 bonded to O
// at index 2. Start 1, candidate 2, and Extend(1) records {1,2}.
void QvSSMatch::Extend(int bondIdx, QvSmartsMatchList& out) {
  if (bondIdx == pat_.NumBonds()) {
    out.push_back(map_);
    return;
  }
  const QvSmartsBondSpec& b = pat_.bond[static_cast<size_t>(bondIdx)];
  QvAtom* src = map_[b.src] != 0 ? mol_.GetAtom(map_[b.src]) : nullptr;
  if (b.grow && src != nullptr && map_[b.dst] == 0) {
    for (int k = 0; k < src->GetValence(); ++k) {
      const int idx = Candidate(b, *src, k);
      if (idx == 0) continue;
      map_[b.dst] = idx;
      used_[idx] = 1;
      Extend(bondIdx + 1, out);
      used_[idx] = 0;
      map_[b.dst] = 0;
    }
    return;
  }
  if (ClosureHolds(b)) Extend(bondIdx + 1, out);
}

// Each level is one pattern bond. pos_[level] is where the neighbour scan resumes after a
// backtrack, and assigned_[level] is the atom to release. A non-growing level sets pos_ to 1, so
// that reaching it again backtracks instead of re-testing it.
bool QvSSMatch::ExtendFirst() {
  const int nb = pat_.NumBonds();
  int level = 0;
  pos_[0] = 0;
  assigned_[0] = 0;
  bool found = false;
  while (level >= 0) {
    if (level == nb) {
      found = true;
      break;
    }
    const QvSmartsBondSpec& b = pat_.bond[static_cast<size_t>(level)];
    // Release the previous neighbour before scanning on from pos_[level].
    if (assigned_[level] != 0) {  // back from a deeper level: undo this choice
      used_[assigned_[level]] = 0;
      map_[b.dst] = 0;
      assigned_[level] = 0;
    }
    bool advanced = false;
    QvAtom* src = map_[b.src] != 0 ? mol_.GetAtom(map_[b.src]) : nullptr;
    if (b.grow && src != nullptr && map_[b.dst] == 0) {
      for (int k = pos_[level]; k < src->GetValence(); ++k) {
        const int idx = Candidate(b, *src, k);
        if (idx == 0) continue;
        map_[b.dst] = idx;
        used_[idx] = 1;
        assigned_[level] = idx;
        pos_[level] = k + 1;
        advanced = true;
        break;
      }
    } else if (pos_[level] == 0) {
      pos_[level] = 1;
      advanced = ClosureHolds(b);
    }
    // The next level must start its scan afresh, since earlier visits may have left it with stale
    // state.
    if (advanced) {
      ++level;
      pos_[level] = 0;
      assigned_[level] = 0;
    } else {
      pos_[level] = 0;
      --level;
    }
  }
  return found;  // on failure every level was undone while backtracking
}

// After a success, no backtracking undid the levels. Every level that still holds an atom is
// released here.
void QvSSMatch::UndoLevels() {
  for (int l = 0; l < pat_.NumBonds(); ++l) {
    if (assigned_[l] == 0) continue;
    used_[assigned_[l]] = 0;
    map_[pat_.bond[static_cast<size_t>(l)].dst] = 0;
    assigned_[l] = 0;
  }
}

// The map is copied out before UndoLevels clears it. Only the first start atom with a match
// counts.
bool QvSSMatch::FindFirst(QvSmartsMatchList& out) {
  if (pat_.atom.empty()) return false;
  for (int i = 1; i <= mol_.GetNumAtom(); ++i) {
    if (!MapStart(i)) continue;
    const bool found = ExtendFirst();
    if (found) {
      out.push_back(map_);
      UndoLevels();
    }
    UnmapStart(i);
    if (found) return true;
  }
  return false;
}

// Without the chiral case, each start atom stops at its first match. That is enough to set its
// bit.
void QvSSMatch::FindStartAtoms(QvBitVec& bits) {
  if (pat_.atom.empty()) return;
  if (pat_.chiral && mol_.Has3D()) {
    // The filter needs every match, not only the first of each start atom.
    QvSmartsMatchList all;
    FindAll(all);
    SmartsChiralFilter(pat_, mol_, all);
    for (const auto& m : all) bits.Set(m[0]);
    return;
  }
  for (int i = 1; i <= mol_.GetNumAtom(); ++i) {
    if (!MapStart(i)) continue;
    if (ExtendFirst()) {
      bits.Set(i);
      UndoLevels();
    }
    UnmapStart(i);
  }
}

// ---- chirality and the top-level search --------------------------------------

void SmartsChiralFilter(const QvSmartsPat& pat, QvMol& mol, QvSmartsMatchList& matches) {
  // Only atoms marked 1 or 2 with at least three pattern neighbours are filtered. Matches with an
  // unresolved atom are kept.
  for (int i = 0; i < pat.NumAtoms(); ++i) {
    const int chiral = pat.atom[static_cast<size_t>(i)].chiral;
    if (chiral != 1 && chiral != 2) continue;
    // Up to three neighbours: sources of bonds into the atom, then
    // destinations of bonds out of it, in bond order.
    std::vector<int> nbrs;
    for (const QvSmartsBondSpec& b : pat.bond) {
      if (b.dst == i && nbrs.size() < 3) nbrs.push_back(b.src);
    }
    for (const QvSmartsBondSpec& b : pat.bond) {
      if (b.src == i && nbrs.size() < 3) nbrs.push_back(b.dst);
    }
    if (nbrs.size() < 3) continue;
    QvSmartsMatchList kept;
    for (auto& m : matches) {
      QvAtom* first = mol.GetAtom(m[nbrs[0]]);
      QvAtom* centre = mol.GetAtom(m[i]);
      QvAtom* second = mol.GetAtom(m[nbrs[1]]);
      QvAtom* third = mol.GetAtom(m[nbrs[2]]);
      if (first != nullptr && centre != nullptr && second != nullptr && third != nullptr) {
        const double t =
            Torsion(first->GetXYZ(), centre->GetXYZ(), second->GetXYZ(), third->GetXYZ());
        // A torsion of exactly 0 passes for either mark.
        if ((t < 0.0 && chiral == 2) || (t > 0.0 && chiral == 1)) continue;
      }
      kept.push_back(std::move(m));
    }
    matches.swap(kept);
  }
}

// For a chiral pattern, the first match found might be dropped by the filter. So the full list is
// filtered first and then cut to one.
void SmartsSearch(const QvSmartsPat& pat, QvMol& mol, bool single, QvRSCache& cache,
                  QvSmartsMatchList& out) {
  QvSSMatch search(mol, pat, cache);
  if (single && !pat.chiral) {
    search.FindFirst(out);
    return;
  }
  search.FindAll(out);
  if (pat.chiral && mol.Has3D()) SmartsChiralFilter(pat, mol, out);
  if (single && out.size() > 1) out.resize(1);
}
