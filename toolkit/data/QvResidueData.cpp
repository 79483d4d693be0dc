// Residue templates from resdata.txt (or RESDATA): parsing, lookups, and the
// bonds and types they give the atoms of residues read from coordinate files.
#include <iostream>

#include "core/QvAtom.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "core/QvUtil.h"
#include "data/QvData.h"
#include "data/QvDefaultTexts.h"
#include "perception/QvCoordPerception.h"

namespace {

const char kTokenDelims[] = " \t\r\n";
const char kDigits[] = "0123456789";
// Templates shared by every residue: the C-terminus and the metal ions.
const char kTerminus[] = "TER";
const char kMetals[] = "MTL";
// Extra distance allowed over the covalent radii for a template bond.
constexpr double kBondTolerance = 0.4;

template <class Record>
Record* Keep(std::map<std::string, std::unique_ptr<Record>>& map, const std::string& key) {
  // The first record of a key stays; null for a later one.
  auto inserted = map.emplace(key, nullptr);
  if (!inserted.second) return nullptr;
  inserted.first->second = std::make_unique<Record>();
  return inserted.first->second.get();
}

// A hydrogen's template name: digits stripped from both ends (HB2, 1HB: HB).
std::string TemplateName(const QvAtom& atom) {
  std::string name = atom.GetName();
  if (atom.GetAtomicNum() == 1) Trim(name, kDigits);
  return name;
}

}  // namespace

QvResidueData::QvResidueData() : QvGlobalData("resdata.txt", RESDATA) {}

// RES name code charge hp / ATOM name type hyb charge ring pcharge hb xpmf logP
// / BOND name1 name2 order type ring. ATOM and BOND lines belong to the last
// RES line; the first RES (ATOM, BOND) record of a key is the one kept.
void QvResidueData::ParseLine(const char* line) {
  if (IsSkippedLine(line)) return;
  std::vector<std::string> t;
  Tokenize(t, line, kTokenDelims);
  const size_t n = t.size();

  if (t[0] == "RES" && n == 5) {
    _curres = t[1];
    RES* rec = Keep(_residues, _curres);
    _lastres = rec;
    if (!rec) return;
    rec->code = t[2][0];
    TypeTrans(t[3], rec->charge);
    TypeTrans(t[4], rec->hpIndex);
    return;
  }
  if (t[0] == "ATOM" && n == 10) {
    ATM* rec = Keep(_atoms, _curres + " " + t[1]);
    _lastatm = rec;
    if (!rec) return;
    rec->type = t[2];
    TypeTrans(t[3], rec->hyb);
    TypeTrans(t[4], rec->formalCharge);
    TypeTrans(t[5], rec->ring);
    TypeTrans(t[6], rec->partialCharge);
    rec->hbChar = t[7];
    rec->xpmfType = t[8];
    TypeTrans(t[9], rec->logP);
    return;
  }
  if (t[0] == "BOND" && n == 6) {
    const bool ordered = t[1] < t[2];
    const std::string& first = ordered ? t[1] : t[2];
    const std::string& second = ordered ? t[2] : t[1];
    BND* rec = Keep(_bonds, _curres + " " + first + " " + second);
    _lastbnd = rec;
    if (!rec) return;
    rec->name1 = t[1];
    rec->name2 = t[2];
    TypeTrans(t[3], rec->order);
    rec->type = t[4];
    TypeTrans(t[5], rec->ring);
    return;
  }
  gErrorLog.Throw("ParseLine", std::string("Unable to parse resdata.txt, LINE:\n") + line, qvWarning);
}

const QvResidueData::RES* QvResidueData::FindRes(const std::string& name) {
  if (!_init) Init();
  auto it = _residues.find(name);
  return it == _residues.end() ? nullptr : it->second.get();
}

const QvResidueData::ATM* QvResidueData::FindAtom(const std::string& key) const {
  auto it = _atoms.find(key);
  return it == _atoms.end() ? nullptr : it->second.get();
}

const QvResidueData::BND* QvResidueData::FindBond(const std::string& key) const {
  auto it = _bonds.find(key);
  return it == _bonds.end() ? nullptr : it->second.get();
}

int QvResidueData::GetNumResidues() {
  if (!_init) Init();
  return static_cast<int>(_residues.size());
}

const QvResidueData::ATM* QvResidueData::LookupAtom(QvAtom& atom) {
  if (!_init) Init();
  const QvResidue* residue = atom.GetResidue();
  if (!residue) return nullptr;
  const std::string& name = atom.GetName();
  if (const ATM* rec = FindAtom(residue->GetResName() + " " + name)) return rec;
  if (const ATM* rec = FindAtom(std::string(kTerminus) + " " + name)) return rec;
  // A metal template is named by its element; an atom of another element
  // that happens to carry that name (a carbon "CA") is not a metal ion.
  const ATM* metal = FindAtom(std::string(kMetals) + " " + name);
  if (metal && EqualNoCase(metal->type, atom.GetSymbol())) return metal;
  return nullptr;
}

const QvResidueData::BND* QvResidueData::LookupBond(QvAtom* a, QvAtom* b) {
  if (!_init) Init();
  if (!IsAcceptableBond(a, b, kBondTolerance)) return nullptr;
  const QvResidue* residue = a->GetResidue();
  if (!residue || residue != b->GetResidue()) return nullptr;
  std::string nameA = TemplateName(*a);
  std::string nameB = TemplateName(*b);
  if (nameB < nameA) nameA.swap(nameB);
  const std::string pair = nameA + " " + nameB;
  if (const BND* rec = FindBond(residue->GetResName() + " " + pair)) return rec;
  return FindBond(std::string(kTerminus) + " " + pair);
}

const QvResidueData::RES* QvResidueData::LookRes(QvResidue& residue) {
  return FindRes(residue.GetResName());
}

char QvResidueData::OneLetter(const std::string& name) {
  if (name.size() != 3) return 'X';
  const RES* rec = FindRes(name);
  return rec ? rec->code : 'X';
}

double QvResidueData::HpIndex(const std::string& name) {
  const RES* rec = FindRes(name);
  return rec ? rec->hpIndex : 0.0;
}

std::string QvResidueData::HbCharacter(QvAtom& atom) {
  const ATM* rec = LookupAtom(atom);
  return rec ? rec->hbChar : std::string();
}

std::string QvResidueData::GetXPMFtype(QvAtom& atom) {
  const ATM* rec = LookupAtom(atom);
  return rec ? rec->xpmfType : std::string();
}

double QvResidueData::GetLogP(QvAtom& atom) {
  const ATM* rec = LookupAtom(atom);
  return rec ? rec->logP : 0.0;
}

bool QvResidueData::AssignBond(QvMol& mol) {
  if (!_init) Init();
  bool allFound = true;
  for (const auto& residue : mol.GetResidueList()) {
    if (!residue) continue;
    // The residue's list does not change while its bonds are made.
    const std::vector<QvAtom*>& atoms = residue->GetAtoms();
    for (size_t i = 0; i < atoms.size(); ++i) {
      QvAtom* a = atoms[i];
      if (!a) continue;
      for (size_t j = i + 1; j < atoms.size(); ++j) {
        const BND* rec = LookupBond(a, atoms[j]);
        if (!rec) continue;
        QvBond* bond = mol.AddBond(a->GetIdx(), atoms[j]->GetIdx(), rec->order, 0);
        if (!bond) continue;
        bond->SetType(rec->type);
        if (rec->ring > 0) bond->SetFlag(QV_BOND_RING);
        if (rec->ring == 2) bond->SetFlag(QV_BOND_AROMATIC);
      }
      if (!TypeAtom(mol, *a)) allFound = false;
    }
  }
  return allFound;
}

bool QvResidueData::TypeAtom(QvMol& mol, QvAtom& atom) {
  if (atom.GetAtomicNum() == 1) {
    atom.SetType("H");
    atom.SetHyb(3);
    return true;
  }
  if (atom.GetAtomicNum() == 8 && atom.GetValence() == 0) {
    // A lone oxygen is a water whatever its residue is called.
    atom.SetType("O.3");
    atom.SetHyb(3);
    return true;
  }
  const ATM* rec = LookupAtom(atom);
  if (!rec) {
    const QvResidue* residue = atom.GetResidue();
    std::clog << "ATOM " << (residue ? residue->GetSerNum(&atom) : 0) << " of MOL "
              << mol.GetName() << " with NAME: " << atom.GetName()
              << " not defined in resdata.txt" << std::endl;
    return false;
  }
  atom.SetType(rec->type);
  atom.SetHyb(rec->hyb);
  atom.SetFormalCharge(static_cast<short>(rec->formalCharge));
  atom.SetPartialCharge(rec->partialCharge);
  if (rec->ring > 0) atom.SetFlag(QV_ATOM_RING);
  if (rec->ring == 2) atom.SetFlag(QV_ATOM_AROMATIC);
  if (rec->hbChar == "D" || rec->hbChar == "DA") atom.SetFlag(QV_ATOM_HBDONOR);
  if (rec->hbChar == "A" || rec->hbChar == "DA") atom.SetFlag(QV_ATOM_HBACCEPTOR);
  return true;
}
