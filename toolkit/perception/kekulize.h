// Kekule structures of aromatic ring systems: each connected system of
// in-ring aromatic bonds (order 5) gets alternating single and double bonds,
// recorded in the bonds' Kekule bits (QvMol::NewPerceiveKekuleBonds) and
// copied into the bond orders by QvMol::Kekulize.
#ifndef QV_PERCEPTION_KEKULIZE_H
#define QV_PERCEPTION_KEKULIZE_H

class QvAtom;

// Preference rank for giving an atom of a ring system a second pi electron
// (a lone pair): lower is preferred, 100 is never chosen.
int getorden(QvAtom* atom);

#endif
