// Bonds and annotations of the PDB reader beyond single atoms: CONECT
// records, SSBOND disulfides, HELIX/SHEET ranges and peptide bonds.
#include <string>
#include <string_view>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBase.h"
#include "core/QvBond.h"
#include "core/QvChain.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "formats/QvPDBDetail.h"
#include "formats/QvPDBFormat.h"
#include "perception/QvCoordPerception.h"

using qvpdb::Column;
using qvpdb::ColumnChar;

namespace {

// The first atom that has a residue holding this serial number.
QvAtom* FindBySerial(QvMol& mol, int serial, const qvpdb::SerialIndex* index) {
  if (index) return index->Find(serial);
  int pos = 0;
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos)) {
    const QvResidue* r = a->GetResidue();
    if (r && r->GetSerNum(a) == serial) return a;
  }
  return nullptr;
}

bool ConectWarning(const char* message) {
  gErrorLog.Throw("ParseCONECT", message, qvWarning);
  return false;
}

// Residues of the molecule, in order, whose key is in the map and which
// have an atom named SG, with that atom.
std::vector<QvAtom*> RecordedSulfurs(QvMol& mol, const QvDisulfideMap& disulfides) {
  std::vector<QvAtom*> sulfurs;
  int pos = 0;
  for (QvResidue* r = mol.BeginResidue(pos); r; r = mol.NextResidue(pos)) {
    if (disulfides.count(qvpdb::ResidueKey(*r)) == 0) continue;
    if (QvAtom* sg = r->GetAtomOfName("SG")) sulfurs.push_back(sg);
  }
  return sulfurs;
}

}  // namespace

namespace qvpdb {

bool ParseConect(const std::string& text, QvMol& mol, const SerialIndex* index) {
  std::string_view line = Column(text, 0, 31);
  const std::size_t end = line.find_last_not_of(" \r\n");
  line = end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
  if (line.size() < 7) return false;

  QvAtom* first = FindBySerial(mol, FieldInt(Column(line, 6, 5)), index);  // cols 7-11
  if (!first) return ConectWarning("  Problems reading a CONECT record.\n");
  if (first->IsMetal() && theQvPDBFormat.HasOption(PDB_SKIP_METAL_CONECT)) return true;

  // Partners in cols 12-16, 17-21, 22-26, 27-31, each where the line goes on.
  for (std::size_t at = 11; at <= 26 && line.size() > at; at += 5) {
    QvAtom* partner = FindBySerial(mol, FieldInt(Column(line, at, 5)), index);
    if (!partner) return ConectWarning("Problems reading a CONECT record.\n");
    // Each bond is usually listed from both ends: only a new bond is made
    // and marked (the first listing already marked it).
    if (first->IsConnected(partner)) continue;
    if (QvBond* bond = mol.AddBond(first->GetIdx(), partner->GetIdx(), 1, 0)) {
      bond->SetFlag(QV_BOND_EXPLICIT);
      bond->SetType("SB");
    }
  }
  return true;
}

}  // namespace qvpdb

bool ParseCONECT(const std::string& line, QvMol& mol) {
  return qvpdb::ParseConect(line, mol, nullptr);
}

bool ParseSSBOND(const std::string& line, QvMol& /*mol*/, QvDisulfideMap& disulfides) {
  if (line.size() <= 34) {
    gErrorLog.Throw("ParseSSBOND", "  Problems reading a SSBOND record.\n", qvWarning);
    return false;
  }
  const std::string name1(Column(line, 11, 3));  // cols 12-14
  const std::string name2(Column(line, 25, 3));  // cols 26-28
  if (name1 != "CYS" || name2 != "CYS") return false;
  const std::string key1 =
      qvpdb::ResidueKey(name1, line[15], qvpdb::FieldInt(Column(line, 17, 4)));  // cols 16, 18-21
  const std::string key2 =
      qvpdb::ResidueKey(name2, line[29], qvpdb::FieldInt(Column(line, 31, 4)));  // cols 30, 32-35
  disulfides.emplace(key1, key2);
  disulfides.emplace(key2, key1);
  return true;
}

void MakeSSBOND(QvMol& mol, const QvDisulfideMap& disulfides) {
  if (disulfides.empty()) return;
  const std::vector<QvAtom*> sulfurs = RecordedSulfurs(mol, disulfides);
  for (std::size_t i = 0; i < sulfurs.size(); ++i) {
    for (std::size_t j = i + 1; j < sulfurs.size(); ++j) {
      // Alternate locations of one cysteine share its key but are no pair.
      if (qvpdb::AreAlternates(*sulfurs[i]->GetResidue(), *sulfurs[j]->GetResidue()) ||
          !IsAcceptableBond(sulfurs[i], sulfurs[j], 0.4))
        continue;
      const int before = mol.BondCount();
      QvBond* bond =
          mol.AddBond(sulfurs[i]->GetIdx(), sulfurs[j]->GetIdx(), 1, QV_BOND_DISULFIDE);
      // The reader settles the types: a new bond would otherwise stay untyped.
      if (bond && mol.BondCount() > before) bond->SetType("SB");
      break;
    }
  }
}

void SetHelixSheet(QvMol& mol, const QvPDBRanges& ranges, const std::string& code) {
  int pos = 0;
  for (QvChain* chain = mol.BeginChain(pos); chain; chain = mol.NextChain(pos)) {
    const auto it = ranges.find(chain->GetChainID());
    if (it == ranges.end()) continue;
    for (QvResidue* r : chain->GetResidues()) {
      if (!r) continue;
      for (const auto& range : it->second)
        if (range.first <= r->GetResNum() && r->GetResNum() <= range.second) r->SetSecStruct(code);
    }
  }
}

void ConnectResidues(QvMol& mol) {
  int pos = 0;
  for (QvChain* chain = mol.BeginChain(pos); chain; chain = mol.NextChain(pos)) {
    const std::vector<QvResidue*>& residues = chain->GetResidues();
    // The N atom of every residue, looked up once per chain.
    std::vector<QvAtom*> nitrogens(residues.size(), nullptr);
    for (std::size_t i = 0; i < residues.size(); ++i)
      if (residues[i]) nitrogens[i] = residues[i]->GetAtomOfName("N");
    for (std::size_t i = 0; i < residues.size(); ++i) {
      QvAtom* c = residues[i] ? residues[i]->GetAtomOfName("C") : nullptr;
      if (!c) continue;
      for (std::size_t j = i + 1; j < residues.size(); ++j) {
        QvAtom* n = nitrogens[j];
        if (!n || n == c || c->IsConnected(n) || !IsAcceptableBond(c, n, 0.4)) continue;
        if (QvBond* bond = mol.AddBond(c->GetIdx(), n->GetIdx(), 1, QV_BOND_PEPTIDE)) {
          bond->SetType("AM");
          break;
        }
      }
    }
  }
}

bool HasSameAltlocData(const QvAtom* a, const QvAtom* b) {
  static const std::string kNone;
  const std::string* va = a ? GetPairValue(*a, "ALTLOC") : nullptr;
  const std::string* vb = b ? GetPairValue(*b, "ALTLOC") : nullptr;
  return (va ? *va : kNone) == (vb ? *vb : kNone);
}
