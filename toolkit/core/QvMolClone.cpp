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
    atoms_.push_back(Allocate<QvAtom>(*a));
    QvAtom* copy = atoms_.back().get();
    copy->SetMol(this);
    copy->SetResidue(nullptr);  // set below from the copied residues
    atomMap[a] = copy;
  }

  std::unordered_map<const QvBond*, QvBond*> bondMap;
  for (QvBond* b = src.BeginBond(pos); b; b = src.NextBond(pos)) {
    bonds_.push_back(Allocate<QvBond>(*b));
    QvBond* copy = bonds_.back().get();
    copy->SetMol(this);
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
    rings_.push_back(Allocate<QvRing>(*r));
    QvRing* copy = rings_.back().get();
    copy->SetMol(this);
    copy->MapAtoms([&atomMap](QvAtom* a) { return MappedOrNull(atomMap, a); });
  }

  std::unordered_map<const QvResidue*, QvResidue*> residueMap;
  for (QvResidue* r = src.BeginResidue(pos); r; r = src.NextResidue(pos)) {
    residues_.push_back(Allocate<QvResidue>(*r));
    QvResidue* copy = residues_.back().get();
    copy->SetMol(this);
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
    chains_.push_back(Allocate<QvChain>(*c));
    QvChain* copy = chains_.back().get();
    copy->SetMol(this);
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
