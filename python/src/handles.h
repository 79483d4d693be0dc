// Python-side owners and views. A molecule belongs to a shared pointer held
// by its Python object; atom, bond, residue and chain views hold the same
// pointer and their index, so a view keeps its molecule alive and never
// dangles: an index that no longer exists (after an edit) raises IndexError.
#ifndef QV_PYTHON_HANDLES_H
#define QV_PYTHON_HANDLES_H

#include <memory>
#include <string>

class QvMol;
class QvAtom;
class QvBond;
class QvResidue;
class QvChain;

namespace qvpy {

using MolPtr = std::shared_ptr<QvMol>;

// A new empty molecule whose deletion runs under the toolkit lock.
MolPtr NewMol();

// The bonds of a molecule read without them (XYZ) are perceived on the first
// question about them, but the aromaticity, ring and hydrogen passes do not
// ask for them first: they would answer as if the molecule had no bonds.
// Python asks for the bonds before any answer that depends on them, so the
// answers never depend on the order of the questions. Under the lock.
void EnsureBonds(QvMol& mol);

// quorvix.Molecule
struct PyMol {
  MolPtr mol;
};

// Views: 0-based positions in the molecule's lists (the toolkit's atom and
// bond indices are these plus 1). The accessors are called under the lock.
struct AtomView {
  MolPtr mol;
  int pos;
  QvAtom& Get() const;
};
struct BondView {
  MolPtr mol;
  int pos;
  QvBond& Get() const;
};
struct ResidueView {
  MolPtr mol;
  int pos;
  QvResidue& Get() const;
};
struct ChainView {
  MolPtr mol;
  int pos;
  QvChain& Get() const;
};

// A 0-based position from a Python index (negative counts from the end);
// IndexError when it lies outside [0, size).
int CheckedPosition(long index, int size, const char* what);

}  // namespace qvpy

#endif
