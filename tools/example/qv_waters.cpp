// qv-waters: prepares a crystal structure for tarnu and checks its sites
// against the crystal waters.
//
//   qv-waters split COMPLEX.pdb LIGAND_RESNAME OUTDIR
//       writes OUTDIR/receptor.pdb (everything but the ligand and the waters),
//       OUTDIR/ligand.pdb (every residue of that name) and OUTDIR/waters.pdb
//   qv-waters found LIGAND.pdb WATERS.pdb SITES.pdb
//       counts the water oxygens within 4.0 A of a ligand heavy atom and
//       those of them with a site within 1.0 A
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "formats/QvFormat.h"

namespace {

constexpr double kNearLigand = 4.0;  // reference waters: this close to the ligand (A)
constexpr double kFound = 1.0;       // a site this close finds a water (A)

enum class Part { kReceptor, kLigand, kWater };

bool IsWater(const QvAtom& atom) {
  const std::string& name = atom.GetResName();
  return name == "HOH" || name == "WAT";
}

Part PartOf(const QvAtom& atom, const std::string& ligandName) {
  if (IsWater(atom)) return Part::kWater;
  return atom.GetResName() == ligandName ? Part::kLigand : Part::kReceptor;
}

// Reads a PDB file with its waters.
bool ReadWithWaters(const std::string& path, QvMol& mol) {
  QvFormat* pdb = GetFormat("pdb");
  pdb->UnsetOption(PDB_SKIP_WATER);
  const bool ok = mol.ReadMolecule(path, PDB_SKIP_METAL_CONECT);
  pdb->SetOption(PDB_SKIP_WATER);
  return ok;
}

// Writes the atoms of one part: the complex is read again and the other
// atoms deleted, so residues, names and bonds stay as read.
bool WritePart(const std::string& complex, const std::string& ligandName, Part keep,
               const std::string& out) {
  QvMol mol;
  if (!ReadWithWaters(complex, mol)) return false;
  std::vector<QvAtom*> others;
  for (int i = 1; i <= mol.GetNumAtom(); ++i)
    if (QvAtom* atom = mol.GetAtom(i); atom && PartOf(*atom, ligandName) != keep)
      others.push_back(atom);
  if (others.size() == static_cast<std::size_t>(mol.GetNumAtom())) {
    std::cerr << "qv-waters: " << complex << " holds no atom for " << out << "\n";
    return false;
  }
  if (!others.empty()) mol.DeleteAtoms(others);
  return mol.WriteMolecule(out);
}

int Split(const std::string& complex, const std::string& ligandName, const std::string& dir) {
  const bool ok = WritePart(complex, ligandName, Part::kReceptor, dir + "/receptor.pdb") &&
                  WritePart(complex, ligandName, Part::kLigand, dir + "/ligand.pdb") &&
                  WritePart(complex, ligandName, Part::kWater, dir + "/waters.pdb");
  return ok ? 0 : 1;
}

struct Point {
  double x, y, z;
};

double Distance(const Point& a, const Point& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

// The heavy atoms of a file (the oxygens of a water file); false when it
// cannot be read.
bool HeavyAtoms(const std::string& path, std::vector<Point>& out) {
  QvMol mol;
  if (!ReadWithWaters(path, mol)) return false;
  for (int i = 1; i <= mol.GetNumAtom(); ++i)
    if (const QvAtom* atom = mol.GetAtom(i); atom && !atom->IsHydrogen())
      out.push_back({atom->GetX(), atom->GetY(), atom->GetZ()});
  return true;
}

double Nearest(const Point& p, const std::vector<Point>& points) {
  double best = HUGE_VAL;
  for (const Point& q : points) best = std::min(best, Distance(p, q));
  return best;
}

int Found(const std::string& ligandPath, const std::string& watersPath,
          const std::string& sitesPath) {
  std::vector<Point> ligand, waters, sites;
  if (!HeavyAtoms(ligandPath, ligand) || !HeavyAtoms(watersPath, waters)) return 1;
  HeavyAtoms(sitesPath, sites);  // a run without sites finds nothing
  int nearSites = 0, near = 0, found = 0;
  for (const Point& s : sites) nearSites += Nearest(s, ligand) <= kNearLigand;
  for (const Point& w : waters) {
    if (Nearest(w, ligand) > kNearLigand) continue;
    ++near;
    if (Nearest(w, sites) <= kFound) ++found;
  }
  std::cout << sites.size() << " predicted sites, " << nearSites << " of them within "
            << kNearLigand << " A of the ligand; " << near << " crystal waters within "
            << kNearLigand << " A of the ligand, " << found << " of them with a site within "
            << kFound << " A\n";
  return 0;
}

void Usage() {
  std::cerr << "usage: qv-waters split COMPLEX.pdb LIGAND_RESNAME OUTDIR\n"
               "       qv-waters found LIGAND.pdb WATERS.pdb SITES.pdb\n";
}

}  // namespace

int main(int argc, char** argv) {
  // The reader's notes on residues it has no template for are not this
  // program's output.
  std::clog.rdbuf(nullptr);
  if (argc != 5) {
    Usage();
    return 2;
  }
  const std::string command = argv[1];
  if (command == "split") return Split(argv[2], argv[3], argv[4]);
  if (command == "found") return Found(argv[2], argv[3], argv[4]);
  Usage();
  return 2;
}
