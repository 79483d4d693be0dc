// PDB writer: header, SEQRES, SSBOND, atom and TER lines, CONECT and
// MASTER. Every value goes into its fixed columns; a value too wide for
// them is written in a form the reader reads back (fewer decimals, an
// exponent, a wrapped residue number, a blank serial) with a warning that
// names the atom, and a value no PDB field can hold (not a finite number)
// fails the write before anything is written.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvChain.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "core/QvUtil.h"
#include "data/QvData.h"
#include "formats/QvPDBDetail.h"
#include "formats/QvPDBFormat.h"
#include "perception/QvCoordPerception.h"

namespace {

constexpr int kMaxSerial = 99999;      // cols 7-11
constexpr int kMinResNum = -999;       // cols 23-26
constexpr int kMaxResNum = 9999;
constexpr int kConectPartners = 4;     // cols 12-31 of a CONECT record
constexpr int kSeqresPerLine = 13;

// printf into a std::string, without a fixed-size buffer.
template <class... Args>
std::string Format(const char* fmt, Args... args) {
  const int n = std::snprintf(nullptr, 0, fmt, args...);
  if (n <= 0) return std::string();
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(&text[0], text.size(), fmt, args...);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// `value` in exactly `width` columns: "%W.Df" when it fits, else with fewer
// decimals, else in exponent form. False for a value that is not finite or
// fits in no form; `exact` tells whether the first form was used.
bool FitReal(double value, int width, int decimals, std::string& text, bool& exact) {
  exact = false;
  if (!std::isfinite(value)) return false;
  for (int d = decimals; d >= 0; --d) {
    text = Format("%*.*f", width, d, value);
    if (static_cast<int>(text.size()) == width) {
      exact = d == decimals;
      return true;
    }
  }
  for (int d = width; d >= 0; --d) {
    text = Format("%*.*e", width, d, value);
    if (static_cast<int>(text.size()) == width) return true;
  }
  return false;
}

// A residue number in four columns: numbers outside -999..9999 wrap into
// 0..9999, so neighbouring residues stay apart when read back.
int WrapResNum(int n) {
  if (n >= kMinResNum && n <= kMaxResNum) return n;
  const int m = n % (kMaxResNum + 1);
  return m < 0 ? m + kMaxResNum + 1 : m;
}

// One character column: control characters would break the line.
char PrintableCode(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u < 0x20 || u == 0x7f) ? ' ' : c;
}

std::string SymbolOf(QvAtom& atom) {
  std::string symbol = atom.GetSymbol().substr(0, 2);
  if (symbol.size() > 1) symbol[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[1])));
  return symbol;
}

// The four-character atom name: aligned by its length and the element.
std::string AlignedName(const std::string& name, const std::string& symbol) {
  // A name from column 13 that starts with LP reads back as a lone pair, so
  // short names of that start stay a column in.
  const bool readsAsLonePair = name.compare(0, 2, "LP") == 0;
  const bool leftAligned = !readsAsLonePair &&
                           (symbol.size() > 1 || (!name.empty() && name[0] >= '0' && name[0] <= '9'));
  switch (name.size()) {
    case 0:
      return Format("%4s", (symbol + "  ").c_str());
    case 1:
      return Format(" %1s  ", name.c_str());
    case 2:
      return Format(leftAligned ? "%2s  " : " %2s ", name.c_str());
    case 3:
      return Format(leftAligned ? "%3s " : " %3s", name.c_str());
    default:
      return name;
  }
}

// Collects the values that do not fit their columns: one warning per kind
// of field, naming the first atom and counting the others.
class FitReport {
 public:
  void Add(int kind, const std::string& message) {
    Entry& e = entries_[kind];
    if (e.count++ == 0) e.first = message;
  }
  void Flush() const {
    for (const Entry& e : entries_) {
      if (e.count == 0) continue;
      std::string text = e.first;
      if (e.count > 1) text += " (" + std::to_string(e.count - 1) + " more like it)";
      gErrorLog.Throw("WriteMolecule", text, qvWarning);
    }
  }

  enum { kSerial, kName, kResName, kResNum, kCoord, kOccupancy, kTemp, kCharge, kCode, kConect,
         kKinds };

 private:
  struct Entry {
    int count = 0;
    std::string first;
  };
  Entry entries_[kKinds];
};

std::string AtomLabel(QvAtom& atom, const std::string& name) {
  std::string label = "atom " + std::to_string(atom.GetIdx()) + " (" + name;
  if (const QvResidue* r = atom.GetResidue())
    label += ", " + r->GetResName() + " " + std::to_string(r->GetResNum());
  return label + ")";
}

// Everything one atom line needs, checked against its columns.
struct AtomLine {
  std::string text;
  const QvChain* chain = nullptr;
  bool hasResidue = false;
};

bool BuildAtomLine(QvAtom& atom, FitReport& report, AtomLine& line) {
  const QvResidue* r = atom.GetResidue();
  const std::string symbol = SymbolOf(atom);
  std::string record = "HETATM";
  std::string name = symbol + "  ";
  std::string resName = symbol;
  char altLoc = ' ', chain = ' ', iCode = ' ';
  int resNum = 1;
  double occupancy = 0.0, temp = 0.0;
  if (r) {
    if (!r->IsHetAtom(&atom)) record = "ATOM  ";
    name = AlignedName(r->GetResAtomName(&atom), symbol);
    resName = r->GetResName();
    resNum = r->GetResNum();
    altLoc = r->GetAltLoc();
    chain = r->GetChainID();
    iCode = r->GetICode();
    occupancy = r->GetOccupancy(&atom);
    temp = r->GetTempFactor(&atom);
  }
  const std::string label = AtomLabel(atom, qvpdb::TrimmedFrom(name, 0));
  line.hasResidue = r != nullptr;
  line.chain = r ? r->GetChain() : nullptr;

  std::string serial = Format("%5d", atom.GetIdx());
  if (atom.GetIdx() > kMaxSerial) {
    serial = "*****";
    report.Add(FitReport::kSerial, "The serial number of " + label +
                                       " does not fit columns 7-11; written as *****, and "
                                       "CONECT records cannot name it.");
  }
  if (name.size() > 4) {
    report.Add(FitReport::kName, "The name of " + label +
                                     " does not fit columns 13-16; written as its first four "
                                     "characters.");
    name.resize(4);
  }
  if (resName.size() > 3) {
    report.Add(FitReport::kResName, "The residue name of " + label +
                                        " does not fit columns 18-20; written as its first "
                                        "three characters.");
    resName.resize(3);
  }
  const int written = WrapResNum(resNum);
  if (written != resNum)
    report.Add(FitReport::kResNum, "The residue number of " + label +
                                       " does not fit columns 23-26; written as " +
                                       std::to_string(written) + ".");
  for (char* code : {&altLoc, &chain, &iCode}) {
    if (PrintableCode(*code) == *code) continue;
    *code = ' ';
    report.Add(FitReport::kCode, "A control character in the alternate location, chain or "
                                 "insertion code of " + label + " is written as a blank.");
  }

  struct RealField {
    double value;
    int width, decimals, kind;
    const char* what;
  };
  const RealField reals[] = {
      {atom.GetX(), 8, 3, FitReport::kCoord, "x coordinate (columns 31-38)"},
      {atom.GetY(), 8, 3, FitReport::kCoord, "y coordinate (columns 39-46)"},
      {atom.GetZ(), 8, 3, FitReport::kCoord, "z coordinate (columns 47-54)"},
      {occupancy, 6, 2, FitReport::kOccupancy, "occupancy (columns 55-60)"},
      {temp, 6, 2, FitReport::kTemp, "temperature factor (columns 61-66)"}};
  std::string numbers;
  for (const RealField& f : reals) {
    std::string text;
    bool exact = false;
    if (!FitReal(f.value, f.width, f.decimals, text, exact)) {
      gErrorLog.Throw("WriteMolecule",
                      "The " + std::string(f.what) + " of " + label + " is " +
                          Format("%g", f.value) + ", which no PDB file can hold; nothing written.",
                      qvWarning);
      return false;
    }
    if (!exact)
      report.Add(f.kind, "The " + std::string(f.what) + " of " + label + ", " +
                             Format("%.6g", f.value) + ", does not fit; written as " + text +
                             ".");
    numbers += text;
  }

  const int q = atom.GetFormalCharge();
  std::string charge = "  ";
  if (q != 0 && q >= -9 && q <= 9) {
    charge = Format("%d%c", q < 0 ? -q : q, q < 0 ? '-' : '+');
  } else if (q != 0) {
    report.Add(FitReport::kCharge, "The formal charge " + std::to_string(q) + " of " + label +
                                       " does not fit columns 79-80; written as blanks.");
  }

  line.text = Format("%6s%5s %4s%c%3s %c%4d%c   %s          %2s%s\n", record.c_str(),
                     serial.c_str(), name.c_str(), altLoc, resName.c_str(), chain, written,
                     iCode, numbers.c_str(), symbol.c_str(), charge.c_str());
  return true;
}

// Partners listed in the CONECT lines of one atom: bonded atoms of higher
// or equal index, except bonds inside and between natural amino acids
// other than sulfur-sulfur bonds.
std::vector<int> ConectPartners(QvAtom& atom) {
  std::vector<int> partners;
  const QvResidue* r = atom.GetResidue();
  const bool natural = r->IsNaturalAA();
  int pos = 0;
  for (QvAtom* nbr = atom.BeginNbrAtom(pos); nbr; nbr = atom.NextNbrAtom(pos)) {
    if (nbr->GetIdx() < atom.GetIdx()) continue;
    const QvResidue* nr = nbr->GetResidue();
    const bool bothNatural = natural && nr && nr->IsNaturalAA();
    if (bothNatural && !(atom.GetAtomicNum() == 16 && nbr->GetAtomicNum() == 16)) continue;
    partners.push_back(nbr->GetIdx());
  }
  return partners;
}

void WriteConect(QvMol& mol, std::ostream& out, FitReport& report) {
  int pos = 0;
  for (QvAtom* atom = mol.BeginAtom(pos); atom; atom = mol.NextAtom(pos)) {
    if (atom->GetValence() == 0 || atom->GetValence() > atom->GetMaxBond() ||
        !atom->GetResidue())
      continue;
    std::vector<int> partners = ConectPartners(*atom);
    if (partners.empty()) continue;
    const bool tooWide = std::any_of(partners.begin(), partners.end(),
                                     [](int p) { return p > kMaxSerial; });
    if (atom->GetIdx() > kMaxSerial || tooWide) {
      // Partners come in bond order, not index order: drop every one too wide.
      std::vector<int> kept;
      if (atom->GetIdx() <= kMaxSerial)
        for (int p : partners)
          if (p <= kMaxSerial) kept.push_back(p);
      if (kept.size() != partners.size())
        report.Add(FitReport::kConect, "Bonds of atom " + std::to_string(atom->GetIdx()) +
                                           " to atoms beyond serial 99999 are left out of the "
                                           "CONECT records.");
      partners.swap(kept);
    }
    // A CONECT record holds four partners: more go on further lines.
    for (std::size_t i = 0; i < partners.size(); i += kConectPartners) {
      std::string line = Format("CONECT%5d", atom->GetIdx());
      for (std::size_t j = i; j < partners.size() && j < i + kConectPartners; ++j)
        line += Format("%5d", partners[j]);
      out << line << '\n';
    }
  }
}

// The time stamp of the REMARK line: the current local time, or the time
// given by SOURCE_DATE_EPOCH (in UTC) so that a build can write
// reproducible files.
std::string TimeStamp() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    char* end = nullptr;
    const long long secs = std::strtoll(epoch, &end, 10);
    if (end != epoch && *end == '\0' && secs >= 0) {
      const std::time_t t = static_cast<std::time_t>(secs);
      if (const std::tm* tm = std::gmtime(&t)) {
        std::string text = std::asctime(tm);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
      }
    }
  }
  return GetTime();
}

std::string HeaderName(const QvMol& mol) {
  std::string name = mol.GetName().substr(0, QV_NAME_WIDTH);
  for (char& c : name)
    if (c == '\n' || c == '\r') c = ' ';  // one line per record
  return name;
}

}  // namespace

void WriteSEQRES(QvMol& mol, std::ostream& out) {
  int pos = 0;
  for (QvChain* chain = mol.BeginChain(pos); chain; chain = mol.NextChain(pos)) {
    const char id = PrintableCode(chain->GetChainID());
    // The residue count has cols 14-17 and the line number cols 8-10 ("%3d"
    // writes the same bytes as a blank and "%2d" up to 99 lines): beyond
    // them the count stops at 9999 and line numbers wrap, so that the names
    // stay in their columns.
    const int count = chain->GetNumRes() > kMaxResNum ? kMaxResNum : chain->GetNumRes();
    int serial = 0, onLine = 0;
    std::string line;
    for (QvResidue* r : chain->GetResidues()) {
      if (!r || !r->IsNaturalAA()) continue;
      if (onLine == 0) line = Format("SEQRES %3d %c %4d  ", ++serial % 1000, id, count);
      line += r->GetResName() + " ";
      if (++onLine == kSeqresPerLine) {
        out << line << '\n';
        onLine = 0;
      }
    }
    if (onLine > 0) out << line << '\n';
    if (serial > 999 || chain->GetNumRes() > kMaxResNum)
      gErrorLog.Throw("WriteSEQRES",
                      std::string("Chain ") + id + " has " + std::to_string(chain->GetNumRes()) +
                          " residues: its SEQRES residue count is written as " +
                          std::to_string(count) + " and line numbers beyond 999 wrap.",
                      qvWarning);
  }
}

void WriteSSBOND(QvMol& mol, std::ostream& out) {
  const std::vector<QvResidue*> cys = mol.GetResOfName("CYS");
  int serial = 0;
  for (std::size_t i = 0; i < cys.size(); ++i) {
    QvAtom* sg1 = cys[i]->GetAtomOfName("SG");
    if (!sg1) continue;
    for (std::size_t j = i + 1; j < cys.size(); ++j) {
      QvAtom* sg2 = cys[j]->GetAtomOfName("SG");
      // Two alternate locations of one cysteine are no disulfide.
      if (!sg2 || qvpdb::AreAlternates(*cys[i], *cys[j]) || !IsAcceptableBond(sg1, sg2, 0.4))
        continue;
      // The serial has three columns; the reader does not use it.
      ++serial;
      out << Format("%6s %3d %3s %c %4d%c   %3s %c %4d%c%23s%6s %6s", "SSBOND", serial % 1000,
                    cys[i]->GetResName().c_str(), PrintableCode(cys[i]->GetChainID()),
                    WrapResNum(cys[i]->GetResNum()), ' ', cys[j]->GetResName().c_str(),
                    PrintableCode(cys[j]->GetChainID()), WrapResNum(cys[j]->GetResNum()), ' ',
                    " ", " ", " ")
          << '\n';
      sg1->SetFlag(QV_ATOM_SSBOND);
      sg2->SetFlag(QV_ATOM_SSBOND);
    }
  }
}

bool QvPDBFormat::WriteMolecule(QvMol& mol, std::ostream& out) {
  if (mol.IsEmpty()) {
    gErrorLog.Throw("WriteMolecule", "Molecule is empty.", qvWarning);
    return false;
  }
  // Every atom line first, so that a value no line can hold stops the
  // write before anything is written.
  FitReport report;
  std::vector<AtomLine> lines(static_cast<std::size_t>(mol.GetNumAtom()));
  int pos = 0;
  std::size_t n = 0;
  for (QvAtom* atom = mol.BeginAtom(pos); atom && n < lines.size(); atom = mol.NextAtom(pos))
    if (!BuildAtomLine(*atom, report, lines[n++])) return false;
  lines.resize(n);

  std::string name = HeaderName(mol);
  if (name.empty()) {
    gErrorLog.Throw("WriteMolecule", "NULL molecular name! UNNAMED by default.", qvWarning);
    name = "UNNAMED";
  }
  out << "HEADER    " << name << '\n' << "COMPND    " << name << '\n';
  out << "REMARK    GENERATED BY Quorvix " << Quorvix_VERSION << "           " << TimeStamp()
      << '\n';
  WriteSEQRES(mol, out);
  WriteSSBOND(mol, out);

  const QvChain* previous = nullptr;
  for (const AtomLine& line : lines) {
    if (previous && (!line.hasResidue || line.chain != previous)) out << "TER\n";
    previous = line.chain;
    out << line.text;
  }
  WriteConect(mol, out, report);
  report.Flush();

  // Cols 51-55 and 61-65: "%5d" writes " %4d" for every count below 10000.
  const int atoms = mol.GetNumAtom() > kMaxSerial ? kMaxSerial : mol.GetNumAtom();
  const int bonds = mol.BondCount() > kMaxSerial ? kMaxSerial : mol.BondCount();
  out << Format("MASTER        0    0    0    0    0    0    0    0%5d    0%5d    0", atoms, bonds)
      << '\n';
  out << "END\n";
  out.flush();
  return true;
}
