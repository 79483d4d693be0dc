// Functional-group predicates on atoms: free functions reading the molecule
// graph (atomic numbers, explicit neighbours, bond orders, hybridisation,
// implicit valence).
//
// Role codes: 0 no role, otherwise the character code of the role, such as
// 67 ('C') for a carbon centre and 78 ('N') for a nitrogen.
// Ligand masks: bit 1 oxygen, bit 2 sulphur, bit 4 nitrogen.
#ifndef QV_PERCEPTION_QVGROUPPREDICATES_H
#define QV_PERCEPTION_QVGROUPPREDICATES_H

class QvAtom;

// An sp3 oxygen (mask bit 1) or sp3 sulphur (mask bit 2) carrying exactly one
// hydrogen, explicit or implicit.
bool IsHydroxyl(QvAtom* atom, int mask);

// A symmetric end group: heavy valence 1, or at most one non-terminal
// neighbour with every terminal neighbour of one element and as many terminal
// neighbours as the implicit valence less one (methyl, CF3, ...). With
// element > 0 the terminal neighbours must have that atomic number (1 for
// hydrogen); -1 allows any element.
bool IsATx(QvAtom* atom, int element);

// An sp3 carbon all of whose neighbours are sp3 carbons with IsATx(.., 1).
bool IsTButyl(QvAtom* atom);

// 67 for the carbon of a C#N group (valence 2), 78 for its nitrogen
// (valence 1), else 0.
int IsCyano(QvAtom* atom);

#endif
