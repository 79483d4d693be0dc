// Parameter tables written so that tarnu reads back exactly the values
// derived.
#include "pmf_table_writer.h"

#include <cstdio>
#include <cstdlib>

std::string ExactDecimal(double value) {
  char text[64];
  // The loop tries 6 to 17 significant digits and stops at the first text that parses back to the
  // same double; 17 digits always round-trips. For 0.02, "%.6g" already gives "0.02".
  for (int digits = 6; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

void WritePmfTable(std::ostream& out, const std::vector<std::string>& provenance,
                   const PairHistogram& histogram, const std::vector<double>& values) {
  for (const std::string& line : provenance) out << "# " << line << '\n';
  out << "Distance " << ExactDecimal(histogram.Dmin()) << ' ' << ExactDecimal(histogram.Dmax())
      << '\n';
  const int bins = histogram.Bins();
  char line[128];
  for (int c = 1; c <= histogram.Classes(); ++c) {
    for (int k = 0; k < bins; ++k) {
      const std::size_t i = static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(bins) +
                            static_cast<std::size_t>(k);
      // Any entry missing from a short values vector is written as 0.
      const double value = i < values.size() ? values[i] : 0.0;
      // Distance and pair count are rounded for display; only the fourth field, the value, is
      // written exactly, because that is the field tarnu reads.
      std::snprintf(line, sizeof line, "%d %.2f %.0f %s\n", c, histogram.Dmin() + 0.1 * k,
                    histogram.Count(c, k), ExactDecimal(value).c_str());
      out << line;
    }
  }
}
