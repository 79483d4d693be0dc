// MDL molfile / SD reader: one V2000 record per call, with the property
// lines and data items kept as "#PREMENDPROP", "#POSTMENDPROP" or
// "#MDLPROPERTY".
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvUtil.h"
#include "data/QvData.h"
#include "formats/QvMDLFormat.h"
#include "formats/QvRecordText.h"

QvMDLFormat theQvMDLFormat;

QvMDLFormat::QvMDLFormat() {
  for (const char* ext : {"sd", "rd", "sdf", "rdf", "mol", "mdl"}) RegisterFormat(ext, this);
  SetOption(MDL_KEKULE_BONDS);
  SetOption(MDL_KEEP_PROPERTIES);
}

bool QvMDLFormat::SkipMolecule(std::istream& in, int& lines, int n) {
  if (n < 1) n = 1;
  std::string line;
  int seen = 0;
  while (seen < n && ReadTextLine(in, line)) {
    ++lines;
    if (StartsWith(line, "$$$$")) ++seen;
  }
  return in.good();
}

bool QvMDLFormat::ReadV3000Block(std::istream&, QvMol&) {
  std::cout << "Read MDL V3000 Format...\n";
  return false;
}

namespace {

// Formal charge of an atom-block charge code; 0 for 0, 4 (radical) and any
// code outside the table.
short ChargeOfCode(int code) {
  switch (code) {
    case 1:
      return 3;
    case 2:
      return 2;
    case 3:
      return 1;
    case 5:
      return -1;
    case 6:
      return -2;
    case 7:
      return -3;
    default:
      return 0;
  }
}

bool IsRecordEnd(std::string_view line) {
  return StartsWith(line, "$$$$") || StartsWith(line, "$MOL");
}

// Attaches text that holds more than white space.
void AttachProperty(QvMol& mol, const char* key, const std::string& text) {
  if (!IsBlankText(text)) AttachText(mol, key, text);
}

class MDLReader {
 public:
  MDLReader(QvMDLFormat& format, QvMol& mol, std::istream& in)
      : format_(format), mol_(mol), in_(in) {}

  bool Read(bool atomsOnly) {
    mol_.Clear();
    if (!ReadHeader() || !ReadAtomBlock()) return false;
    if (atomsOnly) {
      for (int i = 0; i < numBonds_; ++i)
        if (!Next()) return SkipAndFail();
    } else if (!ReadBondBlock()) {
      return false;
    }
    mol_.ResizeAtoms(mol_.GetNumAtom());
    mol_.ResizeBonds(mol_.BondCount());
    if (!atomsOnly) mol_.SetFlag(QV_MOL_CONNECTIVITY);
    mol_.SetDimensionFromXYZ();
    if (!atomsOnly && sawAromatic_) {
      mol_.Kekulize();
      mol_.UnsetFlag(QV_MOL_KEKULE);
    }
    ReadProperties();
    return true;
  }

 private:
  bool Next() {
    if (!ReadTextLine(in_, line_)) return false;
    ++lines_;
    return true;
  }
  // Reads to just past the record's "$$$$" line, so the next call starts at
  // the next record.
  bool SkipAndFail() {
    format_.SkipMolecule(in_, lines_, 1);
    return false;
  }

  bool ReadHeader() {
    if (!Next()) return SkipAndFail();
    std::string name = line_;
    Trim(name, " \t\r\n");
    mol_.SetName(name);
    // Program line: the dimension digit of "2D" / "3D" in column 21.
    if (!Next()) return SkipAndFail();
    if (line_.size() >= 21 && line_[20] != ' ') mol_.SetDimension(TextToInt(Column(line_, 20, 2)));
    if (!Next()) return SkipAndFail();  // comment line
    if (!Next()) return SkipAndFail();  // counts line
    // A V3000 record declares its atoms in its own block, not here.
    if (line_.find("V3000") != std::string::npos) {
      format_.ReadV3000Block(in_, mol_);
      return SkipAndFail();
    }
    numAtoms_ = TextToInt(Column(line_, 0, 3));  // cols 1-3
    numBonds_ = TextToInt(Column(line_, 3, 3));  // cols 4-6
    if (numAtoms_ <= 0 || numBonds_ < 0) return SkipAndFail();
    return true;
  }

  bool ReadAtomBlock() {
    mol_.ResizeAtoms(PresizeFor(numAtoms_));
    for (int i = 0; i < numAtoms_; ++i) {
      if (!Next() || line_.size() <= 33) return SkipAndFail();
      QvAtom* atom = mol_.NewAtom();
      atom->SetXYZ(TextToDouble(Column(line_, 0, 10)), TextToDouble(Column(line_, 10, 10)),
                   TextToDouble(Column(line_, 20, 10)));  // cols 1-30
      std::string symbol(Column(line_, 31, 3));           // cols 32-34
      Trim(symbol, " \t");
      atom->SetName(symbol);
      atom->SetAtomicNum(gElementalTable.GetAtomicNum(symbol));
      // Mass difference, cols 35-36 (the last symbol column is blank).
      atom->SetIsotope(TextToInt(Column(line_, 33, 3)));
      if (line_.size() > 36) atom->SetFormalCharge(ChargeOfCode(TextToInt(Column(line_, 36, 3))));
      if (line_.size() > 39 && TextToInt(Column(line_, 39, 3)) != 0) atom->SetFlag(QV_ATOM_CHIRAL);
    }
    return true;
  }

  // A bond line that cannot be used skips the whole record: reading on in
  // its middle would take bond lines for the header of a next record and
  // could swallow the record after it.
  bool ReadBondBlock() {
    mol_.ResizeBonds(PresizeFor(numBonds_));
    for (int i = 0; i < numBonds_; ++i) {
      if (!Next() || line_.size() < 9) return SkipAndFail();
      const int begin = TextToInt(Column(line_, 0, 3));  // cols 1-3
      const int end = TextToInt(Column(line_, 3, 3));    // cols 4-6
      int order = TextToInt(Column(line_, 6, 3));        // cols 7-9
      if (order == 4) {
        order = 5;
        sawAromatic_ = true;
      }
      if (begin < 1 || end < 1 || order < 1 || begin > numAtoms_ || end > numAtoms_)
        return SkipAndFail();
      if (!mol_.AddBond(begin, end, order, 0)) return SkipAndFail();
    }
    return true;
  }

  // Property lines up to "M  END" (or the record's end when it has none),
  // then the data items. Charges of "M  CHG" lines replace the atom block's
  // charges, as in the V2000 standard: files that give charges only there
  // (the atom-block field left 0) would otherwise lose every charge.
  void ReadProperties() {
    const bool keep = format_.HasOption(MDL_KEEP_PROPERTIES);
    std::string text;
    bool sawEnd = false;
    while (Next() && !IsRecordEnd(line_)) {
      if (StartsWith(line_, "M  END")) {
        sawEnd = true;
        break;
      }
      if (StartsWith(line_, "M  CHG")) ApplyChargeLine();
      if (keep) text += line_ + '\n';
    }
    if (!sawEnd) {
      if (keep) AttachProperty(mol_, "#MDLPROPERTY", text);
      return;
    }
    if (keep) AttachProperty(mol_, "#PREMENDPROP", text);
    text.clear();
    while (Next() && !IsRecordEnd(line_))
      if (keep) text += line_ + '\n';
    if (keep) AttachProperty(mol_, "#POSTMENDPROP", text);
  }

  // "M  CHGnn8 aaa vvv ...": an entry count, then atom and charge pairs. The
  // first such line of a record clears the atom block's charges. A line that
  // cannot be read whole (a count its pairs do not fill, a number that is
  // not one, an atom out of range, a charge beyond +-15) changes nothing:
  // clearing the atom block for it would lose charges the file does give.
  void ApplyChargeLine() {
    const std::vector<std::string_view> fields = SplitFields(std::string_view(line_).substr(6));
    bool ok = !fields.empty();
    const int entries = ok ? TextToInt(fields[0], &ok) : 0;
    ok = ok && entries >= 0 && fields.size() >= 1 + 2 * static_cast<std::size_t>(entries);
    std::vector<std::pair<QvAtom*, short>> charges;
    for (int k = 0; ok && k < entries; ++k) {
      bool atomOk = false, chargeOk = false;
      QvAtom* atom = mol_.GetAtom(TextToInt(fields[1 + 2 * k], &atomOk));
      const int charge = TextToInt(fields[2 + 2 * k], &chargeOk);
      ok = atomOk && chargeOk && atom && charge >= -15 && charge <= 15;
      if (ok) charges.emplace_back(atom, static_cast<short>(charge));
    }
    if (!ok) {
      gErrorLog.Throw("ReadMolecule", "Malformed \"M  CHG\" line ignored:\n" + line_, qvWarning);
      return;
    }
    if (!chargeLineSeen_) {
      for (int i = 1; i <= mol_.GetNumAtom(); ++i) mol_.GetAtom(i)->SetFormalCharge(0);
      chargeLineSeen_ = true;
    }
    for (const auto& [atom, charge] : charges) atom->SetFormalCharge(charge);
  }

  QvMDLFormat& format_;
  QvMol& mol_;
  std::istream& in_;
  std::string line_;
  int lines_ = 0;
  int numAtoms_ = 0;
  int numBonds_ = 0;
  bool sawAromatic_ = false;
  bool chargeLineSeen_ = false;
};

}  // namespace

bool QvMDLFormat::ReadMolecule(QvMol& mol, std::istream& in) {
  return MDLReader(*this, mol, in).Read(false);
}

bool QvMDLFormat::ReadAtomsOnly(QvMol& mol, std::istream& in) {
  return MDLReader(*this, mol, in).Read(true);
}
