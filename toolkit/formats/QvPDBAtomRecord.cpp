// ATOM and HETATM records: the fields of one line, the element symbol from
// the element columns or the atom name, the formal charge, and the atom.
#include <cctype>
#include <string>
#include <string_view>

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "data/QvData.h"
#include "formats/QvPDBDetail.h"
#include "formats/QvPDBFormat.h"

using qvpdb::Column;
using qvpdb::ColumnChar;

namespace {

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

// Columns 79-80. Files that carry line numbers or other text in columns
// 73-80 put digits here ("68"); only a digit followed by a sign, as the
// writer emits it ("2+", "1-"), is a charge. Anything else is 0.
short ChargeField(std::string_view line) {
  if (line.size() < 80) return 0;
  const char digit = line[78];
  const char sign = line[79];
  if (!IsDigit(digit) || (sign != '+' && sign != '-')) return 0;
  const short q = static_cast<short>(digit - '0');
  return sign == '-' ? static_cast<short>(-q) : q;
}

// The element symbol of the record, or false when the name cannot give one.
// `name` is the four-character name field (after any shift).
bool ElementSymbol(std::string_view line, bool hetero, const std::string& name,
                   std::string& symbol) {
  // Columns 77-78, right-aligned.
  const char e0 = line.size() >= 78 ? line[76] : ' ';
  const char e1 = line.size() >= 78 ? line[77] : ' ';
  if (IsLetter(e1)) {
    symbol = IsLetter(e0) ? std::string{e0, e1} : std::string(1, e1);
    return true;
  }
  const char n0 = name[0];
  if (!hetero) {
    if (IsDigit(n0)) {
      symbol.assign(1, IsDigit(name[1]) ? name[2] : name[1]);
    } else if (n0 == ' ') {
      symbol.assign(1, name[1]);
    } else if (n0 == 'H') {
      symbol = "H";
    } else {
      return false;
    }
    return true;
  }
  if (n0 == ' ' || IsDigit(n0)) {
    symbol.assign(1, name[1]);
  } else if (IsLetter(n0)) {
    symbol = name.substr(0, 2);
  } else {
    return false;
  }
  // Digits of a hetero name ("C1") are not part of the symbol.
  const std::size_t b = symbol.find_first_not_of("0123456789");
  symbol = b == std::string::npos ? std::string() : symbol.substr(b);
  const std::size_t e = symbol.find_last_not_of("0123456789");
  symbol.erase(e == std::string::npos ? 0 : e + 1);
  return true;
}

std::string Trimmed(const std::string& s) { return qvpdb::TrimmedFrom(s, 0); }

}  // namespace

bool ParseATOM(const std::string& line, QvMol& mol, char& chainMarker, bool& nameShift) {
  return qvpdb::ParseAtomRecord(line, mol, chainMarker, nameShift, nullptr);
}

bool qvpdb::ParseAtomRecord(const std::string& line, QvMol& mol, char& chainMarker,
                            bool& nameShift, ElementCache* elements) {
  if (line.size() < 54) return false;

  qvpdb::AtomRecord rec;
  rec.hetero = StartsWith(line, "HETATM");
  rec.serial = qvpdb::FieldInt(Column(line, 6, 5));  // cols 7-11
  std::string name(Column(line, 12, 4));             // cols 13-16
  rec.altLoc = line[16];                             // col 17
  std::string resName(Column(line, 17, 3));          // cols 18-20
  rec.chain = line[21];                              // col 22
  rec.resNum = qvpdb::FieldInt(Column(line, 22, 4));  // cols 23-26
  rec.iCode = line[26];                               // col 27
  const double x = qvpdb::FieldReal(Column(line, 30, 8));  // cols 31-38
  const double y = qvpdb::FieldReal(Column(line, 38, 8));  // cols 39-46
  const double z = qvpdb::FieldReal(Column(line, 46, 8));  // cols 47-54
  if (line.size() >= 56) rec.occupancy = qvpdb::FieldReal(Column(line, 54, 6));   // cols 55-60
  if (line.size() >= 62) rec.tempFactor = qvpdb::FieldReal(Column(line, 60, 6));  // cols 61-66

  // Lone pairs are not atoms.
  if (StartsWith(name, "LP")) return true;
  if (nameShift && name[3] == ' ') name = ' ' + name.substr(0, 3);

  if (resName == "   ") {
    resName = "Xaa";
  } else if ((resName == "HOH" || resName == "WAT") && theQvPDBFormat.HasOption(PDB_SKIP_WATER)) {
    return true;
  }
  rec.resName = Trimmed(resName);

  const short charge = ChargeField(line);
  std::string symbol;
  if (!ElementSymbol(line, rec.hetero, name, symbol)) {
    // Read the name shifted (or unshifted) the other way on the retry.
    nameShift = !nameShift;
    return false;
  }
  if (symbol == "H" && theQvPDBFormat.HasOption(PDB_SKIP_HYDROGEN)) return true;

  rec.name = Trimmed(name);
  QvAtom* atom = mol.NewAtom();
  atom->SetName(rec.name);
  atom->SetXYZ(QvVector(x, y, z));
  atom->SetAtomicNum(elements ? elements->AtomicNum(symbol)
                              : gElementalTable.GetAtomicNum(symbol));
  atom->SetType(symbol);
  atom->SetFormalCharge(charge);
  if (IsNaturalAA(rec.resName)) atom->SetFlag(QV_ATOM_NATURAL_AA);
  qvpdb::PlaceInResidue(mol, atom, rec, chainMarker);
  return true;
}
