// Atom-type and bond-type translation tables: rows of type names, one column
// per naming scheme, searched from a chosen source column to a target column.
#include <cstdio>
#include <iostream>

#include "core/QvUtil.h"
#include "data/QvData.h"
#include "data/QvDefaultTexts.h"

namespace {
const char kTokenDelims[] = " \t\r\n";
}

QvTypeTable::QvTypeTable(const std::string& fileName, const char* defaultText)
    : QvGlobalData(fileName, defaultText) {}

QvAtomTypeTable::QvAtomTypeTable() : QvTypeTable("atomtypes.txt", ATOMTYPES) {}

QvBondTypeTable::QvBondTypeTable() : QvTypeTable("bondtypes.txt", BONDTYPES) {}

// First data line: the number of columns; second: the column names; then
// rows, kept only when they have exactly that many cells.
void QvTypeTable::ParseLine(const char* line) {
  if (IsSkippedLine(line)) return;
  ++_linecount;
  if (_linecount == 1) {
    std::sscanf(line, "%d", &_ncols);
    return;
  }
  std::vector<std::string> tokens;
  Tokenize(tokens, line, kTokenDelims);
  if (_linecount == 2) {
    _colnames = std::move(tokens);
    return;
  }
  if (static_cast<int>(tokens.size()) == _ncols) _table.push_back(std::move(tokens));
}

bool QvTypeTable::SelectColumn(const char* columnName, int& column) {
  if (!_init) Init();
  if (!columnName) return false;
  for (size_t i = 0; i < _colnames.size(); ++i) {
    if (EqualNoCase(columnName, _colnames[i])) {
      column = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

bool QvTypeTable::SetFromType(const char* columnName) { return SelectColumn(columnName, _from); }

bool QvTypeTable::SetToType(const char* columnName) { return SelectColumn(columnName, _to); }

bool QvTypeTable::Translate(const std::string& from, std::string& to) {
  if (!_init) Init();
  if (from.empty()) return false;
  to.clear();
  const int ncolnames = static_cast<int>(_colnames.size());
  if (_from < 0 || _from >= ncolnames || _to < 0 || _to >= ncolnames) return false;
  for (const auto& row : _table) {
    // A names line longer than the rows must not send the index past a row.
    if (_from >= static_cast<int>(row.size()) || _to >= static_cast<int>(row.size())) continue;
    if (EqualNoCase(from, row[_from])) {
      to = row[_to];
      return true;
    }
  }
  return false;
}

std::string QvTypeTable::ColumnName(int column) {
  if (!_init) Init();
  if (column >= 0 && column < static_cast<int>(_colnames.size())) return _colnames[column];
  return _colnames.empty() ? std::string() : _colnames[0];
}

std::string QvTypeTable::GetFromType() { return ColumnName(_from); }

std::string QvTypeTable::GetToType() { return ColumnName(_to); }

int QvTypeTable::GetNumRows() {
  if (!_init) Init();
  return static_cast<int>(_table.size());
}

int QvTypeTable::GetNumColumns() {
  if (!_init) Init();
  return _ncols;
}

void QvTypeTable::ShowRows() {
  if (!_init) Init();
  for (const auto& row : _table) {
    for (const auto& cell : row) std::cout << cell << ' ';
    std::cout << '\n';
  }
}
