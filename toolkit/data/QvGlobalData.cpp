// Lazy loading shared by every reference table, and the seven global tables.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

#include "core/QvError.h"
#include "data/QvData.h"

QvGlobalData::QvGlobalData(bool initialised, std::string envVar, std::string dataRoot,
                           std::string subDir, std::string fileName, const char* defaultText)
    : _init(initialised),
      _envvar(std::move(envVar)),
      _dir(std::move(dataRoot)),
      _subdir(std::move(subDir)),
      _filename(std::move(fileName)),
      _dataptr(defaultText) {}

bool QvGlobalData::IsCommentLine(const char* line) { return line && line[0] == '#'; }

bool QvGlobalData::IsBlankLine(const char* line) {
  if (!line) return true;
  return line[std::strspn(line, " \t\r\n")] == '\0';
}

bool QvGlobalData::EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string QvGlobalData::DataFilePath() const {
  return _dir + FILE_SEP_CHAR + _subdir + FILE_SEP_CHAR + _filename;
}

bool QvGlobalData::Init() {
  if (_init) return true;
  // Set first, so a lookup made while parsing does not start a second load.
  _init = true;

  // A set variable names the root, even when its value is empty (the path
  // then starts at "/data/").
  const char* root = std::getenv(_envvar.c_str());
  if (root) _dir = root;

  if (ReadFile(DataFilePath())) return true;
  if (_dataptr) {
    ReadDefaultText();
    return true;
  }
  gErrorLog.Throw("Init", "Unable to open data file '" + _filename + "'", qvFatal);
  std::exit(1);
}

// Feeds the file's lines; a line that does not fit the buffer ends the
// reading there. False only when the file cannot be opened.
bool QvGlobalData::ReadFile(const std::string& path) {
  std::ifstream in(path.c_str(), std::ios::in | std::ios::binary);
  if (!in.is_open()) return false;
  char buffer[LINE_BUFFER_SIZE];
  while (in.getline(buffer, sizeof buffer)) ParseLine(buffer);
  return true;
}

// Feeds every newline-terminated line of the default text; text after the
// last newline is not a line.
void QvGlobalData::ReadDefaultText() {
  const char* start = _dataptr;
  for (const char* p = _dataptr; *p != '\0'; ++p) {
    if (*p != '\n') continue;
    const std::string line(start, p);
    ParseLine(line.c_str());
    start = p + 1;
  }
}

// Constructed in this order at program start, destroyed in reverse at exit.
QvElementalTable gElementalTable;
QvRefBondLengthTable gRBLTable;
QvAtomTypeTable gAtomTypeTable;
QvBondTypeTable gBondTypeTable;
QvFFVDWTable gFFVDWTable;
QvIntTyper gIntTyper;
QvResidueData gResidueData;
