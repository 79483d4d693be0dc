// Round trips: the first molecule of the bytes is written in its own format
// and read back; what the format keeps must come back unchanged. A
// difference is printed and aborts, so the fuzzer and the replay both see it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "formats/QvFormat.h"
#include "fuzz_entries.h"
#include "fuzz_quiet_log.h"

namespace {

// What one format keeps of a molecule.
struct Kept {
  bool ordered;    // atoms come back in their order (SMILES follows its own walk)
  bool charges;    // formal charges
  bool bonds;      // the bonded pairs
  bool orders;     // their orders
  bool atomNames;  // names of the atoms in their residues
};

Kept KeptBy(const std::string& extension) {
  if (extension == "xyz") return {true, false, false, false, false};
  if (extension == "pdb") return {true, true, false, false, true};
  // Mol2 holds Sybyl types, not formal charges or Kekule orders: both come
  // back from the types the writer perceived ("ar" bonds are Kekulized
  // afresh, unknown types become "du").
  if (extension == "mol2") return {true, false, true, false, true};
  if (extension == "sdf") return {true, true, true, true, false};
  // SMILES: atoms in the order of the written walk, hydrogens folded into
  // counts, aromatic bonds may come back Kekule; the heavy atoms with their
  // charges, and the bonds between them, stay.
  return {false, true, true, false, false};
}

// A name a file can hold as one token: printable, without blanks; PDB
// names fill at most four columns.
bool WellFormedName(const std::string& name, const std::string& extension) {
  if (name.empty() || (extension == "pdb" && name.size() > 4)) return false;
  for (char c : name)
    if (c <= ' ' || c > '~') return false;
  return true;
}

std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// PDB charges come from residue templates, by the atom names of the
// residue. A name the file cannot hold (none, or one with control
// characters) is written as another, and a code with a control character as
// a blank, which can join two residues: the template, and so the charge of
// any atom of the residue, may then change.
bool MayBeRetyped(const QvAtom* a, const QvResidue* ra, const QvResidue* rb,
                  const std::string& extension) {
  if (extension != "pdb") return false;
  if (ra && rb && ra->GetNumAtoms() != rb->GetNumAtoms()) return true;
  if (!ra) return !WellFormedName(Trimmed(a->GetName()), extension);
  for (const QvAtom* atom : ra->GetAtoms())
    if (atom && !WellFormedName(Trimmed(atom->GetName()), extension)) return true;
  return false;
}

// Bonded pairs (lower index first) with their orders, sorted.
std::vector<std::tuple<int, int, int>> BondList(QvMol& mol) {
  std::vector<std::tuple<int, int, int>> out;
  for (int i = 1; i <= mol.BondCount(); ++i) {
    const QvBond* b = mol.GetBond(i);
    if (!b) continue;
    const int a = b->GetBeginAtomIdx(), c = b->GetEndAtomIdx();
    out.emplace_back(std::min(a, c), std::max(a, c), b->GetBO());
  }
  std::sort(out.begin(), out.end());
  return out;
}

[[noreturn]] void Differs(const char* extension, const std::string& what,
                          const std::string& written) {
  std::fprintf(stderr, "%s round trip: %s\n--- written ---\n%s\n", extension, what.c_str(),
               written.c_str());
  std::abort();
}

// Element and charge of every heavy atom, sorted: what a reordering keeps.
// (The SMILES writer folds hydrogen atoms into their neighbours' counts.)
std::vector<std::pair<int, int>> HeavyAtomMultiset(QvMol& mol) {
  std::vector<std::pair<int, int>> out;
  for (int i = 1; i <= mol.GetNumAtom(); ++i)
    if (QvAtom* a = mol.GetAtom(i); a && a->GetAtomicNum() != 1)
      out.emplace_back(a->GetAtomicNum(), a->GetFormalCharge());
  std::sort(out.begin(), out.end());
  return out;
}

int HeavyBondCount(QvMol& mol) {
  int n = 0;
  for (int i = 1; i <= mol.BondCount(); ++i)
    if (const QvBond* b = mol.GetBond(i); b && b->GetBeginAtom() && b->GetEndAtom() &&
                                          b->GetBeginAtom()->GetAtomicNum() != 1 &&
                                          b->GetEndAtom()->GetAtomicNum() != 1)
      ++n;
  return n;
}

void CompareUnordered(const char* extension, QvMol& first, QvMol& again,
                      const std::string& written) {
  if (HeavyAtomMultiset(first) != HeavyAtomMultiset(again))
    Differs(extension, "heavy atoms or their charges", written);
  if (HeavyBondCount(first) != HeavyBondCount(again))
    Differs(extension, "bonds between heavy atoms", written);
}

void Compare(const char* extension, QvMol& first, QvMol& again, const std::string& written) {
  const Kept kept = KeptBy(extension);
  if (!kept.ordered) {
    CompareUnordered(extension, first, again, written);
    return;
  }
  if (first.GetNumAtom() != again.GetNumAtom())
    Differs(extension,
            "atom count " + std::to_string(first.GetNumAtom()) + " became " +
                std::to_string(again.GetNumAtom()),
            written);
  for (int i = 1; i <= first.GetNumAtom(); ++i) {
    QvAtom* a = first.GetAtom(i);
    QvAtom* b = again.GetAtom(i);
    if (!a || !b) continue;
    const std::string at = " of atom " + std::to_string(i);
    if (a->GetAtomicNum() != b->GetAtomicNum()) Differs(extension, "element" + at, written);
    // Both writers name an atom of a residue by its name in the residue;
    // other atoms get names made from their element.
    const QvResidue* ra = a->GetResidue();
    const QvResidue* rb = b->GetResidue();
    // Checked only when the charges differ: the test walks the residue.
    if (kept.charges && a->GetFormalCharge() != b->GetFormalCharge() &&
        !MayBeRetyped(a, ra, rb, extension))
      Differs(extension, "charge" + at, written);
    if (kept.atomNames && ra) {
      const std::string name = Trimmed(ra->GetResAtomName(a));
      if (WellFormedName(name, extension) &&
          (!rb || name != Trimmed(rb->GetResAtomName(b))))
        Differs(extension, "residue atom name" + at, written);
    }
  }
  if (!kept.bonds) return;
  auto before = BondList(first), after = BondList(again);
  // The writers keep Kekule orders 1, 2 and 3; an aromatic bond left
  // without a Kekule structure, or a bond type beyond the format's, is
  // written from its perceived type, so only its ends must come back.
  for (std::size_t k = 0; k < before.size(); ++k) {
    const int order = std::get<2>(before[k]);
    if (kept.orders && order >= 1 && order <= 3) continue;
    std::get<2>(before[k]) = 0;
    if (k < after.size()) std::get<2>(after[k]) = 0;
  }
  if (before != after) {
    std::size_t k = 0;
    while (k < before.size() && k < after.size() && before[k] == after[k]) ++k;
    const auto text = [](const std::vector<std::tuple<int, int, int>>& list, std::size_t k) {
      if (k >= list.size()) return std::string("none");
      return std::to_string(std::get<0>(list[k])) + "-" + std::to_string(std::get<1>(list[k])) +
             " order " + std::to_string(std::get<2>(list[k]));
    };
    Differs(extension, "bonds: " + text(before, k) + " came back as " + text(after, k), written);
  }
}

}  // namespace

int FuzzRoundTrip(const char* extension, const std::uint8_t* data, std::size_t size) {
  const auto it = FormatsMap().find(extension);
  if (it == FormatsMap().end()) return 0;
  QvFormat* format = it->second;
  QuietLog quiet;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  QvMol first;
  if (!format->ReadMolecule(first, in)) return 0;
  std::ostringstream out;
  // A molecule beyond what the format can hold is refused, not changed.
  if (!format->WriteMolecule(first, out)) return 0;
  const std::string written = out.str();
  std::istringstream back(written);
  QvMol again;
  if (!format->ReadMolecule(again, back)) Differs(extension, "not read back", written);
  Compare(extension, first, again, written);
  return 0;
}
