// Valence check of a placed Kekule structure, and the valid placement that
// replaces one that gives an atom a bond-order sum its element cannot have.
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "perception/KekuleMatching.h"
#include "perception/kekulize.h"

namespace {

constexpr int kUnknown = -1;

// The usual valence of an element with a formal charge; kUnknown where an
// element has none that a ring atom could be held to.
int TargetValence(int atomicNum, int charge) {
  switch (atomicNum) {
    case 6:
      return charge == 0 ? 4 : (charge == 1 || charge == -1 ? 3 : kUnknown);
    case 7:
    case 15:
      return charge == 0 ? 3 : (charge == 1 ? 4 : (charge == -1 ? 2 : kUnknown));
    case 8:
    case 16:
    case 34:
    case 52:
      return charge == 0 ? 2 : (charge == 1 ? 3 : (charge == -1 ? 1 : kUnknown));
    case 5:
      return charge == 0 ? 3 : (charge == -1 ? 4 : kUnknown);
    default:
      return kUnknown;
  }
}

enum class Need { kNone, kOne, kEither };

// Membership of a bond in the system, by bond index.
bool InSystem(const QvBond* bond, const std::vector<char>& systemBonds) {
  const size_t idx = static_cast<size_t>(bond->GetIdx());
  return idx < systemBonds.size() && systemBonds[idx];
}

// Whether the atom needs a double bond among the system bonds (each counted
// once). With implicit hydrogens known, its valence decides. Otherwise only
// the explicit neighbours are known: an atom already at its valence takes
// none, a neutral carbon takes one (aromatic carbons carry at most one
// hydrogen), and any other atom may carry hydrogens the file left implicit (a
// two-connected nitrogen is a pyridine or a pyrrole nitrogen).
Need NeedOf(QvAtom* atom, const std::vector<char>& systemBonds, bool hydrogensKnown) {
  const int target = TargetValence(atom->GetAtomicNum(), atom->GetFormalCharge());
  if (target == kUnknown) return Need::kEither;
  int sum = 0;
  for (const QvBond* bond : atom->GetBondList()) {
    const int order = bond->GetBO();
    sum += (InSystem(bond, systemBonds) || order == qv_kekule::kAromaticOrder) ? 1 : order;
  }
  if (hydrogensKnown) {
    const int need = target - sum - atom->ImpHydrogenCount();
    return need == 0 ? Need::kNone : (need == 1 ? Need::kOne : Need::kEither);
  }
  if (target - sum <= 0) return Need::kNone;
  if (atom->GetAtomicNum() == 6 && atom->GetFormalCharge() == 0) return Need::kOne;
  return Need::kEither;
}

int PlacedDoubles(const QvAtom* atom, const std::vector<char>& systemBonds) {
  int placed = 0;
  for (const QvBond* bond : atom->GetBondList())
    if (InSystem(bond, systemBonds) && bond->GetBO() == 2) ++placed;
  return placed;
}

// Open atoms beyond this many are not tried in every combination.
constexpr size_t kMaxOpenAtoms = 12;

// The next choice of `count` open atoms after `chosen` (positions in
// increasing order), false after the last one.
bool NextCombination(std::vector<size_t>& chosen, size_t n) {
  const size_t k = chosen.size();
  for (size_t i = k; i-- > 0;) {
    if (chosen[i] < n - k + i) {
      ++chosen[i];
      for (size_t j = i + 1; j < k; ++j) chosen[j] = chosen[j - 1] + 1;
      return true;
    }
  }
  return false;
}

}  // namespace

bool RepairKekuleValence(const std::vector<QvAtom*>& system,
                         const std::vector<QvBond*>& systemBonds) {
  if (system.empty() || systemBonds.empty()) return false;
  QvMol* mol = system.front()->GetMol();
  if (!mol) return false;
  std::vector<char> inSystem(static_cast<size_t>(mol->BondCount()) + 1, 0);
  for (const QvBond* bond : systemBonds) {
    const size_t idx = static_cast<size_t>(bond->GetIdx());
    if (idx < inSystem.size()) inSystem[idx] = 1;
  }
  // Reading implicit counts must not start valence perception here, while
  // the orders are still being settled.
  const bool hydrogensKnown = mol->HasFlag(QV_MOL_IMPLICIT_VALENCE);

  std::vector<Need> needs;
  std::vector<size_t> open;          // positions of atoms that may go either way
  std::vector<char> placedOnOpen;    // whether the placement gave each one a double bond
  bool valid = true;
  needs.reserve(system.size());
  for (size_t i = 0; i < system.size(); ++i) {
    const Need need = NeedOf(system[i], inSystem, hydrogensKnown);
    const int placed = PlacedDoubles(system[i], inSystem);
    needs.push_back(need);
    if (need == Need::kEither) {
      open.push_back(i);
      placedOnOpen.push_back(placed == 1);
    }
    if ((need == Need::kNone && placed != 0) || (need == Need::kOne && placed != 1) || placed > 1)
      valid = false;
  }
  if (valid || open.size() > kMaxOpenAtoms) return false;

  std::vector<int> before;
  for (QvBond* bond : systemBonds) {
    before.push_back(bond->GetBO());
    bond->SetBO(qv_kekule::kAromaticOrder);
  }
  // Open atoms keep what the placement gave them where possible: choices
  // that flip fewer of them are tried first. One graph holds every atom that
  // may need a double bond; each choice matches the atoms it needs.
  std::vector<int> state(static_cast<size_t>(mol->GetNumAtom()) + 1, -1);
  for (size_t i = 0; i < system.size(); ++i)
    state[static_cast<size_t>(system[i]->GetIdx())] = needs[i] == Need::kNone ? 2 : 1;
  QvKekuleMatcher matcher(system, state);
  std::vector<QvBond*> matched;
  std::vector<char> active;
  bool found = false;
  for (size_t flips = 0; flips <= open.size() && !found; ++flips) {
    std::vector<size_t> chosen(flips);
    for (size_t j = 0; j < flips; ++j) chosen[j] = j;
    do {
      std::vector<char> wants(placedOnOpen);
      for (size_t j : chosen) wants[j] = !wants[j];
      active.clear();
      size_t activeCount = 0;
      for (size_t i = 0, o = 0; i < system.size(); ++i) {
        if (needs[i] == Need::kNone) continue;
        const bool one = needs[i] == Need::kOne || wants[o++];
        active.push_back(one);
        activeCount += one;
      }
      // An odd number of atoms has no perfect matching.
      found = activeCount % 2 == 0 && matcher.Match(active, matched);
    } while (!found && NextCombination(chosen, open.size()));
  }
  if (!found) {
    for (size_t i = 0; i < systemBonds.size(); ++i) systemBonds[i]->SetBO(before[i]);
    return false;
  }
  std::vector<char> doubles(inSystem.size(), 0);
  for (const QvBond* bond : matched) doubles[static_cast<size_t>(bond->GetIdx())] = 1;
  for (QvBond* bond : systemBonds) {
    if (doubles[static_cast<size_t>(bond->GetIdx())]) {
      bond->SetKDouble();
      bond->SetBO(2);
    } else {
      // Left aromatic: the end of the perception makes it single.
      bond->UnsetFlag(QV_BOND_KEKULE_MASK);
    }
  }
  return true;
}
