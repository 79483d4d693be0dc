// Writes a parameter table in the format tarnu reads: comment lines of
// provenance, the "Distance dmin dmax" line, then one data line per class
// and bin ("class distance pairs value"; tarnu takes the fourth field).
#ifndef TARNU_PMF_PMF_TABLE_WRITER_H
#define TARNU_PMF_PMF_TABLE_WRITER_H

#include <ostream>
#include <string>
#include <vector>

#include "pair_histogram.h"

// The shortest decimal text that reads back as exactly this double.
std::string ExactDecimal(double value);

// provenance: lines written after "# " (a line never starts a data row);
// values: Classes() * Bins() entries, class 1 first.
void WritePmfTable(std::ostream& out, const std::vector<std::string>& provenance,
                   const PairHistogram& histogram, const std::vector<double>& values);

#endif
