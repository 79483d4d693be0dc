// Helpers of the PDB tests: atom record lines in the standard columns,
// reading text with the log captured, and format options restored after a
// test.
#ifndef QV_TESTS_FORMATS_PDBTESTTEXT_H
#define QV_TESTS_FORMATS_PDBTESTTEXT_H

#include <cstdio>
#include <sstream>
#include <string>

#include "core/QvMol.h"
#include "formats/QvPDBFormat.h"
#include "support/LogCapture.h"

namespace qvtest {

// One ATOM/HETATM line in the standard columns: name4 is the four-character
// name field as it stands in the file; element and charge are columns 77-78
// and 79-80 (omitted, the line ends at column 66).
struct PdbAtom {
  const char* record = "ATOM";
  int serial = 1;
  const char* name4 = " CA ";
  char altLoc = ' ';
  const char* resName = "GLY";
  char chain = 'A';
  int resNum = 1;
  char iCode = ' ';
  double x = 0, y = 0, z = 0;
  double occupancy = 1.0, tempFactor = 20.0;
  const char* element = nullptr;
  const char* charge = nullptr;
};

inline std::string PdbLine(const PdbAtom& a) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%-6s%5d %-4.4s%c%3s %c%4d%c   %8.3f%8.3f%8.3f%6.2f%6.2f",
                a.record, a.serial, a.name4, a.altLoc, a.resName, a.chain, a.resNum, a.iCode, a.x,
                a.y, a.z, a.occupancy, a.tempFactor);
  std::string line = buf;
  if (a.element || a.charge) {
    std::snprintf(buf, sizeof buf, "          %2s%-2s", a.element ? a.element : "",
                  a.charge ? a.charge : "");
    line += buf;
  }
  return line + "\n";
}

struct PdbRead {
  bool ok;
  std::string log;
};

// Which reader of the format a test calls.
enum class PdbReaderKind { kMolecule, kAtomsOnly, kHetatmLig };

inline PdbRead ReadPdbText(QvMol& mol, const std::string& text,
                           PdbReaderKind kind = PdbReaderKind::kMolecule) {
  std::istringstream in(text);
  LogCapture capture;
  bool ok = false;
  switch (kind) {
    case PdbReaderKind::kMolecule:
      ok = theQvPDBFormat.ReadMolecule(mol, in);
      break;
    case PdbReaderKind::kAtomsOnly:
      ok = theQvPDBFormat.ReadAtomsOnly(mol, in);
      break;
    case PdbReaderKind::kHetatmLig:
      ok = theQvPDBFormat.ReadHetatmLig(mol, in);
      break;
  }
  return {ok, capture.str()};
}

// Sets or clears option bits of the global format for one scope.
class PdbOptionScope {
 public:
  PdbOptionScope(unsigned long set, unsigned long unset) {
    for (unsigned long bit : {PDB_SKIP_WATER, PDB_SKIP_HYDROGEN, PDB_SKIP_METAL_CONECT})
      if (theQvPDBFormat.HasOption(bit)) saved_ |= bit;
    theQvPDBFormat.SetOption(set);
    theQvPDBFormat.UnsetOption(unset);
  }
  ~PdbOptionScope() {
    theQvPDBFormat.UnsetOption(PDB_SKIP_WATER | PDB_SKIP_HYDROGEN | PDB_SKIP_METAL_CONECT);
    theQvPDBFormat.SetOption(saved_);
  }
  PdbOptionScope(const PdbOptionScope&) = delete;
  PdbOptionScope& operator=(const PdbOptionScope&) = delete;

 private:
  unsigned long saved_ = 0;
};

}  // namespace qvtest

#endif
