// Residue and chain assignment of the PDB reader. Atoms fill the chain
// opened after the start or the last TER record, whatever chain identifier
// the following lines carry; heavy atoms join the last residue or open a
// new one, and hydrogens listed away from their residue find it by a
// backward search through the chain.
#include "core/QvAtom.h"
#include "core/QvChain.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "formats/QvPDBDetail.h"

namespace qvpdb {

namespace {

// An alternate location "A" is stored, and compared, as a blank.
char StoredAltLoc(char altLoc) { return altLoc == 'A' ? ' ' : altLoc; }

bool Matches(const QvResidue& r, const AtomRecord& rec) {
  return r.GetResNum() == rec.resNum && r.GetAltLoc() == StoredAltLoc(rec.altLoc) &&
         r.GetICode() == rec.iCode && r.GetResName() == rec.resName;
}

QvResidue* NewResidueIn(QvMol& mol, QvChain* chain, const AtomRecord& rec) {
  QvResidue* r = mol.NewResidue();
  r->SetResNum(rec.resNum);
  r->SetResName(rec.resName);
  r->SetAltLoc(StoredAltLoc(rec.altLoc));
  r->SetICode(rec.iCode);
  chain->AddResidue(r);
  return r;
}

QvResidue* FindOrCreateResidue(QvMol& mol, const QvAtom* atom, const AtomRecord& rec,
                               char& chainMarker) {
  const auto& residues = mol.GetResidueList();
  if (!residues.empty()) {
    QvResidue* last = residues.back().get();
    if (last && last->GetChainID() == chainMarker && Matches(*last, rec)) return last;
  }
  const auto& chains = mol.GetChainList();
  for (auto c = chains.rbegin(); c != chains.rend(); ++c) {
    QvChain* chain = c->get();
    if (!chain || chain->GetChainID() != chainMarker) continue;
    if (atom->IsHydrogen()) {
      const auto& list = chain->GetResidues();
      for (auto r = list.rbegin(); r != list.rend(); ++r)
        if (*r && (*r)->GetChainID() == chainMarker && Matches(**r, rec)) return *r;
    }
    return NewResidueIn(mol, chain, rec);
  }
  if (chainMarker == '-') chainMarker = rec.chain;
  QvChain* chain = mol.NewChain();
  chain->SetChainID(chainMarker);
  return NewResidueIn(mol, chain, rec);
}

}  // namespace

void PlaceInResidue(QvMol& mol, QvAtom* atom, const AtomRecord& rec, char& chainMarker) {
  QvResidue* r = FindOrCreateResidue(mol, atom, rec, chainMarker);
  r->AddAtom(atom);
  r->SetHetAtom(atom, rec.hetero);
  r->SetResAtomName(atom, rec.name);
  r->SetSerNum(atom, rec.serial);
  r->SetOccupancy(atom, rec.occupancy);
  r->SetTempFactor(atom, rec.tempFactor);
}

}  // namespace qvpdb
