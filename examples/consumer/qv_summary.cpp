// Reads the first molecule of a structure file (format by extension) and
// prints a summary: atoms, bonds, formula, molecular weight and the types of
// the first atoms.
#include <cstdio>
#include <iostream>

#include <quorvix/core/QvMol.h>
#include <quorvix/data/QvData.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qv_summary structure-file\n";
    return 2;
  }
  QvMol mol;
  if (!mol.ReadMolecule(argv[1], 0)) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::cout << "Quorvix " << QvLibraryVersion() << "\n"
            << "atoms: " << mol.GetNumAtom() << "\n"
            << "bonds: " << mol.GetNumBond() << "\n"
            << "formula: " << mol.GetFormula() << "\n";
  std::printf("weight: %.3f\n", mol.GetMW());
  for (int i = 1; i <= mol.GetNumAtom() && i <= 3; ++i)
    std::cout << "atom " << i << ": " << mol.GetAtom(i)->GetType() << "\n";
  return 0;
}
