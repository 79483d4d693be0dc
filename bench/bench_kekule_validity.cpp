// Kekule structures of real molecules: how many placements give every atom
// RDKit's valence (any valid structure does), and the rate of Kekulize on
// them. Input from tools/make_kekule_corpus.py:
//
//   /usr/bin/python3 tools/make_kekule_corpus.py build/corpus build/kekule_cases.txt
//   build-bench/bench_kekule_validity build/kekule_cases.txt [placements.txt]
//
// With a second argument every molecule's bond orders are written there, one
// line per molecule, so two builds can be compared placement by placement.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvMol.h"
#include "data/QvData.h"

namespace {

// One parsed line of the case file: element symbols turned into atomic numbers, bonds between atom
// indices with an order, formal charges by atom index, and the bond-order sum each atom must
// reach, in atom order.
struct Case {
  std::string name;
  std::vector<int> atomicNums;
  struct Bond {
    int a, b, order;
  };
  std::vector<Bond> bonds;  // aromatic bonds as order 5
  std::vector<std::pair<int, int>> charges;
  std::vector<int> valences;
};

// Splits on every '|' and keeps empty fields, so "a||b" gives "a", "" and "b", and an empty line
// gives one empty field.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == '|')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// Reads field 0 as the name, 1 as atoms, 3 as bonds, 4 as charges and 6 as valences; fields 2 and
// 5 are not read.
bool Parse(const std::string& line, Case& c) {
  const auto f = Fields(line);
  if (f.size() < 7) return false;
  c.name = f[0];
  std::istringstream atoms(f[1]), bonds(f[3]), charges(f[4]), valences(f[6]);
  std::string token;
  while (atoms >> token) c.atomicNums.push_back(gElementalTable.GetAtomicNum(token));
  while (bonds >> token) {
    Case::Bond b{};
    // A token such as "3-4:5" gives a = 3, b = 4 and order 5; any other shape rejects the whole
    // line.
    if (std::sscanf(token.c_str(), "%d-%d:%d", &b.a, &b.b, &b.order) != 3) return false;
    c.bonds.push_back(b);
  }
  while (charges >> token) {
    int i = 0, q = 0;
    if (std::sscanf(token.c_str(), "%d:%d", &i, &q) != 2) return false;
    c.charges.emplace_back(i, q);
  }
  int v = 0;
  while (valences >> v) c.valences.push_back(v);
  // Valid indexes valences by atom, so a line whose valence count differs from its atom count is
  // rejected here.
  return c.valences.size() == c.atomicNums.size();
}

std::unique_ptr<QvMol> Build(const Case& c) {
  auto mol = std::make_unique<QvMol>();
  mol->SetName(c.name);
  for (int z : c.atomicNums) mol->NewAtom()->SetAtomicNum(z);
  for (const auto& b : c.bonds) mol->AddBond(b.a, b.b, b.order);
  // Charge indices are the ones GetAtom takes, the same indices Valid walks from 1.
  for (const auto& [i, q] : c.charges) mol->GetAtom(i)->SetFormalCharge(static_cast<short>(q));
  mol->SetFlag(QV_MOL_CONNECTIVITY);
  return mol;
}

// A placement passes only if no bond is left at order 5, each atom's bond-order sum equals its
// listed valence, and its formal charge equals the listed one (0 if unlisted, the last entry if
// listed twice); an atom with bonds of order 2 and 1 and valence 3 passes.
bool Valid(QvMol& mol, const Case& c) {
  for (int i = 1; i <= mol.GetNumAtom(); ++i) {
    QvAtom* atom = mol.GetAtom(i);
    int sum = 0;
    for (QvBond* b : atom->GetBondList()) {
      if (b->GetBO() == 5) return false;
      sum += b->GetBO();
    }
    if (sum != c.valences[static_cast<size_t>(i - 1)]) return false;
    int charge = 0;
    for (const auto& [k, q] : c.charges)
      if (k == i) charge = q;
    if (atom->GetFormalCharge() != charge) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: bench_kekule_validity cases.txt [placements.txt]\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::vector<Case> cases;
  std::string line;
  while (std::getline(in, line)) {
    Case c;
    // Empty lines, '#' lines and lines Parse rejects are dropped without notice, so the molecule
    // count covers parsed lines only.
    if (!line.empty() && line[0] != '#' && Parse(line, c)) cases.push_back(std::move(c));
  }
  std::ofstream placements;
  if (argc > 2) placements.open(argv[2]);
  // Warnings of hard systems are not what is measured here.
  std::streambuf* saved = std::clog.rdbuf(nullptr);

  int valid = 0;
  std::vector<std::string> invalid;
  double seconds = 0.0;
  for (const Case& c : cases) {
    auto mol = Build(c);
    // Only Kekulize is timed; building the molecule and checking it stay outside the clock.
    const auto start = std::chrono::steady_clock::now();
    mol->Kekulize();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (Valid(*mol, c))
      ++valid;
    else
      invalid.push_back(c.name);
    if (placements) {
      placements << c.name;
      for (int i = 1; i <= mol->BondCount(); ++i) placements << ' ' << mol->GetBond(i)->GetBO();
      placements << '\n';
    }
  }
  std::clog.rdbuf(saved);
  std::cout << "molecules: " << cases.size() << "\nvalid placements: " << valid
            << "\ninvalid placements: " << invalid.size() << "\n";
  for (const auto& name : invalid) std::cout << "  invalid: " << name << "\n";
  std::cout << "Kekulize: " << static_cast<long>(cases.size() / seconds) << " molecules/s\n";
  return 0;
}
