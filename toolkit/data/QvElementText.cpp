// Built-in element table, the copy of data/element.txt.
//
// Columns: atomic number, symbol, covalent radius, a second radius (read and
// discarded), van der Waals radius, maximum bonds, mass, Pauling
// electronegativity, first ionisation energy (eV), electron affinity (eV),
// red, green, blue, name. Row 0 is the dummy atom, row 119 the lone pair.
//
// Sources of the element data:
// - Covalent radius: the bonding radii of the Cambridge Structural Database
//   (Allen et al.), which pair with the 0.4 A tolerance of the connectivity
//   test (ionic-size radii for the alkali metals and Ca, Sr, Ba, so free ions
//   stay unbonded). Exceptions: the noble gases take Cordero et al.
//   (2008), which keeps xenon and krypton sites in crystal structures
//   unbonded; beryllium takes Cordero's 0.96 (the Be2+ size, 0.35, would
//   leave BeF3- without its Be-F bonds); astatine takes Cordero's 1.50; Fr
//   and Ra take the Ahrens ionic radii, as the lighter alkali and alkaline-
//   earth metals do; Cm and heavier take the single-bond radii of Pyykko and
//   Atsumi (2009).
// - Second radius: classical single-bond covalent radii, else Cordero et al.
//   (2008), else Pyykko and Atsumi (2009). Not used.
// - Van der Waals radius: Bondi (1964) for the noble gases; otherwise the same
//   Bondi-derived set as the rows for C, N, O and the halogens (about 2.0 to
//   3.0 A for metals), 2.0 where nothing is known. Cross-checked against
//   RDKit's periodic table.
// - Maximum bonds: 0 for noble gases, 1 for halogens and alkali metals, 2 for
//   alkaline-earth metals and chalcogens below sulfur, 4 for beryllium, 5 for
//   As and Sb (as for P), 6 for other metals and germanium (as for Si).
// - Mass: IUPAC (CIAAW) standard atomic weights, conventional values where
//   the weight is an interval; the mass number of the longest-lived isotope
//   for elements without stable isotopes.
// - Electronegativity: Pauling scale (Allred's revised values), 0 where none
//   is defined.
// - Ionisation energy: first ionisation energies (CRC Handbook / NIST atomic
//   spectra database), 0 where none has been measured.
// - Electron affinity: measured values (CRC Handbook and later laser
//   photodetachment results), 0 where the anion is unbound or no measurement
//   exists.
// - Colour: the common CPK display scheme (the Jmol colours), continued as a
//   red gradient from meitnerium to the last element.
// - Names: IUPAC English names.
#include "data/QvDefaultTexts.h"

const char ELEMENT[] = R"QV(0   Xx  0    0    0    0 0            0    0       0          0.07 0.5  0.7  Dummy
1   H   0.23 0.37 1.2  1 1.00794      2.2  13.5984 0.75420375 1    1    1    Hydrogen
2   He  0.28 0.32 1.4  0 4.002602     0    24.5874 0          0.85 1    1    Helium
3   Li  0.68 1.34 2.2  1 6.94         0.98 5.3917  0.618049   0.8  0.5  1    Lithium
4   Be  0.96 0.9  1.9  4 9.0121831    1.57 9.3227  0          0.76 1    0    Beryllium
5   B   0.83 0.82 1.8  3 10.811       2.04 8.298   0.279723   1    0.71 0.71 Boron
6   C   0.68 0.77 1.7  4 12.0107      2.55 11.2603 1.262118   0.5  0.5  0.5  Carbon
7   N   0.68 0.75 1.6  4 14.0067      3.04 14.5341 -0.07      0.05 0.05 1    Nitrogen
8   O   0.68 0.73 1.55 2 15.9994      3.44 13.6181 1.461112   1    0.05 0.05 Oxygen
9   F   0.64 0.71 1.5  1 18.9984032   3.98 17.4228 3.4011887  0.7  1    1    Fluorine
10  Ne  0.58 0.69 1.54 0 20.1797      0    21.5646 0          0.7  0.89 0.96 Neon
11  Na  0.97 1.54 2.4  1 22.98977     0.93 5.1391  0.547926   0.67 0.36 0.95 Sodium
12  Mg  1.1  1.3  2.2  2 24.305       1.31 7.6462  0          0.54 1    0    Magnesium
13  Al  1.35 1.18 2.1  6 26.9815384   1.61 5.9858  0.43283    0.75 0.65 0.65 Aluminium
14  Si  1.2  1.11 2.1  6 28.0855      1.9  8.1517  1.389521   0.5  0.6  0.6  Silicon
15  P   1.05 1.06 1.95 5 30.973761    2.19 10.4867 0.7465     1    0.5  0    Phosphorus
16  S   1.02 1.02 1.8  6 32.065       2.58 10.36   2.0771029  1    1    0.19 Sulfur
17  Cl  0.99 0.99 1.8  1 35.453       3.16 12.9676 3.612724   0.12 0.94 0.12 Chlorine
18  Ar  1.06 0.97 1.88 0 39.95        0    15.7596 0          0.5  0.82 0.89 Argon
19  K   1.33 1.96 2.8  1 39.0983      0.82 4.3407  0.501459   0.56 0.25 0.83 Potassium
20  Ca  0.99 1.74 2.4  2 40.078       1    6.1132  0.02455    0.24 1    0    Calcium
21  Sc  1.44 1.44 2.3  6 44.95591     1.36 6.5615  0.188      0.9  0.9  0.9  Scandium
22  Ti  1.47 1.36 2.15 6 47.867       1.54 6.8281  0.0755     0.75 0.76 0.78 Titanium
23  V   1.33 1.25 2.05 6 50.9415      1.63 6.7462  0.52766    0.65 0.65 0.67 Vanadium
24  Cr  1.35 1.27 2.05 6 51.9961      1.66 6.7665  0.67584    0.54 0.6  0.78 Chromium
25  Mn  1.35 1.39 2.05 6 54.93804     1.55 7.434   0          0.61 0.48 0.78 Manganese
26  Fe  1.34 1.25 2.05 6 55.845       1.83 7.9024  0.151      0.5  0.48 0.78 Iron
27  Co  1.33 1.26 2    6 58.933194    1.88 7.881   0.66226    0.94 0.56 0.63 Cobalt
28  Ni  1.5  1.21 2    6 58.6934      1.91 7.6398  1.15716    0.31 0.82 0.31 Nickel
29  Cu  1.52 1.38 2    6 63.546       1.9  7.7264  1.23578    0.78 0.5  0.2  Copper
30  Zn  1.45 1.31 2.1  6 65.409       1.65 9.3942  0          0.49 0.5  0.69 Zinc
31  Ga  1.22 1.26 2.1  6 69.723       1.81 5.9993  0.301      0.76 0.56 0.56 Gallium
32  Ge  1.17 1.22 2.1  6 72.63        2.01 7.8994  1.232712   0.4  0.56 0.56 Germanium
33  As  1.21 1.19 2.05 5 74.921595    2.18 9.7886  0.8048     0.74 0.5  0.89 Arsenic
34  Se  1.22 1.16 1.9  2 78.96        2.55 9.7524  2.02067    1    0.63 0    Selenium
35  Br  1.21 1.14 1.9  1 79.904       2.96 11.8138 3.363588   0.65 0.16 0.16 Bromine
36  Kr  1.16 1.1  2.02 0 83.798       3    13.9996 0          0.36 0.72 0.82 Krypton
37  Rb  1.47 2.11 2.9  1 85.4678      0.82 4.1771  0.485916   0.44 0.18 0.69 Rubidium
38  Sr  1.12 1.92 2.55 2 87.62        0.95 5.6949  0.05206    0    1    0    Strontium
39  Y   1.78 1.62 2.4  6 88.90584     1.22 6.2173  0.30712    0.58 1    1    Yttrium
40  Zr  1.56 1.48 2.3  6 91.224       1.33 6.6339  0.43328    0.58 0.88 0.88 Zirconium
41  Nb  1.48 1.37 2.15 6 92.90637     1.6  6.7589  0.917405   0.45 0.76 0.79 Niobium
42  Mo  1.47 1.45 2.1  6 95.95        2.16 7.0924  0.7473     0.33 0.71 0.71 Molybdenum
43  Tc  1.35 1.56 2.05 6 98           1.9  7.28    0          0.23 0.62 0.62 Technetium
44  Ru  1.4  1.26 2.05 6 101.07       2.2  7.3605  1.04638    0.14 0.56 0.56 Ruthenium
45  Rh  1.45 1.35 2    6 102.90549    2.28 7.4589  1.14289    0.04 0.49 0.55 Rhodium
46  Pd  1.5  1.31 2.05 6 106.42       2.2  8.3369  0.56214    0    0.41 0.52 Palladium
47  Ag  1.59 1.53 2.1  6 107.8682     1.93 7.5762  1.30447    0.75 0.75 0.75 Silver
48  Cd  1.69 1.48 2.2  6 112.414      1.69 8.9938  0          1    0.85 0.56 Cadmium
49  In  1.63 1.44 2.2  6 114.818      1.78 5.7864  0.384      0.65 0.46 0.45 Indium
50  Sn  1.46 1.41 2.25 6 118.71       1.96 7.3439  1.112066   0.4  0.5  0.5  Tin
51  Sb  1.46 1.38 2.2  5 121.76       2.05 8.6084  1.047401   0.62 0.39 0.71 Antimony
52  Te  1.47 1.35 2.1  2 127.6        2.1  9.0096  1.970875   0.83 0.48 0    Tellurium
53  I   1.4  1.33 2.1  1 126.90447    2.66 10.4513 3.059038   0.58 0    0.58 Iodine
54  Xe  1.4  1.3  2.16 0 131.293      2.6  12.1298 0          0.26 0.62 0.69 Xenon
55  Cs  1.67 2.25 3    1 132.90545196 0.79 3.8939  0.471626   0.34 0.09 0.56 Caesium
56  Ba  1.34 1.98 2.7  2 137.327      0.89 5.2117  0.14462    0    0.79 0    Barium
57  La  1.87 1.69 2.5  6 138.90547    1.1  5.5769  0.47       0.44 0.83 1    Lanthanum
58  Ce  1.83 2.04 2.48 6 140.116      1.12 5.5387  0          1    1    0.78 Cerium
59  Pr  1.82 2.03 2.47 6 140.90766    1.13 5.473   0          0.85 1    0.78 Praseodymium
60  Nd  1.81 2.01 2.45 6 144.242      1.14 5.525   0          0.78 1    0.78 Neodymium
61  Pm  1.8  1.99 2.43 6 145          1.13 5.582   0          0.64 1    0.78 Promethium
62  Sm  1.8  1.98 2.42 6 150.36       1.17 5.6437  0          0.56 1    0.78 Samarium
63  Eu  1.99 1.98 2.4  6 151.964      1.2  5.6704  0          0.38 1    0.78 Europium
64  Gd  1.79 1.96 2.38 6 157.25       1.2  6.1498  0          0.27 1    0.78 Gadolinium
65  Tb  1.76 1.94 2.37 6 158.925354   1.1  5.8638  0          0.19 1    0.78 Terbium
66  Dy  1.75 1.92 2.35 6 162.5        1.22 5.9389  0          0.12 1    0.78 Dysprosium
67  Ho  1.74 1.92 2.33 6 164.93033    1.23 6.0215  0          0    1    0.61 Holmium
68  Er  1.73 1.89 2.32 6 167.259      1.24 6.1077  0          0    0.9  0.46 Erbium
69  Tm  1.72 1.9  2.3  6 168.93422    1.25 6.1843  1.029      0    0.83 0.32 Thulium
70  Yb  1.94 1.87 2.28 6 173.045      1.1  6.2542  0          0    0.75 0.22 Ytterbium
71  Lu  1.72 1.6  2.27 6 174.9668     1.27 5.4259  0.34       0    0.67 0.14 Lutetium
72  Hf  1.57 1.5  2.25 6 178.49       1.3  6.8251  0.178      0.3  0.76 1    Hafnium
73  Ta  1.43 1.38 2.2  6 180.94788    1.5  7.5496  0.323      0.3  0.65 1    Tantalum
74  W   1.37 1.46 2.1  6 183.84       2.36 7.864   0.816      0.13 0.58 0.84 Tungsten
75  Re  1.35 1.59 2.05 6 186.207      1.9  7.8335  0.0604     0.15 0.49 0.67 Rhenium
76  Os  1.37 1.28 2    6 190.23       2.2  8.4382  1.0778     0.15 0.4  0.59 Osmium
77  Ir  1.32 1.37 2    6 192.217      2.2  8.967   1.5644     0.09 0.33 0.53 Iridium
78  Pt  1.5  1.28 2.05 6 195.084      2.28 8.9588  2.1251     0.82 0.82 0.88 Platinum
79  Au  1.5  1.44 2.1  6 196.96657    2.54 9.2255  2.30863    1    0.82 0.14 Gold
80  Hg  1.7  1.49 2.05 6 200.592      2    10.4375 0          0.72 0.72 0.82 Mercury
81  Tl  1.55 1.48 2.2  6 204.38       1.62 6.1082  0.32       0.65 0.33 0.3  Thallium
82  Pb  1.54 1.47 2.3  6 207.2        2.33 7.4167  0.3567     0.34 0.35 0.38 Lead
83  Bi  1.54 1.46 2.3  6 208.9804     2.02 7.2855  0.942362   0.62 0.31 0.71 Bismuth
84  Po  1.68 1.4  2    2 209          2    8.414   0          0.67 0.36 0    Polonium
85  At  1.5  1.5  2    1 210          2.2  9.3175  2.416      0.46 0.31 0.27 Astatine
86  Rn  1.5  1.45 2    0 222          2.2  10.7485 0          0.26 0.51 0.59 Radon
87  Fr  1.8  2.6  2    1 223          0.7  4.0727  0          0.26 0    0.4  Francium
88  Ra  1.43 2.21 2    2 226          0.9  5.2784  0          0    0.49 0    Radium
89  Ac  1.88 2.15 2    6 227          1.1  5.3802  0          0.44 0.67 0.98 Actinium
90  Th  1.79 2.06 2.4  6 232.0377     1.3  6.3067  0.6077     0    0.73 1    Thorium
91  Pa  1.61 2    2    6 231.03588    1.5  5.89    0          0    0.63 1    Protactinium
92  U   1.58 1.96 2.3  6 238.02891    1.38 6.1941  0          0    0.56 1    Uranium
93  Np  1.55 1.9  2    6 237          1.36 6.2657  0          0    0.5  1    Neptunium
94  Pu  1.53 1.87 2    6 244          1.28 6.026   0          0    0.42 1    Plutonium
95  Am  1.51 1.8  2    6 243          1.13 5.9738  0          0.33 0.36 0.95 Americium
96  Cm  1.68 1.69 2    6 247          1.28 5.9915  0          0.47 0.36 0.89 Curium
97  Bk  1.68 1.68 2    6 247          1.3  6.1979  0          0.54 0.31 0.89 Berkelium
98  Cf  1.68 1.68 2    6 251          1.3  6.2817  0          0.63 0.21 0.83 Californium
99  Es  1.65 1.65 2    6 252          1.3  6.42    0          0.7  0.12 0.83 Einsteinium
100 Fm  1.67 1.67 2    6 257          1.3  6.5     0          0.7  0.12 0.73 Fermium
101 Md  1.73 1.73 2    6 258          1.3  6.58    0          0.7  0.05 0.65 Mendelevium
102 No  1.76 1.76 2    6 259          1.3  6.6262  0          0.74 0.05 0.53 Nobelium
103 Lr  1.61 1.61 2    6 266          1.3  4.96    0          0.78 0    0.4  Lawrencium
104 Rf  1.57 1.57 2    6 267          0    0       0          0.8  0    0.35 Rutherfordium
105 Db  1.49 1.49 2    6 268          0    0       0          0.82 0    0.31 Dubnium
106 Sg  1.43 1.43 2    6 269          0    0       0          0.85 0    0.27 Seaborgium
107 Bh  1.41 1.41 2    6 270          0    0       0          0.88 0    0.22 Bohrium
108 Hs  1.34 1.34 2    6 269          0    0       0          0.9  0    0.18 Hassium
109 Mt  1.29 1.29 2    6 278          0    0       0          0.92 0    0.15 Meitnerium
110 Ds  1.28 1.28 2    6 281          0    0       0          0.93 0    0.14 Darmstadtium
111 Rg  1.21 1.21 2    6 282          0    0       0          0.94 0    0.13 Roentgenium
112 Cn  1.22 1.22 2    6 285          0    0       0          0.94 0    0.13 Copernicium
113 Nh  1.36 1.36 2    6 286          0    0       0          0.95 0    0.12 Nihonium
114 Fl  1.43 1.43 2    6 289          0    0       0          0.96 0    0.11 Flerovium
115 Mc  1.62 1.62 2    6 290          0    0       0          0.97 0    0.1  Moscovium
116 Lv  1.75 1.75 2    2 293          0    0       0          0.97 0    0.1  Livermorium
117 Ts  1.65 1.65 2    1 294          0    0       0          0.98 0    0.09 Tennessine
118 Uuo 1.6  1.6  2    0 294          0    0       0          0.99 0    0.08 Ununoctium
119 Lp  0    0    0    0 0            0    0       0          0.07 0.5  0.7  LonePair
)QV";
