// Tetrahedral stereo centres from coordinates: the signed volume of a
// centre's neighbours taken in graph-invariant order, and the parity tools
// that keep a centre's sense when its reference order changes.
#ifndef QV_PERCEPTION_QVCHIRAL_H
#define QV_PERCEPTION_QVCHIRAL_H

#include <vector>

#include "core/QvBase.h"

class QvAtom;

// Signed volume of the centre's neighbours ordered by GID, highest first
// (the centre itself stands in for a missing fourth neighbour). With addZ,
// a molecule without 3D coordinates has its wedge neighbours lifted and its
// hash neighbours lowered by 1 angstrom for the calculation. 0 when the
// volume cannot be calculated (reported as a warning).
double CalcSignedVolume(QvAtom* centre, std::vector<int>& gids, bool addZ);

// Parity (0 or 1) of the permutation that sorts four values ascending;
// the largest unsigned value when the list does not have exactly four.
unsigned int GetParity4Ref(std::vector<int> refs);

// Flips the sense of a centre when its chiral record's reference lists
// `from` and `to` differ in parity. False for an atom without a sense or
// without complete (four-atom) reference lists.
bool CorrectChirality(QvAtom* atom, atomreftype from, atomreftype to);

#endif
