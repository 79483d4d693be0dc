// Test helpers for SMARTS: a compact text form of expression trees, so a test
// can state the tree it expects for a pattern in one line.
//
// Atom leaves: true1 arom0 elem6 mass13 H3 h1 D1 X1 v1 R-1 r5 x2 hyb1 neg1
// pos2 chiral2; bond leaves: single double triple arom any ring; nodes:
// not(e) and(l,r) or(l,r) andlo(l,r) rec{pattern}.
#ifndef QV_TESTS_SMARTS_SMARTSTESTUTIL_H
#define QV_TESTS_SMARTS_SMARTSTESTUTIL_H

#include <string>

#include "smarts/SmartsPattern.h"

namespace qvtest {

inline std::string AtomLeafText(const QvSmartsExpr& e) {
  static const char* const kNames[] = {"?", "true", "arom", "elem", "mass", "H",   "h",
                                       "D", "X",    "v",    "R",    "r",    "x",   "hyb",
                                       "neg", "pos", "chiral"};
  const bool known = e.prim >= 1 && e.prim <= QV_AP_CHIRAL;
  return std::string(known ? kNames[e.prim] : "?") + std::to_string(e.value);
}

inline std::string BondLeafText(const QvSmartsExpr& e) {
  static const char* const kNames[] = {"?", "single", "double", "triple", "arom", "any", "ring"};
  return (e.prim >= 1 && e.prim <= QV_BP_RING) ? kNames[e.prim] : "?";
}

std::string PatternText(const QvSmartsPat& pat);

inline std::string ExprText(const QvSmartsExpr& e, bool atom) {
  switch (e.kind) {
    case QV_SX_LEAF:
      return atom ? AtomLeafText(e) : BondLeafText(e);
    case QV_SX_RECURSIVE:
      return "rec{" + (e.sub ? PatternText(*e.sub) : std::string()) + "}";
    case QV_SX_NOT:
      return "not(" + ExprText(*e.left, atom) + ")";
    case QV_SX_AND_HIGH:
      return "and(" + ExprText(*e.left, atom) + "," + ExprText(*e.right, atom) + ")";
    case QV_SX_OR:
      return "or(" + ExprText(*e.left, atom) + "," + ExprText(*e.right, atom) + ")";
    case QV_SX_AND_LOW:
      return "andlo(" + ExprText(*e.left, atom) + "," + ExprText(*e.right, atom) + ")";
  }
  return "?";
}

// Atoms separated by spaces; bonds as "src-dst:expr".
inline std::string PatternText(const QvSmartsPat& pat) {
  std::string text;
  for (const auto& a : pat.atom) {
    if (!text.empty()) text += ' ';
    text += ExprText(*a.expr, true);
  }
  for (const auto& b : pat.bond) {
    text += ' ' + std::to_string(b.src) + '-' + std::to_string(b.dst) + ':' +
            ExprText(*b.expr, false);
  }
  return text;
}

}  // namespace qvtest

#endif
