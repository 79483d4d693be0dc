// Chemical groups of receptor and ligand heavy atoms for the learned site
// scorer, from the toolkit's internal atom types (and, for carbon, the
// elements of the bonded neighbours).
#ifndef TARNU_ATOM_GROUPS_H
#define TARNU_ATOM_GROUPS_H

#include <string>

class QvAtom;

// Receptor groups, in feature order.
enum ReceptorGroup {
  kRecApolarC,      // carbon with no nitrogen or oxygen neighbour
  kRecPolarC,       // carbon bonded to nitrogen or oxygen
  kRecAmideN,       // N.am
  kRecChargedN,     // N.4+, N.Ng+, N.3
  kRecAromaticN,    // N.ar; N.2 and N.pl3 in a ring (histidine)
  kRecCarbonylO,    // O.2
  kRecCarboxylateO, // O.CO2
  kRecHydroxylO,    // O.3
  kRecSulfur,       // any sulfur
  kRecOtherNO,      // every other nitrogen or oxygen
  kRecMetal,        // a metal (QvAtom::IsMetal, element known)
  kRecOther,        // everything else (phosphorus, halogens, ...)
  kReceptorGroupCount
};

// Ligand groups, in feature order.
enum LigandGroup {
  kLigCarbon,      // any carbon
  kLigNAcceptor,   // N.1, N.2, N.ar and every nitrogen not listed as a donor
  kLigNDonor,      // N.am, N.pl3, N.3, N.4+, N.Ng+, N.Sam, N.Pam, N.2+
  kLigOHydroxyl,   // O.3 with one heavy neighbour
  kLigOAcceptor,   // every other oxygen
  kLigSulfur,      // any sulfur
  kLigHalogen,     // F, Cl, Br, I
  kLigOther,       // everything else
  kLigandGroupCount
};

// The group of a heavy atom. Asks for the atom's internal type, which runs
// the molecule's type perception on first use.
int receptor_group(QvAtom& atom);
int ligand_group(QvAtom& atom);

// Receptor groups from the parts the decision uses (for tests and callers
// that hold no atom): element, internal type, whether the atom is in a
// ring, and whether a carbon has a nitrogen or oxygen neighbour.
int receptor_group_of(int element, const std::string& type, bool inRing, bool polarNeighbour,
                      bool metal);
int ligand_group_of(int element, const std::string& type, int heavyNeighbours);

// Nitrogen and oxygen: the atoms that can take part in a hydrogen bond
// with a water.
inline bool is_polar_element(int element) { return element == 7 || element == 8; }

#endif
