// Minimal bodies of perception passes and predicates whose full versions live
// with their own subsystems. Each one marks its pass as run and leaves the
// molecule as it is (or answers with a neutral value); a function leaves this
// file when its full version is written.
#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"

// Minimal body until the coordinate pipeline exists.
void QvMol::HandlePDB() {}

// Minimal body until connectivity from coordinates exists.
void QvMol::PerceiveConnectivityFromXYZ() { SetFlag(QV_MOL_CONNECTIVITY); }
