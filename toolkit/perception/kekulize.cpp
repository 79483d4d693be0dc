// Kekulization: ring systems over in-ring aromatic bonds, electron counts
// completed to a 4n+2 total, and a depth-first pairing walk that places the
// double bonds.
#include "perception/kekulize.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "perception/KekuleMatching.h"

namespace {

using qv_kekule::kAromaticOrder;
using qv_kekule::OtherEnd;

// getorden value meaning "no atom found"; ranks at or above it are never taken.
constexpr int kNoRank = 99;

bool HasAromaticBond(const QvAtom* atom) {
  for (const QvBond* bond : atom->GetBondList())
    if (bond->GetBO() == kAromaticOrder) return true;
  return false;
}


// A nitrogen bonded to a carbon that carries a double bond to O or S.
bool IsAmideLikeNitrogen(const QvAtom* atom) {
  if (atom->GetAtomicNum() != 7) return false;
  for (const QvBond* bond : atom->GetBondList()) {
    const QvAtom* c = OtherEnd(bond, atom);
    if (!c || c->GetAtomicNum() != 6) continue;
    for (const QvBond* cb : c->GetBondList()) {
      const QvAtom* x = OtherEnd(cb, c);
      if (cb->GetBO() == 2 && x && (x->GetAtomicNum() == 8 || x->GetAtomicNum() == 16)) return true;
    }
  }
  return false;
}

// Atoms reached from start over in-ring aromatic bonds and not yet marked in
// visited; they are marked and appended to out (start first when unmarked).
void FloodSystem(QvAtom* start, QvBitVec& visited, std::vector<QvAtom*>* out) {
  if (!start || visited.Test(start->GetIdx())) return;
  std::vector<QvAtom*> stack(1, start);
  visited.Set(start->GetIdx());
  while (!stack.empty()) {
    QvAtom* atom = stack.back();
    stack.pop_back();
    if (out) out->push_back(atom);
    for (QvBond* bond : atom->GetBondList()) {
      if (bond->GetBO() != kAromaticOrder || !bond->IsInRing()) continue;
      QvAtom* nbr = OtherEnd(bond, atom);
      if (!nbr || visited.Test(nbr->GetIdx())) continue;
      visited.Set(nbr->GetIdx());
      stack.push_back(nbr);
    }
  }
}

// The in-ring aromatic bonds between atoms of a system, in atom and
// bond-list order.
std::vector<QvBond*> SystemBonds(const std::vector<QvAtom*>& system) {
  std::vector<QvBond*> bonds;
  for (QvAtom* atom : system) {
    for (QvBond* bond : atom->GetBondList()) {
      if (bond->GetBO() != kAromaticOrder || !bond->IsInRing()) continue;
      if (OtherEnd(bond, atom)->GetIdx() < atom->GetIdx()) continue;  // listed from its lower end
      bonds.push_back(bond);
    }
  }
  return bonds;
}

// Position in atoms of the best-ranked atom whose count is 1 (first on ties),
// -1 when no atom ranks below kNoRank.
int BestRankedAtom(const std::vector<QvAtom*>& atoms, const std::vector<int>& counts) {
  int best = -1;
  int bestRank = kNoRank;
  for (size_t i = 0; i < atoms.size(); ++i) {
    if (counts[i] != 1) continue;
    const int rank = getorden(atoms[i]);
    if (rank < bestRank) {
      bestRank = rank;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// The pairing walk of expand_kekulize, run with an explicit stack so that a
// large ring system cannot exhaust the call stack, and with an undo trail in
// place of whole copies of the states at every step. The walk backtracks, and
// on some systems (large ones without a Kekule structure in particular) it
// would take exponential time: it gives up after a number of steps
// proportional to the square of the system size, restoring every state.
class KekuleWalk {
 public:
  KekuleWalk(std::vector<int>& atomState, std::vector<int>& bondState, std::vector<int>& visited)
      : st_(atomState), bs_(bondState), vis_(visited) {
    long members = 0;
    for (int v : st_) members += (v != -1);
    budget_ = kBaseSteps + kStepsPerPair * members * members;
  }

  bool Run(QvAtom* a, QvAtom* b);

 private:
  enum class Step { kFail, kSucceed, kContinue };
  struct Frame {
    QvAtom* a = nullptr;
    QvAtom* b = nullptr;
    int bond = 0;
    int oldA = 0, oldB = 0, oldBond = 0;
    size_t mark = 0;     // trail size after the step's own changes
    size_t nbrPos = 0;   // next entry of b's bond list to try
    int pass = 0;        // 0: first walk of b's neighbours, 1: second walk
    bool result = true;  // result of the last recursion (none yet: success)
  };
  struct Change {
    int* slot;
    int old;
  };

  bool InAtoms(const QvAtom* x) const {
    return x && x->GetIdx() >= 1 && x->GetIdx() < static_cast<int>(st_.size()) &&
           x->GetIdx() < static_cast<int>(vis_.size());
  }
  void Set(std::vector<int>& v, int i, int value) {
    trail_.push_back({&v[static_cast<size_t>(i)], v[static_cast<size_t>(i)]});
    v[static_cast<size_t>(i)] = value;
  }
  void Undo(size_t mark) {
    while (trail_.size() > mark) {
      *trail_.back().slot = trail_.back().old;
      trail_.pop_back();
    }
  }
  Step Enter(QvAtom* a, QvAtom* b, Frame& f);
  QvAtom* NextNbr(Frame& f);

  static constexpr long kBaseSteps = 1000;
  static constexpr long kStepsPerPair = 1;

  std::vector<int>& st_;
  std::vector<int>& bs_;
  std::vector<int>& vis_;
  std::vector<Change> trail_;
  long budget_ = 0;
};

KekuleWalk::Step KekuleWalk::Enter(QvAtom* a, QvAtom* b, Frame& f) {
  QvBond* bond = (InAtoms(a) && InAtoms(b)) ? a->GetBond(b) : nullptr;
  if (!bond || bond->GetIdx() < 1 || bond->GetIdx() >= static_cast<int>(bs_.size()))
    return Step::kFail;
  const int ia = a->GetIdx();
  const int ib = b->GetIdx();
  Set(vis_, ia, 1);
  const int sa = st_[ia];
  const int sb = st_[ib];
  f = Frame();
  f.a = a;
  f.b = b;
  f.bond = bond->GetIdx();
  f.oldA = sa;
  f.oldB = sb;
  f.oldBond = bs_[f.bond];
  const bool aSettled = (sa == 0 || sa == 2);
  if (sa == 1 && sb == 1) {
    Set(bs_, f.bond, 2);
    Set(st_, ia, 0);
    Set(st_, ib, 0);
  } else if (aSettled && sb == 1) {
    // b still needs its partner further on.
  } else if (sa == 1 && (sb == 0 || sb == 2)) {
    Set(vis_, ia, 0);
    return Step::kFail;
  } else if (aSettled && sb == 0) {
    Set(vis_, ib, 1);
    return Step::kSucceed;
  } else if (sa == 0 && sb == 2) {
    // b needs no double bond; next to a paired atom it is settled as it is.
    Set(st_, ib, 0);
  } else {
    gErrorLog.Throw("expand_kekulize",
                    "unexpected state:atom " + std::to_string(ia) + " " + std::to_string(sa) +
                        " atom " + std::to_string(ib) + " " + std::to_string(sb) + "\n",
                    QvLevel(1));
    return Step::kFail;
  }
  f.mark = trail_.size();
  return Step::kContinue;
}

QvAtom* KekuleWalk::NextNbr(Frame& f) {
  const std::vector<QvBond*>& bonds = f.b->GetBondList();
  while (f.nbrPos < bonds.size()) {
    QvBond* bond = bonds[f.nbrPos++];
    if (bond->GetBO() != kAromaticOrder) continue;
    QvAtom* c = OtherEnd(bond, f.b);
    if (!InAtoms(c) || st_[c->GetIdx()] == -1 || vis_[c->GetIdx()]) continue;
    return c;
  }
  return nullptr;
}

bool KekuleWalk::Run(QvAtom* a, QvAtom* b) {
  Frame first;
  const Step s = Enter(a, b, first);
  if (s != Step::kContinue) return s == Step::kSucceed;
  std::vector<Frame> frames(1, first);
  while (true) {
    Frame& top = frames.back();
    if (QvAtom* c = NextNbr(top)) {
      if (--budget_ < 0) {
        Undo(0);
        return false;
      }
      Frame child;
      const Step cs = Enter(top.b, c, child);
      if (cs == Step::kContinue)
        frames.push_back(child);
      else
        top.result = (cs == Step::kSucceed);
      continue;
    }
    // b's neighbours are exhausted for this walk.
    bool value = top.result;
    if (top.pass == 0) {
      if (!top.result) {
        Undo(top.mark);
        Set(st_, top.a->GetIdx(), top.oldA);
        Set(st_, top.b->GetIdx(), top.oldB);
        Set(bs_, top.bond, top.oldBond);
        value = false;
      } else if (st_[top.b->GetIdx()] == 1) {
        Set(vis_, top.a->GetIdx(), 0);
        value = false;
      } else if (top.oldB == 1) {
        // b has just been settled: neighbours refused while it was unpaired
        // get a second chance.
        top.pass = 1;
        top.nbrPos = 0;
        top.result = true;
        continue;
      } else {
        value = true;
      }
    }
    frames.pop_back();
    if (frames.empty()) return value;
    frames.back().result = value;
  }
}

}  // namespace

// ---- ranks ----

int getorden(QvAtom* atom) {
  if (!atom) return 100;
  const int z = atom->GetAtomicNum();
  if (z == 16) return 1;
  if (z == 8) return 2;
  if (z == 34 || z == 52) return 3;
  const int q = atom->GetFormalCharge();
  if (z == 7) {
    if (IsAmideLikeNitrogen(atom)) return 4;
    if (q == 0 && atom->GetValence() == 3) {
      for (const QvBond* bond : atom->GetBondList()) {
        const QvAtom* nbr = OtherEnd(bond, atom);
        if (nbr && nbr->IsTerOxygen()) return 10;
      }
      return 5;
    }
    if (q == -1) return 6;
    if (q == 0 && atom->IsInRingSize(5)) return 7;
    if (q == 0) return 8;
  }
  if (z == 6 && q == -1) return 9;
  return 100;
}

// ---- the molecule's passes ----

void QvMol::expandcycle(QvAtom* atom, QvBitVec& visited) {
  FloodSystem(atom, visited, nullptr);
}

bool QvMol::expand_kekulize(QvAtom* a, QvAtom* b, std::vector<int>& atomState,
                            std::vector<int>& bondState, std::vector<int>& visited) {
  KekuleWalk walk(atomState, bondState, visited);
  return walk.Run(a, b);
}

bool QvMol::start_kekulize(const std::vector<QvAtom*>& atoms, const std::vector<int>& counts) {
  if (atoms.empty() || counts.size() != atoms.size()) return false;
  // Every atom must be one of this molecule's, or the state tables below
  // would be indexed past their ends.
  for (const QvAtom* a : atoms)
    if (!a || a->GetMol() != this || a->GetIdx() < 1 || a->GetIdx() > GetNumAtom()) return false;
  const size_t atomSlots = static_cast<size_t>(GetNumAtom()) + 1;
  const size_t bondSlots = static_cast<size_t>(BondCount()) + 1;
  std::vector<int> initState(atomSlots, -1);
  for (size_t i = 0; i < atoms.size(); ++i)
    initState[static_cast<size_t>(atoms[i]->GetIdx())] = (counts[i] == 1) ? 1 : 2;

  std::vector<int> atomState;
  std::vector<int> bondState(bondSlots, 1);
  std::vector<int> visited;
  auto noneLeft = [&atoms, &atomState]() {
    for (const QvAtom* a : atoms)
      if (atomState[static_cast<size_t>(a->GetIdx())] == 1) return false;
    return true;
  };

  // Whether any placement exists at all: the walk below is a heuristic that
  // can miss one, and then the matching's placement is taken instead.
  std::vector<QvBond*> matched;
  QvKekuleMatcher matcher(atoms, initState);
  const bool possible = matcher.Match(matched);

  QvAtom* first = atoms.front();
  bool success = false;
  for (QvBond* bond : first->GetBondList()) {
    if (bond->GetBO() != kAromaticOrder) continue;
    QvAtom* nbr = OtherEnd(bond, first);
    if (!nbr || initState[static_cast<size_t>(nbr->GetIdx())] == -1) continue;
    atomState = initState;
    std::fill(bondState.begin(), bondState.end(), 1);
    visited.assign(atomSlots, 0);
    expand_kekulize(first, nbr, atomState, bondState, visited);
    success = noneLeft();
    if (success) break;
  }
  if (possible && !success) {
    // The walk missed a placement that exists: take the matching's.
    std::fill(bondState.begin(), bondState.end(), 1);
    for (QvBond* bond : matched) bondState[static_cast<size_t>(bond->GetIdx())] = 2;
    success = true;
  }
  if (!success)
    gErrorLog.Throw("start_kekulize", "Kekulize Error for molecule " + GetName() + "\n", qvWarning);

  int pos = 0;
  for (QvBond* bond = BeginBond(pos); bond; bond = NextBond(pos)) {
    const size_t idx = static_cast<size_t>(bond->GetIdx());
    if (bond->GetBO() != kAromaticOrder || idx >= bondState.size() || bondState[idx] != 2) continue;
    if (bond->GetBeginAtom()->GetAtomicNum() == 16 && bond->GetEndAtom()->GetAtomicNum() == 16)
      continue;
    bond->SetKDouble();
    bond->SetBO(2);
  }
  return success;
}

void QvMol::NewPerceiveKekuleBonds() {
  if (HasFlag(QV_MOL_KEKULE)) return;
  SetFlag(QV_MOL_KEKULE);

  int pos = 0;
  for (QvBond* bond = BeginBond(pos); bond; bond = NextBond(pos)) {
    switch (bond->GetBO()) {
      case 1:
        bond->SetKSingle();
        break;
      case 2:
        bond->SetKDouble();
        break;
      case 3:
        bond->SetKTriple();
        break;
      default:
        bond->UnsetFlag(QV_BOND_KEKULE_MASK);
        break;
    }
  }

  const int numAtoms = GetNumAtom();
  QvBitVec processed(numAtoms);
  std::vector<QvAtom*> system;
  for (QvAtom* atom = BeginAtom(pos); atom; atom = NextAtom(pos)) {
    // Every atom with an aromatic bond starts a system, so that a group
    // outside rings (a carboxylate given with two aromatic bonds) is a
    // system of one atom resolved by its bond types below.
    if (processed.Test(atom->GetIdx()) || !HasAromaticBond(atom)) continue;
    system.clear();
    FloodSystem(atom, processed, &system);
    std::sort(system.begin(), system.end(),
              [](const QvAtom* x, const QvAtom* y) { return x->GetIdx() < y->GetIdx(); });

    if (system.size() < 5) {
      // Too small for a 4n+2 system: delocalised groups keep the drawn
      // member of their type ("DB.AR..." double, "SB.AR..." single).
      for (QvAtom* member : system) {
        for (QvBond* bond : member->GetBondList()) {
          const std::string& type = bond->GetType();
          if (type.compare(0, 5, "DB.AR") == 0) {
            bond->SetKDouble();
            bond->SetBO(2);
          } else if (type.compare(0, 5, "SB.AR") == 0) {
            bond->SetKSingle();
            bond->SetBO(1);
          }
        }
      }
      // A small ring left aromatic (a cyclobutenedione) would end all
      // single; its atoms' valences place its double bonds when they can.
      RepairKekuleValence(system, SystemBonds(system));
      continue;
    }

    std::vector<int> counts(system.size(), 1);
    for (size_t i = 0; i < system.size(); ++i) {
      QvAtom* member = system[i];
      for (QvBond* bond : member->GetBondList()) {
        if (bond->GetBO() != 2) continue;
        QvAtom* nbr = OtherEnd(bond, member);
        if (member->GetAtomicNum() == 7 && nbr && nbr->GetAtomicNum() == 8 &&
            member->GetFormalCharge() == 0 && nbr->GetFormalCharge() == 0) {
          // An N-oxide drawn as N=O: charge-separated, single bond.
          member->SetFormalCharge(1);
          nbr->SetFormalCharge(-1);
          bond->SetKSingle();
          bond->SetBO(1);
        } else if (member->GetAtomicNum() == 6 || member->GetAtomicNum() == 7) {
          counts[i] = 0;
        }
      }
    }
    int sum = 0;
    for (int c : counts) sum += c;
    const std::vector<int> saved = counts;

    int n = 1;
    while (4 * n + 2 - sum < 0) ++n;
    int missing = 4 * n + 2 - sum;
    while (missing > 0) {
      const int best = BestRankedAtom(system, counts);
      if (best < 0) break;
      counts[static_cast<size_t>(best)] = 2;
      --missing;
    }
    if (missing != 0) {
      gErrorLog.Throw("NewPerceiveKekuleBonds",
                      "Kekulize: Huckel rule not satisfied for molecule " + GetName() + "\n",
                      qvWarning);
      counts = saved;
      if (sum % 2 != 0) {
        const int best = BestRankedAtom(system, counts);
        if (best < 0) {
          gErrorLog.Throw(
              "NewPerceiveKekuleBonds",
              "Kekulize: Cannot get an even number of electron for molecule " + GetName() + "\n",
              qvWarning);
          break;
        }
        counts[static_cast<size_t>(best)] = 2;
      }
    }
    const std::vector<QvBond*> systemBonds = SystemBonds(system);
    start_kekulize(system, counts);
    RepairKekuleValence(system, systemBonds);
  }

  // Whatever is left aromatic inside rings ends as single.
  for (QvBond* bond = BeginBond(pos); bond; bond = NextBond(pos)) {
    if (bond->GetBO() == kAromaticOrder && bond->IsInRing()) {
      bond->SetKSingle();
      bond->SetBO(1);
    }
  }
}

void QvMol::Kekulize() {
  int pos = 0;
  for (QvBond* bond = BeginBond(pos); bond; bond = NextBond(pos)) {
    if (bond->IsKSingle())
      bond->SetBO(1);
    else if (bond->IsKDouble())
      bond->SetBO(2);
    else if (bond->IsKTriple())
      bond->SetBO(3);
  }
}
