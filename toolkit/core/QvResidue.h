// QvResidue: a group of a molecule's atoms with the per-atom record data of a
// coordinate file (serial, name in the residue, hetero flag, occupancy,
// temperature factor), and the natural amino-acid name test.
#ifndef QV_CORE_QVRESIDUE_H
#define QV_CORE_QVRESIDUE_H

#include <cstddef>
#include <string>
#include <vector>

#include "core/QvBase.h"

class QvMol;
class QvAtom;
class QvChain;

class QvResidue : public QvBase {
 public:
  QvResidue() = default;
  // Copies every field; the atom list is copied as pointers (the molecule
  // remaps them when it clones).
  QvResidue(const QvResidue& src) = default;
  QvResidue& operator=(const QvResidue& src) = default;
  // Clears the residue pointer of every listed atom that still points here;
  // deletes no atom.
  ~QvResidue() override;

  QvMol* GetMol() const { return owner_; }
  void SetMol(QvMol* mol) { owner_ = mol; }
  QvChain* GetChain() const { return chain_; }
  void SetChain(QvChain* chain) { chain_ = chain; }
  int GetIdx() const { return idx_; }
  void SetIdx(int idx) { idx_ = idx; }
  int GetResNum() const { return resNum_; }
  void SetResNum(int n) { resNum_ = n; }
  const std::string& GetResName() const { return name_; }
  void SetResName(const std::string& name) { name_ = name; }
  // The two one-character codes of the coordinate record (alternate location
  // and insertion code); both a space by default.
  char GetAltLoc() const { return altLoc_; }
  void SetAltLoc(char c) { altLoc_ = c; }
  char GetICode() const { return iCode_; }
  void SetICode(char c) { iCode_ = c; }
  const std::string& GetSecStruct() const { return secStruct_; }
  void SetSecStruct(const std::string& s) { secStruct_ = s; }
  // The chain's identifier, a space without a chain.
  char GetChainID() const;

  // ---- member atoms (not owned) ----
  // Appends a with default per-atom values and points a at this residue. An
  // atom already listed here is left as it is; an atom listed in another
  // residue leaves that one first, so an atom is never listed twice.
  void AddAtom(QvAtom* a);
  // Drops a and its per-atom values, keeping the lists parallel.
  void RemoveAtom(QvAtom* a);
  // Drops every listed atom for which doomed(atom) holds, in one pass over
  // the lists; a dropped atom that points here no longer does.
  template <class Pred>
  void RemoveAtomsIf(Pred doomed) {
    std::vector<char> drop(atoms_.size(), 0);
    for (std::size_t i = 0; i < atoms_.size(); ++i) drop[i] = atoms_[i] && doomed(atoms_[i]);
    EraseMarked(drop);
  }
  int GetNumAtoms() const { return static_cast<int>(atoms_.size()); }
  const std::vector<QvAtom*>& GetAtoms() const { return atoms_; }
  // Rewrites the atom list through a mapping function (used when copying).
  template <class MapFn>
  void MapAtoms(MapFn fn) {
    for (auto& a : atoms_) a = fn(a);
  }
  QvAtom* BeginAtom(int& pos);
  QvAtom* NextAtom(int& pos);
  // First atom whose own name (not the residue atom name) equals name.
  QvAtom* GetAtomOfName(const std::string& name) const;

  // ---- per-atom values; absent atoms read as neutral values ----
  void SetSerNum(const QvAtom* a, int n);
  int GetSerNum(const QvAtom* a) const;
  void SetResAtomName(const QvAtom* a, const std::string& name);
  std::string GetResAtomName(const QvAtom* a) const;
  void SetHetAtom(const QvAtom* a, bool het);
  bool IsHetAtom(const QvAtom* a) const;
  void SetOccupancy(const QvAtom* a, double occ);
  double GetOccupancy(const QvAtom* a) const;
  void SetTempFactor(const QvAtom* a, double b);
  double GetTempFactor(const QvAtom* a) const;

  // One-letter code of the residue name, 'X' when unknown.
  char OneLetter() const;
  bool IsNaturalAA() const { return OneLetter() != 'X'; }

  // Back to the default state; the data records are deleted.
  void Clear();

 private:
  // Position of a in the atom list, -1 when absent.
  int Find(const QvAtom* a) const;
  // Erases the entries whose mark is set from all per-atom lists.
  void EraseMarked(const std::vector<char>& drop);
  // Entry of a in one of the per-atom lists: stored only for a listed atom,
  // read as `absent` for any other.
  template <class V>
  void SetEntry(std::vector<V>& list, const QvAtom* a, const V& value) {
    const int i = Find(a);
    if (i >= 0) list[i] = value;
  }
  template <class V>
  V GetEntry(const std::vector<V>& list, const QvAtom* a, const V& absent) const {
    const int i = Find(a);
    return i >= 0 ? V(list[i]) : absent;
  }

  QvMol* owner_ = nullptr;
  QvChain* chain_ = nullptr;
  int idx_ = 0;
  int resNum_ = 0;
  std::string name_;
  std::vector<QvAtom*> atoms_;
  std::vector<bool> hetAtoms_;
  std::vector<int> serNums_;
  std::vector<std::string> atomNames_;
  char altLoc_ = ' ';
  char iCode_ = ' ';
  std::vector<double> occupancies_;
  std::vector<double> tempFactors_;
  std::string secStruct_;
};

// Exactly one of the twenty standard three-letter amino-acid names
// (case-sensitive).
bool IsNaturalAA(const std::string& name);

#endif
