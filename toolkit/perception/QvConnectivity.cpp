// Connectivity from coordinates: single bonds between atoms within their
// covalent radii plus 0.4 A, found through a cell list but added in the
// order of the plain loop over pairs, then trimming of atoms that hold more
// bonds than their element allows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "core/QvVector.h"
#include "perception/QvCoordPerception.h"

namespace {

// Coordinates beyond this (in A) make the cell arithmetic too coarse to
// trust; such inputs go through a single cell, which is the plain loop.
constexpr double MAX_CELL_COORD = 1.0e6;
// The cell edge exceeds the longest possible bond by this relative margin,
// so rounding in the cell arithmetic never puts two bondable atoms more than
// one cell apart.
constexpr double CELL_MARGIN = 1.0e-6;

struct CellKey {
  std::int64_t x, y, z;
  bool operator==(const CellKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct CellKeyHash {
  std::size_t operator()(const CellKey& k) const {
    std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<std::uint64_t>(k.y) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(k.z) + 0x94D049BB133111EBULL + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
  }
};

bool IsFinite(const QvVector& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// The distance rule of one pair, shared by every way of visiting the pairs.
bool WithinBondingDistance(const QvVector& p, double rp, const QvVector& q, double rq) {
  const double d = Distance(p, q);
  return d > QV_MIN_PAIR_DISTANCE && d < rp + rq + QV_BOND_TOLERANCE;
}

// Atoms of the molecule with their coordinates and covalent radii.
struct AtomSite {
  QvAtom* atom;
  QvVector xyz;
  double radius;
};

// The cell edge, or 0 when the atoms must share one cell.
double CellEdge(const std::vector<AtomSite>& sites) {
  double rmax = -1.0;
  for (const AtomSite& s : sites) {
    if (!IsFinite(s.xyz)) continue;
    if (std::fabs(s.xyz.x()) > MAX_CELL_COORD || std::fabs(s.xyz.y()) > MAX_CELL_COORD ||
        std::fabs(s.xyz.z()) > MAX_CELL_COORD)
      return 0.0;
    if (std::isfinite(s.radius)) rmax = std::max(rmax, s.radius);
  }
  const double edge = (2.0 * rmax + QV_BOND_TOLERANCE) * (1.0 + CELL_MARGIN);
  // Without a positive edge no pair can bond (d must exceed 0.1); one cell
  // keeps the answer exact whatever the radii.
  return (std::isfinite(edge) && edge > QV_MIN_PAIR_DISTANCE) ? edge : 0.0;
}

CellKey CellOf(const QvVector& v, double edge) {
  if (edge <= 0.0) return {0, 0, 0};
  return {static_cast<std::int64_t>(std::floor(v.x() / edge)),
          static_cast<std::int64_t>(std::floor(v.y() / edge)),
          static_cast<std::int64_t>(std::floor(v.z() / edge))};
}

// Removes a bond from both atoms' lists and records it for erasure.
void Unlink(QvBond* bond, std::unordered_set<const QvBond*>& doomed) {
  if (QvAtom* a = bond->GetBeginAtom()) a->RemoveBond(bond);
  if (QvAtom* a = bond->GetEndAtom()) a->RemoveBond(bond);
  doomed.insert(bond);
}

QvAtom* OtherEnd(const QvBond* bond, const QvAtom* atom) {
  return bond->GetBeginAtom() == atom ? bond->GetEndAtom() : bond->GetBeginAtom();
}

bool OverConnected(QvAtom* atom) { return atom->GetValence() > atom->GetMaxBond(); }

// The bond of `atom` to cut next: among bonds not given explicitly (unless
// released), one to an atom of another residue with the largest excess of
// length over reference; failing that, one inside the residue with the
// largest positive excess. Null when there is none.
QvBond* PickBondToCut(QvAtom* atom) {
  QvBond* across = nullptr;
  double acrossExcess = 0.0;
  QvBond* inside = nullptr;
  double insideExcess = 0.0;
  for (QvBond* b : atom->GetBondList()) {
    if (b->HasFlag(QV_BOND_EXPLICIT)) continue;
    const QvAtom* other = OtherEnd(b, atom);
    const double excess = b->GetLength() - b->GetSTLength();
    if (other && other->GetResidue() != atom->GetResidue()) {
      if (!across || excess > acrossExcess) {
        across = b;
        acrossExcess = excess;
      }
    } else if (excess > 0.0 && (!inside || excess > insideExcess)) {
      inside = b;
      insideExcess = excess;
    }
  }
  return across ? across : inside;
}

// Cuts the bonds of one atom down to its element's maximum. Bonds shared
// with another over-connected atom go first; then the longest ones. When
// only explicit bonds are left the warning is given and they become
// eligible; when even then nothing qualifies (every bond shorter than its
// reference inside one residue) the remaining bonds are kept.
void TrimAtom(QvAtom* atom, std::unordered_set<const QvBond*>& doomed) {
  int excess = atom->GetValence() - atom->GetMaxBond();
  if (excess <= 0) return;
  std::vector<QvBond*> shared;
  for (QvBond* b : atom->GetBondList()) {
    if (excess == 0) break;
    if (b->HasFlag(QV_BOND_EXPLICIT)) continue;
    QvAtom* other = OtherEnd(b, atom);
    if (other && OverConnected(other)) {
      shared.push_back(b);
      --excess;
    }
  }
  for (QvBond* b : shared) Unlink(b, doomed);
  bool released = false;
  while (excess > 0) {
    if (QvBond* cut = PickBondToCut(atom)) {
      Unlink(cut, doomed);
      --excess;
      continue;
    }
    if (released) break;
    gErrorLog.Throw("PerceiveConnectivityFromXYZ", "atomic links exceed max neighbor!\n",
                    qvWarning);
    for (QvBond* b : atom->GetBondList()) b->UnsetFlag(QV_BOND_EXPLICIT);
    released = true;
  }
}

void TrimOverConnectedAtoms(QvMol& mol) {
  std::unordered_set<const QvBond*> doomed;
  int pos = 0;
  for (QvAtom* atom = mol.BeginAtom(pos); atom; atom = mol.NextAtom(pos)) TrimAtom(atom, doomed);
  if (doomed.empty()) return;
  // The cut bonds leave the list in one pass; the others keep their order.
  auto& bonds = mol.GetBondList();
  const auto tail = std::remove_if(bonds.begin(), bonds.end(), [&doomed](const auto& b) {
    return b && doomed.count(b.get()) > 0;
  });
  const int erased = static_cast<int>(bonds.end() - tail);
  bonds.erase(tail, bonds.end());
  mol.SetNumBond(mol.BondCount() - erased);
  mol.RenumberBonds();
}

}  // namespace

bool SameAltLocGroup(const QvAtom* a, const QvAtom* b) {
  const QvResidue* ra = a->GetResidue();
  const QvResidue* rb = b->GetResidue();
  return !(ra && rb && ra->GetAltLoc() != rb->GetAltLoc());
}

void AddBondsByDistance(QvMol& mol) {
  std::vector<AtomSite> sites;
  sites.reserve(mol.GetNumAtom());
  int pos = 0;
  for (QvAtom* a = mol.BeginAtom(pos); a; a = mol.NextAtom(pos))
    sites.push_back({a, a->GetXYZ(), a->GetCovRad()});

  // Atoms with a coordinate that is not finite bond with nothing (their
  // distances compare false), so they stay out of the cells.
  const double edge = CellEdge(sites);
  std::unordered_map<CellKey, std::vector<int>, CellKeyHash> cells;
  std::vector<CellKey> cellOf(sites.size());
  for (std::size_t i = 0; i < sites.size(); ++i) {
    if (!IsFinite(sites[i].xyz)) continue;
    cellOf[i] = CellOf(sites[i].xyz, edge);
    cells[cellOf[i]].push_back(static_cast<int>(i));
  }

  std::vector<int> partners;
  for (std::size_t i = 0; i < sites.size(); ++i) {
    if (!IsFinite(sites[i].xyz)) continue;
    const AtomSite& p = sites[i];
    partners.clear();
    const CellKey c = cellOf[i];
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy)
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          if (edge <= 0.0 && (dx || dy || dz)) continue;
          const auto it = cells.find({c.x + dx, c.y + dy, c.z + dz});
          if (it == cells.end()) continue;
          for (int j : it->second) {
            if (j <= static_cast<int>(i)) continue;
            const AtomSite& q = sites[j];
            if (!SameAltLocGroup(p.atom, q.atom)) continue;
            if (WithinBondingDistance(p.xyz, p.radius, q.xyz, q.radius)) partners.push_back(j);
          }
        }
    // The plain loop visits the partners of atom i in ascending order.
    std::sort(partners.begin(), partners.end());
    for (int j : partners) {
      QvAtom* q = sites[j].atom;
      if (p.atom->IsConnected(q)) continue;
      mol.AddBond(p.atom->GetIdx(), q->GetIdx(), 1, 0);
    }
  }
}

void QvMol::PerceiveConnectivityFromXYZ() {
  if (HasFlag(QV_MOL_CONNECTIVITY)) return;
  SetFlag(QV_MOL_CONNECTIVITY);
  AddBondsByDistance(*this);
  TrimOverConnectedAtoms(*this);
}
