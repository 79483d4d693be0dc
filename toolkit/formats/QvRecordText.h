// Text helpers of the line-oriented readers and writers: whole-line reading,
// fixed columns that never reach past a line, white-space fields converted
// like the C scanning functions, printf-style formatting into a string, and
// the bound on how much a declared count may pre-size.
#ifndef QV_FORMATS_QVRECORDTEXT_H
#define QV_FORMATS_QVRECORDTEXT_H

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class QvBase;

// Reads one whole line of any length into `line`, without its "\n" or "\r\n".
// False at the end of the stream with nothing read.
bool ReadTextLine(std::istream& in, std::string& line);

// The `width` characters of `line` from 0-based `offset`, shortened at the
// end of the line (empty when the line is shorter than `offset`).
std::string_view Column(std::string_view line, std::size_t offset, std::size_t width);

// Number at the start of `text` after blanks, read like atoi and atof (an
// optional sign, then digits; anything after them is ignored). Text without
// a number, or an integer that does not fit an int, gives 0. `ok`, when
// given, tells whether a number was there.
int TextToInt(std::string_view text, bool* ok = nullptr);
double TextToDouble(std::string_view text, bool* ok = nullptr);

// True when `text` holds nothing but blanks, tabs and line ends.
bool IsBlankText(std::string_view text);
bool StartsWith(std::string_view text, std::string_view prefix);
bool SameTextNoCase(std::string_view a, std::string_view b);

// The white-space separated fields of a line.
std::vector<std::string_view> SplitFields(std::string_view line);

// Owned records attached to an object: a text and an integer pair datum.
void AttachText(QvBase& object, const std::string& attribute, const std::string& text);
void AttachInt(QvBase& object, const std::string& attribute, int value);

// printf-style formatting into a string of whatever length the values need.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Bytes from the read position to the end of a seekable stream; -1 when the
// stream cannot tell (a pipe). The read position is left unchanged.
long long StreamBytesLeft(std::istream& in);

// Slots to pre-size a list for `declared` records: never more than
// QV_MAX_PRESIZE, so a count line is not trusted with a large allocation
// before the records that back it have been read.
constexpr int QV_MAX_PRESIZE = 1 << 16;
int PresizeFor(long long declared);

#endif
