// The lazy entry point of internal typing: every molecule, whatever its
// source, gets its internal atom and bond types here.
#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "data/QvData.h"
#include "perception/QvCoordPerception.h"

void QvMol::PerceiveInternalAtomBondTypes() {
  if (HasFlag(QV_MOL_INTERNAL_TYPES)) return;
  SetFlag(QV_MOL_INTERNAL_TYPES);

  if (!HasFlag(QV_MOL_CONNECTIVITY)) {
    // Coordinates only: bonds, orders, groups and rings come from geometry.
    // The pipeline leaves the other atoms to its caller: they are typed from
    // their bond orders, as a hetero group read from a PDB file is, with the
    // hybridisation that typing sets. Bonds left untyped take the type of
    // their order.
    HandlePDB();
    SetFlag(QV_MOL_HYBRIDIZATION);
    TypeUnfixedAtomsFromBondOrders(*this);
    for (const auto& bond : bonds_) {
      if (bond && bond->GetType().empty()) bond->SetTypeFromBO();
    }
    return;
  }

  // Bonds and orders came from the file: element types first, the type of
  // each bond's order, then the specific types of the typer's rules.
  for (const auto& atom : atoms_) {
    if (atom) atom->SetTypeFromSymbol();
  }
  for (const auto& bond : bonds_) {
    if (bond) bond->SetTypeFromBO();
  }
  gIntTyper.AssignIntType(*this);
}
