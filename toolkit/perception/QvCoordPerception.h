// Free functions and shared helpers of the coordinate pipeline: connectivity,
// putative hybridisation, functional groups, aromatic rings and bond orders
// of molecules read with coordinates but without (complete) bonds.
#ifndef QV_PERCEPTION_QVCOORDPERCEPTION_H
#define QV_PERCEPTION_QVCOORDPERCEPTION_H

#include <utility>

class QvAtom;
class QvBond;
class QvMol;

// Shortest distance two bonded atoms may have: the square root of 0.4 A.
constexpr double QV_MIN_BOND_DISTANCE = 0.6324555320336759;

// Connectivity by distance: a pair closer than this is never bonded, and a
// pair is bonded below r1 + r2 + QV_BOND_TOLERANCE (covalent radii).
constexpr double QV_MIN_PAIR_DISTANCE = 0.1;
constexpr double QV_BOND_TOLERANCE = 0.4;

// Bond-length margins below the reference length for a double and a triple
// bond, and the smaller margin for a flat double-bond candidate.
constexpr double QV_DB_MARGIN = 0.11;
constexpr double QV_TB_MARGIN = 0.25;
constexpr double QV_FLAT_DB_MARGIN = 0.055;

// Ring bits set by the coordinate pipeline: SSSR rings that are flat (0x4)
// or not (0x2); an all-rings ring found not aromatic also gets 0x2 and an
// aromatic one 0x8 (QV_RING_AROMATIC).
constexpr unsigned long QV_RING_NOT_PLANAR = 0x2;
constexpr unsigned long QV_RING_PLANAR = 0x4;
constexpr unsigned long QV_RING_NOT_AROMATIC = 0x2;

// True when both atoms exist and their distance d satisfies
// QV_MIN_BOND_DISTANCE <= d <= r(a) + r(b) + tolerance (covalent radii).
bool IsAcceptableBond(QvAtom* a, QvAtom* b, double tolerance);

// True when a neighbour of either end, other than the bond's other end, has
// a bond of order above 1. False for null or a bond without both ends.
bool HasConjugateBond(QvBond* bond);

// Types the atoms outside natural amino-acid residues (atom bit 0x4000 clear)
// from their coordinates, through a copy that runs the whole pipeline, and
// adds the bonds found to the molecule.
// Types every atom that no functional group or aromatic ring has fixed and
// whose type is empty or its element symbol, from the orders of its bonds
// (C.1/C.2/C.3, N.pl3 beside a multiple bond, P.3, S.2/S.3, the symbol for
// other elements), and marks it fixed.
void TypeUnfixedAtomsFromBondOrders(QvMol& mol);

void HandleHet(QvMol& mol);

// The pair stage of connectivity perception: adds a single bond between
// every pair of atoms closer than r1 + r2 + 0.4 and farther than 0.1 A,
// except pairs of two residues with different alternate-location codes, in
// the order of the plain loop over pairs (i < j, i then j ascending). A pair
// already bonded keeps its bond untouched. A cell list keeps it near linear.
void AddBondsByDistance(QvMol& mol);

// Whether the pair stage considers atoms a and b at all: false when both are
// in residues whose alternate-location codes differ.
bool SameAltLocGroup(const QvAtom* a, const QvAtom* b);

// Neighbour classes for ordering the heteroatoms around a group centre:
// 1 terminal O, 2 terminal S, 3 O with one heavy neighbour, 4 S with one
// heavy neighbour, 5 N with one heavy neighbour, 6 potential sp2 N, 7 other
// N with one heavy neighbour, 8 other O, 9 other S, 10 other N, 99 the rest.
// The first class that fits is taken, so 6 and 7 (both N with one heavy
// neighbour) are never given.
int NeighbourClass(const QvAtom* atom);

// Order of (neighbour, bond) entries: by NeighbourClass, then by bond
// length, shorter first. A strict weak order.
bool CompareAtoms(const std::pair<QvAtom*, QvBond*>& a, const std::pair<QvAtom*, QvBond*>& b);

// Holds molecule flag bits set for the lifetime of the object and then puts
// them back as they were, so a pass can read stored values (hybridisation,
// types) without starting the lazy perception it would otherwise trigger,
// and a bit that a caller set before stays set.
class QvHeldMolFlags {
 public:
  QvHeldMolFlags(QvMol& mol, unsigned long bits);
  ~QvHeldMolFlags();
  QvHeldMolFlags(const QvHeldMolFlags&) = delete;
  QvHeldMolFlags& operator=(const QvHeldMolFlags&) = delete;

 private:
  QvMol& mol_;
  unsigned long bits_;
  unsigned long wereSet_;
};

#endif
