// Building and comparing SMARTS expression trees.
#include "smarts/SmartsPattern.h"

#include <new>

#include "core/QvError.h"

QvSmartsExpr::QvSmartsExpr() = default;
// Out of line: the sub-pattern type is complete here.
QvSmartsExpr::~QvSmartsExpr() = default;

namespace {

QvSmartsExprPtr NewNode(QvSmartsExprKind kind) {
  QvSmartsExpr* node = new (std::nothrow) QvSmartsExpr();
  // Allocation failure is left to AssertMemAlloc rather than an exception. The new node keeps prim
  // 0, value 0 and no children until the caller fills them.
  AssertMemAlloc(node);
  node->kind = kind;
  return QvSmartsExprPtr(node);
}

}  // namespace

QvSmartsExprPtr SmartsLeaf(int prim, int value) {
  QvSmartsExprPtr node = NewNode(QV_SX_LEAF);
  node->prim = prim;
  node->value = value;
  return node;
}

QvSmartsExprPtr SmartsNot(QvSmartsExprPtr operand) {
  QvSmartsExprPtr node = NewNode(QV_SX_NOT);
  node->left = std::move(operand);
  return node;
}

QvSmartsExprPtr SmartsBinary(QvSmartsExprKind kind, QvSmartsExprPtr left,
                             QvSmartsExprPtr right) {
  QvSmartsExprPtr node = NewNode(kind);
  node->left = std::move(left);
  node->right = std::move(right);
  return node;
}

QvSmartsExprPtr SmartsRecursive(std::unique_ptr<QvSmartsPat> sub) {
  QvSmartsExprPtr node = NewNode(QV_SX_RECURSIVE);
  node->sub = std::move(sub);
  return node;
}

QvSmartsExprPtr SmartsDefaultBond() {
  // Built anew on each call, so every bond owns a separate tree that can be moved or freed on its
  // own.
  return SmartsBinary(QV_SX_OR, SmartsLeaf(QV_BP_SINGLE, 0), SmartsLeaf(QV_BP_AROMATIC, 0));
}

bool SmartsEquivalent(const QvSmartsExpr& a, const QvSmartsExpr& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case QV_SX_LEAF:
      return a.prim == b.prim && a.value == b.value;
    case QV_SX_RECURSIVE:
      // Recursive nodes compare sub-pattern pointers, so two separately parsed identical
      // sub-patterns are not equivalent.
      return a.sub == b.sub;
    case QV_SX_NOT:
      return a.left && b.left && SmartsEquivalent(*a.left, *b.left);
    default:
      // A binary node with a missing child is never equivalent to anything.
      return a.left && b.left && a.right && b.right && SmartsEquivalent(*a.left, *b.left) &&
             SmartsEquivalent(*a.right, *b.right);
  }
}
