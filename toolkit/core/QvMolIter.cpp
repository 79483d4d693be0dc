// Angle, torsion and pair enumeration, for the iterators and for the
// "ANGLES", "TORSIONS" and "PAIRS" records of a molecule.
#include "core/QvMolIter.h"

#include "core/QvAtom.h"
#include "core/QvBase.h"
#include "core/QvBond.h"
#include "core/QvMol.h"

namespace {

// Graph distance class of every atom from one atom: 0 unknown (more than
// three bonds away), 1, 2, 3 as found. Work arrays are reused for every
// source atom.
class NearAtoms {
 public:
  explicit NearAtoms(int atoms) : dist_(atoms + 1, 0), stamp_(atoms + 1, 0) {}

  // Marks the atoms one, two and three bonds away from `from` (shortest).
  void From(QvAtom* from) {
    ++now_;
    layer_.assign(1, from);
    Mark(from, 0);
    for (int d = 1; d <= 3; ++d) {
      next_.clear();
      for (QvAtom* a : layer_)
        for (QvBond* b : a->GetBondList()) {
          QvAtom* n = b->GetNbrAtom(a);
          if (!n || Known(n)) continue;
          Mark(n, d);
          next_.push_back(n);
        }
      layer_.swap(next_);
    }
  }
  // Shortest distance in bonds when at most 3, else 0 (the source is 0 too).
  int Distance(const QvAtom* a) const { return Known(a) ? dist_[a->GetIdx()] : 0; }

  // Marks the far ends of every path of exactly three bonds from `from`
  // whose four atoms are distinct (used for 1-4 pairs).
  void ThreeBondEnds(QvAtom* from) {
    ++now_;
    for (QvBond* b1 : from->GetBondList()) {
      QvAtom* k = b1->GetNbrAtom(from);
      if (!k) continue;
      for (QvBond* b2 : k->GetBondList()) {
        QvAtom* l = b2->GetNbrAtom(k);
        if (!l || l == from) continue;
        for (QvBond* b3 : l->GetBondList()) {
          QvAtom* j = b3->GetNbrAtom(l);
          if (j && j != k && j != from && InRange(j)) Mark(j, 3);
        }
      }
    }
  }

 private:
  bool InRange(const QvAtom* a) const {
    return a->GetIdx() >= 1 && a->GetIdx() < static_cast<int>(dist_.size());
  }
  bool Known(const QvAtom* a) const { return InRange(a) && stamp_[a->GetIdx()] == now_; }
  void Mark(const QvAtom* a, int d) {
    if (!InRange(a)) return;
    stamp_[a->GetIdx()] = now_;
    dist_[a->GetIdx()] = d;
  }

  std::vector<int> dist_, stamp_;
  int now_ = 0;
  std::vector<QvAtom*> layer_, next_;
};

// Attaches the list as a perceived multi-atom record unless one of this
// data type exists already.
void AttachOnce(QvMol& mol, const char* attribute, int type, QvAtomTuples (*build)(QvMol&)) {
  if (mol.HasData(type)) return;
  auto* record = new QvMultiAtomsData(attribute, type, qvPerceived);
  record->SetData(build(mol));
  mol.SetData(record);
}

}  // namespace

QvAtomTuples QvAngleTuples(QvMol& mol) {
  QvAtomTuples list;
  for (int c = 1; c <= mol.GetNumAtom(); ++c) {
    QvAtom* centre = mol.GetAtom(c);
    if (!centre || centre->GetValence() < 2) continue;
    const std::vector<QvBond*>& bonds = centre->GetBondList();
    for (std::size_t i = 0; i < bonds.size(); ++i)
      for (std::size_t j = i + 1; j < bonds.size(); ++j)
        list.push_back({bonds[i]->GetNbrAtom(centre), centre, bonds[j]->GetNbrAtom(centre)});
  }
  return list;
}

QvAtomTuples QvTorsionTuples(QvMol& mol) {
  QvAtomTuples list;
  const int count = mol.GetNumBond();
  for (int i = 1; i <= count; ++i) {
    QvBond* bond = mol.GetBond(i);
    if (!bond) continue;
    QvAtom* b = bond->GetBeginAtom();
    QvAtom* c = bond->GetEndAtom();
    if (!b || !c || b->GetValence() < 2 || c->GetValence() < 2) continue;
    for (QvBond* ab : b->GetBondList()) {
      QvAtom* a = ab->GetNbrAtom(b);
      if (a == c) continue;
      for (QvBond* cd : c->GetBondList()) {
        QvAtom* d = cd->GetNbrAtom(c);
        if (d != b) list.push_back({a, b, c, d});
      }
    }
  }
  return list;
}

QvAtomTuples QvPairTuples(QvMol& mol, QvPairKind kind) {
  QvAtomTuples list;
  const int n = mol.GetNumAtom();
  NearAtoms near(n);
  NearAtoms pathEnds(n);
  for (int i = 1; i <= n; ++i) {
    QvAtom* a = mol.GetAtom(i);
    if (!a) continue;
    near.From(a);
    if (kind == QvPairKind::Is14) pathEnds.ThreeBondEnds(a);
    for (int j = i + 1; j <= n; ++j) {
      QvAtom* b = mol.GetAtom(j);
      if (!b) continue;
      const int d = near.Distance(b);
      bool keep = false;
      switch (kind) {
        case QvPairKind::Beyond13: keep = (d == 0 || d == 3); break;
        case QvPairKind::Is14: keep = (d != 1 && pathEnds.Distance(b) == 3); break;
        case QvPairKind::Beyond14: keep = (d == 0); break;
      }
      if (keep) list.push_back({a, b});
    }
  }
  return list;
}

const std::vector<QvAtom*>& QvMolTupleIter::operator*() const {
  static const std::vector<QvAtom*> kNone;
  return pos_ < list_.size() ? list_[pos_] : kNone;
}

QvMolAngleIter::QvMolAngleIter(QvMol* mol)
    : QvMolTupleIter(mol, mol ? QvAngleTuples(*mol) : QvAtomTuples()) {}
QvMolTorsionIter::QvMolTorsionIter(QvMol* mol)
    : QvMolTupleIter(mol, mol ? QvTorsionTuples(*mol) : QvAtomTuples()) {}
QvMolPairIter::QvMolPairIter(QvMol* mol)
    : QvMolTupleIter(mol, mol ? QvPairTuples(*mol, QvPairKind::Beyond13) : QvAtomTuples()) {}
QvMol14PairIter::QvMol14PairIter(QvMol* mol)
    : QvMolTupleIter(mol, mol ? QvPairTuples(*mol, QvPairKind::Is14) : QvAtomTuples()) {}
QvMol1NPairIter::QvMol1NPairIter(QvMol* mol)
    : QvMolTupleIter(mol, mol ? QvPairTuples(*mol, QvPairKind::Beyond14) : QvAtomTuples()) {}

void QvMol::FindAngles() {
  AttachOnce(*this, "ANGLES", QvGenericDataType::AngleAtomData, QvAngleTuples);
}

void QvMol::FindTorsions() {
  AttachOnce(*this, "TORSIONS", QvGenericDataType::TorsionAtomData, QvTorsionTuples);
}

void QvMol::FindPairs() {
  AttachOnce(*this, "PAIRS", QvGenericDataType::PairAtomData,
             [](QvMol& m) { return QvPairTuples(m, QvPairKind::Beyond14); });
}
