// Residue templates: the file format, the lookups with their TER and MTL
// fallbacks, and the bonds and types AssignBond gives residues read without
// bonds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DataDirFixture.h"
#include "ResidueMol.h"
#include "core/QvMol.h"
#include "data/QvData.h"
#include "support/FixtureText.h"
#include "support/LogCapture.h"

namespace {

using qvtest::AddNamedResidue;
using qvtest::AssignAsReader;
using qvtest::AtomNamed;
using qvtest::NamedAtom;

// ---- the file format -------------------------------------------------------

using ResidueFileTest = qvtest::DataDirTest;

// Passes only lines with the exact token counts the accepted lines show: RES with 5, ATOM with 10,
// BOND with 6. Lines with 9, 11, 3 or 5 tokens, or a lone word, are rejected. A second RES with a
// name already loaded is ignored, and the ATOM and BOND lines under it go with it.
TEST_F(ResidueFileTest, RecordsNeedExactTokenCountsAndTheFirstResidueOfANameStays) {
  const std::vector<std::string> rejected = {
      "ATOM O1 O.2 2 0 0 0.000 A O.2",          // 9 tokens
      "ATOM C1 C.3 3 0 0 0.000 H C.3 0.1 note",  // 11 tokens
      "RES XYZ W",                               // 3 tokens
      "BOND N1 O1 2 DB",                         // 5 tokens
      "garbage",
  };
  WriteDataFile("resdata.txt",
                "# comment\n"
                "RES  ABC Q 1.5 -0.25\n"
                "ATOM N1 N.am 2 1 2 0.25 DA N.x 0.5\n" +
                    rejected[0] + "\n"
                    "BOND O1 N1 2 DB 2\n"
                    "\n"
                    "RES  ABC Z 9 9\n" +
                    rejected[1] + "\n" + rejected[2] + "\n" + rejected[3] + "\n" + rejected[4] +
                    "\n"
                    "RES  MTL X 0 0\n"
                    "ATOM ZN Zn Zn 2 0 2.000 M M+ 0.000\n");
  QvResidueData table;
  qvtest::LogCapture log;
  // The capture starts after the table is built, so the warnings checked below must come from
  // loading done by this first lookup. The count of 2 is the first ABC plus MTL; the later ABC
  // adds nothing.
  EXPECT_EQ(table.GetNumResidues(), 2);
  std::string expected;
  // One ParseLine warning block per rejected line, in file order, each quoting the line.
  for (const auto& line : rejected)
    expected += qvtest::WarningBlock("ParseLine", "Unable to parse resdata.txt, LINE:\n" + line);
  EXPECT_EQ(log.str(), expected);

  // The second "ABC" record is ignored: code and index of the first stay.
  EXPECT_EQ(table.OneLetter("ABC"), 'Q');
  EXPECT_DOUBLE_EQ(table.HpIndex("ABC"), -0.25);

  // N1 and O1 1.2 A apart; O1's atom line was rejected, so O1 (bonded, thus
  // not a lone oxygen) has no template.
  QvMol mol;
  mol.SetName("probe");
  // O1 sits 1.2 A from N1, close enough for the template bond "BOND O1 N1 2 DB 2". Its order of 2
  // and its last field of 2 give a double bond flagged both ring and aromatic.
  QvResidue* res = AddNamedResidue(mol, "ABC", 1, {{"N1", "N", 0, 0, 0}, {"O1", "O", 1.2, 0, 0}});
  log.clear();
  // The result is false because O1 has no atom template; its rejected ATOM line left none. The
  // warning names the atom by its 1-based index (2) and the molecule's name. The bond is still
  // made.
  EXPECT_FALSE(AssignAsReader(table, mol));
  EXPECT_EQ(log.str(), "ATOM 2 of MOL probe with NAME: O1 not defined in resdata.txt\n");
  ASSERT_EQ(mol.BondCount(), 1);
  QvBond* bond = mol.GetBond(1);
  EXPECT_EQ(bond->GetBO(), 2);
  EXPECT_TRUE(bond->HasFlag(QV_BOND_RING));
  EXPECT_TRUE(bond->HasFlag(QV_BOND_AROMATIC));

  // Each field of N1's ATOM line shows up: N.am, hyb 2, formal charge 1, ring flag 2 (ring and
  // aromatic), partial 0.25, "DA" (donor and acceptor), XPMF type N.x and logP 0.5.
  QvAtom* n1 = AtomNamed(*res, "N1");
  EXPECT_EQ(n1->GetType(), "N.am");
  EXPECT_EQ(n1->GetHyb(), 2);
  EXPECT_EQ(n1->GetFormalCharge(), 1);
  EXPECT_DOUBLE_EQ(n1->GetPartialCharge(), 0.25);
  EXPECT_TRUE(n1->HasFlag(QV_ATOM_RING));
  EXPECT_TRUE(n1->HasFlag(QV_ATOM_AROMATIC));
  EXPECT_TRUE(n1->HasFlag(QV_ATOM_HBDONOR));
  EXPECT_TRUE(n1->HasFlag(QV_ATOM_HBACCEPTOR));
  EXPECT_EQ(table.GetXPMFtype(*n1), "N.x");
  EXPECT_DOUBLE_EQ(table.GetLogP(*n1), 0.5);
}

// Words where numbers belong do not get a line rejected; each one reads as 0. The RES line's x and
// y make the index 0.0. On the ATOM line, "sp3", "one" and "q" give hyb, formal charge and partial
// charge 0.
TEST_F(ResidueFileTest, NonNumericTokensReadAsZero) {
  WriteDataFile("resdata.txt",
                "RES  ABC Q x y\n"
                "ATOM N1 N.3 sp3 one 2 q D N.x z\n");
  QvResidueData table;
  EXPECT_DOUBLE_EQ(table.HpIndex("ABC"), 0.0);
  QvMol mol;
  QvResidue* res = AddNamedResidue(mol, "ABC", 1, {{"N1", "N"}});
  ASSERT_TRUE(AssignAsReader(table, mol));
  QvAtom* n1 = AtomNamed(*res, "N1");
  EXPECT_EQ(n1->GetHyb(), 0);
  EXPECT_EQ(n1->GetFormalCharge(), 0);
  EXPECT_DOUBLE_EQ(n1->GetPartialCharge(), 0.0);
  EXPECT_TRUE(n1->HasFlag(QV_ATOM_AROMATIC));  // ring flag 2 was a number
}

// ---- the built-in templates ------------------------------------------------

TEST(ResidueTemplates, FortyResiduesWithTheirCodesAndIndices) {
  // The built-in data, with no file written, holds 40 residue templates.
  EXPECT_EQ(gResidueData.GetNumResidues(), 40);
  struct Case {
    std::string name;
    char code;
    double hp;
  };
  // Lookups are exact and case-sensitive, so "ala", "TR", "TRPX" and "" all fall to code 'X' and
  // index 0.0. ARZ shows a template with a real index but code 'X'.
  const Case cases[] = {
      {"TRP", 'W', 1.460}, {"ALA", 'A', -0.270}, {"LYS", 'K', -2.270}, {"ARZ", 'X', -1.650},
      {"HOH", 'X', 0.0},   {"TRPX", 'X', 0.0},   {"TR", 'X', 0.0},     {"XYZ", 'X', 0.0},
      {"", 'X', 0.0},      {"ala", 'X', 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gResidueData.OneLetter(c.name), c.code);
    EXPECT_DOUBLE_EQ(gResidueData.HpIndex(c.name), c.hp);
  }
  // A residue answers OneLetter and IsNaturalAA from its name alone, here TRP to 'W'.
  QvResidue trp;
  trp.SetResName("TRP");
  EXPECT_EQ(trp.OneLetter(), 'W');
  EXPECT_TRUE(trp.IsNaturalAA());
  QvResidue cyx;
  cyx.SetResName("CYX");
  // LookRes finds the template by residue name: CYX carries a charge of -1, and an unknown name
  // gives null.
  ASSERT_NE(gResidueData.LookRes(cyx), nullptr);
  EXPECT_DOUBLE_EQ(gResidueData.LookRes(cyx)->charge, -1.0);
  cyx.SetResName("UNK");
  EXPECT_EQ(gResidueData.LookRes(cyx), nullptr);
}

// An oxygen named O that is alone in its residue is typed as water (O.3, hyb 3) under any residue
// name, with no warning. That includes ALA.
TEST(ResidueTemplates, LoneOxygenIsWaterWhateverItsResidue) {
  for (const char* resName : {"HOH", "XYZ", "ALA"}) {
    SCOPED_TRACE(resName);
    QvMol mol;
    QvResidue* res = AddNamedResidue(mol, resName, 1, {{"O", "O"}});
    qvtest::LogCapture log;
    EXPECT_TRUE(AssignAsReader(gResidueData, mol));
    EXPECT_EQ(log.str(), "");
    QvAtom* o = AtomNamed(*res, "O");
    EXPECT_EQ(o->GetType(), "O.3");
    EXPECT_EQ(o->GetHyb(), 3);
  }
}

// Both hydrogens sit 0.96 A from O: H2 at (-0.24, 0.93) gives sqrt(0.0576 + 0.8649) = 0.96. So
// both template O-H bonds are made and O ends with valence 2.
TEST(ResidueTemplates, WaterWithHydrogensIsBondedAndTypedFromItsTemplate) {
  QvMol mol;
  QvResidue* res = AddNamedResidue(
      mol, "HOH", 1, {{"O", "O", 0, 0, 0}, {"H1", "H", 0.96, 0, 0}, {"H2", "H", -0.24, 0.93, 0}});
  EXPECT_TRUE(AssignAsReader(gResidueData, mol));
  EXPECT_EQ(mol.BondCount(), 2);
  QvAtom* o = AtomNamed(*res, "O");
  EXPECT_EQ(o->GetValence(), 2);
  EXPECT_EQ(o->GetType(), "O.3");
  EXPECT_TRUE(o->HasFlag(QV_ATOM_HBDONOR));
  EXPECT_TRUE(o->HasFlag(QV_ATOM_HBACCEPTOR));
  EXPECT_EQ(gResidueData.GetXPMFtype(*o), "O.w");
  EXPECT_EQ(AtomNamed(*res, "H2")->GetType(), "H");
}

// ALA has no OXT of its own, so OXT is taken from the terminus template. C-OXT is 1.26 A, giving a
// single SB bond. C-O is 1.23 A, giving DB, and CA-C at 1.52 A makes the third bond.
TEST(ResidueTemplates, TerminalOxygenComesFromTheTerminusTemplate) {
  QvMol mol;
  QvResidue* res = AddNamedResidue(mol, "ALA", 1,
                                   {{"CA", "C", -1.52, 0, 0},
                                    {"C", "C", 0, 0, 0},
                                    {"O", "O", 0.62, 1.06, 0},
                                    {"OXT", "O", 0.62, -1.10, 0}});
  EXPECT_TRUE(AssignAsReader(gResidueData, mol));
  QvAtom* c = AtomNamed(*res, "C");
  QvAtom* oxt = AtomNamed(*res, "OXT");
  QvBond* coxt = mol.GetBond(c, oxt);
  ASSERT_NE(coxt, nullptr);
  EXPECT_EQ(coxt->GetBO(), 1);
  EXPECT_EQ(coxt->GetType(), "SB");
  EXPECT_EQ(mol.GetBond(c, AtomNamed(*res, "O"))->GetType(), "DB");
  EXPECT_EQ(mol.BondCount(), 3);
  EXPECT_EQ(oxt->GetType(), "O.3");
  EXPECT_EQ(oxt->GetHyb(), 3);
  EXPECT_EQ(gResidueData.HbCharacter(*oxt), "DA");
}

// The metal template applies only when the atom's element matches. A metal then takes charge equal
// to its formal charge, hyb 0 and H-bond character "M". A carbon named CA or CD stays untyped and
// gets the usual warning.
TEST(ResidueTemplates, MetalIonsComeFromTheMetalTemplateOnlyForTheirElement) {
  struct Case {
    std::string resName, name, element, type;
    int charge;
    bool found;
  };
  const Case cases[] = {
      {"ZN", "ZN", "Zn", "Zn", 2, true},
      {"NA", "NA", "Na", "Na", 1, true},
      {"HEM", "FE", "Fe", "Fe", 2, true},
      // A carbon named like calcium or cadmium is no metal.
      {"LIG", "CA", "C", "", 0, false},
      {"LIG", "CD", "C", "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resName + " " + c.name);
    QvMol mol;
    mol.SetName("m");
    QvResidue* res = AddNamedResidue(mol, c.resName, 1, {{c.name, c.element}});
    qvtest::LogCapture log;
    EXPECT_EQ(AssignAsReader(gResidueData, mol), c.found);
    QvAtom* atom = AtomNamed(*res, c.name);
    if (c.found) {
      EXPECT_EQ(log.str(), "");
      EXPECT_EQ(atom->GetType(), c.type);
      EXPECT_EQ(atom->GetFormalCharge(), c.charge);
      EXPECT_DOUBLE_EQ(atom->GetPartialCharge(), c.charge);
      EXPECT_EQ(atom->GetHyb(), 0);
      EXPECT_EQ(gResidueData.HbCharacter(*atom), "M");
    } else {
      EXPECT_EQ(log.str(), "ATOM 1 of MOL m with NAME: " + c.name + " not defined in resdata.txt\n");
      EXPECT_EQ(gResidueData.LookupAtom(*atom), nullptr);
    }
  }
}

// Bonds need distance as well as a name match. HB2 lies 1.09 A from CB and 1HB 1.10 A, but HB3
// lies 2.00 A, so HB3 gets no bond. HB3 still takes the atom template's type and hyb. The 4 bonds
// are CB-OG, CB-HB2, CB-1HB and OG-HG.
TEST(ResidueTemplates, NumberedHydrogensBondOnlyWithinDistance) {
  // HB2 1.09 A from CB, HB3 2.0 A away: both match the template bond "HB CB".
  QvMol mol;
  QvResidue* res = AddNamedResidue(mol, "SER", 1,
                                   {{"CB", "C", 0, 0, 0},
                                    {"OG", "O", 1.43, 0, 0},
                                    {"HB2", "H", -0.36, 1.03, 0},
                                    {"HB3", "H", -0.36, -1.97, 0},
                                    {"1HB", "H", -0.36, -0.51, 0.90},
                                    {"HG", "H", 1.75, 0.90, 0}});
  EXPECT_TRUE(AssignAsReader(gResidueData, mol));
  QvAtom* cb = AtomNamed(*res, "CB");
  EXPECT_TRUE(cb->IsConnected(AtomNamed(*res, "HB2")));
  EXPECT_TRUE(cb->IsConnected(AtomNamed(*res, "1HB")));
  EXPECT_FALSE(cb->IsConnected(AtomNamed(*res, "HB3")));
  EXPECT_EQ(AtomNamed(*res, "HB3")->GetValence(), 0);
  EXPECT_TRUE(AtomNamed(*res, "OG")->IsConnected(AtomNamed(*res, "HG")));
  EXPECT_EQ(mol.BondCount(), 4);
  for (const char* h : {"HB2", "HB3", "1HB", "HG"}) {
    EXPECT_EQ(AtomNamed(*res, h)->GetType(), "H") << h;
    EXPECT_EQ(AtomNamed(*res, h)->GetHyb(), 3) << h;
  }
}

// CA at 0.3 A is too close for a bond. GLY's O at the bond distance of 1.23 A is still refused
// because it belongs to another residue.
TEST(ResidueTemplates, LookupBondNeedsDistanceAndOneResidue) {
  QvMol mol;
  QvResidue* ala = AddNamedResidue(mol, "ALA", 1,
                                   {{"C", "C", 0, 0, 0}, {"O", "O", 1.23, 0, 0}, {"CA", "C", 0.3, 0, 0}});
  QvResidue* gly = AddNamedResidue(mol, "GLY", 2, {{"O", "O", -1.23, 0, 0}});
  QvAtom* c = AtomNamed(*ala, "C");
  const QvResidueData::BND* co = gResidueData.LookupBond(c, AtomNamed(*ala, "O"));
  ASSERT_NE(co, nullptr);
  EXPECT_EQ(co->order, 2);
  EXPECT_EQ(co->type, "DB");
  // 0.3 A is closer than any bond; another residue's O is not this C's.
  EXPECT_EQ(gResidueData.LookupBond(c, AtomNamed(*ala, "CA")), nullptr);
  EXPECT_EQ(gResidueData.LookupBond(c, AtomNamed(*gly, "O")), nullptr);
  EXPECT_EQ(gResidueData.LookupBond(c, nullptr), nullptr);
  // An atom outside any residue or molecule gets empty answers: a null template, "" character and
  // 0.0 logP.
  QvAtom loose;
  EXPECT_EQ(gResidueData.LookupAtom(loose), nullptr);
  EXPECT_EQ(gResidueData.HbCharacter(loose), "");
  EXPECT_DOUBLE_EQ(gResidueData.GetLogP(loose), 0.0);
}

// The carboxylate's two C-O bonds get distinct types, DB.AR.CO2 and SB.AR.CO2. The -1 charge sits
// on OD2, the single-bonded oxygen.
TEST(ResidueTemplates, CarboxylateAndGuanidiniumTypesOfAspAndArg) {
  QvMol mol;
  QvResidue* asp = AddNamedResidue(mol, "ASP", 1,
                                   {{"CG", "C", 0, 0, 0},
                                    {"OD1", "O", 1.25, 0, 0},
                                    {"OD2", "O", -0.62, 1.08, 0}});
  EXPECT_TRUE(AssignAsReader(gResidueData, mol));
  QvAtom* cg = AtomNamed(*asp, "CG");
  EXPECT_EQ(cg->GetType(), "C.CO2");
  EXPECT_EQ(mol.GetBond(cg, AtomNamed(*asp, "OD1"))->GetType(), "DB.AR.CO2");
  EXPECT_EQ(mol.GetBond(cg, AtomNamed(*asp, "OD2"))->GetType(), "SB.AR.CO2");
  EXPECT_EQ(AtomNamed(*asp, "OD2")->GetFormalCharge(), -1);
  EXPECT_EQ(AtomNamed(*asp, "OD1")->GetFormalCharge(), 0);
  EXPECT_EQ(gResidueData.GetXPMFtype(*AtomNamed(*asp, "OD1")), "O.co2");
  EXPECT_DOUBLE_EQ(gResidueData.GetLogP(*AtomNamed(*asp, "OD1")), -0.880);
  EXPECT_TRUE(AtomNamed(*asp, "OD1")->HasFlag(QV_ATOM_HBACCEPTOR));
  EXPECT_FALSE(AtomNamed(*asp, "OD1")->HasFlag(QV_ATOM_HBDONOR));
}

// ---- every amino acid from ideal coordinates ---------------------------------

// One peptide of tests/fixtures/residues/rdkit_tripeptides.txt (generated by
// tools/make_residue_fixture.py with RDKit): G-X-G with hydrogens.
struct Peptide {
  std::string name;
  // The molecule is held through a pointer, so moving a Peptide into the vector leaves the
  // molecule and every pointer into it in place.
  std::unique_ptr<QvMol> mol = std::make_unique<QvMol>();
  // RDKit's bonds as (lower index, higher index) -> order.
  std::map<std::pair<int, int>, int> bonds;
};

// Each fixture line is "name|atoms|bonds". Atoms are space-separated
// "resNum:resName:atomName:element:x,y,z" tokens, and bonds are "a-b:order" with atom indices. A
// missing file yields an empty vector, which the caller's size check catches.
std::vector<Peptide> ReadPeptides() {
  std::vector<Peptide> out;
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/fixtures/residues/rdkit_tripeptides.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto fields = qvtest::SplitFields(line, '|');
    if (fields.size() != 3) {
      ADD_FAILURE() << "bad fixture line " << line.substr(0, 40);
      continue;
    }
    Peptide p;
    p.name = fields[0];
    std::map<int, QvResidue*> residues;
    std::istringstream atoms(fields[1]);
    std::string token;
    while (atoms >> token) {
      const auto parts = qvtest::SplitFields(token, ':');
      const auto xyz = qvtest::SplitFields(parts.at(4), ',');
      // parts.at and xyz.at throw std::out_of_range on a token with too few fields, so a short
      // token fails the test rather than reading past the vector.
      const int resNum = std::stoi(parts.at(0));
      NamedAtom spec{parts.at(2), parts.at(3), std::stod(xyz.at(0)), std::stod(xyz.at(1)),
                     std::stod(xyz.at(2))};
      // The reference into the map lets the first atom of each residue number create that residue.
      // Later atoms with that number reuse it.
      QvResidue*& residue = residues[resNum];
      if (!residue) residue = AddNamedResidue(*p.mol, parts.at(1), resNum, {});
      qvtest::AddNamedAtom(*p.mol, *residue, spec);
    }
    std::istringstream bonds(fields[2]);
    while (bonds >> token) {
      int a = 0, b = 0, order = 0;
      if (std::sscanf(token.c_str(), "%d-%d:%d", &a, &b, &order) != 3) ADD_FAILURE() << token;
      // Keys are stored as (lower, higher) so a bond listed either way round matches the one the
      // molecule reports.
      p.bonds[{std::min(a, b), std::max(a, b)}] = order;
    }
    out.push_back(std::move(p));
  }
  return out;
}

// Atom indices in the fixture match the molecule's 1-based indices, since atoms are added in
// fixture order. That lets fixture bond keys be compared directly with the bonds AssignBond made.
TEST(ResidueTemplates, EveryAminoAcidGetsAllItsTemplateBondsAndNoOthers) {
  const std::vector<Peptide> peptides = ReadPeptides();
  ASSERT_EQ(peptides.size(), 20u);
  for (const Peptide& p : peptides) {
    SCOPED_TRACE(p.name);
    QvMol& mol = *p.mol;
    qvtest::LogCapture log;
    EXPECT_TRUE(AssignAsReader(gResidueData, mol));
    EXPECT_EQ(log.str(), "");

    // Expected: RDKit's bonds inside one residue. Peptide bonds join residues
    // (the PDB reader makes those), and the hydrogen on the terminal oxygen
    // has no template ("HXT").
    std::map<std::pair<int, int>, int> expected;
    for (const auto& [pair, order] : p.bonds) {
      QvAtom* a = mol.GetAtom(pair.first);
      QvAtom* b = mol.GetAtom(pair.second);
      // Bonds between residues are left out: AssignBond works within one residue only.
      if (a->GetResidue() != b->GetResidue()) continue;
      if (a->GetName() == "HXT" || b->GetName() == "HXT") continue;
      expected[pair] = order;
    }
    std::map<std::pair<int, int>, int> made;
    for (int i = 1; i <= mol.BondCount(); ++i) {
      QvBond* bond = mol.GetBond(i);
      const int a = bond->GetBeginAtomIdx(), b = bond->GetEndAtomIdx();
      // Kekule orders of aromatic rings may be placed either way.
      made[{std::min(a, b), std::max(a, b)}] = bond->HasFlag(QV_BOND_AROMATIC) ? -1 : bond->GetBO();
    }
    for (const auto& [pair, order] : expected) {
      auto it = made.find(pair);
      const std::string what = mol.GetAtom(pair.first)->GetName() + "-" +
                               mol.GetAtom(pair.second)->GetName() + " of " +
                               mol.GetAtom(pair.first)->GetResName();
      if (it == made.end()) {
        ADD_FAILURE() << "missing " << what;
      } else if (it->second != -1) {
        EXPECT_EQ(it->second, order) << what;
      }
    }
    // The reverse check catches any bond made that RDKit's intra-residue set lacks.
    for (const auto& [pair, order] : made) {
      EXPECT_TRUE(expected.count(pair)) << "extra bond " << mol.GetAtom(pair.first)->GetName()
                                        << "-" << mol.GetAtom(pair.second)->GetName();
    }
    // Every heavy atom took its template's type.
    for (int i = 1; i <= mol.GetNumAtom(); ++i) {
      QvAtom* atom = mol.GetAtom(i);
      if (atom->IsHydrogen()) continue;
      EXPECT_NE(gResidueData.LookupAtom(*atom), nullptr) << atom->GetName();
    }
  }
}

}  // namespace
