// How much of a real complex tarnu's scoring can classify once the PDB
// reader has read it: over the complexes of ../shared/data/water/dev, the
// share of receptor heavy atoms to which get_type gives a class (by residue
// and atom name) and the share of ligand heavy atoms to which get_type2
// gives one (by internal type), read the way tarnu reads them. Every
// unclassified kind is listed with its count.
//
//   build-bench/bench_tarnu_pdb_types [dev directory]
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "qvwpmf2.h"

namespace fs = std::filesystem;

namespace {

struct Tally {
  long heavy = 0;
  long classified = 0;
  std::map<std::string, long> unclassified;  // kind -> atoms

  void Add(bool ok, const std::string& kind) {
    ++heavy;
    if (ok)
      ++classified;
    else
      ++unclassified[kind];
  }
  void Print(const char* what) const {
    std::cout << what << ": " << classified << " of " << heavy << " heavy atoms classified ("
              << (heavy ? 100.0 * classified / heavy : 0.0) << " %)\n";
    for (const auto& [kind, n] : unclassified) std::cout << "  " << n << "  " << kind << "\n";
  }
};

}  // namespace

int main(int argc, char** argv) {
  const fs::path dev = argc > 1 ? fs::path(argv[1]) : fs::path(QV_SHARED_DIR) / "data/water/dev";
  std::vector<std::string> ids;
  std::error_code ec;
  for (fs::directory_iterator it(dev, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string suffix = "_receptor.pdb";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      ids.push_back(name.substr(0, name.size() - suffix.size()));
  }
  if (ids.empty()) {
    std::cerr << "no <id>_receptor.pdb files in " << dev << "\n";
    return 1;
  }
  // The template table reports atoms it has no template for; not needed here.
  std::ostringstream sink;
  std::streambuf* saved = std::cerr.rdbuf(sink.rdbuf());
  Tally receptor, ligand;
  for (const std::string& id : ids) {
    QvMol protein;
    protein.ReadMolecule((dev / (id + "_receptor.pdb")).string(), 0);
    int pos = 0;
    for (QvAtom* a = protein.BeginAtom(pos); a; a = protein.NextAtom(pos)) {
      if (a->IsHydrogen()) continue;
      const QvResidue* r = a->GetResidue();
      const std::string kind = (r && r->IsHetAtom(a) ? "HETATM " : "ATOM   ") + a->GetResName() +
                               " " + a->GetName();
      receptor.Add(get_type(a->GetResName(), a->GetName()) != 0, kind);
    }
    QvMol lig;
    lig.ReadMolecule((dev / (id + "_ligand.pdb")).string(), 0);
    pos = 0;
    for (QvAtom* a = lig.BeginAtom(pos); a; a = lig.NextAtom(pos)) {
      if (a->IsHydrogen()) continue;
      ligand.Add(get_type2(a->GetType()) != 0, "type " + a->GetType());
    }
  }
  std::cerr.rdbuf(saved);
  std::cout << ids.size() << " complexes of " << dev.string() << "\n";
  receptor.Print("receptor (get_type)");
  ligand.Print("ligand (get_type2)");
  return 0;
}
