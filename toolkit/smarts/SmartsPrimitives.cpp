// SMARTS primitives against molecule atoms and bonds, and the logic of the
// expression trees over them.
#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "smarts/SmartsMatcher.h"

namespace {

// Logic nodes shared by atom and bond expressions; leaves and recursive
// nodes go to the given evaluator.
template <class LeafFn>
bool Evaluate(const QvSmartsExpr& e, LeafFn& leaf) {
  // And and or short-circuit, so in "a;b" the right side, possibly a costly recursive search, runs
  // only when the left holds. Both and-kinds evaluate alike; precedence lives only in the tree
  // shape.
  switch (e.kind) {
    case QV_SX_NOT:
      return !Evaluate(*e.left, leaf);
    case QV_SX_AND_HIGH:
    case QV_SX_AND_LOW:
      return Evaluate(*e.left, leaf) && Evaluate(*e.right, leaf);
    case QV_SX_OR:
      return Evaluate(*e.left, leaf) || Evaluate(*e.right, leaf);
    default:
      return leaf(e);
  }
}

// Ring membership: -1 any ring, 0 none, n through the given count.
template <class CountFn>
bool RingQuery(QvAtom& atom, int value, CountFn count) {
  // For example, R2 needs ring membership and exactly two rings, and r5 needs ring membership and
  // a ring of size 5.
  if (value < 0) return atom.IsInRing();
  if (value == 0) return !atom.IsInRing();
  return atom.IsInRing() && count(value);
}

}  // namespace

bool SmartsAtomPrimitive(int prim, int value, QvAtom& atom) {
  switch (prim) {
    case QV_AP_TRUE:
      return value != 0;
    case QV_AP_AROMATIC:
      return atom.IsAromatic() == (value != 0);
    case QV_AP_ELEMENT:
      return atom.GetAtomicNum() == value;
    case QV_AP_MASS:
      // Compared with the isotope (0 for natural abundance).
      return atom.GetIsotope() == value;
    case QV_AP_HCOUNT:
      return atom.ExpHydrogenCount() + atom.ImpHydrogenCount() == value;
    case QV_AP_IMPLICIT:
      return atom.ImpHydrogenCount() == value;
    case QV_AP_DEGREE:
      return atom.GetValence() == value;
    case QV_AP_CONNECT:
      return atom.GetImpVal() == value;
    case QV_AP_VALENCE:
      return atom.SumBO() == value;
    case QV_AP_RINGS:
      return RingQuery(atom, value, [&atom](int n) { return atom.MemberOfRingCount() == n; });
    case QV_AP_SIZE:
      return RingQuery(atom, value, [&atom](int n) { return atom.IsInRingSize(n); });
    case QV_AP_RINGCONNECT:
      if (value < 0) return atom.CountRingBonds() > 0;
      return atom.CountRingBonds() == value;
    case QV_AP_HYB:
      return atom.GetHyb() == value;
    case QV_AP_NEGATIVE:
      // The value stores the charge's magnitude, so "[O-2]" matches formal charge -2.
      return atom.GetFormalCharge() == -value;
    case QV_AP_POSITIVE:
      return atom.GetFormalCharge() == value;
    case QV_AP_CHIRAL:
      // Only the atom's stereo flags are read.
      if (value == 1) return atom.HasFlag(QV_ATOM_CLOCKWISE);
      if (value == 2) return atom.HasFlag(QV_ATOM_ANTICLOCKWISE);
      // Value 0 ("@?") matches a chiral atom carrying neither orientation flag.
      return atom.IsChiral() && !atom.HasFlag(QV_ATOM_CLOCKWISE | QV_ATOM_ANTICLOCKWISE);
    default:
      return false;
  }
}

bool SmartsBondPrimitive(int prim, QvBond& bond) {
  switch (prim) {
    case QV_BP_SINGLE:
      return bond.IsSingle();
    case QV_BP_DOUBLE:
      return bond.IsDouble();
    case QV_BP_TRIPLE:
      return bond.GetBO() == 3;
    case QV_BP_AROMATIC:
      return bond.IsAromatic();
    case QV_BP_ANY:
      return true;
    case QV_BP_RING:
      return bond.IsInRing();
    default:
      return false;
  }
}

bool SmartsMatchAtom(const QvSmartsExpr& expr, QvAtom& atom, QvRSCache& cache) {
  // Recursive nodes are cached by sub-pattern pointer. The first atom tested runs one search over
  // the whole molecule, marking every start atom, and later atoms in the same call only read that
  // bit vector.
  auto leaf = [&atom, &cache](const QvSmartsExpr& e) {
    if (e.kind == QV_SX_LEAF) return SmartsAtomPrimitive(e.prim, e.value, atom);
    // Recursive: one sub-search per sub-pattern and match call.
    QvMol* mol = atom.GetMol();
    // An atom without a molecule, or a recursive node without a sub-pattern, never matches.
    if (mol == nullptr || !e.sub) return false;
    const QvBitVec* bits = cache.Find(e.sub.get());
    if (bits == nullptr) {
      QvBitVec found(mol->GetNumAtom());
      QvSSMatch(*mol, *e.sub, cache).FindStartAtoms(found);
      bits = &cache.Add(e.sub.get(), std::move(found));
    }
    const int idx = atom.GetIdx();
    // An atom index outside the vector's size counts as no match rather than being tested.
    return idx >= 0 && idx < bits->Bits() && bits->Test(idx);
  };
  return Evaluate(expr, leaf);
}

bool SmartsMatchBond(const QvSmartsExpr& expr, QvBond& bond) {
  auto leaf = [&bond](const QvSmartsExpr& e) {
    // Bond trees hold only leaves and logic nodes, so anything else reaching the leaf evaluator
    // counts as false.
    return e.kind == QV_SX_LEAF && SmartsBondPrimitive(e.prim, bond);
  };
  return Evaluate(expr, leaf);
}
