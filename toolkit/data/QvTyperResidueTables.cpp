// The internal typer's rules and the residue templates: their tables exist
// and load like the others; their line formats and default texts come later.
#include "data/QvData.h"
#include "data/QvDefaultTexts.h"

const char TYPES[] = "";    // filled in with the typer rules later
const char RESDATA[] = "";  // filled in with the residue templates later

QvIntTyper::QvIntTyper()
    : QvGlobalData("types.txt", TYPES) {}

void QvIntTyper::ParseLine(const char* /*line*/) {}

QvResidueData::QvResidueData()
    : QvGlobalData("resdata.txt", RESDATA) {}

void QvResidueData::ParseLine(const char* /*line*/) {}
