// FASTA sequence records: writer only.
#include "formats/FASTAFormat.h"

#include <iostream>
#include <string>

#include "core/QvError.h"
#include "core/QvIter.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"

// Constructing this global instance registers it under three extensions. Writing turns the
// residues into one header line and one sequence line.
FASTAFormat theFASTAFormat;

FASTAFormat::FASTAFormat() {
  RegisterFormat("fasta", this);
  RegisterFormat("fa", this);
  RegisterFormat("fsa", this);
}

bool FASTAFormat::ReadMolecule(QvMol&, std::istream&) {
  std::cout << "write only type\n";
  return false;
}

bool FASTAFormat::ReadAtomsOnly(QvMol& mol, std::istream& in) {
  return ReadMolecule(mol, in);
}

bool FASTAFormat::WriteMolecule(QvMol& mol, std::ostream& out) {
  if (mol.IsEmpty()) {
    gErrorLog.Throw("WriteMolecule", "Molecule is empty.", qvWarning);
    return false;
  }
  std::string sequence;
  // One character per residue, in iteration order.
  for (QvMolResidueIter res(mol); res; ++res) sequence += res->OneLetter();

  const std::string& name = mol.GetName();
  if (name.empty()) {
    out << "> UNK MOL";
  } else {
    // Names longer than QV_NAME_WIDTH are cut; shorter ones stay whole.
    out << '>' << name.substr(0, QV_NAME_WIDTH);
  }
  // For an unnamed three-residue molecule the header reads "> UNK MOL 3 bp".
  out << ' ' << mol.GetNumRes() << " bp\n" << sequence << '\n';
  return true;
}

const char* FASTAFormat::Description() {
  return "FASTA format\nOne record of one-letter residue codes per molecule (write only)\n";
}
