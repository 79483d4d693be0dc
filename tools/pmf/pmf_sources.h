// Structures for the derivation: a protein's heavy atoms with their run
// classes, a ligand's heavy atoms with theirs, and water oxygens.
#ifndef TARNU_PMF_PMF_SOURCES_H
#define TARNU_PMF_PMF_SOURCES_H

#include <string>
#include <vector>

#include "crystal_images.h"

struct ClassedAtom {
  int cls;  // 1..12, 0 unclassified
  Vec3 xyz;
};

// Water oxygens of a PDB file: ATOM/HETATM records whose atom name begins
// with O (HOH O, WAT OW, TIP OH2 ...). Lines too short for the coordinates
// are skipped. False when the file cannot be opened.
bool ReadWaterOxygens(const std::string& path, std::vector<Vec3>& out);

// Every heavy atom of the file's first model, classed by residue and atom
// name as the run classes protein atoms. False when the file cannot be read.
bool ReadProteinAtoms(const std::string& path, std::vector<ClassedAtom>& out);

// The heavy atoms of one residue of the file, found by the name, chain and
// number columns of its ATOM/HETATM lines and read on their own, as the run
// reads a ligand file; classed by their internal types as the run classes
// ligand atoms. False when the file cannot be read or holds no such residue.
bool ReadLigandAtoms(const std::string& path, const std::string& resName, char chain, int resNum,
                     std::vector<ClassedAtom>& out);

#endif
