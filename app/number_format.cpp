// "%.6g" formatting: a short exact path for ordinary magnitudes, the
// standard library's conversion for everything else.
#include "number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Exactly representable powers of ten.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

char* fallback(char* out, double v) {
  return std::to_chars(out, out + kGeneral6Max, v, std::chars_format::general, 6).ptr;
}

// a * 10^k with a single rounding (|k| <= 22).
double scale(double a, int k) { return k >= 0 ? a * kPow10[k] : a / kPow10[-k]; }

// Decimal exponent of a normal a > 0 (floor of log10), from its binary
// exponent: exact or one too small; the caller corrects it.
int estimate_exponent(double a) {
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int e2 = static_cast<int>((bits >> 52) & 0x7ff) - 1023;  // a in [2^e2, 2^(e2+1))
  const double l = e2 * 0.30102999566398120;                       // log10(2^e2)
  const int x = static_cast<int>(l);
  return x > l ? x - 1 : x;
}

char* put_digits(char* out, const char* digits, int n) {
  for (int i = 0; i < n; ++i) *out++ = digits[i];
  return out;
}

}  // namespace

char* format_general6(char* out, double v) {
  // The short path: finite, nonzero magnitudes between 1e-17 and 1e27,
  // where scaling by an exact power of ten rounds once, so the scaled
  // value t is within 2^-53 relative (1.2e-10 absolute below 1e6) of the
  // exact one. Its rounding to a whole number is then certain unless t lies
  // within 1e-9 of a half; such values go to the exact conversion.
  const double a = std::fabs(v);
  if (!(a >= 1e-17 && a < 1e27)) return fallback(out, v);
  int x = estimate_exponent(a);
  double t = 0.0;
  for (int tries = 0;; ++tries) {
    if (tries == 3 || 5 - x > 22 || 5 - x < -22) return fallback(out, v);
    t = scale(a, 5 - x);
    if (std::fabs(t - 99999.5) < 1e-9 || std::fabs(t - 999999.5) < 1e-9) return fallback(out, v);
    if (t < 99999.5) {
      --x;
    } else if (t >= 999999.5) {
      ++x;
    } else {
      break;
    }
  }
  const double whole = static_cast<double>(static_cast<std::int64_t>(t));
  const double frac = t - whole;
  if (std::fabs(frac - 0.5) < 1e-9) return fallback(out, v);
  const std::int64_t m = static_cast<std::int64_t>(whole) + (frac > 0.5 ? 1 : 0);  // 6 digits

  char d[6];
  std::int64_t rest = m;
  for (int i = 5; i >= 0; --i) {
    d[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  int n = 6;  // significant digits left after dropping trailing zeros
  while (n > 1 && d[n - 1] == '0') --n;

  if (v < 0) *out++ = '-';
  if (x < -4 || x >= 6) {
    *out++ = d[0];
    if (n > 1) {
      *out++ = '.';
      out = put_digits(out, d + 1, n - 1);
    }
    *out++ = 'e';
    *out++ = x < 0 ? '-' : '+';
    const int e = x < 0 ? -x : x;  // below 28: two digits
    *out++ = static_cast<char>('0' + e / 10);
    *out++ = static_cast<char>('0' + e % 10);
    return out;
  }
  if (x >= 0) {
    out = put_digits(out, d, x + 1);
    if (n > x + 1) {
      *out++ = '.';
      out = put_digits(out, d + x + 1, n - (x + 1));
    }
    return out;
  }
  *out++ = '0';
  *out++ = '.';
  for (int z = 0; z < -x - 1; ++z) *out++ = '0';
  return put_digits(out, d, n);
}
