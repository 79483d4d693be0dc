// tarnu: predicts ordered water sites around a ligand from a protein and a
// ligand structure file.
#include "tarnum_run.h"

int main(int argc, char* argv[]) { return tarnu_main(argc, argv); }
