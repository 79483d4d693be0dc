// Built-in copies of data/bondlength.txt, data/atomtypes.txt,
// data/bondtypes.txt and data/ffvdw.txt.
#include "data/QvDefaultTexts.h"

// Reference single-bond lengths (A), smaller atomic number first.
const char BONDLENGTH[] = R"QV(6  6  1.54 # C-C
6  7  1.47 # C-N
6  8  1.43 # C-O
6  14 1.86 # C-Si
6  15 1.85 # C-P
6  16 1.75 # C-S
6  34 1.97 # C-Se
7  7  1.45 # N-N
7  8  1.43 # N-O
7  14 1.75 # N-Si
7  15 1.68 # N-P
7  16 1.76 # N-S
7  34 1.85 # N-Se
8  8  1.47 # O-O
8  14 1.63 # O-Si
8  15 1.57 # O-P
8  16 1.57 # O-S
8  34 1.97 # O-Se
14 14 2.36 # Si-Si
14 15 2.26 # Si-P
14 16 2.15 # Si-S
14 34 2.42 # Si-Se
15 15 2.26 # P-P
15 16 2.07 # P-S
15 34 2.27 # P-Se
16 16 2.05 # S-S
16 34 2.19 # S-Se
34 34 2.34 # Se-Se
)QV";

// Internal, Sybyl and MDL atom types with atomic numbers; the first matching
// row wins, so "C" goes to Sybyl "C." and both "C." and "C" come back as "C".
const char ATOMTYPES[] = R"QV(4
INT SYB MDL ATN
C.CN    C.1    C    6
N.CN    N.1    N    7
N+.NNN  N.1    N    7
N-.NNN  N.1    N    7
N.NNN   N.2    N    7
N+.CNN  N.1    N    7
N-.CNN  N.1    N    7
C.CNN   C.2    C    6
C.CO2   C.2    C    6
O.CO2   O.co2  O    8
N.NOx   N.pl3  N    7
O.NOx   O.2    O    8
N.NO2   N.pl3  N    7
O.NO2   O.2    O    8
N.NO    N.2    N    7
O.NO    O.2    O    8
P.PO    P.3    P    15
O.PO    O.2    O    8
N.Pam   N.pl3  N    7
P.PO2   P.3    P    15
O.PO2   O.co2  O    8
P.PO3   P.3    P    15
O.PO3   O.co2  O    8
S.SO    S.O    S    16
O.SO    O.2    O    8
N.Sam   N.pl3  N    7
S.SO2   S.O2   S    16
O.SO2   O.2    O    8
S.SO3   S.O2   S    16
O.SO3   O.co2  O    8
C.Ng+   C.cat  C    6
N.Ng+   N.pl3  N    7
C.3     C.3    C    6
C.2     C.2    C    6
C.1     C.1    C    6
C.ar    C.ar   C    6
C+      C.cat  C    6
C-      C.3    C    6
C       C.     C    6
C       C      C    6
N.3     N.3    N    7
N.2     N.2    N    7
N.1     N.1    N    7
N.ar    N.ar   N    7
N.am    N.am   N    7
N.pl3   N.pl3  N    7
N+      N.     N    7
N-      N.     N    7
N.4+    N.4    N    7
N.2+    N.pl3  N    7
N       N.     N    7
N       N      N    7
O.3     O.3    O    8
O.2     O.2    O    8
O.co2   O.co2  O    8
O.ar    O.3    O    8
O+      O.     O    8
O-      O.     O    8
O.3+    O.     O    8
O.2+    O.     O    8
O       O.     O    8
O       O      O    8
P.3     P.3    P    15
P       P.     P    15
P       P      P    15
S.3     S.3    S    16
S.2     S.2    S    16
S.ar    S.3    S    16
S+      S.     S    16
S-      S.     S    16
S.3+    S.     S    16
S.2+    S.     S    16
S       S.     S    16
S       S      S    16
H+      H      H    1
H       H      H    1
D       D      D    1
T       T      T    1
F-      F      F    9
F       F      F    9
Cl-     Cl     Cl   17
Cl      Cl     Cl   17
Br-     Br     Br   35
Br      Br     Br   35
I-      I      I    53
I       I      I    53
B       B      B    5
Si      Si     Si   14
As      As     As   33
Hal     Hal    Hal  0
Het     Het    Het  0
Hev     Hev    Hev  0
Li      Li     Li   3
Na      Na     Na   11
K       K      K    19
Ca      Ca     Ca   20
Mg      Mg     Mg   12
Al      Al     Al   13
Se      Se     Se   34
Fe      Fe     Fe   26
Mn      Mn     Mn   25
Zn      Zn     Zn   30
Cu      Cu     Cu   29
Sn      Sn     Sn   50
Mo      Mo     Mo   42
Cd      Cd     Cd   48
Co      Co     Co   27
Cr      Cr     Cr   24
Cs      Cs     Cs   55
Du      Du     X    0
Eu      Eu     Eu   63
Ga      Ga     Ga   31
Gd      Gd     Gd   64
Ge      Ge     Ge   32
Hf      Hf     Hf   72
Hg      Hg     Hg   80
Ho      Ho     Ho   67
In      In     In   49
Ir      Ir     Ir   77
Kr      Kr     Kr   36
La      La     La   57
Lu      Lu     Lu   71
Nb      Nb     Nb   41
Ni      Ni     Ni   28
Os      Os     Os   76
Pb      Pb     Pb   82
Pd      Pd     Pd   46
Pr      Pr     Pr   59
Pt      Pt     Pt   78
Rb      Rb     Rb   37
Re      Re     Re   75
Rh      Rh     Rh   45
Ru      Ru     Ru   44
Sb      Sb     Sb   51
Sc      Sc     Sc   21
Sm      Sm     Sm   62
Sr      Sr     Sr   38
Ta      Ta     Ta   73
Tb      Tb     Tb   65
Te      Te     Te   52
Ti      Ti     Ti   22
Tl      Tl     Tl   81
U       U      U    92
V       V      V    23
W       W      W    74
Xe      Xe     Xe   54
Y       Y      Y    39
Yb      Yb     Yb   70
Zr      Zr     Zr   40
Lp      Lp     Lp   0
)QV";

// Internal, Sybyl and MDL bond types. The one-token "TB.CNN" line has no
// translation of its own and is skipped.
const char BONDTYPES[] = R"QV(3
INT SYB MDL
TB.CN      3    3
DB.NNN     2    2
TB.NNN     3    3
DB.CNN     2    2
TB.CNN
DB.AR.CO2  ar   2
SB.AR.CO2  ar   1
SB.AR.NOx  1    1
DB.AR.NO2  2    2
SB.AR.NO2  2    1
DB.NO      2    2
DB.PO      2    2
SB.AM.Pam  am   1
DB.AR.PO2  ar   2
SB.AR.PO2  ar   1
DB.AR.PO3  ar   2
SB.AR.PO3  ar   1
DB.SO      2    2
SB.AM.Sam  am   1
DB.SO2     2    2
DB.AR.SO3  ar   2
SB.AR.SO3  ar   1
DB.AR.Ng+  ar   2
SB.AR.Ng+  ar   1
SB         1    1
DB         2    2
TB         3    3
AM         am   1
AR         ar   4
DU         du   1
)QV";

// Van der Waals radius (A) and well depth (kcal/mol) per internal atom type;
// the second column is the Sybyl type. "ANY" is the fallback row.
const char FFVDW[] = R"QV(C.CN    C.1    1.7    0.107
N.CN    N.1    1.55   0.095
N+.NNN  N.1    1.55   0.095
N-.NNN  N.1    1.55   0.095
N.NNN   N.2    1.55   0.095
N+.CNN  N.1    1.55   0.095
N-.CNN  N.1    1.55   0.095
C.CNN   C.2    1.7    0.107
C.CO2   C.2    1.7    0.107
O.CO2   O.co2  1.52   0.116
N.NOx   N.pl3  1.55   0.095
O.NOx   O.2    1.52   0.116
N.NO2   N.pl3  1.55   0.095
O.NO2   O.2    1.52   0.116
N.NO    N.2    1.55   0.095
O.NO    O.2    1.52   0.116
P.PO    P.3    1.8    0.314
O.PO    O.2    1.52   0.116
N.Pam   N.pl3  1.55   0.095
P.PO2   P.3    1.8    0.314
O.PO2   O.co2  1.52   0.116
P.PO3   P.3    1.8    0.314
O.PO3   O.co2  1.52   0.116
S.SO    S.O    1.7    0.314
O.SO    O.2    1.52   0.116
N.Sam   N.pl3  1.55   0.095
S.SO2   S.O2   1.7    0.314
O.SO2   O.2    1.52   0.116
S.SO3   S.O2   1.7    0.314
O.SO3   O.co2  1.52   0.116
C.Ng+   C.cat  1.7    0.107
N.Ng+   N.pl3  1.55   0.095
C.3     C.3    1.7    0.107
C.2     C.2    1.7    0.107
C.1     C.1    1.7    0.107
C.ar    C.ar   1.7    0.107
C+      C.cat  1.7    0.107
C-      C.3    1.7    0.107
C       C.     1.7    0.107
C       C      1.7    0.107
N.3     N.3    1.55   0.095
N.2     N.2    1.55   0.095
N.1     N.1    1.55   0.095
N.ar    N.ar   1.55   0.095
N.am    N.am   1.55   0.095
N.pl3   N.pl3  1.55   0.095
N+      N.     1.55   0.095
N-      N.     1.55   0.095
N.4+    N.4    1.55   0.095
N.2+    N.pl3  1.55   0.095
N       N.     1.55   0.095
N       N      1.55   0.095
O.3     O.3    1.52   0.116
O.2     O.2    1.52   0.116
O.co2   O.co2  1.52   0.116
O.ar    O.3    1.52   0.116
O+      O.     1.52   0.116
O-      O.     1.52   0.116
O.3+    O.     1.52   0.116
O.2+    O.     1.52   0.116
O       O.     1.52   0.116
O       O      1.52   0.116
P.3     P.3    1.8    0.314
P       P.     1.8    0.314
P       P      1.8    0.314
S.3     S.3    1.8    0.314
S.2     S.2    1.8    0.314
S.ar    S.3    1.8    0.314
S+      S.     1.8    0.314
S-      S.     1.8    0.314
S.3+    S.     1.8    0.314
S.2+    S.     1.8    0.314
S       S.     1.8    0.314
S       S      1.8    0.314
H+      H      1.5    0.042
H       H      1.5    0.042
D       D      1.5    0.042
T       T      1.5    0.042
F-      F      1.47   0.109
F       F      1.47   0.109
Cl-     Cl     1.75   0.314
Cl      Cl     1.75   0.314
Br-     Br     1.85   0.434
Br      Br     1.85   0.434
I-      I      1.98   0.623
I       I      1.98   0.623
Si      Si     2.1    0.042
Li      Li     1.2    0.4
Na      Na     1.2    0.4
K       K      1.2    0.4
Ca      Ca     1.2    0.6
Mg      Mg     0.961  0.1
Al      Al     1.2    0.042
Se      Se     2.124  0.1
Fe      Fe     1.844  0.1
Mn      Mn     1.9    0.1
Zn      Zn     1.676  0.1
Cu      Cu     1.676  0.1
Sn      Sn     2.459  0.1
Mo      Mo     1.844  0.1
Co      Co     1.732  0.1
Cr      Cr     1.9    0.1
ANY     X      1.7    0.107
)QV";
