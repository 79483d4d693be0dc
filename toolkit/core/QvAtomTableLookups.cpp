// Element properties of an atom, looked up by its atomic number in the
// element table.
#include "core/QvAtom.h"
#include "data/QvData.h"

std::string QvAtom::GetSymbol() { return gElementalTable.GetSymbol(GetAtomicNum()); }

double QvAtom::GetMass() { return gElementalTable.GetMass(GetAtomicNum()); }

double QvAtom::GetEleNeg() { return gElementalTable.GetElectroNeg(GetAtomicNum()); }

double QvAtom::GetCovRad() { return gElementalTable.GetCovalentRad(GetAtomicNum()); }

double QvAtom::GetVdwRad() { return gElementalTable.GetVdwRad(GetAtomicNum()); }

int QvAtom::GetMaxBond() { return gElementalTable.GetMaxBond(GetAtomicNum()); }
