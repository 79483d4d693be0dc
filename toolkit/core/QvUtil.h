// String, number-conversion, time and path helpers shared by the readers,
// the table parsers and the program driver.
#ifndef QV_CORE_QVUTIL_H
#define QV_CORE_QVUTIL_H

#include <locale>
#include <sstream>
#include <string>
#include <vector>

// Trimming against a set of characters. The character-array forms work on a
// copy and write the result back into the array (which must be terminated).
void Trim(std::string& s, const char* set);
void Trim(char* s, const char* set);
void LTrim(std::string& s, const char* set);
void LTrim(char* s, const char* set);
void RTrim(std::string& s, const char* set);
void RTrim(char* s, const char* set);

void ToUpper(std::string& s);
void ToUpper(char* s);
void ToLower(std::string& s);
void ToLower(char* s);
void InvertCase(std::string& s, unsigned start);
void InvertCase(char* s);

// Splits s at runs of delims. When `limit` tokens have been taken, the rest of
// the text after the delimiter that ended the last one becomes one more token.
// A limit that is never reached (e.g. negative) splits the whole string.
int Tokenize(std::vector<std::string>& out, const std::string& s, const char* delims,
             int limit = -1);

// Local time in asctime layout without the trailing newline (C library buffer).
char* GetTime();
// "MMDDYYHHmm" into buf (at least 11 bytes); returns buf.
char* GetTimeDate(char* buf);

// Stream conversion: write `from` to a text stream, read `to` back. The value
// starts at its default (0), so text that is not a number converts to 0.
// The classic locale keeps results independent of the user's locale.
template <typename From, typename To>
void TypeTrans(const From& from, To& to) {
  std::stringstream ss;
  ss.imbue(std::locale::classic());
  ss << from;
  to = To();
  ss >> to;
}

double toDBL(const char* s);
double toDBL(const std::string& s);
double toDBL(char c);
int toINT(const char* s);
int toINT(const std::string& s);
int toINT(char c);

// Path parts: directory (with its separator, "./" when none), file name,
// base name and extension (both empty when the file name has no dot).
void FileParse(const std::string& path, std::vector<std::string>& parts);
std::string DirName(const std::string& path);
std::string FileName(const std::string& path);
std::string BaseName(const std::string& path);
std::string ExtName(const std::string& path);

// Appends the paths matching a shell pattern (the pattern itself when it has
// no wildcard); returns how many paths it appended.
int FindFiles(std::vector<std::string>& out, const std::string& pattern);
int FindFilesInDir(std::vector<std::string>& out, const std::string& dir,
                   const std::string& pattern);

#endif
