// Sybyl Mol2 format: molecule, atom and bond sections read into a molecule,
// the text the reader does not interpret kept as comment data and written
// back, and the writer's atom, bond and substructure sections.
#ifndef QV_FORMATS_QVMOL2FORMAT_H
#define QV_FORMATS_QVMOL2FORMAT_H

#include "formats/QvFormat.h"

class QvMol2Format : public QvFormat {
 public:
  QvMol2Format();

  // Clears `mol` and reads the next molecule; the stream is left at the start
  // of the next molecule (its leading '#' comment or its section marker), so
  // a broken molecule is skipped and the next call reads the following one.
  bool ReadMolecule(QvMol& mol, std::istream& in) override;
  // The same without the bond section: no bonds, no Kekule structure.
  bool ReadAtomsOnly(QvMol& mol, std::istream& in) override;
  // False, with a warning, for an empty molecule.
  bool WriteMolecule(QvMol& mol, std::ostream& out) override;
  const char* Description() override;
};

extern QvMol2Format theQvMol2Format;

#endif
