// Molecule to SMILES: a depth-first spanning tree per connected component,
// the bonds left out of it written as ring-closure digits, branches in
// parentheses, bracket atoms where the organic subset does not suffice, and
// stereo marks from coordinates or from the marks a SMILES gave. The output
// follows the molecule's own atom and bond order; it is not canonical.
#ifndef QV_FORMATS_QVMOL2SMI_H
#define QV_FORMATS_QVMOL2SMI_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QvMol;
class QvAtom;
class QvBond;

// Most atoms a molecule may have to be written as SMILES.
constexpr int QV_SMILES_MAX_ATOMS = 1000;

// One atom of the spanning tree; owns its children.
class QvSmiNode {
 public:
  explicit QvSmiNode(QvAtom* atom, QvAtom* parent = nullptr) : atom_(atom), parent_(parent) {}
  QvSmiNode(const QvSmiNode&) = delete;
  QvSmiNode& operator=(const QvSmiNode&) = delete;

  QvAtom* GetAtom() const { return atom_; }
  QvAtom* GetParent() const { return parent_; }
  int Size() const { return static_cast<int>(children_.size()); }
  // The i-th child (0-based) and the bond to it; null outside 0..Size()-1.
  QvBond* GetNextBond(int i) const;
  QvSmiNode* GetNextNode(int i) const;
  // Appends a child reached through bond.
  void SetNextNode(std::unique_ptr<QvSmiNode> node, QvBond* bond);

 private:
  QvAtom* atom_;
  QvAtom* parent_;
  std::vector<std::pair<QvBond*, std::unique_ptr<QvSmiNode>>> children_;
};

// A ring-closure digit written at an atom: opened there (with the bond) or
// closed there (bond null); partner is the atom at the digit's other end.
struct QvClosureDigit {
  QvBond* bond = nullptr;
  int digit = 0;
  QvAtom* partner = nullptr;
};

class QvMol2Smi {
 public:
  void Init();
  // The SMILES of mol in text. False, with text emptied and the reason in
  // Problem(), when mol holds something a SMILES line cannot carry so that
  // it reads back: more than 1000 atoms, an element beyond 103, a charge or
  // hydrogen count beyond 9, an isotope beyond 99999, a ring-closure or
  // external-bond number beyond 99, an aromatic element without a lower-case
  // symbol, or a text longer than the reader's 1023 characters.
  bool CreateSmiString(QvMol& mol, std::string& text);
  const std::string& Problem() const { return problem_; }

  // Steps of the conversion.
  void BuildTree(QvSmiNode* node);
  void FindClosureBonds(QvMol& mol);
  void AssignCisTrans(QvSmiNode* node);
  void ToSmilesString(QvSmiNode* node, std::string& text);
  void GetSmilesElement(QvSmiNode* node, std::string& text);
  std::vector<QvClosureDigit> GetClosureDigits(QvAtom* atom);
  int GetUnusedIndex() const;
  // '/' or '\\', or '\0' for none.
  char GetCisTransBondSymbol(QvBond* bond, QvSmiNode* node) const;
  // Appends "@" or "@@" for a stereo centre; false when no mark applies.
  bool GetChiralStereo(QvSmiNode* node, std::string& text);

 private:
  struct OpenClosure {
    QvAtom* partner;  // the atom that will close the digit
    QvAtom* opener;
    int digit;
    int order;
  };

  bool Refuse(const std::string& reason);
  void StartTree(QvAtom* root, bool findClosures, std::string& text);
  // Hydrogen neighbours folded into the atom's bracket instead of being
  // written as atoms.
  int HiddenHydrogens(const QvAtom* atom) const;
  bool IsHiddenHydrogen(const QvAtom* atom, const QvBond* bond) const;
  // The neighbours of a centre in the order the SMILES lists them.
  std::vector<QvAtom*> WrittenOrder(QvSmiNode* node) const;

  QvMol* mol_ = nullptr;
  std::vector<int> visitOrder_;
  std::vector<char> visited_;    // by atom index
  std::vector<int> component_;   // component number by atom index
  int componentNumber_ = 0;
  std::vector<char> treeBonds_;  // by bond index
  std::vector<QvBond*> closureBonds_;
  std::vector<OpenClosure> openClosures_;
  // Closure digits of the atom being written, found before its symbol so
  // that its stereo mark can take the digits' partners into account.
  std::vector<QvClosureDigit> currentDigits_;
  std::string problem_;
};

#endif
