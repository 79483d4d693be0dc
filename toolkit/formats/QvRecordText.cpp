// Text helpers shared by the line-oriented formats.
#include "formats/QvRecordText.h"

#include <cctype>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <istream>
#include <new>
#include <string>

#include "core/QvBase.h"
#include "core/QvError.h"

bool ReadTextLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Offsets are 0-based, so PDB column 13 is offset 12. A field cut off by the line end comes back
// shorter: offset 10 and width 4 on a 12-character line give 2 characters. The offset check keeps
// substr from throwing when the offset is past the end.
std::string_view Column(std::string_view line, std::size_t offset, std::size_t width) {
  if (offset >= line.size()) return std::string_view();
  return line.substr(offset, width);
}

namespace {
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The text after leading blanks and a '+' sign (from_chars takes only '-').
std::string_view NumberStart(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  // A '+' is skipped only when some character other than '-' follows it, so "+-5" keeps its '+'
  // and reads as no number.
  if (i < text.size() && text[i] == '+' && i + 1 < text.size() && text[i + 1] != '-') ++i;
  return text.substr(i);
}

template <class T>
T Convert(std::string_view text, bool* ok) {
  const std::string_view s = NumberStart(text);
  T value = 0;
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
  // Both failures count as no number and give 0: a value that does not fit T sets an error code,
  // and a parse that consumes nothing leaves ptr at the start. Trailing text, as in "12ab", is
  // ignored.
  const bool good = result.ec == std::errc() && result.ptr != s.data();
  if (ok) *ok = good;
  return good ? value : T(0);
}
}  // namespace

int TextToInt(std::string_view text, bool* ok) {
  return Convert<int>(text, ok);
}

double TextToDouble(std::string_view text, bool* ok) {
  return Convert<double>(text, ok);
}

bool IsBlankText(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

void AttachText(QvBase& object, const std::string& attribute, const std::string& text) {
  auto* record = new (std::nothrow) QvPairData(attribute, text);
  AssertMemAlloc(record);
  object.SetData(record);
}

void AttachInt(QvBase& object, const std::string& attribute, int value) {
  auto* record = new (std::nothrow) QvPairInteger(attribute, value);
  AssertMemAlloc(record);
  object.SetData(record);
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  // A run of blanks of any length is one separator, so leading, trailing or doubled blanks give no
  // empty fields. The views point into `line` and stay valid only while its text lives.
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

std::string FormatText(const char* format, ...) {
  char small[256];
  va_list args;
  va_start(args, format);
  // Most results fit the 256-byte stack buffer. vsnprintf returns the full length needed, so a
  // longer result is formatted again into a string of that size, with the argument list restarted
  // because the first pass used it up.
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) return std::string();
  if (static_cast<std::size_t>(n) < sizeof small)
    return std::string(small, static_cast<std::size_t>(n));
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(&text[0], text.size(), format, args);
  va_end(args);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

long long StreamBytesLeft(std::istream& in) {
  if (!in.good()) return -1;
  const std::streampos here = in.tellg();
  if (here == std::streampos(-1)) return -1;
  in.seekg(0, std::ios::end);
  const std::streampos end = in.tellg();
  // Seeking to the end may set the fail state; clear() resets it so the seek back to `here` can
  // work. A stream that still fails gives -1.
  in.clear();
  in.seekg(here);
  if (end == std::streampos(-1) || !in.good()) return -1;
  return static_cast<long long>(end - here);
}

int PresizeFor(long long declared) {
  // Zero or negative counts pre-size nothing; a count of 70000 gives 65536.
  if (declared <= 0) return 0;
  return declared < QV_MAX_PRESIZE ? static_cast<int>(declared) : QV_MAX_PRESIZE;
}
