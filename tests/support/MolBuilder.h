// Test helper: builds a QvMol from a compact text description, so tests can
// make ring systems, fragments and small molecules without a file reader or
// the element table.
//
// Atoms: whitespace-separated tokens, one per atom, numbered from 1 in order.
//   A token is an element symbol (H B C N O F Si P S Cl Se Br I, plus Na K Fe
//   Zn as cheap extras) or an atomic number ("6"), optionally followed by
//   "@x,y,z" coordinates in angstrom:   "C@0,0,0 O@1.2,0,0 8".
//   An unknown symbol makes the calling test fail (atomic number 0).
// Bonds: whitespace-separated "i-j" or "i-j:order" (order defaults to 1; 5 is
//   aromatic), 1-based atom indices:     "1-2:2 2-3 3-1".
//   A malformed token or a bad index makes the calling test fail.
//
//   auto benzene = qvtest::BuildMol("C C C C C C", "1-2:2 2-3 3-4:2 4-5 5-6:2 6-1");
//
// The molecule is marked "connectivity known" (0x4000) because its bonds are
// given, so bond counting never starts perception from coordinates; pass
// connectivityKnown = false to leave the flag word 0.
//
// Struct form, for generated molecules:
//   qvtest::MolSpec spec;  spec.atoms = {{6}, {6}};  spec.bonds = {{1, 2, 1}};
//   auto mol = qvtest::BuildMol(spec);
#ifndef QV_TESTS_SUPPORT_MOLBUILDER_H
#define QV_TESTS_SUPPORT_MOLBUILDER_H

#include <memory>
#include <string>
#include <vector>

#include "core/QvMol.h"

namespace qvtest {

struct AtomSpec {
  int atomicNum = 6;
  double x = 0.0, y = 0.0, z = 0.0;
};

struct BondSpec {
  int begin = 0;  // 1-based
  int end = 0;    // 1-based
  int order = 1;
};

struct MolSpec {
  std::string name;
  std::vector<AtomSpec> atoms;
  std::vector<BondSpec> bonds;
};

// Atomic number of a symbol from the small table above; 0 when unknown.
int AtomicNumberOf(const std::string& symbol);

// Parses the text form into a spec (failing the calling test on bad tokens).
MolSpec ParseMolSpec(const std::string& atoms, const std::string& bonds);

std::unique_ptr<QvMol> BuildMol(const MolSpec& spec, bool connectivityKnown = true);
std::unique_ptr<QvMol> BuildMol(const std::string& atoms, const std::string& bonds = "",
                                bool connectivityKnown = true);

// Ring-system generators (all carbon, single bonds, no coordinates).
// A ring of n atoms: 1-2 ... n-1.
MolSpec RingSpec(int n);
// n atoms in a chain: 1-2 ... (n-1)-n.
MolSpec ChainSpec(int n);
// Appends `other` to `spec` (atom indices shifted), optionally bonding atom
// `a` of spec to atom `b` of other (both 1-based, 0 for no bond).
void AppendSpec(MolSpec& spec, const MolSpec& other, int a = 0, int b = 0);

}  // namespace qvtest

#endif
