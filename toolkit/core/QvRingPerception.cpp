// Ring perception: ring atoms and bonds by depth-first search, the smallest
// set of smallest rings by breadth-first reduction of each ring system, and
// all rings up to a size limit by depth-limited enumeration.
#include <algorithm>
#include <string>
#include <unordered_set>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvRing.h"

namespace {

// Running minima of the reduction start here: no degree or ring size the
// reduction compares reaches this value in a sensible molecule.
constexpr int kNoMinimum = 77;

// The enumeration of all rings gives up once this many rings are held.
constexpr std::size_t kMaxAllRings = 10001;
// Most steps one all-rings walk of a ring system may take, far beyond what
// the ring systems of real molecules need.
constexpr long kMaxDfsSteps = 200000;

// Bond index in range 1..count, or 0.
int UsableIndex(const QvBond* bond, int count) {
  const int i = bond ? bond->GetIdx() : 0;
  return (i >= 1 && i <= count) ? i : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// QvRingNode

int QvRingNode::GetIdx() const { return atom_ ? atom_->GetIdx() : 0; }

bool QvRingNode::AddNbr(QvRingNode* node) {
  if (!node || std::find(nbrs_.begin(), nbrs_.end(), node) != nbrs_.end()) return false;
  nbrs_.push_back(node);
  ++degree_;
  return true;
}

bool QvRingNode::RemoveNbr(QvRingNode* node) {
  auto it = std::find(nbrs_.begin(), nbrs_.end(), node);
  if (it == nbrs_.end()) return false;
  nbrs_.erase(it);
  --degree_;
  return true;
}

QvRingNode* QvRingNode::BeginNbr() const { return nbrs_.empty() ? nullptr : nbrs_.front(); }

QvRingNode* QvRingNode::NextNbr(const QvRingNode* current) const {
  if (!current) {
    gErrorLog.Throw("NextNbr", "Last neighbor is NULL!", qvWarning);
    return nullptr;
  }
  auto it = std::find(nbrs_.begin(), nbrs_.end(), current);
  if (it == nbrs_.end() || ++it == nbrs_.end()) return nullptr;
  return *it;
}

// ---------------------------------------------------------------------------
// QvRingTable: node bookkeeping

QvRingNode* QvRingTable::AddNode(QvAtom* atom) {
  // Every search reads the node's atom: a node needs one.
  if (!atom) return nullptr;
  if (QvRingNode* known = GetNode(atom)) return known;
  nodes_.push_back(std::make_unique<QvRingNode>(atom));
  QvRingNode* node = nodes_.back().get();
  node->slot_ = nextSlot_++;
  byAtom_[atom] = node;
  return node;
}

QvRingNode* QvRingTable::GetNode(const QvAtom* atom) const {
  if (!atom) return nullptr;
  auto it = byAtom_.find(atom);
  return it == byAtom_.end() ? nullptr : it->second;
}

QvRingNode* QvRingTable::BeginNode() const { return nodes_.empty() ? nullptr : nodes_.front().get(); }

QvRingNode* QvRingTable::NextNode(const QvRingNode* current) const {
  if (!current) {
    gErrorLog.Throw("NextNode", "Last ring node is NULL!", qvWarning);
    return nullptr;
  }
  for (std::size_t i = 0; i + 1 < nodes_.size(); ++i)
    if (nodes_[i].get() == current) return nodes_[i + 1].get();
  return nullptr;
}

QvRingNode* QvRingTable::RemoveNode(QvRingNode* node) {
  if (!node) {
    gErrorLog.Throw("RemoveNode", "Unable to trim a NULL node!", qvWarning);
    return nullptr;
  }
  auto it = std::find_if(nodes_.begin(), nodes_.end(),
                         [node](const std::unique_ptr<QvRingNode>& p) { return p.get() == node; });
  if (it == nodes_.end()) return nullptr;
  for (QvRingNode* nbr : node->nbrs_) nbr->RemoveNbr(node);
  if (node->atom_) byAtom_.erase(node->atom_);
  it = nodes_.erase(it);
  return it == nodes_.end() ? nullptr : it->get();
}

bool QvRingTable::TrimBranches() {
  bool removedAny = false;
  // A removal lowers only the neighbours' degrees, so they are the only
  // nodes that can turn into new dead ends. Removed nodes are recognised by
  // address, never read again.
  std::vector<QvRingNode*> work;
  for (const auto& n : nodes_)
    if (n->degree_ < 2) work.push_back(n.get());
  if (work.empty()) return false;
  std::unordered_set<const QvRingNode*> gone;
  while (!work.empty()) {
    QvRingNode* node = work.back();
    work.pop_back();
    if (gone.count(node) || node->degree_ >= 2) continue;
    std::vector<QvRingNode*> nbrs = node->nbrs_;
    gone.insert(node);
    RemoveNode(node);
    removedAny = true;
    for (QvRingNode* nbr : nbrs)
      if (nbr->degree_ < 2) work.push_back(nbr);
  }
  return removedAny;
}

void QvRingTable::Unlink(QvRingNode* a, QvRingNode* b) {
  a->RemoveNbr(b);
  b->RemoveNbr(a);
}

void QvRingTable::PrepareWork() {
  const std::size_t n = static_cast<std::size_t>(nextSlot_);
  if (reached_.size() == n) return;
  reached_.assign(n, 0);
  expanded_.assign(n, 0);
  chainMark_.assign(n, 0);
  parent_.assign(n, nullptr);
  branch_.assign(n, -1);
  depth_.assign(n, 0);
  queue_.reserve(n);
}

// ---------------------------------------------------------------------------
// QvRingTable: smallest ring through a node

int QvRingTable::SmallestRing(QvRingNode* start, std::vector<QvRingNode*>* path, bool settled) {
  // Only this table's nodes index its work arrays.
  if (!start || GetNode(start->atom_) != start || start->ringless_) return 0;
  PrepareWork();
  const int stamp = ++stamp_;
  queue_.clear();
  queue_.push_back(start);
  reached_[start->slot_] = stamp;
  parent_[start->slot_] = nullptr;
  depth_[start->slot_] = 0;
  branch_[start->slot_] = -1;  // start belongs to every path
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    QvRingNode* cur = queue_[head];
    const int c = cur->slot_;
    expanded_[c] = stamp;
    for (QvRingNode* nb : cur->nbrs_) {
      const int b = nb->slot_;
      if (!HasSlot(nb) || nb == parent_[c]) continue;
      if (expanded_[b] == stamp) {
        // Tree paths share exactly the start when they leave it through
        // different first nodes.
        if (branch_[b] == branch_[c] || branch_[b] < 0 || branch_[c] < 0) continue;
        if (path) {
          path->clear();
          for (QvRingNode* p = cur; p; p = parent_[p->slot_]) path->push_back(p);
          std::reverse(path->begin(), path->end());
          for (QvRingNode* p = nb; p != start; p = parent_[p->slot_]) path->push_back(p);
        }
        return depth_[c] + depth_[b] + 1;
      }
      if (reached_[b] != stamp) {
        reached_[b] = stamp;
        parent_[b] = cur;
        depth_[b] = depth_[c] + 1;
        branch_[b] = (cur == start) ? b : branch_[c];
        queue_.push_back(nb);
      }
    }
  }
  if (settled) start->ringless_ = true;
  return 0;
}

QvBitVec QvRingTable::BondPathOf(const std::vector<QvAtom*>& atoms) const {
  QvBitVec bonds = QvRingBondPath(mol_);
  const std::size_t n = atoms.size();
  for (std::size_t i = 0; i < n && n > 1; ++i) {
    QvBond* bond = atoms[i]->GetBond(atoms[(i + 1) % n]);
    if (!bond || bond->GetIdx() < 0) continue;
    if (bond->GetIdx() >= bonds.Bits()) bonds.Resize(bond->GetIdx());
    bonds.Set(bond->GetIdx());
  }
  return bonds;
}

void QvRingTable::FillRing(const std::vector<QvRingNode*>& cycle, QvRing& ring) const {
  std::vector<QvAtom*> atoms;
  atoms.reserve(cycle.size());
  for (const QvRingNode* n : cycle) atoms.push_back(n->atom_);
  ring.SetMol(mol_);
  ring.SetAtoms(atoms);
  ring.SetBVPath(BondPathOf(atoms));
}

int QvRingTable::FindSSSRing(QvRingNode* start, QvRing& ring) {
  std::vector<QvRingNode*> cycle;
  const int size = SmallestRing(start, &cycle);
  if (size > 0) FillRing(cycle, ring);
  return size;
}

bool QvRingTable::AddUniqueSSSR(const QvRing& ring) {
  for (const auto& held : rings_)
    if (held->GetBVPath() == ring.GetBVPath()) return false;
  rings_.push_back(std::make_unique<QvRing>(ring));
  return true;
}

bool QvRingTable::BreakEdge(const QvRing& ring) {
  struct Edge {
    QvRingNode* a;
    QvRingNode* b;
    int s;
  };
  bool haveBest = false, haveAny = false;
  Edge best{nullptr, nullptr, kNoMinimum};
  Edge fallback{nullptr, nullptr, 0};
  for (QvBond* bond : ring.GetBonds()) {
    QvRingNode* a = GetNode(bond->GetBeginAtom());
    QvRingNode* b = GetNode(bond->GetEndAtom());
    if (!a || !b) continue;
    auto posA = std::find(a->nbrs_.begin(), a->nbrs_.end(), b);
    auto posB = std::find(b->nbrs_.begin(), b->nbrs_.end(), a);
    if (posA == a->nbrs_.end() || posB == b->nbrs_.end()) continue;
    const auto atA = posA - a->nbrs_.begin();
    const auto atB = posB - b->nbrs_.begin();
    Unlink(a, b);
    const int s = std::max(SmallestRing(a, nullptr, false), SmallestRing(b, nullptr, false));
    // Put the edge back where it was, so neighbour order (and with it the
    // search order) is unchanged.
    a->nbrs_.insert(a->nbrs_.begin() + atA, b);
    b->nbrs_.insert(b->nbrs_.begin() + atB, a);
    ++a->degree_;
    ++b->degree_;
    if (s < best.s) {
      best = {a, b, s};
      haveBest = true;
    }
    if (!haveAny || s < fallback.s) fallback = {a, b, s};
    haveAny = true;
  }
  if (!haveBest) {
    gErrorLog.Throw("BreakEdge", "Something must be wrong!", qvFatal);
    // Going on without removing anything would meet the same ring again
    // forever; break the best edge there is, if any.
    if (!haveAny) return false;
    best = fallback;
  }
  Unlink(best.a, best.b);
  return true;
}

// ---------------------------------------------------------------------------
// QvRingTable: reduction

std::vector<QvRingNode*> QvRingTable::DegreeTwoChain(QvRingNode* node, int stamp) {
  std::vector<QvRingNode*> chain{node};
  chainMark_[node->slot_] = stamp;
  for (std::size_t head = 0; head < chain.size(); ++head)
    for (QvRingNode* nb : chain[head]->nbrs_)
      if (nb->degree_ == 2 && HasSlot(nb) && chainMark_[nb->slot_] != stamp) {
        chainMark_[nb->slot_] = stamp;
        chain.push_back(nb);
      }
  return chain;
}

QvRingNode* QvRingTable::ProcessNodeTwo() {
  PrepareWork();
  for (;;) {
    QvRingNode* minNode = nullptr;
    int minDegree = kNoMinimum;
    std::vector<QvRingNode*> lastChain;
    QvRingNode* lone = nullptr;
    int chainStamp = 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      QvRingNode* node = nodes_[i].get();
      if (node->degree_ < minDegree) {
        minDegree = node->degree_;
        minNode = node;
      }
      if (node->degree_ != 2 || (chainStamp && chainMark_[node->slot_] == chainStamp)) continue;
      chainStamp = ++stamp_;
      std::vector<QvRingNode*> chain = DegreeTwoChain(node, chainStamp);
      if (chain.size() > 1) {
        lastChain = std::move(chain);
        QvRing ring;
        if (FindSSSRing(node, ring) > 0) {
          AddUniqueSSSR(ring);
          break;
        }
      } else {
        lone = node;
      }
    }
    const bool met = !lastChain.empty() || lone;
    if (!lastChain.empty()) {
      for (QvRingNode* n : lastChain) RemoveNode(n);
    } else if (lone) {
      QvRing ring;
      if (FindSSSRing(lone, ring) > 0) AddUniqueSSSR(ring);
      RemoveNode(lone);
    }
    // Trimming may remove the node of smallest degree; scan again until a
    // scan finds the table settled, so the node returned is still held.
    const bool trimmed = TrimBranches();
    if (!met && !trimmed) return minNode;
  }
}

void QvRingTable::BFSFindSSSR() {
  while (!Empty()) {
    QvRingNode* node = ProcessNodeTwo();
    if (!node) break;
    if (node->degree_ <= 2) continue;
    QvRing ring;
    if (FindSSSRing(node, ring) == 0) {
      // No cycle passes through this node, so taking it out loses none.
      RemoveNode(node);
      continue;
    }
    AddUniqueSSSR(ring);
    if (!BreakEdge(ring)) RemoveNode(node);
  }
}

// ---------------------------------------------------------------------------
// QvRingTable: all rings

namespace {

// The walk's current path of nodes and, by atom index, each path atom's
// position on it plus one (0 when off the path), shared by every DFSRing call.
std::vector<QvRingNode*> gDfsPath;
std::vector<std::size_t> gDfsOnPath;
// Scratch for one closed path (its atoms and sorted bond indices), reused so
// that the many closures of a dense graph allocate nothing.
std::vector<QvAtom*> gDfsCycleAtoms;
std::vector<int> gDfsCycleKey;
// Index of the bond from the path's previous node to each node (0 for the
// first node, -1 when the atoms hold no bond), so a closed path's bonds
// need no search.
std::vector<int> gDfsPathBonds;

int BondIndex(const QvAtom* a, const QvAtom* b) {
  const QvBond* bond = a && b ? a->GetBond(b) : nullptr;
  return bond ? bond->GetIdx() : -1;
}

// Counts one step of the walk. A walk that runs too long ends with the rings
// found so far: false once over the budget, said the first time.
bool TakeDfsStep(long& steps) {
  if (steps > kMaxDfsSteps) return false;
  if (++steps <= kMaxDfsSteps) return true;
  gErrorLog.Throw("DFSRing",
                  "Too many paths to walk: the ring search stopped with the rings found so far.",
                  qvWarning);
  return false;
}

bool OnPath(const QvRingNode* n) {
  const int i = n->GetIdx();
  return i >= 0 && static_cast<std::size_t>(i) < gDfsOnPath.size() && gDfsOnPath[i];
}

// Marks n as the next node of the path, or takes the mark off.
void MarkOnPath(const QvRingNode* n, bool on) {
  const int i = n->GetIdx();
  if (i < 0) return;
  if (static_cast<std::size_t>(i) >= gDfsOnPath.size()) gDfsOnPath.resize(i + 1, 0);
  gDfsOnPath[i] = on ? gDfsPath.size() + 1 : 0;
}

// Where n sits on the path: found by its atom's mark, or by a search when
// another node of the same atom holds the mark.
std::vector<QvRingNode*>::iterator PathPosition(QvRingNode* n) {
  const std::size_t mark = gDfsOnPath[n->GetIdx()];
  if (mark >= 1 && mark <= gDfsPath.size() && gDfsPath[mark - 1] == n) return gDfsPath.begin() + (mark - 1);
  return std::find(gDfsPath.begin(), gDfsPath.end(), n);
}

}  // namespace

bool QvRingTable::AnExistRing(const QvBitVec& bonds, const RingList& rings) {
  for (const auto& ring : rings) {
    if (!ring) break;
    const QvBitVec& held = ring->GetBVPath();
    if (held == bonds || (held & bonds) == held || (held & bonds) == bonds) return true;
  }
  return false;
}

std::size_t QvRingTable::CycleKeyHash::operator()(const std::vector<int>& key) const {
  std::size_t h = key.size();
  for (int v : key) h = h * 1000003u ^ static_cast<std::size_t>(v);
  return h;
}

void QvRingTable::DFSRing(QvRingNode* node, RingList& rings, int depth) {
  if (!node) return;
  // Every call that finds the list full says so; the calls still pending
  // when it filled up return at their next step, so the walk ends soon.
  if (rings.size() >= kMaxAllRings) {
    gErrorLog.Throw("DFSRing", "Too many ring detected!", qvWarning);
    return;
  }
  if (!TakeDfsStep(dfsSteps_)) return;
  // New rings are appended during the walk and put in place once at its
  // end: inserting each into the middle of a long list costs a shift of the
  // list per ring.
  const bool outermost = gDfsPath.empty();
  MarkOnPath(node, true);
  gDfsPathBonds.push_back(gDfsPath.empty() ? 0 : BondIndex(gDfsPath.back()->atom_, node->atom_));
  gDfsPath.push_back(node);
  if (depth > 0) {
    QvRingNode* previous = gDfsPath.size() > 1 ? gDfsPath[gDfsPath.size() - 2] : nullptr;
    for (QvRingNode* nb : node->nbrs_) {
      if (nb == previous) continue;
      if (!OnPath(nb)) {
        DFSRing(nb, rings, depth - 1);
        continue;
      }
      // A closed path costs a step too: on dense graphs most of the work
      // is closing paths, not extending them.
      if (!TakeDfsStep(dfsSteps_)) break;
      auto from = PathPosition(nb);
      if (from == gDfsPath.end()) continue;
      // Every ring listed here is a simple cycle, and one simple cycle never
      // holds another's bonds, so "equal, inside or around" is plain
      // equality of bond sets: an index of them answers it without a scan.
      // Rings the list held before (or another table added) are indexed
      // first.
      if (seenCycles_.size() != rings.size()) {
        seenCycles_.clear();
        for (const auto& r : rings)
          if (r) seenCycles_.insert(r->GetBVPath().ToTureIdx());
      }
      // The cycle's bonds: those along the path from nb on, and the one
      // closing it back to nb.
      std::vector<int>& key = gDfsCycleKey;
      key.clear();
      const std::size_t first = static_cast<std::size_t>(from - gDfsPath.begin());
      for (std::size_t k = first + 1; k < gDfsPath.size(); ++k)
        if (gDfsPathBonds[k] >= 0) key.push_back(gDfsPathBonds[k]);
      if (const int closing = BondIndex(node->atom_, nb->atom_); closing >= 0)
        key.push_back(closing);
      std::sort(key.begin(), key.end());
      if (!seenCycles_.insert(key).second) continue;
      std::vector<QvAtom*>& atoms = gDfsCycleAtoms;
      atoms.clear();
      for (auto it = from; it != gDfsPath.end(); ++it) atoms.push_back((*it)->atom_);
      // The key holds the same bonds BondPathOf would find atom by atom.
      QvBitVec bonds = QvRingBondPath(mol_);
      for (int b : key) {
        if (b >= bonds.Bits()) bonds.Resize(b);
        bonds.Set(b);
      }
      auto ring = std::make_unique<QvRing>();
      ring->SetMol(mol_);
      ring->SetAtoms(atoms);
      ring->SetBVPath(bonds);
      rings.push_back(std::move(ring));
    }
  }
  gDfsPath.pop_back();
  gDfsPathBonds.pop_back();
  MarkOnPath(node, false);
  // The list runs from the largest ring to the smallest; rings of one size
  // keep the order they were found in, after those held before.
  if (outermost)
    std::stable_sort(rings.begin(), rings.end(), [](const std::unique_ptr<QvRing>& a, const std::unique_ptr<QvRing>& b) {
      return b && (!a || a->GetSize() > b->GetSize());
    });
}

// ---------------------------------------------------------------------------
// QvMol passes

void QvMol::PerceiveRingAtomsAndBonds() {
  if (HasFlag(QV_MOL_RING_MARKED)) return;
  SetFlag(QV_MOL_RING_MARKED);
  const int nAtoms = numAtoms_;
  const int nBonds = BondCount();
  // The marks describe the graph as it is now, not an earlier one.
  for (int i = 1; i <= nAtoms; ++i)
    if (QvAtom* a = GetAtom(i)) a->UnsetFlag(QV_ATOM_RING);
  for (int i = 1; i <= nBonds; ++i)
    if (QvBond* b = GetBond(i)) b->UnsetFlag(QV_BOND_RING);

  std::vector<char> atomSeen(nAtoms + 1, 0), bondSeen(nBonds + 1, 0);
  std::vector<int> path(nBonds + 1, 0);  // bond index at each depth
  // Explicit stack (atom, next bond position) instead of recursion: long
  // chains of a protein would otherwise nest as deep as the chain is long.
  std::vector<std::pair<QvAtom*, std::size_t>> stack;
  for (int i = 1; i <= nAtoms; ++i) {
    QvAtom* root = GetAtom(i);
    if (!root || atomSeen[i]) continue;
    atomSeen[i] = 1;
    stack.assign(1, {root, 0});
    while (!stack.empty()) {
      QvAtom* atom = stack.back().first;
      std::size_t& pos = stack.back().second;
      const std::vector<QvBond*>& bonds = atom->GetBondList();
      if (pos >= bonds.size()) {
        stack.pop_back();
        continue;
      }
      QvBond* bond = bonds[pos++];
      const int bi = UsableIndex(bond, nBonds);
      if (!bi || bondSeen[bi]) continue;
      QvAtom* next = bond->GetNbrAtom(atom);
      if (!next || next->GetIdx() < 1 || next->GetIdx() > nAtoms) continue;
      const int depth = static_cast<int>(stack.size()) - 1;
      path[depth] = bi;
      bondSeen[bi] = 1;
      if (!atomSeen[next->GetIdx()]) {
        atomSeen[next->GetIdx()] = 1;
        stack.push_back({next, 0});
        continue;
      }
      // A cycle closes at `next`: mark the closing bond, then walk the path
      // back to the bond that leaves `next`.
      bond->SetInRing();
      for (int k = depth - 1; k >= 0; --k) {
        QvBond* pb = GetBond(path[k]);
        if (!pb || !pb->GetBeginAtom() || !pb->GetEndAtom()) continue;
        pb->SetInRing();
        pb->GetBeginAtom()->SetInRing();
        pb->GetEndAtom()->SetInRing();
        if (pb->GetBeginAtom() == next || pb->GetEndAtom() == next) break;
      }
    }
  }
}

// Each table is filled breadth-first from its lowest atom; a node's
// neighbours follow the atom's bond order. `nodeOf` is one work array shared
// by all tables of the pass.
std::vector<std::unique_ptr<QvRingTable>> QvBuildRingTables(QvMol& mol) {
  std::vector<std::unique_ptr<QvRingTable>> tables;
  const int nAtoms = mol.GetNumAtom();
  std::vector<QvRingNode*> nodeOf(nAtoms + 1, nullptr);
  std::vector<QvAtom*> queue;
  for (int i = 1; i <= nAtoms; ++i) {
    QvAtom* seed = mol.GetAtom(i);
    if (!seed || nodeOf[i] || !seed->HasFlag(QV_ATOM_RING)) continue;
    auto table = std::make_unique<QvRingTable>(&mol);
    nodeOf[i] = table->AddNode(seed);
    queue.assign(1, seed);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      QvAtom* atom = queue[head];
      QvRingNode* node = nodeOf[atom->GetIdx()];
      for (QvBond* bond : atom->GetBondList()) {
        if (!bond->HasFlag(QV_BOND_RING)) continue;
        QvAtom* nbr = bond->GetNbrAtom(atom);
        if (!nbr || nbr->GetIdx() < 1 || nbr->GetIdx() > nAtoms) continue;
        if (!nodeOf[nbr->GetIdx()]) {
          nodeOf[nbr->GetIdx()] = table->AddNode(nbr);
          queue.push_back(nbr);
        }
        node->AddNbr(nodeOf[nbr->GetIdx()]);
      }
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

void QvMol::RetireRings() {
  // One generation is kept: enough for a caller that walks one ring list
  // while its loop starts the other search, without growing on every reset.
  retiredRings_ = std::move(rings_);
  rings_.clear();
}

void QvMol::BFSFindSSSR() {
  if (HasFlag(QV_MOL_SSSR)) return;
  SetFlag(QV_MOL_SSSR);
  RetireRings();
  const int expected = BondCount() - numAtoms_ + GetNumSubs();
  if (expected < 1) return;
  PerceiveRingAtomsAndBonds();
  for (auto& table : QvBuildRingTables(*this)) {
    table->BFSFindSSSR();
    for (auto& ring : table->GetRings()) {
      ring->SetMol(this);
      rings_.push_back(std::move(ring));
    }
  }
  if (static_cast<int>(rings_.size()) != expected)
    gErrorLog.Throw("BFSFindSSSR", "Something must be wrong when perceiving SSSR!", qvWarning);
}

void QvMol::DFSFindAllRings(int maxSize) {
  if (HasFlag(QV_MOL_ALL_RINGS)) return;
  SetFlag(QV_MOL_ALL_RINGS);
  RetireRings();
  PerceiveRingAtomsAndBonds();
  for (auto& table : QvBuildRingTables(*this)) {
    for (const auto& entry : table->GetNodes()) {
      QvRingNode* node = entry.get();
      if (!node->GetAtom()->IsInClosureBond()) continue;
      table->DFSRing(node, rings_, maxSize);
      // A table no larger than the limit is walked completely from one atom.
      if (table->GetSize() <= maxSize) break;
    }
  }
}

void QvMol::UpdateRingBVPath() {
  for (auto& ring : rings_) {
    if (!ring) break;
    ring->UpdateBVPath();
  }
}
