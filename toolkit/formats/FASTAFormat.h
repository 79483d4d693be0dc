// FASTA format: writes a molecule's residue sequence as one record; it cannot
// read.
#ifndef QV_FORMATS_FASTAFORMAT_H
#define QV_FORMATS_FASTAFORMAT_H

#include "formats/QvFormat.h"

class FASTAFormat : public QvFormat {
 public:
  FASTAFormat();

  // Prints "write only type" on standard output, reads nothing, false.
  bool ReadMolecule(QvMol& mol, std::istream& in) override;
  bool ReadAtomsOnly(QvMol& mol, std::istream& in) override;
  // Header line and one line of one-letter residue codes; false, with a
  // warning, for a molecule without atoms.
  bool WriteMolecule(QvMol& mol, std::ostream& out) override;
  const char* Description() override;
};

extern FASTAFormat theFASTAFormat;

#endif
