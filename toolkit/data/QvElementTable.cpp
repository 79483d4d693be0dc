// Element table: one row per atomic number, from element.txt or ELEMENT.
#include <cstdio>

#include "data/QvData.h"
#include "data/QvDefaultTexts.h"

QvElementalTable::QvElementalTable()
    : QvGlobalData("element.txt", ELEMENT) {}

// Columns: number, symbol, covalent radius, a second radius (discarded),
// van der Waals radius, maximum bonds, mass, electronegativity, ionisation
// energy, electron affinity, red, green, blue, name. All but the discarded
// column must be present; the symbol is cut at 4 characters, the name at 255.
void QvElementalTable::ParseLine(const char* line) {
  if (IsSkippedLine(line)) return;
  auto e = std::make_unique<QvElement>();
  char symbol[5] = {0};
  char name[256] = {0};
  const int fields = std::sscanf(line, "%d %4s %lf %*f %lf %d %lf %lf %lf %lf %lf %lf %lf %255s",
                                 &e->num, symbol, &e->covalentRad, &e->vdwRad, &e->maxbonds,
                                 &e->mass, &e->electroNeg, &e->ionization, &e->electroAffin,
                                 &e->red, &e->green, &e->blue, name);
  if (fields < 13) return;
  e->symbol = symbol;
  e->name = name;
  _element.push_back(std::move(e));
}

const QvElementalTable::QvElement* QvElementalTable::Row(int atomicNum) {
  if (!_init) Init();
  if (atomicNum < 0 || atomicNum >= static_cast<int>(_element.size())) return nullptr;
  return _element[atomicNum].get();
}

template <typename T>
T QvElementalTable::Field(int atomicNum, T QvElement::*field, T neutral) {
  const QvElement* e = Row(atomicNum);
  return e ? e->*field : neutral;
}

int QvElementalTable::GetNumofElements() {
  if (!_init) Init();
  return static_cast<int>(_element.size());
}

std::string QvElementalTable::GetSymbol(int atomicNum) {
  return Field(atomicNum, &QvElement::symbol, std::string());
}

std::string QvElementalTable::GetName(int atomicNum) {
  return Field(atomicNum, &QvElement::name, std::string());
}

double QvElementalTable::GetCovalentRad(int atomicNum) {
  return Field(atomicNum, &QvElement::covalentRad, 0.0);
}

double QvElementalTable::GetVdwRad(int atomicNum) { return Field(atomicNum, &QvElement::vdwRad, 0.0); }

double QvElementalTable::GetMass(int atomicNum) { return Field(atomicNum, &QvElement::mass, 0.0); }

double QvElementalTable::GetElectroNeg(int atomicNum) {
  return Field(atomicNum, &QvElement::electroNeg, 0.0);
}

double QvElementalTable::GetIonization(int atomicNum) {
  return Field(atomicNum, &QvElement::ionization, 0.0);
}

double QvElementalTable::GetElectroAffin(int atomicNum) {
  return Field(atomicNum, &QvElement::electroAffin, 0.0);
}

int QvElementalTable::GetMaxBond(int atomicNum) { return Field(atomicNum, &QvElement::maxbonds, 0); }

std::vector<double> QvElementalTable::GetRGB(int atomicNum) {
  const QvElement* e = Row(atomicNum);
  if (!e) return {0.0, 0.0, 0.0};
  return {e->red, e->green, e->blue};
}

int QvElementalTable::GetAtomicNum(const char* symbol, int* isotope) {
  if (!_init) Init();
  if (!symbol) return 0;
  // Deuterium and tritium are hydrogen with an isotope number.
  const std::string text(symbol);
  if (EqualNoCase(text, "D") || EqualNoCase(text, "T")) {
    if (isotope) *isotope = EqualNoCase(text, "D") ? 2 : 3;
    return 1;
  }
  for (const auto& e : _element) {
    if (EqualNoCase(text, e->symbol)) return e->num;
  }
  return 0;
}
