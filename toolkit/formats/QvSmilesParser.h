// SMILES text to molecule: one left-to-right pass that creates atoms and
// bonds, then aromatic bonds kept only on cycles of aromatic atoms, cis/trans
// marks restated from the double bond's side and the neighbour lists of
// tetrahedral centres. Numbered external bonds ("&1") join or cap fragments.
#ifndef QV_FORMATS_QVSMILESPARSER_H
#define QV_FORMATS_QVSMILESPARSER_H

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/QvBase.h"

class QvMol;
class QvAtom;
class QvBond;

// Longest SMILES text the parser takes (the 1024-character line buffer less
// its terminator); a longer text is refused.
constexpr std::size_t QV_SMILES_MAX_TEXT = 1023;

class QvSmilesParser {
 public:
  // Clears mol and builds it from the SMILES text. False, with a warning
  // naming the fault and its position, for text that is no valid SMILES; mol
  // is then left empty. On success automatic formal charges are off.
  bool SmiToMol(QvMol& mol, const std::string& smiles);

  // The steps of a parse, each on the molecule being built; the parsing
  // steps return false on a syntax error.
  bool ParseSmiles(QvMol& mol);
  bool ParseSimple(QvMol& mol);
  bool ParseComplex(QvMol& mol);
  bool ParseRingBond(QvMol& mol);
  bool ParseExternalBond(QvMol& mol);
  void CapExternalBonds(QvMol& mol);
  void FindAromaticBonds(QvMol& mol);
  void FindOrphanAromaticAtoms(QvMol& mol);
  void FixCisTransBonds(QvMol& mol);
  void CorrectUpDownMarks(QvBond* bond, QvAtom* atom);

 private:
  // A ring-closure digit or an external-bond number seen once.
  struct OpenBond {
    int number = 0;
    int atom = 0;        // index of the atom that opened it
    int order = 1;
    unsigned long flags = 0;
    int position = 0;    // neighbour position of the closure at that atom
  };

  void Reset();
  // Records the reason of a syntax error (at the cursor) and returns false.
  bool Fail(const std::string& reason);
  char Peek(std::size_t offset = 0) const;
  bool IsDigitAt(std::size_t offset) const;
  // The number after "%" (two digits) or a single digit at the cursor; -1
  // when the digits are missing. Leaves the cursor on the last digit.
  int ReadBondNumber();
  // Bonds a new atom to the previous one, feeds the previous atom's chiral
  // list, resets order and flags and makes the atom the previous one.
  QvBond* BondNewAtom(QvMol& mol, QvAtom* atom);
  // Closes an open ring or external bond at the previous atom.
  bool CloseBond(QvMol& mol, const OpenBond& open, bool insertAtPosition);
  QvChiralData* ChiralOf(int atom);
  QvChiralData& MakeChiral(int atom);
  bool Marked(int atom) const;
  void SetMark(int atom, bool on);

  std::string text_;
  std::size_t cursor_ = 0;
  int bondFlags_ = 0;
  int bondOrder_ = 1;
  int prev_ = 0;
  std::vector<int> branches_;
  std::vector<OpenBond> rings_;
  std::vector<OpenBond> externals_;
  std::vector<int> dbCandidates_;
  // Atoms written in the organic subset as aromatic that still need a
  // double bond (by atom index).
  std::vector<char> needsDouble_;
  bool chiralPending_ = false;
  std::map<int, std::unique_ptr<QvChiralData>> chiral_;
  std::string error_;
  bool errorReported_ = false;
};

#endif
