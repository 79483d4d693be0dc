// Built-in copy of data/resdata.txt: the residue templates.
#include "data/QvDefaultTexts.h"

// Read line by line by QvResidueData::ParseLine only when Init cannot open resdata.txt, so this
// text must keep that file's layout: RES lines of exactly 5 tokens, ATOM of 10 and BOND of 6, or
// the line is logged as a warning. ATOM and BOND lines belong to the RES line above them, and the
// TER and MTL records serve as fallbacks for every residue. Only newline-terminated lines are
// read, so the line break before the closing delimiter is what lets the last BOND line count. Bond
// keys sort the two names, so either order in a BOND line is found.
const char RESDATA[] = R"QV(# Residue templates: standard amino acids, the C-terminus (TER), metal ions
# (MTL), waters, caps and protonation or phosphorylation variants.
#   RES  name one-letter-code net-charge hydrophobicity-index
#   ATOM name type hybridisation formal-charge ring(0/1/2) partial-charge
#        hbond(D/A/DA/P/H/M) potential-type logP
#   BOND atom1 atom2 order(1/2/5) type ring(0/1/2)
# Hydrogens are named without digits (HB stands for HB2, HB3, 1HB, ...).

RES  ALA A 0.000 -0.270
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.528
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0

RES  ARG R 1.000 -1.650
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CD   C.3    3   0 0  0.000 P  C.3.x    -0.137
ATOM NE   N.Ng+  2   0 0  0.000 D  N.cat.h  -0.096
ATOM CZ   C.Ng+  2   1 0  1.000 P  C.2       0.005
ATOM NH1  N.Ng+  2   0 0  0.000 D  N.cat.h  -0.646
ATOM NH2  N.Ng+  2   0 0  0.000 D  N.cat.h  -0.646
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   CD   1 SB        0
BOND CD   NE   1 SB        0
BOND NE   CZ   1 SB.AR.Ng+ 0
BOND CZ   NH1  2 DB.AR.Ng+ 0
BOND CZ   NH2  1 SB.AR.Ng+ 0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   CG   1 SB        0
BOND HD   CD   1 SB        0
BOND HE   NE   1 SB        0
BOND HH   NH1  1 SB        0
BOND HH   NH2  1 SB        0

RES  ASN N 0.000 -0.980
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.008
ATOM CG   C.2    2   0 0  0.000 P  C.2      -0.030
ATOM OD1  O.2    2   0 0  0.000 A  O.2      -0.399
ATOM ND2  N.am   2   0 0  0.000 D  N.3.h    -0.646
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   OD1  2 DB        0
BOND CG   ND2  1 AM        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HD   ND2  1 SB        0

RES  ASP D -1.000 -2.060
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.008
ATOM CG   C.CO2  2   0 0  0.000 P  C.2      -0.030
ATOM OD1  O.CO2  2   0 0 -0.500 A  O.co2    -0.880
ATOM OD2  O.CO2  2  -1 0 -0.500 A  O.co2    -0.880
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   OD1  2 DB.AR.CO2 0
BOND CG   OD2  1 SB.AR.CO2 0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0

RES  CYS C 0.000 0.820
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 P  C.3.x    -0.137
ATOM SG   S.3    3   0 0  0.000 DA S.3.h     0.419
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   SG   1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   SG   1 SB        0

RES  GLN Q 0.000 -1.000
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.3    3   0 0  0.000 H  C.3       0.008
ATOM CD   C.2    2   0 0  0.000 P  C.2      -0.030
ATOM OE1  O.2    2   0 0  0.000 A  O.2      -0.399
ATOM NE2  N.am   2   0 0  0.000 D  N.3.h    -0.646
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   CD   1 SB        0
BOND CD   OE1  2 DB        0
BOND CD   NE2  1 AM        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   CG   1 SB        0
BOND HE   NE2  1 SB        0

RES  GLU E -1.000 -2.190
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.3    3   0 0  0.000 H  C.3       0.008
ATOM CD   C.CO2  2   0 0  0.000 P  C.2      -0.030
ATOM OE1  O.CO2  2   0 0 -0.500 A  O.co2    -0.880
ATOM OE2  O.CO2  2  -1 0 -0.500 A  O.co2    -0.880
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   CD   1 SB        0
BOND CD   OE1  2 DB.AR.CO2 0
BOND CD   OE2  1 SB.AR.CO2 0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   CG   1 SB        0

RES  GLY G 0.000 -0.220
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0

RES  HIS H 0.000 -0.440
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.2    2   0 2  0.000 H  C.ar      0.296
ATOM ND1  N.pl3  2   0 2  0.000 DA N.2.h     0.135
ATOM CD2  C.2    2   0 2  0.000 P  C.ar      0.337
ATOM CE1  C.2    2   0 2  0.000 P  C.ar      0.337
ATOM NE2  N.2    2   0 2  0.000 DA N.2       0.135
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   ND1  1 AR        2
BOND CG   CD2  2 AR        2
BOND ND1  CE1  1 AR        2
BOND CD2  NE2  1 AR        2
BOND CE1  NE2  2 AR        2
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HD   ND1  1 SB        0
BOND HD   CD2  1 SB        0
BOND HE   CE1  1 SB        0

RES  ILE I 0.000 0.690
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.127
ATOM CG1  C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG2  C.3    3   0 0  0.000 H  C.3       0.528
ATOM CD1  C.3    3   0 0  0.000 H  C.3       0.528
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG1  1 SB        0
BOND CB   CG2  1 SB        0
BOND CG1  CD1  1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   CG1  1 SB        0
BOND HG   CG2  1 SB        0
BOND HD   CD1  1 SB        0

RES  LEU L 0.000 0.800
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.3    3   0 0  0.000 H  C.3       0.127
ATOM CD1  C.3    3   0 0  0.000 H  C.3       0.528
ATOM CD2  C.3    3   0 0  0.000 H  C.3       0.528
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   CD1  1 SB        0
BOND CG   CD2  1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   CG   1 SB        0
BOND HD   CD1  1 SB        0
BOND HD   CD2  1 SB        0

RES  LYS K 1.000 -2.270
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CD   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CE   C.3    3   0 0  0.000 P  C.3.x    -0.137
ATOM NZ   N.4+   3   1 0  1.000 D  N.cat.h  -0.646
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   CD   1 SB        0
BOND CD   CE   1 SB        0
BOND CE   NZ   1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   CG   1 SB        0
BOND HD   CD   1 SB        0
BOND HE   CE   1 SB        0
BOND HZ   NZ   1 SB        0

RES  MET M 0.000 0.510
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.3    3   0 0  0.000 P  C.3.x    -0.137
ATOM SD   S.3    3   0 0  0.000 A  S.3       0.255
ATOM CE   C.3    3   0 0  0.000 P  C.3.x     0.015
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   SD   1 SB        0
BOND SD   CE   1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   CG   1 SB        0
BOND HE   CE   1 SB        0

RES  PHE F 0.000 1.160
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.ar   2   0 2  0.000 H  C.ar      0.296
ATOM CD1  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CD2  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CE1  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CE2  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CZ   C.ar   2   0 2  0.000 H  C.ar      0.337
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   CD1  2 AR        2
BOND CG   CD2  1 AR        2
BOND CD1  CE1  1 AR        2
BOND CD2  CE2  2 AR        2
BOND CE1  CZ   2 AR        2
BOND CE2  CZ   1 AR        2
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HD   CD1  1 SB        0
BOND HD   CD2  1 SB        0
BOND HE   CE1  1 SB        0
BOND HE   CE2  1 SB        0
BOND HZ   CZ   1 SB        0

RES  PRO P 0.000 0.150
ATOM N    N.am   2   0 1  0.000 P  N.3      -0.096
ATOM CA   C.3    3   0 1  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 1  0.000 H  C.3       0.358
ATOM CG   C.3    3   0 1  0.000 H  C.3       0.358
ATOM CD   C.3    3   0 1  0.000 P  C.3.x    -0.137
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        1
BOND CA   CB   1 SB        1
BOND CB   CG   1 SB        1
BOND CG   CD   1 SB        1
BOND CD   N    1 SB        1
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   CG   1 SB        0
BOND HD   CD   1 SB        0

RES  SER S 0.000 -0.450
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 P  C.3.x    -0.137
ATOM OG   O.3    3   0 0  0.000 DA O.3.h    -0.467
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   OG   1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   OG   1 SB        0

RES  THR T 0.000 -0.260
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM OG1  O.3    3   0 0  0.000 DA O.3.h    -0.467
ATOM CG2  C.3    3   0 0  0.000 H  C.3       0.528
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   OG1  1 SB        0
BOND CB   CG2  1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   OG1  1 SB        0
BOND HG   CG2  1 SB        0

RES  TRP W 0.000 1.460
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.ar   2   0 2  0.000 H  C.ar      0.296
ATOM CD1  C.ar   2   0 2  0.000 P  C.ar      0.337
ATOM CD2  C.ar   2   0 2  0.000 H  C.ar      0.296
ATOM NE1  N.pl3  2   0 2  0.000 D  N.2.h     0.135
ATOM CE2  C.ar   2   0 2  0.000 P  C.ar     -0.151
ATOM CE3  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CZ2  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CZ3  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CH2  C.ar   2   0 2  0.000 H  C.ar      0.337
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   CD1  2 AR        2
BOND CD1  NE1  1 AR        2
BOND NE1  CE2  1 AR        2
BOND CE2  CD2  2 AR        2
BOND CD2  CG   1 AR        2
BOND CE2  CZ2  1 AR        2
BOND CZ2  CH2  2 AR        2
BOND CH2  CZ3  1 AR        2
BOND CZ3  CE3  2 AR        2
BOND CE3  CD2  1 AR        2
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HD   CD1  1 SB        0
BOND HE   NE1  1 SB        0
BOND HE   CE3  1 SB        0
BOND HZ   CZ2  1 SB        0
BOND HZ   CZ3  1 SB        0
BOND HH   CH2  1 SB        0

RES  TYR Y 0.000 0.550
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.ar   2   0 2  0.000 H  C.ar      0.296
ATOM CD1  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CD2  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CE1  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CE2  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CZ   C.ar   2   0 2  0.000 P  C.ar     -0.151
ATOM OH   O.3    3   0 0  0.000 DA O.3.h     0.082
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   CD1  2 AR        2
BOND CG   CD2  1 AR        2
BOND CD1  CE1  1 AR        2
BOND CD2  CE2  2 AR        2
BOND CE1  CZ   2 AR        2
BOND CE2  CZ   1 AR        2
BOND CZ   OH   1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HD   CD1  1 SB        0
BOND HD   CD2  1 SB        0
BOND HE   CE1  1 SB        0
BOND HE   CE2  1 SB        0
BOND HH   OH   1 SB        0

RES  VAL V 0.000 0.320
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.127
ATOM CG1  C.3    3   0 0  0.000 H  C.3       0.528
ATOM CG2  C.3    3   0 0  0.000 H  C.3       0.528
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG1  1 SB        0
BOND CB   CG2  1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   CG1  1 SB        0
BOND HG   CG2  1 SB        0

RES  TER X 0.000 0.000
ATOM OXT  O.3    3   0 0  0.000 DA O.3.h     0.082
ATOM OCT1 O.CO2  2   0 0  0.000 A  O.co2    -0.880
ATOM OCT2 O.CO2  2  -1 0  0.000 A  O.co2    -0.880
BOND C    OXT  1 SB        0
BOND C    OCT1 5 DB.AR.CO2 0
BOND C    OCT2 5 SB.AR.CO2 0
BOND HN   N    1 SB        0
BOND HNCA N    1 SB        0
BOND HO   OXT  1 SB        0

RES  MTL X 0.000 0.000
ATOM LI   Li     Li  1 0  1.000 M  M+        0.000
ATOM NA   Na     Na  1 0  1.000 M  M+        0.000
ATOM K    K      K   1 0  1.000 M  M+        0.000
ATOM RB   Rb     Rb  1 0  1.000 M  M+        0.000
ATOM CS   Cs     Cs  1 0  1.000 M  M+        0.000
ATOM MG   Mg     Mg  2 0  2.000 M  M+        0.000
ATOM CA   Ca     Ca  2 0  2.000 M  M+        0.000
ATOM SR   Sr     Sr  2 0  2.000 M  M+        0.000
ATOM BA   Ba     Ba  2 0  2.000 M  M+        0.000
ATOM AL   Al     Al  3 0  3.000 M  M+        0.000
ATOM GA   Ga     Ga  3 0  3.000 M  M+        0.000
ATOM IN   In     In  3 0  3.000 M  M+        0.000
ATOM TL   Tl     Tl  3 0  3.000 M  M+        0.000
ATOM SC   Sc     Sc  2 0  2.000 M  M+        0.000
ATOM TI   Ti     Ti  2 0  2.000 M  M+        0.000
ATOM V    V      V   2 0  2.000 M  M+        0.000
ATOM CR   Cr     Cr  2 0  2.000 M  M+        0.000
ATOM MN   Mn     Mn  2 0  2.000 M  M+        0.000
ATOM FE   Fe     Fe  2 0  2.000 M  M+        0.000
ATOM CO   Co     Co  2 0  2.000 M  M+        0.000
ATOM NI   Ni     Ni  2 0  2.000 M  M+        0.000
ATOM CU   Cu     Cu  2 0  2.000 M  M+        0.000
ATOM ZN   Zn     Zn  2 0  2.000 M  M+        0.000
ATOM CD   Cd     Cd  2 0  2.000 M  M+        0.000
ATOM HG   Hg     Hg  2 0  2.000 M  M+        0.000
ATOM U    U      U   2 0  2.000 M  M+        0.000

RES  HOH X 0.000 0.000
ATOM O    O.3    3   0 0  0.000 DA O.w      -0.467
BOND H    O    1 SB        0

RES  WAT X 0.000 0.000
ATOM O    O.3    3   0 0  0.000 DA O.w      -0.467
BOND H    O    1 SB        0

RES  TIP X 0.000 0.000
ATOM OH2  O.3    3   0 0  0.000 DA O.w      -0.467
BOND H    OH2  1 SB        0

RES  ACE X 0.000 0.000
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CA   C.3    3   0 0  0.000 H  C.3       0.528
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND HA   CA   1 SB        0

RES  NME X 0.000 0.000
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x     0.015
BOND CA   N    1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0

RES  PCA X 0.000 0.000
ATOM N    N.am   2   0 1  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 1  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 1  0.000 H  C.3       0.358
ATOM CG   C.3    3   0 1  0.000 H  C.3       0.008
ATOM CD   C.2    2   0 1  0.000 P  C.2      -0.030
ATOM OE   O.2    2   0 0  0.000 A  O.2      -0.399
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        1
BOND CA   CB   1 SB        1
BOND CB   CG   1 SB        1
BOND CG   CD   1 SB        1
BOND CD   N    1 AM        1
BOND CD   OE   2 DB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   CG   1 SB        0

RES  ARZ X 0.000 -1.650
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CD   C.3    3   0 0  0.000 P  C.3.x    -0.137
ATOM NE   N.pl3  2   0 0  0.000 D  N.3.h    -0.096
ATOM CZ   C.2    2   0 0  0.000 P  C.2       0.005
ATOM NH1  N.2    2   0 0  0.000 DA N.2      -0.646
ATOM NH2  N.pl3  2   0 0  0.000 D  N.3.h    -0.646
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   CD   1 SB        0
BOND CD   NE   1 SB        0
BOND NE   CZ   1 SB        0
BOND CZ   NH1  2 DB        0
BOND CZ   NH2  1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   CG   1 SB        0
BOND HD   CD   1 SB        0
BOND HE   NE   1 SB        0
BOND HH   NH1  1 SB        0
BOND HH   NH2  1 SB        0

RES  ASH X 0.000 -0.980
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.008
ATOM CG   C.2    2   0 0  0.000 P  C.2      -0.030
ATOM OD1  O.2    2   0 0  0.000 A  O.2      -0.399
ATOM OD2  O.3    3   0 0  0.000 DA O.3.h     0.082
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   OD1  2 DB        0
BOND CG   OD2  1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HD   OD2  1 SB        0

RES  CYX X -1.000 0.820
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 P  C.3.x    -0.137
ATOM SG   S-     3  -1 0 -1.000 A  S.3       0.419
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   SG   1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0

RES  GLZ X 0.000 -1.000
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.3    3   0 0  0.000 H  C.3       0.008
ATOM CD   C.2    2   0 0  0.000 P  C.2      -0.030
ATOM OE1  O.2    2   0 0  0.000 A  O.2      -0.399
ATOM OE2  O.3    3   0 0  0.000 DA O.3.h     0.082
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   CD   1 SB        0
BOND CD   OE1  2 DB        0
BOND CD   OE2  1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   CG   1 SB        0
BOND HE   OE2  1 SB        0

RES  HID X 0.000 -0.440
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.2    2   0 2  0.000 H  C.ar      0.296
ATOM ND1  N.pl3  2   0 2  0.000 DA N.2.h     0.135
ATOM CD2  C.2    2   0 2  0.000 P  C.ar      0.337
ATOM CE1  C.2    2   0 2  0.000 P  C.ar      0.337
ATOM NE2  N.2    2   0 2  0.000 DA N.2       0.135
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   ND1  1 AR        2
BOND CG   CD2  2 AR        2
BOND ND1  CE1  1 AR        2
BOND CD2  NE2  1 AR        2
BOND CE1  NE2  2 AR        2
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HD   ND1  1 SB        0
BOND HD   CD2  1 SB        0
BOND HE   CE1  1 SB        0

RES  HIE X 0.000 -0.440
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.2    2   0 2  0.000 H  C.ar      0.296
ATOM ND1  N.2    2   0 2  0.000 DA N.2       0.135
ATOM CD2  C.2    2   0 2  0.000 P  C.ar      0.337
ATOM CE1  C.2    2   0 2  0.000 P  C.ar      0.337
ATOM NE2  N.pl3  2   0 2  0.000 DA N.2.h     0.135
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   ND1  1 AR        2
BOND CG   CD2  2 AR        2
BOND ND1  CE1  2 AR        2
BOND CD2  NE2  1 AR        2
BOND CE1  NE2  1 AR        2
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HD   CD2  1 SB        0
BOND HE   CE1  1 SB        0
BOND HE   NE2  1 SB        0

RES  HIP X 1.000 -0.440
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.2    2   0 2  0.000 H  C.ar      0.296
ATOM ND1  N.pl3  2   0 2  0.500 D  N.2.h     0.135
ATOM CD2  C.2    2   0 2  0.000 P  C.ar      0.337
ATOM CE1  C.2    2   0 2  0.000 P  C.ar      0.337
ATOM NE2  N.2+   2   1 2  0.500 D  N.2.h     0.135
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   ND1  1 AR        2
BOND CG   CD2  2 AR        2
BOND ND1  CE1  1 AR        2
BOND CD2  NE2  1 AR        2
BOND CE1  NE2  2 AR        2
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HD   ND1  1 SB        0
BOND HD   CD2  1 SB        0
BOND HE   CE1  1 SB        0
BOND HE   NE2  1 SB        0

RES  LYZ X 0.000 -2.270
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CD   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CE   C.3    3   0 0  0.000 P  C.3.x    -0.137
ATOM NZ   N.3    3   0 0  0.000 DA N.3.h    -0.534
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   CD   1 SB        0
BOND CD   CE   1 SB        0
BOND CE   NZ   1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HG   CG   1 SB        0
BOND HD   CD   1 SB        0
BOND HE   CE   1 SB        0
BOND HZ   NZ   1 SB        0

RES  PSE X -2.000 -0.450
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 P  C.3.x    -0.137
ATOM OG   O.3    3   0 0  0.000 A  -O.co2-   0.435
ATOM PD   P.PO3  3   0 0  0.000 P  P        -0.447
ATOM OE1  O.PO3  2   0 0  0.000 A  O.co2    -0.880
ATOM OE2  O.PO3  2  -1 0  0.000 A  O.co2    -0.880
ATOM OE3  O.PO3  2  -1 0  0.000 A  O.co2    -0.880
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   OG   1 SB        0
BOND OG   PD   1 SB        0
BOND PD   OE1  2 DB.AR.PO3 0
BOND PD   OE2  1 SB.AR.PO3 0
BOND PD   OE3  1 SB.AR.PO3 0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0

RES  PSM X -1.000 -0.450
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 P  C.3.x    -0.137
ATOM OG   O.3    3   0 0  0.000 A  -O.co2-   0.435
ATOM PD   P.PO2  3   0 0  0.000 P  P        -0.447
ATOM OE1  O.PO2  2   0 0  0.000 A  O.co2    -0.880
ATOM OE2  O.PO2  2  -1 0  0.000 A  O.co2    -0.880
ATOM OE3  O.3    3   0 0  0.000 DA O.3.h     0.082
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   OG   1 SB        0
BOND OG   PD   1 SB        0
BOND PD   OE1  2 DB.AR.PO2 0
BOND PD   OE2  1 SB.AR.PO2 0
BOND PD   OE3  1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HE   OE3  1 SB        0

RES  PTY X -2.000 0.550
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.ar   2   0 2  0.000 H  C.ar      0.296
ATOM CD1  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CD2  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CE1  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CE2  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CZ   C.ar   2   0 2  0.000 P  C.ar     -0.151
ATOM OH   O.3    3   0 0  0.000 A  -O.co2-   0.435
ATOM PQ   P.PO3  3   0 0  0.000 P  P        -0.447
ATOM OI1  O.PO3  2   0 0  0.000 A  O.co2    -0.880
ATOM OI2  O.PO3  2  -1 0  0.000 A  O.co2    -0.880
ATOM OI3  O.PO3  2  -1 0  0.000 A  O.co2    -0.880
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   CD1  2 AR        2
BOND CG   CD2  1 AR        2
BOND CD1  CE1  1 AR        2
BOND CD2  CE2  2 AR        2
BOND CE1  CZ   2 AR        2
BOND CE2  CZ   1 AR        2
BOND CZ   OH   1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HD   CD1  1 SB        0
BOND HD   CD2  1 SB        0
BOND HE   CE1  1 SB        0
BOND HE   CE2  1 SB        0
BOND OH   PQ   1 SB        0
BOND PQ   OI1  2 DB.AR.PO3 0
BOND PQ   OI2  1 SB.AR.PO3 0
BOND PQ   OI3  1 SB.AR.PO3 0

RES  PTM X -1.000 0.550
ATOM N    N.am   2   0 0  0.000 D  N.3.h    -0.096
ATOM CA   C.3    3   0 0  0.000 P  C.3.x    -0.305
ATOM C    C.2    2   0 0  0.000 P  C.2      -0.030
ATOM O    O.2    2   0 0  0.000 A  O.2      -0.399
ATOM CB   C.3    3   0 0  0.000 H  C.3       0.358
ATOM CG   C.ar   2   0 2  0.000 H  C.ar      0.296
ATOM CD1  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CD2  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CE1  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CE2  C.ar   2   0 2  0.000 H  C.ar      0.337
ATOM CZ   C.ar   2   0 2  0.000 P  C.ar     -0.151
ATOM OH   O.3    3   0 0  0.000 A  -O.co2-   0.435
ATOM PQ   P.PO2  3   0 0  0.000 P  P        -0.447
ATOM OI1  O.PO2  2   0 0  0.000 A  O.co2    -0.880
ATOM OI2  O.PO2  2  -1 0  0.000 A  O.co2    -0.880
ATOM OI3  O.3    3   0 0  0.000 DA O.3.h     0.082
BOND C    O    2 DB        0
BOND CA   C    1 SB        0
BOND CA   N    1 SB        0
BOND CA   CB   1 SB        0
BOND CB   CG   1 SB        0
BOND CG   CD1  2 AR        2
BOND CG   CD2  1 AR        2
BOND CD1  CE1  1 AR        2
BOND CD2  CE2  2 AR        2
BOND CE1  CZ   2 AR        2
BOND CE2  CZ   1 AR        2
BOND CZ   OH   1 SB        0
BOND H    N    1 SB        0
BOND HA   CA   1 SB        0
BOND HB   CB   1 SB        0
BOND HD   CD1  1 SB        0
BOND HD   CD2  1 SB        0
BOND HE   CE1  1 SB        0
BOND HE   CE2  1 SB        0
BOND OH   PQ   1 SB        0
BOND PQ   OI1  2 DB.AR.PO2 0
BOND PQ   OI2  1 SB.AR.PO2 0
BOND PQ   OI3  1 SB        0
BOND HI   OI3  1 SB        0
)QV";
