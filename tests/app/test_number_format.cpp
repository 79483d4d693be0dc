// "%.6g" formatting against what an output stream writes for the same
// number (the stream is the reference: grid listings must match it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "number_format.h"

namespace {

// The reference text: the classic locale keeps the decimal point a '.' whatever the global locale
// is, and the stream's default general format with precision 6 is what "%.6g" must match.
std::string Streamed(double v) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os << v;
  return os.str();
}

std::string Formatted(double v) {
  char buf[kGeneral6Max];
  // format_general6 returns the number of characters it wrote, which bounds the string, so no
  // terminating null is needed.
  return std::string(buf, format_general6(buf, v));
}

TEST(FormatGeneral6, SpecialAndBoundaryValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {0.0,       -0.0,      1.0,        -1.0,       12.5,      -3.25,
                           1234567.0, 123456.5,  999999.5,   9999995.0,  0.0001,    0.00001,
                           1e-5,      9.999995e-5, 99999.95, 0.1,        0.2,       0.3,
                           1e-17,     1e27,      9.99999e26, 1e-300,     4.9e-324,  1e300,
                           inf,       -inf,      std::nan(""), -std::nan(""), 100000.0, 1e6,
                           5e-5,      -0.000123456789, 2.5,  0.125,      1e15,      123.4565};
  for (double v : values) {
    // The trace shows the expected text of any value that fails.
    SCOPED_TRACE(Streamed(v));
    EXPECT_EQ(Formatted(v), Streamed(v));
  }
}

TEST(FormatGeneral6, RandomValuesMatchTheStream) {
  // A fixed seed makes the 300000 cases the same on every run.
  std::mt19937_64 rng(31337);
  std::uniform_real_distribution<double> typical(-50.0, 50.0);
  std::uniform_int_distribution<int> exponent(-20, 30);
  for (int i = 0; i < 300000; ++i) {
    double v;
    switch (i % 4) {
      case 0: {  // any bit pattern
        const std::uint64_t bits = rng();
        std::memcpy(&v, &bits, sizeof v);
        break;
      }
      case 1:  // score-like values
        v = typical(rng);
        break;
      case 2:  // short decimals, where halves and ties live
        // exponent(rng) / 3 is integer division, so the scale runs from 1e-6 to 1e10.
        v = std::round(typical(rng) * 1e4) / 1e4 * std::pow(10.0, exponent(rng) / 3);
        break;
      default:  // all magnitudes
        v = typical(rng) * std::pow(10.0, exponent(rng));
    }
    const std::string expected = Streamed(v);
    // ASSERT stops at the first mismatch instead of flooding the log, and i names the case.
    ASSERT_EQ(Formatted(v), expected) << "value " << i;
  }
}

}  // namespace
