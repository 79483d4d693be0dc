// SMARTS parser: recursive descent over one record held in the parser's own
// buffer. Precedence, loosest first: ';' (and-low), ',' (or), '&' or
// juxtaposition (and-high), '!' (prefix not).
#include "smarts/SmartsParser.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <vector>

#include "core/QvError.h"

namespace {

// Element symbols by atomic number (index 0 unused).
const char* const kElementSymbols[QvSmartsParser::kMaxElement + 1] = {
    "",   "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si",
    "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu",
    "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru",
    "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr",
    "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",
    "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac",
    "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf"};

// Atomic number of the symbol made of the given letters (second may be 0),
// or 0 when no element has that symbol.
int ElementNumber(char first, char second) {
  for (int z = 1; z <= QvSmartsParser::kMaxElement; ++z) {
    const char* s = kElementSymbols[z];
    if (s[0] == first && s[1] == second) return z;
  }
  return 0;
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

bool IsBondSymbol(char c) { return c != '\0' && std::strchr("-/\\=#:~@!", c) != nullptr; }

// Whether c can begin a primitive of an and-high list (juxtaposition).
bool BeginsPrimitive(bool atomContext, char c) {
  if (!atomContext) return IsBondSymbol(c);
  if (c == '\0') return false;
  return IsDigit(c) || IsLower(c) || IsUpper(c) || std::strchr("*#$^+-@!", c) != nullptr;
}

// Element primitive with an aromaticity condition: aromaticity first, then
// the atomic number.
QvSmartsExprPtr ElementWithAromaticity(int z, int aromatic) {
  return SmartsBinary(QV_SX_AND_HIGH, SmartsLeaf(QV_AP_AROMATIC, aromatic),
                      SmartsLeaf(QV_AP_ELEMENT, z));
}

// The aliphatic symbols C, N, O, S carry aromaticity 0; other upper-case
// symbols are the atomic number alone.
QvSmartsExprPtr UpperCaseElement(int z) {
  if (z == 6 || z == 7 || z == 8 || z == 16) return ElementWithAromaticity(z, 0);
  return SmartsLeaf(QV_AP_ELEMENT, z);
}

}  // namespace

void SmartsAllocationFailure(const char* what) {
  FatalAllocationError(what);
  std::exit(1);
}

std::nullptr_t QvSmartsParser::SyntaxError() {
  if (failed_) return nullptr;
  failed_ = true;
  const int pos = static_cast<int>(cur_ - start_);
  std::string message = "SMARTS Error:\n";
  message += start_;
  message += '\n';
  message += std::string(static_cast<size_t>(pos), ' ');
  message += "^\n";
  gErrorLog.Throw("SMARTSError", message, QvLevel(3));
  return nullptr;
}

bool QvSmartsParser::SyntaxFail() {
  SyntaxError();
  return false;
}

std::unique_ptr<QvSmartsPat> QvSmartsParser::ParseSMARTSRecord(const char* record) {
  description_.clear();
  subKeys_.clear();
  failed_ = false;
  buffer_[0] = '\0';
  start_ = cur_ = buffer_;
  if (record == nullptr) return nullptr;

  int len = 0;
  while (len < kBufferSize - 1 && record[len] != '\0') {
    buffer_[len] = record[len];
    ++len;
  }
  buffer_[len] = '\0';
  // record[len] exists: either the terminator or the first character past
  // the 1023 that fit. The pattern itself is cut only when that character
  // would have continued it.
  const bool truncated = record[len] != '\0' && !IsSpace(record[len]);

  // split ends up as the pattern's length, the index of the first white-space character. For
  // example, "CCO ethanol" gives split 3.
  int split = 0;
  while (split < len && !IsSpace(buffer_[split])) ++split;
  // d skips the white-space run after the pattern, so the description starts at its first visible
  // character.
  int d = split;
  while (d < len && IsSpace(buffer_[d])) ++d;
  bool inSpace = false;
  // Each white-space run folds to one space, and copying stops at kMaxDescription = 78 characters.
  // For example, "CCO  ethyl\t\talcohol" gives "ethyl alcohol". White space at the end of the
  // record leaves one trailing space.
  for (; d < len && static_cast<int>(description_.size()) < kMaxDescription; ++d) {
    if (IsSpace(buffer_[d])) {
      if (!inSpace) description_ += ' ';
      inSpace = true;
    } else {
      description_ += buffer_[d];
      inSpace = false;
    }
  }
  // Terminating the buffer at split means the parser and the error message see only the pattern.
  // The description has already been copied out.
  buffer_[split] = '\0';

  // A record that is empty or starts with white space has an empty pattern, so it returns null
  // without a message.
  if (split == 0) return nullptr;
  // split == len means no white space ended the pattern inside the buffer, so the cut fell inside
  // the pattern. If white space came earlier, only the description was cut, and parsing goes on.
  if (truncated && split == len) {
    // The pattern itself runs past the buffer: the caret stands under the
    // first character that did not fit.
    cur_ = buffer_ + len;
    return SyntaxError();
  }
  // The top-level pattern starts at nesting depth 0.
  std::unique_ptr<QvSmartsPat> pat = ParsePattern(0);
  if (!pat) return nullptr;
  // Text left after a complete pattern is an error at that character. For example, "CC)" stops at
  // the ')' and puts the caret at position 2.
  if (*cur_ != '\0') return SyntaxError();
  return pat;
}

std::unique_ptr<QvSmartsPat> QvSmartsParser::ParsePattern(int depth) {
  // Because new uses nothrow, a failed allocation shows up here as null and goes to the fatal
  // report rather than raising an exception.
  std::unique_ptr<QvSmartsPat> pat(new (std::nothrow) QvSmartsPat());
  if (!pat) SmartsAllocationFailure("pattern");
  // A leading '(' selects the component form "(...).(...)". Each component gets its part number
  // from parts, which starts at 1 and is post-incremented. Text without the leading '(' is parsed
  // as part 0.
  if (*cur_ == '(') {
    for (;;) {
      ++cur_;  // the component's '('
      if (!ParsePart(*pat, pat->parts++, depth)) return nullptr;
      if (*cur_ != ')') return SyntaxError();
      ++cur_;
      // A ')' here closes the surrounding "$(" when this pattern is a recursive sub-pattern.
      if (*cur_ == '\0' || *cur_ == ')') break;
      // Components must be joined by exactly ".(". Anything else between them is an error at that
      // character.
      if (*cur_ != '.') return SyntaxError();
      ++cur_;
      if (*cur_ != '(') return SyntaxError();
    }
  } else if (!ParsePart(*pat, 0, depth)) {
    return nullptr;
  }
  // Both passes index the whole atom pool, so they run only after every atom and bond exists.
  MarkGrowBonds(*pat);
  MarkChirality(*pat);
  return pat;
}

bool QvSmartsParser::ParsePart(QvSmartsPat& pat, int part, int depth) {
  // Each component gets its own 100 ring slots, so a ring number cannot join atoms of two
  // different components.
  RingSlots slots(kRingSlots);
  if (!ParseChain(pat, slots, -1, part, depth)) return false;
  for (const RingSlot& slot : slots) {
    // A ring number opened and never closed fails, with the caret at the character where the
    // component stopped.
    if (slot.atom >= 0) return SyntaxFail();  // a ring left open
  }
  return true;
}

// Consumes atoms, bonds, branches and ring closures until the end or a ')'. Each new atom is
// bonded to prev with the pending bond expression, or with the default bond if none was written.
// Returns false once the error has been reported.
bool QvSmartsParser::ParseChain(QvSmartsPat& pat, RingSlots& slots, int prev, int part,
                                int depth) {
  QvSmartsExprPtr pending;
  for (;;) {
    const char c = *cur_;
    if (c == '\0' || c == ')') break;

    if (IsBondSymbol(c)) {
      // A bond expression needs an atom before it. For example, "-C" fails with the caret on the
      // '-'.
      if (prev < 0 || pending) return SyntaxFail();
      // Juxtaposed bond symbols are and-ed into one expression. For example, "-@" gives
      // and-high(single, ring).
      pending = ParseAndLow(false, depth);
      if (!pending) return false;
      continue;
    }
    if (c == '(') {
      // A branch cannot follow a bond: "C=(C)" fails at the '('. Nesting is bounded by
      // kMaxNesting.
      if (pending || depth >= kMaxNesting) return SyntaxFail();
      ++cur_;
      // With no previous atom (at the start of a component or a group), the parenthesised chain is
      // a group, not a branch.
      if (prev < 0) {
        // A group: its first atom becomes the previous atom.
        const int first = pat.NumAtoms();
        // first is taken before parsing, so it is the index of the group's first new atom.
        if (!ParseChain(pat, slots, -1, part, depth + 1)) return false;
        prev = first;
      } else if (!ParseChain(pat, slots, prev, part, depth + 1)) {
        return false;
      }
      // The nested chain stops at ')' or at the end. So an unclosed "C(C" fails here, with the
      // caret past the last character.
      if (*cur_ != ')') return SyntaxFail();
      ++cur_;
      continue;
    }
    // A single digit or '%' followed by two digits is a ring-closure number.
    if (IsDigit(c) || c == '%') {
      if (!ParseRingClosure(pat, slots, prev, pending)) return false;
      continue;
    }

    QvSmartsExprPtr expr;
    int mapIdx = 0;
    if (c == '[') {
      expr = ParseBracketAtom(mapIdx, depth);
    } else {
      expr = ParseOrganicAtom();  // '.' and anything else that is no atom fail here
    }
    if (!expr) return false;
    // Organic atoms keep mapIdx 0; only bracket atoms can set it.
    const int idx = AddAtom(pat, std::move(expr), part, mapIdx);
    // The first atom of a chain gets no bond. Other bonds run from prev to the new atom, and that
    // order is what MarkGrowBonds relies on.
    if (prev >= 0) AddBond(pat, prev, idx, pending ? std::move(pending) : SmartsDefaultBond());
    // Clears pending so the next atom starts without a bond, whether or not the bond was moved
    // into AddBond.
    pending.reset();
    prev = idx;
  }
  // Complete only with an atom and no bond left pending.
  if (prev < 0 || pending) return SyntaxFail();
  return true;
}

bool QvSmartsParser::ParseRingClosure(QvSmartsPat& pat, RingSlots& slots, int prev,
                                      QvSmartsExprPtr& pending) {
  // at keeps the start of the ring number, so later errors put the caret there rather than after
  // it.
  const char* at = cur_;
  int number = 0;
  // '%' must be followed by exactly two digits. "%12" is ring 12, and "%1" fails. "%123" reads
  // ring 12 and leaves '3' to be read as another ring number.
  if (*cur_ == '%') {
    ++cur_;
    if (!IsDigit(cur_[0])) return SyntaxFail();
    ++cur_;
    if (!IsDigit(cur_[0])) return SyntaxFail();
    number = (cur_[-1] - '0') * 10 + (cur_[0] - '0');
    ++cur_;
  } else {
    number = *cur_ - '0';
    ++cur_;
  }
  // A ring number before any atom is an error, with the caret on the number.
  if (prev < 0) {
    cur_ = at;
    return SyntaxFail();
  }
  // number is always between 0 and 99, and the slot vector holds kRingSlots = 100 entries.
  RingSlot& slot = slots[number];
  // Opening a ring keeps the bond written before the number. For example, "C=1CCCCC1" closes with
  // '='.
  if (slot.atom < 0) {
    slot.bond = std::move(pending);
    slot.atom = prev;
    return true;
  }
  // The same atom opening and closing a ring, as in "C11", would bond the atom to itself, so it is
  // rejected.
  if (slot.atom == prev) {
    cur_ = at;
    return SyntaxFail();
  }
  QvSmartsExprPtr bond;
  // A bond written only at the opening is used for the closure. With no bond written at either
  // end, the closure gets the default bond.
  if (!pending) {
    bond = slot.bond ? std::move(slot.bond) : SmartsDefaultBond();
  } else {
    // Bonds written at both ends must be identical trees. "C=1CCC=1" is accepted, but "C=1CCC-1"
    // fails with the caret on the closing '1'.
    if (slot.bond && !SmartsEquivalent(*slot.bond, *pending)) {
      cur_ = at;
      return SyntaxFail();
    }
    bond = std::move(pending);
  }
  // Both atoms already exist when the closure is added, so MarkGrowBonds later marks this bond as
  // not growing.
  AddBond(pat, prev, slot.atom, std::move(bond));
  // Freeing the slot lets the number be reused, as in "C1CC1C1CC1".
  slot.atom = -1;
  slot.bond.reset();
  pending.reset();
  return true;
}

QvSmartsExprPtr QvSmartsParser::ParseBracketAtom(int& mapIdx, int depth) {
  mapIdx = 0;
  // Only the exact text "[H]" is a hydrogen atom. "[H+]" goes through the primitives, where H
  // means hydrogen count 1, and-ed with charge +1.
  if (std::strncmp(cur_, "[H]", 3) == 0) {
    // A hydrogen atom, not a hydrogen count.
    cur_ += 3;
    return SmartsLeaf(QV_AP_ELEMENT, 1);
  }
  ++cur_;
  QvSmartsExprPtr expr = ParseAndLow(true, depth);
  if (!expr) return nullptr;
  // ':' is not a primitive start in atom context, so the expression stops before it. Then "[C:3]"
  // sets mapIdx to 3, while "[C:]" fails.
  if (*cur_ == ':') {
    ++cur_;
    if (!ReadNumber(mapIdx)) return SyntaxError();
  }
  if (*cur_ != ']') return SyntaxError();
  ++cur_;
  return expr;
}

QvSmartsExprPtr QvSmartsParser::ParseOrganicAtom() {
  const char c = cur_[0];
  // cur_[1] is read only when cur_[0] is not the terminator, which keeps the read inside the
  // string.
  const char next = c != '\0' ? cur_[1] : '\0';
  if (c == '*') {
    ++cur_;
    return SmartsLeaf(QV_AP_TRUE, 1);
  }
  if (c == 'A') {
    ++cur_;
    return SmartsLeaf(QV_AP_AROMATIC, 0);
  }
  if (IsLower(c)) return ParseLowerCaseSymbol();
  // The other symbols allowed outside brackets: B, Br, C, Cl, N, O, P, S, F, I.
  int z = 0;
  int length = 1;
  // The two-letter symbols are tried first, so "Cl" is chlorine rather than C followed by l.
  if (c == 'B' && next == 'r') {
    z = 35, length = 2;
  } else if (c == 'C' && next == 'l') {
    z = 17, length = 2;
  } else if (c != '\0' && std::strchr("BCNOPSFI", c) != nullptr) {
    z = ElementNumber(c, '\0');
  }
  // Any other character fails here. For example, "Xe" outside brackets fails at the X.
  if (z == 0) return SyntaxError();
  cur_ += length;
  if (z == 15) return ElementWithAromaticity(15, 0);  // aliphatic phosphorus outside brackets
  // Through UpperCaseElement, C, N, O and S gain the aliphatic condition, while B, F, I, Br and Cl
  // stay element-only.
  return UpperCaseElement(z);
}

QvSmartsExprPtr QvSmartsParser::ParseLowerCaseSymbol() {
  const char c = cur_[0];
  const char next = c != '\0' ? cur_[1] : '\0';
  // "as" and "se" are checked before the single letters, so "as" is arsenic rather than
  // aromatic-any followed by s.
  if (c == 'a' && next == 's') {
    cur_ += 2;
    return ElementWithAromaticity(33, 1);
  }
  if (c == 's' && next == 'e') {
    cur_ += 2;
    return ElementWithAromaticity(34, 1);
  }
  int z = 0;
  switch (c) {
    case 'a':
      ++cur_;
      return SmartsLeaf(QV_AP_AROMATIC, 1);
    case 'c': z = 6; break;
    case 'n': z = 7; break;
    case 'o': z = 8; break;
    case 'p': z = 15; break;
    case 's': z = 16; break;
    // Any other lower-case letter, such as 'b', is an error at that character.
    default: return SyntaxError();
  }
  ++cur_;
  return ElementWithAromaticity(z, 1);
}

QvSmartsExprPtr QvSmartsParser::ParseAndLow(bool atomContext, int depth) {
  // ';' is the loosest level, so "[C,N;H1]" groups as and-low(or(C, N), H1).
  return ParseList(QV_SX_AND_LOW, ';', &QvSmartsParser::ParseOr, atomContext, depth);
}

QvSmartsExprPtr QvSmartsParser::ParseOr(bool atomContext, int depth) {
  return ParseList(QV_SX_OR, ',', &QvSmartsParser::ParseAndHigh, atomContext, depth);
}

// Left-associative: "a;b;c" becomes and-low(and-low(a, b), c). The member-function pointer picks
// the next tighter level.
QvSmartsExprPtr QvSmartsParser::ParseList(QvSmartsExprKind kind, char separator,
                                          LevelParser next, bool atomContext, int depth) {
  QvSmartsExprPtr left = (this->*next)(atomContext, depth);
  if (!left) return nullptr;
  while (*cur_ == separator) {
    ++cur_;
    QvSmartsExprPtr right = (this->*next)(atomContext, depth);
    if (!right) return nullptr;
    left = SmartsBinary(kind, std::move(left), std::move(right));
  }
  return left;
}

// An explicit '&' and juxtaposition build the same node. For example, "[CH2]" gives
// and-high(and-high(aromatic 0, element 6), H count 2).
QvSmartsExprPtr QvSmartsParser::ParseAndHigh(bool atomContext, int depth) {
  QvSmartsExprPtr left = ParseNot(atomContext, depth);
  if (!left) return nullptr;
  for (;;) {
    // After a consumed '&' a primitive must follow, so "[C&]" fails at the ']'.
    if (*cur_ == '&') {
      ++cur_;
    } else if (!BeginsPrimitive(atomContext, *cur_)) {
      break;  // ']', ';', ',', ':', an atom symbol after a bond, the end
    }
    QvSmartsExprPtr right = ParseNot(atomContext, depth);
    if (!right) return nullptr;
    left = SmartsBinary(QV_SX_AND_HIGH, std::move(left), std::move(right));
  }
  return left;
}

QvSmartsExprPtr QvSmartsParser::ParseNot(bool atomContext, int depth) {
  int nots = 0;
  // '!' marks stack, so "!!a" gives not(not(a)).
  while (*cur_ == '!') {
    ++nots;
    ++cur_;
  }
  QvSmartsExprPtr expr = atomContext ? ParseAtomPrimitive(depth) : ParseBondPrimitive();
  if (!expr) return nullptr;
  while (nots-- > 0) expr = SmartsNot(std::move(expr));
  return expr;
}

QvSmartsExprPtr QvSmartsParser::ParseBondPrimitive() {
  int prim = 0;
  switch (*cur_) {
    case '-':
    case '/':
    // '/' and '\' are read as plain single bonds; no direction is recorded.
    case '\\': prim = QV_BP_SINGLE; break;
    case '=': prim = QV_BP_DOUBLE; break;
    case '#': prim = QV_BP_TRIPLE; break;
    case ':': prim = QV_BP_AROMATIC; break;
    case '~': prim = QV_BP_ANY; break;
    case '@': prim = QV_BP_RING; break;
    default: return SyntaxError();
  }
  ++cur_;
  return SmartsLeaf(prim, 0);
}

bool QvSmartsParser::ReadNumber(int& value) {
  if (!IsDigit(*cur_)) return false;
  value = 0;
  while (IsDigit(*cur_)) {
    // Saturates instead of overflowing; such values never match anything.
    if (value < 100000000) value = value * 10 + (*cur_ - '0');
    ++cur_;
  }
  return true;
}

QvSmartsExprPtr QvSmartsParser::ParseAtomPrimitive(int depth) {
  const char c = *cur_;
  if (c == '\0') return SyntaxError();
  // Leading digits are a mass. For example, "[13C]" is mass 13 and-ed with the carbon primitive.
  if (IsDigit(c)) {
    int mass = 0;
    ReadNumber(mass);
    return SmartsLeaf(QV_AP_MASS, mass);
  }
  switch (c) {
    case '*':
      ++cur_;
      return SmartsLeaf(QV_AP_TRUE, 1);
    case '#': {
      ++cur_;
      const char* at = cur_;
      int z = 0;
      // #n accepts 1 to 104. "#0" and "#105" fail with the caret on the digits.
      if (!ReadNumber(z) || z < 1 || z > kMaxElement) {
        cur_ = at;
        return SyntaxError();
      }
      return SmartsLeaf(QV_AP_ELEMENT, z);
    }
    case '$':
      return ParseRecursive(depth);
    case '^':
      return Counted(QV_AP_HYB, 1);
    case '+':
    case '-': {
      // NEGATIVE stores the magnitude. "+2" and "++" both give 2, and a lone sign gives 1.
      const int prim = c == '+' ? QV_AP_POSITIVE : QV_AP_NEGATIVE;
      ++cur_;
      int n = 1;
      if (!ReadNumber(n)) {
        // Repeated signs are counted only when no number follows. "+2+" reads 2, and the last '+'
        // starts another juxtaposed charge primitive.
        while (*cur_ == c) {
          ++n;
          ++cur_;
        }
      }
      return SmartsLeaf(prim, n);
    }
    case '@':
      ++cur_;
      if (*cur_ == '@') {
        ++cur_;
        return SmartsLeaf(QV_AP_CHIRAL, 1);
      }
      if (*cur_ == '?') {
        ++cur_;
        return SmartsLeaf(QV_AP_CHIRAL, 0);
      }
      return SmartsLeaf(QV_AP_CHIRAL, 2);
    case 'h':
      return Counted(QV_AP_IMPLICIT, 1);
    case 'v':
      return Counted(QV_AP_VALENCE, 1);
    case 'x':
      return Counted(QV_AP_RINGCONNECT, -1);
    case 'r': {
      // A bare r is -1 (any ring size). r0 is turned into the ring-count primitive with value 0,
      // meaning the atom is in no ring.
      QvSmartsExprPtr leaf = Counted(QV_AP_SIZE, -1);
      if (leaf->value == 0) leaf->prim = QV_AP_RINGS;  // r0: in no ring
      return leaf;
    }
    default:
      break;
  }
  return ParseElement();
}

QvSmartsExprPtr QvSmartsParser::Counted(int prim, int absent) {
  // Consumes the letter, then an optional number. For example, "H" gives 1, "H3" gives 3, and "R"
  // gives the absent value -1.
  ++cur_;
  int n = absent;
  ReadNumber(n);
  return SmartsLeaf(prim, n);
}

QvSmartsExprPtr QvSmartsParser::ParseElement() {
  const char c = cur_[0];
  const char next = c != '\0' ? cur_[1] : '\0';
  if (IsUpper(c)) {
    // Greedy two-letter symbol first (Cl, Sc, Se, Xe, ...).
    if (IsLower(next)) {
      // An unknown pair falls through to one letter. "[Ch]" is carbon and-ed with implicit-H count
      // 1, while "[Sc]" is scandium, not S and aromatic c.
      const int z = ElementNumber(c, next);
      if (z != 0) {
        cur_ += 2;
        return SmartsLeaf(QV_AP_ELEMENT, z);
      }
    }
    switch (c) {
      // H, D, X, R and A act as primitives only when they do not begin a two-letter symbol, so
      // "[Ho]" is holmium.
      case 'H': return Counted(QV_AP_HCOUNT, 1);
      case 'D': return Counted(QV_AP_DEGREE, 1);
      case 'X': {
        QvSmartsExprPtr leaf = Counted(QV_AP_CONNECT, 1);
        if (leaf->value == 0) leaf->value = 1;  // X0 is read as X1
        return leaf;
      }
      case 'R': return Counted(QV_AP_RINGS, -1);
      case 'A':
        ++cur_;
        return SmartsLeaf(QV_AP_AROMATIC, 0);
      default:
        break;
    }
    // Upper-case letters with no one-letter element, such as 'J', are an error at that letter.
    const int z = ElementNumber(c, '\0');
    if (z == 0) return SyntaxError();
    ++cur_;
    return UpperCaseElement(z);
  }
  // Lower-case letters and every other character end up in ParseLowerCaseSymbol, which rejects
  // anything that is not an aromatic symbol.
  return ParseLowerCaseSymbol();
}

QvSmartsExprPtr QvSmartsParser::ParseRecursive(int depth) {
  // '$' must be followed directly by '('. Otherwise the caret goes one past the '$'.
  if (cur_[1] != '(') {
    ++cur_;
    return SyntaxError();
  }
  // Recursive patterns share the nesting bound with branches and groups.
  if (depth >= kMaxNesting) return SyntaxError();
  cur_ += 2;
  const char* text = cur_;
  // The sub-pattern gets its own atom and bond pools and stops at the ')' that closes "$(".
  std::unique_ptr<QvSmartsPat> sub = ParsePattern(depth + 1);
  if (!sub) return nullptr;
  if (*cur_ != ')') return SyntaxError();
  // Sub-patterns written alike share one key, hence one search per match call.
  const std::string key(text, cur_);
  ++cur_;
  // emplace keeps an existing entry, so keys number distinct texts from 0 in order of first
  // appearance. Two "$(CO)" share key 0, while "$(OC)" gets a new key, since only exact text
  // matches.
  sub->rsKey = subKeys_.emplace(key, static_cast<int>(subKeys_.size())).first->second;
  return SmartsRecursive(std::move(sub));
}

namespace {

// Appends one entry, growing the pool by exactly that entry; a pool that
// cannot grow is the fatal allocation report.
template <class Spec>
void AppendToPool(std::vector<Spec>& pool, Spec spec, const char* what) {
  try {
    // The reservation is the only step that can fail to allocate. With capacity already at size +
    // 1, the push_back afterwards needs no new storage.
    pool.reserve(pool.size() + 1);
  } catch (const std::exception&) {
    SmartsAllocationFailure(what);
  }
  pool.push_back(std::move(spec));
}

}  // namespace

int QvSmartsParser::AddAtom(QvSmartsPat& pat, QvSmartsExprPtr expr, int part, int mapIdx) {
  QvSmartsAtomSpec spec;
  spec.expr = std::move(expr);
  spec.part = part;
  spec.mapIdx = mapIdx;
  AppendToPool(pat.atom, std::move(spec), "atom pool");
  // The returned index is the atom's 0-based position in the pool, which bond src and dst refer
  // to.
  return pat.NumAtoms() - 1;
}

void QvSmartsParser::AddBond(QvSmartsPat& pat, int src, int dst, QvSmartsExprPtr expr) {
  QvSmartsBondSpec spec;
  spec.expr = std::move(expr);
  spec.src = src;
  spec.dst = dst;
  AppendToPool(pat.bond, std::move(spec), "bond pool");
}

void QvSmartsParser::MarkGrowBonds(QvSmartsPat& pat) {
  // A bond grows unless an earlier bond already touched both of its ends. In "C1CC1" the bonds 0-1
  // and 1-2 grow, and the closure 2-0 does not.
  std::vector<char> seen(pat.atom.size(), 0);
  for (QvSmartsBondSpec& b : pat.bond) {
    b.grow = !(seen[b.src] && seen[b.dst]);
    seen[b.src] = seen[b.dst] = 1;
  }
}

namespace {

// Depth-first walk for the first chirality leaf, left operand first, with a
// polarity that a not flips on its way back; and-nodes go right only while
// the polarity is positive, or-nodes only while it is negative. -1: none.
int ChiralityWalk(const QvSmartsExpr& e, bool& positive) {
  switch (e.kind) {
    case QV_SX_LEAF:
      // For "[C@]", the tree and-high(and-high(aromatic 0, element 6), chiral 2) is searched left
      // first and then right under positive polarity, returning 2.
      return e.prim == QV_AP_CHIRAL ? e.value : -1;
    case QV_SX_RECURSIVE:
      // Chirality inside a recursive sub-pattern is never looked at for the outer atom.
      return -1;
    case QV_SX_NOT: {
      const int v = ChiralityWalk(*e.left, positive);
      if (v >= 0) return v;
      positive = !positive;
      return -1;
    }
    case QV_SX_OR: {
      const int v = ChiralityWalk(*e.left, positive);
      if (v >= 0) return v;
      return positive ? -1 : ChiralityWalk(*e.right, positive);
    }
    default: {
      const int v = ChiralityWalk(*e.left, positive);
      if (v >= 0) return v;
      return positive ? ChiralityWalk(*e.right, positive) : -1;
    }
  }
}

}  // namespace

void QvSmartsParser::MarkChirality(QvSmartsPat& pat) {
  pat.chiral = false;
  for (QvSmartsAtomSpec& a : pat.atom) {
    bool positive = true;
    const int v = ChiralityWalk(*a.expr, positive);
    // Only '@' (2) and '@@' (1) mark an atom. "@?" has value 0, which the v > 0 test treats as
    // none.
    a.chiral = v > 0 ? v : 0;
    if (a.chiral != 0) pat.chiral = true;
  }
}

// A single left-to-right pass. Replacement text is not scanned again, so a "$name" inside a macro
// value stays literal. The first macro in list order with an equal name wins. For example,
// {("amine", "N")} turns "C$amine" into "C$(N)".
void SmartsLexReplace(std::string& text,
                      std::vector<std::pair<std::string, std::string>>& macros) {
  auto isNameChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
  };
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '$') {
      size_t j = i + 1;
      while (j < text.size() && isNameChar(text[j])) ++j;
      if (j > i + 1) {
        const std::string name = text.substr(i + 1, j - i - 1);
        bool replaced = false;
        for (const auto& macro : macros) {
          if (macro.first == name) {
            out += "$(" + macro.second + ")";
            replaced = true;
            break;
          }
        }
        if (replaced) {
          i = j;
          continue;
        }
      }
    }
    out += text[i++];
  }
  // The result replaces text in place through the swap.
  text.swap(out);
}
