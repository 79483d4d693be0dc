// Bond and atom properties perceived on demand: rotatable bonds, tautomeric
// aromatic bonds, hydrogen-bond donors and acceptors, RECAP bonds, the
// hydrogen predicates and the functional-group predicates behind them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "perception/QvGroupPredicates.h"
#include "support/MolBuilder.h"

namespace {

using qvtest::BuildMol;

// "1-2 2-3" style list of the bonds for which pred holds, in bond order.
template <class Pred>
std::string BondsWhere(QvMol& mol, Pred pred) {
  std::string out;
  for (int i = 1; i <= mol.GetNumBond(); ++i) {
    QvBond* b = mol.GetBond(i);
    if (!pred(b)) continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(b->GetBeginAtomIdx()) + "-" + std::to_string(b->GetEndAtomIdx());
  }
  return out;
}

struct BondCase {
  const char* name;
  const char* atoms;
  const char* bonds;
  const char* expected;  // bonds with the property, hand-derived
};

// ---- rotatable bonds ----

TEST(RotatableBond, SymmetricEndsRingsAndAmidesAreExcluded) {
  const BondCase cases[] = {
      // C-O turns the hydroxyl hydrogen; the methyl end of C-C is symmetric.
      {"ethanol", "C C O", "1-2 2-3", "2-3"},
      // The cyano carbon end (and the methyl end) make C-C not rotatable.
      {"acetonitrile", "C C N", "1-2 2-3:3", ""},
      {"propionitrile", "C C C N", "1-2 2-3 3-4:3", ""},
      {"butane", "C C C C", "1-2 2-3 3-4", "2-3"},
      {"ethane", "C C", "1-2", ""},
      {"ethene", "C C C C", "1-2 2-3:2 3-4", ""},
      // Amide C-N is not rotatable; the ester C-O is.
      {"N-ethylacetamide", "C C O N C C", "1-2 2-3:2 2-4 4-5 5-6", "4-5"},
      {"ethyl acetate", "C C O O C C", "1-2 2-3:2 2-4 4-5 5-6", "2-4 4-5"},
      // CF3 is a symmetric end.
      {"trifluoroethyl chain", "F F F C C C", "1-4 2-4 3-4 4-5 5-6", ""},
      {"methanethiol", "C S", "1-2", "1-2"},
      {"cyclohexylmethanol", "C C C C C C C O", "1-2 2-3 3-4 4-5 5-6 6-1 1-7 7-8", "1-7 7-8"},
      {"biphenyl", "C C C C C C C C C C C C",
       "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5 1-7 7-8:5 8-9:5 9-10:5 10-11:5 11-12:5 12-7:5", "1-7"},
      // A terminal end (hydrogen) is never rotatable, even on oxygen.
      {"methanol with explicit H", "C O H", "1-2 2-3", "1-2"},
      // Acetohydroxamic acid: the amide C-N stays out, the N-OH turns.
      {"acetohydroxamic acid", "C C O N O", "1-2 2-3:2 2-4 4-5", "4-5"},
      // An aromatic bond is not single, inside or outside a ring.
      {"aromatic bond outside a ring", "C C C C", "1-2 2-3:5 3-4", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    EXPECT_EQ(BondsWhere(*mol, [](QvBond* b) { return b->IsRotatable(); }), c.expected);
    EXPECT_TRUE(mol->HasFlag(QV_MOL_ROTATABLE));
  }
}

TEST(RotatableBond, TertButylNeedsEveryNeighbourToBeAMethyl) {
  // A carbon is tert-butyl-like only when all of its neighbours are
  // methyl-like sp3 carbons: the centre of neopentane is, the quaternary
  // carbon of 2,2-dimethylbutane is not (one neighbour is CH2).
  auto neopentane = BuildMol("C C C C C", "1-2 1-3 1-4 1-5");
  EXPECT_TRUE(IsTButyl(neopentane->GetAtom(1)));
  EXPECT_FALSE(IsTButyl(neopentane->GetAtom(2)));
  auto dimethylbutane = BuildMol("C C C C C C", "1-2 1-3 1-4 1-5 5-6");
  EXPECT_FALSE(IsTButyl(dimethylbutane->GetAtom(1)));
  EXPECT_TRUE(dimethylbutane->GetBond(1, 5)->IsRotatable());
}

TEST(RotatableBond, BitsStayOnceSet) {
  auto mol = BuildMol("C C C C", "1-2 2-3 3-4");
  EXPECT_TRUE(mol->GetBond(2)->IsRotatable());
  mol->GetBond(1)->SetFlag(QV_BOND_ROTOR);  // a later mark is read, not recomputed
  EXPECT_TRUE(mol->GetBond(1)->IsRotatable());
  mol->PerceiveRotatableBond();
  EXPECT_TRUE(mol->GetBond(1)->IsRotatable());
  QvBond loose;
  EXPECT_FALSE(loose.IsRotatable());  // no owner, no ends
}

// ---- tautomeric aromatic bonds ----

TEST(TautomerARBond, EvenAromaticRingsOnly) {
  const BondCase cases[] = {
      {"benzene", "C C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5",
       "1-2 2-3 3-4 4-5 5-6 6-1"},
      {"pyrrole-type five-ring", "N C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-1:5", ""},
      {"cyclohexane", "C C C C C C", "1-2 2-3 3-4 4-5 5-6 6-1", ""},
      {"toluene: the methyl bond stays out", "C C C C C C C",
       "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5 1-7", "1-2 2-3 3-4 4-5 5-6 6-1"},
      {"naphthalene: all eleven ring bonds", "C C C C C C C C C C",
       "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5 5-7:5 7-8:5 8-9:5 9-10:5 10-4:5",
       "1-2 2-3 3-4 4-5 5-6 6-1 5-7 7-8 8-9 9-10 10-4"},
      {"indole-type 6+5: the six-ring only", "C C C C C C N C C",
       "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5 5-7:5 7-8:5 8-9:5 9-4:5",
       "1-2 2-3 3-4 4-5 5-6 6-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    EXPECT_EQ(BondsWhere(*mol, [](QvBond* b) { return b->IsTautomerAR(); }), c.expected);
  }
}

TEST(TautomerARBond, BenzeneFromKekuleBondsNeedsAromaticityPerception) {
  // Six tautomeric bonds once the aromaticity typer marks the Kekule ring.
  auto benzene = BuildMol("C C C C C C", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1");
  EXPECT_EQ(BondsWhere(*benzene, [](QvBond* b) { return b->IsTautomerAR(); }),
            "1-2 2-3 3-4 4-5 5-6 6-1");
  // And no rotatable bond anywhere in it.
  EXPECT_EQ(BondsWhere(*benzene, [](QvBond* b) { return b->IsRotatable(); }), "");
}

// ---- hydrogen-bond donors and acceptors ----

struct DonorCase {
  const char* name;
  const char* atoms;
  const char* bonds;
  int atom;
  bool donor, acceptor;  // hand-derived from the rules' chemistry
};

TEST(HBDonorAcceptor, FirstMatchingRuleWins) {
  const DonorCase cases[] = {
      {"water (implicit hydrogens)", "O", "", 1, true, true},
      {"water (explicit hydrogens)", "O H H", "1-2 1-3", 1, true, true},
      {"methanol O", "C O", "1-2", 2, true, true},
      {"nitrile N", "C C N", "1-2 2-3:3", 3, false, true},
      {"pyridine N", "N C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5", 1, false, true},
      {"pyridine C", "N C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5", 2, false, false},
      {"acetone O (sp2, not in a ring)", "C C O C", "1-2 2-3:2 2-4", 3, false, true},
      {"dimethyl ether O (sp3)", "C O C", "1-2 2-3", 2, false, true},
      {"furan O (aromatic, counted sp3)", "O C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-1:5", 1,
       false, true},
      {"methylamine N", "C N", "1-2", 2, true, false},
      {"amide N-H", "C C O N", "1-2 2-3:2 2-4", 4, true, false},
      {"trimethylamine N", "C N C C", "1-2 2-3 2-4", 2, false, false},
      {"ammonium", "N", "", 1, true, false},
      {"methane C", "C", "", 1, false, false},
      {"thiol S", "C S", "1-2", 2, false, false},
      // Explicit N-H on a ring nitrogen: donor by the second rule, so not also
      // the aromatic-nitrogen acceptor.
      {"pyrrole N-H", "N C C C C H", "1-2:5 2-3:5 3-4:5 4-5:5 5-1:5 1-6", 1, true, false},
      // Aromatic nitrogen with three bonds: no rule applies.
      {"N-methylpyrrole N", "N C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-1:5 1-6", 1, false, false},
      // An sp2 oxygen inside a ring is no acceptor (and has no hydrogen).
      {"pyrylium O+", "O C C C C C", "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5", 1, false, false},
      // A non-aromatic imine nitrogen without hydrogen is neither.
      {"imine N", "C N C", "1-2:2 2-3", 2, false, false},
      {"nitro O (sp2, outside a ring)", "C N O O", "1-2 2-3:2 2-4", 3, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    if (std::string(c.name) == "ammonium" || std::string(c.name) == "pyrylium O+")
      mol->GetAtom(1)->SetFormalCharge(1);
    QvAtom* a = mol->GetAtom(c.atom);
    EXPECT_EQ(a->IsHBDonor(), c.donor);
    EXPECT_EQ(a->IsHBAcceptor(), c.acceptor);
    EXPECT_TRUE(mol->HasFlag(QV_MOL_HB_DONOR_ACCEPTOR));
  }
}

TEST(HydrogenPredicates, DonorAcceptorAndApolarHydrogens) {
  // Methanol with every hydrogen explicit: C 1, O 2, H on O 3, H on C 4..6.
  auto mol = BuildMol("C O H H H H", "1-2 2-3 1-4 1-5 1-6");
  QvAtom* hO = mol->GetAtom(3);
  QvAtom* hC = mol->GetAtom(4);
  EXPECT_TRUE(hO->IsDornorH());
  EXPECT_TRUE(hO->IsAcceptorH());  // its oxygen is an acceptor as well
  EXPECT_FALSE(hO->IsApolarHydrogen());
  EXPECT_FALSE(hC->IsDornorH());
  EXPECT_FALSE(hC->IsAcceptorH());
  EXPECT_TRUE(hC->IsApolarHydrogen());
  // Only hydrogens answer the hydrogen predicates.
  EXPECT_FALSE(mol->GetAtom(2)->IsDornorH());
  EXPECT_FALSE(mol->GetAtom(2)->IsAcceptorH());
  EXPECT_FALSE(mol->GetAtom(1)->IsApolarHydrogen());

  // An amine hydrogen: donor side only.
  auto amine = BuildMol("C N H", "1-2 2-3");
  EXPECT_TRUE(amine->GetAtom(3)->IsDornorH());
  EXPECT_FALSE(amine->GetAtom(3)->IsAcceptorH());

  // A lone hydrogen has no neighbour to ask.
  auto lone = BuildMol("H");
  EXPECT_FALSE(lone->GetAtom(1)->IsDornorH());
  EXPECT_FALSE(lone->GetAtom(1)->IsApolarHydrogen());
}

TEST(HydrogenPredicates, PolarToHydrogenIsAnythingButCarbonAndHydrogen) {
  auto mol = BuildMol("C H O N S Fe Cl");
  const bool expected[] = {false, false, true, true, true, true, true};
  for (int i = 1; i <= 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mol->GetAtom(i)->IsPolarToHydrogen(), expected[i - 1]);
  }
}

// ---- RECAP bonds ----

struct RecapCase {
  const char* name;
  const char* atoms;
  const char* bonds;
  const char* simple;  // hand-derived marks of each mode
  const char* full;
};

TEST(RecapBond, SimpleAndFullModes) {
  const RecapCase cases[] = {
      // Amide C-N: a RECAP bond in both modes. Simple mode also takes the
      // N-methyl bond (a nitrogen end). In full mode, with the nitrogen
      // visited before the carbonyl carbon, the amide bond is found and the
      // N-methyl bond stays unmarked.
      {"N-methylacetamide, N first", "N C C O C", "1-2 2-3 2-4:2 1-5", "1-2 1-5", "1-2"},
      // Visited first, the carbonyl carbon examines the amide bond (not a
      // C=C), so the nitrogen finds no unexamined amide and falls back to all
      // of its single bonds: full mode then equals simple mode here.
      {"N-methylacetamide, C first", "C C O N C", "1-2 2-3:2 2-4 4-5", "2-4 4-5", "2-4 4-5"},
      // Ester: full mode takes the ester bond only; simple mode both O bonds.
      {"methyl acetate, O first", "O C C O C", "1-2 2-3 2-4:2 1-5", "1-2 1-5", "1-2"},
      {"methyl acetate, C first", "C C O O C", "1-2 2-3:2 2-4 4-5", "2-4 4-5", "2-4 4-5"},
      // Ether: no ester, so every single bond of the oxygen.
      {"diethyl ether", "C C O C C", "1-2 2-3 3-4 4-5", "2-3 3-4", "2-3 3-4"},
      {"amine", "C C N C C", "1-2 2-3 3-4 4-5", "2-3 3-4", "2-3 3-4"},
      // Non-ring C=C between sp2 carbons.
      {"2-butene", "C C C C", "1-2 2-3:2 3-4", "2-3", "2-3"},
      {"biphenyl", "C C C C C C C C C C C C",
       "1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5 1-7 7-8:5 8-9:5 9-10:5 10-11:5 11-12:5 12-7:5", "1-7",
       "1-7"},
      // Sulfonamide S-N; the N-methyl bond stays in full mode.
      {"N-methyl methanesulfonamide", "C S O O N C", "1-2 2-3:2 2-4:2 2-5 5-6", "2-5 5-6", "2-5"},
      // No hydrogen end in the fallback, and ring bonds never.
      {"methylamine with explicit H", "C N H H", "1-2 2-3 2-4", "1-2 2-3 2-4", "1-2"},
      {"piperidine ring N", "N C C C C C C", "1-2 2-3 3-4 4-5 5-6 6-1 1-7", "1-7", "1-7"},
      {"butane: nothing", "C C C C", "1-2 2-3 3-4", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto simple = BuildMol(c.atoms, c.bonds);
    EXPECT_EQ(BondsWhere(*simple, [](QvBond* b) { return b->IsRECAP(false); }), c.simple);
    auto full = BuildMol(c.atoms, c.bonds);
    EXPECT_EQ(BondsWhere(*full, [](QvBond* b) { return b->IsRECAP(true); }), c.full);
  }
}

TEST(RecapBond, TheFirstModeAskedWins) {
  // N-methylacetamide, nitrogen first: the N-methyl bond 1-5 is a RECAP bond
  // in simple mode only.
  auto simpleFirst = BuildMol("N C C O C", "1-2 2-3 2-4:2 1-5");
  QvBond* nMethyl = simpleFirst->GetBond(1, 5);
  EXPECT_TRUE(nMethyl->IsRECAP(false));
  EXPECT_TRUE(nMethyl->IsRECAP(true));  // still the simple-mode mark

  auto fullFirst = BuildMol("N C C O C", "1-2 2-3 2-4:2 1-5");
  nMethyl = fullFirst->GetBond(1, 5);
  EXPECT_FALSE(nMethyl->IsRECAP(true));
  EXPECT_FALSE(nMethyl->IsRECAP(false));  // still the full-mode answer
  fullFirst->PerceiveRECAPBond(false);    // a second pass does nothing
  EXPECT_FALSE(nMethyl->IsRECAP(false));
  EXPECT_TRUE(fullFirst->GetBond(1, 2)->IsRECAP(false));
}

// ---- functional-group predicates ----

TEST(GroupPredicates, HydroxylATxAndCyano) {
  auto methanol = BuildMol("C O", "1-2");
  EXPECT_TRUE(IsHydroxyl(methanol->GetAtom(2), 1));
  EXPECT_TRUE(IsHydroxyl(methanol->GetAtom(2), 3));
  EXPECT_FALSE(IsHydroxyl(methanol->GetAtom(2), 2));  // the mask allows sulphur only
  auto thiol = BuildMol("C S", "1-2");
  EXPECT_TRUE(IsHydroxyl(thiol->GetAtom(2), 2));
  EXPECT_FALSE(IsHydroxyl(thiol->GetAtom(2), 1));
  EXPECT_FALSE(IsHydroxyl(BuildMol("O")->GetAtom(1), 3));  // water has two hydrogens
  EXPECT_FALSE(IsHydroxyl(nullptr, 3));

  // CF3 is a symmetric end of any element, not of hydrogens.
  auto cf3 = BuildMol("F F F C C C", "1-4 2-4 3-4 4-5 5-6");
  EXPECT_TRUE(IsATx(cf3->GetAtom(4), -1));
  EXPECT_FALSE(IsATx(cf3->GetAtom(4), 1));
  EXPECT_FALSE(IsATx(cf3->GetAtom(5), -1));  // CH2 between two heavy atoms
  // CF2Cl: mixed terminal elements.
  auto mixed = BuildMol("F F Cl C C", "1-4 2-4 3-4 4-5");
  EXPECT_FALSE(IsATx(mixed->GetAtom(4), -1));
  // Explicit methyl hydrogens: still a methyl.
  auto methyl = BuildMol("C C H H H", "1-2 1-3 1-4 1-5");
  EXPECT_TRUE(IsATx(methyl->GetAtom(1), 1));

  auto nitrile = BuildMol("C C N", "1-2 2-3:3");
  EXPECT_EQ(IsCyano(nitrile->GetAtom(2)), 67);
  EXPECT_EQ(IsCyano(nitrile->GetAtom(3)), 78);
  EXPECT_EQ(IsCyano(nitrile->GetAtom(1)), 0);
  auto isonitrile = BuildMol("C N C", "1-2 2-3:3");  // C-N#C: the N has valence 2
  EXPECT_EQ(IsCyano(isonitrile->GetAtom(3)), 0);
  EXPECT_EQ(IsCyano(nullptr), 0);
}

struct LinkCase {
  const char* name;
  const char* atoms;
  const char* bonds;  // the bond asked about is bond 1
  bool amide, ester, sulfonamide;
};

TEST(GroupPredicates, AmideEsterSulfonamideInEitherBondDirection) {
  const LinkCase cases[] = {
      {"amide, C first", "C N O C", "1-2 1-3:2 1-4", true, false, false},
      {"amide, N first", "N C O C", "1-2 2-3:2 2-4", true, false, false},
      {"amine C-N", "C N", "1-2", false, false, false},
      {"ester, C first", "C O O C", "1-2 1-3:2 2-4", false, true, false},
      {"ester, O first", "O C O C", "1-2 2-3:2 1-4", false, true, false},
      {"sulfonamide, S first", "S N O O C", "1-2 1-3:2 1-4:2 1-5", false, false, true},
      {"sulfonamide, N first", "N S O O C", "1-2 2-3:2 2-4:2 2-5", false, false, true},
      {"sulfinamide: one S=O is not enough", "S N O C", "1-2 1-3:2 1-4", false, false, false},
      {"amidine-like N with a double bond", "C N O C", "1-2 1-3:2 2-4:2", false, false, false},
      // The retry with swapped ends checks the elements too: a C-nitroso or
      // nitro nitrogen is not taken for a carbonyl carbon.
      {"C-nitroso: C first, N=O", "C N O", "1-2 2-3:2", false, false, false},
      {"nitromethane: C first", "C N O O", "1-2 2-3:2 2-4", false, false, false},
      {"double C=N is no amide", "C N O", "1-2:2 1-3:2", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    QvBond* b = mol->GetBond(1);
    EXPECT_EQ(b->IsAmide(), c.amide);
    EXPECT_EQ(b->IsEster(), c.ester);
    EXPECT_EQ(b->IsSulfoneAmide(), c.sulfonamide);
  }
  // The amide bond type follows the predicate.
  auto amide = BuildMol("N C O C", "1-2 2-3:2 2-4");
  amide->GetBond(1)->SetTypeFromBO();
  EXPECT_EQ(amide->GetBond(1)->GetType(), "AM");
  auto nitro = BuildMol("C N O O", "1-2 2-3:2 2-4");
  nitro->GetBond(1)->SetTypeFromBO();
  EXPECT_EQ(nitro->GetBond(1)->GetType(), "SB");
}

// ---- bad input ----

TEST(BondAtomProperties, OddAtomsGiveNeutralAnswers) {
  // A dummy atom, a charged lone atom, a radical, a metal with ligands, a
  // lone hydrogen and a bond of order 0: every pass runs, nothing crashes.
  QvMol mol;
  mol.SetFlag(QV_MOL_CONNECTIVITY);
  const int elements[] = {0, 7, 6, 26, 17, 17, 1, 8, 6};
  for (int z : elements) mol.NewAtom()->SetAtomicNum(z);
  mol.GetAtom(2)->SetFormalCharge(-3);
  mol.GetAtom(3)->SetSpinMultiplicity(3);
  mol.AddBond(4, 5, 1);
  mol.AddBond(4, 6, 1);
  mol.AddBond(8, 9, 0);
  mol.AddBond(1, 9, 7);

  // Orders other than 2, 3 and 5 count as single, so every atom is sp3.
  // Only charges of +1 and -1 change a valence, so the N(-3) is read as NH3:
  // a donor. The O on its order-0 bond is read as an OH: donor and acceptor.
  // A lone hydrogen is given one more (H2); no hydrogen has a neighbour, so
  // none is a donor or acceptor hydrogen.
  struct AtomCase {
    int idx;
    const char* name;
    int impH;
    bool donor, acceptor;
  };
  const AtomCase atoms[] = {
      {1, "dummy atom: no hydrogens", 0, false, false},
      {2, "N(-3) alone", 3, true, false},
      {3, "triplet carbene: 4 - 2 unpaired", 2, false, false},
      {4, "iron keeps its ligands only", 0, false, false},
      {5, "chlorine on iron", 0, false, false},
      {6, "chlorine on iron", 0, false, false},
      {7, "lone hydrogen", 1, false, false},
      {8, "O on an order-0 bond", 1, true, true},
      {9, "C with two bonds", 2, false, false},
  };
  ASSERT_EQ(mol.GetNumAtom(), 9);
  for (const auto& c : atoms) {
    SCOPED_TRACE(c.name);
    QvAtom* a = mol.GetAtom(c.idx);
    EXPECT_GE(a->GetHyb(), 1);
    EXPECT_GE(a->GetImpVal(), a->GetValence());
    EXPECT_EQ(a->ImpHydrogenCount(), c.impH);
    EXPECT_EQ(a->IsHBDonor(), c.donor);
    EXPECT_EQ(a->IsHBAcceptor(), c.acceptor);
    EXPECT_FALSE(a->IsDornorH());
    EXPECT_FALSE(a->IsAcceptorH());
  }
  // The Fe-Cl bonds end in a terminal atom and the other two are not single;
  // no bond has a carbonyl or sulfonyl centre, and the O and N have no single
  // bond to cut: every bond answers no.
  for (int i = 1; i <= mol.GetNumBond(); ++i) {
    SCOPED_TRACE(i);
    QvBond* b = mol.GetBond(i);
    EXPECT_FALSE(b->IsRotatable());
    EXPECT_FALSE(b->IsTautomerAR());
    EXPECT_FALSE(b->IsRECAP(true));
    EXPECT_FALSE(b->IsAmide());
    EXPECT_FALSE(b->IsEster());
    EXPECT_FALSE(b->IsSulfoneAmide());
  }
  std::vector<int> gid;
  mol.GetGIDVector(gid);
  EXPECT_EQ(gid.size(), 10u);
  EXPECT_FALSE(mol.GetFormula().empty());
}

TEST(BondAtomProperties, EmptyMoleculeAndOneAtom) {
  QvMol empty;
  empty.PerceiveHybridization();
  empty.PerceiveImplicitValence();
  empty.PerceiveRotatableBond();
  empty.PerceiveTautomerARBond();
  empty.PerceiveHBDonorAcceptor();
  empty.PerceiveRECAPBond(true);
  EXPECT_EQ(empty.GetFormula(), "");

  auto one = BuildMol("C");
  EXPECT_FALSE(one->GetAtom(1)->IsHBDonor());
  EXPECT_EQ(one->GetFormula(), "C1H4");
}

}  // namespace
