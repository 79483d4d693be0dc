// quorvix.Smarts: a parsed SMARTS pattern and its matches.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <string>
#include <vector>

#include "bindings.h"
#include "core/QvMol.h"
#include "smarts/parSMART.h"
#include "toolkit_lock.h"

namespace py = pybind11;

namespace qvpy {

namespace {

struct PySmarts {
  std::unique_ptr<QvSmartsPattern> pattern;
};

// The column of the caret under the pattern in the parser's "SMARTS Error:"
// report (the report holds the record, then a line of blanks ending in "^");
// -1 when the report is not there.
int ErrorPosition(const std::string& log) {
  const std::size_t head = log.find("SMARTS Error:\n");
  if (head == std::string::npos) return -1;
  const std::size_t record = head + 14;
  const std::size_t caretLine = log.find('\n', record);
  if (caretLine == std::string::npos) return -1;
  const std::size_t caret = log.find('^', caretLine + 1);
  if (caret == std::string::npos) return -1;
  return static_cast<int>(caret - caretLine - 1);
}

PySmarts Parse(const std::string& text) {
  auto pattern = std::make_unique<QvSmartsPattern>();
  std::string log;
  {
    // The syntax report becomes the exception's message instead of a log record.
    ToolkitSession session(true);
    pattern->Init(text);
    log = session.Text();
  }
  if (pattern->IsValid()) {
    ForwardLog(log);
    return PySmarts{std::move(pattern)};
  }
  const int pos = ErrorPosition(log);
  if (pos < 0) throw py::value_error("empty SMARTS pattern");
  throw py::value_error("SMARTS syntax error at position " + std::to_string(pos) + ":\n" + text +
                        "\n" + std::string(static_cast<std::size_t>(pos), ' ') + "^");
}

}  // namespace

void BindSmarts(py::module_& m) {
  py::class_<PySmarts>(m, "Smarts", "A SMARTS pattern.")
      .def(py::init(&Parse), py::arg("text"),
           "Parses the pattern; ValueError with the position of a syntax error.")
      .def(
          "matches",
          [](PySmarts& s, const PyMol& mol, bool unique) {
            const std::vector<std::vector<int>> maps = Locked(
                [&] {
                  EnsureBonds(*mol.mol);
                  s.pattern->Match(*mol.mol);
                  return unique ? s.pattern->GetUMapList() : s.pattern->GetMapList();
                },
                true);
            py::list out;
            for (const std::vector<int>& map : maps) {
              py::tuple atoms(map.size());
              // Toolkit atom indices count from 1, Python's from 0.
              for (std::size_t i = 0; i < map.size(); ++i) atoms[i] = py::int_(map[i] - 1);
              out.append(atoms);
            }
            return out;
          },
          py::arg("mol"), py::arg("unique") = true,
          "Every match as a tuple of atom indices (pattern atom order); unique keeps one match per "
          "atom set.")
      .def_property_readonly("text", [](const PySmarts& s) { return s.pattern->GetSMARTS(); })
      .def_property_readonly("num_atoms", [](const PySmarts& s) { return s.pattern->NumAtoms(); })
      .def("__repr__",
           [](const PySmarts& s) { return "<quorvix.Smarts '" + s.pattern->GetSMARTS() + "'>"; });
}

}  // namespace qvpy
