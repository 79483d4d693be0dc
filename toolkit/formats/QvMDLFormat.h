// MDL molfile and SD format (V2000 connection tables): header, counts line,
// atom and bond blocks read into a molecule; property lines and SD data
// items kept as text and written back around "M  END". V3000 records are
// recognised and refused.
#ifndef QV_FORMATS_QVMDLFORMAT_H
#define QV_FORMATS_QVMDLFORMAT_H

#include <iosfwd>

#include "formats/QvFormat.h"

class QvMDLFormat : public QvFormat {
 public:
  QvMDLFormat();

  // Clears `mol` and reads the next record; a record that cannot be read is
  // skipped up to and including its "$$$$" line, so the next call reads the
  // following record.
  bool ReadMolecule(QvMol& mol, std::istream& in) override;
  // The same, with the bond lines read over without being used.
  bool ReadAtomsOnly(QvMol& mol, std::istream& in) override;
  // False for an empty molecule (with a warning) and for a molecule too
  // large for V2000 (after the header lines, with a notice).
  bool WriteMolecule(QvMol& mol, std::ostream& out) override;

  // Reads lines until the n-th line beginning with "$$$$" has been read (n of
  // 0 counts as 1) or the stream ends, adding 1 to `lines` per line; true
  // when the stream is still good.
  bool SkipMolecule(std::istream& in, int& lines, int n);
  // V3000 is not supported: both print a notice on standard output and
  // return false.
  bool ReadV3000Block(std::istream& in, QvMol& mol);
  bool WriteV3000(std::ostream& out, QvMol& mol);
};

extern QvMDLFormat theQvMDLFormat;

#endif
