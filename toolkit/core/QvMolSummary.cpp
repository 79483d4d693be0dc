// Whole-molecule values: formula, mass, centroid, dimensionality of the
// coordinates, explicit hydrogens and graph-invariant classes of heavy atoms.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvVector.h"

namespace {

// The string value of a cached pair record, or null when there is none (or
// the record under that name holds something else).
const std::string* CachedText(const QvMol& mol, const std::string& attribute) {
  auto* pair = dynamic_cast<QvPairData*>(mol.GetData(attribute));
  return pair ? &pair->GetValue() : nullptr;
}

void CacheText(QvMol& mol, const std::string& attribute, const std::string& value) {
  auto* record = new QvPairData(attribute, value);
  AssertMemAlloc(record);
  mol.SetData(record);
}

// Whether every one of the selected axes has some atom off zero on it.
bool SpansAxes(QvMol& mol, int axes) {
  bool off[3] = {false, false, false};
  int pos = 0;
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos)) {
    const double c[3] = {a->GetX(), a->GetY(), a->GetZ()};
    for (int k = 0; k < axes; ++k)
      if (std::fabs(c[k]) >= EPSILON) off[k] = true;
  }
  for (int k = 0; k < axes; ++k)
    if (!off[k]) return false;
  return true;
}

// ---- graph-invariant classes ----

std::string Padded(int value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  return buf;
}

struct GidEntry {
  QvAtom* atom;
  std::string key;
};

// Class numbers by atom index. An index outside the table (only after a
// caller renumbered atoms by hand) reads as 0 and is never stored.
class ClassTable {
 public:
  explicit ClassTable(int size) : cls_(static_cast<size_t>(size), 0) {}
  int Get(int idx) const { return InRange(idx) ? cls_[static_cast<size_t>(idx)] : 0; }
  void Set(int idx, int c) {
    if (InRange(idx)) cls_[static_cast<size_t>(idx)] = c;
  }

 private:
  bool InRange(int idx) const { return idx >= 0 && static_cast<size_t>(idx) < cls_.size(); }
  std::vector<int> cls_;
};

// Walks the entries after the dummy and gives each heavy atom a class that
// rises whenever its key differs from the last heavy atom that opened a
// class; hydrogens keep 0. Returns the last class number.
int AssignClasses(const std::vector<GidEntry>& entries, ClassTable& cls) {
  int current = 1;
  const std::string* reference = entries.size() > 1 ? &entries[1].key : nullptr;
  for (size_t i = 1; i < entries.size(); ++i) {
    const GidEntry& e = entries[i];
    if (e.atom->IsHydrogen()) continue;
    if (e.key != *reference) {
      ++current;
      reference = &e.key;
    }
    cls.Set(e.atom->GetIdx(), current);
  }
  return current;
}

// The atom's own class followed by its heavy neighbours' classes, largest
// first: a neighbour enters once per unit of bond order, or once across a
// tautomeric aromatic bond, where the largest such class enters once more.
std::string NeighbourKey(QvAtom& atom, const ClassTable& cls, int width) {
  std::vector<int> nbrClasses;
  int maxTautomer = -1;
  for (QvBond* b : atom.GetBondList()) {
    QvAtom* nbr = b->GetNbrAtom(&atom);
    if (!nbr || nbr->IsHydrogen()) continue;
    const int c = cls.Get(nbr->GetIdx());
    if (b->IsTautomerAR()) {
      nbrClasses.push_back(c);
      maxTautomer = std::max(maxTautomer, c);
    } else {
      for (int k = 0; k < b->GetBO(); ++k) nbrClasses.push_back(c);
    }
  }
  if (maxTautomer >= 0) nbrClasses.push_back(maxTautomer);
  std::sort(nbrClasses.begin(), nbrClasses.end(), std::greater<int>());
  std::string key = Padded(cls.Get(atom.GetIdx()), width);
  for (int c : nbrClasses) key += Padded(c, width);
  return key;
}

// Sorts every run of entries sharing one old class by their new keys.
void RefineRuns(std::vector<GidEntry>& entries, const ClassTable& cls) {
  size_t start = 1;
  while (start < entries.size()) {
    size_t end = start + 1;
    const int c = cls.Get(entries[start].atom->GetIdx());
    while (end < entries.size() && cls.Get(entries[end].atom->GetIdx()) == c) ++end;
    if (end - start > 1)
      std::stable_sort(entries.begin() + start, entries.begin() + end,
                       [](const GidEntry& a, const GidEntry& b) { return a.key < b.key; });
    start = end;
  }
}

}  // namespace

std::string QvMol::GetFormula() {
  if (const std::string* cached = CachedText(*this, "FORMULA")) return *cached;

  std::map<std::string, int> counts;
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos)) {
    if (a->IsHydrogen()) continue;  // counted through their heavy neighbours
    ++counts[a->GetSymbol()];
    counts["H"] += a->ExpHydrogenCount(false) + a->ImpHydrogenCount();
  }

  static const char* const kLeading[] = {"C", "H", "O", "N", "S", "P", "F", "Cl", "Br", "I"};
  std::string formula;
  for (const char* symbol : kLeading) {
    auto it = counts.find(symbol);
    if (it == counts.end()) continue;
    formula += it->first + std::to_string(it->second);
    counts.erase(it);
  }
  // The rest in byte order of the symbol (the map's order).
  for (const auto& [symbol, n] : counts) formula += symbol + std::to_string(n);

  CacheText(*this, "FORMULA", formula);
  return formula;
}

bool SameFormula(QvMol& a, QvMol& b) { return a.GetFormula() == b.GetFormula(); }

bool SameFormula(QvMol* a, QvMol* b) { return a && b && SameFormula(*a, *b); }

double QvMol::GetMW() {
  double mass = 0.0;
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos)) mass += a->GetMass();
  return mass;
}

QvVector QvMol::GetCentroid(bool withHydrogen) {
  QvVector sum;
  int used = 0;
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos)) {
    if (!withHydrogen && a->IsHydrogen()) continue;
    sum += a->GetXYZ();
    ++used;
  }
  // No qualifying atom: the origin rather than a division by zero.
  return used ? sum / used : QvVector();
}

bool QvMol::Has3D() { return SpansAxes(*this, 3); }

bool QvMol::Has2D() { return SpansAxes(*this, 2); }

void QvMol::SetDimensionFromXYZ() {
  if (dimension_ != 0) return;
  if (Has3D())
    dimension_ = 3;
  else if (Has2D())
    dimension_ = 2;
}

bool QvMol::HasNonZeroCoords() {
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos))
    if (a->GetXYZ().Length() >= EPSILON) return true;
  return false;
}

bool QvMol::HasExplicitH() {
  if (const std::string* cached = CachedText(*this, "EXPLICITH")) return *cached == "true";
  bool found = false;
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a && !found; a = NextAtom(pos)) found = a->IsHydrogen();
  CacheText(*this, "EXPLICITH", found ? "true" : "false");
  return found;
}

void QvMol::GetGIDVector(std::vector<int>& out) {
  const int width = numAtoms_ < 10001 ? 5 : 10;
  std::vector<GidEntry> entries;
  entries.push_back({nullptr, ""});  // dummy: classes count from entry 1
  int pos = 0;
  for (QvAtom* a = BeginAtom(pos); a; a = NextAtom(pos))
    entries.push_back({a, a->IsHydrogen() ? "" : Padded(a->GetAtomicNum(), width)});
  std::stable_sort(entries.begin() + 1, entries.end(),
                   [](const GidEntry& a, const GidEntry& b) { return a.key < b.key; });

  // Sized from the entries as well, so a short count never leaves an atom of
  // a consistently numbered list outside.
  const int atoms = static_cast<int>(entries.size()) - 1;
  ClassTable cls(std::max(numAtoms_, atoms) + 1);

  // Each pass but the last splits at least one class, so a consistently
  // numbered molecule settles within atoms + 1 passes; the bound only guards
  // against indices set by hand (duplicates) that could keep it going.
  int previous = -1;
  for (int pass = 0; pass <= atoms + 1; ++pass) {
    const int last = AssignClasses(entries, cls);
    if (last == previous || last == numAtoms_) break;
    previous = last;
    for (size_t i = 1; i < entries.size(); ++i)
      if (!entries[i].atom->IsHydrogen()) entries[i].key = NeighbourKey(*entries[i].atom, cls, width);
    RefineRuns(entries, cls);
  }

  out.assign(numAtoms_ + 1, 0);
  for (size_t i = 1; i < entries.size(); ++i) {
    const int idx = entries[i].atom->GetIdx();
    if (idx >= 0 && idx <= numAtoms_) out[idx] = cls.Get(idx);
  }
}
