// Reordering of a molecule's atoms and bonds: by index, by bond ends, and
// into the usual PDB order (chain, residue number, atom name rank).
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "core/QvUtil.h"

namespace {

// The first count entries of an owning list, clipped to the list; a null
// slot inside them sorts last.
template <class List>
typename List::iterator SortEnd(List& list, int count) {
  return list.begin() + std::clamp<long>(count, 0, static_cast<long>(list.size()));
}

// Rank of a PDB atom name (digits trimmed from both ends) within a residue.
// Names missing from the table rank after every tabled name.
constexpr int kUnrankedName = 28;

int PdbNameRank(const std::string& name) {
  static const std::map<std::string, int> kRanks = {
      {"N", 0},   {"CA", 1},  {"O", 2},   {"C", 3},   {"CB", 4},  {"SG", 5},  {"OG", 6},
      {"CG", 7},  {"SD", 8},  {"OD", 9},  {"ND", 10}, {"CD", 11}, {"OE", 12}, {"NE", 13},
      {"CE", 14}, {"NZ", 15}, {"CZ", 16}, {"OH", 17}, {"NH", 18}, {"CH", 19}, {"HA", 20},
      {"HB", 21}, {"HG", 22}, {"HD", 23}, {"HE", 24}, {"HZ", 25}, {"HH", 26}, {"H", 27}};
  std::string trimmed = name;
  Trim(trimmed, "0123456789");
  auto it = kRanks.find(trimmed);
  return it == kRanks.end() ? kUnrankedName : it->second;
}

// Sort key of an atom in PDB order. Atoms with a residue come first, by
// chain identifier (as a byte), residue number and name rank; atoms without
// a residue follow them. The sort is stable, so atoms with equal keys (for
// instance two names missing from the table in one residue) keep their order.
struct PdbKey {
  int noResidue;
  int chain;
  int resNum;
  int rank;
  bool operator<(const PdbKey& o) const {
    return std::tie(noResidue, chain, resNum, rank) <
           std::tie(o.noResidue, o.chain, o.resNum, o.rank);
  }
};

PdbKey PdbKeyOf(const QvAtom& atom) {
  const QvResidue* r = atom.GetResidue();
  if (!r) return {1, 0, 0, 0};
  return {0, static_cast<unsigned char>(r->GetChainID()), r->GetResNum(),
          PdbNameRank(atom.GetName())};
}

}  // namespace

// The PDB atom order as a less-than: chain identifier, residue number, name
// rank; atoms without a residue (and null) after all others.
bool sortAtombyPDBOrder(const QvAtom* a, const QvAtom* b) {
  if (!a || !b) return a && !b;
  return PdbKeyOf(*a) < PdbKeyOf(*b);
}

void QvMol::SortAtoms() {
  std::stable_sort(atoms_.begin(), SortEnd(atoms_, numAtoms_),
                   [](const std::unique_ptr<QvAtom>& a, const std::unique_ptr<QvAtom>& b) {
                     if (!a || !b) return a && !b;
                     return a->GetIdx() < b->GetIdx();
                   });
}

void QvMol::SortBonds(bool updateRings) {
  auto end = SortEnd(bonds_, numBonds_);
  // Each bond's key (its atom indices, empty slots last) is computed once:
  // a comparator reaching through bond and atom pointers dominated the
  // sorting of a protein's bonds.
  struct Key {
    bool empty;
    int begin, end;
    std::size_t pos;
  };
  std::vector<Key> keys;
  keys.reserve(static_cast<std::size_t>(end - bonds_.begin()));
  for (auto it = bonds_.begin(); it != end; ++it) {
    QvBond* b = it->get();
    if (b && b->GetBeginAtomIdx() > b->GetEndAtomIdx()) {
      QvAtom* begin = b->GetBeginAtom();
      b->SetBegin(b->GetEndAtom());
      b->SetEnd(begin);
    }
    keys.push_back({b == nullptr, b ? b->GetBeginAtomIdx() : 0, b ? b->GetEndAtomIdx() : 0,
                    keys.size()});
  }
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.empty || b.empty) return !a.empty && b.empty;
    return std::make_pair(a.begin, a.end) < std::make_pair(b.begin, b.end);
  });
  BondList sorted;
  sorted.reserve(keys.size());
  for (const Key& k : keys) sorted.push_back(std::move(bonds_[k.pos]));
  std::move(sorted.begin(), sorted.end(), bonds_.begin());
  RenumberBonds();
  if (updateRings) UpdateRingBVPath();
}

void QvMol::SortPDBAtoms() {
  std::stable_sort(atoms_.begin(), SortEnd(atoms_, numAtoms_),
                   [](const std::unique_ptr<QvAtom>& a, const std::unique_ptr<QvAtom>& b) {
                     return sortAtombyPDBOrder(a.get(), b.get());
                   });
  RenumberAtoms();
}
