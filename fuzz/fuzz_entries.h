// Entry points that take untrusted bytes: one per fuzz target. The libFuzzer
// targets call them, and the test suite replays the committed corpora and
// regression files through the same functions.
#ifndef QV_FUZZ_FUZZ_ENTRIES_H
#define QV_FUZZ_FUZZ_ENTRIES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads every molecule of the bytes with the format registered for the
// extension (nothing when no format is registered for it), asks each for its
// rings, aromaticity, internal types and chirality, and writes it with every
// format that writes.
int FuzzFormat(const char* extension, const std::uint8_t* data, std::size_t size);
// A SMARTS pattern (the bytes as text) matched against a few fixed molecules.
int FuzzSmarts(const std::uint8_t* data, std::size_t size);
// tarnu's parameter-table reader, and a probe scored with the table read.
int FuzzPmfTable(const std::uint8_t* data, std::size_t size);
// The reference-table and template parsers: the first byte picks the table,
// the rest is its file; the table is then looked up and applied.
int FuzzDataTables(const std::uint8_t* data, std::size_t size);
// tarnu's settings (the bytes as up to seven blank-separated arguments) and
// a whole prediction on a tiny fixed complex.
int FuzzTarnuSettings(const std::uint8_t* data, std::size_t size);
// Reads the first molecule of the bytes with the format of the extension,
// writes it with the same format and reads it back: atoms, elements, and
// what the format keeps of charges, bonds and names must come back
// unchanged (a difference aborts). A molecule the writer refuses is left.
int FuzzRoundTrip(const char* extension, const std::uint8_t* data, std::size_t size);

// A receptor and a ligand as PDB text (the bytes up to the first TER line
// and those after it) and a run on them: the probe grid, mode "both" scored
// with fixed tables, the exclusion and clustering, then mode "learned"
// (candidates, features, a fixed small model, site choice) on a narrower
// grid, and the site files. Ligands whose grids would pass 4,000 and 1,000
// points are left.
int FuzzTarnuComplex(const std::uint8_t* data, std::size_t size);

// The tree-ensemble reader of mode "learned" (the bytes as a model file),
// and, when it accepts them, a few rows evaluated, missing values included.
int FuzzSiteModel(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
  std::string name;  // folder name under fuzz/corpus and fuzz/regressions
  int (*run)(const std::uint8_t*, std::size_t);
  bool format;       // a reader target: name is the format's extension
};
// Every target, by name.
const std::vector<FuzzTarget>& FuzzTargets();

#endif
