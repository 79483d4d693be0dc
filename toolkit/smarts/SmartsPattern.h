// Parsed SMARTS patterns: expression trees over atom and bond primitives, and
// the pattern that holds one expression per pattern atom and pattern bond.
#ifndef QV_SMARTS_SMARTSPATTERN_H
#define QV_SMARTS_SMARTSPATTERN_H

#include <memory>
#include <vector>

// Node kinds of an expression tree. Bond expressions never hold a recursive
// node.
enum QvSmartsExprKind {
  QV_SX_LEAF = 1,       // a primitive and its value
  QV_SX_RECURSIVE = 2,  // $(...): a whole sub-pattern
  QV_SX_NOT = 3,        // !: one operand (left)
  QV_SX_AND_HIGH = 4,   // & or juxtaposition
  QV_SX_OR = 5,         // ,
  QV_SX_AND_LOW = 6     // ;
};

// Atom primitives; the comment gives what the leaf's value means.
enum QvSmartsAtomPrimitive {
  QV_AP_TRUE = 1,         // *: non-zero
  QV_AP_AROMATIC = 2,     // a / A: 1 aromatic, 0 aliphatic
  QV_AP_ELEMENT = 3,      // symbol or #n: atomic number
  QV_AP_MASS = 4,         // leading number: mass number
  QV_AP_HCOUNT = 5,       // H: total hydrogen count
  QV_AP_IMPLICIT = 6,     // h: implicit hydrogen count
  QV_AP_DEGREE = 7,       // D: explicit neighbours
  QV_AP_CONNECT = 8,      // X: neighbours including implicit hydrogens
  QV_AP_VALENCE = 9,      // v: sum of bond orders
  QV_AP_RINGS = 10,       // R: -1 any ring, 0 none, n member of n rings
  QV_AP_SIZE = 11,        // r: -1 any ring, n in a ring of n atoms
  QV_AP_RINGCONNECT = 12, // x: -1 some ring bond, n ring bonds
  QV_AP_HYB = 13,         // ^: hybridisation
  QV_AP_NEGATIVE = 14,    // -: minus the formal charge
  QV_AP_POSITIVE = 15,    // +: formal charge
  QV_AP_CHIRAL = 16       // @ 2, @@ 1, @? 0
};

// Bond primitives (the leaf's value is unused and 0).
enum QvSmartsBondPrimitive {
  QV_BP_SINGLE = 1,    // - / \ .
  QV_BP_DOUBLE = 2,    // =
  QV_BP_TRIPLE = 3,    // #
  QV_BP_AROMATIC = 4,  // :
  QV_BP_ANY = 5,       // ~
  QV_BP_RING = 6       // @
};

struct QvSmartsPat;

struct QvSmartsExpr {
  QvSmartsExprKind kind = QV_SX_LEAF;
  int prim = 0;   // leaf: an atom or bond primitive
  int value = 0;  // leaf: its value
  std::unique_ptr<QvSmartsExpr> left;   // not: the operand; binary: left
  std::unique_ptr<QvSmartsExpr> right;  // binary: right
  std::unique_ptr<QvSmartsPat> sub;     // recursive: the owned sub-pattern

  QvSmartsExpr();
  ~QvSmartsExpr();
  QvSmartsExpr(const QvSmartsExpr&) = delete;
  QvSmartsExpr& operator=(const QvSmartsExpr&) = delete;
};

using QvSmartsExprPtr = std::unique_ptr<QvSmartsExpr>;

struct QvSmartsAtomSpec {
  QvSmartsExprPtr expr;
  int part = 0;    // component: 0, or 1, 2, ... for parenthesised components
  int chiral = 0;  // 0 none, 1 "@@", 2 "@"
  int mapIdx = 0;  // ":n" inside brackets, 0 when absent
};

struct QvSmartsBondSpec {
  QvSmartsExprPtr expr;
  int src = 0;        // pattern-atom index (0-based)
  int dst = 0;
  bool grow = false;  // reaches a new atom (false for a ring closure)
};

struct QvSmartsPat {
  bool chiral = false;  // some atom carries a chirality value other than 0
  std::vector<QvSmartsAtomSpec> atom;
  std::vector<QvSmartsBondSpec> bond;
  int parts = 1;  // next component number
  // Identity of a recursive sub-pattern within the record it came from:
  // sub-patterns written with the same text share a key (so one search
  // answers for all of them); -1 for a top-level pattern.
  int rsKey = -1;

  int NumAtoms() const { return static_cast<int>(atom.size()); }
  int NumBonds() const { return static_cast<int>(bond.size()); }
};

// ---- expression helpers ----
QvSmartsExprPtr SmartsLeaf(int prim, int value);
QvSmartsExprPtr SmartsNot(QvSmartsExprPtr operand);
QvSmartsExprPtr SmartsBinary(QvSmartsExprKind kind, QvSmartsExprPtr left,
                             QvSmartsExprPtr right);
QvSmartsExprPtr SmartsRecursive(std::unique_ptr<QvSmartsPat> sub);
// The bond used where no bond symbol is written: single or aromatic.
QvSmartsExprPtr SmartsDefaultBond();
// Identical trees: same node kinds, operands in the same order, same
// primitives and values (recursive nodes: the same sub-pattern object).
bool SmartsEquivalent(const QvSmartsExpr& a, const QvSmartsExpr& b);

#endif
