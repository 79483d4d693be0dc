// XYZ format: an atom count, a title line and one "symbol x y z" line per atom.
#ifndef QV_FORMATS_QVXYZ_H
#define QV_FORMATS_QVXYZ_H

#include "formats/QvFormat.h"

class XYZFormat : public QvFormat {
 public:
  XYZFormat();

  // Appends the next molecule of the stream to `mol` (expected empty); atoms
  // read before a failure stay. Empty lines after the molecule are consumed
  // so that the next call starts at the following count line.
  bool ReadMolecule(QvMol& mol, std::istream& in) override;
  bool ReadAtomsOnly(QvMol& mol, std::istream& in) override;
  // False, with a warning, for an empty molecule.
  bool WriteMolecule(QvMol& mol, std::ostream& out) override;
  const char* Description() override;
};

extern XYZFormat theXYZFormat;

#endif
