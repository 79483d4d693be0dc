// Kekule structures of aromatic ring systems: each connected system of
// in-ring aromatic bonds (order 5) gets alternating single and double bonds,
// recorded in the bonds' Kekule bits (QvMol::NewPerceiveKekuleBonds) and
// copied into the bond orders by QvMol::Kekulize.
#ifndef QV_PERCEPTION_KEKULIZE_H
#define QV_PERCEPTION_KEKULIZE_H

#include <vector>

class QvAtom;
class QvBond;

// Preference rank for giving an atom of a ring system a second pi electron
// (a lone pair): lower is preferred, 100 is never chosen.
int getorden(QvAtom* atom);

// After a ring system's double bonds are placed: when every system atom's
// element, charge and neighbours tell whether it needs a double bond, and the
// placement gives some atom a different number, the system's aromatic bonds
// (systemBonds, order 5 before the placement) get a placement that gives
// every atom what it needs, if one exists. True when the placement changed.
bool RepairKekuleValence(const std::vector<QvAtom*>& system,
                         const std::vector<QvBond*>& systemBonds);

#endif
