// The element symbols a SMILES bracket atom may carry (atomic numbers 1 to
// 103), shared by the SMILES reader and writer so that every symbol the
// writer puts in a bracket is one the reader recognises.
#ifndef QV_FORMATS_QVSMILESELEMENTS_H
#define QV_FORMATS_QVSMILESELEMENTS_H

// Highest atomic number with a SMILES symbol.
constexpr int QV_SMILES_MAX_ELEMENT = 103;

// The symbol of atomic number z ("C", "Cl"), or null outside 1..103.
const char* SmilesSymbol(int z);

// Atomic number of a one- or two-letter symbol written with its first letter
// upper case (case-sensitive: "Co" is cobalt, "CO" is no symbol); 0 when the
// letters are no element symbol.
int SmilesElementNumber(char first, char second = '\0');

#endif
