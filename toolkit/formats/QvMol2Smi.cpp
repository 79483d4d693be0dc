// The SMILES writer: spanning trees, ring-closure digits, bracket atoms,
// cis/trans slashes and tetrahedral marks.
#include "formats/QvMol2Smi.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "core/QvAtom.h"
#include "core/QvBase.h"
#include "core/QvBond.h"
#include "core/QvMol.h"
#include "core/QvVector.h"
#include "formats/QvSmilesElements.h"
#include "formats/QvSmilesParser.h"
#include "perception/QvChiral.h"

namespace {

constexpr int kMaxDigit = 99;       // "%nn" is the widest closure the reader takes
constexpr int kMaxCount = 9;        // one digit after "H", "+" or "-"
constexpr int kMaxIsotope = 99999;  // five isotope digits
constexpr unsigned long kAllBrackets = 0x80000;  // molecule flag: every atom in brackets
constexpr unsigned long kUpDown = QV_BOND_UP | QV_BOND_DOWN;
constexpr unsigned long kStereoMark = QV_ATOM_CLOCKWISE | QV_ATOM_ANTICLOCKWISE;

// Lower-case symbols the reader takes, in brackets and in the organic subset.
const char* const kBracketAromatic[] = {"c", "n", "o", "p", "s", "se", "as", "si",
                                        "ge", "sb", "bi", "te", "sn", "b"};
const char* const kPlainAromatic[] = {"c", "n", "o", "p", "s", "b"};

template <std::size_t N>
bool Listed(const char* const (&list)[N], const std::string& s) {
  return std::find_if(std::begin(list), std::end(list), [&](const char* x) { return s == x; }) !=
         std::end(list);
}

std::string LowerFirst(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}

bool HasDoubleBond(const QvAtom* atom) {
  for (QvBond* b : atom->GetBondList())
    if (b->GetBO() == 2) return true;
  return false;
}

// "=" for a double bond that is not aromatic, "#" for a triple bond.
const char* OrderSymbol(QvBond* bond) {
  if (bond->IsDouble()) return "=";
  if (bond->GetBO() == 3) return "#";
  return "";
}

const QvExternalBond* ExternalBondOf(QvMol& mol, const QvAtom* atom) {
  const auto* data =
      dynamic_cast<const QvExternalBondData*>(mol.GetData(QvGenericDataType::ExternalBondData));
  if (!data) return nullptr;
  for (const QvExternalBond& e : data->GetData())
    if (e.atom == atom) return &e;
  return nullptr;
}

// The external bond a dummy leaf stands for, written as "&" and its number
// in place of the atom and its bond; null for any other node.
const QvExternalBond* ExternalStub(QvMol& mol, const QvSmiNode* node) {
  if (node->GetAtom()->GetAtomicNum() != 0 || !node->GetParent() || node->Size() != 0)
    return nullptr;
  const QvExternalBond* ext = ExternalBondOf(mol, node->GetAtom());
  return ext && ext->bond ? ext : nullptr;
}

// Whether the organic subset cannot stand for the atom by its element.
bool ElementNeedsBrackets(QvAtom* atom) {
  switch (atom->GetAtomicNum()) {
    case 0: case 5: case 6: case 8: case 9: case 15: case 17: case 35: case 53: return false;
    case 7: {
      const int sum = atom->SumBO();
      return (atom->IsAromatic() && atom->GetHvyVal() == 2 && atom->GetImpVal() == 3) ||
             (sum != 3 && sum != 5);
    }
    case 16: {
      const int sum = atom->SumBO();
      return sum != 2 && sum != 4 && sum != 6;
    }
    default: return true;
  }
}

}  // namespace

// ---- QvSmiNode ----

QvBond* QvSmiNode::GetNextBond(int i) const {
  return i >= 0 && i < Size() ? children_[static_cast<std::size_t>(i)].first : nullptr;
}

QvSmiNode* QvSmiNode::GetNextNode(int i) const {
  return i >= 0 && i < Size() ? children_[static_cast<std::size_t>(i)].second.get() : nullptr;
}

void QvSmiNode::SetNextNode(std::unique_ptr<QvSmiNode> node, QvBond* bond) {
  children_.emplace_back(bond, std::move(node));
}

// ---- QvMol2Smi ----

void QvMol2Smi::Init() {
  mol_ = nullptr;
  visitOrder_.clear();
  visited_.clear();
  component_.clear();
  componentNumber_ = 0;
  treeBonds_.clear();
  closureBonds_.clear();
  openClosures_.clear();
  currentDigits_.clear();
  problem_.clear();
}

bool QvMol2Smi::Refuse(const std::string& reason) {
  if (problem_.empty()) problem_ = reason;
  return false;
}

// A hydrogen bonded to more than one atom is written as an atom of its own:
// folded into one neighbour's count it would lose its other bonds.
bool QvMol2Smi::IsHiddenHydrogen(const QvAtom* atom, const QvBond* bond) const {
  const QvAtom* h = bond->GetNbrAtom(atom);
  return h && h->IsHydrogen() && h->GetIsotope() == 0 && h->GetValence() == 1 &&
         !atom->IsHydrogen() && !bond->HasFlag(kUpDown);
}

int QvMol2Smi::HiddenHydrogens(const QvAtom* atom) const {
  int n = 0;
  for (QvBond* b : atom->GetBondList()) n += IsHiddenHydrogen(atom, b) ? 1 : 0;
  return n;
}

bool QvMol2Smi::CreateSmiString(QvMol& mol, std::string& text) {
  Init();
  text.clear();
  mol_ = &mol;
  const int numAtoms = mol.GetNumAtom();
  if (numAtoms > QV_SMILES_MAX_ATOMS) {
    Refuse("Molecule is too large to convert, limited to 1000 atoms.");
    return false;
  }
  visited_.assign(static_cast<std::size_t>(numAtoms) + 1, 0);
  component_.assign(static_cast<std::size_t>(numAtoms) + 1, 0);
  treeBonds_.assign(static_cast<std::size_t>(mol.BondCount()) + 1, 0);
  const bool coords = mol.HasNonZeroCoords();

  // A hydrogen on a heavy atom is written in that atom's bracket (or left
  // implicit), unless its bond carries an up/down mark.
  auto passedOver = [&](QvAtom* a) {
    if (!a->IsHydrogen() || a->GetValence() != 1) return false;
    bool heavyNbr = false;
    for (QvBond* b : a->GetBondList()) {
      if (b->HasFlag(kUpDown)) return false;
      QvAtom* nbr = b->GetNbrAtom(a);
      heavyNbr = heavyNbr || (nbr && !nbr->IsHydrogen());
    }
    return heavyNbr;
  };
  for (int i = 1; i <= numAtoms; ++i) {
    QvAtom* a = mol.GetAtom(i);
    if (passedOver(a) || visited_[i]) continue;
    // Trees of a molecule with coordinates do not start at stereo centres.
    if (coords && a->IsChiral()) continue;
    StartTree(a, true, text);
  }
  // Whatever no tree reached (a component made only of stereo centres) is
  // still written, from its first atom.
  for (int i = 1; i <= numAtoms; ++i) {
    QvAtom* a = mol.GetAtom(i);
    if (!visited_[i] && !passedOver(a)) StartTree(a, true, text);
  }
  if (text.empty() && numAtoms > 0) StartTree(mol.GetAtom(1), true, text);
  if (problem_.empty() && text.size() > QV_SMILES_MAX_TEXT)
    Refuse("The SMILES of " + std::to_string(text.size()) + " characters is longer than the " +
           std::to_string(QV_SMILES_MAX_TEXT) + " characters a SMILES line is read with.");
  if (!problem_.empty()) {
    text.clear();
    return false;
  }
  return true;
}

void QvMol2Smi::StartTree(QvAtom* root, bool findClosures, std::string& text) {
  visitOrder_.clear();
  closureBonds_.clear();
  openClosures_.clear();
  ++componentNumber_;
  if (!text.empty()) text += '.';
  QvSmiNode tree(root);
  BuildTree(&tree);
  if (findClosures) FindClosureBonds(*mol_);
  if (mol_->Has2D()) AssignCisTrans(&tree);
  ToSmilesString(&tree, text);
}

void QvMol2Smi::BuildTree(QvSmiNode* node) {
  QvAtom* atom = node->GetAtom();
  visited_[atom->GetIdx()] = 1;
  component_[atom->GetIdx()] = componentNumber_;
  visitOrder_.push_back(atom->GetIdx());
  for (QvBond* b : atom->GetBondList()) {
    QvAtom* nbr = b->GetNbrAtom(atom);
    if (!nbr || visited_[nbr->GetIdx()]) continue;
    // A hydrogen goes into a stereo centre's bracket but stays in the tree,
    // so that it keeps its place among the centre's neighbours.
    if (IsHiddenHydrogen(atom, b) && !atom->HasFlag(kStereoMark)) continue;
    treeBonds_[b->GetIdx()] = 1;
    auto child = std::make_unique<QvSmiNode>(nbr, atom);
    QvSmiNode* raw = child.get();
    node->SetNextNode(std::move(child), b);
    BuildTree(raw);
  }
}

void QvMol2Smi::FindClosureBonds(QvMol& mol) {
  int pos = 0;
  for (QvBond* b = mol.BeginBond(pos); b; b = mol.NextBond(pos)) {
    QvAtom* begin = b->GetBeginAtom();
    QvAtom* end = b->GetEndAtom();
    if (treeBonds_[b->GetIdx()] || component_[begin->GetIdx()] != componentNumber_) continue;
    if (begin->IsHydrogen() || end->IsHydrogen()) continue;
    closureBonds_.push_back(b);
  }
}

int QvMol2Smi::GetUnusedIndex() const {
  for (int d = 1;; ++d) {
    const bool used = std::any_of(openClosures_.begin(), openClosures_.end(),
                                  [d](const OpenClosure& c) { return c.digit == d; });
    if (!used) return d;
  }
}

std::vector<QvClosureDigit> QvMol2Smi::GetClosureDigits(QvAtom* atom) {
  std::vector<QvClosureDigit> digits;
  for (QvBond*& b : closureBonds_) {
    if (!b || (b->GetBeginAtom() != atom && b->GetEndAtom() != atom)) continue;
    const int digit = GetUnusedIndex();
    QvAtom* partner = b->GetNbrAtom(atom);
    digits.push_back({b, digit, partner});
    openClosures_.push_back({partner, atom, digit, b->IsAromatic() ? 1 : b->GetBO()});
    b = nullptr;
  }
  for (auto it = openClosures_.begin(); it != openClosures_.end();) {
    if (it->partner == atom) {
      digits.push_back({nullptr, it->digit, it->opener});
      it = openClosures_.erase(it);
    } else {
      ++it;
    }
  }
  return digits;
}

char QvMol2Smi::GetCisTransBondSymbol(QvBond* bond, QvSmiNode* node) const {
  if (!bond || !bond->HasFlag(kUpDown)) return '\0';
  const bool down = bond->HasFlag(QV_BOND_DOWN);
  if (HasDoubleBond(node->GetAtom())) return down ? '/' : '\\';
  return down ? '\\' : '/';
}

void QvMol2Smi::AssignCisTrans(QvSmiNode* node) {
  QvAtom* atom = node->GetAtom();
  for (int i = 0; i < node->Size(); ++i) {
    QvBond* bond = node->GetNextBond(i);
    QvSmiNode* childNode = node->GetNextNode(i);
    QvAtom* partner = childNode->GetAtom();
    if (bond->GetBO() == 2 && !bond->IsAromatic() && !bond->IsInRing() && atom->GetHyb() != 1 &&
        partner->GetHyb() != 1 && atom->GetHvyVal() >= 2 && partner->GetHvyVal() >= 2) {
      // A reference substituent on each side: on this side one whose bond is
      // already marked, else the first heavy one.
      auto firstHeavy = [](QvAtom* a, QvAtom* other, bool preferMarked) -> QvBond* {
        QvBond* found = nullptr;
        for (QvBond* b : a->GetBondList()) {
          QvAtom* n = b->GetNbrAtom(a);
          if (n == other || n->IsHydrogen()) continue;
          if (preferMarked && b->HasFlag(kUpDown)) return b;
          if (!found) found = b;
        }
        return found;
      };
      QvBond* ref1 = firstHeavy(atom, partner, true);
      QvBond* ref2 = firstHeavy(partner, atom, false);
      if (ref1 && ref2) {
        const double t = Torsion(ref1->GetNbrAtom(atom)->GetXYZ(), atom->GetXYZ(),
                                 partner->GetXYZ(), ref2->GetNbrAtom(partner)->GetXYZ());
        const bool trans = std::fabs(t) > 10.0;
        if (!ref1->HasFlag(kUpDown)) ref1->SetFlag(QV_BOND_DOWN);
        const unsigned long mark1 = ref1->HasFlag(QV_BOND_DOWN) ? QV_BOND_DOWN : QV_BOND_UP;
        const unsigned long other = mark1 == QV_BOND_DOWN ? QV_BOND_UP : QV_BOND_DOWN;
        ref2->UnsetFlag(kUpDown);
        ref2->SetFlag(trans ? other : mark1);
      }
    }
    AssignCisTrans(childNode);
  }
}

std::vector<QvAtom*> QvMol2Smi::WrittenOrder(QvSmiNode* node) const {
  QvAtom* atom = node->GetAtom();
  std::vector<QvAtom*> order;
  if (node->GetParent()) order.push_back(node->GetParent());
  for (int i = 0; i < node->Size(); ++i)
    if (IsHiddenHydrogen(atom, node->GetNextBond(i))) order.push_back(node->GetNextNode(i)->GetAtom());
  for (const QvClosureDigit& d : currentDigits_) order.push_back(d.partner);
  for (int i = 0; i < node->Size(); ++i)
    if (!IsHiddenHydrogen(atom, node->GetNextBond(i))) order.push_back(node->GetNextNode(i)->GetAtom());
  return order;
}

bool QvMol2Smi::GetChiralStereo(QvSmiNode* node, std::string& text) {
  QvAtom* atom = node->GetAtom();
  std::vector<QvAtom*> refs = WrittenOrder(node);
  if (mol_->HasNonZeroCoords()) {
    if (!node->GetParent()) return false;
    const bool flat = !mol_->Has3D();
    // In a drawing, wedge neighbours stand 1 A above the paper and hash
    // neighbours 1 A below, seen from the centre at the bond's begin atom.
    auto position = [&](QvAtom* a) {
      QvVector p = a->GetXYZ();
      if (!flat || a == atom) return p;
      if (QvBond* b = atom->GetBond(a)) {
        const double up = b->GetBeginAtom() == atom ? 1.0 : -1.0;
        if (b->HasFlag(QV_BOND_WEDGE)) p.z() += up;
        if (b->HasFlag(QV_BOND_HASH)) p.z() -= up;
      }
      return p;
    };
    std::vector<QvVector> points;
    for (QvAtom* a : refs) points.push_back(position(a));
    if (atom->GetValence() == 3 && atom->GetHvyVal() == 3) {
      // The implicit hydrogen comes right after the parent.
      QvVector h = atom->GetXYZ();
      h += atom->GetNewBondVector(1.0);
      points.insert(points.begin() + 1, h);
    }
    if (points.size() < 3) return false;
    const double tau = Torsion(points[0], position(atom), points[1], points[2]);
    if (std::fabs(tau) < 0.001 || std::fabs(std::fabs(tau) - 180.0) < 0.001) return false;
    text += tau > 0 ? "@" : "@@";
    return true;
  }
  if (!atom->HasFlag(kStereoMark)) return false;
  // The stored sense refers to the centre's chiral record (the order the
  // SMILES gave, or the bond order); it is restated for the written order
  // without changing the molecule.
  std::vector<int> written;
  for (QvAtom* a : refs) written.push_back(a->GetIdx());
  if (written.size() == 3) written.insert(written.begin() + 1, atom->GetIdx());
  std::vector<int> stored;
  const auto* data = dynamic_cast<const QvChiralData*>(atom->GetData(QvGenericDataType::ChiralData));
  if (data) stored = data->GetAtom4Refs(qvRefList1);
  if (!data) {
    for (QvBond* b : atom->GetBondList()) stored.push_back(b->GetNbrAtomIdx(atom));
  }
  bool clockwise = atom->HasFlag(QV_ATOM_CLOCKWISE);
  if (stored.size() == 4 && written.size() == 4) {
    std::vector<int> a = stored, b = written;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a == b && GetParity4Ref(stored) != GetParity4Ref(written)) clockwise = !clockwise;
  }
  text += clockwise ? "@@" : "@";
  return true;
}

void QvMol2Smi::GetSmilesElement(QvSmiNode* node, std::string& text) {
  QvAtom* atom = node->GetAtom();
  QvMol& mol = *mol_;
  const int z = atom->GetAtomicNum();
  if (z < 0 || z > QV_SMILES_MAX_ELEMENT) {
    Refuse("Atom " + std::to_string(atom->GetIdx()) + " has atomic number " + std::to_string(z) +
           ", which has no SMILES symbol.");
    return;
  }
  const bool aromatic = atom->IsAromatic();
  std::string symbol = z == 0 ? "*" : SmilesSymbol(z);
  if (aromatic && z != 0) symbol = LowerFirst(symbol);

  const int isotope = atom->GetIsotope();
  const int charge = atom->GetFormalCharge();
  const bool stereo = atom->IsChiral() && atom->GetHvyVal() > 2 &&
                      (mol.HasNonZeroCoords() || atom->HasFlag(kStereoMark));
  const bool brackets = isotope != 0 || charge != 0 || atom->GetSpinMultiplicity() != 0 ||
                        mol.HasFlag(kAllBrackets) || stereo || ElementNeedsBrackets(atom) ||
                        (aromatic && z != 0 && !Listed(kPlainAromatic, symbol));
  if (!brackets) {
    if (const QvExternalBond* ext = ExternalStub(mol, node)) {
      if (ext->index < 0 || ext->index > kMaxDigit) {
        Refuse("External bond number " + std::to_string(ext->index) + " is beyond 99.");
        return;
      }
      QvBond* b = ext->bond;
      const bool dbEnd = HasDoubleBond(b->GetBeginAtom()) || HasDoubleBond(b->GetEndAtom());
      text += '&';
      // One symbol follows "&": a direction mark stands for a single bond,
      // so a double, triple or aromatic bond is written by its order alone.
      // The marks are those the reader takes after "&" (up "/", down "\").
      const std::string order = b->IsAromatic() ? ":" : OrderSymbol(b);
      if (order.empty() && b->HasFlag(QV_BOND_UP) && dbEnd) text += '/';
      else if (order.empty() && b->HasFlag(QV_BOND_DOWN) && dbEnd) text += '\\';
      text += order;
      if (ext->index > 9) text += '%';
      text += std::to_string(ext->index);
      return;
    }
    text += symbol;
    return;
  }

  if (aromatic && z != 0 && !Listed(kBracketAromatic, symbol)) {
    Refuse("Aromatic atom " + std::to_string(atom->GetIdx()) + " (" + SmilesSymbol(z) +
           ") has no lower-case SMILES symbol.");
    return;
  }
  // A bracket atom read without hydrogens has none implied, whatever its
  // implicit valence says ("[O-2]" stays O, not OH2).
  const int implicit = atom->HasFlag(QV_ATOM_NO_IMPLICIT_H) ? 0 : atom->ImpHydrogenCount();
  const int hydrogens = atom->IsHydrogen() ? 0 : implicit + HiddenHydrogens(atom);
  if (isotope < 0 || isotope > kMaxIsotope || std::abs(charge) > kMaxCount ||
      hydrogens > kMaxCount) {
    Refuse("Atom " + std::to_string(atom->GetIdx()) +
           " has an isotope, charge or hydrogen count that a SMILES bracket cannot hold.");
    return;
  }
  text += '[';
  if (isotope != 0) text += std::to_string(isotope);
  text += symbol;
  if (stereo) GetChiralStereo(node, text);
  if (hydrogens > 0) {
    text += 'H';
    if (hydrogens > 1) text += std::to_string(hydrogens);
  }
  if (charge != 0) {
    text += charge > 0 ? '+' : '-';
    if (std::abs(charge) > 1) text += std::to_string(std::abs(charge));
  }
  text += ']';
}

void QvMol2Smi::ToSmilesString(QvSmiNode* node, std::string& text) {
  QvAtom* atom = node->GetAtom();
  currentDigits_ = GetClosureDigits(atom);
  const std::vector<QvClosureDigit> digits = currentDigits_;
  GetSmilesElement(node, text);
  for (const QvClosureDigit& d : digits) {
    if (d.bond) {
      const char ct = GetCisTransBondSymbol(d.bond, node);
      if (ct) text += ct;
      else text += OrderSymbol(d.bond);
    }
    if (d.digit > kMaxDigit) {
      Refuse("More than 99 ring closures are open at once.");
      return;
    }
    if (d.digit > 9) text += '%';
    text += std::to_string(d.digit);
  }
  // The children written as atoms: a stereo centre's plain hydrogens are in
  // its bracket.
  std::vector<int> written;
  for (int i = 0; i < node->Size(); ++i)
    if (!IsHiddenHydrogen(atom, node->GetNextBond(i))) written.push_back(i);
  for (std::size_t k = 0; k < written.size(); ++k) {
    QvBond* bond = node->GetNextBond(written[k]);
    const bool branch = k + 1 < written.size();
    if (branch) text += '(';
    QvSmiNode* child = node->GetNextNode(written[k]);
    // An external bond carries its own bond symbol after "&".
    if (!ExternalStub(*mol_, child)) {
      const char ct = GetCisTransBondSymbol(bond, node);
      if (ct) text += ct;
      else text += OrderSymbol(bond);
    }
    ToSmilesString(child, text);
    if (branch) text += ')';
  }
}
