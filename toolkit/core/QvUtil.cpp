// String, conversion, time and path helpers.
#include "core/QvUtil.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
// The '\0' test keeps strchr from matching the set's own terminator; a null set holds no
// character, so trimming with it removes nothing.
bool InSet(char c, const char* set) { return set && c != '\0' && std::strchr(set, c) != nullptr; }

// Runs a string operation on a copy of a character array and writes it back;
// every operation here only shortens or keeps the length.
template <typename Op>
void OnCopy(char* s, Op op) {
  if (!s) return;
  std::string copy(s);
  op(copy);
  // The write-back copies size()+1 bytes, the terminator included, with no bound of its own, so it
  // relies on op never lengthening the text.
  std::memcpy(s, copy.c_str(), copy.size() + 1);
}
}  // namespace

void LTrim(std::string& s, const char* set) {
  std::size_t i = 0;
  while (i < s.size() && InSet(s[i], set)) ++i;
  s.erase(0, i);
}

void RTrim(std::string& s, const char* set) {
  std::size_t n = s.size();
  while (n > 0 && InSet(s[n - 1], set)) --n;
  s.erase(n);
}

void Trim(std::string& s, const char* set) {
  // Each end is trimmed on its own, so the order does not change the result; a string made only of
  // set characters ends up empty.
  RTrim(s, set);
  LTrim(s, set);
}

void Trim(char* s, const char* set) { OnCopy(s, [set](std::string& c) { Trim(c, set); }); }
void LTrim(char* s, const char* set) { OnCopy(s, [set](std::string& c) { LTrim(c, set); }); }
void RTrim(char* s, const char* set) { OnCopy(s, [set](std::string& c) { RTrim(c, set); }); }

void ToUpper(std::string& s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
void ToLower(std::string& s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
void ToUpper(char* s) { OnCopy(s, [](std::string& c) { ToUpper(c); }); }
void ToLower(char* s) { OnCopy(s, [](std::string& c) { ToLower(c); }); }

void InvertCase(std::string& s, unsigned start) {
  // A start at or beyond the end leaves s unchanged; characters that are neither upper nor lower
  // case, such as digits, are kept.
  for (std::size_t i = start; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isupper(c)) {
      s[i] = static_cast<char>(std::tolower(c));
    } else if (std::islower(c)) {
      s[i] = static_cast<char>(std::toupper(c));
    }
  }
}
void InvertCase(char* s) { OnCopy(s, [](std::string& c) { InvertCase(c, 0); }); }

int Tokenize(std::vector<std::string>& out, const std::string& s, const char* delims, int limit) {
  out.clear();
  const std::string set = delims ? delims : "";
  // Runs of delimiters are skipped, so doubled delimiters never make empty tokens. With delims " "
  // and limit 2, "a b  c d" gives "a", "b", then everything after the single space that ended "b",
  // namely " c d", so 3 is returned.
  std::size_t p = 0;
  int count = 0;
  while (true) {
    std::size_t start = s.find_first_not_of(set, p);
    if (start == std::string::npos) break;
    std::size_t end = s.find_first_of(set, start);
    if (end == std::string::npos) {
      out.push_back(s.substr(start));  // last token runs to the end
      break;
    }
    out.push_back(s.substr(start, end - start));
    // The count is 1 on the first test, so a limit of 0 or below never matches; when the delimiter
    // that ended the token is the last character, the extra token is empty.
    if (++count == limit) {
      out.push_back(end + 1 < s.size() ? s.substr(end + 1) : std::string());
      break;
    }
    p = end + 1;
  }
  return static_cast<int>(out.size());
}

char* GetTime() {
  std::time_t now = std::time(nullptr);
  // asctime fills a buffer owned by the C library, so the returned pointer's text changes with the
  // next asctime call.
  char* text = std::asctime(std::localtime(&now));
  std::size_t n = std::strlen(text);
  if (n > 0 && text[n - 1] == '\n') text[n - 1] = '\0';
  return text;
}

char* GetTimeDate(char* buf) {
  std::time_t now = std::time(nullptr);
  const std::tm* t = std::localtime(&now);
  // tm_year counts from 1900; taking 100 off for later years and then the % 100 in two leaves the
  // two-digit year.
  int year = t->tm_year >= 100 ? t->tm_year - 100 : t->tm_year;
  auto two = [](int v) { return static_cast<unsigned>(v) % 100u; };
  // Five two-digit fields make 10 characters, and 11 leaves room for the terminator.
  std::snprintf(buf, 11, "%02u%02u%02u%02u%02u", two(t->tm_mon + 1), two(t->tm_mday), two(year),
                two(t->tm_hour), two(t->tm_min));
  return buf;
}

namespace {
// Stream conversion of a text; a null text converts to 0.
template <typename Number>
Number Convert(const char* text) {
  Number v = 0;
  // Reading stops at the first character that does not fit the type, so toINT("3.7") gives 3, and
  // "abc" leaves the 0.
  if (text) TypeTrans(std::string(text), v);
  return v;
}
}  // namespace

double toDBL(const char* s) { return Convert<double>(s); }
double toDBL(const std::string& s) { return Convert<double>(s.c_str()); }
// The one-character forms convert a digit: '7' gives 7, a letter gives 0.
double toDBL(char c) { return Convert<double>(std::string(1, c).c_str()); }
int toINT(const char* s) { return Convert<int>(s); }
int toINT(const std::string& s) { return Convert<int>(s.c_str()); }
int toINT(char c) { return Convert<int>(std::string(1, c).c_str()); }

void FileParse(const std::string& path, std::vector<std::string>& parts) {
  parts.assign(4, std::string());
  std::size_t sep = path.find_last_of("/\\");
  std::string file;
  if (sep == std::string::npos) {
    parts[0] = "./";
    file = path;
  } else {
    parts[0] = path.substr(0, sep + 1);
    file = path.substr(sep + 1);
  }
  parts[1] = file;
  std::size_t dot = file.find_last_of('.');
  if (dot != std::string::npos) {
    parts[2] = file.substr(0, dot);
    parts[3] = file.substr(dot + 1);
  }
}

namespace {
std::string PathPart(const std::string& path, int i) {
  std::vector<std::string> parts;
  // The whole path is parsed again for each part asked for.
  FileParse(path, parts);
  return parts[i];
}
}  // namespace

std::string DirName(const std::string& path) { return PathPart(path, 0); }
std::string FileName(const std::string& path) { return PathPart(path, 1); }
std::string BaseName(const std::string& path) { return PathPart(path, 2); }
std::string ExtName(const std::string& path) { return PathPart(path, 3); }

int FindFilesInDir(std::vector<std::string>& out, const std::string& dir,
                   const std::string& pattern) {
  // The first component of `pattern` is matched in `dir` ("" is the working
  // directory); the rest, if any, one directory level further down.
  const std::size_t before = out.size();
  const std::size_t slash = pattern.find('/');
  const std::string head = pattern.substr(0, slash);
  const std::string rest = slash == std::string::npos ? std::string() : pattern.substr(slash + 1);
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return 0;
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // fnmatch with no flags lets * and ? match a leading dot, so hidden entries match "*"; only .
    // and .. are left out.
    if (fnmatch(head.c_str(), name.c_str(), 0) == 0) names.push_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end());  // directory order is not stable
  for (const std::string& name : names) {
    std::string path = name;
    if (!dir.empty()) path = (dir.back() == '/' ? dir : dir + "/") + name;
    if (slash == std::string::npos) {
      out.push_back(path);
      continue;
    }
    struct stat st;
    // Only directories are descended into, and the recursion appends to the same out.
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) FindFilesInDir(out, path, rest);
  }
  // Counted from the size on entry, so recursive appends are included and what out already held is
  // not.
  return static_cast<int>(out.size() - before);
}

int FindFiles(std::vector<std::string>& out, const std::string& pattern) {
  // Only * and ? count as wildcards, so a pattern without them is returned as it stands,
  // unchecked; an empty pattern also ends here, so pattern[0] below is never read on an empty
  // string.
  if (pattern.find_first_of("*?") == std::string::npos) {
    out.push_back(pattern);
    return 1;
  }
  // A leading / is searched from the root with the slash removed, since a component never contains
  // it.
  if (pattern[0] == '/') return FindFilesInDir(out, "/", pattern.substr(1));
  return FindFilesInDir(out, "", pattern);
}
