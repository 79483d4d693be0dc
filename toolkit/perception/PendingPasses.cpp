// Minimal bodies of perception passes and predicates whose full versions live
// with their own subsystems. Each one marks its pass as run and leaves the
// molecule as it is (or answers with a neutral value); a function leaves this
// file when its full version is written.
#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"

// Minimal body until internal typing exists.
void QvMol::PerceiveInternalAtomBondTypes() { SetFlag(QV_MOL_INTERNAL_TYPES); }

// Minimal body until the coordinate pipeline exists.
void QvMol::HandlePDB() {}

// Minimal body until connectivity from coordinates exists.
void QvMol::PerceiveConnectivityFromXYZ() { SetFlag(QV_MOL_CONNECTIVITY); }

// Minimal body until hybridisation perception exists.
void QvMol::PerceiveHybridization() { SetFlag(QV_MOL_HYBRIDIZATION); }

// Minimal body until implicit-valence perception exists.
void QvMol::PerceiveImplicitValence() { SetFlag(QV_MOL_IMPLICIT_VALENCE); }

// Minimal body until the aromaticity typer exists.
void QvMol::PerceiveAromaticity() { SetFlag(QV_MOL_AROMATIC); }

// Minimal body until Kekule perception exists.
void QvMol::NewPerceiveKekuleBonds() { SetFlag(QV_MOL_KEKULE); }

// Minimal body until Kekulization exists.
void QvMol::Kekulize() {}

// Minimal body until chirality perception exists.
void QvMol::PerceiveChirality() { SetFlag(QV_MOL_CHIRALITY); }

// Minimal body until double-bond stereo perception exists.
void QvMol::PerceiveStereo() { SetFlag(QV_MOL_STEREO); }

// Minimal body until rotatable-bond perception exists.
void QvMol::PerceiveRotatableBond() { SetFlag(QV_MOL_ROTATABLE); }

// Minimal body until tautomeric-aromatic perception exists.
void QvMol::PerceiveTautomerARBond() { SetFlag(QV_MOL_TAUTOMER_AR); }

// Minimal body until donor/acceptor perception exists.
void QvMol::PerceiveHBDonorAcceptor() { SetFlag(QV_MOL_HB_DONOR_ACCEPTOR); }

// Minimal body until RECAP perception exists.
void QvMol::PerceiveRECAPBond(bool) { SetFlag(QV_MOL_RECAP); }

// Minimal body until the dimension test from coordinates exists.
void QvMol::SetDimensionFromXYZ() {}

// Minimal body until the hydrogen predicates exist.
bool QvAtom::IsPolarToHydrogen() { return false; }

// Minimal body until the hydrogen predicates exist.
bool QvAtom::IsApolarHydrogen() { return false; }

// Minimal body until the amide predicate exists.
bool QvBond::IsAmide() { return false; }

// Minimal body until the coordinate summaries exist.
bool QvMol::Has3D() { return false; }
