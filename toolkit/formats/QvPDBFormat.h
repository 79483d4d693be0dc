// Protein Data Bank format: reader (atoms, residues, chains, CONECT, SSBOND,
// HELIX/SHEET, template and peptide bonds, typed hetero groups) and writer.
#ifndef QV_FORMATS_QVPDBFORMAT_H
#define QV_FORMATS_QVPDBFORMAT_H

#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "formats/QvFormat.h"

class QvAtom;
class QvMol;

// Bond flags set by the reader.
constexpr unsigned long QV_BOND_DISULFIDE = 0x4000;  // from an SSBOND record
constexpr unsigned long QV_BOND_PEPTIDE = 0x8000;    // C-N bond made between residues
// Atom flag set by the writer on both sulfur atoms of an SSBOND line.
constexpr unsigned long QV_ATOM_SSBOND = 0x2000;
// Molecule flags every PDB reader sets when it finishes: rings marked,
// aromaticity, hybridisation, internal types, bond orders, donors and
// acceptors, Kekule orders and formal charges count as settled.
constexpr unsigned long QV_PDB_PERCEIVED_MASK = 0x948286;

// Residue-number ranges of HELIX or SHEET records, by chain identifier.
using QvPDBRanges = std::map<char, std::vector<std::pair<int, int>>>;
// SSBOND residue keys ("CYS A 22"), each mapped to its partner's key.
using QvDisulfideMap = std::map<std::string, std::string>;

class QvPDBFormat : public QvFormat {
 public:
  QvPDBFormat();

  // Clear the molecule, read one model (up to a line beginning with "END")
  // and consume the blank lines after it; true when an atom was read.
  bool ReadMolecule(QvMol& mol, std::istream& in) override;
  // The same with fewer records: no CONECT, HELIX or SHEET; COMPND names.
  bool ReadAtomsOnly(QvMol& mol, std::istream& in) override;
  // Only the HETATM records, typed from their coordinates, as a ligand.
  bool ReadHetatmLig(QvMol& mol, std::istream& in) override;
  // False, with a warning, for an empty molecule or a value that no PDB
  // line can hold (a coordinate that is not a finite number).
  bool WriteMolecule(QvMol& mol, std::ostream& out) override;
};

extern QvPDBFormat theQvPDBFormat;

// ---- record parsers shared by the readers ----
// One ATOM or HETATM line into mol. True when the line was used or dropped
// by rule (lone pair, water, hydrogen); false when it cannot be used. A
// name that fails the element rules toggles nameShift, so a second call
// reads the name shifted (or unshifted) the other way.
bool ParseATOM(const std::string& line, QvMol& mol, char& chainMarker, bool& nameShift);
// Single bonds from a CONECT record (up to four partners).
bool ParseCONECT(const std::string& line, QvMol& mol);
// Records the two cysteines of an SSBOND line in the map, both ways.
bool ParseSSBOND(const std::string& line, QvMol& mol, QvDisulfideMap& disulfides);
// Bonds the SG atoms of recorded cysteines that are within bonding distance.
void MakeSSBOND(QvMol& mol, const QvDisulfideMap& disulfides);
// Sets the secondary-structure code of every residue inside a range of its
// chain.
void SetHelixSheet(QvMol& mol, const QvPDBRanges& ranges, const std::string& code);
// Peptide bonds: each residue's C to the N of the first later residue of
// its chain within bonding distance.
void ConnectResidues(QvMol& mol);
// Whether the "ALTLOC" pair data of the two atoms are equal (absent = "").
bool HasSameAltlocData(const QvAtom* a, const QvAtom* b);

// ---- writer parts ----
void WriteSEQRES(QvMol& mol, std::ostream& out);
void WriteSSBOND(QvMol& mol, std::ostream& out);

#endif
