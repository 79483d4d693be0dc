// Molecule flag bits held set for the length of a pass, then put back.
#include "core/QvMol.h"
#include "perception/QvCoordPerception.h"

QvHeldMolFlags::QvHeldMolFlags(QvMol& mol, unsigned long bits)
    : mol_(mol), bits_(bits), wereSet_(mol.GetFlag() & bits) {
  mol_.SetFlag(bits_);
}

QvHeldMolFlags::~QvHeldMolFlags() {
  mol_.UnsetFlag(bits_ & ~wereSet_);
}
