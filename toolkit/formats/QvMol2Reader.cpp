// Sybyl Mol2 reader: one molecule per call, with the text it does not
// interpret kept as "#MOL2PRECOMMENT", "#MOL2HEADCOMMENT" and
// "#MOL2POSTCOMMENT".
#include <cctype>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "core/QvUtil.h"
#include "data/QvData.h"
#include "formats/QvMol2Format.h"
#include "formats/QvRecordText.h"

QvMol2Format theQvMol2Format;

QvMol2Format::QvMol2Format() {
  RegisterFormat("mol2", this);
  SetOption(MOL2_KEEP_COMMENT);
}

const char* QvMol2Format::Description() {
  return "Sybyl Mol2 format\n"
         "Reads and writes the MOLECULE, ATOM, BOND and SUBSTRUCTURE sections\n";
}

namespace {

const char kMoleculeMarker[] = "@<TRIPOS>MOLECULE";
const char kAtomMarker[] = "@<TRIPOS>ATOM";
const char kBondMarker[] = "@<TRIPOS>BOND";
const char kCommentMarker[] = "@<TRIPOS>COMMENT";
const char kWrongFormat[] = "Wrong mol2 format! try to skip current molecule.";

// The shortest lines that can hold an atom ("1 C 0 0 0 C") or a bond
// ("1 1 2 1") with their line feeds: a declared count asking for more lines
// than the rest of the file could hold is refused before anything is sized.
constexpr long long kMinAtomLineBytes = 12;
constexpr long long kMinBondLineBytes = 8;

// How a reading step ended.
enum class Step {
  kDone,     // go on with the next step
  kEnd,      // the stream ended: false, silently, without the pending text
  kFail,     // the failure path: report, skip to the next molecule, false
  kPutBack,  // the next molecule's marker was met: it was put back, false
};

// Fields of one line converted in order, like the C scanning functions: the
// count stops at the first field that is missing or not a number.
class FieldScanner {
 public:
  explicit FieldScanner(std::string_view line) : fields_(SplitFields(line)) {}
  // The conversion count; -1 for a line without fields (end of input for
  // the scanning functions).
  int Count() const { return count_; }
  bool Skip() { return Take() != nullptr; }
  bool Text(std::string& out) {
    const std::string_view* f = Take();
    if (f) out.assign(f->data(), f->size());
    return Counted(f != nullptr);
  }
  bool Real(double& out) {
    const std::string_view* f = Take();
    bool ok = false;
    if (f) out = TextToDouble(*f, &ok);
    return Counted(ok);
  }
  bool Integer(int& out) {
    const std::string_view* f = Take();
    bool ok = false;
    if (f) out = TextToInt(*f, &ok);
    return Counted(ok);
  }

 private:
  const std::string_view* Take() {
    if (stopped_ || next_ >= fields_.size()) {
      stopped_ = true;
      return nullptr;
    }
    if (count_ < 0) count_ = 0;
    return &fields_[next_++];
  }
  bool Counted(bool ok) {
    if (ok)
      ++count_;
    else
      stopped_ = true;
    return ok;
  }

  std::vector<std::string_view> fields_;
  std::size_t next_ = 0;
  int count_ = -1;
  bool stopped_ = false;
};

// One atom line: "%*s %s %lf %lf %lf %s %d %s %lf" of the scanning functions.
// Fields a line lacks keep these defaults (no carry-over between lines).
struct AtomLine {
  int n = 0;
  std::string name;
  double x = 0.0, y = 0.0, z = 0.0;
  std::string type;
  int substId = -1;
  std::string substName;
  double charge = 0.0;
};

AtomLine ScanAtomLine(std::string_view text) {
  AtomLine a;
  FieldScanner s(text);
  (void)(s.Skip() && s.Text(a.name) && s.Real(a.x) && s.Real(a.y) && s.Real(a.z) &&
         s.Text(a.type) && s.Integer(a.substId) && s.Text(a.substName) && s.Real(a.charge));
  a.n = s.Count();
  return a;
}

// Bond order of a Sybyl bond type: aromatic 5; amide and dummy 1; otherwise
// the number at the start of the text (0 for "nc", "un" and other words).
int BondOrderOf(std::string_view type, bool& aromatic) {
  if (SameTextNoCase(type, "AR")) {
    aromatic = true;
    return 5;
  }
  if (SameTextNoCase(type, "AM") || SameTextNoCase(type, "DU")) return 1;
  return TextToInt(type);
}

// A substructure name that stands for a natural amino-acid residue: the
// first three characters an amino acid, then a residue number (a digit, or
// a minus sign and a digit: residues before the first are numbered down
// from 0).
bool IsResidueSubstructure(int substId, const std::string& substName) {
  if (substId == 0 || substId == -1 || substName.size() < 4) return false;
  const auto digitAt = [&substName](std::size_t i) {
    return i < substName.size() && std::isdigit(static_cast<unsigned char>(substName[i]));
  };
  if (!digitAt(3) && !(substName[3] == '-' && digitAt(4))) return false;
  return IsNaturalAA(substName.substr(0, 3));
}

// The molecule's last residue when it has this name and number, else the
// first one that has them, else a new one.
QvResidue* ResidueFor(QvMol& mol, const std::string& name, int number) {
  auto matches = [&](const QvResidue* r) {
    return r && r->GetResName() == name && r->GetResNum() == number;
  };
  QvResidue* last = mol.GetResidue(mol.GetNumRes());
  if (matches(last)) return last;
  for (const auto& r : mol.GetResidueList())
    if (matches(r.get())) return r.get();
  QvResidue* r = mol.NewResidue();
  r->SetResName(name);
  r->SetResNum(number);
  return r;
}

class Mol2Reader {
 public:
  Mol2Reader(QvMol& mol, std::istream& in, bool keepComments, bool atomsOnly)
      : mol_(mol),
        in_(in),
        keep_(keepComments),
        atomsOnly_(atomsOnly),
        function_(atomsOnly ? "ReadAtomsOnly" : "ReadMolecule") {}

  bool Read() {
    mol_.Clear();
    Step step = ReadPreamble();
    if (step == Step::kDone) step = ReadHead();
    if (step == Step::kDone) step = ReachAtoms();
    if (step == Step::kDone) step = ReadAtoms();
    if (step == Step::kDone && !atomsOnly_) step = ReachBonds();
    if (step == Step::kDone && !atomsOnly_) step = ReadBonds();
    if (step == Step::kEnd || step == Step::kPutBack) return false;
    if (step == Step::kDone) Finish();
    if (step == Step::kFail) {
      gErrorLog.Throw(function_,
                      atomsOnly_ ? std::string("Read molecule failed, try to skip it.")
                                 : "Read molecule " + mol_.GetName() + " failed, try to skip it.",
                      qvFatal);
    }
    Tail();
    AttachComment("#MOL2POSTCOMMENT");
    return step == Step::kDone;
  }

 private:
  // Reads the next line; where a line that may be a section marker began is
  // remembered, so that the next molecule's marker can be put back.
  bool NextLine() {
    lineStart_ = in_.peek() == '@' ? in_.tellg() : std::streampos(-1);
    return ReadTextLine(in_, line_);
  }
  void PutBack() {
    if (lineStart_ == std::streampos(-1)) return;
    in_.clear();
    in_.seekg(lineStart_);
  }
  bool LineIs(const char* marker) const { return StartsWith(line_, marker); }
  void Collect() { comment_ += line_ + '\n'; }
  void AttachComment(const char* key) {
    if (!comment_.empty() && keep_) AttachText(mol_, key, comment_);
    comment_.clear();
  }

  // Lines before the molecule marker.
  Step ReadPreamble() {
    for (;;) {
      if (!NextLine()) return Step::kEnd;
      if (LineIs(kMoleculeMarker)) break;
      if (LineIs(kAtomMarker) || LineIs(kBondMarker)) return Step::kFail;
      Collect();
    }
    AttachComment("#MOL2PRECOMMENT");
    return Step::kDone;
  }

  // Name, counts and up to four free lines of the molecule section.
  Step ReadHead() {
    bool countsRead = false;
    for (int k = 0; k <= 5; ++k) {
      if (!NextLine()) return Step::kEnd;
      if (LineIs(kAtomMarker)) {
        atomMarkerSeen_ = true;
        break;
      }
      if (k == 0) {
        ReadName();
      } else if (k == 1) {
        FieldScanner s(line_);
        (void)(s.Integer(numAtoms_) && s.Integer(numBonds_) && s.Integer(numSubs_));
        if (s.Count() < 2) return Step::kFail;
        countsRead = true;
      } else {
        Collect();
      }
    }
    AttachComment("#MOL2HEADCOMMENT");
    // No counts line, or negative counts, cannot describe a molecule.
    if (!countsRead || numAtoms_ < 0 || numBonds_ < 0) return Step::kFail;
    return Step::kDone;
  }

  void ReadName() {
    if (IsBlankText(line_)) {
      gErrorLog.Throw(function_, "NULL molecular name! **** by default.", qvWarning);
      mol_.SetName("****");
      return;
    }
    std::string name = line_;
    Trim(name, " \t\r\n");
    mol_.SetName(name);
  }

  Step ReachAtoms() {
    while (!atomMarkerSeen_) {
      if (!NextLine()) return Step::kEnd;
      if (LineIs(kAtomMarker)) break;
      if (LineIs(kMoleculeMarker)) {
        PutBack();
        return Step::kPutBack;
      }
      if (LineIs(kBondMarker)) return Step::kFail;
    }
    return Step::kDone;
  }

  // False, with a warning, when `count` lines of at least `minBytes` each
  // cannot fit in the rest of a file whose size is known.
  bool CountFitsFile(int count, long long minBytes, const char* what) {
    const long long left = StreamBytesLeft(in_);
    if (left < 0 || count * minBytes <= left) return true;
    gErrorLog.Throw(function_,
                    "The molecule declares " + std::to_string(count) + " " + what +
                        ", more than the " + std::to_string(left) +
                        " bytes left in the file can hold.",
                    qvWarning);
    return false;
  }

  Step ReadAtoms() {
    gAtomTypeTable.SetFromType("SYB");
    gAtomTypeTable.SetToType("ATN");
    if (!CountFitsFile(numAtoms_, kMinAtomLineBytes, "atoms")) return Step::kFail;
    mol_.ResizeAtoms(PresizeFor(numAtoms_));
    for (int i = 0; i < numAtoms_; ++i) {
      if (!NextLine()) return Step::kEnd;
      const AtomLine a = ScanAtomLine(line_);
      if (a.n < 5) {
        gErrorLog.Throw(function_, kWrongFormat, qvFatal);
        return Step::kFail;
      }
      AddAtom(a);
    }
    return Step::kDone;
  }

  void AddAtom(const AtomLine& a) {
    QvAtom* atom = mol_.NewAtom();
    atom->SetType(a.type);
    atom->SetName(a.name);
    atom->SetXYZ(a.x, a.y, a.z);
    atom->SetAtomicNum(AtomicNumber(a.type, a.name));
    AttachInt(*atom, "SUBST_ID", a.substId);
    if (a.n == 8) {
      AttachText(*atom, "SUBST_TYPE", a.substName);
      atom->SetPartialCharge(a.charge);
    }
    if (IsResidueSubstructure(a.substId, a.substName)) {
      QvResidue* r = ResidueFor(mol_, a.substName.substr(0, 3), TextToInt(a.substName.substr(3)));
      r->AddAtom(atom);
      r->SetResAtomName(atom, a.name);
      r->SetSerNum(atom, a.substId);
    }
  }

  // Element of a Sybyl type through the type table ("CL" is looked up as
  // "Cl"); a type without an entry falls back to the atom name stripped of
  // digits at both ends (C12 gives C).
  int AtomicNumber(const std::string& type, const std::string& name) {
    std::string key = type;
    if (key.size() > 1 && std::isupper(static_cast<unsigned char>(key[1])))
      key[1] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[1])));
    const auto cached = elementOfType_.find(key);
    if (cached != elementOfType_.end()) return cached->second;
    std::string number;
    if (gAtomTypeTable.Translate(key, number)) {
      const int z = TextToInt(number);
      elementOfType_.emplace(key, z);
      return z;
    }
    std::string bare = name;
    Trim(bare, "0123456789");
    gAtomTypeTable.Translate(bare, number);
    return TextToInt(number);
  }

  Step ReachBonds() {
    if (numBonds_ == 0) return Step::kDone;
    for (;;) {
      if (!NextLine()) return Step::kEnd;
      if (LineIs(kBondMarker)) return Step::kDone;
      if (LineIs(kMoleculeMarker)) {
        gErrorLog.Throw(function_, kWrongFormat, qvWarning);
        PutBack();
        return Step::kPutBack;
      }
      if (LineIs(kAtomMarker)) return Step::kFail;
    }
  }

  Step ReadBonds() {
    if (numBonds_ == 0) return Step::kDone;
    if (!CountFitsFile(numBonds_, kMinBondLineBytes, "bonds")) return Step::kFail;
    mol_.ResizeBonds(PresizeFor(numBonds_));
    for (int i = 0; i < numBonds_; ++i) {
      if (!NextLine()) return Step::kEnd;
      FieldScanner s(line_);
      int begin = 0, end = 0;
      std::string type;
      (void)(s.Skip() && s.Integer(begin) && s.Integer(end) && s.Text(type));
      if (s.Count() != 3) return Step::kFail;
      const int order = BondOrderOf(type, sawAromatic_);
      if (!mol_.AddBond(begin, end, order, 0)) return Step::kFail;
    }
    return Step::kDone;
  }

  void Finish() {
    mol_.ResizeAtoms(mol_.GetNumAtom());
    mol_.ResizeBonds(mol_.BondCount());
    if (!atomsOnly_) mol_.SetFlag(QV_MOL_CONNECTIVITY);
    mol_.SetDimensionFromXYZ();
    if (!atomsOnly_ && sawAromatic_) {
      mol_.Kekulize();
      mol_.UnsetFlag(QV_MOL_KEKULE);
    }
  }

  // Everything up to the next molecule: a '#' line, or the molecule marker
  // (put back). The full reader keeps every line it passes; the atoms-only
  // reader keeps lines from a COMMENT section on.
  void Tail() {
    bool collecting = !atomsOnly_;
    for (;;) {
      const int c = in_.peek();
      if (c == std::char_traits<char>::eof() || c == '#') break;
      if (!NextLine()) break;
      if (LineIs(kMoleculeMarker)) {
        PutBack();
        break;
      }
      if (atomsOnly_ && LineIs(kCommentMarker)) collecting = true;
      if (collecting && keep_) Collect();
    }
  }

  QvMol& mol_;
  std::istream& in_;
  const bool keep_;
  const bool atomsOnly_;
  const char* function_;
  std::string line_;
  std::streampos lineStart_ = -1;
  std::string comment_;
  int numAtoms_ = 0;
  int numBonds_ = 0;
  int numSubs_ = 0;
  bool atomMarkerSeen_ = false;
  bool sawAromatic_ = false;
  std::unordered_map<std::string, int> elementOfType_;
};

}  // namespace

bool QvMol2Format::ReadMolecule(QvMol& mol, std::istream& in) {
  return Mol2Reader(mol, in, HasOption(MOL2_KEEP_COMMENT), false).Read();
}

bool QvMol2Format::ReadAtomsOnly(QvMol& mol, std::istream& in) {
  return Mol2Reader(mol, in, HasOption(MOL2_KEEP_COMMENT), true).Read();
}
