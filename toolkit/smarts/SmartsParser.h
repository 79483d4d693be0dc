// SMARTS parser: one record (pattern text, optionally white space and a
// description) becomes a QvSmartsPat; syntax errors are reported through the
// error log with a caret under the offending character.
//
// The parser state (record buffer, description buffer, pattern start and
// current character) lives in a parser object rather than in process-wide
// buffers, so parsers may be used one inside another (a perception pass run
// while a pattern is being compiled may compile patterns of its own).
#ifndef QV_SMARTS_SMARTSPARSER_H
#define QV_SMARTS_SMARTSPARSER_H

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "smarts/SmartsPattern.h"

class QvSmartsParser {
 public:
  static constexpr int kBufferSize = 1024;     // record: 1023 characters and a terminator
  static constexpr int kMaxDescription = 78;   // characters kept of the description
  static constexpr int kRingSlots = 100;       // ring-closure numbers 0..99
  static constexpr int kMaxElement = 104;      // #n accepts 1..104
  // Deepest nesting of branches, groups and recursive patterns; deeper text
  // is a syntax error (keeps the recursive descent bounded).
  static constexpr int kMaxNesting = 128;

  QvSmartsParser() = default;
  QvSmartsParser(const QvSmartsParser&) = delete;
  QvSmartsParser& operator=(const QvSmartsParser&) = delete;

  // Splits the record at its first white-space character and parses the part
  // before it. Null, without a message, for an empty pattern; null, with the
  // "SMARTS Error:" report, for a syntax error (including a pattern that does
  // not end within the first 1023 characters).
  std::unique_ptr<QvSmartsPat> ParseSMARTSRecord(const char* record);

  // Description of the last record: white-space runs folded to one space,
  // at most 78 characters.
  const std::string& GetDescription() const { return description_; }

 private:
  struct RingSlot {
    QvSmartsExprPtr bond;  // pending bond stored with the opening number
    int atom = -1;         // -1 when free
  };
  using RingSlots = std::vector<RingSlot>;
  using LevelParser = QvSmartsExprPtr (QvSmartsParser::*)(bool atomContext, int depth);

  std::unique_ptr<QvSmartsPat> ParsePattern(int depth);
  bool ParsePart(QvSmartsPat& pat, int part, int depth);
  bool ParseChain(QvSmartsPat& pat, RingSlots& slots, int prev, int part, int depth);
  bool ParseRingClosure(QvSmartsPat& pat, RingSlots& slots, int prev, QvSmartsExprPtr& pending);
  QvSmartsExprPtr ParseBracketAtom(int& mapIdx, int depth);
  QvSmartsExprPtr ParseOrganicAtom();
  // a, as, c, n, o, p, s, se: the same inside and outside brackets.
  QvSmartsExprPtr ParseLowerCaseSymbol();

  // Precedence levels shared by atom and bond expressions.
  QvSmartsExprPtr ParseAndLow(bool atomContext, int depth);
  QvSmartsExprPtr ParseOr(bool atomContext, int depth);
  QvSmartsExprPtr ParseList(QvSmartsExprKind kind, char separator, LevelParser next,
                            bool atomContext, int depth);
  QvSmartsExprPtr ParseAndHigh(bool atomContext, int depth);
  QvSmartsExprPtr ParseNot(bool atomContext, int depth);
  QvSmartsExprPtr ParseAtomPrimitive(int depth);
  QvSmartsExprPtr ParseBondPrimitive();
  QvSmartsExprPtr ParseRecursive(int depth);
  // Element symbols and the upper-case one-letter primitives inside brackets.
  QvSmartsExprPtr ParseElement();
  // A one-letter primitive with an optional number (absent: the given value).
  QvSmartsExprPtr Counted(int prim, int absent);

  // Reads digits at the current character; false when there are none.
  bool ReadNumber(int& value);
  int AddAtom(QvSmartsPat& pat, QvSmartsExprPtr expr, int part, int mapIdx);
  void AddBond(QvSmartsPat& pat, int src, int dst, QvSmartsExprPtr expr);
  static void MarkGrowBonds(QvSmartsPat& pat);
  static void MarkChirality(QvSmartsPat& pat);

  // Reports the syntax error at the current character (once per record).
  std::nullptr_t SyntaxError();
  bool SyntaxFail();

  char buffer_[kBufferSize] = {};
  std::string description_;
  const char* start_ = buffer_;  // start of the pattern text
  const char* cur_ = buffer_;    // current character
  bool failed_ = false;
  std::map<std::string, int> subKeys_;  // recursive sub-pattern texts of the record
};

// Text macros: every "$name" (letters, digits, underscores) whose name is a
// key of the list becomes "$(value)"; other names stay as they are.
void SmartsLexReplace(std::string& text, std::vector<std::pair<std::string, std::string>>& macros);

// The fatal report for a pool or pattern that cannot be enlarged or made
// ("Error: Unable to allocate" + what), then the end of the process.
[[noreturn]] void SmartsAllocationFailure(const char* what);

#endif
