// Reading the derivation's structures with the toolkit and the run's
// classifiers.
#include "pmf_sources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "formats/QvFormat.h"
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

namespace {

// Whether an ATOM/HETATM line belongs to the residue: name in columns
// 18-20, chain in 22, number in 23-26, as the file's columns say. The
// reader's own chains follow TER records, not these columns, so the
// residue is cut out by its columns.
bool InResidue(const std::string& line, const std::string& resName, char chain, int resNum) {
  if (line.size() < 26) return false;
  if (line.compare(0, 4, "ATOM") != 0 && line.compare(0, 6, "HETATM") != 0) return false;
  std::string name = line.substr(17, 3);
  name.erase(0, name.find_first_not_of(' '));
  name.erase(name.find_last_not_of(' ') + 1);
  if (name != resName || line[21] != chain) return false;
  const std::string number = line.substr(22, 4);
  char* end = nullptr;
  const long n = std::strtol(number.c_str(), &end, 10);
  return end != number.c_str() && n == resNum;
}

}  // namespace

bool ReadLigandAtoms(const std::string& path, const std::string& resName, char chain, int resNum,
                     std::vector<ClassedAtom>& out) {
  if (!Readable(path)) return false;
  std::ifstream in(path);
  std::string line, residue;
  while (std::getline(in, line))
    if (InResidue(line, resName, chain, resNum)) residue += line + "\n";
  if (residue.empty()) return false;
  // Read alone, as the run reads a ligand file, so the types are the run's.
  std::istringstream text(residue + "END\n");
  QvMol mol;
  QvFormat* pdb = GetFormat("pdb");
  pdb->SetOption(0);
  pdb->ReadMolecule(mol, text);
  for (int i = 1; i <= mol.GetNumAtom(); ++i) {
    QvAtom* atom = mol.GetAtom(i);
    if (!atom || atom->IsHydrogen()) continue;
    out.push_back({get_type2(atom->GetType()), Xyz(*atom)});
  }
  return true;
}
