// The SMILES parser: organic-subset and bracket atoms, branches, ring
// closures, external bonds, then the aromatic-bond, cis/trans and chirality
// fix-ups. The cursor is an index into the text and every look-ahead is
// bounds-checked, so no input reads past the text.
#include "formats/QvSmilesParser.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "formats/QvSmilesElements.h"

namespace {

// Bond order stored for aromatic bonds throughout the parser: ":" sets it, two adjacent
// organic-subset aromatic atoms set it, and FindAromaticBonds gives it to ring bonds.
constexpr int kAromaticOrder = 5;
// Digits allowed in a bracket isotope, so "[13C]" reads 13 while a sixth digit fails the parse
// before the int can grow large.
constexpr int kMaxIsotopeDigits = 5;
// Bond flags of the up/down marks.
constexpr int kDown = static_cast<int>(QV_BOND_DOWN);  // backslash
constexpr int kUp = static_cast<int>(QV_BOND_UP);      // "/"

// False for a null atom as well as for one without the aromatic flag.
bool IsAromaticAtom(const QvAtom* atom) { return atom && atom->HasFlag(QV_ATOM_AROMATIC); }

// The symbol with its first letter upper case, the atom's type string.
std::string TypeFromSymbol(std::string symbol) {
  // Only the first letter changes: "se" becomes "Se", "c" becomes "C"; an empty symbol comes back
  // as it is.
  if (!symbol.empty()) symbol[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[0])));
  return symbol;
}

void SetBondAromatic(QvBond* bond) {
  bond->SetBO(kAromaticOrder);
  bond->SetFlag(QV_BOND_AROMATIC);
}

// Lower-case bracket symbols: accepted silently, or accepted with a warning.
const char* const kAromaticTwoLetter[] = {"se", "as"};
// These lower-case symbols still parse, with a warning; a lower-case symbol not listed here or in
// the one-letter set fails the parse.
const char* const kDubiousAromatic[] = {"si", "ge", "sb", "bi", "te", "sn"};
const char kAromaticOneLetter[] = "cnops";

}  // namespace

// Called at the start of every SmiToMol, so one parser object can read many SMILES in turn; text_
// is replaced afterwards rather than cleared.
void QvSmilesParser::Reset() {
  cursor_ = 0;
  bondFlags_ = 0;
  bondOrder_ = 1;
  prev_ = 0;
  branches_.clear();
  rings_.clear();
  externals_.clear();
  dbCandidates_.clear();
  needsDouble_.clear();
  chiralPending_ = false;
  chiral_.clear();
  error_.clear();
  errorReported_ = false;
}

bool QvSmilesParser::Fail(const std::string& reason) {
  // Only the first reason is kept, so the message names the fault met first.
  if (error_.empty()) error_ = reason;
  return false;
}

char QvSmilesParser::Peek(std::size_t offset) const {
  const std::size_t i = cursor_ + offset;
  // Past the end yields '\0', which matches no atom, digit or bond symbol, so look-aheads need no
  // length checks of their own.
  return i < text_.size() ? text_[i] : '\0';
}

bool QvSmilesParser::IsDigitAt(std::size_t offset) const {
  return std::isdigit(static_cast<unsigned char>(Peek(offset))) != 0;
}

int QvSmilesParser::ReadBondNumber() {
  if (Peek() == '%') {
    // "%" must be followed by two digits: "%12" gives 12 and moves the cursor onto the "2"; a
    // single digit leaves the cursor where it is.
    if (!IsDigitAt(1) || !IsDigitAt(2)) return -1;
    const int n = (Peek(1) - '0') * 10 + (Peek(2) - '0');
    cursor_ += 2;
    return n;
  }
  return IsDigitAt(0) ? Peek() - '0' : -1;
}

bool QvSmilesParser::Marked(int atom) const {
  // Indices past the vector count as unmarked, so atoms that were never marked need no slot.
  return atom > 0 && static_cast<std::size_t>(atom) < needsDouble_.size() && needsDouble_[atom];
}

void QvSmilesParser::SetMark(int atom, bool on) {
  if (atom <= 0) return;
  if (static_cast<std::size_t>(atom) >= needsDouble_.size()) {
    // Clearing a mark beyond the vector does nothing, so the vector grows only to hold a mark that
    // is set.
    if (!on) return;
    needsDouble_.resize(static_cast<std::size_t>(atom) + 1, 0);
  }
  needsDouble_[atom] = on ? 1 : 0;
}

QvChiralData* QvSmilesParser::ChiralOf(int atom) {
  auto it = chiral_.find(atom);
  return it == chiral_.end() ? nullptr : it->second.get();
}

QvChiralData& QvSmilesParser::MakeChiral(int atom) {
  // operator[] inserts an empty slot for a new index; the data is created once, and later calls
  // return the same object.
  std::unique_ptr<QvChiralData>& slot = chiral_[atom];
  if (!slot) slot = std::make_unique<QvChiralData>();
  return *slot;
}

bool QvSmilesParser::SmiToMol(QvMol& mol, const std::string& smiles) {
  Reset();
  // The length is checked before anything is parsed, so an over-long text leaves mol empty with
  // only this warning.
  if (smiles.size() > QV_SMILES_MAX_TEXT) {
    gErrorLog.Throw("SmiToMol",
                    "SMILES of " + std::to_string(smiles.size()) + " characters is longer than " +
                        std::to_string(QV_SMILES_MAX_TEXT) + " characters; not read.",
                    qvWarning);
    mol.Clear();
    return false;
  }
  text_ = smiles;
  if (!ParseSmiles(mol)) {
    // A fault that already logged its own warning sets errorReported_, so it is not reported
    // twice; the position is given 1-based, as cursor_ + 1.
    if (!errorReported_) {
      gErrorLog.Throw("SmiToMol",
                      "Invalid SMILES \"" + text_ + "\": " +
                          (error_.empty() ? std::string("syntax error") : error_) +
                          " at character " + std::to_string(cursor_ + 1) + ".",
                      qvWarning);
    }
    mol.Clear();
    return false;
  }
  // Fits the atom and bond lists to what the parse created.
  mol.ResizeAtoms(mol.GetNumAtom());
  mol.ResizeBonds(mol.BondCount());
  mol.SetAutoFormalCharge(false);
  return true;
}

bool QvSmilesParser::ParseSmiles(QvMol& mol) {
  for (cursor_ = 0; cursor_ < text_.size(); ++cursor_) {
    const char c = text_[cursor_];
    bool ok = true;
    switch (c) {
      // White space between tokens is skipped, not treated as the end of the SMILES.
      case ' ': case '\t': case '\r': case '\n': break;
      case '%': case '0': case '1': case '2': case '3': case '4':
      case '5': case '6': case '7': case '8': case '9': ok = ParseRingBond(mol); break;
      case '&': ok = ParseExternalBond(mol); break;
      // A branch remembers the atom it starts from; ")" makes that atom the previous one again, so
      // "CC(O)N" bonds N to the second C.
      case '(': branches_.push_back(prev_); break;
      case ')':
        if (branches_.empty()) {
          ok = Fail("\")\" without an open branch");
        } else {
          prev_ = branches_.back();
          branches_.pop_back();
        }
        break;
      // Bond symbols only set pending state. The next atom, ring digit or external bond consumes
      // it and resets it to a single bond without flags.
      case '-': bondOrder_ = 1; break;
      case '=': bondOrder_ = 2; break;
      case '#': bondOrder_ = 3; break;
      case ':': bondOrder_ = kAromaticOrder; break;
      case '/': bondFlags_ |= kUp; break;
      case '\\': bondFlags_ |= kDown; break;
      // With no previous atom, the next atom starts a new fragment and gets no bond.
      case '.': prev_ = 0; break;
      case '[': ok = ParseComplex(mol); break;
      default: ok = ParseSimple(mol); break;
    }
    if (!ok) return false;
  }

  // A ring-closure digit never closed leaves a bond out: worth a word.
  for (const OpenBond& open : rings_) {
    // Unclosed ring digits are reported, but they do not fail the parse.
    gErrorLog.Throw("ParseSmiles",
                    "Unclosed ring closure " + std::to_string(open.number) + " in \"" + text_ +
                        "\" ignored.",
                    qvWarning);
  }
  rings_.clear();
  if (!externals_.empty()) CapExternalBonds(mol);

  // Aromaticity is taken from the flags as they stand while the aromatic
  // bonds are sorted out, without running perception.
  mol.SetFlag(QV_MOL_AROMATIC);
  FindAromaticBonds(mol);
  FindOrphanAromaticAtoms(mol);
  mol.UnsetFlag(QV_MOL_AROMATIC);

  FixCisTransBonds(mol);

  // Candidates are bonds between paired organic-subset aromatic atoms. In "cc" the bond gets the
  // aromatic order, but it lies on no ring, so each atom has one aromatic bond and loses its flag;
  // the bond then becomes a plain double bond, C=C.
  for (int idx : dbCandidates_) {
    QvBond* bond = mol.GetBond(idx);
    if (!bond) continue;
    if (!IsAromaticAtom(bond->GetBeginAtom()) && !IsAromaticAtom(bond->GetEndAtom())) {
      bond->SetBO(2);
      bond->UnsetFlag(QV_BOND_AROMATIC);
      mol.UnsetFlag(QV_MOL_IMPLICIT_VALENCE);
    }
  }

  for (auto& entry : chiral_) {
    // release() ends the map's ownership: each stereo centre's neighbour list is handed to its
    // atom, and the emptied map is cleared.
    if (QvAtom* atom = mol.GetAtom(entry.first)) atom->SetData(entry.second.release());
  }
  chiral_.clear();
  return true;
}

QvBond* QvSmilesParser::BondNewAtom(QvMol& mol, QvAtom* atom) {
  QvBond* bond = nullptr;
  // The first atom of a fragment (prev_ 0) gets no bond and a null return. Otherwise the pending
  // order and flags go on the bond, and the new atom joins the previous atom's chiral list when it
  // has one.
  if (prev_ > 0) {
    bond = mol.AddBond(prev_, atom->GetIdx(), bondOrder_, static_cast<unsigned long>(bondFlags_));
    if (QvChiralData* data = ChiralOf(prev_)) data->AddAtomRef(atom->GetIdx(), qvRefList1);
  }
  bondOrder_ = 1;
  bondFlags_ = 0;
  prev_ = atom->GetIdx();
  return bond;
}

bool QvSmilesParser::ParseSimple(QvMol& mol) {
  const char c = Peek();
  int z = 0;
  bool aromatic = false;
  std::string symbol(1, c);
  switch (c) {
    case 'B':
      // "B" and "C" look one character ahead for the two-letter organic symbols Br and Cl, and
      // step the cursor over the second letter.
      if (Peek(1) == 'r') {
        z = 35;
        symbol = "Br";
        ++cursor_;
      } else {
        z = 5;
      }
      break;
    case 'C':
      if (Peek(1) == 'l') {
        z = 17;
        symbol = "Cl";
        ++cursor_;
      } else {
        z = 6;
      }
      break;
    case 'F': z = 9; break;
    case 'I': z = 53; break;
    case 'N': z = 7; break;
    case 'O': z = 8; break;
    case 'P': z = 15; break;
    case 'S': z = 16; break;
    case 'c': z = 6; aromatic = true; break;
    case 'n': z = 7; aromatic = true; break;
    case 'o': z = 8; aromatic = true; break;
    case 'p': z = 15; aromatic = true; break;
    case 's': z = 16; aromatic = true; break;
    case 'b':
      gErrorLog.Throw("ParseSimple", "Illegal aromatic element b", qvWarning);
      z = 5;
      aromatic = true;
      break;
    // "*" is a dummy atom of atomic number 0, typed "Du".
    case '*': z = 0; symbol = "Du"; break;
    default:
      return Fail(std::string("unexpected character '") + c + "'");
  }

  QvAtom* atom = mol.NewAtom();
  atom->SetAtomicNum(z);
  atom->SetType(TypeFromSymbol(symbol));
  const int idx = atom->GetIdx();
  bool candidate = false;
  // Marks pair consecutive organic-subset aromatic atoms into candidate double bonds. In "ccc",
  // atom 1 is marked and atom 2 pairs with it, so the bond becomes a candidate and both marks
  // clear; atom 3 stays marked because atom 2 no longer is. Between two aromatic atoms the pending
  // order is replaced by the aromatic one.
  if (aromatic) {
    atom->SetFlag(QV_ATOM_AROMATIC);
    SetMark(idx, true);
    if (prev_ > 0 && IsAromaticAtom(mol.GetAtom(prev_))) {
      bondOrder_ = kAromaticOrder;
      if (Marked(prev_)) {
        candidate = true;
        SetMark(prev_, false);
        SetMark(idx, false);
      }
    }
  }
  QvBond* bond = BondNewAtom(mol, atom);
  if (candidate && bond) dbCandidates_.push_back(bond->GetIdx());
  return true;
}

bool QvSmilesParser::ParseComplex(QvMol& mol) {
  ++cursor_;  // past "["
  // 1. isotope
  int isotope = 0;
  int digits = 0;
  while (IsDigitAt(0)) {
    if (++digits > kMaxIsotopeDigits) return Fail("isotope of more than five digits");
    isotope = isotope * 10 + (Peek() - '0');
    ++cursor_;
  }

  // 2. element
  int z = 0;
  bool aromatic = false;
  std::string symbol;
  const char c = Peek();
  if (std::isupper(static_cast<unsigned char>(c))) {
    const char next = Peek(1);
    // A two-letter symbol is tried first, so "[Cl]" is chlorine and "[C]" is carbon; the second
    // letter must be lower case.
    if (std::islower(static_cast<unsigned char>(next)) && SmilesElementNumber(c, next) > 0) {
      z = SmilesElementNumber(c, next);
      symbol = std::string{c, next};
      cursor_ += 2;
    } else {
      z = SmilesElementNumber(c);
      symbol = std::string(1, c);
      ++cursor_;
    }
  } else if (std::islower(static_cast<unsigned char>(c))) {
    const std::string two{c, Peek(1)};
    bool found = false;
    // Two-letter lower-case symbols are checked before one-letter ones, so "[se]" reads as
    // selenium rather than "s" followed by an unexpected "e".
    for (const char* s : kAromaticTwoLetter) found = found || two == s;
    for (const char* s : kDubiousAromatic) {
      if (two == s) {
        gErrorLog.Throw("ParseComplex", "Illegal aromatic element " + two, qvWarning);
        found = true;
      }
    }
    if (found) {
      symbol = two;
      cursor_ += 2;
    } else if (std::string(kAromaticOneLetter).find(c) != std::string::npos) {
      symbol = std::string(1, c);
      ++cursor_;
    } else if (c == 'b') {
      // As in the organic subset: doubtful, but what a writer may print.
      gErrorLog.Throw("ParseComplex", "Illegal aromatic element b", qvWarning);
      symbol = "b";
      ++cursor_;
    } else {
      return Fail(std::string("unknown aromatic element '") + c + "'");
    }
    aromatic = true;
    // The atomic number is looked up with the first letter raised: "se" as "Se", "n" as "N".
    // Bracket aromatic atoms get no marks, so they never form candidates.
    z = SmilesElementNumber(static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[0]))),
                            symbol.size() > 1 ? symbol[1] : '\0');
  } else if (c == '*') {
    symbol = "Du";
    ++cursor_;
  }

  // 3. the atom and its bracket properties, up to "]"
  QvAtom* atom = mol.NewAtom();
  const int idx = atom->GetIdx();
  int hCount = 0;
  int charge = 0;
  int spin = 0;
  for (;; ++cursor_) {
    const char p = Peek();
    // Running off the end of the text before "]" fails the parse.
    if (cursor_ >= text_.size()) return Fail("bracket atom without \"]\"");
    if (p == ']') break;
    switch (p) {
      // "@" records anticlockwise and "@@" records clockwise. The chiral data is created now, so
      // that neighbours met later can be appended to it.
      case '@': {
        chiralPending_ = true;
        MakeChiral(idx);
        atom->UnsetChiral();
        if (Peek(1) == '@') {
          ++cursor_;
          atom->SetFlag(QV_ATOM_CHIRAL | QV_ATOM_CLOCKWISE);
        } else {
          atom->SetFlag(QV_ATOM_CHIRAL | QV_ATOM_ANTICLOCKWISE);
        }
        break;
      }
      case 'H':
        // Only one digit is read after H: "[CH3]" gives 3, and "[CH]" gives 1.
        if (IsDigitAt(1)) {
          hCount = Peek(1) - '0';
          ++cursor_;
        } else {
          hCount = 1;
        }
        break;
      case '+':
      case '-': {
        const int sign = p == '+' ? 1 : -1;
        // A digit gives the charge outright, so "[Fe+3]" is +3; repeated signs add up, so "[Fe++]"
        // is +2.
        if (IsDigitAt(1)) {
          charge = sign * (Peek(1) - '0');
          ++cursor_;
        } else {
          charge += sign;
        }
        break;
      }
      case '.':
        // One dot gives spin multiplicity 2, two dots give 3.
        if (Peek(1) == '.') {
          spin = 3;
          ++cursor_;
        } else {
          spin = 2;
        }
        break;
      default:
        return Fail(std::string("unexpected character '") + p + "' in a bracket atom");
    }
  }

  // 4. fields
  if (charge != 0) atom->SetFormalCharge(static_cast<short>(charge));
  if (spin != 0) atom->SetSpinMultiplicity(spin);
  atom->SetAtomicNum(z);
  atom->SetIsotope(isotope);
  atom->SetType(TypeFromSymbol(symbol));
  if (aromatic) atom->SetFlag(QV_ATOM_AROMATIC);

  // 5. bond to the previous atom; a stereo centre lists it first
  const int before = prev_;
  BondNewAtom(mol, atom);
  // The atom before a stereo centre leads its neighbour list; the centre's hydrogens and later
  // neighbours follow in the order they are met.
  if (chiralPending_ && before > 0) MakeChiral(idx).AddAtomRef(before, qvRefList1);

  // 6. hydrogens
  if (hCount == 0) {
    // With no H count the atom is flagged QV_ATOM_NO_IMPLICIT_H. Otherwise each hydrogen becomes
    // an explicit atom bonded to it.
    atom->SetFlag(QV_ATOM_NO_IMPLICIT_H);
  } else {
    for (int i = 0; i < hCount; ++i) {
      QvAtom* h = mol.NewAtom();
      h->SetAtomicNum(1);
      h->SetType("H");
      mol.AddBond(idx, h->GetIdx(), 1, 0);
      if (QvChiralData* data = ChiralOf(idx)) data->AddAtomRef(h->GetIdx(), qvRefList1);
    }
  }
  prev_ = idx;
  chiralPending_ = false;
  return true;
}

bool QvSmilesParser::CloseBond(QvMol& mol, const OpenBond& open, bool insertAtPosition) {
  // A closure must land on an atom other than the opener, and must not repeat a bond between the
  // two.
  if (prev_ <= 0) return Fail("bond number " + std::to_string(open.number) + " closed after \".\"");
  if (open.atom == prev_) return Fail("bond number " + std::to_string(open.number) + " closes on its own atom");
  if (mol.GetBond(open.atom, prev_))
    return Fail("bond number " + std::to_string(open.number) + " doubles an existing bond");
  // The higher order and the larger flag value win, whichever end wrote them: in "C=1CCCCC1" the
  // ring bond is a double bond.
  const int order = std::max(open.order, bondOrder_);
  const unsigned long flags = std::max(open.flags, static_cast<unsigned long>(bondFlags_));
  QvBond* bond = mol.AddBond(open.atom, prev_, order, flags);
  if (!bond) return Fail("bond number " + std::to_string(open.number) + " cannot be closed");
  QvAtom* opener = mol.GetAtom(open.atom);
  // For rings, the closure bond is moved to the neighbour position recorded when the digit opened,
  // so the opener's bond list follows the order in which the SMILES wrote them. Each end's chiral
  // list then gets the partner atom.
  if (insertAtPosition && opener->RemoveBond(bond)) opener->InsertBond(bond, open.position);
  if (QvChiralData* data = ChiralOf(prev_)) data->AddAtomRef(open.atom, qvRefList1);
  if (insertAtPosition) {
    if (QvChiralData* data = ChiralOf(open.atom)) data->AddAtomRef(prev_, qvRefList1);
  }
  return true;
}

bool QvSmilesParser::ParseRingBond(QvMol& mol) {
  const int number = ReadBondNumber();
  if (number < 0) return Fail("\"%\" not followed by two digits");
  auto open = std::find_if(rings_.begin(), rings_.end(),
                           [number](const OpenBond& r) { return r.number == number; });
  if (open != rings_.end()) {
    if (!CloseBond(mol, *open, true)) return false;
    // Both ends lose their double-bond marks, so neither pairs with a later aromatic atom.
    SetMark(open->atom, false);
    SetMark(prev_, false);
    rings_.erase(open);
  } else {
    if (prev_ <= 0) {
      gErrorLog.Throw("ParseRingBond", "Number not parsed correctly as a ring bond", qvWarning);
      // The warning is logged here, so SmiToMol does not add its own.
      errorReported_ = true;
      return Fail("ring bond before any atom");
    }
    const int opened = static_cast<int>(std::count_if(
        rings_.begin(), rings_.end(), [this](const OpenBond& r) { return r.atom == prev_; }));
    OpenBond ring;
    ring.number = number;
    ring.atom = prev_;
    ring.order = bondOrder_;
    ring.flags = static_cast<unsigned long>(bondFlags_);
    // The position is the opener's GetValence() plus its digits still open: with GetValence() 1,
    // "12" after the atom records positions 1 and 2.
    ring.position = mol.GetAtom(prev_)->GetValence() + opened;
    rings_.push_back(ring);
  }
  bondOrder_ = 1;
  bondFlags_ = 0;
  return true;
}

bool QvSmilesParser::ParseExternalBond(QvMol& mol) {
  ++cursor_;  // past "&"
  int order = 1;
  int flags = 0;
  switch (Peek()) {
    case '-': order = 1; ++cursor_; break;
    case '=': order = 2; ++cursor_; break;
    case '#': order = 3; ++cursor_; break;
    // ";" is the traditional aromatic mark here; ":" is what the writer
    // prints, so both read.
    case ';': case ':': order = kAromaticOrder; ++cursor_; break;
    case '/': flags = kUp; ++cursor_; break;
    case '\\': flags = kDown; ++cursor_; break;
    default: break;
  }
  const int number = ReadBondNumber();
  if (number < 0) return Fail("\"&\" not followed by a bond number");
  // The order is the higher of the pending one and the one after "&", and the flags are OR-ed, so
  // "=&1" and "&=1" give the same bond.
  bondOrder_ = std::max(bondOrder_, order);
  bondFlags_ |= flags;
  auto open = std::find_if(externals_.begin(), externals_.end(),
                           [number](const OpenBond& e) { return e.number == number; });
  // A number seen twice bonds its two atoms, which may lie in separate fragments; a number seen
  // once is capped after parsing.
  if (open != externals_.end()) {
    if (!CloseBond(mol, *open, false)) return false;
    externals_.erase(open);
  } else {
    if (prev_ <= 0) return Fail("external bond before any atom");
    OpenBond ext;
    ext.number = number;
    ext.atom = prev_;
    ext.order = bondOrder_;
    ext.flags = static_cast<unsigned long>(bondFlags_);
    externals_.push_back(ext);
  }
  bondOrder_ = 1;
  bondFlags_ = 0;
  return true;
}

void QvSmilesParser::CapExternalBonds(QvMol& mol) {
  // External-bond data already on mol is reused; otherwise one object is created at the first
  // capped bond and set on mol.
  auto* data = dynamic_cast<QvExternalBondData*>(mol.GetData(QvGenericDataType::ExternalBondData));
  for (const OpenBond& open : externals_) {
    // Each unclosed number ends in a new dummy atom (atomic number 0, type "*"), bonded with the
    // recorded order and flags; the data maps the number to that atom and bond.
    QvAtom* dummy = mol.NewAtom();
    dummy->SetAtomicNum(0);
    dummy->SetType("*");
    QvBond* bond = mol.AddBond(open.atom, dummy->GetIdx(), open.order, open.flags);
    if (!data) {
      data = new QvExternalBondData();
      mol.SetData(data);
    }
    data->SetData(dummy, bond, open.number);
  }
  externals_.clear();
}

void QvSmilesParser::FindAromaticBonds(QvMol& mol) {
  const int numAtoms = mol.GetNumAtom();
  const int numBonds = mol.BondCount();
  std::vector<char> atomSeen(static_cast<std::size_t>(numAtoms) + 1, 0);
  std::vector<char> bondSeen(static_cast<std::size_t>(numBonds) + 1, 0);
  // Bonds with a non-aromatic end are marked seen up front, so the search walks only bonds between
  // aromatic atoms.
  for (int i = 1; i <= numBonds; ++i) {
    QvBond* b = mol.GetBond(i);
    if (!IsAromaticAtom(b->GetBeginAtom()) || !IsAromaticAtom(b->GetEndAtom())) bondSeen[i] = 1;
  }
  // Depth-first search with an explicit stack (no recursion depth limit);
  // `path` holds the bonds from the start atom to the current one.
  struct Frame {
    QvAtom* atom;
    std::size_t next;
  };
  std::vector<Frame> stack;
  std::vector<QvBond*> path;
  for (int start = 1; start <= numAtoms; ++start) {
    QvAtom* root = mol.GetAtom(start);
    if (!IsAromaticAtom(root) || atomSeen[start]) continue;
    atomSeen[start] = 1;
    stack.push_back({root, 0});
    while (!stack.empty()) {
      QvAtom* atom = stack.back().atom;
      const std::vector<QvBond*>& bonds = atom->GetBondList();
      // When an atom's bonds are used up it is popped, together with the path bond that led to it;
      // the root has no such bond.
      if (stack.back().next >= bonds.size()) {
        stack.pop_back();
        if (!stack.empty()) path.pop_back();
        continue;
      }
      QvBond* b = bonds[stack.back().next++];
      if (bondSeen[b->GetIdx()]) continue;
      bondSeen[b->GetIdx()] = 1;
      QvAtom* nbr = b->GetNbrAtom(atom);
      if (!atomSeen[nbr->GetIdx()]) {
        path.push_back(b);
        atomSeen[nbr->GetIdx()] = 1;
        stack.push_back({nbr, 0});
        continue;
      }
      // A ring is closed at nbr: every bond back to nbr lies on it.
      SetBondAromatic(b);
      for (std::size_t i = path.size(); i-- > 0;) {
        SetBondAromatic(path[i]);
        if (path[i]->GetBeginAtom() == nbr || path[i]->GetEndAtom() == nbr) break;
      }
    }
  }
}

void QvSmilesParser::FindOrphanAromaticAtoms(QvMol& mol) {
  // An aromatic atom keeps its flag only with at least two aromatic bonds, and then loses its
  // mark; each atom of "cc" has one such bond and becomes non-aromatic.
  for (int i = 1; i <= mol.GetNumAtom(); ++i) {
    QvAtom* atom = mol.GetAtom(i);
    if (!IsAromaticAtom(atom)) continue;
    int aromaticBonds = 0;
    for (QvBond* b : atom->GetBondList()) aromaticBonds += b->GetBO() == kAromaticOrder;
    if (aromaticBonds > 1)
      SetMark(i, false);
    else
      atom->UnsetFlag(QV_ATOM_AROMATIC);
  }
}

void QvSmilesParser::FixCisTransBonds(QvMol& mol) {
  for (int i = 1; i <= mol.BondCount(); ++i) {
    QvBond* db = mol.GetBond(i);
    // Only non-aromatic double bonds whose two ends each have GetValence() 2 or 3 are looked at.
    if (db->GetBO() != 2 || db->HasFlag(QV_BOND_AROMATIC)) continue;
    QvAtom* ends[2] = {db->GetBeginAtom(), db->GetEndAtom()};
    bool eligible = true;
    for (QvAtom* end : ends) eligible = eligible && (end->GetValence() == 2 || end->GetValence() == 3);
    if (!eligible) continue;
    // Up to two other bonds per end: the first and the last met.
    std::vector<std::pair<QvBond*, QvAtom*>> sides;
    int marked = 0;
    for (QvAtom* end : ends) {
      // With one other bond at an end, only first is set; with two, first and last are those two.
      QvBond* first = nullptr;
      QvBond* last = nullptr;
      for (QvBond* b : end->GetBondList()) {
        if (b == db) continue;
        if (!first) first = b;
        else last = b;
      }
      for (QvBond* b : {first, last}) {
        if (!b) continue;
        sides.emplace_back(b, end);
        marked += b->HasFlag(QV_BOND_UP | QV_BOND_DOWN) ? 1 : 0;
      }
    }
    // Marks are restated only when at least two of the neighbouring bonds carry one.
    if (marked <= 1) continue;
    for (auto& side : sides) CorrectUpDownMarks(side.first, side.second);
  }
}

void QvSmilesParser::CorrectUpDownMarks(QvBond* bond, QvAtom* atom) {
  if (!bond || !atom || !bond->HasFlag(QV_BOND_UP | QV_BOND_DOWN)) return;
  QvAtom* other = bond->GetNbrAtom(atom);
  // Only a neighbour with a higher index than the double-bond atom is flipped. In "F/C=C/F" (atoms
  // F1 C2 C3 F4) both bonds are up: bond 1-2 stays, since F1 precedes C2, while bond 3-4 becomes
  // down, since F4 follows C3.
  if (!other || other->GetIdx() < atom->GetIdx()) return;
  const bool up = bond->HasFlag(QV_BOND_UP);
  const bool down = bond->HasFlag(QV_BOND_DOWN);
  // Each mark becomes the opposite one.
  bond->UnsetFlag(QV_BOND_UP | QV_BOND_DOWN);
  if (up) bond->SetFlag(QV_BOND_DOWN);
  if (down) bond->SetFlag(QV_BOND_UP);
}
