// Receptor and ligand groups of the learned site scorer.
//
//   receptor group   element  internal types / condition
//   apolar C         C        no N or O neighbour
//   polar C          C        an N or O neighbour
//   amide N          N        N.am
//   charged N        N        N.4+, N.Ng+, N.3
//   aromatic N       N        N.ar; N.2 or N.pl3 in a ring
//   carbonyl O       O        O.2
//   carboxylate O    O        O.CO2
//   hydroxyl O       O        O.3
//   S                S        any
//   other N/O        N, O     any other type
//   metal            metals   QvAtom::IsMetal
//   other            rest
//
//   ligand group     element  internal types / condition
//   C                C        any
//   N acceptor       N        any type not listed for donors
//   N donor          N        N.am, N.pl3, N.3, N.4+, N.Ng+, N.Sam, N.Pam, N.2+
//   O hydroxyl       O        O.3 with one heavy neighbour
//   O acceptor       O        any other
//   S                S        any
//   halogen          F, Cl, Br, I
//   other            rest
#include "atom_groups.h"

#include "core/QvAtom.h"
#include "core/QvIter.h"

namespace {

bool one_of(const std::string& type, std::initializer_list<const char*> list) {
  for (const char* t : list)
    if (type == t) return true;
  return false;
}

}  // namespace

int receptor_group_of(int element, const std::string& type, bool inRing, bool polarNeighbour,
                      bool metal) {
  switch (element) {
    case 6:
      return polarNeighbour ? kRecPolarC : kRecApolarC;
    case 7:
      if (type == "N.am") return kRecAmideN;
      if (one_of(type, {"N.4+", "N.Ng+", "N.3"})) return kRecChargedN;
      if (type == "N.ar" || (inRing && one_of(type, {"N.2", "N.pl3"}))) return kRecAromaticN;
      return kRecOtherNO;
    case 8:
      if (type == "O.2") return kRecCarbonylO;
      if (type == "O.CO2") return kRecCarboxylateO;
      if (type == "O.3") return kRecHydroxylO;
      return kRecOtherNO;
    case 16:
      return kRecSulfur;
    default:
      return metal && element > 0 ? kRecMetal : kRecOther;
  }
}

int ligand_group_of(int element, const std::string& type, int heavyNeighbours) {
  switch (element) {
    case 6:
      return kLigCarbon;
    case 7:
      return one_of(type, {"N.am", "N.pl3", "N.3", "N.4+", "N.Ng+", "N.Sam", "N.Pam", "N.2+"})
                 ? kLigNDonor
                 : kLigNAcceptor;
    case 8:
      return type == "O.3" && heavyNeighbours == 1 ? kLigOHydroxyl : kLigOAcceptor;
    case 16:
      return kLigSulfur;
    case 9:
    case 17:
    case 35:
    case 53:
      return kLigHalogen;
    default:
      return kLigOther;
  }
}

// The type is asked for first: for a molecule read without bonds, typing
// perceives them, and the neighbours below must not depend on whether some
// other caller has already asked.
int receptor_group(QvAtom& atom) {
  const std::string type = atom.GetType();
  const int element = atom.GetAtomicNum();
  bool polarNeighbour = false;
  if (element == 6) {
    for (QvAtomAtomIter nb(atom); nb; ++nb)
      if (is_polar_element(nb->GetAtomicNum())) polarNeighbour = true;
  }
  const bool ring = element == 7 && atom.IsInRing();
  return receptor_group_of(element, type, ring, polarNeighbour, atom.IsMetal());
}

int ligand_group(QvAtom& atom) {
  const std::string type = atom.GetType();
  const int element = atom.GetAtomicNum();
  int heavy = 0;
  if (element == 8) {
    for (QvAtomAtomIter nb(atom); nb; ++nb)
      if (!nb->IsHydrogen()) ++heavy;
  }
  return ligand_group_of(element, type, heavy);
}
