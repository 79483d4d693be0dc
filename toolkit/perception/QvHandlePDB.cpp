// The whole coordinate pipeline (HandlePDB): connectivity, putative
// hybridisation, functional groups, aromatic rings and bond orders, then
// types for the atoms no group or ring has typed; and HandleHet, which runs
// it on the hetero atoms of a structure through a copy.
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "perception/QvCoordPerception.h"

namespace {

QvAtom* OtherEnd(const QvBond* bond, const QvAtom* atom) {
  return bond->GetBeginAtom() == atom ? bond->GetEndAtom() : bond->GetBeginAtom();
}

bool NeighbourHasMultipleBond(const QvAtom* atom) {
  for (const QvBond* b : atom->GetBondList()) {
    const QvAtom* nbr = OtherEnd(b, atom);
    if (!nbr) continue;
    for (const QvBond* nb : nbr->GetBondList())
      if (nb->GetBO() > 1) return true;
  }
  return false;
}

// Type and hybridisation of an atom from the orders of its bonds.
void TypeFromBondOrders(QvAtom* a) {
  int doubles = 0;
  int triples = 0;
  for (const QvBond* b : a->GetBondList()) {
    if (b->GetBO() == 2) ++doubles;
    if (b->GetBO() == 3) ++triples;
  }
  const std::string symbol = a->GetSymbol();
  switch (a->GetAtomicNum()) {
    case 6:
    case 7:
    case 8:
      if (triples > 0 || doubles == 2) {
        a->SetType(symbol + ".1");
        a->SetHyb(1);
      } else if (doubles == 1) {
        a->SetType(symbol + ".2");
        a->SetHyb(2);
      } else if (a->GetAtomicNum() == 7 && NeighbourHasMultipleBond(a)) {
        // A nitrogen next to a multiple bond is planar (conjugated lone pair).
        a->SetType("N.pl3");
        a->SetHyb(2);
      } else {
        a->SetType(symbol + ".3");
        a->SetHyb(3);
      }
      break;
    case 15:
      a->SetType("P.3");
      a->SetHyb(doubles == 1 && a->GetValence() < 4 ? 2 : 3);
      break;
    case 16:
      a->SetType(doubles == 1 ? "S.2" : "S.3");
      a->SetHyb(doubles == 1 ? 2 : 3);
      break;
    default: a->SetType(symbol); break;
  }
}

}  // namespace

void QvMol::HandlePDB() {
  if (IsEmpty()) return;
  PerceiveConnectivityFromXYZ();
  PerceivePutativeHybFromXYZ();
  PerceiveFGroupFromXYZ();
  PerceiveAromaticityFromXYZ();
  PerceiveBondOrderFromXYZ();
  // Called from type perception, which owns the typing that follows.
  if (HasFlag(QV_MOL_INTERNAL_TYPES)) return;
  SetFlag(QV_MOL_INTERNAL_TYPES | QV_MOL_HYBRIDIZATION);
  if (!HasFlag(QV_MOL_BOND_ORDERS_XYZ)) PerceiveBondOrderFromXYZ();
  TypeUnfixedAtomsFromBondOrders(*this);
}

void TypeUnfixedAtomsFromBondOrders(QvMol& mol) {
  int pos = 0;
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos)) {
    if (a->HasFlag(QV_ATOM_FIXED_TYPE)) continue;
    const std::string& type = a->GetType();
    if (!type.empty() && type != a->GetSymbol()) continue;
    TypeFromBondOrders(a);
    a->SetFlag(QV_ATOM_FIXED_TYPE);
  }
}

void HandleHet(QvMol& mol) {
  QvMol copy;
  std::vector<QvAtom*> source;  // source[i] is the original of copy atom i + 1
  int pos = 0;
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos)) {
    if (a->HasFlag(QV_ATOM_NATURAL_AA)) continue;
    copy.AddAtom(*a);
    source.push_back(a);
  }
  if (source.empty()) return;
  copy.HandlePDB();
  copy.Kekulize();
  for (QvBond* b = copy.BeginBond(pos); b; b = copy.NextBond(pos)) {
    const int p = b->GetBeginAtomIdx();
    const int q = b->GetEndAtomIdx();
    if (p < 1 || q < 1 || p > static_cast<int>(source.size()) ||
        q > static_cast<int>(source.size()))
      continue;
    QvBond* mapped =
        mol.AddBond(source[p - 1]->GetIdx(), source[q - 1]->GetIdx(), b->GetBO(), b->GetFlag());
    if (mapped) mapped->SetType(b->GetType());
  }
  for (std::size_t i = 0; i < source.size(); ++i) {
    QvAtom* c = copy.GetAtom(static_cast<int>(i) + 1);
    QvAtom* s = source[i];
    s->SetType(c->GetType());
    s->SetImpVal(c->GetImpVal());
    s->SetHyb(c->GetHyb());
    s->SetFlag(c->GetFlag());
    // The copy shares the original's residue only as a pointer; it must not
    // touch that residue when it goes.
    c->SetResidue(nullptr);
  }
}
