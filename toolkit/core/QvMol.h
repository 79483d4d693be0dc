// QvMol: a molecule owning its atoms, bonds, rings, residues and chains, with
// the flag word that records which whole-molecule properties are perceived.
//
// Copying: a molecule is copied only with Clone, which rebuilds every internal
// pointer; copy and move construction and assignment are deleted because a
// member-wise copy would leave atoms, bonds and residues pointing into the
// source.
#ifndef QV_CORE_QVMOL_H
#define QV_CORE_QVMOL_H

#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBase.h"
#include "core/QvBitVec.h"
#include "core/QvBond.h"
#include "core/QvChain.h"
#include "core/QvError.h"
#include "core/QvResidue.h"
#include "core/QvRing.h"
#include "core/QvVector.h"

// Molecule flag bits: which perception has run, plus two settings.
constexpr unsigned long QV_MOL_RING_MARKED = 0x2;     // ring atoms and bonds marked
constexpr unsigned long QV_MOL_AROMATIC = 0x4;        // aromaticity perceived
constexpr unsigned long QV_MOL_SSSR = 0x8;            // smallest set of smallest rings found
constexpr unsigned long QV_MOL_ALL_RINGS = 0x10;      // all rings found
constexpr unsigned long QV_MOL_FRAGMENTS = 0x20;      // fragments perceived
constexpr unsigned long QV_MOL_PUTATIVE_HYB = 0x40;   // putative hybridisation from coordinates
constexpr unsigned long QV_MOL_HYBRIDIZATION = 0x80;  // hybridisation perceived
constexpr unsigned long QV_MOL_IMPLICIT_VALENCE = 0x100;
constexpr unsigned long QV_MOL_INTERNAL_TYPES = 0x200;  // internal atom and bond types
constexpr unsigned long QV_MOL_CLOSURE_BONDS = 0x400;
constexpr unsigned long QV_MOL_CHIRALITY = 0x800;
constexpr unsigned long QV_MOL_STEREO = 0x1000;       // double-bond stereo
constexpr unsigned long QV_MOL_FGROUPS_XYZ = 0x2000;  // functional groups from coordinates
constexpr unsigned long QV_MOL_CONNECTIVITY = 0x4000; // connectivity known
constexpr unsigned long QV_MOL_BOND_ORDERS_XYZ = 0x8000;
constexpr unsigned long QV_MOL_ROTATABLE = 0x10000;
constexpr unsigned long QV_MOL_TAUTOMER_AR = 0x20000;
constexpr unsigned long QV_MOL_HB_DONOR_ACCEPTOR = 0x40000;
constexpr unsigned long QV_MOL_KEKULE = 0x100000;
constexpr unsigned long QV_MOL_AUTO_FORMAL_CHARGE = 0x200000;   // setting
constexpr unsigned long QV_MOL_AUTO_PARTIAL_CHARGE = 0x400000;  // setting
constexpr unsigned long QV_MOL_FORMAL_CHARGES = 0x800000;       // formal charges assigned
constexpr unsigned long QV_MOL_RECAP = 0x2000000;

class QvMol : public QvBase {
 public:
  using AtomList = std::vector<std::unique_ptr<QvAtom>>;
  using BondList = std::vector<std::unique_ptr<QvBond>>;
  using RingList = std::vector<std::unique_ptr<QvRing>>;
  using ResidueList = std::vector<std::unique_ptr<QvResidue>>;
  using ChainList = std::vector<std::unique_ptr<QvChain>>;

  QvMol() = default;
  QvMol(const QvMol&) = delete;
  QvMol& operator=(const QvMol&) = delete;
  QvMol(QvMol&&) = delete;
  QvMol& operator=(QvMol&&) = delete;
  ~QvMol() override;

  // ---- lifetime ----
  // Deep copy of src appended to this (normally empty) molecule.
  void Clone(const QvMol& src);
  // Empties everything, deleting the objects and records; flags 0.
  void Clear();
  // Deletes atoms, bonds, rings, chains and residues, in this order; flags
  // and data records stay.
  void Destroy();
  bool IsEmpty() const { return numAtoms_ == 0 || atoms_.empty(); }

  // ---- adding ----
  QvAtom* NewAtom();
  // A copy of a (fields and records, residue pointer kept, no bonds).
  QvAtom* AddAtom(const QvAtom& a);
  QvBond* NewBond();
  // Bonds atoms begin and end (1-based); an existing bond between them takes
  // the new order and the flags. Null for equal or bad indices.
  QvBond* AddBond(int begin, int end, int order, unsigned long flags = 0);
  QvBond* AddBond(const QvBond& b);
  QvResidue* NewResidue();
  // A copy of r; r's atoms move their membership to the copy.
  QvResidue* AddResidue(QvResidue& r);
  QvChain* NewChain();
  // A copy of c; c's residues move their chain membership to the copy.
  QvChain* AddChain(QvChain& c);

  void SetName(const std::string& name) { name_ = name; }
  const std::string& GetName() const { return name_; }
  void SetNumSubs(int n) { numSubs_ = n; }
  void SetAutoFormalCharge(bool on);
  void SetAutoPartialCharge(bool on);
  // Sets the list size to exactly n, never below the count.
  void ResizeAtoms(int n);
  void ResizeBonds(int n);

  // ---- deleting ----
  bool DeleteAtom(QvAtom* atom);
  bool DeleteAtom(int index);
  bool DeleteAtoms(const std::vector<QvAtom*>& atoms);
  bool DeleteBond(QvBond* bond);
  bool DeleteBonds(const std::vector<QvBond*>& bonds);
  void DeleteHydrogen(bool apolarOnly);

  // ---- access ----
  QvAtom* GetAtom(int i) const;
  QvBond* GetBond(int i) const;
  QvBond* GetBond(const QvAtom* a, const QvAtom* b) const;
  QvBond* GetBond(int a, int b) const;
  QvResidue* GetResidue(int i) const;
  QvChain* GetChain(int i) const;
  int GetNumAtom() const { return numAtoms_; }
  int GetNumBond();
  // The stored bond count, without the perception GetNumBond may start.
  int BondCount() const { return numBonds_; }
  int GetNumRes() const { return static_cast<int>(residues_.size()); }
  int GetNumChain() const { return static_cast<int>(chains_.size()); }
  int GetNumSubs();
  int GetNumHvyAtom() const;
  int GetNumChiralAtom();
  int GetDimension();
  void SetDimension(int d) { dimension_ = d; }
  std::vector<QvRing*> GetSSSR();
  std::vector<QvRing*> GetAllRings();
  // Every residue whose name equals name exactly, in list order.
  std::vector<QvResidue*> GetResOfName(const std::string& name) const;

  // Positional walks; null at the end of the list or at an empty slot.
  QvAtom* BeginAtom(int& pos) const;
  QvAtom* NextAtom(int& pos) const;
  QvBond* BeginBond(int& pos) const;
  QvBond* NextBond(int& pos) const;
  QvRing* BeginRing(int& pos) const;
  QvRing* NextRing(int& pos) const;
  QvResidue* BeginResidue(int& pos) const;
  QvResidue* NextResidue(int& pos) const;
  QvChain* BeginChain(int& pos) const;
  QvChain* NextChain(int& pos) const;

  // Geometry through atoms (angstrom, degrees); 0 when an atom is missing.
  double GetDistance(const QvAtom* a, const QvAtom* b) const;
  double GetDistance(int a, int b) const;
  double GetAngle(int a, int b, int c) const;
  double GetTorsion(int a, int b, int c, int d) const;

  // One line per atom: its index, a tab, each neighbour's index and a tab.
  void ShowConnectivity() const;

  // ---- owning lists, for code that reorders, moves or perceives ----
  // Callers keep counts, indices and back-pointers consistent.
  AtomList& GetAtomList() { return atoms_; }
  const AtomList& GetAtomList() const { return atoms_; }
  BondList& GetBondList() { return bonds_; }
  const BondList& GetBondList() const { return bonds_; }
  RingList& GetRingList() { return rings_; }
  const RingList& GetRingList() const { return rings_; }
  ResidueList& GetResidueList() { return residues_; }
  const ResidueList& GetResidueList() const { return residues_; }
  ChainList& GetChainList() { return chains_; }
  const ChainList& GetChainList() const { return chains_; }
  void SetNumAtom(int n) { numAtoms_ = n; }
  void SetNumBond(int n) { numBonds_ = n; }
  // Gives the first count atoms (bonds) the indices 1..count in list order.
  void RenumberAtoms();
  void RenumberBonds();
  // Deletes every ring and empties the ring list.
  void ClearRings() { rings_.clear(); }

  // ---- file entry points ----
  bool ReadMolecule(const std::string& fileName, unsigned long options);
  bool WriteMolecule(const std::string& fileName);

  // ---- angle, torsion and pair lists ----
  void FindAngles();
  void FindTorsions();
  void FindPairs();

  // ---- rings ----
  void PerceiveRingAtomsAndBonds();
  void BFSFindSSSR();
  void DFSFindAllRings(int maxSize);
  void UpdateRingBVPath();

  // ---- fragments and editing ----
  void PerceiveFragment();
  void AddMol(QvMol& other);
  void MergeMol(QvMol& other);
  void Tailoring(QvBond* bond, QvMol& bgn, QvMol& end, QvAtom** bgnAtom, QvAtom** endAtom);
  QvMol* Integrate(QvAtom* a1, QvAtom* a2, int order, int flags, QvAtom** newA1,
                   QvAtom** newA2);
  bool MultiIntegrate(std::vector<QvAtom*>& roots, std::vector<QvAtom*>& fragments,
                      std::vector<int>& orders, std::vector<int>& flags);

  // ---- summaries and ordering ----
  std::string GetFormula();
  double GetMW();
  QvVector GetCentroid(bool withHydrogen);
  bool Has3D();
  bool Has2D();
  void SetDimensionFromXYZ();
  bool HasNonZeroCoords();
  bool HasExplicitH();
  void GetGIDVector(std::vector<int>& out);
  void SortAtoms();
  void SortBonds(bool updateRings);
  void SortPDBAtoms();

  // ---- perception passes ----
  void PerceiveInternalAtomBondTypes();
  void HandlePDB();
  void PerceiveConnectivityFromXYZ();
  void PerceivePutativeHybFromXYZ();
  void PerceiveFGroupFromXYZ();
  void PerceiveAromaticityFromXYZ();
  void PerceiveBondOrderFromXYZ();
  void PerceiveHybridization();
  void PerceiveImplicitValence();
  void PerceiveAromaticity();
  void Kekulize();
  void NewPerceiveKekuleBonds();
  void expandcycle(QvAtom* atom, QvBitVec& visited);
  // Places double bonds over one aromatic ring system (atoms in index order;
  // a count of 1 asks for a double bond). False when no placement was found.
  bool start_kekulize(const std::vector<QvAtom*>& atoms, const std::vector<int>& counts);
  // The pairing walk from a to b; states are indexed by atom and bond index
  // (atoms: -1 outside, 0 paired, 1 needs a double bond, 2 needs none;
  // bonds: 1 single, 2 double; visited: 0 or 1).
  bool expand_kekulize(QvAtom* a, QvAtom* b, std::vector<int>& atomState,
                       std::vector<int>& bondState, std::vector<int>& visited);
  int AddHydrogen(bool polarOnly);
  int AddBioHydrogen(bool polarOnly);
  void PerceiveChirality();
  void PerceiveStereo();
  void PerceiveRotatableBond();
  void PerceiveTautomerARBond();
  void PerceiveHBDonorAcceptor();
  void PerceiveClosureBond();
  void PerceiveRECAPBond(bool fullMode);

 private:
  // A new owned object, through the allocation check (which ends the
  // program when memory is exhausted, instead of letting an exception out).
  template <class T, class... Args>
  static std::unique_ptr<T> Allocate(Args&&... args) {
    T* raw = new (std::nothrow) T(std::forward<Args>(args)...);
    AssertMemAlloc(raw);
    return std::unique_ptr<T>(raw);
  }
  // Stores a new atom (bond) in the first free slot, growing by 100 slots.
  QvAtom* StoreAtom(std::unique_ptr<QvAtom> atom);
  QvBond* StoreBond(std::unique_ptr<QvBond> bond);
  // Takes a bond out of both atoms and the list without renumbering.
  void UnlinkAndErase(QvBond* bond);
  // Takes bond-free atoms out of their residues, the rings and the list,
  // then renumbers the survivors.
  void EraseAtoms(const std::vector<QvAtom*>& atoms);
  // The flag reset after deleting bonds: a non-"SB" bond drops every
  // perception result but connectivity; a ring bond drops the rings.
  void ResetAfterBondDeletion(bool nonSingle, bool inRing);
  // After deleting atoms: as above, or recompute the rings of an in-ring atom.
  void ResetAfterAtomDeletion(bool nonSingle, bool inRing);
  // Non-null entries of the ring list up to the first empty slot.
  std::vector<QvRing*> RingPointers() const;
  // Empties the ring list for a new ring search. The rings it held stay
  // alive (replacing those retired before), so ring pointers handed out by
  // GetSSSR survive a following GetAllRings and the other way round.
  void RetireRings();

  std::string name_;
  int numAtoms_ = 0;
  int numBonds_ = 0;
  int numSubs_ = 0;
  AtomList atoms_;
  BondList bonds_;
  RingList rings_;
  RingList retiredRings_;
  ResidueList residues_;
  ChainList chains_;
  int dimension_ = 0;
};

// ---- fragments and distances ----
// Deletes every fragment but the first one of the largest atom count.
void KeepLargestFragment(QvMol& mol);
// Bonds on a shortest path; 0 for null atoms, atoms of different molecules
// or fragments, or no path.
int ShortestPathLength(QvAtom* a, QvAtom* b);
// True when two atoms more than three bonds apart overlap by at least
// VDW_BUMP_RANGE of their van der Waals radii.
bool InnerCollisionCheck(QvMol& mol);
// True when some heavy atom of a is closer than COLLISION_DIST to some heavy
// atom of b.
bool OuterCollisionCheck(QvMol& a, QvMol& b);

// ---- summaries ----
// Whether the two molecules have the same GetFormula text (false for null).
bool SameFormula(QvMol& a, QvMol& b);
bool SameFormula(QvMol* a, QvMol* b);
// The PDB atom order that SortPDBAtoms applies: chain, residue number, then
// the rank of the atom name within its residue.
bool sortAtombyPDBOrder(const QvAtom* a, const QvAtom* b);

#endif
