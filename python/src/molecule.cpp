// quorvix.Molecule and its atom, bond, residue and chain views.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <tuple>
#include <vector>

#include "bindings.h"
#include "core/QvAtom.h"
#include "core/QvBond.h"
#include "core/QvChain.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"
#include "core/QvRing.h"
#include "data/QvData.h"
#include "handles.h"
#include "toolkit_lock.h"

namespace py = pybind11;

namespace qvpy {

// The deleter passes the session a flag telling whether the deleting thread holds the GIL. The
// last shared owner may be a view or a reader, so the molecule can be freed from any of them.
MolPtr NewMol() {
  // Freeing a molecule goes through the same lock as every other toolkit call.
  return MolPtr(new QvMol, [](QvMol* mol) {
    ToolkitSession session(PyGILState_Check() != 0);
    delete mol;
  });
}

void EnsureBonds(QvMol& mol) {
  // The count is thrown away: the call only sets off the bond perception on the first question, as
  // described for EnsureBonds.
  mol.GetNumBond();
}

int CheckedPosition(long index, int size, const char* what) {
  // Negative indices count from the end: index -1 with size 5 gives 4, and -6 gives -1, which
  // raises IndexError. Every index fails when size is 0. The cast to int is safe once pos < size.
  const long pos = index < 0 ? index + size : index;
  if (pos < 0 || pos >= size) throw py::index_error(std::string(what) + " index out of range");
  return static_cast<int>(pos);
}

namespace {

[[noreturn]] void Gone(const char* what) {
  throw py::index_error(std::string("the ") + what +
                        " no longer exists in its molecule (the molecule was edited)");
}

}  // namespace

QvAtom& AtomView::Get() const {
  // pos + 1 turns the view's 0-based position into the toolkit's 1-based index. A null atom, for a
  // position past the end after atoms were deleted, raises IndexError through Gone.
  QvAtom* a = mol->GetAtom(pos + 1);
  if (!a) Gone("atom");
  return *a;
}
QvBond& BondView::Get() const {
  QvBond* b = mol->GetBond(pos + 1);
  if (!b) Gone("bond");
  return *b;
}
QvResidue& ResidueView::Get() const {
  // Residues and chains are range-checked before the lookup, so an out-of-range position never
  // reaches GetResidue or GetChain.
  QvResidue* r = pos < mol->GetNumRes() ? mol->GetResidue(pos + 1) : nullptr;
  if (!r) Gone("residue");
  return *r;
}
QvChain& ChainView::Get() const {
  QvChain* c = pos < mol->GetNumChain() ? mol->GetChain(pos + 1) : nullptr;
  if (!c) Gone("chain");
  return *c;
}

namespace {

// Position of a residue (chain) in its molecule's list; -1 when absent.
template <class T, class List>
int PositionIn(const List& list, const T* item) {
  // Fast path first: when the item's own 1-based index points to itself in the list, that slot is
  // returned. A residue with GetIdx 3 at list[2] gives 2 at once; otherwise the whole list is
  // scanned by pointer. Null or absent gives -1.
  if (!item) return -1;
  const int idx = item->GetIdx();
  if (idx >= 1 && idx <= static_cast<int>(list.size()) && list[idx - 1].get() == item)
    return idx - 1;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == item) return static_cast<int>(i);
  return -1;
}

std::string ChainText(char id) {
  // Always one character, even for a blank ID, so an empty string elsewhere means there is no
  // residue or chain rather than a blank ID.
  return std::string(1, id);
}

py::array_t<double> Vector3(const QvVector& v) {
  // A new 1-D float64 array of length 3 is filled with the values, so it does not share memory
  // with the atom.
  py::array_t<double> out(3);
  auto w = out.mutable_unchecked<1>();
  w(0) = v.x();
  w(1) = v.y();
  w(2) = v.z();
  return out;
}

std::tuple<double, double, double> ReadPoint(
    const py::array_t<double, py::array::c_style | py::array::forcecast>& a) {
  // forcecast turns integer lists or float32 arrays into contiguous doubles before this check. [1,
  // 2, 3] passes, while [[1, 2, 3]] (ndim 2) and [1, 2] are rejected.
  if (a.ndim() != 1 || a.shape(0) != 3) throw py::value_error("coordinates must hold 3 numbers");
  const double* d = a.data();
  return {d[0], d[1], d[2]};
}

// Views of every atom of a list of atom pointers, in list order.
std::vector<AtomView> AtomViews(const MolPtr& mol, const std::vector<QvAtom*>& atoms) {
  std::vector<AtomView> out;
  for (QvAtom* a : atoms)
    if (a) out.push_back({mol, a->GetIdx() - 1});
  return out;
}

// A read-only getter run under the lock.
template <class View, class Fn>
auto Getter(Fn fn) {
  // v.Get() runs inside the lock, so a stale view raises IndexError there. fn also receives the
  // view so it can build views on the same molecule.
  return [fn](const View& v) { return Locked([&] { return fn(v, v.Get()); }); };
}

// A getter whose answer depends on the bonds.
template <class View, class Fn>
auto Perceived(Fn fn) {
  return [fn](const View& v) {
    return Locked([&] {
      // Bonds are asked for before the getter, so hybridization, type, aromaticity and ring
      // answers for an XYZ molecule are not worked out as if it had no bonds.
      EnsureBonds(*v.mol);
      return fn(v, v.Get());
    });
  };
}

// The sequence classes behind mol.atoms, mol.bonds, mol.residues, mol.chains.
template <class View>
struct Sequence {
  // Only the molecule is held; the size is read again on every call, so a sequence taken before an
  // edit reports the current count.
  MolPtr mol;
};

template <class View, class SizeFn>
void BindSequence(py::module_& m, const char* name, const char* what, SizeFn size) {
  using Seq = Sequence<View>;
  // The count is read under the lock, but the view is just a position: whether the item still
  // exists is checked again by Get when the view is used.
  const auto at = [size, what](const Seq& s, long index) {
    const int n = Locked([&] { return size(*s.mol); });
    return View{s.mol, CheckedPosition(index, n, what)};
  };
  py::class_<Seq>(m, name)
      .def("__len__", [size](const Seq& s) { return Locked([&] { return size(*s.mol); }); })
      .def("__getitem__", at)
      .def("__iter__", [size](const Seq& s) {
        // The count is taken once and every view is made up front. Atoms added during the loop are
        // not visited, and views of removed ones raise IndexError when used.
        const int n = Locked([&] { return size(*s.mol); });
        std::vector<View> views;
        for (int i = 0; i < n; ++i) views.push_back(View{s.mol, i});
        return py::iter(py::cast(views));
      });
}

template <class View>
bool SameView(const View& a, const View& b) {
  // Identity is the molecule pointer plus the position, so views of a molecule and views of its
  // copy never compare equal. __hash__ hashes the same pair, which keeps it consistent with
  // __eq__.
  return a.mol == b.mol && a.pos == b.pos;
}

template <class View, class Cls>
void BindIdentity(Cls& cls) {
  // index and molecule read only the view's fields: no lock, and no check that the item still
  // exists.
  cls.def_property_readonly("index", [](const View& v) { return v.pos; })
      .def_property_readonly("molecule", [](const View& v) { return PyMol{v.mol}; })
      .def("__eq__", [](const View& a, const View& b) { return SameView(a, b); })
      .def("__hash__", [](const View& v) {
        return py::hash(py::make_tuple(reinterpret_cast<std::uintptr_t>(v.mol.get()), v.pos));
      });
}

void BindAtom(py::module_& m) {
  py::class_<AtomView> cls(m, "Atom",
                           "One atom of a molecule (a view that keeps the molecule alive).");
  BindIdentity<AtomView>(cls);
  cls.def_property_readonly(
         "element", Getter<AtomView>([](const AtomView&, QvAtom& a) { return a.GetSymbol(); }))
      .def_property_readonly("atomic_number", Getter<AtomView>([](const AtomView&, QvAtom& a) {
                               return a.GetAtomicNum();
                             }))
      .def_property("name",
                    Getter<AtomView>([](const AtomView&, QvAtom& a) { return a.GetName(); }),
                    [](const AtomView& v, const std::string& name) {
                      // Assigning through a stale view raises IndexError from Get.
                      Locked([&] { v.Get().SetName(name); });
                    })
      .def_property("formal_charge", Perceived<AtomView>([](const AtomView&, QvAtom& a) {
                      return static_cast<int>(a.GetFormalCharge());
                    }),
                    [](const AtomView& v, int q) {
                      Locked([&] { v.Get().SetFormalCharge(static_cast<short>(q)); });
                    })
      .def_property_readonly("partial_charge", Getter<AtomView>([](const AtomView&, QvAtom& a) {
                               return a.GetPartialCharge();
                             }))
      .def_property_readonly(
          "mass", Getter<AtomView>([](const AtomView&, QvAtom& a) { return a.GetMass(); }))
      .def_property(
          "coordinates",
          [](const AtomView& v) { return Vector3(Locked([&] { return v.Get().GetXYZ(); })); },
          [](const AtomView& v,
             const py::array_t<double, py::array::c_style | py::array::forcecast>& xyz) {
            // The point is checked before the lock is taken, so a bad shape is rejected without
            // touching the molecule.
            const auto [x, y, z] = ReadPoint(xyz);
            Locked([&] { v.Get().SetXYZ(x, y, z); });
          })
      .def_property_readonly("hybridization", Perceived<AtomView>([](const AtomView&, QvAtom& a) {
                               return a.GetHyb();
                             }))
      .def_property_readonly(
          "type", Perceived<AtomView>([](const AtomView&, QvAtom& a) { return a.GetType(); }))
      .def_property_readonly("is_aromatic", Perceived<AtomView>([](const AtomView&, QvAtom& a) {
                               return a.IsAromatic();
                             }))
      .def_property_readonly(
          "in_ring", Perceived<AtomView>([](const AtomView&, QvAtom& a) { return a.IsInRing(); }))
      .def_property_readonly("residue",
                             [](const AtomView& v) -> py::object {
                               // None when the atom has no residue or its residue is not in the
                               // molecule's residue list.
                               const int pos = Locked([&] {
                                 return PositionIn(v.mol->GetResidueList(), v.Get().GetResidue());
                               });
                               return pos < 0 ? py::none() : py::cast(ResidueView{v.mol, pos});
                             })
      .def_property_readonly("chain",
                             [](const AtomView& v) -> py::object {
                               // The chain is given as the residue's chain ID string, and only
                               // when the residue has a chain object; otherwise the empty string
                               // becomes None.
                               const std::string id = Locked([&] {
                                 QvResidue* r = v.Get().GetResidue();
                                 return r && r->GetChain() ? ChainText(r->GetChainID())
                                                           : std::string();
                               });
                               return id.empty() ? py::none() : py::cast(id);
                             })
      .def_property_readonly("neighbors",
                             [](const AtomView& v) {
                               return Locked([&] {
                                 // Without this, an atom of an XYZ molecule would report no
                                 // neighbors until something else asked for its bonds. The
                                 // neighbor list is the other atom of each of the atom's bonds.
                                 EnsureBonds(*v.mol);
                                 QvAtom& a = v.Get();
                                 std::vector<QvAtom*> nbrs;
                                 for (QvBond* b : a.GetBondList())
                                   nbrs.push_back(b->GetNbrAtom(&a));
                                 return AtomViews(v.mol, nbrs);
                               });
                             })
      .def("__repr__", [](const AtomView& v) {
        return Locked([&] {
          return "<quorvix.Atom " + std::to_string(v.pos) + " " + v.Get().GetSymbol() + ">";
        });
      });
}

void BindBond(py::module_& m) {
  py::class_<BondView> cls(m, "Bond",
                           "One bond of a molecule (a view that keeps the molecule alive).");
  BindIdentity<BondView>(cls);
  cls.def_property_readonly("begin", Getter<BondView>([](const BondView& v, QvBond& b) {
                              // The toolkit's 1-based atom indices become 0-based view positions;
                              // begin and end are not checked against the current atom count.
                              return AtomView{v.mol, b.GetBeginAtomIdx() - 1};
                            }))
      .def_property_readonly("end", Getter<BondView>([](const BondView& v, QvBond& b) {
                               return AtomView{v.mol, b.GetEndAtomIdx() - 1};
                             }))
      .def_property_readonly("order",
                             Getter<BondView>([](const BondView&, QvBond& b) { return b.GetBO(); }))
      .def_property_readonly(
          "type", Perceived<BondView>([](const BondView&, QvBond& b) { return b.GetType(); }))
      .def_property_readonly("is_aromatic", Perceived<BondView>([](const BondView&, QvBond& b) {
                               return b.IsAromatic();
                             }))
      .def_property_readonly(
          "in_ring", Perceived<BondView>([](const BondView&, QvBond& b) { return b.IsInRing(); }))
      .def_property_readonly(
          "length", Getter<BondView>([](const BondView&, QvBond& b) { return b.GetLength(); }))
      .def("__repr__", [](const BondView& v) {
        return Locked([&] {
          QvBond& b = v.Get();
          // Gives for example "<quorvix.Bond 0 0-1 order 1>": the bond position, both atom
          // positions from 0, and the order.
          return "<quorvix.Bond " + std::to_string(v.pos) + " " +
                 std::to_string(b.GetBeginAtomIdx() - 1) + "-" +
                 std::to_string(b.GetEndAtomIdx() - 1) + " order " + std::to_string(b.GetBO()) +
                 ">";
        });
      });
}

void BindResidueChain(py::module_& m) {
  py::class_<ResidueView> res(m, "Residue", "One residue of a molecule (a view).");
  BindIdentity<ResidueView>(res);
  res.def_property_readonly("name", Getter<ResidueView>([](const ResidueView&, QvResidue& r) {
                              return r.GetResName();
                            }))
      .def_property_readonly("number", Getter<ResidueView>([](const ResidueView&, QvResidue& r) {
                               return r.GetResNum();
                             }))
      .def_property_readonly("chain", Getter<ResidueView>([](const ResidueView&, QvResidue& r) {
                               return ChainText(r.GetChainID());
                             }))
      .def_property_readonly("insertion_code",
                             Getter<ResidueView>([](const ResidueView&, QvResidue& r) {
                               return ChainText(r.GetICode());
                             }))
      .def_property_readonly("atoms", Getter<ResidueView>([](const ResidueView& v, QvResidue& r) {
                               return AtomViews(v.mol, r.GetAtoms());
                             }))
      .def(
          "atom_name",
          [](const ResidueView& v, const AtomView& a) {
            // Both views are resolved under one lock, so either one being stale raises IndexError.
            return Locked([&] { return v.Get().GetResAtomName(&a.Get()); });
          },
          "The name the residue gives the atom (as read from the file).");

  py::class_<ChainView> chain(m, "Chain", "One chain of a molecule (a view).");
  BindIdentity<ChainView>(chain);
  chain
      .def_property_readonly("id", Getter<ChainView>([](const ChainView&, QvChain& c) {
                               return ChainText(c.GetChainID());
                             }))
      .def_property_readonly("residues", Getter<ChainView>([](const ChainView& v, QvChain& c) {
                               std::vector<ResidueView> out;
                               // Each residue of the chain is placed by searching the molecule's
                               // residue list; residues not found there are left out.
                               for (QvResidue* r : c.GetResidues()) {
                                 const int pos = PositionIn(v.mol->GetResidueList(), r);
                                 if (pos >= 0) out.push_back({v.mol, pos});
                               }
                               return out;
                             }));
}

py::array_t<double> Coordinates(QvMol& mol) {
  // The values are copied under the lock and the NumPy array is made after it. A missing atom
  // gives a row of zeros, so there is always one row per atom: 2 atoms give shape (2, 3).
  std::vector<double> xyz = Locked([&] {
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(mol.GetNumAtom()) * 3);
    for (int i = 1; i <= mol.GetNumAtom(); ++i) {
      const QvAtom* a = mol.GetAtom(i);
      out.push_back(a ? a->GetX() : 0.0);
      out.push_back(a ? a->GetY() : 0.0);
      out.push_back(a ? a->GetZ() : 0.0);
    }
    return out;
  });
  py::array_t<double> arr({static_cast<py::ssize_t>(xyz.size() / 3), py::ssize_t(3)});
  std::copy(xyz.begin(), xyz.end(), arr.mutable_data());
  return arr;
}

void SetCoordinates(QvMol& mol,
                    const py::array_t<double, py::array::c_style | py::array::forcecast>& arr) {
  // Any row count passes this check; the match against the atom count is made under the lock
  // below.
  if (arr.ndim() != 2 || arr.shape(1) != 3)
    throw py::value_error("coordinates must be an array of shape (n, 3)");
  // The data is copied out of the NumPy buffer before the lock is taken.
  const std::vector<double> xyz(arr.data(), arr.data() + arr.size());
  const int rows = static_cast<int>(arr.shape(0));
  Locked([&] {
    // The count is compared under the same lock as the writes, so it cannot change between the
    // check and the writes. Row 0 (xyz[0..2]) goes to toolkit atom 1.
    if (rows != mol.GetNumAtom())
      throw py::value_error("coordinates hold " + std::to_string(rows) + " rows for " +
                            std::to_string(mol.GetNumAtom()) + " atoms");
    for (int i = 1; i <= rows; ++i)
      if (QvAtom* a = mol.GetAtom(i))
        a->SetXYZ(xyz[3 * (i - 1)], xyz[3 * (i - 1) + 1], xyz[3 * (i - 1) + 2]);
  });
}

AtomView AddAtom(const PyMol& m, const std::string& element,
                 const py::array_t<double, py::array::c_style | py::array::forcecast>& xyz,
                 int charge, int isotope) {
  const auto [x, y, z] = ReadPoint(xyz);
  return Locked([&] {
    // Zero means the symbol is not known, except for "*" and "Xx", which are added with atomic
    // number 0.
    const int z_ = gElementalTable.GetAtomicNum(element.c_str(), nullptr);
    if (z_ == 0 && element != "*" && element != "Xx")
      throw py::value_error("unknown element symbol '" + element + "'");
    QvAtom* a = m.mol->NewAtom();
    a->SetAtomicNum(z_);
    a->SetFormalCharge(static_cast<short>(charge));
    // An isotope of 0 leaves the isotope unset.
    if (isotope != 0) a->SetIsotope(isotope);
    a->SetXYZ(x, y, z);
    return AtomView{m.mol, a->GetIdx() - 1};
  });
}

BondView AddBond(const PyMol& m, long i, long j, int order) {
  // The order is checked before the lock. Atom indices follow CheckedPosition, so on 3 atoms
  // add_bond(0, -1) joins toolkit atoms 1 and 3.
  if (order < 1 || order > 3) throw py::value_error("a bond order is 1, 2 or 3");
  return Locked([&] {
    const int n = m.mol->GetNumAtom();
    const int a = CheckedPosition(i, n, "atom") + 1;
    const int b = CheckedPosition(j, n, "atom") + 1;
    if (a == b) throw py::value_error("a bond joins two different atoms");
    QvBond* bond = m.mol->AddBond(a, b, order, 0);
    // Bonds given by hand make the connectivity known: no perception from
    // coordinates replaces them.
    m.mol->SetFlag(QV_MOL_CONNECTIVITY);
    return BondView{m.mol, bond->GetIdx() - 1};
  });
}

}  // namespace

// Atom, Bond, Residue and Chain are registered first, then the sequences, then Molecule. BindIo
// later attaches to_string to this Molecule class.
void BindMolecule(py::module_& m) {
  BindAtom(m);
  BindBond(m);
  BindResidueChain(m);
  BindSequence<AtomView>(m, "AtomSequence", "atom", [](QvMol& mol) { return mol.GetNumAtom(); });
  BindSequence<BondView>(m, "BondSequence", "bond", [](QvMol& mol) { return mol.GetNumBond(); });
  BindSequence<ResidueView>(m, "ResidueSequence", "residue",
                            [](QvMol& mol) { return mol.GetNumRes(); });
  BindSequence<ChainView>(m, "ChainSequence", "chain",
                          [](QvMol& mol) { return mol.GetNumChain(); });

  py::class_<PyMol>(m, "Molecule", "A molecule: atoms, bonds, residues and chains.")
      .def(py::init([] { return PyMol{NewMol()}; }))
      .def_property(
          "name", [](const PyMol& p) { return Locked([&] { return p.mol->GetName(); }); },
          [](const PyMol& p, const std::string& n) { Locked([&] { p.mol->SetName(n); }); })
      .def_property_readonly("atoms", [](const PyMol& p) { return Sequence<AtomView>{p.mol}; })
      .def_property_readonly("bonds", [](const PyMol& p) { return Sequence<BondView>{p.mol}; })
      .def_property_readonly("residues",
                             [](const PyMol& p) { return Sequence<ResidueView>{p.mol}; })
      .def_property_readonly("chains", [](const PyMol& p) { return Sequence<ChainView>{p.mol}; })
      .def_property(
          "coordinates", [](const PyMol& p) { return Coordinates(*p.mol); },
          [](const PyMol& p,
             const py::array_t<double, py::array::c_style | py::array::forcecast>& a) {
            SetCoordinates(*p.mol, a);
          },
          "Atom coordinates as a new (n, 3) float64 array; assigning an (n, 3) array sets them.")
      .def_property_readonly("formula",
                             [](const PyMol& p) {
                               return Locked([&] {
                                 // Bonds are asked for before the formula, as for every answer
                                 // that may depend on them.
                                 EnsureBonds(*p.mol);
                                 return p.mol->GetFormula();
                               });
                             })
      .def_property_readonly("mass",
                             [](const PyMol& p) { return Locked([&] { return p.mol->GetMW(); }); })
      .def(
          "sssr",
          [](const PyMol& p) {
            return Locked([&] {
              EnsureBonds(*p.mol);
              std::vector<std::vector<int>> rings;
              for (QvRing* r : p.mol->GetSSSR()) {
                std::vector<int> path = r->GetAtomPath();
                // Toolkit atom indices become 0-based, so a ring path 1..6 becomes 0..5.
                for (int& i : path) --i;
                rings.push_back(path);
              }
              return rings;
            });
          },
          "Smallest set of smallest rings: one list of atom indices per ring, in ring order.")
      .def(
          "remove_hydrogens",
          [](const PyMol& p, bool apolarOnly) {
            return Locked([&] {
              EnsureBonds(*p.mol);
              // The number removed is the difference in atom count; bonds come first so the
              // hydrogens of an XYZ molecule are seen as attached. 12 atoms down to 6 returns 6.
              const int before = p.mol->GetNumAtom();
              p.mol->DeleteHydrogen(apolarOnly);
              return before - p.mol->GetNumAtom();
            });
          },
          py::arg("apolar_only") = false,
          "Deletes hydrogen atoms (only those on carbon with apolar_only); returns how many.")
      .def("add_atom", &AddAtom, py::arg("element"),
           py::arg("coordinates") = std::vector<double>{0.0, 0.0, 0.0},
           py::arg("formal_charge") = 0, py::arg("isotope") = 0,
           "Appends an atom (element symbol, coordinates in angstrom); returns its view.")
      .def("add_bond", &AddBond, py::arg("begin"), py::arg("end"), py::arg("order") = 1,
           "Bonds two atoms (indices from 0); the molecule's bonds are then taken as given.")
      .def("copy",
           [](const PyMol& p) {
             // The copy gets its own owner and deleter, so views of the original never refer to
             // it.
             MolPtr copy = NewMol();
             Locked([&] { copy->Clone(*p.mol); });
             return PyMol{copy};
           })
      .def("__len__", [](const PyMol& p) { return Locked([&] { return p.mol->GetNumAtom(); }); })
      .def("__repr__", [](const PyMol& p) {
        return Locked([&] {
          return "<quorvix.Molecule '" + p.mol->GetName() + "' " +
                 std::to_string(p.mol->GetNumAtom()) + " atoms>";
        });
      });
}

}  // namespace qvpy
