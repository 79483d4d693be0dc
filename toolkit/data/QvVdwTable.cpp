// Force-field van der Waals radius and well depth per internal atom type,
// from ffvdw.txt or FFVDW.
#include <cstdio>

#include "data/QvData.h"
#include "data/QvDefaultTexts.h"

QvFFVDWTable::QvFFVDWTable()
    : QvGlobalData("ffvdw.txt", FFVDW) {}

// "type sybyl-type radius epsilon"; a later line for a type replaces the
// earlier one.
void QvFFVDWTable::ParseLine(const char* line) {
  if (IsSkippedLine(line)) return;
  char type[LINE_BUFFER_SIZE] = {0};
  double radius = 0.0;
  double epsilon = 0.0;
  if (std::sscanf(line, "%1023s %*s %lf %lf", type, &radius, &epsilon) != 3) return;
  _table[type] = std::make_unique<QvFFVDW>(radius, epsilon);
}

const QvFFVDWTable::QvFFVDW* QvFFVDWTable::Find(const std::string& type) {
  if (!_init) Init();
  auto it = _table.find(type);
  return it == _table.end() ? nullptr : it->second.get();
}

double QvFFVDWTable::GetVDWRadius(const std::string& type) {
  const QvFFVDW* v = Find(type);
  return v ? v->radius : DEFAULT_RADIUS;
}

double QvFFVDWTable::GetVDWEpsilon(const std::string& type) {
  const QvFFVDW* v = Find(type);
  return v ? v->epsilon : DEFAULT_EPSILON;
}

int QvFFVDWTable::GetSize() {
  if (!_init) Init();
  return static_cast<int>(_table.size());
}
