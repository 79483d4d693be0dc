// SMARTS parser: expression trees of the primitives, pattern structure (grow
// flags, ring closures, branches, components), descriptions, chirality and
// the "SMARTS Error:" report. Expected trees are written by hand from the
// notation's grammar.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "smarts/parSMART.h"
#include "support/LogCapture.h"
#include "SmartsTestUtil.h"

namespace {

using qvtest::PatternText;

// Parses text, requiring success and silence.
std::string Tree(const std::string& smarts) {
  qvtest::LogCapture log;
  QvSmartsPattern sp;
  EXPECT_TRUE(sp.Init(smarts)) << smarts;
  EXPECT_EQ(log.str(), "") << smarts;
  return sp.IsValid() ? PatternText(*sp.GetPattern()) : std::string("<no pattern>");
}

// The report block of a syntax error in `pattern` with the caret at `pos`.
std::string ErrorBlock(const std::string& pattern, int pos) {
  return qvtest::LogBlock("qvUnknown:", "SMARTSError",
                          "SMARTS Error:\n" + pattern + "\n" + std::string(pos, ' ') + "^\n");
}

struct TreeCase {
  const char* smarts;
  const char* tree;
};

TEST(SmartsParser, AtomPrimitivesStoreTheirValues) {
  const TreeCase cases[] = {
      {"[CH3]", "and(and(arom0,elem6),H3)"},  // aliphatic carbon and total H count 3
      {"*", "true1"},
      {"[*]", "true1"},
      {"[a]", "arom1"},
      {"[A]", "arom0"},
      {"[#1]", "elem1"},
      {"[#104]", "elem104"},
      {"[13C]", "and(mass13,and(arom0,elem6))"},
      {"[H]", "elem1"},  // a hydrogen atom, not a hydrogen count
      {"[H+]", "and(H1,pos1)"},
      {"[2H]", "and(mass2,H1)"},
      {"[H0]", "H0"},
      {"[H2]", "H2"},
      {"[h]", "h1"},
      {"[h3]", "h3"},
      {"[D]", "D1"},
      {"[D0]", "D0"},
      {"[D3]", "D3"},
      {"[X]", "X1"},
      {"[X0]", "X1"},  // X0 is read as X1
      {"[X4]", "X4"},
      {"[v]", "v1"},
      {"[v4]", "v4"},
      {"[R]", "R-1"},
      {"[R0]", "R0"},
      {"[R2]", "R2"},
      {"[r]", "r-1"},
      {"[r0]", "R0"},  // r0 is ring membership 0
      {"[r5]", "r5"},
      {"[x]", "x-1"},
      {"[x0]", "x0"},
      {"[x2]", "x2"},
      {"[^]", "hyb1"},
      {"[^2]", "hyb2"},
      {"[+]", "pos1"},
      {"[++]", "pos2"},
      {"[+3]", "pos3"},
      {"[-]", "neg1"},
      {"[---]", "neg3"},
      {"[-2]", "neg2"},
      {"[@]", "chiral2"},
      {"[@@]", "chiral1"},
      {"[@?]", "chiral0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smarts);
    EXPECT_EQ(Tree(c.smarts), c.tree);
  }
}

TEST(SmartsParser, ElementSymbolsInsideAndOutsideBrackets) {
  const TreeCase cases[] = {
      // Aromatic symbols: aromaticity 1 and the atomic number.
      {"c", "and(arom1,elem6)"},
      {"n", "and(arom1,elem7)"},
      {"o", "and(arom1,elem8)"},
      {"p", "and(arom1,elem15)"},
      {"s", "and(arom1,elem16)"},
      {"se", "and(arom1,elem34)"},
      {"as", "and(arom1,elem33)"},
      {"[se]", "and(arom1,elem34)"},
      {"[as]", "and(arom1,elem33)"},
      {"[c]", "and(arom1,elem6)"},
      // C N O S: aromaticity 0 and the atomic number.
      {"C", "and(arom0,elem6)"},
      {"N", "and(arom0,elem7)"},
      {"O", "and(arom0,elem8)"},
      {"S", "and(arom0,elem16)"},
      {"[S]", "and(arom0,elem16)"},
      // P: aliphatic outside brackets, any aromaticity inside.
      {"P", "and(arom0,elem15)"},
      {"[P]", "elem15"},
      // Everything else: the atomic number alone.
      {"B", "elem5"},
      {"F", "elem9"},
      {"Cl", "elem17"},
      {"Br", "elem35"},
      {"I", "elem53"},
      {"[Cl]", "elem17"},
      // Greedy two-letter symbols inside brackets.
      {"[Sc]", "elem21"},
      {"[Se]", "elem34"},
      {"[Xe]", "elem54"},
      {"[Na]", "elem11"},
      {"[Ca]", "elem20"},
      {"[Rh]", "elem45"},
      {"[Hg]", "elem80"},
      {"[Rf]", "elem104"},
      // No element "Ch", "Nr", "Ox": one-letter meanings follow.
      {"[OX2]", "and(and(arom0,elem8),X2)"},
      {"[Nr0]", "and(and(arom0,elem7),R0)"},
      {"[K]", "elem19"},
      {"[U]", "elem92"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smarts);
    EXPECT_EQ(Tree(c.smarts), c.tree);
  }
}

TEST(SmartsParser, OperatorPrecedence) {
  const TreeCase cases[] = {
      {"[C,N;!O]", "andlo(or(and(arom0,elem6),and(arom0,elem7)),not(and(arom0,elem8)))"},
      {"[#6&#7,#8]", "or(and(elem6,elem7),elem8)"},
      {"[#6,#7&#8]", "or(elem6,and(elem7,elem8))"},
      {"[#6;#7,#8]", "andlo(elem6,or(elem7,elem8))"},
      {"[!!#6]", "not(not(elem6))"},
      {"[!#6#7]", "and(not(elem6),elem7)"},
      {"[#6!R]", "and(elem6,not(R-1))"},
      {"[#6;H2,H,h]", "andlo(elem6,or(or(H2,H1),h1))"},
      {"[#6&#7&#8]", "and(and(elem6,elem7),elem8)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smarts);
    EXPECT_EQ(Tree(c.smarts), c.tree);
  }
}

TEST(SmartsParser, BondPrimitivesAndTheDefaultBond) {
  const TreeCase cases[] = {
      {"*-*", "true1 true1 0-1:single"},
      {"*/*", "true1 true1 0-1:single"},
      {"*\\*", "true1 true1 0-1:single"},
      {"*=*", "true1 true1 0-1:double"},
      {"*#*", "true1 true1 0-1:triple"},
      {"*:*", "true1 true1 0-1:arom"},
      {"*~*", "true1 true1 0-1:any"},
      {"*@*", "true1 true1 0-1:ring"},
      {"**", "true1 true1 0-1:or(single,arom)"},  // default: single or aromatic
      {"*!@*", "true1 true1 0-1:not(ring)"},
      {"*-,=*", "true1 true1 0-1:or(single,double)"},
      {"*-;@*", "true1 true1 0-1:andlo(single,ring)"},
      {"*=@*", "true1 true1 0-1:and(double,ring)"},
      {"*-[#6]", "true1 elem6 0-1:single"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smarts);
    EXPECT_EQ(Tree(c.smarts), c.tree);
  }
}

TEST(SmartsParser, RecursivePrimitiveHoldsASubPattern) {
  EXPECT_EQ(Tree("[$(C=O)]"), "rec{and(arom0,elem6) and(arom0,elem8) 0-1:double}");
  EXPECT_EQ(Tree("[c,$(C=*)]"), "or(and(arom1,elem6),rec{and(arom0,elem6) true1 0-1:double})");
  EXPECT_EQ(Tree("[$([$(N)])]"), "rec{rec{and(arom0,elem7)}}");
  EXPECT_EQ(Tree("[$((C).(N))]"), "rec{and(arom0,elem6) and(arom0,elem7)}");
}

TEST(SmartsParser, SubPatternsWrittenAlikeShareAKey) {
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("[$(CO)]C[$(CO)][$(CN)]"));
  const QvSmartsPat& p = *sp.GetPattern();
  EXPECT_EQ(p.rsKey, -1);
  const int k0 = p.atom[0].expr->sub->rsKey;
  const int k2 = p.atom[2].expr->sub->rsKey;
  const int k3 = p.atom[3].expr->sub->rsKey;
  EXPECT_GE(k0, 0);
  EXPECT_EQ(k0, k2);
  EXPECT_NE(k0, k3);
}

TEST(SmartsParser, RingClosuresAndGrowFlags) {
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("C1CC1"));
  const QvSmartsPat& p = *sp.GetPattern();
  ASSERT_EQ(p.NumAtoms(), 3);
  ASSERT_EQ(p.NumBonds(), 3);
  EXPECT_TRUE(p.bond[0].grow);
  EXPECT_TRUE(p.bond[1].grow);
  EXPECT_FALSE(p.bond[2].grow);  // the ring closure reaches no new atom
  EXPECT_EQ(p.bond[2].src, 2);
  EXPECT_EQ(p.bond[2].dst, 0);

  const TreeCase cases[] = {
      // The bond written at either end of the closure; both ends must agree.
      {"C=1CC1", "and(arom0,elem6) and(arom0,elem6) and(arom0,elem6) 0-1:or(single,arom) "
                 "1-2:or(single,arom) 2-0:double"},
      {"C1CC=1", "and(arom0,elem6) and(arom0,elem6) and(arom0,elem6) 0-1:or(single,arom) "
                 "1-2:or(single,arom) 2-0:double"},
      {"C=1CC=1", "and(arom0,elem6) and(arom0,elem6) and(arom0,elem6) 0-1:or(single,arom) "
                  "1-2:or(single,arom) 2-0:double"},
      {"*%12**%12", "true1 true1 true1 0-1:or(single,arom) 1-2:or(single,arom) "
                    "2-0:or(single,arom)"},
      {"*0**0", "true1 true1 true1 0-1:or(single,arom) 1-2:or(single,arom) 2-0:or(single,arom)"},
      {"*%99**%99", "true1 true1 true1 0-1:or(single,arom) 1-2:or(single,arom) "
                    "2-0:or(single,arom)"},
      // Equivalent compound bonds at both ends; the closure keeps the tree.
      {"*-,=1**-,=1", "true1 true1 true1 0-1:or(single,arom) 1-2:or(single,arom) "
                      "2-0:or(single,double)"},
      {"*!@1**!@1", "true1 true1 true1 0-1:or(single,arom) 1-2:or(single,arom) 2-0:not(ring)"},
      // A recursive pattern has a ring-closure table of its own: its ring 1
      // neither closes nor disturbs the enclosing pattern's ring 1.
      {"*1*[$(*1**1)]*1", "true1 true1 rec{true1 true1 true1 0-1:or(single,arom) "
                          "1-2:or(single,arom) 2-0:or(single,arom)} true1 0-1:or(single,arom) "
                          "1-2:or(single,arom) 2-3:or(single,arom) 3-0:or(single,arom)"},
      // A number is free again once its ring is closed.
      {"*1**1**1*1", "true1 true1 true1 true1 true1 true1 0-1:or(single,arom) "
                     "1-2:or(single,arom) 2-0:or(single,arom) 2-3:or(single,arom) "
                     "3-4:or(single,arom) 4-5:or(single,arom) 5-4:or(single,arom)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smarts);
    EXPECT_EQ(Tree(c.smarts), c.tree);
  }
}

TEST(SmartsParser, BranchesAndGroups) {
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("C(=O)O"));
  EXPECT_EQ(sp.NumAtoms(), 3);
  EXPECT_EQ(PatternText(*sp.GetPattern()),
            "and(arom0,elem6) and(arom0,elem8) and(arom0,elem8) 0-1:double 0-2:or(single,arom)");
  // Branches leave the previous atom where it was.
  EXPECT_EQ(Tree("*(*)(*)*"),
            "true1 true1 true1 true1 0-1:or(single,arom) 0-2:or(single,arom) "
            "0-3:or(single,arom)");
  EXPECT_EQ(Tree("*(*(*))*"),
            "true1 true1 true1 true1 0-1:or(single,arom) 1-2:or(single,arom) "
            "0-3:or(single,arom)");
  // Inside a component, a leading '(' is a group whose first atom continues.
  EXPECT_EQ(Tree("((**)*)"), "true1 true1 true1 0-1:or(single,arom) 0-2:or(single,arom)");
}

TEST(SmartsParser, ComponentsAreNumbered) {
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("(C).(N)"));
  const QvSmartsPat& p = *sp.GetPattern();
  ASSERT_EQ(p.NumAtoms(), 2);
  EXPECT_EQ(p.NumBonds(), 0);
  EXPECT_EQ(p.atom[0].part, 1);
  EXPECT_EQ(p.atom[1].part, 2);

  ASSERT_TRUE(sp.Init("CN"));
  EXPECT_EQ(sp.GetPattern()->atom[0].part, 0);
  EXPECT_EQ(sp.GetPattern()->atom[1].part, 0);

  ASSERT_TRUE(sp.Init("(CC).(O).(N)"));
  EXPECT_EQ(sp.GetPattern()->atom[1].part, 1);
  EXPECT_EQ(sp.GetPattern()->atom[2].part, 2);
  EXPECT_EQ(sp.GetPattern()->atom[3].part, 3);
}

TEST(SmartsParser, MapNumbers) {
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("[C:3][N]O[O:12]"));
  const QvSmartsPat& p = *sp.GetPattern();
  EXPECT_EQ(p.atom[0].mapIdx, 3);
  EXPECT_EQ(p.atom[1].mapIdx, 0);
  EXPECT_EQ(p.atom[2].mapIdx, 0);
  EXPECT_EQ(p.atom[3].mapIdx, 12);
}

TEST(SmartsParser, ChiralityByThePolarityWalk) {
  struct Case {
    const char* smarts;
    int chirality;  // of pattern atom 0
  };
  const Case cases[] = {
      {"[C@](F)(Cl)Br", 2},
      {"[C@@](F)(Cl)Br", 1},
      {"[@?]", 0},
      {"[C]", 0},
      {"[!@]", 2},        // the first chirality leaf met, even under a not
      {"[C,@]", 0},       // or: right operand only while the polarity is negative
      {"[!C,@]", 2},      // the not made it negative
      {"[C;@@]", 1},      // and: right operand while positive
      {"[!C;@]", 0},
      {"[!C&@]", 0},
      {"[$([C@])]", 0},   // recursive nodes are not entered
      {"[@@,@]", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smarts);
    QvSmartsPattern sp;
    ASSERT_TRUE(sp.Init(c.smarts));
    EXPECT_EQ(sp.GetPattern()->atom[0].chiral, c.chirality);
    EXPECT_EQ(sp.IsChiral(), c.chirality != 0);
  }
}

TEST(SmartsParser, RecordDescription) {
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init(std::string("c1ccccc1 benzene ring")));
  EXPECT_EQ(sp.NumAtoms(), 6);
  EXPECT_EQ(sp.GetDescription(), "benzene ring");
  EXPECT_EQ(sp.GetSMARTS(), "c1ccccc1 benzene ring");

  // Only the string form keeps the text.
  ASSERT_TRUE(sp.Init("C methyl"));
  EXPECT_EQ(sp.GetSMARTS(), "");
  EXPECT_EQ(sp.GetDescription(), "methyl");

  // Runs of white space fold to one space; leading white space is skipped.
  ASSERT_TRUE(sp.Init("C \t  methyl\t\tor  \n methylene"));
  EXPECT_EQ(sp.GetDescription(), "methyl or methylene");
  ASSERT_TRUE(sp.Init("C"));
  EXPECT_EQ(sp.GetDescription(), "");

  // At most 78 characters are kept.
  const std::string words(200, 'w');
  ASSERT_TRUE(sp.Init("C " + words));
  EXPECT_EQ(sp.GetDescription(), std::string(78, 'w'));
}

TEST(SmartsParser, EmptyPatternGivesNoPatternAndNoMessage) {
  for (const char* text : {"", " ", "  leading blank", "\tx"}) {
    SCOPED_TRACE(text);
    qvtest::LogCapture log;
    QvSmartsPattern sp;
    EXPECT_FALSE(sp.Init(text));
    EXPECT_FALSE(sp.IsValid());
    EXPECT_EQ(log.str(), "");
  }
  qvtest::LogCapture log;
  QvSmartsPattern sp;
  EXPECT_FALSE(sp.Init(static_cast<const char*>(nullptr)));
  EXPECT_EQ(log.str(), "");
}

TEST(SmartsParser, SyntaxErrorsPutTheCaretUnderTheOffendingCharacter) {
  struct Case {
    const char* smarts;
    int caret;
  };
  const Case cases[] = {
      {"C(", 2},          // branch never closed
      {"C(=)C", 3},       // bond pending at the branch's end
      {"C=1CC-1", 6},     // stored and pending closure bonds differ
      {"C-,=1CC=,-1", 10}, // same primitives, operands in another order
      {"C!-1CC-1", 7},    // a not node against a leaf
      {"C1[$(C1)]", 7},   // the recursive pattern cannot close the outer ring
      {"C[$(C1)]1", 6},   // nor leave one of its own open
      {"C%1CC%1", 3},     // '%' needs exactly two digits
      {"C%", 2},
      {"CC.", 2},         // '.' inside a part
      {"C.C", 1},
      {"1CC", 0},         // ring-closure digit before any atom
      {"C11", 2},         // ring closed on its own atom
      {"C1CC", 4},        // ring left open
      {"[#0]", 2},
      {"[#105]", 2},
      {"[#]", 2},
      {"[C", 2},
      {"[]", 1},
      {"C[", 2},
      {"C)", 1},
      {"(C).N", 4},       // a component must follow '.'
      {"(C)C", 3},
      {"(C", 2},
      {"()", 1},
      {"$(C)", 0},        // recursion only inside brackets
      {"[$C]", 2},
      {"[$(C]", 4},
      {"[C:]", 3},
      {"-C", 0},          // bond before any atom
      {"C-", 2},          // bond pending at the end
      {"C-(C)", 2},       // branch while a bond is pending
      {"[Q]", 1},
      {"[C&]", 3},
      {"[C,]", 3},
      {"[C;]", 3},
      {"C,C", 1},
      {"[b]", 1},
      {"X", 0},
      {"[@TH1]", 2},
      {"c1cc", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smarts);
    qvtest::LogCapture log;
    QvSmartsPattern sp;
    EXPECT_FALSE(sp.Init(c.smarts));
    EXPECT_FALSE(sp.IsValid());
    EXPECT_EQ(log.str(), ErrorBlock(c.smarts, c.caret));
  }
}

TEST(SmartsParser, JuxtaposedBondPrimitivesFormOneExpression) {
  // '-=' is the and-high of single and double: valid, and never matches.
  EXPECT_EQ(Tree("*-=*"), "true1 true1 0-1:and(single,double)");
  EXPECT_EQ(Tree("*==*"), "true1 true1 0-1:and(double,double)");
}

TEST(SmartsParser, ErrorReportForAPatternWithADescription) {
  // The report shows the pattern text alone, not the description.
  qvtest::LogCapture log;
  QvSmartsPattern sp;
  EXPECT_FALSE(sp.Init("CC. broken pattern"));
  EXPECT_EQ(log.str(), ErrorBlock("CC.", 2));
  EXPECT_EQ(sp.GetDescription(), "");
}

TEST(SmartsParser, FailedInitLeavesTheObjectEmpty) {
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("CC"));
  qvtest::LogCapture log;
  EXPECT_FALSE(sp.Init("C("));
  EXPECT_FALSE(sp.IsValid());
  EXPECT_EQ(sp.NumAtoms(), 0);
}

TEST(SmartsParser, LengthLimitOf1023Characters) {
  qvtest::LogCapture log;
  QvSmartsPattern sp;
  const std::string fits(1023, 'C');
  ASSERT_TRUE(sp.Init(fits));
  EXPECT_EQ(sp.NumAtoms(), 1023);
  EXPECT_EQ(log.str(), "");

  // One more character: the pattern does not end within the buffer.
  EXPECT_FALSE(sp.Init(fits + "C"));
  EXPECT_EQ(log.str(), ErrorBlock(fits, 1023));
  log.clear();
  EXPECT_FALSE(sp.Init(std::string(5000, 'C')));
  EXPECT_EQ(log.str(), ErrorBlock(fits, 1023));
  log.clear();

  // A pattern filling the buffer exactly, followed by white space, is whole.
  ASSERT_TRUE(sp.Init(fits + " a description past the buffer"));
  EXPECT_EQ(sp.NumAtoms(), 1023);
  EXPECT_EQ(sp.GetDescription(), "");
  ASSERT_TRUE(sp.Init(fits + "\t"));
  EXPECT_EQ(sp.NumAtoms(), 1023);
  EXPECT_EQ(log.str(), "");

  // A long record whose pattern ends early parses; the description is cut.
  ASSERT_TRUE(sp.Init("CO " + std::string(3000, 'd')));
  EXPECT_EQ(sp.NumAtoms(), 2);
  EXPECT_EQ(sp.GetDescription(), std::string(78, 'd'));
  EXPECT_EQ(log.str(), "");
}

TEST(SmartsParser, NestingIsBoundedWithTheSameReport) {
  qvtest::LogCapture log;
  QvSmartsPattern sp;

  // Branches within the limit parse.
  std::string ok = "C";
  for (int i = 0; i < QvSmartsParser::kMaxNesting; ++i) ok += "(C";
  ok += std::string(QvSmartsParser::kMaxNesting, ')');
  ASSERT_TRUE(sp.Init(ok));
  EXPECT_EQ(sp.NumAtoms(), QvSmartsParser::kMaxNesting + 1);

  // One level deeper is a syntax error at the '(' that goes too deep.
  std::string deep = "C";
  for (int i = 0; i <= QvSmartsParser::kMaxNesting; ++i) deep += "(C";
  deep += std::string(QvSmartsParser::kMaxNesting + 1, ')');
  EXPECT_FALSE(sp.Init(deep));
  EXPECT_EQ(log.str(), ErrorBlock(deep, 1 + 2 * QvSmartsParser::kMaxNesting));
  log.clear();

  // Recursive patterns nested as deep as the record allows.
  const int levels = 200;  // 5 characters a level: the record stays below 1023
  std::string rec;
  for (int i = 0; i < levels; ++i) rec += "[$(";
  rec += "C";
  for (int i = 0; i < levels; ++i) rec += ")]";
  EXPECT_FALSE(sp.Init(rec));
  EXPECT_EQ(log.str(), ErrorBlock(rec, 1 + 3 * QvSmartsParser::kMaxNesting));
  log.clear();

  // Long chains of nots parse without recursion in the parser.
  ASSERT_TRUE(sp.Init("[" + std::string(1000, '!') + "C]"));
  EXPECT_EQ(log.str(), "");
}

TEST(SmartsParser, EveryPrintableCharacterInEveryPosition) {
  // Each character replaces, and is inserted before, every character of a few
  // patterns: a pattern results or the error report does, never both, and a
  // report's caret stays within the pattern shown.
  const std::vector<std::string> bases = {"[C;H2](=O)N1CC1", "[$(C=O),n]C#N", "(C).(N)",
                                          "c1cc%12ccc1%12"};
  int parsed = 0;
  int rejected = 0;
  for (const std::string& base : bases) {
    for (size_t pos = 0; pos <= base.size(); ++pos) {
      for (int ch = 32; ch < 127; ++ch) {
        for (int insert = 0; insert < 2; ++insert) {
          if (!insert && pos == base.size()) continue;
          std::string text = base;
          if (insert) text.insert(pos, 1, static_cast<char>(ch));
          else text[pos] = static_cast<char>(ch);
          qvtest::LogCapture log;
          QvSmartsPattern sp;
          const bool ok = sp.Init(text);
          const std::string out = log.str();
          const std::string pattern = text.substr(0, text.find(' '));
          if (ok) {
            ++parsed;
            EXPECT_EQ(out, "") << text;
          } else if (pattern.empty()) {
            EXPECT_EQ(out, "") << text;
          } else {
            ++rejected;
            const std::string head =
                qvtest::LogBlock("qvUnknown:", "SMARTSError", "SMARTS Error:\n" + pattern + "\n");
            ASSERT_EQ(out.compare(0, head.size() - 1, head, 0, head.size() - 1), 0) << text;
            const std::string caretLine = out.substr(head.size() - 1);
            const size_t caret = caretLine.find('^');
            ASSERT_NE(caret, std::string::npos) << text;
            EXPECT_LE(caret, pattern.size()) << text;
            EXPECT_EQ(caretLine, std::string(caret, ' ') + "^\n\n") << text;
          }
        }
      }
    }
  }
  EXPECT_GT(parsed, 0);
  EXPECT_GT(rejected, 0);
}

TEST(SmartsParser, PatternQueries) {
  QvSmartsPattern sp;
  ASSERT_TRUE(sp.Init("[#7+]-[N-2]=[$(C)N]#[C,N]:[!C]"));
  EXPECT_EQ(sp.GetAtomicNum(0), 7);
  EXPECT_EQ(sp.GetCharge(0), 1);
  EXPECT_EQ(sp.GetAtomicNum(1), 7);
  EXPECT_EQ(sp.GetCharge(1), -2);  // negative charges come back negative
  EXPECT_EQ(sp.GetAtomicNum(2), 0);  // the recursive node comes first
  EXPECT_EQ(sp.GetAtomicNum(3), 6);  // both operands of an or are walked
  EXPECT_EQ(sp.GetAtomicNum(4), 0);  // a not stops the walk
  EXPECT_EQ(sp.GetCharge(3), 0);
  EXPECT_EQ(sp.GetAtomicNum(5), 0);  // no such atom
  EXPECT_EQ(sp.GetAtomicNum(-1), 0);

  struct BondCase {
    const char* smarts;
    int order;
  };
  const BondCase bonds[] = {{"C-C", 1}, {"C=C", 2}, {"C#C", 3}, {"c:c", 5}, {"CC", 1},
                            {"C~C", 0}, {"C@=C", 2}, {"C!=C", 0}, {"C~@C", 0}, {"C/C", 1}};
  for (const auto& c : bonds) {
    SCOPED_TRACE(c.smarts);
    ASSERT_TRUE(sp.Init(c.smarts));
    int src = -1, dst = -1, order = -1;
    EXPECT_EQ(sp.GetBond(src, dst, order, 0), c.order);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(src, 0);
    EXPECT_EQ(dst, 1);
  }
  int src = -1, dst = -1, order = -1;
  EXPECT_EQ(sp.GetBond(src, dst, order, 1), 0);
}

TEST(SmartsLexReplace, ExpandsKnownNamesOnly) {
  std::vector<std::pair<std::string, std::string>> macros = {
      {"carbonyl", "C=O"}, {"amine", "[NX3;H2]"}, {"a_1", "$carbonyl"}};
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"[$carbonyl]", "[$(C=O)]"},
      {"[$amine,$carbonyl]N", "[$([NX3;H2]),$(C=O)]N"},
      {"[$unknown]", "[$unknown]"},
      {"[$carbonyls]", "[$carbonyls]"},  // a longer name is another name
      {"[$(C)]", "[$(C)]"},
      {"$", "$"},
      {"[$a_1]", "[$($carbonyl)]"},  // values are not expanded again
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    SmartsLexReplace(text, macros);
    EXPECT_EQ(text, c.out);
  }
}

TEST(SmartsParser, AllocationFailureEndsTheProcess) {
  // The report goes to the error log's console stream (standard error).
  EXPECT_EXIT(SmartsAllocationFailure("bond pool"), ::testing::ExitedWithCode(1),
              "Error: Unable to allocatebond pool");
}

// Every SMARTS of the default typing rules parses, silently; one-line rules
// are single atoms, functional groups have the hand-counted atom numbers.
TEST(SmartsParser, DefaultTypingRulesParse) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/fixtures/smarts/types_rules.txt");
  ASSERT_TRUE(in.good());
  const std::vector<std::pair<std::string, int>> groupAtoms = {
      {"CYANO", 2},       {"AZIDE", 3},      {"DIAZOMETHANE", 3}, {"CARBOXYLATE", 3},
      {"NITRO-OXIDE", 4}, {"NITRO", 3},      {"NITROSO", 2},      {"PHOSPHAMIDE", 3},
      {"PHOSPINE", 2},    {"PHOSPHINATE", 3}, {"PHOSPHATE", 4},   {"SULPHINE", 2},
      {"SULFOAMIDE", 4},  {"SULPHONE", 3},   {"SULPHATE", 4},     {"GUANYL", 4},
      {"GUANDIUM", 4}};
  std::string line;
  int rules = 0;
  int groups = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind, first, second;
    fields >> kind >> first >> second;
    const bool group = kind == "FGROUP";
    const std::string smarts = group ? second : first;
    SCOPED_TRACE(smarts);
    qvtest::LogCapture log;
    QvSmartsPattern sp;
    ASSERT_TRUE(sp.Init(smarts));
    EXPECT_EQ(log.str(), "");
    if (group) {
      ++groups;
      int expected = -1;
      for (const auto& g : groupAtoms) {
        if (g.first == first) expected = g.second;
      }
      EXPECT_EQ(sp.NumAtoms(), expected) << first;
      EXPECT_EQ(sp.NumBonds(), expected - 1) << first;
    } else {
      ++rules;
      EXPECT_EQ(sp.NumAtoms(), 1);
      EXPECT_EQ(sp.NumBonds(), 0);
    }
  }
  EXPECT_EQ(rules, 40);
  EXPECT_EQ(groups, 17);
}

}  // namespace
