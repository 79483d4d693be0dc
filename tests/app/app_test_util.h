// Helpers for the tarnu tests: a scratch working directory, small files and
// molecules built in memory.
#ifndef TARNU_TESTS_APP_TEST_UTIL_H
#define TARNU_TESTS_APP_TEST_UTIL_H

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "core/QvResidue.h"

namespace tarnutest {

// Makes a fresh directory, works in it for the object's lifetime, then
// returns to the previous working directory and removes it.
class ScopedWorkDir {
 public:
  ScopedWorkDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnu-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) std::abort();
    dir_ = buf.data();
    std::filesystem::current_path(dir_);
  }
  ~ScopedWorkDir() {
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ScopedWorkDir(const ScopedWorkDir&) = delete;
  ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

inline void WriteFile(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
}

inline std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline bool FileExists(const std::string& name) { return std::filesystem::exists(name); }

// Appends an atom with element, position and name; into `residue` when given.
inline QvAtom* AddAtom(QvMol& mol, int atomicNum, double x, double y, double z,
                       const std::string& name = "", QvResidue* residue = nullptr) {
  QvAtom* atom = mol.NewAtom();
  atom->SetAtomicNum(atomicNum);
  atom->SetXYZ(x, y, z);
  atom->SetName(name);
  if (residue) residue->AddAtom(atom);
  return atom;
}

// A residue of the given name in mol.
inline QvResidue* AddResidue(QvMol& mol, const std::string& name) {
  QvResidue* r = mol.NewResidue();
  r->SetResName(name);
  return r;
}

// A ligand atom with a preset internal type; call MarkTyped afterwards so
// that no type perception runs.
inline QvAtom* AddTypedAtom(QvMol& mol, int atomicNum, double x, double y, double z,
                            const std::string& type) {
  QvAtom* atom = AddAtom(mol, atomicNum, x, y, z);
  atom->SetType(type);
  return atom;
}

inline void MarkTyped(QvMol& mol) { mol.SetFlag(QV_MOL_INTERNAL_TYPES); }

}  // namespace tarnutest

#endif
