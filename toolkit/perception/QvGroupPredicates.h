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
class QvRing;

// Role codes.
constexpr int QV_ROLE_CARBON = 67;      // 'C': carbon centre
constexpr int QV_ROLE_NITROGEN = 78;    // 'N': nitrogen centre or ligand
constexpr int QV_ROLE_OXYGEN = 79;      // 'O': terminal oxygen ligand
constexpr int QV_ROLE_PHOSPHORUS = 80;  // 'P': phosphorus centre
constexpr int QV_ROLE_SULFUR = 83;      // 'S': sulphur centre, or sulphur ligand of C or P
constexpr int QV_ROLE_THIO = 84;        // 'T': terminal sulphur ligand of a sulphur centre

// Ligand mask bits.
constexpr int QV_LIGAND_O = 1;
constexpr int QV_LIGAND_S = 2;
constexpr int QV_LIGAND_N = 4;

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

// ---- centre-and-ligand groups ----
// Asked about the centre, each gives the centre's code when it has the
// group's number of ligands (of the kinds the mask allows); asked about a
// ligand whose first neighbour is such a centre, the ligand's code; else 0.
int IsCarboxylate(QvAtom* atom, int mask);  // C, 2 terminal O/S
int IsPhosphate(QvAtom* atom, int mask);    // P, 3 terminal O/S
int IsSulfonate(QvAtom* atom, int mask);    // S, 3 terminal O/S
int IsCarbonyl(QvAtom* atom, int mask);     // C, 1 =O, =S or (non-aromatic C) =N
int IsSulfine(QvAtom* atom, int mask);      // S (valence 3), 1 =O or terminal S
int IsSulfone(QvAtom* atom, int mask);      // S (valence 4), 2 =O, terminal S or N
int IsPhosphone(QvAtom* atom, int mask);    // P, 1 =O, terminal S or N
int IsNitro(QvAtom* atom);                  // N, 2 terminal O
int IsNitroOxide(QvAtom* atom);             // N, 1 terminal O
int IsNitroso(QvAtom* atom);                // N (valence 2), 1 =O

// ---- composite groups ----
bool IsEWG(QvAtom* atom);
bool IsAcyl(QvAtom* atom, int mask);
// 67 for a carbonyl carbon carrying a hydroxyl, else 0.
int IsCarboxyl(QvAtom* atom, int mask);
bool IsPiSystem(QvAtom* atom);
bool IsAzide(QvAtom* atom);
bool IsAliphaticNitrogen(QvAtom* atom);
bool IsNegativelyIonizable(QvAtom* atom);
bool IsPositivelyIonizable(QvAtom* atom);

// ---- neighbours ----
bool HasAdjacentAromatic(QvAtom* atom);
bool HasAdjacentPiSystem(QvAtom* atom);
bool HasAdjacentEWG(QvAtom* atom);
bool HasAdjacentAcyl(QvAtom* atom, int mask);
bool HasAdjacentHydroxyl(QvAtom* atom, int mask);
bool HasAdjacentPhosphone(QvAtom* atom, int mask);
bool HasAdjacentSulfine(QvAtom* atom, int mask);
bool HasAdjacentSulfone(QvAtom* atom, int mask);
// The number of halogen neighbours.
int HasAdjacentHalogen(QvAtom* atom);
// The first smallest ring (in ring order) holding the first neighbour (in
// bond order) that is in a ring; false, with ring null, when there is none.
bool HasAdjacentRing(QvAtom* atom, QvRing*& ring);

#endif
