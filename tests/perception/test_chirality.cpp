// Tetrahedral centres and double-bond stereo from coordinates: senses from
// signed volumes worked out by hand, mirror images, wedge and hash lifts in
// drawings, cis and trans 2-butene, and the parity tools.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "perception/QvChiral.h"
#include "support/LogCapture.h"
#include "support/MolBuilder.h"

namespace {

using qvtest::BuildMol;
using qvtest::WarningBlock;

unsigned long Sense(const QvAtom* atom) {
  return atom->GetFlag() & QV_ATOM_CHIRAL_MASK;
}

// CHFClBr, carbon near the origin, neighbours at the corners of a cube:
// F (1,1,1), Cl (-1,-1,1), Br (-1,1,-1), H (1,-1,-1); `flip` mirrors z.
std::unique_ptr<QvMol> Halomethane(bool flip) {
  const double s = flip ? -1.0 : 1.0;
  auto at = [&](const char* el, double x, double y, double z) {
    return std::string(el) + "@" + std::to_string(0.1 + 0.63 * x) + "," +
           std::to_string(0.2 + 0.63 * y) + "," + std::to_string(0.3 + 0.63 * z * s);
  };
  const std::string atoms = at("C", 0, 0, 0) + " " + at("F", 1, 1, 1) + " " + at("Cl", -1, -1, 1) +
                            " " + at("Br", -1, 1, -1) + " " + at("H", 1, -1, -1);
  return BuildMol(atoms, "1-2 1-3 1-4 1-5");
}

TEST(Chirality, FourDifferentNeighboursAndTheMirrorImage) {
  // Ranks by atomic number: Br 4, Cl 3, F 2, H 0. signed_volume(Br, Cl, F, H)
  // = det[H-Br; H-Cl; H-F] = det[(2,-2,0); (2,0,-2); (0,-2,-2)] = -16 (times
  // the cube of the scale): negative, so anticlockwise. The mirror image
  // changes the sign.
  auto mol = Halomethane(false);
  EXPECT_TRUE(mol->GetAtom(1)->IsChiral());
  EXPECT_EQ(Sense(mol->GetAtom(1)), QV_ATOM_CHIRAL | QV_ATOM_ANTICLOCKWISE);
  EXPECT_EQ(mol->GetNumChiralAtom(), 1);
  for (int i = 2; i <= 5; ++i) EXPECT_FALSE(mol->GetAtom(i)->IsChiral()) << i;

  auto mirror = Halomethane(true);
  EXPECT_TRUE(mirror->GetAtom(1)->IsChiral());
  EXPECT_EQ(Sense(mirror->GetAtom(1)), QV_ATOM_CHIRAL | QV_ATOM_CLOCKWISE);
}

TEST(Chirality, TwoMethylsAreNeverChiral) {
  // Isopropanol: the centre's two methyls share a rank.
  auto mol = BuildMol("C@0,0,0.1 C@1.5,0,0 C@-0.5,1.4,0 O@-0.5,-0.7,1.2 H@-0.4,-0.5,-0.9",
                      "1-2 1-3 1-4 1-5");
  mol->GetAtom(1)->SetFlag(QV_ATOM_CHIRAL | QV_ATOM_CLOCKWISE);  // a stale mark is cleared
  mol->PerceiveChirality();
  EXPECT_EQ(Sense(mol->GetAtom(1)), 0u);
  EXPECT_EQ(mol->GetNumChiralAtom(), 0);
}

// A drawing (every z 0) of CHFClBr: Br (0,1.5), Cl (1.3,-0.75),
// F (-1.3,-0.75), H (0,-0.3), the centre at the origin. Flat, it has no
// volume; lifting Br by +1 gives det[H-Br; H-Cl; H-F] =
// det[(0,-1.8,-1); (-1.3,0.45,0); (1.3,0.45,0)] = -1 * (-1.3*0.45 - 0.45*1.3)
// = +1.17, clockwise; lowering it (a hash) gives -1.17, anticlockwise.
std::unique_ptr<QvMol> Drawing() {
  return BuildMol("C@0,0,0 F@-1.3,-0.75,0 Cl@1.3,-0.75,0 Br@0,1.5,0 H@0,-0.3,0", "1-2 1-3 1-4 1-5");
}

TEST(Chirality, WedgeAndHashInADrawing) {
  struct Case {
    const char* name;
    unsigned long bondFlag;
    unsigned long sense;
  };
  const Case cases[] = {
      {"wedge", QV_BOND_WEDGE, QV_ATOM_CHIRAL | QV_ATOM_CLOCKWISE},
      {"hash", QV_BOND_HASH, QV_ATOM_CHIRAL | QV_ATOM_ANTICLOCKWISE},
      {"flat", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = Drawing();
    mol->GetBond(1, 4)->SetFlag(c.bondFlag);
    qvtest::LogCapture log;
    mol->PerceiveChirality();
    EXPECT_EQ(Sense(mol->GetAtom(1)), c.sense);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(mol->GetAtom(i)->GetZ(), 0.0) << "atom " << i;
  }
}

TEST(Chirality, DrawingKeepsItsOwnZ) {
  // A drawing in the plane x = 0 (not 3D: one axis is all zero) whose z
  // values are not 0: the wedge lift along z leaves the points in that plane
  // (no volume), and every z comes back to its own value, not to 0.
  auto mol =
      BuildMol("C@0,0,0.5 F@0,-1.3,-0.75 Cl@0,1.3,-0.75 Br@0,0,2 H@0,-0.3,0.2", "1-2 1-3 1-4 1-5");
  const double z[] = {0.5, -0.75, -0.75, 2.0, 0.2};
  mol->GetBond(1, 4)->SetFlag(QV_BOND_WEDGE);
  mol->PerceiveChirality();
  EXPECT_EQ(Sense(mol->GetAtom(1)), 0u);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(mol->GetAtom(i)->GetZ(), z[i - 1]) << "atom " << i;
}

TEST(Chirality, SignedVolumeWarnings) {
  auto mol = Halomethane(false);
  std::vector<int> wrong(3, 1);
  {
    qvtest::LogCapture log;
    EXPECT_EQ(CalcSignedVolume(mol->GetAtom(1), wrong, true), 0.0);
    EXPECT_EQ(log.str(), WarningBlock("CalcSignedVolume", "gvid does not match with mol."));
  }
  // Two heavy neighbours: no volume, and the lifted coordinates come back.
  auto ethanol = BuildMol("C@0,0,0 C@1.5,0,0 O@2,1.4,0", "1-2 2-3");
  ethanol->SetName("etoh");
  ethanol->GetAtom(2)->SetType("C.3");
  ethanol->SetFlag(QV_MOL_INTERNAL_TYPES);
  ethanol->GetBond(1, 2)->SetFlag(QV_BOND_WEDGE);
  std::vector<int> gids;
  ethanol->GetGIDVector(gids);
  qvtest::LogCapture log;
  EXPECT_EQ(CalcSignedVolume(ethanol->GetAtom(2), gids, true), 0.0);
  EXPECT_EQ(log.str(),
            WarningBlock("CalcSignedVolume",
                         "Molecular name: etoh\nCannot calculate a signed volume for C.3\n"
                         "with a heavy atom valence of 2\n"));
  EXPECT_EQ(ethanol->GetAtom(1)->GetZ(), 0.0);
}

TEST(Chirality, WideGidFieldKeepsTheRankOrder) {
  // 2-butanol (C1-C2(O5)(H6)-C3-C4), then helium atoms enough to reach
  // 10001 atoms (10-digit fields) or 10000 (5-digit fields): the ranks of
  // the butanol atoms must compare the same way, and the centre C2 keeps
  // its sense.
  auto build = [](int total) {
    qvtest::MolSpec spec = qvtest::ParseMolSpec(
        "C@0.9,0.9,0.9 C@0,0,0 C@-0.9,-0.9,0.9 C@-2.4,-0.9,1.2 O@-0.8,0.8,-0.8 H@0.6,-0.6,-0.6",
        "1-2 2-3 3-4 2-5 2-6");
    while (static_cast<int>(spec.atoms.size()) < total)
      spec.atoms.push_back({2, 100.0 + spec.atoms.size(), 0, 0});
    return qvtest::BuildMol(spec);
  };
  auto narrow = build(10000);
  auto wide = build(10001);
  std::vector<int> a, b;
  narrow->GetGIDVector(a);
  wide->GetGIDVector(b);
  ASSERT_EQ(a.size(), 10001u);
  ASSERT_EQ(b.size(), 10002u);
  for (int i = 1; i <= 5; ++i) {
    for (int j = 1; j <= 5; ++j) {
      EXPECT_EQ(a[i] < a[j], b[i] < b[j]) << i << " " << j;
      EXPECT_EQ(a[i] == a[j], b[i] == b[j]) << i << " " << j;
    }
  }
  EXPECT_NE(a[1], a[4]);  // the two methyls differ by their neighbours
  EXPECT_TRUE(narrow->GetAtom(2)->IsChiral());
  EXPECT_TRUE(wide->GetAtom(2)->IsChiral());
  EXPECT_EQ(Sense(narrow->GetAtom(2)), Sense(wide->GetAtom(2)));
}

// 2-butene's carbons in the plane: the methyls on one side (torsion 0) or on
// opposite sides (torsion 180).
TEST(Stereo, CisAndTrans2Butene) {
  struct Case {
    const char* name;
    const char* atoms;
    unsigned long sense;
  };
  const Case cases[] = {
      {"cis", "C@-1.2,1.0,0 C@-0.67,0,0 C@0.67,0,0 C@1.2,1.0,0", QV_ATOM_STEREO | QV_ATOM_CIS},
      {"trans", "C@-1.2,1.0,0 C@-0.67,0,0 C@0.67,0,0 C@1.2,-1.0,0", QV_ATOM_STEREO | QV_ATOM_TRANS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mol = BuildMol(c.atoms, "1-2 2-3:2 3-4");
    EXPECT_TRUE(mol->GetAtom(2)->IsStereo());
    EXPECT_EQ(mol->GetAtom(2)->GetFlag() & QV_ATOM_STEREO_MASK, c.sense);
    EXPECT_EQ(mol->GetAtom(3)->GetFlag() & QV_ATOM_STEREO_MASK, c.sense);
    EXPECT_FALSE(mol->GetAtom(1)->IsStereo());
  }
}

TEST(Stereo, EqualSubstituentsOrNoneGiveNoStereo) {
  // Isobutene: two methyls on one end. Ethene: no substituents.
  auto isobutene = BuildMol("C@-1.2,1.0,0 C@-0.67,0,0 C@0.67,0,0 C@-1.2,-1.0,0", "1-2 2-3:2 2-4");
  EXPECT_FALSE(isobutene->GetAtom(2)->IsStereo());
  EXPECT_FALSE(isobutene->GetAtom(3)->IsStereo());
  auto ethene = BuildMol("C@0,0,0 C@1.33,0,0", "1-2:2");
  EXPECT_FALSE(ethene->GetAtom(1)->IsStereo());
  EXPECT_TRUE(ethene->HasFlag(QV_MOL_STEREO));
}

TEST(Parity, GetParity4Ref) {
  struct Case {
    std::vector<int> refs;
    unsigned int parity;
  };
  // Swaps of a bubble sort counted by hand.
  const Case cases[] = {
      {{1, 2, 3, 4}, 0}, {{2, 1, 3, 4}, 1},     {{4, 3, 2, 1}, 0},           {{2, 3, 4, 1}, 1},
      {{3, 4, 1, 2}, 0}, {{1, 2, 3}, UINT_MAX}, {{1, 2, 3, 4, 5}, UINT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(GetParity4Ref(c.refs), c.parity);
}

TEST(Parity, CorrectChiralityFlipsOnParityChange) {
  auto prepare = [](QvAtom* atom, std::vector<int> to) {
    auto* data = new QvChiralData();
    data->SetAtom4Refs({2, 3, 4, 5}, qvRefList1);
    data->SetAtom4Refs({2, 3, 4, 5}, qvRefList2);
    data->SetAtom4Refs(to, qvRefList3);
    atom->SetData(data);
  };
  auto mol = Halomethane(false);
  QvAtom* c = mol->GetAtom(1);
  EXPECT_FALSE(CorrectChirality(c, qvRefList2, qvRefList3));  // no sense yet
  c->SetFlag(QV_ATOM_CHIRAL | QV_ATOM_CLOCKWISE);
  EXPECT_FALSE(CorrectChirality(c, qvRefList2, qvRefList3));  // no record

  prepare(c, {3, 2, 4, 5});  // one swap: odd
  EXPECT_TRUE(CorrectChirality(c, qvRefList2, qvRefList3));
  EXPECT_EQ(Sense(c), QV_ATOM_CHIRAL | QV_ATOM_ANTICLOCKWISE);

  auto same = Halomethane(false);
  same->GetAtom(1)->SetFlag(QV_ATOM_CHIRAL | QV_ATOM_ANTICLOCKWISE);
  prepare(same->GetAtom(1), {3, 4, 2, 5});  // two swaps: even
  EXPECT_TRUE(CorrectChirality(same->GetAtom(1), qvRefList2, qvRefList3));
  EXPECT_EQ(Sense(same->GetAtom(1)), QV_ATOM_CHIRAL | QV_ATOM_ANTICLOCKWISE);

  auto partial = Halomethane(false);
  partial->GetAtom(1)->SetFlag(QV_ATOM_CHIRAL | QV_ATOM_CLOCKWISE);
  prepare(partial->GetAtom(1), {3, 2, 4});  // incomplete: no flip
  EXPECT_FALSE(CorrectChirality(partial->GetAtom(1), qvRefList2, qvRefList3));
  EXPECT_EQ(Sense(partial->GetAtom(1)), QV_ATOM_CHIRAL | QV_ATOM_CLOCKWISE);
}

}  // namespace
