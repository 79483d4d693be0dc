// The molecule's file entry points: the registry picks the format from the
// file name's extension and the format reads or writes the opened stream.
#include <fstream>
#include <string>

#include "core/QvError.h"
#include "core/QvMol.h"
#include "formats/QvFormat.h"

bool QvMol::ReadMolecule(const std::string& fileName, unsigned long options) {
  QvFormat* format = FormatFromExt(fileName);
  // The bits stay set on the format's one instance for later reads and writes.
  format->SetOption(options);
  std::ifstream in(fileName, std::ios::in | std::ios::binary);
  AssertOpenFile(in, fileName);
  return format->ReadMolecule(*this, in);
}

bool QvMol::WriteMolecule(const std::string& fileName) {
  QvFormat* format = FormatFromExt(fileName);
  std::ofstream out(fileName, std::ios::out | std::ios::trunc | std::ios::binary);
  AssertOpenFile(out, fileName);
  if (!format->WriteMolecule(*this, out)) return false;
  // A write that fails on the way (a full disk) is not a success.
  out.close();
  if (out.fail()) {
    gErrorLog.Throw("WriteMolecule", "Unable to write the FILE '" + fileName + "'", qvWarning);
    return false;
  }
  return true;
}
