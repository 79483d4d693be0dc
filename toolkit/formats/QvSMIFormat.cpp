// SMILES lines: the format object, its reader and writer.
#include "formats/QvSMIFormat.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "core/QvError.h"
#include "core/QvMol.h"
#include "formats/QvMol2Smi.h"
#include "formats/QvSmilesParser.h"

// The one global instance: its constructor runs at program start and registers it under "smi".
QvSMIFormat theQvSMIFormat;

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  const char* white = " \t\r\n";
  std::size_t start = line.find_first_not_of(white);
  // Each pass takes one run of non-blank characters. For the last word, end is npos, so that word
  // runs to the end of the line and the loop stops.
  while (start != std::string::npos) {
    const std::size_t end = line.find_first_of(white, start);
    words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? end : line.find_first_not_of(white, end);
  }
  return words;
}

// The name as written: at most 50 characters, line ends turned into blanks
// so that the name never starts a line of its own.
std::string WrittenName(const std::string& name) {
  std::string out = name.substr(0, QV_NAME_WIDTH);
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}

}  // namespace

QvSMIFormat::QvSMIFormat() { RegisterFormat("smi", this); }

const char* QvSMIFormat::Description() {
  return "SMILES format\nA linear text format which can describe the connectivity\nand chirality of a "
         "molecule\n";
}

bool QvSMIFormat::ReadMolecule(QvMol& mol, std::istream& in) {
  mol.Clear();
  mol.SetFlag(QV_MOL_CONNECTIVITY);
  std::string line;
  // Only one line is read per molecule. A blank line or the end of the stream gives false, with
  // mol already cleared.
  if (!std::getline(in, line)) return false;
  const std::vector<std::string> words = Words(line);
  if (words.empty()) return false;
  mol.SetDimension(0);
  if (words.size() < 2) {
    gErrorLog.Throw("ReadMolecule", "NULL molecular name! **** by default.", qvWarning);
    mol.SetName("****");
  } else {
    // Every word after the SMILES joins the name with single blanks, so the line "CCO  my\tmol"
    // gives the name "my mol".
    std::string name = words[1];
    for (std::size_t i = 2; i < words.size(); ++i) name += " " + words[i];
    mol.SetName(name);
  }
  QvSmilesParser parser;
  // The SMILES text is the first word only; a parse failure makes the read fail.
  if (!parser.SmiToMol(mol, words[0])) return false;
  // The text states the stereo centres; coordinates (all zero) must not
  // replace them with a perception of their own.
  mol.SetFlag(QV_MOL_CHIRALITY);
  return true;
}

// A SMILES line is read whole here, bonds included.
bool QvSMIFormat::ReadAtomsOnly(QvMol& mol, std::istream& in) { return ReadMolecule(mol, in); }

bool QvSMIFormat::WriteMolecule(QvMol& mol, std::ostream& out) {
  if (mol.IsEmpty()) {
    gErrorLog.Throw("WriteMolecule", "Molecule is empty.", qvWarning);
    return false;
  }
  // The size limit is checked before conversion, so a molecule that is too large writes nothing.
  if (mol.GetNumAtom() > QV_SMILES_MAX_ATOMS) {
    gErrorLog.Throw("WriteMolecule",
                    "SMILES Conversion failed: Molecule is too large to convert, limited to 1000 "
                    "atoms.\nMolecule size: " +
                        std::to_string(mol.GetNumAtom()) + " atoms.",
                    qvWarning);
    return false;
  }
  QvMol2Smi converter;
  std::string smiles;
  if (!converter.CreateSmiString(mol, smiles)) {
    gErrorLog.Throw("WriteMolecule", "SMILES Conversion failed: " + converter.Problem(), qvWarning);
    return false;
  }
  // A tab separates the SMILES from the name, and the reader splits the line again on blanks and
  // tabs.
  out << smiles << '\t' << WrittenName(mol.GetName()) << '\n';
  return true;
}

bool WriteTheSmiles(QvMol& mol, std::string& text) {
  QvMol2Smi converter;
  // Unlike WriteMolecule, this resets the converter with Init before converting and produces only
  // the SMILES, with no name and no line end.
  converter.Init();
  return converter.CreateSmiString(mol, text);
}
