// The periodic table up to lawrencium, by symbol and by atomic number.
#include "formats/QvSmilesElements.h"

namespace {
// Indexed by atomic number, with slot 0 null so that kSymbols[6] is "C"; entries 1 to
// QV_SMILES_MAX_ELEMENT are all set.
const char* const kSymbols[QV_SMILES_MAX_ELEMENT + 1] = {
    nullptr, "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si",
    "P",     "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu",
    "Zn",    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru",
    "Rh",    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr",
    "Nd",    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",
    "Re",    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac",
    "Th",    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr"};
}  // namespace

const char* SmilesSymbol(int z) {
  return z >= 1 && z <= QV_SMILES_MAX_ELEMENT ? kSymbols[z] : nullptr;
}

int SmilesElementNumber(char first, char second) {
  for (int z = 1; z <= QV_SMILES_MAX_ELEMENT; ++z) {
    const char* s = kSymbols[z];
    // Comparing s[1] also matches the terminator: "C" with second '\0' is carbon, while "Cl" needs
    // second 'l'. The scan stops at the first match.
    if (s[0] == first && s[1] == second) return z;
  }
  return 0;
}
