// Builds test molecules from the compact descriptions of MolBuilder.h.
#include "support/MolBuilder.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace qvtest {
namespace {

// Reads a whole decimal integer; false when text is not one.
bool ReadInt(const std::string& text, int& out) {
  // Empty text is rejected first because strtol on "" leaves end on the terminating null and would
  // otherwise read as a valid 0.
  if (text.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0') return false;
  out = static_cast<int>(v);
  return true;
}

// Same rule as ReadInt, except that out is written even when false is returned.
bool ReadDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return *end == '\0';
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

AtomSpec ParseAtom(const std::string& token) {
  AtomSpec atom;
  std::string element = token;
  size_t at = token.find('@');
  if (at != std::string::npos) {
    element = token.substr(0, at);
    std::vector<std::string> xyz = Split(token.substr(at + 1), ',');
    if (xyz.size() != 3 || !ReadDouble(xyz[0], atom.x) || !ReadDouble(xyz[1], atom.y) ||
        !ReadDouble(xyz[2], atom.z)) {
      ADD_FAILURE() << "MolBuilder: bad coordinates in atom token '" << token << "'";
    }
  }
  // A numeric element is taken as the atomic number itself, so "8" and "O" both give 8. A symbol
  // missing from the table gives 0, which is reported on the next line.
  if (!ReadInt(element, atom.atomicNum)) atom.atomicNum = AtomicNumberOf(element);
  if (atom.atomicNum <= 0) ADD_FAILURE() << "MolBuilder: unknown element '" << element << "'";
  return atom;
}

// A token is "begin-end" with an optional ":order". For example, "2-5:2" gives begin 2, end 5 and
// order 2. Without a colon the order keeps BondSpec's default.
BondSpec ParseBond(const std::string& token) {
  BondSpec bond;
  std::string pair = token;
  size_t colon = token.find(':');
  if (colon != std::string::npos) {
    pair = token.substr(0, colon);
    if (!ReadInt(token.substr(colon + 1), bond.order))
      ADD_FAILURE() << "MolBuilder: bad bond order in '" << token << "'";
  }
  // A token such as "1--2" splits into three parts and is reported as bad.
  std::vector<std::string> ends = Split(pair, '-');
  if (ends.size() != 2 || !ReadInt(ends[0], bond.begin) || !ReadInt(ends[1], bond.end))
    ADD_FAILURE() << "MolBuilder: bad bond token '" << token << "'";
  return bond;
}

}  // namespace

// The lookup is case-sensitive and covers only these symbols, so "cl" returns 0.
int AtomicNumberOf(const std::string& symbol) {
  static const std::map<std::string, int> kElements = {
      {"H", 1},   {"B", 5},   {"C", 6},   {"N", 7},   {"O", 8},   {"F", 9},   {"Na", 11},
      {"Si", 14}, {"P", 15},  {"S", 16},  {"Cl", 17}, {"K", 19},  {"Fe", 26}, {"Zn", 30},
      {"Se", 34}, {"Br", 35}, {"I", 53}};
  auto it = kElements.find(symbol);
  return it == kElements.end() ? 0 : it->second;
}

// Tokens are separated by white space. Atoms keep their order, so bond ends refer to atoms by
// their 1-based position.
MolSpec ParseMolSpec(const std::string& atoms, const std::string& bonds) {
  MolSpec spec;
  std::istringstream atomIn(atoms);
  for (std::string token; atomIn >> token;) spec.atoms.push_back(ParseAtom(token));
  std::istringstream bondIn(bonds);
  for (std::string token; bondIn >> token;) spec.bonds.push_back(ParseBond(token));
  return spec;
}

std::unique_ptr<QvMol> BuildMol(const MolSpec& spec, bool connectivityKnown) {
  auto mol = std::make_unique<QvMol>();
  mol->SetName(spec.name);
  for (const AtomSpec& a : spec.atoms) {
    QvAtom* atom = mol->NewAtom();
    atom->SetAtomicNum(a.atomicNum);
    atom->SetXYZ(a.x, a.y, a.z);
  }
  int bonds = 0;
  for (const BondSpec& b : spec.bonds) {
    QvBond* bond = mol->AddBond(b.begin, b.end, b.order, 0);
    if (bond == nullptr)
      ADD_FAILURE() << "MolBuilder: cannot add bond " << b.begin << "-" << b.end;
    else
      bonds = bond->GetIdx() > bonds ? bond->GetIdx() : bonds;
  }
  // Trim the spare slots as a reader does when it finishes.
  mol->ResizeAtoms(static_cast<int>(spec.atoms.size()));
  mol->ResizeBonds(bonds);
  if (connectivityKnown) mol->SetFlag(0x4000);
  return mol;
}

std::unique_ptr<QvMol> BuildMol(const std::string& atoms, const std::string& bonds,
                                bool connectivityKnown) {
  return BuildMol(ParseMolSpec(atoms, bonds), connectivityKnown);
}

// The n atoms are joined by single bonds 1-2 … (n-1)-n. For example, n=3 gives bonds 1-2 and 2-3.
// An n of 0 or less gives an empty spec.
MolSpec ChainSpec(int n) {
  MolSpec spec;
  spec.atoms.resize(n > 0 ? n : 0);
  for (int i = 1; i < n; ++i) spec.bonds.push_back({i, i + 1, 1});
  return spec;
}

MolSpec RingSpec(int n) {
  MolSpec spec = ChainSpec(n);
  // For n of 2 or less no closing bond is added, because for n=2 it would repeat bond 1-2.
  if (n > 2) spec.bonds.push_back({n, 1, 1});
  return spec;
}

// The atoms of other are renumbered after those of spec. For example, with 3 atoms in spec, a=3
// and b=1 add the bond 3-4. An a or b of 0 or less adds no linking bond.
void AppendSpec(MolSpec& spec, const MolSpec& other, int a, int b) {
  const int offset = static_cast<int>(spec.atoms.size());
  spec.atoms.insert(spec.atoms.end(), other.atoms.begin(), other.atoms.end());
  for (BondSpec bond : other.bonds) {
    bond.begin += offset;
    bond.end += offset;
    spec.bonds.push_back(bond);
  }
  if (a > 0 && b > 0) spec.bonds.push_back({a, b + offset, 1});
}

}  // namespace qvtest
