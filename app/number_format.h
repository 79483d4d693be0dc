// Number text as a C++ stream writes it by default (general notation with 6
// significant digits, printf's "%.6g"), fast enough for listings of
// hundreds of thousands of numbers.
#ifndef TARNU_NUMBER_FORMAT_H
#define TARNU_NUMBER_FORMAT_H

// Buffer size that every formatted number fits in.
constexpr int kGeneral6Max = 32;

// Writes v at out (at least kGeneral6Max chars) and returns the end. The
// text equals the stream's "<< v" in the classic locale.
char* format_general6(char* out, double v);

#endif
