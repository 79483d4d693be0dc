// Test helper: reads tests/fixtures/kekule/rdkit_aromatic.txt (written by
// tools/make_kekule_fixture.py from RDKit) and builds its molecules, either
// with RDKit's Kekule orders or with aromatic bonds (order 5) as a file gives
// them.
#ifndef QV_TESTS_PERCEPTION_AROMATICFIXTURE_H
#define QV_TESTS_PERCEPTION_AROMATICFIXTURE_H

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/QvMol.h"
#include "support/FixtureText.h"
#include "support/MolBuilder.h"

namespace qvtest {

struct AromaticCase {
  std::string name;
  std::string atoms;
  std::string kekuleBonds;
  std::string aromaticBonds;
  std::vector<std::pair<int, int>> inputCharges;  // (atom index, charge)
  std::vector<std::pair<int, int>> charges;       // RDKit's charges
  std::vector<int> valences;                      // RDKit, per atom
  std::vector<int> aromaticAtoms;                 // RDKit, 1-based
  std::vector<int> aromaticBondNumbers;           // RDKit, 1-based bond positions
};

inline std::vector<int> ReadInts(const std::string& text) {
  std::vector<int> out;
  std::istringstream in(text);
  int v = 0;
  while (in >> v) out.push_back(v);
  return out;
}

inline std::vector<std::pair<int, int>> ReadCharges(const std::string& text) {
  std::vector<std::pair<int, int>> out;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    const size_t colon = token.find(':');
    if (colon == std::string::npos) {
      ADD_FAILURE() << "bad charge token '" << token << "'";
      continue;
    }
    out.emplace_back(std::stoi(token.substr(0, colon)), std::stoi(token.substr(colon + 1)));
  }
  return out;
}

inline std::string AromaticFixturePath(const std::string& file = "rdkit_aromatic.txt") {
  return std::string(QV_SOURCE_DIR) + "/tests/fixtures/kekule/" + file;
}

// The cases of rdkit_aromatic.txt, or of another file of the same format.
inline std::vector<AromaticCase> LoadAromaticCases(const std::string& file = "rdkit_aromatic.txt") {
  std::vector<AromaticCase> cases;
  std::ifstream in(AromaticFixturePath(file));
  if (!in) {
    ADD_FAILURE() << "cannot open " << AromaticFixturePath(file);
    return cases;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = qvtest::SplitFields(line, '|');
    if (f.size() != 9) {
      ADD_FAILURE() << "bad fixture line: " << line;
      continue;
    }
    AromaticCase c;
    c.name = f[0];
    c.atoms = f[1];
    c.kekuleBonds = f[2];
    c.aromaticBonds = f[3];
    c.inputCharges = ReadCharges(f[4]);
    c.charges = ReadCharges(f[5]);
    c.valences = ReadInts(f[6]);
    c.aromaticAtoms = ReadInts(f[7]);
    c.aromaticBondNumbers = ReadInts(f[8]);
    cases.push_back(c);
  }
  return cases;
}

inline const AromaticCase* FindAromaticCase(const std::vector<AromaticCase>& cases,
                                            const std::string& name) {
  for (const AromaticCase& c : cases)
    if (c.name == name) return &c;
  ADD_FAILURE() << "no fixture molecule named " << name;
  return nullptr;
}

// The molecule with aromatic bonds of order 5 and the input charges, or with
// RDKit's Kekule orders and RDKit's charges.
inline std::unique_ptr<QvMol> BuildAromaticCase(const AromaticCase& c, bool aromaticForm) {
  auto mol = BuildMol(c.atoms, aromaticForm ? c.aromaticBonds : c.kekuleBonds);
  mol->SetName(c.name);
  for (const auto& q : aromaticForm ? c.inputCharges : c.charges)
    mol->GetAtom(q.first)->SetFormalCharge(static_cast<short>(q.second));
  return mol;
}

}  // namespace qvtest

#endif
