// Tetrahedral stereo centres: candidates whose neighbours all differ in
// graph-invariant rank, with the sense taken from the signed volume of the
// neighbours in rank order.
#include "perception/QvChiral.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvVector.h"

namespace {

// A centre that can carry a tetrahedral sense: three heavy neighbours or
// more, four neighbours counting implicit hydrogens.
bool IsCandidate(QvAtom* atom) {
  return atom->GetHvyVal() > 2 && atom->GetImpVal() == 4;
}

int GidOf(const std::vector<int>& gids, const QvAtom* atom) {
  const int idx = atom->GetIdx();
  return idx >= 0 && idx < static_cast<int>(gids.size()) ? gids[idx] : 0;
}

bool NeighboursDiffer(const QvAtom& atom, const std::vector<int>& gids) {
  std::vector<int> ranks;
  for (const QvBond* bond : atom.GetBondList())
    ranks.push_back(GidOf(gids, bond->GetNbrAtom(&atom)));
  std::sort(ranks.begin(), ranks.end());
  return std::adjacent_find(ranks.begin(), ranks.end()) == ranks.end();
}

bool AtOrigin(const QvVector& p) {
  return p.x() == 0.0 && p.y() == 0.0 && p.z() == 0.0;
}

// The volume proper: neighbours by rank, highest first (ties in bond
// order); a neighbour at the origin has no known position and is left out,
// the centre standing in as the fourth point.
double RankedVolume(QvAtom* centre, const std::vector<int>& gids) {
  std::vector<QvAtom*> nbrs;
  for (const QvBond* bond : centre->GetBondList()) nbrs.push_back(bond->GetNbrAtom(centre));
  std::stable_sort(nbrs.begin(), nbrs.end(), [&](const QvAtom* a, const QvAtom* b) {
    return GidOf(gids, a) > GidOf(gids, b);
  });
  std::vector<QvVector> points;
  int atOrigin = 0;
  for (const QvAtom* nbr : nbrs) {
    const QvVector p = nbr->GetXYZ();
    if (AtOrigin(p)) {
      if (++atOrigin > 1)
        gErrorLog.Throw(
            "CalcSignedVolume",
            "More than 2 neighbours have 0 co-ords when attempting 3D chiral calculation",
            qvWarning);
      continue;
    }
    points.push_back(p);
  }
  if (points.size() == 3) points.push_back(centre->GetXYZ());
  if (points.size() < 4) return 0.0;
  return signed_volume(points[0], points[1], points[2], points[3]);
}

}  // namespace

double CalcSignedVolume(QvAtom* centre, std::vector<int>& gids, bool addZ) {
  QvMol* mol = centre ? centre->GetMol() : nullptr;
  if (!mol || gids.size() != static_cast<std::size_t>(mol->GetNumAtom()) + 1) {
    gErrorLog.Throw("CalcSignedVolume", "gvid does not match with mol.", qvWarning);
    return 0.0;
  }
  if (centre->GetHvyVal() < 3) {
    gErrorLog.Throw("CalcSignedVolume",
                    "Molecular name: " + mol->GetName() + "\n" +
                        "Cannot calculate a signed volume for " + centre->GetType() + "\n" +
                        "with a heavy atom valence of " + std::to_string(centre->GetHvyVal()) +
                        "\n",
                    qvWarning);
    return 0.0;
  }
  // A drawing: wedge neighbours rise and hash neighbours sink by 1 angstrom
  // for the calculation; their own z values come back afterwards.
  std::vector<std::pair<QvAtom*, double>> lifted;
  if (addZ && !mol->Has3D()) {
    for (const QvBond* bond : centre->GetBondList()) {
      const double dz = bond->HasFlag(QV_BOND_WEDGE)  ? 1.0
                        : bond->HasFlag(QV_BOND_HASH) ? -1.0
                                                      : 0.0;
      if (dz == 0.0) continue;
      QvAtom* nbr = bond->GetNbrAtom(centre);
      lifted.emplace_back(nbr, nbr->GetZ());
      nbr->SetXYZ(nbr->GetX(), nbr->GetY(), nbr->GetZ() + dz);
    }
  }
  const double volume = RankedVolume(centre, gids);
  for (const auto& [atom, z] : lifted) atom->SetXYZ(atom->GetX(), atom->GetY(), z);
  return volume;
}

void QvMol::PerceiveChirality() {
  if (HasFlag(QV_MOL_CHIRALITY)) return;
  SetFlag(QV_MOL_CHIRALITY);
  std::vector<QvAtom*> candidates;
  int pos = 0;
  for (QvAtom* atom = BeginAtom(pos); atom; atom = NextAtom(pos))
    if (IsCandidate(atom)) candidates.push_back(atom);
  if (candidates.empty()) return;

  std::vector<int> gids;
  GetGIDVector(gids);
  for (QvAtom* atom : candidates) {
    if (NeighboursDiffer(*atom, gids))
      atom->SetFlag(QV_ATOM_CHIRAL);
    else
      atom->UnsetChiral();
  }
  for (QvAtom* atom = BeginAtom(pos); atom; atom = NextAtom(pos)) {
    if (!atom->HasFlag(QV_ATOM_CHIRAL)) continue;
    const double v = CalcSignedVolume(atom, gids, true);
    atom->UnsetChiral();
    if (v < 0.0)
      atom->SetFlag(QV_ATOM_CHIRAL | QV_ATOM_ANTICLOCKWISE);
    else if (v > 0.0)
      atom->SetFlag(QV_ATOM_CHIRAL | QV_ATOM_CLOCKWISE);
  }
}

unsigned int GetParity4Ref(std::vector<int> refs) {
  if (refs.size() != 4) return UINT_MAX;
  unsigned int swaps = 0;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    for (std::size_t j = 0; j + 1 < refs.size() - i; ++j) {
      if (refs[j] > refs[j + 1]) {
        std::swap(refs[j], refs[j + 1]);
        ++swaps;
      }
    }
  }
  return swaps % 2;
}

bool CorrectChirality(QvAtom* atom, atomreftype from, atomreftype to) {
  if (!atom || !atom->HasFlag(QV_ATOM_CLOCKWISE | QV_ATOM_ANTICLOCKWISE)) return false;
  const auto* data =
      dynamic_cast<const QvChiralData*>(atom->GetData(QvGenericDataType::ChiralData));
  if (!data || data->GetSize(qvRefList1) != 4) return false;
  const std::vector<int> refsFrom = data->GetAtom4Refs(from);
  const std::vector<int> refsTo = data->GetAtom4Refs(to);
  // Incomplete lists have no parity to compare: the sense stays.
  if (refsFrom.size() != 4 || refsTo.size() != 4) return false;
  if (GetParity4Ref(refsFrom) == GetParity4Ref(refsTo)) return true;
  const bool clockwise = atom->HasFlag(QV_ATOM_CLOCKWISE);
  atom->UnsetChiral();
  atom->SetFlag(QV_ATOM_CHIRAL | (clockwise ? QV_ATOM_ANTICLOCKWISE : QV_ATOM_CLOCKWISE));
  return true;
}
