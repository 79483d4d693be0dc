// The distance test for a putative bond between two atoms.
#include "core/QvAtom.h"
#include "core/QvVector.h"
#include "perception/QvCoordPerception.h"

bool IsAcceptableBond(QvAtom* a, QvAtom* b, double tolerance) {
  if (!a || !b) return false;
  const double d = (a->GetXYZ() - b->GetXYZ()).Length();
  return d <= a->GetCovRad() + b->GetCovRad() + tolerance && d >= QV_MIN_BOND_DISTANCE;
}
