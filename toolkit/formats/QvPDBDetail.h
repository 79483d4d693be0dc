// Internals of the PDB reader and writer: column slicing, number fields read
// like stream extraction, residue keys and the serial lookup of one read.
#ifndef QV_FORMATS_QVPDBDETAIL_H
#define QV_FORMATS_QVPDBDETAIL_H

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class QvAtom;
class QvMol;
class QvResidue;

namespace qvpdb {

// Characters trimmed from names and texts: blanks, tabs and line ends.
inline constexpr char kTrimSet[] = " \t\r\n";

// Columns [offset, offset + width) of a line (0-based), shortened or empty
// where the line ends.
inline std::string_view Column(std::string_view line, std::size_t offset, std::size_t width) {
  if (offset >= line.size()) return {};
  return line.substr(offset, width);
}
// The character at a 0-based position, or a blank past the end of the line.
inline char ColumnChar(std::string_view line, std::size_t pos) {
  return pos < line.size() ? line[pos] : ' ';
}
// The rest of the line from a position, trimmed of kTrimSet at both ends.
std::string TrimmedFrom(std::string_view line, std::size_t offset);
std::string TrimmedColumn(std::string_view line, std::size_t offset, std::size_t width);

// Number fields converted the way stream extraction in the classic locale
// converts them: leading white space skipped, conversion stops at the first
// character that cannot continue the number, no number gives 0 (and so does
// a number that stops inside its exponent, such as "1e"); an out-of-range
// value gives the largest value of its sign.
int FieldInt(std::string_view field);
double FieldReal(std::string_view field);

// "NAME C NUM": residue name, chain identifier and number, as the SSBOND
// records and the residues of a molecule both give them.
std::string ResidueKey(const std::string& name, char chain, int number);
std::string ResidueKey(const QvResidue& residue);
// Two residues that are alternate locations of one residue: same name,
// chain identifier, number and insertion code. Their atoms are never bonded
// to each other as a disulfide.
bool AreAlternates(const QvResidue& a, const QvResidue& b);

// Atoms by the serial number their residue holds, first atom first: the
// same answer as a search from the first atom, in constant time. The index
// is built when the first CONECT record needs it and then kept up to date,
// so files without CONECT records pay nothing for it.
class SerialIndex {
 public:
  // Registers an atom read after those already registered (once built).
  void Add(QvAtom* atom);
  // Builds the index over the molecule's atoms, unless it is built.
  void Build(const QvMol& mol);
  QvAtom* Find(int serial) const;

 private:
  bool built_ = false;
  std::unordered_map<int, QvAtom*> atoms_;
};

// Atomic numbers of the element symbols met in one read, so that the
// element table is searched once per symbol.
class ElementCache {
 public:
  int AtomicNum(const std::string& symbol);

 private:
  std::vector<std::pair<std::string, int>> known_;
};

// ParseATOM with the element lookup of one read (null: the table directly).
bool ParseAtomRecord(const std::string& line, QvMol& mol, char& chainMarker, bool& nameShift,
                     ElementCache* elements);

// ParseCONECT with its atom lookup: through the index when one is given,
// else by a search over the molecule's atoms.
bool ParseConect(const std::string& line, QvMol& mol, const SerialIndex* index);

// Puts a new atom into its residue (found or created) and chain as the
// reader's assignment rules say; `name` is the trimmed atom name.
struct AtomRecord {
  bool hetero = false;
  int serial = 0;
  std::string name;
  char altLoc = ' ';
  std::string resName;
  char chain = ' ';
  int resNum = 0;
  char iCode = ' ';
  double occupancy = 0.0;
  double tempFactor = 0.0;
};
void PlaceInResidue(QvMol& mol, QvAtom* atom, const AtomRecord& record, char& chainMarker);

}  // namespace qvpdb

#endif
