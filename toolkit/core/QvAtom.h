// QvAtom: one atom of a molecule, with its element, names, coordinates,
// charges, bond list and residue link, and the lazily perceived properties
// read through the owning molecule.
#ifndef QV_CORE_QVATOM_H
#define QV_CORE_QVATOM_H

#include <string>
#include <utility>
#include <vector>

#include "core/QvBase.h"
#include "core/QvVector.h"

class QvMol;
class QvBond;
class QvResidue;

// Atom flag bits.
constexpr unsigned long QV_ATOM_FIXED_TYPE = 0x1;     // type and hybridisation fixed by a group or ring
constexpr unsigned long QV_ATOM_RING = 0x2;           // in a ring
constexpr unsigned long QV_ATOM_AROMATIC = 0x4;       // aromatic
constexpr unsigned long QV_ATOM_CHIRAL = 0x8;         // tetrahedral stereo centre
constexpr unsigned long QV_ATOM_CLOCKWISE = 0x10;     // positive signed volume ("@@")
constexpr unsigned long QV_ATOM_ANTICLOCKWISE = 0x20; // negative signed volume ("@")
constexpr unsigned long QV_ATOM_CHIRAL_MASK = 0x38;
constexpr unsigned long QV_ATOM_STEREO = 0x40;        // end of a stereo double bond
constexpr unsigned long QV_ATOM_TRANS = 0x80;         // highest-ranked substituents trans
constexpr unsigned long QV_ATOM_CIS = 0x100;          // highest-ranked substituents cis
constexpr unsigned long QV_ATOM_STEREO_MASK = 0x1C0;
constexpr unsigned long QV_ATOM_NO_IMPLICIT_H = 0x200; // bracket atom written without hydrogens
constexpr unsigned long QV_ATOM_GROUP_TYPED = 0x400;  // type fixed by a functional group
constexpr unsigned long QV_ATOM_HBDONOR = 0x800;
constexpr unsigned long QV_ATOM_HBACCEPTOR = 0x1000;
constexpr unsigned long QV_ATOM_NATURAL_AA = 0x4000;  // in a natural amino-acid residue

class QvAtom : public QvBase {
 public:
  // Atomic number 0, every number 0, empty strings, origin coordinates, no
  // bonds, no residue, no owner, flags 0.
  QvAtom();
  // Copies every field (bond and residue pointers as pointers) and deep
  // copies of the data records; the molecule remaps pointers where needed.
  QvAtom(const QvAtom& src);
  QvAtom& operator=(const QvAtom& src);
  // Leaves the residue that lists the atom.
  ~QvAtom() override;

  // ---- stored fields ----
  QvMol* GetMol() const { return owner_; }
  void SetMol(QvMol* mol) { owner_ = mol; }
  int GetIdx() const { return idx_; }
  void SetIdx(int idx) { idx_ = idx; }
  int GetAtomicNum() const { return atomicNum_; }
  void SetAtomicNum(int n) { atomicNum_ = n; }
  bool IsHydrogen() const { return atomicNum_ == 1; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  void SetType(const std::string& type) { type_ = type; }
  void SetImpVal(int v) { impVal_ = v; }
  QvVector GetXYZ() const { return xyz_; }
  double GetX() const { return xyz_.x(); }
  double GetY() const { return xyz_.y(); }
  double GetZ() const { return xyz_.z(); }
  void SetXYZ(const QvVector& v) { xyz_ = v; }
  void SetXYZ(double x, double y, double z) { xyz_ = QvVector(x, y, z); }
  void SetHyb(int h) { hyb_ = h; }
  void SetPart(int p) { part_ = p; }
  void SetFormalCharge(short q) { formalCharge_ = q; }
  double GetPartialCharge() const { return partialCharge_; }
  void SetPartialCharge(double q) { partialCharge_ = q; }
  // Radical state: 0 none, 1..3 as spin multiplicity.
  int GetSpinMultiplicity() const { return spin_; }
  void SetSpinMultiplicity(int s) { spin_ = s; }
  int GetIsotope() const { return isotope_; }
  // Stores n; a hydrogen also becomes type "D" for n == 2 and "H" for n < 2.
  void SetIsotope(int n);
  QvResidue* GetResidue() const { return residue_; }
  void SetResidue(QvResidue* r) { residue_ = r; }
  // The residue's name, "" without a residue.
  std::string GetResName() const;
  int GetValence() const { return static_cast<int>(bonds_.size()); }
  const std::vector<QvBond*>& GetBondList() const { return bonds_; }

  // ---- lazily perceived values (skip perception without an owner) ----
  const std::string& GetType();
  int GetHyb();
  int GetImpVal();
  int GetPart();
  short GetFormalCharge();
  bool IsInRing();
  bool IsAromatic();
  bool IsChiral();
  bool IsStereo();
  void SetInRing() { SetFlag(QV_ATOM_RING); }
  void UnsetChiral() { UnsetFlag(QV_ATOM_CHIRAL_MASK); }
  void UnsetStereo() { UnsetFlag(QV_ATOM_STEREO_MASK); }

  // ---- element table lookups (by atomic number) ----
  std::string GetSymbol();
  double GetMass();
  double GetEleNeg();
  double GetCovRad();
  double GetVdwRad();
  int GetMaxBond();
  void SetTypeFromSymbol();
  void SetSp3Type();
  void SetSp2Type();
  void SetSp1Type();
  // Plain substring test of symbol + "," in list + ",".
  bool IsOneOf(const std::string& list);

  // ---- bond list (not owned) ----
  // Appends b when this atom is one of its ends and does not hold it yet.
  bool AddBond(QvBond* b);
  // Inserts b at 0-based position pos (clipped to the list) under the same
  // conditions as AddBond; keeps a neighbour order that follows a text.
  bool InsertBond(QvBond* b, int pos);
  bool RemoveBond(QvBond* b);
  void ClearBond() { bonds_.clear(); }
  // Rewrites the bond list through a mapping function (used when copying).
  template <class MapFn>
  void MapBonds(MapFn fn) {
    for (auto& b : bonds_) b = fn(b);
  }

  // ---- neighbours ----
  QvBond* GetNbrBond(int i) const;
  QvAtom* GetNbrAtom(int i) const;
  QvAtom* GetNbrHvyAtom(int i) const;
  // Positional walks of the bond list: Begin sets pos to the first entry,
  // Next advances it; both give null past the end.
  QvAtom* BeginNbrAtom(int& pos);
  QvAtom* NextNbrAtom(int& pos);
  QvBond* BeginNbrBond(int& pos);
  QvBond* NextNbrBond(int& pos);
  QvBond* GetBond(const QvAtom* other) const;
  bool IsConnected(const QvAtom* other) const { return GetBond(other) != nullptr; }
  int GetHvyVal() const;
  int ExpHydrogenCount(bool onlyNatural = false) const;
  int ImpHydrogenCount();
  int SumBO() const;
  int GetMaxBO() const;
  QvAtom* GetMaxWeightedNbr(const QvAtom* other) const;
  // Deletes the hydrogen neighbours through the owner; returns their number.
  int DeleteHydrogen(bool keepPolar);

  // ---- element and hybridisation tests ----
  bool IsSp3Carbon() { return atomicNum_ == 6 && GetHyb() == 3; }
  bool IsSp2Carbon() { return atomicNum_ == 6 && GetHyb() == 2; }
  bool IsSp3Nitrogen() { return atomicNum_ == 7 && GetHyb() == 3; }
  bool IsSp2Nitrogen() { return atomicNum_ == 7 && GetHyb() == 2; }
  bool IsSp1Nitrogen() { return atomicNum_ == 7 && GetHyb() == 1; }
  bool IsSp3Oxygen() { return atomicNum_ == 8 && GetHyb() == 3; }
  bool IsSp2Oxygen() { return atomicNum_ == 8 && GetHyb() == 2; }
  bool IsSp3Sulfur() { return atomicNum_ == 16 && GetHyb() == 3; }
  bool IsSp2Sulfur() { return atomicNum_ == 16 && GetHyb() == 2; }
  bool IsSp2Selenium() { return atomicNum_ == 34 && GetHyb() == 2; }
  bool IsTerOxygen() const { return atomicNum_ == 8 && GetValence() == 1; }
  bool IsTerSulfur() const { return atomicNum_ == 16 && GetValence() == 1; }
  bool IsTerNitrogen() const { return atomicNum_ == 7 && GetHvyVal() == 1; }
  bool IsPotentialSp2N() const {
    return atomicNum_ == 7 && GetHvyVal() == 1 && GetValence() < 3;
  }
  bool IsTerAtom() { return GetImpVal() == 1; }
  bool IsHalAtom() const {
    return atomicNum_ == 9 || atomicNum_ == 17 || atomicNum_ == 35 || atomicNum_ == 53;
  }
  bool IsMetal() const;

  // ---- chemistry of other subsystems (defined with their perception) ----
  bool IsPolarToHydrogen();
  bool IsApolarHydrogen();
  bool IsHBDonor();
  bool IsHBAcceptor();
  bool IsDornorH();
  bool IsAcceptorH();
  bool HasAlphaBetaUnsat(bool includePS);
  double AverageBondAngle();
  int AddHydrogen(bool polarOnly);
  // The direction a first new hydrogen would take, scaled to `length`; the
  // zero vector when the atom's geometry case is not covered.
  QvVector GetNewBondVector(double length);
  // Pi-electron count as (minimum, maximum).
  std::pair<int, int> GetPIelectron();
  bool IsInClosureBond();
  int MemberOfRingCount();
  bool IsInRingSize(int size);
  int CountRingBonds();
  bool MatchesSMARTS(const char* pattern);

 private:
  QvMol* owner_ = nullptr;
  int idx_ = 0;
  int atomicNum_ = 0;
  std::string name_;
  std::string type_;
  int impVal_ = 0;
  QvVector xyz_;
  int hyb_ = 0;
  int part_ = 0;
  short formalCharge_ = 0;
  double partialCharge_ = 0.0;
  std::vector<QvBond*> bonds_;
  QvResidue* residue_ = nullptr;
  int spin_ = 0;
  int isotope_ = 0;

  // Entry pos (0-based) of the bond list, null outside it.
  QvBond* BondAt(int pos) const;
};

#endif
