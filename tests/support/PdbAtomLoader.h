// Test and benchmark helper: loads the ATOM and HETATM records of a PDB file
// into a QvMol as atoms with coordinates and residues (no bonds), so that
// connectivity perception can run on real structures before a PDB reader
// exists. A residue is opened whenever chain, residue number, name,
// insertion code or alternate location change; an alternate location "A"
// counts as blank, the way the toolkit stores it.
#ifndef QV_TESTS_SUPPORT_PDBATOMLOADER_H
#define QV_TESTS_SUPPORT_PDBATOMLOADER_H

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "core/QvMol.h"
#include "data/QvData.h"

namespace qvtest {

// Columns [from, from + width) of a line, shorter or empty past its end.
inline std::string PdbField(const std::string& line, std::size_t from, std::size_t width) {
  return from < line.size() ? line.substr(from, width) : std::string();
}

inline std::string TrimSpaces(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Element from columns 77-78, else from the first letters of the atom name.
inline int PdbElement(const std::string& line) {
  std::string sym = TrimSpaces(PdbField(line, 76, 2));
  if (sym.empty()) {
    for (char c : PdbField(line, 12, 4))
      if (std::isalpha(static_cast<unsigned char>(c))) {
        sym = std::string(1, c);
        break;
      }
  }
  return gElementalTable.GetAtomicNum(sym);
}

// Null when the file cannot be opened. Only the first model is read.
inline std::unique_ptr<QvMol> LoadPdbAtoms(const std::string& path) {
  std::ifstream in(path);
  if (!in) return nullptr;
  auto mol = std::make_unique<QvMol>();
  std::string line;
  std::string lastKey;
  QvResidue* res = nullptr;
  while (std::getline(in, line)) {
    if (line.rfind("ENDMDL", 0) == 0) break;
    if (line.rfind("ATOM", 0) != 0 && line.rfind("HETATM", 0) != 0) continue;
    if (line.size() < 54) continue;
    char alt = line[16] == 'A' ? ' ' : line[16];
    const std::string key = PdbField(line, 17, 10) + alt;  // name, chain, number, icode
    if (!res || key != lastKey) {
      res = mol->NewResidue();
      res->SetResName(TrimSpaces(PdbField(line, 17, 3)));
      res->SetResNum(std::atoi(PdbField(line, 22, 4).c_str()));
      res->SetAltLoc(alt);
      lastKey = key;
    }
    QvAtom* a = mol->NewAtom();
    a->SetAtomicNum(PdbElement(line));
    a->SetName(TrimSpaces(PdbField(line, 12, 4)));
    a->SetXYZ(std::atof(PdbField(line, 30, 8).c_str()), std::atof(PdbField(line, 38, 8).c_str()),
              std::atof(PdbField(line, 46, 8).c_str()));
    res->AddAtom(a);
  }
  return mol;
}

}  // namespace qvtest

#endif
