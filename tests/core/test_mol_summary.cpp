// Whole-molecule values: formula text and its cache, mass, centroid,
// coordinate dimensionality, explicit-hydrogen cache, graph-invariant
// classes, and a cross-check of formulas, masses, hydrogen counts and rings
// against RDKit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvRing.h"
#include "support/FixtureText.h"
#include "support/MolBuilder.h"

namespace {

using qvtest::BuildMol;

// Element counts of a formula text such as "C1H0Cl4".
std::map<std::string, int> ParseFormula(const std::string& text) {
  std::map<std::string, int> counts;
  size_t i = 0;
  while (i < text.size()) {
    std::string symbol(1, text[i++]);
    while (i < text.size() && std::islower(static_cast<unsigned char>(text[i]))) symbol += text[i++];
    std::string digits;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) digits += text[i++];
    counts[symbol] += digits.empty() ? -1000 : std::stoi(digits);  // a missing count shows up
  }
  return counts;
}

// ---- formula ----

struct FormulaCase {
  const char* name;
  const char* atoms;
  const char* bonds;
  const char* formula;  // hand count
};

TEST(MolFormula, FixedElementOrderAndCountsAlwaysWritten) {
  const FormulaCase cases[] = {
      {"methane, implicit hydrogens", "C", "", "C1H4"},
      {"tetrachloromethane: H entry with 0", "C Cl Cl Cl Cl", "1-2 1-3 1-4 1-5", "C1H0Cl4"},
      {"water", "O", "", "H2O1"},
      {"water with explicit hydrogens", "O H H", "1-2 1-3", "H2O1"},
      {"benzene with explicit hydrogens", "C C C C C C H H H H H H",
       "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1 1-7 2-8 3-9 4-10 5-11 6-12", "C6H6"},
      {"ethanol", "C C O", "1-2 2-3", "C2H6O1"},
      // I-C(Br)(Cl)-P(F)-S-N(H)-O(H): hydrogens only on N and O.
      {"leading order C H O N S P F Cl Br I", "I Br Cl F P S N O C",
       "9-1 9-2 9-3 9-5 5-4 5-6 6-7 7-8", "C1H2O1N1S1P1F1Cl1Br1I1"},
      // B, Si from the implicit-valence table; Se, Fe, Zn keep their 0 bonds.
      {"others in byte order of the symbol", "Zn Si Se Fe B C", "", "C1H11B1Fe1Se1Si1Zn1"},
      {"hydrogens only: nothing counted", "H H", "1-2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    EXPECT_EQ(mol->GetFormula(), c.formula);
  }
}

TEST(MolFormula, ChargesAndRadicalsChangeTheHydrogenCount) {
  struct Case {
    const char* name;
    const char* atoms;
    short charge;  // on atom 1
    int spin;      // on atom 1
    const char* formula;
  };
  const Case cases[] = {
      {"ammonium", "N", 1, 0, "H4N1"},
      {"hydroxide", "O", -1, 0, "H1O1"},
      {"methyl radical (doublet)", "C", 0, 2, "C1H3"},
      {"triplet carbene", "C", 0, 3, "C1H2"},
      {"sodium cation", "Na", 1, 0, "H0Na1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms);
    mol->GetAtom(1)->SetFormalCharge(c.charge);
    mol->GetAtom(1)->SetSpinMultiplicity(c.spin);
    EXPECT_EQ(mol->GetFormula(), c.formula);
  }
}

TEST(MolFormula, DeuteriumCountsAsHydrogen) {
  auto mol = BuildMol("C H", "1-2");
  mol->GetAtom(2)->SetIsotope(2);
  EXPECT_EQ(mol->GetFormula(), "C1H4");
}

TEST(MolFormula, CachedAsStringPairAndNotRefreshedByEdits) {
  auto mol = BuildMol("C C O", "1-2 2-3");
  EXPECT_FALSE(mol->HasFlag(QV_MOL_IMPLICIT_VALENCE));
  const std::string first = mol->GetFormula();
  EXPECT_EQ(first, "C2H6O1");
  EXPECT_TRUE(mol->HasFlag(QV_MOL_IMPLICIT_VALENCE));  // the implicit count asked for it

  auto* record = dynamic_cast<QvPairData*>(mol->GetData("FORMULA"));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetValue(), "C2H6O1");
  EXPECT_EQ(record->GetDataType(), 1);
  EXPECT_EQ(static_cast<int>(record->GetOrigin()), 0);

  ASSERT_TRUE(mol->DeleteAtom(3));
  EXPECT_EQ(mol->GetFormula(), first);
  EXPECT_EQ(mol->GetAllData().size(), 1u);  // no second record
}

TEST(MolFormula, AnAttachedFORMULARecordIsReturnedAsItIs) {
  auto mol = BuildMol("C O", "1-2");
  mol->SetData(new QvPairData("FORMULA", "X9 as given"));
  EXPECT_EQ(mol->GetFormula(), "X9 as given");
  EXPECT_FALSE(mol->HasFlag(QV_MOL_IMPLICIT_VALENCE));  // nothing was counted
  EXPECT_TRUE(SameFormula(*mol, *mol));
}

TEST(MolFormula, SameFormulaComparesTheTexts) {
  auto ethanol = BuildMol("C C O", "1-2 2-3");
  auto ether = BuildMol("C O C", "1-2 2-3");
  auto methanol = BuildMol("C O", "1-2");
  EXPECT_TRUE(SameFormula(*ethanol, *ether));
  EXPECT_FALSE(SameFormula(*ethanol, *methanol));
  EXPECT_TRUE(SameFormula(ethanol.get(), ether.get()));
  EXPECT_FALSE(SameFormula(ethanol.get(), nullptr));
  EXPECT_FALSE(SameFormula(static_cast<QvMol*>(nullptr), nullptr));
}

// ---- mass and centroid ----

TEST(MolMass, SumsTheElementMassesOfAllAtoms) {
  // Reference masses from the element table's source (IUPAC 2005):
  // H 1.00794, C 12.0107, O 15.9994.
  auto water = BuildMol("O H H", "1-2 1-3");
  EXPECT_NEAR(water->GetMW(), 15.9994 + 2 * 1.00794, 1e-9);
  auto heavyOnly = BuildMol("C O", "1-2");  // implicit hydrogens carry no mass here
  EXPECT_NEAR(heavyOnly->GetMW(), 12.0107 + 15.9994, 1e-9);
  QvMol empty;
  EXPECT_EQ(empty.GetMW(), 0.0);
}

TEST(MolCentroid, MeanOfTheChosenAtoms) {
  auto mol = BuildMol("C@0,0,0 C@2,0,0 H@0,4,0 H@0,0,8", "1-2 1-3 2-4");
  const QvVector all = mol->GetCentroid(true);
  EXPECT_DOUBLE_EQ(all.x(), 0.5);
  EXPECT_DOUBLE_EQ(all.y(), 1.0);
  EXPECT_DOUBLE_EQ(all.z(), 2.0);
  const QvVector heavy = mol->GetCentroid(false);
  EXPECT_DOUBLE_EQ(heavy.x(), 1.0);
  EXPECT_DOUBLE_EQ(heavy.y(), 0.0);
  EXPECT_DOUBLE_EQ(heavy.z(), 0.0);
}

TEST(MolCentroid, NoQualifyingAtomGivesTheOriginInsteadOfDividingByZero) {
  auto hydrogens = BuildMol("H@1,1,1 H@3,3,3", "1-2");
  const QvVector c = hydrogens->GetCentroid(false);
  EXPECT_EQ(c.x(), 0.0);
  EXPECT_EQ(c.y(), 0.0);
  EXPECT_EQ(c.z(), 0.0);
  QvMol empty;
  EXPECT_TRUE(empty.GetCentroid(true) == QvVector(0, 0, 0));
}

// ---- dimensionality ----

TEST(MolDimension, AxesMayBeSpannedByDifferentAtoms) {
  struct Case {
    const char* name;
    const char* atoms;
    bool has3D, has2D, nonZero;
    int dimension;
  };
  const Case cases[] = {
      {"planar in z = 0", "C@0,0,0 C@1.2,0.7,0 O@2,0,0", false, true, true, 2},
      {"one atom per axis", "C@1,0,0 C@0,1,0 C@0,0,1", true, true, true, 3},
      {"on the x axis only", "C@0,0,0 C@1.5,0,0", false, false, true, 0},
      {"all at the origin", "C C O", false, false, false, 0},
      {"below the tolerance", "C@1e-12,1e-12,1e-12 O@0,0,0", false, false, false, 0},
      {"exactly at the tolerance", "C@1e-11,1e-11,1e-11", true, true, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms);
    EXPECT_EQ(mol->Has3D(), c.has3D);
    EXPECT_EQ(mol->Has2D(), c.has2D);
    EXPECT_EQ(mol->HasNonZeroCoords(), c.nonZero);
    EXPECT_EQ(mol->GetDimension(), c.dimension);
  }
}

TEST(MolDimension, AKnownDimensionIsKept) {
  auto mol = BuildMol("C@1,0,0 C@0,1,0 C@0,0,1");
  mol->SetDimension(2);
  mol->SetDimensionFromXYZ();
  EXPECT_EQ(mol->GetDimension(), 2);
}

// ---- explicit hydrogens ----

TEST(MolExplicitH, CachedAsEXPLICITHAndNotRefreshed) {
  auto mol = BuildMol("C O", "1-2");
  EXPECT_FALSE(mol->HasExplicitH());
  auto* record = dynamic_cast<QvPairData*>(mol->GetData("EXPLICITH"));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetValue(), "false");
  EXPECT_EQ(record->GetDataType(), 1);
  EXPECT_EQ(static_cast<int>(record->GetOrigin()), 0);

  QvAtom* h = mol->NewAtom();
  h->SetAtomicNum(1);
  mol->AddBond(2, 3, 1);
  EXPECT_FALSE(mol->HasExplicitH());  // the cached answer stays
}

TEST(MolExplicitH, ScansOnceAndReadsARecordFirst) {
  auto withH = BuildMol("O H", "1-2");
  EXPECT_TRUE(withH->HasExplicitH());
  EXPECT_EQ(dynamic_cast<QvPairData*>(withH->GetData("EXPLICITH"))->GetValue(), "true");

  auto preset = BuildMol("C");
  preset->SetData(new QvPairData("EXPLICITH", "true"));
  EXPECT_TRUE(preset->HasExplicitH());
  auto other = BuildMol("C H", "1-2");
  other->SetData(new QvPairData("EXPLICITH", "yes"));  // only "true" means true
  EXPECT_FALSE(other->HasExplicitH());
}

// ---- graph-invariant classes ----

struct GidCase {
  const char* name;
  const char* atoms;
  const char* bonds;
  std::vector<int> classes;  // hand-run refinement, entry 0 unused
};

TEST(MolGID, RefinesClassesByNeighbourhood) {
  const GidCase cases[] = {
      // Element keys: C 00006 < O 00008; then the O-bearing carbon splits off.
      {"ethanol", "C C O", "1-2 2-3", {0, 1, 2, 3}},
      {"propane: the ends stay equal", "C C C", "1-2 2-3", {0, 1, 2, 1}},
      // The double bond enters its neighbour twice: C3 (1 entry) < C1 (2) < C2 (3).
      {"propene: bond order counts", "C C C", "1-2:2 2-3", {0, 2, 3, 1}},
      // Hydrogens sort first under the empty key, so the first heavy class is 2.
      {"water with hydrogens", "O H H", "1-2 1-3", {0, 2, 0, 0}},
      {"isolated atoms by element", "O C N C", "", {0, 3, 1, 2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, c.bonds);
    std::vector<int> out = {7, 7};  // resized and overwritten
    mol->GetGIDVector(out);
    EXPECT_EQ(out, c.classes);
  }
}

TEST(MolGID, TautomericRingBondsEnterOnceWithTheLargestClassAgain) {
  // Toluene, ring 1..6 and methyl 7 on atom 1. Hand-run refinement: the ring
  // bonds are tautomeric aromatic whether written as order 5 or in Kekule
  // form, so both give the same classes, and the ortho, meta and para
  // symmetry of the ring shows: methyl 1, para 2, meta 3, ortho 4, ipso 5.
  const char* const forms[] = {"1-2:5 2-3:5 3-4:5 4-5:5 5-6:5 6-1:5 1-7",
                               "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1 1-7"};
  for (const char* bonds : forms) {
    SCOPED_TRACE(bonds);
    auto mol = BuildMol("C C C C C C C", bonds);
    std::vector<int> out;
    mol->GetGIDVector(out);
    EXPECT_EQ(out, (std::vector<int>{0, 5, 4, 3, 2, 3, 4, 1}));
    EXPECT_TRUE(mol->GetBond(1, 2)->IsTautomerAR());
  }
}

TEST(MolGID, HandNumberedAtomsStaySafe) {
  // Indices set by hand outside the numbering, or twice the same: no read or
  // write outside the class table, and the output keeps its size.
  auto mol = BuildMol("C C O N C", "1-2 2-3 3-4 4-5");
  mol->GetAtom(2)->SetIdx(-7);
  mol->GetAtom(3)->SetIdx(1000);
  mol->GetAtom(4)->SetIdx(1);
  std::vector<int> out;
  mol->GetGIDVector(out);
  EXPECT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0], 0);
}

TEST(MolGID, EmptyMoleculeGivesOneZeroEntry) {
  QvMol empty;
  std::vector<int> out;
  empty.GetGIDVector(out);
  EXPECT_EQ(out, std::vector<int>{0});
}

TEST(MolGID, LargeMoleculeUsesTheWideFieldAndStillRefines) {
  // 3333 C-O-C units and two lone nitrogens: 10001 atoms, past the switch to
  // 10-digit fields. Hand result: carbons 1, nitrogens 2, oxygens 3.
  qvtest::MolSpec spec;
  for (int u = 0; u < 3333; ++u) {
    const int base = static_cast<int>(spec.atoms.size());
    spec.atoms.push_back({6});
    spec.atoms.push_back({8});
    spec.atoms.push_back({6});
    spec.bonds.push_back({base + 1, base + 2, 1});
    spec.bonds.push_back({base + 2, base + 3, 1});
  }
  spec.atoms.push_back({7});
  spec.atoms.push_back({7});
  auto mol = qvtest::BuildMol(spec);
  ASSERT_EQ(mol->GetNumAtom(), 10001);
  std::vector<int> out;
  mol->GetGIDVector(out);
  ASSERT_EQ(out.size(), 10002u);
  EXPECT_EQ(out[0], 0);
  for (int i = 1; i <= 10001; ++i) {
    const int z = mol->GetAtom(i)->GetAtomicNum();
    const int expected = z == 6 ? 1 : (z == 7 ? 2 : 3);
    if (out[i] != expected) {
      ADD_FAILURE() << "atom " << i << " class " << out[i] << ", expected " << expected;
      break;
    }
  }
}

// ---- cross-check against RDKit ----

struct RdkitRow {
  std::string name, heavyAtoms, kekuleBonds, aromaticBonds, charges, hydrogens, counts, mw,
      ringAtoms, sssr, allAtoms, allBonds;
};

std::vector<RdkitRow> ReadRdkitRows() {
  std::vector<RdkitRow> rows;
  std::ifstream in(QV_SOURCE_DIR "/tests/fixtures/summary/rdkit_summary.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = qvtest::SplitFields(line, '|');
    if (f.size() != 12) {
      ADD_FAILURE() << "bad fixture line: " << line;
      continue;
    }
    rows.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11]});
  }
  return rows;
}

void ApplyCharges(QvMol& mol, const std::string& charges) {
  for (const std::string& item : qvtest::SplitFields(charges, ' ')) {
    if (item.empty()) continue;
    const size_t colon = item.find(':');
    mol.GetAtom(std::stoi(item.substr(0, colon)))
        ->SetFormalCharge(static_cast<short>(std::stoi(item.substr(colon + 1))));
  }
}

std::map<std::string, int> ParseCounts(const std::string& text) {
  std::map<std::string, int> counts;
  for (const std::string& item : qvtest::SplitFields(text, ',')) {
    const size_t colon = item.find(':');
    counts[item.substr(0, colon)] = std::stoi(item.substr(colon + 1));
  }
  return counts;
}

std::vector<int> ParseInts(const std::string& text) {
  std::vector<int> v;
  for (const std::string& item : qvtest::SplitFields(text, ','))
    if (!item.empty()) v.push_back(std::stoi(item));
  return v;
}

// Rows where the two toolkits differ by design, in the aromatic-bond form
// only: a ring nitrogen with two aromatic bonds counts as pyridine-like
// (implicit valence 2) whatever the file meant, so an aromatic N-H written
// without its hydrogen loses it. RDKit keeps the [nH] of the SMILES.
struct AromaticHDifference {
  const char* molecule;
  int atom;  // 1-based
  int ours;
  int rdkit;
};
const AromaticHDifference kAromaticHDifferences[] = {
    {"omeprazole", 7, 0, 1},      {"serotonin", 6, 0, 1}, {"histamine", 8, 0, 1},
    {"phenyltetrazole", 10, 0, 1}, {"imidazole", 3, 0, 1}, {"pyrrole", 4, 0, 1},
    {"indole", 5, 0, 1},
};

int ExpectedAromaticH(const std::string& molecule, int atom, int rdkit) {
  for (const auto& d : kAromaticHDifferences)
    if (molecule == d.molecule && atom == d.atom) {
      EXPECT_EQ(rdkit, d.rdkit) << "fixture changed under a listed difference";
      return d.ours;
    }
  return rdkit;
}

// Cubane: the smallest set holds bonds - atoms + 1 = 5 rings; RDKit's ring
// set adds the sixth, symmetry-equivalent face.
std::vector<int> ExpectedSssr(const std::string& molecule, const std::vector<int>& rdkit) {
  if (molecule != "cubane") return rdkit;
  EXPECT_EQ(rdkit, std::vector<int>(6, 4)) << "fixture changed under a listed difference";
  return std::vector<int>(5, 4);
}

// The mass of a formula from the standard atomic weights (IUPAC 2007).
double StandardMass(const std::map<std::string, int>& counts) {
  static const std::map<std::string, double> kWeights = {
      {"H", 1.00794},      {"C", 12.0107},   {"N", 14.0067}, {"O", 15.9994}, {"F", 18.9984032},
      {"Na", 22.98976928}, {"P", 30.973762}, {"S", 32.065},  {"Cl", 35.453}};
  double mass = 0.0;
  for (const auto& [element, n] : counts) {
    const auto it = kWeights.find(element);
    if (it == kWeights.end()) {
      ADD_FAILURE() << "no standard weight written for " << element;
      continue;
    }
    mass += n * it->second;
  }
  return mass;
}

TEST(MolSummaryRdkit, FormulasHydrogensMassesAndRingsAgree) {
  const std::vector<RdkitRow> rows = ReadRdkitRows();
  ASSERT_GE(rows.size(), 30u) << "fixture tests/fixtures/summary/rdkit_summary.txt missing";
  for (const RdkitRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::map<std::string, int> counts = ParseCounts(row.counts);
    const std::vector<int> hydrogens = ParseInts(row.hydrogens);

    // Heavy atoms with Kekule bonds: hydrogens come from implicit valence.
    auto kekule = BuildMol(row.heavyAtoms, row.kekuleBonds);
    ApplyCharges(*kekule, row.charges);
    ASSERT_EQ(static_cast<int>(hydrogens.size()), kekule->GetNumAtom());
    for (int i = 1; i <= kekule->GetNumAtom(); ++i)
      EXPECT_EQ(kekule->GetAtom(i)->ImpHydrogenCount(), hydrogens[i - 1]) << "atom " << i;
    EXPECT_EQ(ParseFormula(kekule->GetFormula()), counts);

    std::string ringAtoms;
    for (int i = 1; i <= kekule->GetNumAtom(); ++i)
      ringAtoms += kekule->GetAtom(i)->IsInRing() ? '1' : '0';
    EXPECT_EQ(ringAtoms, row.ringAtoms);
    std::vector<int> sizes;
    for (QvRing* r : kekule->GetSSSR()) sizes.push_back(r->GetSize());
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, ExpectedSssr(row.name, ParseInts(row.sssr)));

    // Aromatic bonds written as order 5.
    auto aromatic = BuildMol(row.heavyAtoms, row.aromaticBonds);
    ApplyCharges(*aromatic, row.charges);
    for (int i = 1; i <= aromatic->GetNumAtom(); ++i)
      EXPECT_EQ(aromatic->GetAtom(i)->ImpHydrogenCount(),
                ExpectedAromaticH(row.name, i, hydrogens[i - 1]))
          << "aromatic form, atom " << i;

    // Every hydrogen explicit: counted through the neighbours, and weighed.
    auto full = BuildMol(row.allAtoms, row.allBonds);
    ApplyCharges(*full, row.charges);
    EXPECT_EQ(ParseFormula(full->GetFormula()), counts);
    EXPECT_TRUE(full->HasExplicitH());
    const double standardMass = StandardMass(counts);
    EXPECT_NEAR(full->GetMW(), standardMass, 1e-4);
    // RDKit's masses (H 1.008, C 12.011, ...) and the standard weights
    // (H 1.00794, C 12.0107, ...) differ by at most ~0.002 per atom.
    EXPECT_NEAR(standardMass, std::stod(row.mw), 0.002 * full->GetNumAtom());
  }
}

}  // namespace
