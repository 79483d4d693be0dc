// Test helper: molecules made of named atoms in residues, as a coordinate
// file reader gives them (no bonds), for the residue-template tests.
#ifndef QV_TESTS_DATA_RESIDUEMOL_H
#define QV_TESTS_DATA_RESIDUEMOL_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/QvMol.h"
#include "data/QvData.h"
#include "support/MolBuilder.h"

namespace qvtest {

struct NamedAtom {
  std::string name;
  std::string element;
  double x = 0.0, y = 0.0, z = 0.0;
};

// Appends an atom to the residue; its serial number is its index.
inline QvAtom* AddNamedAtom(QvMol& mol, QvResidue& residue, const NamedAtom& spec) {
  QvAtom* atom = mol.NewAtom();
  atom->SetAtomicNum(AtomicNumberOf(spec.element));
  if (atom->GetAtomicNum() == 0) ADD_FAILURE() << "unknown element " << spec.element;
  atom->SetName(spec.name);
  atom->SetXYZ(spec.x, spec.y, spec.z);
  residue.AddAtom(atom);
  residue.SetResAtomName(atom, spec.name);
  residue.SetSerNum(atom, atom->GetIdx());
  return atom;
}

// Appends a residue holding the atoms in order.
inline QvResidue* AddNamedResidue(QvMol& mol, const std::string& resName, int resNum,
                                  const std::vector<NamedAtom>& atoms) {
  QvResidue* residue = mol.NewResidue();
  residue->SetResName(resName);
  residue->SetResNum(resNum);
  for (const NamedAtom& spec : atoms) AddNamedAtom(mol, *residue, spec);
  return residue;
}

// AssignBond as a coordinate reader runs it: afterwards the molecule is
// marked with what the reader settles (rings, aromaticity, hybridisation,
// internal types, bond orders, donors and acceptors, Kekule orders, formal
// charges), so queries read the template values instead of perceiving anew.
inline bool AssignAsReader(QvResidueData& table, QvMol& mol) {
  const bool found = table.AssignBond(mol);
  mol.SetFlag(0x948286);
  return found;
}

// The first atom of that name in the residue.
inline QvAtom* AtomNamed(const QvResidue& residue, const std::string& name) {
  QvAtom* atom = residue.GetAtomOfName(name);
  if (!atom) ADD_FAILURE() << "no atom " << name << " in " << residue.GetResName();
  return atom;
}

}  // namespace qvtest

#endif
