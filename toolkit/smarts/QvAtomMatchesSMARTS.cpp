// QvAtom::MatchesSMARTS: whether some unique match of a pattern starts at
// this atom.
#include "core/QvAtom.h"
#include "core/QvMol.h"
#include "smarts/parSMART.h"

bool QvAtom::MatchesSMARTS(const char* pattern) {
  QvMol* mol = GetMol();
  if (mol == nullptr) return false;  // a free atom: nothing is parsed
  QvSmartsPattern sp;
  if (!sp.Init(pattern) || !sp.Match(*mol)) return false;
  for (const auto& m : sp.GetUMapList()) {
    if (!m.empty() && m[0] == GetIdx()) return true;
  }
  return false;
}
