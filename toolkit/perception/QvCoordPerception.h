// Free functions of the coordinate pipeline.
#ifndef QV_PERCEPTION_QVCOORDPERCEPTION_H
#define QV_PERCEPTION_QVCOORDPERCEPTION_H

class QvAtom;

// Shortest distance two bonded atoms may have: the square root of 0.4 A.
constexpr double QV_MIN_BOND_DISTANCE = 0.6324555320336759;

// True when both atoms exist and their distance d satisfies
// QV_MIN_BOND_DISTANCE <= d <= r(a) + r(b) + tolerance (covalent radii).
bool IsAcceptableBond(QvAtom* a, QvAtom* b, double tolerance);

#endif
