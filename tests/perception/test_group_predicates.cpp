// Functional-group roles: centre and ligand codes under masks, composite
// groups, ionizable centres and neighbour tests, on molecules read from
// SMILES (atom indices follow the text). Expected codes worked out by hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "core/QvRing.h"
#include "formats/QvSMIFormat.h"
#include "perception/QvGroupPredicates.h"
#include "support/LogCapture.h"

namespace {

std::unique_ptr<QvMol> Smiles(const std::string& smiles) {
  auto mol = std::make_unique<QvMol>();
  qvtest::LogCapture quiet;
  std::istringstream in(smiles + " m");
  EXPECT_TRUE(theQvSMIFormat.ReadMolecule(*mol, in)) << smiles;
  return mol;
}

struct RoleCase {
  const char* smiles;
  int atom;
  std::function<int(QvAtom*)> predicate;
  const char* what;
  int expected;
};

TEST(GroupPredicates, RoleCodesUnderMasks) {
  const RoleCase cases[] = {
      // Acetate: C1 C2 O3 O4.
      {"CC(=O)[O-]", 2, [](QvAtom* a) { return IsCarboxylate(a, 1); }, "carboxylate C mask 1", 67},
      {"CC(=O)[O-]", 3, [](QvAtom* a) { return IsCarboxylate(a, 1); }, "carboxylate =O", 79},
      {"CC(=O)[O-]", 4, [](QvAtom* a) { return IsCarboxylate(a, 1); }, "carboxylate O-", 79},
      {"CC(=O)[O-]", 2, [](QvAtom* a) { return IsCarboxylate(a, 2); }, "carboxylate C mask 2", 0},
      {"CC(=O)[O-]", 1, [](QvAtom* a) { return IsCarboxylate(a, 3); }, "methyl", 0},
      // Sulphone: C1 S2 O3 O4 C5.
      {"CS(=O)(=O)C", 2, [](QvAtom* a) { return IsSulfone(a, 1); }, "sulphone mask 1", 83},
      {"CS(=O)(=O)C", 2, [](QvAtom* a) { return IsSulfone(a, 3); }, "sulphone mask 3", 83},
      {"CS(=O)(=O)C", 2, [](QvAtom* a) { return IsSulfone(a, 7); }, "sulphone mask 7", 83},
      {"CS(=O)(=O)C", 3, [](QvAtom* a) { return IsSulfone(a, 1); }, "sulphone O", 79},
      // Sulphonamide: C1 S2 O3 O4 N5; the nitrogen is a third ligand under 7.
      {"CS(=O)(=O)N", 2, [](QvAtom* a) { return IsSulfone(a, 7); }, "sulphonamide mask 7", 0},
      {"CS(=O)(=O)N", 2, [](QvAtom* a) { return IsSulfone(a, 1); }, "sulphonamide mask 1", 83},
      // Thiocarbonyl C1 C2 S3 C4; thio-sulphone C1 S2 O3 S4 C5.
      {"CC(=S)C", 3, [](QvAtom* a) { return IsCarbonyl(a, 2); }, "thiocarbonyl S", 83},
      {"CC(=S)C", 2, [](QvAtom* a) { return IsCarbonyl(a, 1); }, "thiocarbonyl C mask 1", 0},
      {"CS(=O)(=S)C", 4, [](QvAtom* a) { return IsSulfone(a, 3); }, "sulphone S ligand", 84},
      // Acetone C2, imine C2 (N only under mask 4).
      {"CC(=O)C", 2, [](QvAtom* a) { return IsCarbonyl(a, 1); }, "ketone C", 67},
      {"CC(=N)C", 2, [](QvAtom* a) { return IsCarbonyl(a, 4); }, "imine C", 67},
      {"CC(=N)C", 2, [](QvAtom* a) { return IsCarbonyl(a, 3); }, "imine C mask 3", 0},
      // Phosphate P2 with three terminal oxygens; phosphonate P=O.
      {"CP(=O)([O-])[O-]", 2, [](QvAtom* a) { return IsPhosphate(a, 1); }, "phosphate P", 80},
      {"CP(=O)([O-])[O-]", 4, [](QvAtom* a) { return IsPhosphate(a, 1); }, "phosphate O", 79},
      {"CP(=O)(C)C", 2, [](QvAtom* a) { return IsPhosphone(a, 1); }, "phosphine oxide P", 80},
      // Sulphonate S2 with three terminal oxygens; sulphoxide (sulphine) S2.
      {"CS(=O)(=O)[O-]", 2, [](QvAtom* a) { return IsSulfonate(a, 1); }, "sulphonate S", 83},
      {"CS(=O)C", 2, [](QvAtom* a) { return IsSulfine(a, 1); }, "sulphoxide S", 83},
      {"CS(=O)C", 3, [](QvAtom* a) { return IsSulfine(a, 1); }, "sulphoxide O", 79},
      // Nitro C1 N2 O3 O4; nitroso C1 N2 O3.
      {"C[N+](=O)[O-]", 2, [](QvAtom* a) { return IsNitro(a); }, "nitro N", 78},
      {"C[N+](=O)[O-]", 4, [](QvAtom* a) { return IsNitro(a); }, "nitro O", 79},
      {"C[N+](=O)[O-]", 2, [](QvAtom* a) { return IsNitroOxide(a); }, "nitro is no N-oxide", 0},
      {"CN=O", 2, [](QvAtom* a) { return IsNitroso(a); }, "nitroso N", 78},
      {"CN=O", 3, [](QvAtom* a) { return IsNitroso(a); }, "nitroso O", 79},
      // Acetic acid C2 carries a hydroxyl.
      {"CC(=O)O", 2, [](QvAtom* a) { return IsCarboxyl(a, 1); }, "carboxyl C", 67},
      {"CC(=O)C", 2, [](QvAtom* a) { return IsCarboxyl(a, 1); }, "ketone is no carboxyl", 0},
      // Trifluoromethyl carbon.
      {"FC(F)(F)C", 2, [](QvAtom* a) { return HasAdjacentHalogen(a); }, "CF3 halogens", 3},
  };
  for (const RoleCase& c : cases) {
    SCOPED_TRACE(std::string(c.smiles) + " " + c.what);
    auto mol = Smiles(c.smiles);
    EXPECT_EQ(c.predicate(mol->GetAtom(c.atom)), c.expected);
  }
}

TEST(GroupPredicates, TruthPredicates) {
  const RoleCase cases[] = {
      // Phenol oxygen: no double-bonded oxygen on its carbon.
      {"Oc1ccccc1", 1, [](QvAtom* a) { return int(IsNegativelyIonizable(a)); }, "phenol O", 0},
      {"CC(=O)O", 4, [](QvAtom* a) { return int(IsNegativelyIonizable(a)); }, "acid OH", 1},
      {"CS(=O)(=O)O", 5, [](QvAtom* a) { return int(IsNegativelyIonizable(a)); }, "sulphonic OH", 1},
      // Ion pair: C1 C2 O3 O4(-) N5(+), the nitrogen bonded to the oxygen.
      {"CC(=O)[O-][NH3+]", 5, [](QvAtom* a) { return int(IsPositivelyIonizable(a)); }, "N+ by O-", 0},
      {"CC(=O)[O-][NH3+]", 4, [](QvAtom* a) { return int(IsNegativelyIonizable(a)); }, "O- by N+", 0},
      {"CC(=O)[O-]", 4, [](QvAtom* a) { return int(IsNegativelyIonizable(a)); }, "lone O-", 1},
      {"C[NH3+]", 2, [](QvAtom* a) { return int(IsPositivelyIonizable(a)); }, "lone N+", 1},
      // Tetrazole C1 N2 N3 N4 N5(H): N5 joins C1 and N4; N2 (=C1) bonds N3 (=N4).
      {"C1=NN=NN1", 5, [](QvAtom* a) { return int(IsNegativelyIonizable(a)); }, "tetrazole NH", 1},
      // Triflamide nitrogen: C1(F3) S5 O6 O7 N8.
      {"FC(F)(F)S(=O)(=O)N", 8, [](QvAtom* a) { return int(IsNegativelyIonizable(a)); },
       "triflamide N", 1},
      {"CS(=O)(=O)N", 5, [](QvAtom* a) { return int(IsNegativelyIonizable(a)); }, "mesyl amide N", 0},
      // Amidine carbon C2 (=N3, N4 terminal); amine and aniline nitrogens.
      {"CC(=N)N", 2, [](QvAtom* a) { return int(IsPositivelyIonizable(a)); }, "amidine C", 1},
      {"CCN", 3, [](QvAtom* a) { return int(IsPositivelyIonizable(a)); }, "amine N", 1},
      {"Nc1ccccc1", 1, [](QvAtom* a) { return int(IsPositivelyIonizable(a)); }, "aniline N", 0},
      {"CCN", 3, [](QvAtom* a) { return int(IsAliphaticNitrogen(a)); }, "aliphatic N", 1},
      {"Nc1ccccc1", 1, [](QvAtom* a) { return int(IsAliphaticNitrogen(a)); }, "aniline aliph", 0},
      // Electron-withdrawing centres and their neighbours.
      {"CC(=O)C", 2, [](QvAtom* a) { return int(IsEWG(a)); }, "carbonyl EWG", 1},
      {"CC(=O)C", 1, [](QvAtom* a) { return int(HasAdjacentEWG(a)); }, "next to carbonyl", 1},
      {"CCC", 1, [](QvAtom* a) { return int(HasAdjacentEWG(a)); }, "propane", 0},
      {"CC#N", 1, [](QvAtom* a) { return int(HasAdjacentEWG(a)); }, "next to cyano", 1},
      {"CC(=O)C", 1, [](QvAtom* a) { return int(HasAdjacentAcyl(a, 1)); }, "acyl neighbour", 1},
      {"CC(=O)C", 1, [](QvAtom* a) { return int(HasAdjacentAcyl(a, 2)); }, "acyl mask 2", 0},
      {"CS(=O)(=O)C", 1, [](QvAtom* a) { return int(HasAdjacentSulfone(a, 1)); }, "sulphone nbr", 1},
      {"CS(=O)C", 1, [](QvAtom* a) { return int(HasAdjacentSulfine(a, 1)); }, "sulphine nbr", 1},
      {"CP(=O)(C)C", 1, [](QvAtom* a) { return int(HasAdjacentPhosphone(a, 1)); }, "phosphone nbr", 1},
      {"CC(=O)O", 2, [](QvAtom* a) { return int(HasAdjacentHydroxyl(a, 1)); }, "hydroxyl nbr", 1},
      // Pi systems and aromatic neighbours: toluene C1 (methyl), C2 (ring).
      {"Cc1ccccc1", 2, [](QvAtom* a) { return int(IsPiSystem(a)); }, "ring C pi", 1},
      {"Cc1ccccc1", 1, [](QvAtom* a) { return int(IsPiSystem(a)); }, "methyl pi", 0},
      {"Cc1ccccc1", 1, [](QvAtom* a) { return int(HasAdjacentPiSystem(a)); }, "methyl by pi", 1},
      {"Cc1ccccc1", 1, [](QvAtom* a) { return int(HasAdjacentAromatic(a)); }, "methyl by ar", 1},
      {"CCC", 1, [](QvAtom* a) { return int(HasAdjacentAromatic(a)); }, "propane ar", 0},
  };
  for (const RoleCase& c : cases) {
    SCOPED_TRACE(std::string(c.smiles) + " " + c.what);
    auto mol = Smiles(c.smiles);
    EXPECT_EQ(c.predicate(mol->GetAtom(c.atom)), c.expected);
  }
}

TEST(GroupPredicates, AdjacentRing) {
  auto toluene = Smiles("Cc1ccccc1");
  QvRing* ring = reinterpret_cast<QvRing*>(1);
  EXPECT_TRUE(HasAdjacentRing(toluene->GetAtom(1), ring));
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->GetSize(), 6);
  EXPECT_TRUE(ring->IsAtomInRing(toluene->GetAtom(2)));
  // Ring atoms exist, but none next to the ethyl end carbon: no ring.
  auto ethyl = Smiles("CCc1ccccc1");
  EXPECT_FALSE(HasAdjacentRing(ethyl->GetAtom(1), ring));
  EXPECT_EQ(ring, nullptr);
  auto propane = Smiles("CCC");
  EXPECT_FALSE(HasAdjacentRing(propane->GetAtom(1), ring));
  EXPECT_EQ(ring, nullptr);
}

}  // namespace
