// The C++ reading loop over a file's molecules, for the Python tests and the
// reading benchmark: prints one line per molecule ("name<TAB>atoms<TAB>bonds")
// and, with --time, only the count and the seconds spent reading.
// Usage: qv_read_counts [--time] file [format]
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "core/QvMol.h"
#include "formats/QvFormat.h"

int main(int argc, char* argv[]) {
  int arg = 1;
  const bool timed = argc > 1 && std::string(argv[1]) == "--time";
  if (timed) ++arg;
  if (argc - arg < 1) {
    std::cerr << "usage: qv_read_counts [--time] file [format]\n";
    return 2;
  }
  const std::string path = argv[arg];
  QvFormat* format = argc - arg > 1 ? GetFormat(argv[arg + 1]) : FormatFromExt(path);
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in) {
    std::cerr << "cannot open " << path << "\n";
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  long count = 0;
  // Read until the reader reports no molecule or nothing is left.
  while (in.peek() != std::char_traits<char>::eof()) {
    QvMol mol;
    if (!format->ReadMolecule(mol, in)) break;
    ++count;
    if (!timed)
      std::cout << mol.GetName() << '\t' << mol.GetNumAtom() << '\t' << mol.GetNumBond() << '\n';
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (timed) std::cout << count << '\t' << seconds << '\n';
  return 0;
}
