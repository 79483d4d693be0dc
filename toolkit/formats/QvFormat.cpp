// Format base class and the extension registry. This source is also built on
// its own as the object module QvFormat.o, so it uses nothing but the error
// log and the standard library.
#include "formats/QvFormat.h"

#include <strings.h>

#include <cstdlib>
#include <istream>
#include <new>
#include <streambuf>

#include "core/QvError.h"

namespace {
[[noreturn]] void UnsupportedFormat(const char* function) {
  gErrorLog.Throw(function, "Unsupported file format.", qvFatal);
  std::exit(1);
}
}  // namespace

QvFormat::~QvFormat() = default;

bool QvFormat::ReadHetatmLig(QvMol&, std::istream&) {
  return false;
}

const char* QvFormat::Description() {
  return "The base format\n";
}

void QvFormat::SetOption(const std::string& key, const std::string& value) {
  stringOptions_[key] = value;
}

std::string QvFormat::GetOption(const std::string& key) const {
  auto it = stringOptions_.find(key);
  return it == stringOptions_.end() ? std::string() : it->second;
}

bool CharPtrLess::operator()(const char* a, const char* b) const {
  return strcasecmp(a, b) < 0;
}

QvFormatMap& FormatsMap() {
  // Heap-allocated on first use and deliberately never freed: format
  // instances in other modules may register (and be looked up) before or
  // after this module's own statics exist.
  static QvFormatMap* map = new (std::nothrow) QvFormatMap;
  AssertMemAlloc(map);
  return *map;
}

std::size_t RegisterFormat(const std::string& extension, QvFormat* format) {
  QvFormatMap& map = FormatsMap();
  map[extension] = format;
  return map.size();
}

QvFormat* GetFormat(const std::string& extension) {
  QvFormatMap& map = FormatsMap();
  auto it = map.find(extension);
  if (it == map.end() || it->second == nullptr) UnsupportedFormat("GetFormat");
  return it->second;
}

QvFormat* FormatFromExt(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) UnsupportedFormat("FormatFromExt");
  return GetFormat(fileName.substr(dot + 1));
}

bool ReadBufferedLine(std::istream& in, std::string& line, std::size_t bufferSize) {
  using traits = std::char_traits<char>;
  line.clear();
  std::istream::sentry sentry(in, true);  // no white-space skipping
  if (!sentry) return false;

  // One place in the buffer is kept for the terminator.
  const std::size_t maxChars = bufferSize > 0 ? bufferSize - 1 : 0;
  std::streambuf* buf = in.rdbuf();
  std::ios::iostate state = std::ios::goodbit;
  bool gotAny = false;
  for (;;) {
    const int c = buf->sgetc();
    if (traits::eq_int_type(c, traits::eof())) {
      state |= std::ios::eofbit;
      if (!gotAny) state |= std::ios::failbit;
      break;
    }
    const char ch = traits::to_char_type(c);
    if (ch == '\n') {
      buf->sbumpc();
      break;
    }
    if (ch == '\r') {
      // "\r\n" (or "\r" at the end of the stream) ends the line like "\n";
      // any other "\r" is part of the line.
      buf->sbumpc();
      gotAny = true;
      const int next = buf->sgetc();
      if (traits::eq_int_type(next, traits::eof())) break;
      if (traits::to_char_type(next) == '\n') {
        buf->sbumpc();
        break;
      }
      if (line.size() >= maxChars) {
        state |= std::ios::failbit;
        break;
      }
      line += '\r';
      continue;
    }
    if (line.size() >= maxChars) {
      state |= std::ios::failbit;  // the line does not fit the buffer
      break;
    }
    buf->sbumpc();
    line += ch;
    gotAny = true;
  }
  if (state != std::ios::goodbit) in.setstate(state);
  return !(state & std::ios::failbit);
}
