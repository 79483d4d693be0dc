// The parts of the module, one per source file, and the checks they share.
#ifndef QV_PYTHON_BINDINGS_H
#define QV_PYTHON_BINDINGS_H

#include <pybind11/pybind11.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "handles.h"

class QvFormat;

namespace qvpy {

void BindMolecule(pybind11::module_& m);  // molecule.cpp
void BindIo(pybind11::module_& m);        // io.cpp
void BindSmarts(pybind11::module_& m);    // smarts.cpp
void BindPredict(pybind11::module_& m);   // predict.cpp

// The registered format for an extension or format name (without regard to
// case); ValueError naming the registered ones when there is none. Asked
// before the toolkit, whose own lookup ends the process.
QvFormat& FormatNamed(const std::string& name);
// The format given, else the one of the path's extension (ValueError when the
// name has no extension).
QvFormat& FormatFor(const std::filesystem::path& path, const std::optional<std::string>& format);

// Opens a file for reading (writing); OSError with the system's reason
// (FileNotFoundError, IsADirectoryError, PermissionError, ...) otherwise.
void OpenInput(std::ifstream& in, const std::filesystem::path& path);
void OpenOutput(std::ofstream& out, const std::filesystem::path& path);

// Raises the OSError subclass of errno code `code` for path.
[[noreturn]] void RaiseOSError(int code, const std::filesystem::path& path);

// One reading of the file's first molecule as the program tarnu does it: the
// reader's result is not looked at, so a molecule read in part is kept.
MolPtr ReadFirstMolecule(const std::filesystem::path& path);

}  // namespace qvpy

#endif
