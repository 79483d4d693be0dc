// Reading and writing through the format registry: quorvix.read,
// read_string, write, formats() and Molecule.to_string.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bindings.h"
#include "core/QvMol.h"
#include "formats/QvFormat.h"
#include "toolkit_lock.h"

namespace py = pybind11;
namespace fs = std::filesystem;

namespace qvpy {

namespace {

// Joins the names that have a format with ", ", in the map's iteration order; entries whose format
// pointer is null are skipped, so they are never offered as choices. Two entries "pdb" and "xyz"
// give "pdb, xyz".
std::string RegisteredNames() {
  std::string names;
  for (const auto& entry : FormatsMap()) {
    if (!entry.second) continue;
    if (!names.empty()) names += ", ";
    names += entry.first;
  }
  return names;
}

// The molecules of one stream, read one at a time by the format's reader
// until it reports no further molecule or the stream holds nothing more.
class MolReader {
 public:
  MolReader(std::unique_ptr<std::istream> in, QvFormat& format)
      : in_(std::move(in)), format_(&format) {}

  // The next molecule, or null at the end. Reads without the GIL; the
  // stream is used and dropped under the toolkit lock only, so two threads
  // may share one reader.
  MolPtr Next() {
    // A new molecule is made on every call, including the last one that returns null; nothing else
    // holds that one, so it is freed when the call returns.
    MolPtr mol = NewMol();
    const bool read = Locked(
        [&] {
          // After the stream has been dropped, every later call returns null at once, so calling
          // __next__ past the end keeps raising StopIteration and never touches a closed stream.
          if (!in_) return false;
          // Nothing left to read ends the file quietly, where the reader
          // itself would warn that it found no molecule.
          if (in_->peek() == std::char_traits<char>::eof() || !format_->ReadMolecule(*mol, *in_)) {
            // Dropping the stream closes the file at the first end or reader failure, not when the
            // Python iterator is collected. A reader failure on a later molecule therefore ends
            // the iteration without an error, and the molecules already returned remain valid.
            in_.reset();
            return false;
          }
          return true;
        },
        true);
    return read ? mol : nullptr;
  }

 private:
  std::unique_ptr<std::istream> in_;
  QvFormat* format_;
};

// Null from the reader becomes StopIteration, which is how Python's for loop sees the end.
PyMol NextOrStop(MolReader& reader) {
  MolPtr mol = reader.Next();
  if (!mol) throw py::stop_iteration();
  return PyMol{mol};
}

// The file is opened before its format is chosen, so a missing file raises OSError even when its
// extension is not registered.
std::unique_ptr<MolReader> OpenReader(const fs::path& path,
                                      const std::optional<std::string>& format) {
  auto in = std::make_unique<std::ifstream>();
  OpenInput(*in, path);
  QvFormat& fmt = FormatFor(path, format);
  return std::make_unique<MolReader>(std::move(in), fmt);
}

// The format is checked before anything is read. Empty text gives an empty list, because the first
// peek already meets the end.
std::vector<PyMol> ReadString(const std::string& text, const std::string& format) {
  QvFormat& fmt = FormatNamed(format);
  MolReader reader(std::make_unique<std::istringstream>(text), fmt);
  std::vector<PyMol> mols;
  while (MolPtr mol = reader.Next()) mols.push_back(PyMol{mol});
  return mols;
}

// Writes the molecules one after the other; ValueError naming the first one
// the writer refused (its warning goes to the log as well).
void WriteAll(std::ostream& out, QvFormat& format, const std::vector<PyMol>& mols) {
  // Each molecule is written under a separate lock call, so the ones written before a refusal stay
  // in the stream; for write() the file then holds partial output when ValueError is raised.
  for (std::size_t i = 0; i < mols.size(); ++i) {
    const bool ok = Locked([&] { return format.WriteMolecule(*mols[i].mol, out); }, true);
    if (!ok)
      throw py::value_error("the writer refused molecule " + std::to_string(i) + " ('" +
                            Locked([&] { return mols[i].mol->GetName(); }) + "')");
  }
}

// One molecule or an iterable of molecules.
std::vector<PyMol> MoleculeList(const py::object& mols) {
  // A single Molecule becomes a one-item list; anything else must be iterable. A non-molecule item
  // raises TypeError naming its type.
  if (py::isinstance<PyMol>(mols)) return {mols.cast<PyMol>()};
  std::vector<PyMol> out;
  for (const py::handle item : py::iter(mols)) {
    if (!py::isinstance<PyMol>(item))
      throw py::type_error("write takes molecules; got " +
                           std::string(py::str(py::type::of(item))));
    out.push_back(item.cast<PyMol>());
  }
  return out;
}

}  // namespace

// errno is set first because PyErr_SetFromErrnoWithFilename reads it and chooses the OSError
// subclass from it (ENOENT gives FileNotFoundError). error_already_set then carries that pending
// Python error through the C++ stack to pybind11.
[[noreturn]] void RaiseOSError(int code, const fs::path& path) {
  errno = code;
  PyErr_SetFromErrnoWithFilename(PyExc_OSError, path.string().c_str());
  throw py::error_already_set();
}

// Entries with a null format count as unregistered.
QvFormat& FormatNamed(const std::string& name) {
  const QvFormatMap& map = FormatsMap();
  const auto it = map.find(name);
  if (it == map.end() || !it->second)
    throw py::value_error("unsupported format '" + name + "' (registered: " + RegisteredNames() +
                          ")");
  return *it->second;
}

QvFormat& FormatFor(const fs::path& path, const std::optional<std::string>& format) {
  if (format) return FormatNamed(*format);
  // extension() keeps the dot and only the last suffix: "a.pdb" gives ".pdb" and then "pdb", while
  // "a.pdb.gz" gives "gz". "file" gives "" and "file." gives ".", and both are shorter than 2, so
  // they raise ValueError.
  const std::string ext = path.extension().string();
  if (ext.size() < 2)
    throw py::value_error("cannot tell the format of '" + path.string() +
                          "' without an extension: give format=");
  return FormatNamed(ext.substr(1));
}

void OpenInput(std::ifstream& in, const fs::path& path) {
  std::error_code ec;
  // The error_code form does not throw. If the check itself fails, for example because the path is
  // missing, it returns false and the open below reports the reason.
  if (fs::is_directory(path, ec)) RaiseOSError(EISDIR, path);
  // errno is cleared so a stale value from an earlier call is never reported. If open fails
  // without setting errno, ENOENT is used here and EACCES for output.
  errno = 0;
  in.open(path, std::ios::in | std::ios::binary);
  if (!in.is_open()) RaiseOSError(errno != 0 ? errno : ENOENT, path);
}

void OpenOutput(std::ofstream& out, const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) RaiseOSError(EISDIR, path);
  errno = 0;
  out.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out.is_open()) RaiseOSError(errno != 0 ? errno : EACCES, path);
}

// The result of ReadMolecule is ignored, so a file with no molecule gives an empty molecule and a
// failed read gives whatever was filled in.
MolPtr ReadFirstMolecule(const fs::path& path) {
  std::ifstream in;
  OpenInput(in, path);
  QvFormat& format = FormatFor(path, std::nullopt);
  MolPtr mol = NewMol();
  Locked([&] { format.ReadMolecule(*mol, in); }, true);
  return mol;
}

void BindIo(py::module_& m) {
  // __iter__ returns the reader itself, so one Reader can be iterated only once.
  py::class_<MolReader>(m, "Reader", "Iterator over the molecules of a file.")
      .def("__iter__", [](py::object self) { return self; })
      .def("__next__", &NextOrStop);

  m.def(
      "formats",
      [] {
        std::vector<std::string> names;
        for (const auto& entry : FormatsMap())
          if (entry.second) names.push_back(entry.first);
        return names;
      },
      "The registered format names (file extensions).");

  m.def("read", &OpenReader, py::arg("path"), py::arg("format") = py::none(),
        "Iterates over the molecules of a file; the format comes from the extension unless given.");
  m.def("read_string", &ReadString, py::arg("text"), py::arg("format"),
        "The molecules of a text in the given format, as a list.");
  m.def(
      "write",
      [](const py::object& mols, const fs::path& path, const std::optional<std::string>& format) {
        // The molecules are collected and the format is resolved before OpenOutput truncates the
        // file, so a bad item or an unknown format leaves an existing file unchanged.
        const std::vector<PyMol> list = MoleculeList(mols);
        QvFormat& fmt = FormatFor(path, format);
        std::ofstream out;
        OpenOutput(out, path);
        WriteAll(out, fmt, list);
        // Close flushes the buffered output. A failure at that point shows only in fail() and is
        // reported as EIO.
        out.close();
        if (out.fail()) RaiseOSError(EIO, path);
      },
      py::arg("mols"), py::arg("path"), py::arg("format") = py::none(),
      "Writes one molecule or an iterable of molecules to a file.");

  // to_string is attached to the Molecule class that already exists, so BindMolecule must have run
  // before BindIo.
  py::object molecule = m.attr("Molecule");
  molecule.attr("to_string") = py::cpp_function(
      [](const PyMol& mol, const std::string& format) {
        QvFormat& fmt = FormatNamed(format);
        std::ostringstream out;
        // A refusal here raises ValueError naming molecule 0.
        WriteAll(out, fmt, {mol});
        return out.str();
      },
      py::is_method(molecule), py::arg("format"), "The molecule written in the given format.");
}

}  // namespace qvpy
