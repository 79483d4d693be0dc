// Sybyl Mol2 writer: molecule, atom, bond and substructure sections, with the
// comment text a reader kept written back in its places.
#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "data/QvData.h"
#include "formats/QvMol2Format.h"
#include "formats/QvRecordText.h"

namespace {

// The text a type table gives for `type`; the type itself when the table
// has no row for it, so a line never loses a field.
std::string TranslatedType(QvTypeTable& table, const std::string& type) {
  std::string out;
  if (table.Translate(type, out) && !out.empty()) return out;
  return type;
}

// Sybyl bond type of a bond: its internal type translated; a bond whose
// type has no translation is written by its order.
std::string SybylBondType(QvBond& bond) {
  std::string out;
  if (gBondTypeTable.Translate(bond.GetType(), out) && !out.empty()) return out;
  switch (bond.GetBO()) {
    case 1:
      return "1";
    case 2:
      return "2";
    case 3:
      return "3";
    case 5:
      return "ar";
    default:
      return "un";
  }
}

const std::string* SubstType(const QvAtom& atom) {
  return GetPairValue(atom, "SUBST_TYPE");
}

std::string ResidueLabel(const QvResidue& r) {
  return r.GetResName() + std::to_string(r.GetResNum());
}

// A text field of the atom line; blanks inside or an empty text would split
// or drop a field when the line is read back, so they give way.
std::string Token(std::string text, const std::string& fallback) {
  // The reader splits fields at any white space (a vertical tab or a form
  // feed too), and a NUL would end the field as it is formatted: each of
  // them, and every other control character, becomes '_'.
  for (char& c : text)
    if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
      c = '_';
  return text.empty() ? fallback : text;
}

// "%10.4f"; a value that fills its 10 columns (or needs more) would fuse
// with the field before it, so it gets a blank of its own, with a warning
// naming the atom.
std::string Column(double value, const QvAtom& atom, const char* what) {
  const std::string text = FormatText("%10.4f", value);
  if (text[0] == ' ') return text;
  gErrorLog.Throw("WriteMolecule",
                  "Atom " + std::to_string(atom.GetIdx()) + ": " + what + " " + text +
                      " leaves no blank in its 10 columns; written after one",
                  qvWarning);
  return " " + text;
}

// The substructures in the order of their first atoms, numbered from 1:
// residues by label, every atom without a residue in one group "SUB".
using SubstructureList = std::vector<std::pair<std::string, QvAtom*>>;
SubstructureList Substructures(QvMol& mol) {
  SubstructureList list;
  std::set<std::string> seen;
  int pos = 0;
  for (QvAtom* atom = mol.BeginAtom(pos); atom; atom = mol.NextAtom(pos)) {
    const QvResidue* r = atom->GetResidue();
    std::string name = r ? ResidueLabel(*r) : "SUB";
    if (seen.insert(name).second) list.emplace_back(std::move(name), atom);
  }
  return list;
}

void WriteAtoms(QvMol& mol, const SubstructureList& substructures, std::ostream& out) {
  gAtomTypeTable.SetFromType("INT");
  gAtomTypeTable.SetToType("SYB");
  out << "@<TRIPOS>ATOM\n";
  std::map<std::string, int> substructureIds;
  for (const auto& entry : substructures)
    substructureIds.emplace(entry.first, static_cast<int>(substructureIds.size()) + 1);
  std::map<int, int> written;  // atoms of each element named so far
  int pos = 0;
  for (QvAtom* atom = mol.BeginAtom(pos); atom; atom = mol.NextAtom(pos)) {
    std::string name, substName;
    int substId = 0;
    if (const QvResidue* r = atom->GetResidue()) {
      name = r->GetResAtomName(atom);
      substName = ResidueLabel(*r);
      // The residue number is the id, except 0 and -1, which read as no
      // substructure at all: those take the substructure's own number.
      substId = r->GetResNum();
      if (substId == 0 || substId == -1) substId = substructureIds[substName];
    } else {
      name = atom->GetSymbol() + std::to_string(++written[atom->GetAtomicNum()]);
      substId = atom->GetPart();
      const std::string* subst = SubstType(*atom);
      substName = subst ? *subst : "SUB1";
    }
    const std::string type = Token(TranslatedType(gAtomTypeTable, atom->GetType()), "Du");
    name = Token(name, "X" + std::to_string(atom->GetIdx()));
    substName = Token(substName, "SUB1");
    out << FormatText("%7d %-6s  ", atom->GetIdx(), name.c_str()) +
               Column(atom->GetX(), *atom, "x") + Column(atom->GetY(), *atom, "y") +
               Column(atom->GetZ(), *atom, "z") +
               FormatText(" %-5s %5d %-8s", type.c_str(), substId, substName.c_str()) +
               Column(atom->GetPartialCharge(), *atom, "charge") + "\n";
  }
}

void WriteBonds(QvMol& mol, std::ostream& out) {
  gBondTypeTable.SetFromType("INT");
  gBondTypeTable.SetToType("SYB");
  out << "@<TRIPOS>BOND\n";
  int pos = 0;
  for (QvBond* bond = mol.BeginBond(pos); bond; bond = mol.NextBond(pos)) {
    out << FormatText("%6d%5d%5d %-2s\n", bond->GetIdx(), bond->GetBeginAtomIdx(),
                      bond->GetEndAtomIdx(), SybylBondType(*bond).c_str());
  }
}

// One line per substructure, at its first (root) atom: residues by name and
// number, every atom without a residue in one group "SUB".
void WriteSubstructures(const SubstructureList& substructures, std::ostream& out) {
  out << "@<TRIPOS>SUBSTRUCTURE\n";
  int count = 0;
  for (const auto& [name, atom] : substructures) {
    std::string type = "RESIDUE";
    if (!atom->GetResidue()) {
      const std::string* subst = SubstType(*atom);
      type = subst ? *subst : "GROUP";
    }
    out << FormatText("%6d %-8s%5d %-6s\n", ++count, name.c_str(), atom->GetIdx(), type.c_str());
  }
}

}  // namespace

bool QvMol2Format::WriteMolecule(QvMol& mol, std::ostream& out) {
  if (mol.IsEmpty()) {
    gErrorLog.Throw("WriteMolecule", "Molecule is empty.", qvWarning);
    return false;
  }
  const bool keep = HasOption(MOL2_KEEP_COMMENT);
  auto kept = [&](const char* key) { return keep ? GetPairValue(mol, key) : nullptr; };

  if (const std::string* pre = kept("#MOL2PRECOMMENT")) out << *pre;
  out << "@<TRIPOS>MOLECULE\n";
  if (mol.GetName().empty()) {
    gErrorLog.Throw("WriteMolecule", "NULL molecular name! **** by default.", qvWarning);
    out << "****\n";
  } else {
    out << mol.GetName().substr(0, QV_NAME_WIDTH) << '\n';
  }
  const int bonds = mol.GetNumBond();
  out << FormatText("%5d %5d %5d %5d %5d\n", mol.GetNumAtom(), bonds, mol.GetNumSubs(), 0, 0);
  if (const std::string* head = kept("#MOL2HEADCOMMENT"))
    out << *head;
  else
    out << "SMALL\nUSER_CHARGES\n\n\n";

  const SubstructureList substructures = Substructures(mol);
  WriteAtoms(mol, substructures, out);
  if (bonds > 0) WriteBonds(mol, out);

  // The kept trailing text already ends the molecule; a blank line after
  // it would come back as one more comment line on every round trip.
  if (const std::string* post = kept("#MOL2POSTCOMMENT")) {
    out << *post;
  } else {
    WriteSubstructures(substructures, out);
    out << '\n';
  }
  out.flush();
  return true;
}
