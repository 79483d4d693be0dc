// Walk over a molecule's atoms in atom order, for the scoring and run steps.
#ifndef TARNU_MOL_ATOMS_H
#define TARNU_MOL_ATOMS_H

#include "core/QvAtom.h"
#include "core/QvIter.h"
#include "core/QvMol.h"

// Calls fn(QvAtom&) for every atom of mol in atom order.
template <class Fn>
void for_each_atom(QvMol& mol, Fn&& fn) {
  for (QvMolAtomIter it(mol); it; ++it) fn(*it);
}

#endif
