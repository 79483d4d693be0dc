// XYZ coordinate files: reader and writer.
#include "formats/QvXYZ.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvError.h"
#include "core/QvIter.h"
#include "core/QvMol.h"
#include "core/QvUtil.h"
#include "data/QvData.h"

XYZFormat theXYZFormat;

namespace {
const char kWhite[] = " \t\r\n";

// The list is pre-sized for the announced atoms, but never by more than this
// many slots at once: a count line is not trusted with a large allocation
// before the atom lines that back it have been read.
constexpr int kMaxPresize = 1 << 16;

bool ReadWarning(const std::string& message) {
  gErrorLog.Throw("ReadMolecule", message, qvWarning);
  return false;
}

// The atom count from the start of the line, read like the "%d" conversion
// (leading white space, optional sign, digits, anything after ignored).
// Returns false when no integer is there or it does not fit an int.
bool ReadCount(const std::string& line, long& count) {
  const char* begin = line.c_str();
  char* end = nullptr;
  errno = 0;
  count = std::strtol(begin, &end, 10);
  return end != begin && errno != ERANGE && count >= INT_MIN && count <= INT_MAX;
}

// printf-style "%15.5f" without a fixed-size buffer: very large values
// print in full.
std::string Formatted(const char* fmt, double value) {
  const int n = std::snprintf(nullptr, 0, fmt, value);
  if (n <= 0) return std::string();
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(&text[0], text.size(), fmt, value);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// "%-3s%15.5f%15.5f%15.5f\n", except that a coordinate filling its whole
// field (1e7 A or more in magnitude) gets one blank before it, so that it
// never fuses with what precedes it and the line reads back.
std::string AtomLine(const std::string& symbol, double x, double y, double z) {
  std::string line = symbol;
  if (line.size() < 3) line.resize(3, ' ');
  for (double v : {x, y, z}) {
    const std::string field = Formatted("%15.5f", v);
    if (field.empty() || field[0] != ' ') line += ' ';
    line += field;
  }
  line += '\n';
  return line;
}
}  // namespace

XYZFormat::XYZFormat() {
  RegisterFormat("xyz", this);
}

bool XYZFormat::ReadMolecule(QvMol& mol, std::istream& in) {
  std::string line;
  if (!ReadBufferedLine(in, line)) {
    return ReadWarning("Problems reading an XYZ file: Cannot read the first line.");
  }
  long count = 0;
  // A negative count cannot size the atom list: refused like 0.
  if (!ReadCount(line, count) || count <= 0) {
    return ReadWarning(
        "Problems reading an XYZ file: The first line must contain the number of atoms.");
  }

  // The reader appends: slots already used by atoms of `mol` are kept.
  const int before = mol.GetNumAtom();
  const long presize = count < kMaxPresize ? count : kMaxPresize;
  mol.ResizeAtoms(before + static_cast<int>(presize));

  if (!ReadBufferedLine(in, line)) {
    return ReadWarning("Problems reading an XYZ file: Cannot read molecular title line.");
  }
  Trim(line, kWhite);
  mol.SetName(line);

  std::vector<std::string> fields;
  for (long i = 1; i <= count; ++i) {
    if (!ReadBufferedLine(in, line)) {
      return ReadWarning("Problems reading an XYZ file: Cannot read coordinate line.");
    }
    const int n = Tokenize(fields, line, kWhite);
    if (n != 4) {
      return ReadWarning("LINE: " + line + "\n" +
                         "should contain exactly 4 entries, separated by white space.\n" +
                         "However, there are " + std::to_string(n) + " items.\n");
    }
    QvAtom* atom = mol.NewAtom();
    atom->SetAtomicNum(gElementalTable.GetAtomicNum(fields[0].c_str(), nullptr));
    atom->SetXYZ(QvVector(std::atof(fields[1].c_str()), std::atof(fields[2].c_str()),
                          std::atof(fields[3].c_str())));
  }
  // Final size of the list (it may have grown past the pre-sized slots).
  mol.ResizeAtoms(mol.GetNumAtom());

  // Empty lines between molecules: the next call starts at a count line.
  while (in.good()) {
    const int c = in.peek();
    if (c != '\n' && c != '\r') break;
    if (!ReadBufferedLine(in, line)) break;
  }
  return true;
}

bool XYZFormat::ReadAtomsOnly(QvMol& mol, std::istream& in) {
  return ReadMolecule(mol, in);
}

bool XYZFormat::WriteMolecule(QvMol& mol, std::ostream& out) {
  if (mol.IsEmpty()) {
    gErrorLog.Throw("WriteMolecule", "Molecule is empty.", qvWarning);
    return false;
  }
  out << mol.GetNumAtom() << '\n';
  out << mol.GetName().substr(0, QV_NAME_WIDTH) << '\n';
  for (QvMolAtomIter atom(mol); atom; ++atom) {
    out << AtomLine(gElementalTable.GetSymbol(atom->GetAtomicNum()), atom->GetX(), atom->GetY(),
                    atom->GetZ());
  }
  return true;
}

const char* XYZFormat::Description() {
  return "XYZ cartesian coordinates format\n";
}
