// SMILES format: one molecule per line, the SMILES followed by the name.
#ifndef QV_FORMATS_QVSMIFORMAT_H
#define QV_FORMATS_QVSMIFORMAT_H

#include <iosfwd>
#include <string>

#include "formats/QvFormat.h"

class QvMol;

class QvSMIFormat : public QvFormat {
 public:
  QvSMIFormat();

  // Clears mol and reads the next line: the first word is the SMILES, the
  // following words, joined by single blanks, the name ("****", with a
  // warning, when there is none). False at the end of the stream and for a
  // line that holds no valid SMILES (the stream then stays at the next line,
  // so a loop reads every good line of a file).
  bool ReadMolecule(QvMol& mol, std::istream& in) override;
  bool ReadAtomsOnly(QvMol& mol, std::istream& in) override;
  // One line: the SMILES, a tab and the first 50 characters of the name.
  // Refused with a warning (and nothing written) for an empty molecule, a
  // molecule of more than 1000 atoms, and a molecule whose SMILES could not
  // be read back (see QvMol2Smi::CreateSmiString).
  bool WriteMolecule(QvMol& mol, std::ostream& out) override;
  const char* Description() override;
};

extern QvSMIFormat theQvSMIFormat;

// The SMILES of mol (not canonical) in text; false, with text emptied, when
// it cannot be written so that it reads back.
bool WriteTheSmiles(QvMol& mol, std::string& text);

#endif
