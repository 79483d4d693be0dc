// tarnu-pmf: derives tarnu's three parameter tables (PARA_PRO.TXT,
// PARA_LIG.TXT, PARA_WAT.TXT) from crystal structures and their waters:
//
//   tarnu-pmf --proteins DIR --complexes DIR --index TSV --out DIR [options]
//
// --proteins   folder of <id>_protein.pdb and <id>_water.pdb (protein-water
//              and water-water pairs; crystal neighbours from CRYST1/SMTRY)
// --complexes  folder of <id>_protein.pdb (ligand inside) and <id>_water.pdb
// --index      table naming each complex's ligand residue (pdb,
//              ligand_resname, lig_chain, lig_resseq columns first)
// --ids FILE   use only the complexes listed (one id per line)
// --no-images  leave crystal neighbours out
// --dmin, --dmax, --scale, --offset, --cap   the tables' range and values
// --ligand-scale   the scale of PARA_LIG.TXT alone (default: --scale); the
//              ligand term is summed with the protein term in mode "both"
// --ligand-window R   the complexes' waters were recorded only within R A of
//              a hetero atom: each ligand class's expected counts then come
//              from the part of every shell inside that window (default 0:
//              whole shells)
// --ligand-whole-range   each ligand class's density over all the table's
//              bins instead of the 6-8 A shell
#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "crystal_images.h"
#include "observed_volume.h"
#include "data/QvData.h"
#include "pair_counting.h"
#include "pmf_potential.h"
#include "pmf_sources.h"
#include "pmf_table_writer.h"

namespace {

constexpr int kClasses = 12;
constexpr double kImageReach = 8.0;

struct Options {
  std::string proteins, complexes, index, ids, out;
  bool images = true;
  // Radius of the window around hetero groups inside which the complexes'
  // waters were recorded; 0: whole shells as the reference.
  double ligandWindow = 0.0;
  bool ligandWholeRange = false;
  double dmin = 2.3, dmax = 8.0;
  double ligandScale = -1.0;  // below 0: the common scale
  PotentialSettings potential;
};

void Usage() {
  std::cerr << "usage: tarnu-pmf --proteins DIR --complexes DIR --index TSV --out DIR\n"
               "                 [--ids FILE] [--no-images] [--dmin A] [--dmax A]\n"
               "                 [--scale S] [--offset O] [--cap C] [--ligand-scale S]\n"
               "                 [--ligand-window R] [--ligand-whole-range]\n";
}

bool Number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0';
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--no-images") {
      o.images = false;
    } else if (a == "--ligand-whole-range") {
      o.ligandWholeRange = true;
    } else if (!hasValue) {
      return false;
    } else if (a == "--proteins") {
      o.proteins = argv[++i];
    } else if (a == "--complexes") {
      o.complexes = argv[++i];
    } else if (a == "--index") {
      o.index = argv[++i];
    } else if (a == "--ids") {
      o.ids = argv[++i];
    } else if (a == "--out") {
      o.out = argv[++i];
    } else {
      double* target = a == "--dmin"     ? &o.dmin
                       : a == "--dmax"   ? &o.dmax
                       : a == "--scale"  ? &o.potential.scale
                       : a == "--offset" ? &o.potential.offset
                       : a == "--cap"    ? &o.potential.cap
                       : a == "--ligand-scale" ? &o.ligandScale
                       : a == "--ligand-window" ? &o.ligandWindow
                                               : nullptr;
      if (!target || !Number(argv[++i], *target)) return false;
    }
  }
  return !o.proteins.empty() && !o.complexes.empty() && !o.index.empty() && !o.out.empty() &&
         o.dmin < o.dmax;
}

// Ids with an <id><suffix> file in the folder, sorted.
std::vector<std::string> IdsIn(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> ids;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name.size() > suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        ids.push_back(name.substr(0, name.size() - suffix.size()));
    }
    closedir(dir);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

struct LigandEntry {
  std::string id, resName;
  char chain = ' ';
  int resNum = 0;
};

std::vector<LigandEntry> ReadIndex(const std::string& path, const std::set<std::string>& only) {
  std::vector<LigandEntry> out;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream f(line);
    LigandEntry e;
    std::string chain;
    if (!(f >> e.id >> e.resName >> chain >> e.resNum)) continue;
    e.chain = chain.empty() ? ' ' : chain[0];
    if (only.empty() || only.count(e.id)) out.push_back(e);
  }
  return out;
}

std::set<std::string> ReadIds(const std::string& path) {
  std::set<std::string> ids;
  if (path.empty()) return ids;
  std::ifstream in(path);
  std::string id;
  while (in >> id) ids.insert(id);
  return ids;
}

void Progress(const char* what, std::size_t done, std::size_t total) {
  std::cerr << "\r" << what << " " << done << "/" << total << std::flush;
  if (done == total) std::cerr << "\n";
}

bool Write(const std::string& path, const std::vector<std::string>& provenance,
           const PairHistogram& h, const PotentialSettings& settings) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  WritePmfTable(out, provenance, h, DerivePotential(h, settings));
  out.close();
  if (!out) std::cerr << "tarnu-pmf: cannot write " << path << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    Usage();
    return 2;
  }
  const ReferenceShell shell;
  PairHistogram protein(kClasses, o.dmin, o.dmax), ligand(kClasses, o.dmin, o.dmax),
      water(1, o.dmin, o.dmax);
  // Warnings of the readers about odd records are not this program's output.
  std::streambuf* saved = std::clog.rdbuf(nullptr);

  const std::vector<std::string> proteinIds = IdsIn(o.proteins, "_protein.pdb");
  std::size_t waterCount = 0, withImages = 0;
  for (std::size_t i = 0; i < proteinIds.size(); ++i) {
    const std::string stem = o.proteins + "/" + proteinIds[i];
    std::vector<ClassedAtom> atoms;
    std::vector<Vec3> waters;
    if (!ReadProteinAtoms(stem + "_protein.pdb", atoms) ||
        !ReadWaterOxygens(stem + "_water.pdb", waters))
      continue;
    waterCount += waters.size();
    CountAtomWaterPairs(atoms, waters, shell, protein);
    std::vector<ImageAtom> waterCopies;
    Crystal crystal;
    std::ifstream text(stem + "_protein.pdb");
    if (o.images && ReadCrystal(text, crystal)) {
      ++withImages;
      std::vector<Vec3> points;
      for (const ClassedAtom& a : atoms) points.push_back(a.xyz);
      std::vector<ClassedAtom> copies;
      for (const ImageAtom& im : ImagesNear(crystal, points, waters, kImageReach))
        copies.push_back({atoms[static_cast<std::size_t>(im.source)].cls, im.xyz});
      CountAtomWaterPairs(copies, waters, shell, protein);
      waterCopies = ImagesNear(crystal, waters, waters, kImageReach);
    }
    CountWaterPairs(waters, waterCopies, shell, water);
    Progress("proteins", i + 1, proteinIds.size());
  }

  const std::vector<LigandEntry> entries = ReadIndex(o.index, ReadIds(o.ids));
  std::size_t used = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const LigandEntry& e = entries[i];
    const std::string stem = o.complexes + "/" + e.id;
    std::vector<ClassedAtom> atoms;
    std::vector<Vec3> waters;
    if (ReadLigandAtoms(stem + "_protein.pdb", e.resName, e.chain, e.resNum, atoms) &&
        ReadWaterOxygens(stem + "_water.pdb", waters)) {
      CountAtomWaterPairs(atoms, waters, shell, ligand);
      ObservationWindow window;
      window.radius = o.ligandWindow;
      if (o.ligandWindow > 0.0 && ReadHeteroAtoms(stem + "_protein.pdb", window.sources))
        AddObservedVolumes(atoms, window, shell.low, shell.high, ligand);
      ++used;
    }
    Progress("complexes", i + 1, entries.size());
  }
  std::clog.rdbuf(saved);

  PotentialSettings ligandPotential = o.potential;
  if (o.ligandScale >= 0.0) ligandPotential.scale = o.ligandScale;
  ligandPotential.wholeRange = o.ligandWholeRange;
  const auto settings = [&](const PotentialSettings& p, double window) {
    std::ostringstream text;
    text << "bins of 0.1 A from " << ExactDecimal(o.dmin) << " to " << ExactDecimal(o.dmax)
         << "; counts smoothed [1,2,1]/4; reference: each class's pair density at ";
    if (p.wholeRange)
      text << ExactDecimal(o.dmin) << "-" << ExactDecimal(o.dmax) << " A";
    else
      text << shell.low << "-" << shell.high << " A";
    if (window > 0.0)
      text << " in the shells' parts within " << ExactDecimal(window)
           << " A of a hetero atom, where waters were recorded";
    text << "; W = -ln((n+1)/(E+1)) capped at " << ExactDecimal(p.cap)
         << "; value = " << ExactDecimal(p.scale) << " W + " << ExactDecimal(p.offset)
         << (o.images ? "; crystal neighbours counted" : "; no crystal neighbours");
    return text.str();
  };
  const std::string program = std::string("tarnu-pmf, Quorvix ") + QvLibraryVersion();
  const std::string proteinsLine = "proteins: " + o.proteins + " (" +
                                   std::to_string(proteinIds.size()) + " structures, " +
                                   std::to_string(waterCount) + " waters, " +
                                   std::to_string(withImages) + " with crystal neighbours)";
  const std::string complexesLine = "complexes: " + o.complexes + " (" + std::to_string(used) +
                                    " ligands from " + o.index +
                                    (o.ids.empty() ? "" : ", ids of " + o.ids) + ")";
  bool ok = Write(o.out + "/PARA_PRO.TXT",
                  {program, "protein atom - water oxygen potential, classes of get_type",
                   proteinsLine, settings(o.potential, 0.0)},
                  protein, o.potential);
  ok = Write(o.out + "/PARA_LIG.TXT",
             {program, "ligand atom - water oxygen potential, classes of get_type2",
              complexesLine, settings(ligandPotential, o.ligandWindow)},
             ligand, ligandPotential) && ok;
  ok = Write(o.out + "/PARA_WAT.TXT",
             {program, "water oxygen - water oxygen potential", proteinsLine, settings(o.potential, 0.0)},
             water, o.potential) && ok;
  return ok ? 0 : 1;
}
