// Molecules for SMARTS tests and benchmarks: a small description form, the
// reader of the RDKit cross-check fixture (tests/fixtures/smarts/rdkit_counts.txt,
// written by tools/make_smarts_fixture.py) and the builder that turns a
// description into a QvMol.
//
// A molecule is built either with its aromaticity and hydrogen counts given
// (marks set and the molecule's aromaticity and implicit-valence bits set, as a
// reader does for what its format supplies) or with only atoms, charges,
// isotopes and Kekule bond orders, leaving both to the toolkit's perception.
// Free of test-framework code so the benchmarks can use it as well.
#ifndef QV_TESTS_SMARTS_SMARTSFIXTURE_H
#define QV_TESTS_SMARTS_SMARTSFIXTURE_H

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvMol.h"

namespace qvtest {

struct SmartsAtom {
  int atomicNum = 6;
  int charge = 0;
  int isotope = 0;
  int hydrogens = 0;  // hydrogens not present as atoms
  bool aromatic = false;
  double x = 0.0, y = 0.0, z = 0.0;
};

struct SmartsBond {
  int begin = 0;  // 1-based
  int end = 0;
  int order = 1;  // Kekule order
  bool aromatic = false;
};

struct SmartsMolSpec {
  std::string name;
  std::string smiles;
  std::vector<SmartsAtom> atoms;
  std::vector<SmartsBond> bonds;
};

// A molecule whose aromaticity the toolkit perceives differently from RDKit
// on purpose: the count RDKit gives with the toolkit's aromatic atoms and
// bonds, which the toolkit's own perception must give.
struct SmartsCountException {
  std::string mol;
  int count = 0;
  std::string reason;
};

struct SmartsCountRow {
  std::string smarts;
  std::string rdkitSmarts;
  std::string status;  // "ok", "pending" or "exception"
  std::vector<int> counts;
  std::string reason;
  std::vector<SmartsCountException> exceptions;  // EXCEPT lines after the row

  const SmartsCountException* ExceptionFor(const std::string& mol) const {
    for (const auto& e : exceptions) {
      if (e.mol == mol) return &e;
    }
    return nullptr;
  }
};

struct SmartsCountFixture {
  std::vector<SmartsMolSpec> mols;
  std::vector<SmartsCountRow> rows;
  std::string error;  // empty when the file was read completely
};

inline std::unique_ptr<QvMol> BuildSmartsMol(const SmartsMolSpec& spec, bool given) {
  auto mol = std::make_unique<QvMol>();
  mol->SetName(spec.name);
  for (const SmartsAtom& a : spec.atoms) {
    QvAtom* atom = mol->NewAtom();
    atom->SetAtomicNum(a.atomicNum);
    atom->SetFormalCharge(static_cast<short>(a.charge));
    if (a.isotope != 0) atom->SetIsotope(a.isotope);
    atom->SetXYZ(a.x, a.y, a.z);
  }
  for (const SmartsBond& b : spec.bonds) {
    QvBond* bond = mol->AddBond(b.begin, b.end, b.order, 0);
    if (bond != nullptr && given && b.aromatic) bond->SetFlag(QV_BOND_AROMATIC);
  }
  mol->SetFlag(QV_MOL_CONNECTIVITY);  // bonds are given
  if (given) {
    for (size_t i = 0; i < spec.atoms.size(); ++i) {
      QvAtom* atom = mol->GetAtom(static_cast<int>(i) + 1);
      atom->SetImpVal(atom->GetValence() + spec.atoms[i].hydrogens);
      if (spec.atoms[i].aromatic) atom->SetFlag(QV_ATOM_AROMATIC);
    }
    mol->SetFlag(QV_MOL_AROMATIC | QV_MOL_IMPLICIT_VALENCE);
  }
  return mol;
}

inline std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

inline SmartsCountFixture ReadSmartsCountFixture(const std::string& path) {
  SmartsCountFixture fx;
  std::ifstream in(path);
  if (!in) {
    fx.error = "cannot open " + path;
    return fx;
  }
  std::string line;
  SmartsMolSpec* current = nullptr;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = SplitTabs(line);
    const std::string where = path + ":" + std::to_string(lineNo);
    if (f[0] == "MOL" && f.size() == 3) {
      fx.mols.push_back(SmartsMolSpec{f[1], f[2], {}, {}});
      current = &fx.mols.back();
    } else if (f[0] == "A" && f.size() == 2 && current != nullptr) {
      SmartsAtom a;
      int aromatic = 0;
      std::istringstream(f[1]) >> a.atomicNum >> a.charge >> a.isotope >> a.hydrogens >> aromatic;
      a.aromatic = aromatic != 0;
      current->atoms.push_back(a);
    } else if (f[0] == "B" && f.size() == 2 && current != nullptr) {
      SmartsBond b;
      int aromatic = 0;
      std::istringstream(f[1]) >> b.begin >> b.end >> b.order >> aromatic;
      b.aromatic = aromatic != 0;
      current->bonds.push_back(b);
    } else if (f[0] == "END" && current != nullptr) {
      current = nullptr;
    } else if (f[0] == "SMARTS" && f.size() == 6) {
      SmartsCountRow row{f[1], f[2], f[3], {}, f[5], {}};
      std::istringstream counts(f[4]);
      for (int c = 0; counts >> c;) row.counts.push_back(c);
      fx.rows.push_back(row);
    } else if (f[0] == "EXCEPT" && f.size() == 5 && !fx.rows.empty() &&
               fx.rows.back().smarts == f[1]) {
      SmartsCountException e{f[2], -1, f[4]};
      std::istringstream(f[3]) >> e.count;
      fx.rows.back().exceptions.push_back(e);
    } else {
      fx.error = "unexpected line at " + where + ": " + line;
      return fx;
    }
  }
  return fx;
}

inline std::string SmartsCountFixturePath() {
  return std::string(QV_SOURCE_DIR) + "/tests/fixtures/smarts/rdkit_counts.txt";
}

}  // namespace qvtest

#endif
