// The version the library was built as.
#include "data/QvData.h"

const char* QvLibraryVersion() { return Quorvix_VERSION; }
