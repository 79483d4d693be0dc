// Reference bond lengths for element pairs, from bondlength.txt or BONDLENGTH.
#include <algorithm>
#include <cstdio>

#include "data/QvData.h"
#include "data/QvDefaultTexts.h"

QvRefBondLengthTable::QvRefBondLengthTable()
    : QvGlobalData("bondlength.txt", BONDLENGTH) {}

// "Z1 Z2 length"; whatever follows the length (such as "# C-C") is ignored.
void QvRefBondLengthTable::ParseLine(const char* line) {
  if (IsSkippedLine(line)) return;
  int z1 = 0;
  int z2 = 0;
  double length = 0.0;
  if (std::sscanf(line, "%d %d %lf", &z1, &z2, &length) != 3) return;
  _table.push_back(std::make_unique<QvRefBondLength>(z1, z2, length));
}

// Rows hold the smaller atomic number first.
double QvRefBondLengthTable::GetRefBondLength(int z1, int z2) {
  if (!_init) Init();
  if (z1 > z2) std::swap(z1, z2);
  for (const auto& r : _table) {
    if (r->atomicNum1 == z1 && r->atomicNum2 == z2) return r->length;
  }
  return 0.0;
}

int QvRefBondLengthTable::GetSize() {
  if (!_init) Init();
  return static_cast<int>(_table.size());
}
