// MDL molfile / SD writer: one V2000 record with the kept property text
// written back around "M  END", ended by "$$$$".
#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvUtil.h"
#include "data/QvData.h"
#include "formats/QvMDLFormat.h"
#include "formats/QvRecordText.h"

bool QvMDLFormat::WriteV3000(std::ostream&, QvMol&) {
  std::cout << "Write MDL V3000 Format...\n";
  return false;
}

namespace {

constexpr int kMaxV2000Count = 999;

// Atom-block charge code of a formal charge; 0 outside -3..+3.
int CodeOfCharge(int charge) {
  switch (charge) {
    case 3:
      return 1;
    case 2:
      return 2;
    case 1:
      return 3;
    case -1:
      return 5;
    case -2:
      return 6;
    case -3:
      return 7;
    default:
      return 0;
  }
}

// Atom-block stereo parity: 0 for an atom that is not a stereo centre, else
// 1 clockwise, 2 anticlockwise, 3 neither. `marked` is whether the atom was
// a stereo centre before chirality was perceived for writing: a centre a
// file marked (a nitrogen, a ring cis/trans centre) that the perception does
// not confirm is still written as a centre, of unknown sense.
int ParityOf(const QvAtom& atom, bool marked) {
  if (!atom.HasFlag(QV_ATOM_CHIRAL)) return marked ? 3 : 0;
  if (atom.HasFlag(QV_ATOM_CLOCKWISE)) return 1;
  if (atom.HasFlag(QV_ATOM_ANTICLOCKWISE)) return 2;
  return 3;
}

// A coordinate that "%10.4f" prints within its ten columns.
bool FitsColumns(double v) {
  return std::isfinite(v) && v > -9999.99995 && v < 99999.99995;
}

// Empty when every coordinate fits; otherwise names the first atom and
// coordinate that does not.
std::string CoordinateMisfit(QvMol& mol) {
  int pos = 0;
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos)) {
    const double xyz[3] = {a->GetX(), a->GetY(), a->GetZ()};
    for (int i = 0; i < 3; ++i) {
      if (FitsColumns(xyz[i])) continue;
      return "Atom " + std::to_string(a->GetIdx()) + ": " + "xyz"[i] + " coordinate " +
             FormatText("%.4f", xyz[i]);
    }
  }
  return std::string();
}

// MDL bond type: the internal type translated; with Kekule bonds asked for,
// a bond's Kekule mark wins. A type without a translation is written by its
// order (aromatic 4), so the line never holds a type 0 that no reader takes.
int MDLBondType(QvBond& bond, bool kekule) {
  if (kekule) {
    if (bond.IsKTriple()) return 3;
    if (bond.IsKDouble()) return 2;
    if (bond.IsKSingle()) return 1;
  }
  std::string text;
  gBondTypeTable.Translate(bond.GetType(), text);
  const int type = TextToInt(text);
  if (type != 0) return type;
  if (bond.GetBO() == 5) return 4;
  return bond.GetBO() >= 1 && bond.GetBO() <= 3 ? bond.GetBO() : 1;
}

// "M  CHG" lines for the molecule's charged atoms, eight to a line, in atom
// order.
std::string ChargeLines(QvMol& mol) {
  std::vector<std::pair<int, int>> charged;
  int pos = 0;
  for (QvAtom* atom = mol.BeginAtom(pos); atom; atom = mol.NextAtom(pos))
    if (atom->GetFormalCharge() != 0) charged.emplace_back(atom->GetIdx(), atom->GetFormalCharge());
  std::string lines;
  for (std::size_t i = 0; i < charged.size(); i += 8) {
    const std::size_t n = std::min<std::size_t>(8, charged.size() - i);
    lines += FormatText("M  CHG%3d", static_cast<int>(n));
    for (std::size_t k = i; k < i + n; ++k)
      lines += FormatText(" %3d %3d", charged[k].first, charged[k].second);
    lines += '\n';
  }
  return lines;
}

// Kept property text with its "M  CHG" lines replaced by lines for the
// charges the molecule holds now (they stand where the first one stood):
// the reader takes charges from those lines, so lines left from the file
// would undo a charge changed since, and contradict the atom block. Text
// without such lines is returned as it is.
std::string WithCurrentCharges(QvMol& mol, const std::string& kept) {
  if (kept.find("M  CHG") == std::string::npos) return kept;
  std::string text;
  bool placed = false;
  std::istringstream in(kept);
  for (std::string line; std::getline(in, line);) {
    if (StartsWith(line, "M  CHG")) {
      if (!placed) text += ChargeLines(mol);
      placed = true;
      continue;
    }
    text += line + '\n';
  }
  return text;
}

void WriteAtomBlock(QvMol& mol, std::ostream& out, const std::vector<bool>& marked) {
  mol.SetAutoFormalCharge(true);
  int pos = 0;
  for (QvAtom* atom = mol.BeginAtom(pos); atom; atom = mol.NextAtom(pos)) {
    const std::size_t idx = static_cast<std::size_t>(atom->GetIdx());
    // The mass-difference field has two columns.
    const int isotope =
        atom->GetIsotope() >= -9 && atom->GetIsotope() <= 99 ? atom->GetIsotope() : 0;
    out << FormatText("%10.4f%10.4f%10.4f %-3s%2d%3d%3d%3d%3d\n", atom->GetX(), atom->GetY(),
                      atom->GetZ(), atom->GetSymbol().c_str(), isotope,
                      CodeOfCharge(atom->GetFormalCharge()),
                      ParityOf(*atom, idx < marked.size() && marked[idx]), 0, 0);
  }
}

void WriteBondBlock(QvMol& mol, std::ostream& out, bool kekule) {
  gBondTypeTable.SetFromType("INT");
  gBondTypeTable.SetToType("MDL");
  int pos = 0;
  for (QvBond* bond = mol.BeginBond(pos); bond; bond = mol.NextBond(pos)) {
    out << FormatText("%3d%3d%3d%3d%3d%3d\n", bond->GetBeginAtomIdx(), bond->GetEndAtomIdx(),
                      MDLBondType(*bond, kekule), 0, 0, 0);
  }
}

}  // namespace

bool QvMDLFormat::WriteMolecule(QvMol& mol, std::ostream& out) {
  if (mol.IsEmpty()) {
    gErrorLog.Throw("WriteMolecule", "Molecule is empty.", qvWarning);
    return false;
  }
  // Checked before anything is written: a wider number would shift every
  // later column of its line.
  const std::string misfit = CoordinateMisfit(mol);
  if (!misfit.empty()) {
    gErrorLog.Throw("WriteMolecule",
                    misfit + " of " + mol.GetName() +
                        " does not fit the MDL atom block; the molecule is not written.",
                    qvWarning);
    return false;
  }
  out << (mol.GetName().empty() ? std::string("****") : mol.GetName().substr(0, QV_NAME_WIDTH))
      << '\n';
  char stamp[11];
  out << "   Quorvix" << GetTimeDate(stamp) << mol.GetDimension() << "D\n\n";

  const int atoms = mol.GetNumAtom();
  const int bonds = mol.GetNumBond();
  if (atoms > kMaxV2000Count || bonds > kMaxV2000Count) return WriteV3000(out, mol);

  // Stereo centres as the molecule holds them, before the perception that
  // counting them starts.
  std::vector<bool> marked(static_cast<std::size_t>(atoms) + 1, false);
  int pos = 0;
  for (QvAtom* atom = mol.BeginAtom(pos); atom; atom = mol.NextAtom(pos))
    if (atom->GetIdx() >= 0 && atom->GetIdx() <= atoms)
      marked[atom->GetIdx()] = atom->HasFlag(QV_ATOM_CHIRAL);
  out << FormatText("%3d%3d%3d%3d%3d%3d%3d%3d%3d%3d%3d V2000\n", atoms, bonds, 0, 0,
                    mol.GetNumChiralAtom(), 0, 0, 0, 0, 0, 999);
  WriteAtomBlock(mol, out, marked);
  WriteBondBlock(mol, out, HasOption(MDL_KEKULE_BONDS));

  const bool keep = HasOption(MDL_KEEP_PROPERTIES);
  const std::string* pre = keep ? GetPairValue(mol, "#PREMENDPROP") : nullptr;
  const std::string* post = keep ? GetPairValue(mol, "#POSTMENDPROP") : nullptr;
  const std::string* plain = keep ? GetPairValue(mol, "#MDLPROPERTY") : nullptr;
  if (pre || post || !plain) {
    if (pre) out << WithCurrentCharges(mol, *pre);
    out << "M  END\n";
    if (post) out << *post;
  } else {
    out << WithCurrentCharges(mol, *plain);  // the record it came from had no "M  END" line
  }
  out << "$$$$\n";
  out.flush();
  return true;
}
