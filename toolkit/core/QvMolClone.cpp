// QvMol::Clone: the deep copy of a molecule, every internal pointer rebuilt
// through old-to-new maps.
#include <unordered_map>

#include "core/QvMol.h"

namespace {

// Looks p up in an old-to-new map; pointers the map does not know (null
// included) come back as they were.
template <class T>
T* Mapped(const std::unordered_map<const T*, T*>& map, T* p) {
  auto it = map.find(p);
  return it == map.end() ? p : it->second;
}

template <class T>
T* MappedOrNull(const std::unordered_map<const T*, T*>& map, T* p) {
  auto it = map.find(p);
  return it == map.end() ? nullptr : it->second;
}

// Appends a copy to one of mol's owning lists, as an object of mol.
template <class T>
T* Adopt(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> copy, QvMol* mol) {
  copy->SetMol(mol);
  list.push_back(std::move(copy));
  return list.back().get();
}

}  // namespace

void QvMol::Clone(const QvMol& src) {
  if (&src == this) return;
  // The copy is appended to an empty molecule; leftovers would leave the
  // counts out of step with the lists.
  Destroy();
  name_ = src.name_;
  numAtoms_ = src.numAtoms_;
  numBonds_ = src.numBonds_;
  numSubs_ = src.numSubs_;
  dimension_ = src.dimension_;

  std::unordered_map<const QvAtom*, QvAtom*> atomMap;
  int pos = 0;
  for (QvAtom* a = src.BeginAtom(pos); a; a = src.NextAtom(pos)) {
    QvAtom* copy = Adopt(atoms_, Allocate<QvAtom>(*a), this);
    copy->SetResidue(nullptr);  // set below from the copied residues
    atomMap[a] = copy;
  }

  std::unordered_map<const QvBond*, QvBond*> bondMap;
  for (QvBond* b = src.BeginBond(pos); b; b = src.NextBond(pos)) {
    QvBond* copy = Adopt(bonds_, Allocate<QvBond>(*b), this);
    copy->SetBegin(MappedOrNull(atomMap, b->GetBeginAtom()));
    copy->SetEnd(MappedOrNull(atomMap, b->GetEndAtom()));
    bondMap[b] = copy;
  }

  for (auto& a : atoms_) {
    std::vector<QvBond*> mapped;
    for (QvBond* b : a->GetBondList())
      if (QvBond* nb = MappedOrNull(bondMap, b)) mapped.push_back(nb);
    a->ClearBond();
    for (QvBond* b : mapped) a->AddBond(b);
  }

  for (QvRing* r = src.BeginRing(pos); r; r = src.NextRing(pos)) {
    QvRing* copy = Adopt(rings_, Allocate<QvRing>(*r), this);
    copy->MapAtoms([&atomMap](QvAtom* a) { return MappedOrNull(atomMap, a); });
  }

  std::unordered_map<const QvResidue*, QvResidue*> residueMap;
  for (QvResidue* r = src.BeginResidue(pos); r; r = src.NextResidue(pos)) {
    QvResidue* copy = Adopt(residues_, Allocate<QvResidue>(*r), this);
    copy->SetChain(nullptr);  // set below from the copied chains
    copy->MapAtoms([&atomMap](QvAtom* a) { return MappedOrNull(atomMap, a); });
    for (QvAtom* a : copy->GetAtoms())
      if (a) a->SetResidue(copy);
    residueMap[r] = copy;
  }
  // An atom may point at a residue that does not list it (a copied template
  // atom); keep that link when the residue was copied.
  for (QvAtom* a = src.BeginAtom(pos); a; a = src.NextAtom(pos)) {
    QvAtom* copy = atomMap[a];
    if (!copy->GetResidue()) copy->SetResidue(MappedOrNull(residueMap, a->GetResidue()));
  }

  for (QvChain* c = src.BeginChain(pos); c; c = src.NextChain(pos)) {
    QvChain* copy = Adopt(chains_, Allocate<QvChain>(*c), this);
    copy->MapResidues([&residueMap](QvResidue* r) { return MappedOrNull(residueMap, r); });
    for (QvResidue* r : copy->GetResidues())
      if (r) r->SetChain(copy);
  }

  // Records of the molecule, then its flag word; records that hold atom or
  // bond pointers are pointed at the copies.
  for (const auto& d : src.GetAllData()) {
    if (!d) break;
    if (auto* ext = dynamic_cast<const QvExternalBondData*>(d.get())) {
      QvExternalBondData* copy = Allocate<QvExternalBondData>().release();
      for (const QvExternalBond& e : ext->GetData())
        copy->SetData(Mapped(atomMap, e.atom), Mapped(bondMap, e.bond), e.index);
      SetData(copy);
    } else if (auto* multi = dynamic_cast<const QvMultiAtomsData*>(d.get())) {
      auto* copy = static_cast<QvMultiAtomsData*>(multi->Clone());
      AssertMemAlloc(copy);
      for (auto& tuple : copy->GetData())
        for (auto& a : tuple) a = Mapped(atomMap, a);
      SetData(copy);
    } else {
      QvGenericData* copy = d->Clone();
      AssertMemAlloc(copy);
      SetData(copy);
    }
  }
  SetFlagWord(src.GetFlag());
}
