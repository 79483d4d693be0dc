// Reading the derivation's structures with the toolkit and the run's
// classifiers.
#include "pmf_sources.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "qvwpmf2.h"

namespace {

bool Readable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && std::ifstream(path).good();
}

bool ColumnDouble(const std::string& line, std::size_t from, double& out) {
  const std::string field = line.substr(from, 8);
  const char* begin = field.c_str();
  char* end = nullptr;
  out = std::strtod(begin, &end);
  return end != begin;
}

Vec3 Xyz(const QvAtom& atom) { return {atom.GetX(), atom.GetY(), atom.GetZ()}; }

}  // namespace

bool ReadWaterOxygens(const std::string& path, std::vector<Vec3>& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 54) continue;
    if (line.compare(0, 4, "ATOM") != 0 && line.compare(0, 6, "HETATM") != 0) continue;
    const std::size_t name = line.find_first_not_of(' ', 12);
    if (name == std::string::npos || name > 15 || line[name] != 'O') continue;
    Vec3 p;
    if (ColumnDouble(line, 30, p[0]) && ColumnDouble(line, 38, p[1]) && ColumnDouble(line, 46, p[2]))
      out.push_back(p);
  }
  return true;
}

bool ReadProteinAtoms(const std::string& path, std::vector<ClassedAtom>& out) {
  if (!Readable(path)) return false;
  QvMol mol;
  if (!mol.ReadMolecule(path, 0)) return false;
  for (int i = 1; i <= mol.GetNumAtom(); ++i) {
    QvAtom* atom = mol.GetAtom(i);
    if (!atom || atom->IsHydrogen()) continue;
    out.push_back({get_type(atom->GetResName(), atom->GetName()), Xyz(*atom)});
  }
  return true;
}

bool ReadLigandAtoms(const std::string& path, const std::string& resName, char chain, int resNum,
                     std::vector<ClassedAtom>& out) {
  if (!Readable(path)) return false;
  QvMol mol;
  if (!mol.ReadMolecule(path, 0)) return false;
  bool found = false;
  for (int i = 1; i <= mol.GetNumAtom(); ++i) {
    QvAtom* atom = mol.GetAtom(i);
    const QvResidue* res = atom ? atom->GetResidue() : nullptr;
    if (!res || res->GetResName() != resName || res->GetChainID() != chain ||
        res->GetResNum() != resNum)
      continue;
    found = true;
    if (atom->IsHydrogen()) continue;
    out.push_back({get_type2(atom->GetType()), Xyz(*atom)});
  }
  return found;
}
