// QvBond: a bond between two atoms of a molecule, with its order, internal
// type and flag word, and the lazily perceived bond properties.
#ifndef QV_CORE_QVBOND_H
#define QV_CORE_QVBOND_H

#include <string>

#include "core/QvBase.h"
#include "core/QvVector.h"

class QvMol;
class QvAtom;

// Bond flag bits.
constexpr unsigned long QV_BOND_ORDER_FIXED = 0x1;    // order settled (coordinates pipeline)
constexpr unsigned long QV_BOND_RING = 0x2;           // in a ring
constexpr unsigned long QV_BOND_AROMATIC = 0x4;       // aromatic
constexpr unsigned long QV_BOND_CLOSURE = 0x8;        // ring-closure bond
constexpr unsigned long QV_BOND_DOWN = 0x10;          // SMILES backslash mark
constexpr unsigned long QV_BOND_UP = 0x20;            // SMILES "/" mark
constexpr unsigned long QV_BOND_WEDGE = 0x40;
constexpr unsigned long QV_BOND_HASH = 0x80;
constexpr unsigned long QV_BOND_GROUP_ORDER = 0x100;  // order to be read from the group type
constexpr unsigned long QV_BOND_ROTOR = 0x200;        // rotatable
constexpr unsigned long QV_BOND_TAUTOMER_AR = 0x400;  // tautomeric aromatic
constexpr unsigned long QV_BOND_KSINGLE = 0x800;      // Kekule single
constexpr unsigned long QV_BOND_KDOUBLE = 0x1000;     // Kekule double
constexpr unsigned long QV_BOND_KTRIPLE = 0x2000;     // Kekule triple
constexpr unsigned long QV_BOND_KEKULE_MASK = 0x3800;
constexpr unsigned long QV_BOND_EXPLICIT = 0x10000;   // given explicitly (PDB CONECT)
constexpr unsigned long QV_BOND_RECAP = 0x100000;     // RECAP cleavage bond

class QvBond : public QvBase {
 public:
  // Order 0, no atoms, no owner, empty type, flags 0.
  QvBond() = default;
  // Copies every field (atom pointers as pointers) and deep copies of the
  // data records; the molecule remaps the ends where needed.
  QvBond(const QvBond& src) = default;
  QvBond& operator=(const QvBond& src) = default;
  ~QvBond() override = default;

  // Stores index, ends and order and ORs the flags into the flag word.
  void Set(int index, QvAtom* begin, QvAtom* end, int order, unsigned long flags);

  QvMol* GetMol() const { return owner_; }
  void SetMol(QvMol* mol) { owner_ = mol; }
  int GetIdx() const { return idx_; }
  void SetIdx(int idx) { idx_ = idx; }
  QvAtom* GetBeginAtom() const { return begin_; }
  QvAtom* GetEndAtom() const { return end_; }
  void SetBegin(QvAtom* a) { begin_ = a; }
  void SetEnd(QvAtom* a) { end_ = a; }
  // Index of an end, 0 when that end is missing.
  int GetBeginAtomIdx() const;
  int GetEndAtomIdx() const;
  int GetBO() const { return order_; }
  void SetBO(int order) { order_ = static_cast<short>(order); }

  // The other end; a foreign or null atom is reported and gives null (-1).
  QvAtom* GetNbrAtom(const QvAtom* a) const;
  int GetNbrAtomIdx(const QvAtom* a) const;
  double GetLength() const;
  QvVector GetCenter() const;

  // ---- lazily perceived values (skip perception without an owner) ----
  const std::string& GetType();
  void SetType(const std::string& type) { type_ = type; }
  bool IsSingle();
  bool IsDouble();
  bool IsTriple();
  bool IsAromatic();
  bool IsInRing();
  void SetInRing() { SetFlag(QV_BOND_RING); }
  bool IsKSingle();
  bool IsKDouble();
  bool IsKTriple();
  void SetKSingle() { SetKekule(QV_BOND_KSINGLE); }
  void SetKDouble() { SetKekule(QV_BOND_KDOUBLE); }
  void SetKTriple() { SetKekule(QV_BOND_KTRIPLE); }
  // "AR", "AM", "TB", "DB", "SB" or "DU", the first that applies.
  void SetTypeFromBO();

  // ---- properties of other subsystems (defined with their perception) ----
  bool IsAmide();
  bool IsEster();
  bool IsSulfoneAmide();
  bool IsRotatable();
  bool IsTautomerAR();
  bool IsClosure();
  bool IsRECAP(bool fullMode);
  double GetSTLength();
  bool IsLengthInSB();
  bool IsLengthInDB();
  bool IsLengthInTB();
  bool IsNearPlanar(double maxTorsion);

 private:
  void SetKekule(unsigned long bit) {
    UnsetFlag(QV_BOND_KEKULE_MASK);
    SetFlag(bit);
  }
  // Runs the pass when the owner exists and lacks the molecule bit.
  bool NeedsPerception(unsigned long molBit) const;

  QvMol* owner_ = nullptr;
  int idx_ = 0;
  QvAtom* begin_ = nullptr;
  QvAtom* end_ = nullptr;
  short order_ = 0;
  std::string type_;
};

#endif
