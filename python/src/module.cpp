// The extension module quorvix._quorvix, re-exported by the package quorvix.
#include <pybind11/pybind11.h>

#include <string>

#include "bindings.h"
#include "data/QvVersion.h"

PYBIND11_MODULE(_quorvix, m) {
  m.doc() = "Quorvix chemistry toolkit and tarnu water-site prediction";
  m.attr("__version__") = std::string(Quorvix_VERSION).substr(1);  // "v0.1" -> "0.1"
  qvpy::BindMolecule(m);
  qvpy::BindIo(m);
  qvpy::BindSmarts(m);
  qvpy::BindPredict(m);
}
