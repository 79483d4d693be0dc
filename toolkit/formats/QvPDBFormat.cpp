// The PDB format instance and its three readers: the record dispatch over
// the lines of one model and the processing after them (disulfides,
// template and peptide bonds, hetero groups typed from coordinates).
#include "formats/QvPDBFormat.h"

#include <istream>
#include <string>
#include <string_view>

#include "core/QvAtom.h"
#include "core/QvBase.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "data/QvData.h"
#include "formats/QvPDBDetail.h"
#include "perception/QvCoordPerception.h"

QvPDBFormat theQvPDBFormat;

namespace {

using qvpdb::Column;

// Which records a reader takes and what it does after the lines.
enum class PdbReader { kMolecule, kAtomsOnly, kHetatmLig };

const char* FunctionName(PdbReader kind) {
  switch (kind) {
    case PdbReader::kMolecule:
      return "ReadMolecule";
    case PdbReader::kAtomsOnly:
      return "ReadAtomsOnly";
    case PdbReader::kHetatmLig:
      break;
  }
  return "ReadHetatmLig";
}

bool StartsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

void AttachPdbId(QvMol& mol, const std::string& id) {
  auto* record = new QvPairData("PDBID", id);
  AssertMemAlloc(record);
  mol.SetData(record);
}

// Molecule names from HEADER and COMPND records; only an unnamed molecule
// takes one, so the first applicable record wins.
void NameFromCompnd(QvMol& mol, const std::string& line) {
  if (line.size() >= 11) mol.SetName(qvpdb::TrimmedFrom(line, 10));
}

void NameFromHeader(QvMol& mol, const std::string& line, PdbReader kind) {
  if (kind == PdbReader::kMolecule) {
    // The ID code (cols 63-66) names the molecule when there is one.
    if (line.size() >= 64 && line[62] != ' ') {
      const std::string id = qvpdb::TrimmedColumn(line, 62, 4);
      mol.SetName(id);
      if (!id.empty()) AttachPdbId(mol, id);
    } else {
      mol.SetName(qvpdb::TrimmedFrom(line, 6));
    }
    return;
  }
  mol.SetName(qvpdb::TrimmedFrom(line, 6));
  if (line.size() < 64) return;
  const std::string id = qvpdb::TrimmedColumn(line, 62, 4);
  if (id.empty()) return;
  AttachPdbId(mol, id);
  if (kind == PdbReader::kHetatmLig) mol.SetName(id + "_ligand");
}

// HELIX: chain col 20, start cols 22-25, end cols 34-37. SHEET: chain col
// 22, start cols 23-26, end cols 34-37.
void AddRange(QvPDBRanges& ranges, const std::string& line, std::size_t chainPos,
              std::size_t startPos) {
  const char chain = qvpdb::ColumnChar(line, chainPos);
  ranges[chain].emplace_back(qvpdb::FieldInt(Column(line, startPos, 4)),
                             qvpdb::FieldInt(Column(line, 33, 4)));
}

// The state of one reader call.
struct ReadState {
  char chainMarker = '-';
  bool nameShift = false;
  bool sawAtom = false;
  bool sawHetatm = false;
  QvPDBRanges helices;
  QvPDBRanges sheets;
  QvDisulfideMap disulfides;
  qvpdb::SerialIndex serials;
  qvpdb::ElementCache elements;
};

void ReadAtomLine(QvMol& mol, const std::string& line, ReadState& st, PdbReader kind) {
  if (StartsWith(line, "ATOM")) st.sawAtom = true;
  if (StartsWith(line, "HETATM")) st.sawHetatm = true;
  const int before = mol.GetNumAtom();
  if (!qvpdb::ParseAtomRecord(line, mol, st.chainMarker, st.nameShift, &st.elements) &&
      !qvpdb::ParseAtomRecord(line, mol, st.chainMarker, st.nameShift, &st.elements)) {
    gErrorLog.Throw(FunctionName(kind), "Parse atom error in LINE\n" + line, qvWarning);
    return;
  }
  if (mol.GetNumAtom() > before) st.serials.Add(mol.GetAtom(mol.GetNumAtom()));
}

// One line of the model; false at the line that ends it.
bool DispatchLine(QvMol& mol, const std::string& line, ReadState& st, PdbReader kind) {
  const bool full = kind == PdbReader::kMolecule;
  const bool hetOnly = kind == PdbReader::kHetatmLig;
  if (StartsWith(line, "END")) return false;
  if (StartsWith(line, "ATOM")) {
    if (!hetOnly) ReadAtomLine(mol, line, st, kind);
  } else if (StartsWith(line, "HETATM")) {
    ReadAtomLine(mol, line, st, kind);
  } else if (StartsWith(line, "TER")) {
    st.chainMarker = '-';
  } else if (StartsWith(line, "CONECT")) {
    if (full) {
      st.serials.Build(mol);
      qvpdb::ParseConect(line, mol, &st.serials);
    }
  } else if (StartsWith(line, "COMPND")) {
    if (!full && mol.GetName().empty()) NameFromCompnd(mol, line);
  } else if (StartsWith(line, "HEADER")) {
    if (mol.GetName().empty()) NameFromHeader(mol, line, kind);
  } else if (StartsWith(line, "HELIX")) {
    if (full) AddRange(st.helices, line, 19, 21);
  } else if (StartsWith(line, "SHEET")) {
    if (full) AddRange(st.sheets, line, 21, 22);
  } else if (StartsWith(line, "SSBOND")) {
    if (!hetOnly) ParseSSBOND(line, mol, st.disulfides);
  }
  return true;
}

// Whether some atom belongs to a natural amino acid: such atoms are left
// out of the typing from coordinates, so the residue templates must type
// and bond them even when they came from HETATM records (peptide ligands).
bool HasNaturalAminoAcidAtom(const QvMol& mol) {
  int pos = 0;
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos))
    if (a->HasFlag(QV_ATOM_NATURAL_AA)) return true;
  return false;
}

void AfterTheLines(QvMol& mol, ReadState& st, PdbReader kind) {
  if (kind == PdbReader::kMolecule) {
    SetHelixSheet(mol, st.helices, "H");
    SetHelixSheet(mol, st.sheets, "S");
  }
  if (kind != PdbReader::kHetatmLig) MakeSSBOND(mol, st.disulfides);
  const bool templates = kind == PdbReader::kHetatmLig
                             ? HasNaturalAminoAcidAtom(mol)
                             : st.sawAtom || HasNaturalAminoAcidAtom(mol);
  if (templates) {
    // Atoms without a template are typed from their coordinates too.
    if (!gResidueData.AssignBond(mol) && !st.sawHetatm) st.sawHetatm = true;
  }
  if (kind != PdbReader::kHetatmLig || templates) ConnectResidues(mol);
  if (kind == PdbReader::kHetatmLig || st.sawHetatm) HandleHet(mol);
  mol.SortBonds(false);
  mol.SetFlag(QV_PDB_PERCEIVED_MASK);
  mol.ResizeAtoms(mol.GetNumAtom());
  mol.ResizeBonds(mol.BondCount());
}

// Blank lines after the model: the next call starts at the next record.
void SkipBlankLines(std::istream& in) {
  std::string line;
  while (in.good()) {
    const int c = in.peek();
    if (c != '\n' && c != '\r') break;
    if (!ReadBufferedLine(in, line)) break;
  }
}

bool ReadPdb(QvMol& mol, std::istream& in, PdbReader kind) {
  mol.Clear();
  ReadState st;
  std::string line;
  // A line of QV_LINE_BUFFER characters or more ends the reading there.
  while (ReadBufferedLine(in, line))
    if (!DispatchLine(mol, line, st, kind)) break;
  AfterTheLines(mol, st, kind);
  SkipBlankLines(in);
  return !mol.IsEmpty();
}

}  // namespace

QvPDBFormat::QvPDBFormat() {
  RegisterFormat("pdb", this);
  RegisterFormat("ent", this);
  SetOption(PDB_SKIP_WATER);
  SetOption(PDB_SKIP_METAL_CONECT);
}

bool QvPDBFormat::ReadMolecule(QvMol& mol, std::istream& in) {
  return ReadPdb(mol, in, PdbReader::kMolecule);
}

bool QvPDBFormat::ReadAtomsOnly(QvMol& mol, std::istream& in) {
  return ReadPdb(mol, in, PdbReader::kAtomsOnly);
}

bool QvPDBFormat::ReadHetatmLig(QvMol& mol, std::istream& in) {
  return ReadPdb(mol, in, PdbReader::kHetatmLig);
}
