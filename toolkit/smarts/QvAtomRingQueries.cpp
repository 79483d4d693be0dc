// Ring queries of an atom over the molecule's smallest set of smallest rings,
// as the SMARTS ring primitives read them (R<n>, r<n>, x<n>).
#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvRing.h"

int QvAtom::MemberOfRingCount() {
  QvMol* mol = GetMol();
  if (mol == nullptr || !IsInRing()) return 0;
  int count = 0;
  for (QvRing* ring : mol->GetSSSR()) {
    if (ring != nullptr && ring->IsAtomInRing(this)) ++count;
  }
  return count;
}

bool QvAtom::IsInRingSize(int size) {
  QvMol* mol = GetMol();
  if (mol == nullptr || !IsInRing()) return false;
  for (QvRing* ring : mol->GetSSSR()) {
    if (ring != nullptr && ring->GetSize() == size && ring->IsAtomInRing(this)) return true;
  }
  return false;
}

int QvAtom::CountRingBonds() {
  int count = 0;
  for (QvBond* bond : GetBondList()) {
    if (bond != nullptr && bond->IsInRing()) ++count;
  }
  return count;
}
