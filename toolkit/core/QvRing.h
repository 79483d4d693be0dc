// QvRing: one ring of a molecule, its atoms in ring order and its bond path
// (one bit per ring bond index).
#ifndef QV_CORE_QVRING_H
#define QV_CORE_QVRING_H

#include <ostream>
#include <vector>

#include "core/QvBase.h"
#include "core/QvBitVec.h"

class QvMol;
class QvAtom;
class QvBond;

// Ring flag bits.
constexpr unsigned long QV_RING_NONPLANAR = 0x2;
constexpr unsigned long QV_RING_PLANAR = 0x4;
constexpr unsigned long QV_RING_AROMATIC = 0x8;  // every ring bond found aromatic

class QvRing : public QvBase {
 public:
  QvRing() = default;
  // Copies molecule, atoms (as pointers), bond path, records and flags; the
  // molecule remaps the atoms when it clones.
  QvRing(const QvRing& src) = default;
  QvRing& operator=(const QvRing& src) = default;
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

  void SetBVPath(const QvBitVec& path) { bondPath_ = path; }
  const QvBitVec& GetBVPath() const { return bondPath_; }
  // Atom indices in ring order.
  std::vector<int> GetAtomPath() const;
  bool IsAtomInRing(const QvAtom* a) const;
  bool IsAtomInRing(int index) const;
  // Bit test in the bond path; false for null.
  bool IsBondInRing(const QvBond* b) const;
  QvAtom* BeginAtom(int& pos);
  QvAtom* NextAtom(int& pos);

  // ---- ring perception (defined with the ring-perception passes) ----
  QvBitVec GetAVPath() const;
  std::vector<int> GetBondPath() const;
  std::vector<QvBond*> GetBonds() const;
  void WriteRingAtoms(std::ostream& os) const;
  void WriteRingBonds(std::ostream& os) const;
  void UpdateBVPath();
  void SetAtomsFromBVPath(const QvBitVec& bonds);
  bool IsAromatic();
  bool IsNearPlanar();

 private:
  QvMol* mol_ = nullptr;
  std::vector<QvAtom*> atoms_;
  QvBitVec bondPath_;
};

#endif
