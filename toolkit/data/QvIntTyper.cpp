// The SMARTS-based internal typer: rules from types.txt (or TYPES) applied in
// order to a molecule whose bonds and bond orders are known.
#include <algorithm>
#include <new>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvError.h"
#include "core/QvMol.h"
#include "core/QvUtil.h"
#include "data/QvData.h"
#include "data/QvDefaultTexts.h"
#include "smarts/parSMART.h"

namespace {

const char kTokenDelims[] = " \t\r\n";
const char kKeepCharge[] = "-";

int ToInt(const std::string& text) {
  int charge = 0;
  TypeTrans(text, charge);
  return charge;
}

}  // namespace

QvIntTyper::QvIntTyper() : QvGlobalData("types.txt", TYPES) {}

QvIntTyper::~QvIntTyper() = default;

std::unique_ptr<QvSmartsPattern> QvIntTyper::Compile(const std::string& smarts) {
  std::unique_ptr<QvSmartsPattern> pattern(new (std::nothrow) QvSmartsPattern);
  AssertMemAlloc(pattern.get());
  pattern->Init(smarts);
  return pattern;
}

// FGROUP name smarts / CENTER type charge / BNDATM btype order atype charge /
// END build a functional group; any other line of two or more tokens is a
// one-line rule "smarts type [charge]".
void QvIntTyper::ParseLine(const char* line) {
  if (IsSkippedLine(line)) return;
  std::vector<std::string> tokens;
  Tokenize(tokens, line, kTokenDelims);
  const size_t n = tokens.size();
  const std::string& keyword = tokens[0];

  if (keyword == "FGROUP" && n == 3) {
    // A group left without END is dropped when the next one starts.
    _pattern = Compile(tokens[2]);
    _group.reset();
    return;
  }
  if ((keyword == "CENTER" && n == 3) || (keyword == "BNDATM" && n == 5)) {
    if (!_group) {
      _group.reset(new (std::nothrow) std::vector<std::string>);
      AssertMemAlloc(_group.get());
    }
    _group->insert(_group->end(), tokens.begin() + 1, tokens.end());
    return;
  }
  if (keyword == "END" && n == 1) {
    _types.emplace_back(std::move(_pattern), _group ? std::move(*_group) : std::vector<std::string>());
    _pattern.reset();
    _group.reset();
    return;
  }
  if (n >= 2) {
    // The type, and the charge when given; anything after it is a note.
    std::vector<std::string> list(tokens.begin() + 1, tokens.begin() + std::min<size_t>(n, 3));
    _types.emplace_back(Compile(tokens[0]), std::move(list));
    return;
  }
  gErrorLog.Throw("ParseLine", std::string("Unable to parse fgroup.txt, LINE:\n") + line, qvWarning);
}

int QvIntTyper::GetNumRules() {
  if (!_init) Init();
  return static_cast<int>(_types.size());
}

void QvIntTyper::AssignIntType(QvMol& mol) {
  if (!_init) Init();
  for (auto& rule : _types) {
    if (!rule.first || rule.second.empty()) continue;
    ApplyRule(mol, *rule.first, rule.second);
  }
}

// One rule over every unique match. The first matched atom is the centre;
// for a functional group, matched atom j (j = 1..k) pairs with its bond to
// the centre and takes entry j - 1 of the group's bonded-atom list.
void QvIntTyper::ApplyRule(QvMol& mol, QvSmartsPattern& pattern,
                           const std::vector<std::string>& list) {
  if (!pattern.Match(mol)) return;
  const size_t n = list.size();
  const bool hasCentreCharge = n % 4 == 2;
  const size_t entries = n >= 2 ? (n - 2) / 4 : 0;

  for (const std::vector<int>& match : pattern.GetUMapList()) {
    if (match.empty()) continue;
    QvAtom* centre = mol.GetAtom(match[0]);
    if (!centre) continue;
    centre->SetType(list[0]);
    if (hasCentreCharge && list[1] != kKeepCharge) centre->SetFormalCharge(ToInt(list[1]));
    if (n < 3) continue;

    struct Pair {
      QvBond* bond;
      QvAtom* atom;
    };
    std::vector<Pair> pairs;
    for (size_t j = 1; j <= entries && j < match.size(); ++j) {
      QvAtom* atom = mol.GetAtom(match[j]);
      if (atom) pairs.push_back({mol.GetBond(centre, atom), atom});
    }
    // Equal elements: the shortest bond takes the first entry (the double
    // bond of a carboxylate, nitro or phosphate group).
    const bool sameElement =
        std::all_of(pairs.begin(), pairs.end(), [&](const Pair& p) {
          return p.atom->GetAtomicNum() == pairs.front().atom->GetAtomicNum();
        });
    if (pairs.size() > 1 && sameElement) {
      std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        const double la = a.bond ? a.bond->GetLength() : 0.0;
        const double lb = b.bond ? b.bond->GetLength() : 0.0;
        return la < lb;
      });
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
      const size_t at = 4 * i + 2;
      if (pairs[i].bond) {
        pairs[i].bond->SetType(list[at]);
        pairs[i].bond->SetBO(ToInt(list[at + 1]));
      }
      pairs[i].atom->SetType(list[at + 2]);
      if (list[at + 3] != kKeepCharge) pairs[i].atom->SetFormalCharge(ToInt(list[at + 3]));
    }
  }
}
