// QvRing: one ring of a molecule, its atoms in ring order and its bond path
// (one bit per ring bond index); QvRingNode and QvRingTable, the node graph of
// one ring system that the ring searches reduce.
#ifndef QV_CORE_QVRING_H
#define QV_CORE_QVRING_H

#include <memory>
#include <ostream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/QvBase.h"
#include "core/QvBitVec.h"

class QvMol;
class QvAtom;
class QvBond;

// Ring flag bit: every ring bond was found aromatic.
constexpr unsigned long QV_RING_AROMATIC = 0x8;

// Planarity limits of QvRing::IsNearPlanar, in degrees: the mean deviation of
// the ring torsions from 0 or 180 below which a ring counts as flat. Rings of
// fewer than six atoms use FLATRINGFIVE, larger ones FLATRINGSIX.
extern double FLATRINGFIVE;
extern double FLATRINGSIX;

class QvRing : public QvBase {
 public:
  QvRing() = default;
  // Copies molecule, atoms (as pointers), bond path, records and flags; the
  // molecule remaps the atoms when it clones.
  QvRing(const QvRing& src) = default;
  QvRing& operator=(const QvRing& src);
  ~QvRing() override = default;

  int GetSize() const { return static_cast<int>(atoms_.size()); }
  QvMol* GetMol() const { return mol_; }
  void SetMol(QvMol* mol) { mol_ = mol; }

  // The molecule's atoms of these indices, skipping indices with no atom.
  void SetAtoms(const std::vector<int>& indices);
  void SetAtoms(const std::vector<QvAtom*>& atoms) { atoms_ = atoms; }
  const std::vector<QvAtom*>& GetAtoms() const { return atoms_; }
  // Rewrites the atom list through a mapping function (used when copying).
  template <class MapFn>
  void MapAtoms(MapFn fn) {
    for (auto& a : atoms_) a = fn(a);
  }

  // Takes an exact copy of path (same word count), so bond paths of rings
  // built for one molecule compare equal when they hold the same bonds.
  void SetBVPath(const QvBitVec& path);
  const QvBitVec& GetBVPath() const { return bondPath_; }
  // Atom indices in ring order.
  std::vector<int> GetAtomPath() const;
  // Bit vector of the atom indices (sized atom count + 1).
  QvBitVec GetAVPath() const;
  // Ascending bond indices of the bond path, and those bonds of the molecule.
  std::vector<int> GetBondPath() const;
  std::vector<QvBond*> GetBonds() const;
  bool IsAtomInRing(const QvAtom* a) const;
  bool IsAtomInRing(int index) const;
  // Bit test in the bond path; false for null.
  bool IsBondInRing(const QvBond* b) const;
  QvAtom* BeginAtom(int& pos);
  QvAtom* NextAtom(int& pos);
  // Atom (bond) indices, each followed by a space, then an end of line.
  void WriteRingAtoms(std::ostream& os) const;
  void WriteRingBonds(std::ostream& os) const;

  // Rebuilds the bond path from the atom order (bond count + 1 bits),
  // skipping consecutive atoms that are no longer bonded.
  void UpdateBVPath();
  // Orders the atoms by walking the given bonds from the begin atom of the
  // lowest-index one; the bond path becomes the given set.
  void SetAtomsFromBVPath(const QvBitVec& bonds);
  // All ring bonds aromatic (cached in ring bit 0x8 once true).
  bool IsAromatic();
  // Mean deviation of the ring torsions from 0/180 below the flat limit.
  bool IsNearPlanar();

 private:
  QvMol* mol_ = nullptr;
  std::vector<QvAtom*> atoms_;
  QvBitVec bondPath_;
};

// One atom of a ring system with its neighbours through ring bonds.
class QvRingNode {
 public:
  QvRingNode() = default;
  explicit QvRingNode(QvAtom* atom) : atom_(atom) {}
  QvRingNode(const QvRingNode&) = delete;
  QvRingNode& operator=(const QvRingNode&) = delete;
  virtual ~QvRingNode() = default;

  void SetAtom(QvAtom* atom) { atom_ = atom; }
  QvAtom* GetAtom() const { return atom_; }
  // The atom's index, 0 without an atom.
  int GetIdx() const;
  short GetDegree() const { return degree_; }
  const std::vector<QvRingNode*>& GetNbrs() const { return nbrs_; }
  // Appends unless present (degree + 1); removes if present (degree - 1).
  bool AddNbr(QvRingNode* node);
  bool RemoveNbr(QvRingNode* node);
  QvRingNode* BeginNbr() const;
  // The neighbour after current; null at the end or when current is not a
  // neighbour. A null current is reported.
  QvRingNode* NextNbr(const QvRingNode* current) const;

 private:
  friend class QvRingTable;
  QvAtom* atom_ = nullptr;
  short degree_ = 0;
  std::vector<QvRingNode*> nbrs_;
  int slot_ = -1;  // the owning table's work-array slot
  // No ring passes through this node. Removals only ever destroy cycles, so
  // once true this stays true and the search need not be repeated.
  bool ringless_ = false;
};

// One ring system (atoms connected through ring bonds) as a node graph, with
// the rings its reduction finds. Lives for one ring search.
class QvRingTable {
 public:
  using RingList = std::vector<std::unique_ptr<QvRing>>;

  QvRingTable() = default;
  explicit QvRingTable(QvMol* mol) : mol_(mol) {}
  QvRingTable(const QvRingTable&) = delete;
  QvRingTable& operator=(const QvRingTable&) = delete;
  virtual ~QvRingTable() = default;

  void SetMol(QvMol* mol) { mol_ = mol; }
  QvMol* GetMol() const { return mol_; }
  // A new node for atom (or the existing one), appended to the table; null
  // for a null atom.
  QvRingNode* AddNode(QvAtom* atom);
  // The atom's node, or null.
  QvRingNode* GetNode(const QvAtom* atom) const;
  // The nodes in table order.
  const std::vector<std::unique_ptr<QvRingNode>>& GetNodes() const { return nodes_; }
  QvRingNode* BeginNode() const;
  // The node after current in table order; a null current is reported.
  QvRingNode* NextNode(const QvRingNode* current) const;
  // Unlinks node from its neighbours and deletes it; returns the node that
  // followed it (null at the end). A null node is reported.
  QvRingNode* RemoveNode(QvRingNode* node);
  // Removes nodes of degree 0 or 1 until none is left; true if any went.
  bool TrimBranches();
  bool Empty() const { return nodes_.empty(); }
  int GetSize() const { return static_cast<int>(nodes_.size()); }
  RingList& GetRings() { return rings_; }

  // Reduces the table to nothing, collecting the smallest set of smallest
  // rings in GetRings().
  void BFSFindSSSR();
  // Smallest ring through start, written into ring (atoms and bond path);
  // returns its size, 0 when no ring passes through start.
  int FindSSSRing(QvRingNode* start, QvRing& ring);
  // Appends a copy of ring unless a ring with an equal bond path is held.
  bool AddUniqueSSSR(const QvRing& ring);
  // Removes the ring edge whose loss keeps the smallest rings through its
  // ends smallest; false (after a report) when no edge could be chosen.
  bool BreakEdge(const QvRing& ring);
  // Takes out degree-2 chains (recording their rings) and dead ends; returns
  // the node of smallest degree left, null for an empty table.
  QvRingNode* ProcessNodeTwo();
  // Depth-limited enumeration of the cycles reachable from node, inserted
  // into rings from the largest to the smallest.
  void DFSRing(QvRingNode* node, RingList& rings, int depth);

  // Whether some ring's bond path equals bonds, lies inside it or holds it.
  static bool AnExistRing(const QvBitVec& bonds, const RingList& rings);

 private:
  // Breadth-first smallest ring through start; fills path (start first)
  // when given. Uses the table's shared work arrays. Without `settled` (an
  // edge is out only for a trial) a result of no ring is not remembered.
  int SmallestRing(QvRingNode* start, std::vector<QvRingNode*>* path, bool settled = true);
  // Atoms and bond path of a ring given as a node cycle.
  void FillRing(const std::vector<QvRingNode*>& cycle, QvRing& ring) const;
  QvBitVec BondPathOf(const std::vector<QvAtom*>& atoms) const;
  void PrepareWork();
  // Whether node has a slot in this table's work arrays (a node of another
  // table linked in by hand has none).
  bool HasSlot(const QvRingNode* node) const { return node->slot_ >= 0 && node->slot_ < nextSlot_; }
  // The chain of degree-2 nodes connected to node, breadth-first.
  std::vector<QvRingNode*> DegreeTwoChain(QvRingNode* node, int stamp);
  void Unlink(QvRingNode* a, QvRingNode* b);

  QvMol* mol_ = nullptr;
  std::vector<std::unique_ptr<QvRingNode>> nodes_;
  std::unordered_map<const QvAtom*, QvRingNode*> byAtom_;
  RingList rings_;
  int nextSlot_ = 0;
  // Shared work arrays, one entry per slot, valid while mark == stamp.
  std::vector<int> reached_, expanded_, chainMark_;
  std::vector<QvRingNode*> parent_;
  std::vector<int> branch_, depth_;
  std::vector<QvRingNode*> queue_;
  int stamp_ = 0;
  // Bond paths of the cycles DFSRing holds in its list (index of found rings).
  struct CycleKeyHash {
    std::size_t operator()(const std::vector<int>& key) const;
  };
  std::unordered_set<std::vector<int>, CycleKeyHash> seenCycles_;
  // Steps of the all-rings walk so far: dense graphs have exponentially many
  // paths to walk even when they close few new rings.
  long dfsSteps_ = 0;
};

// A bond path sized for the molecule's bonds: bond count + 1 bits. Every
// bond path of one molecule has this size, so paths compare word for word.
QvBitVec QvRingBondPath(const QvMol* mol);

// The ring systems of a molecule whose ring atoms and bonds are marked: one
// table per set of ring atoms joined through ring bonds, in the order of
// their lowest atom index.
std::vector<std::unique_ptr<QvRingTable>> QvBuildRingTables(QvMol& mol);

#endif
