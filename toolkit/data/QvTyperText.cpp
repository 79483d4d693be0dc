// Built-in copy of data/types.txt: the internal typer's rules in order.
#include "data/QvDefaultTexts.h"

// Holds the built-in typer rules as one raw string, so the quotes, "#" and "-" inside keep their
// literal form. Single-line rules are grouped by element and run from broad to narrow patterns,
// because a later match replaces an earlier type: an aromatic carbon first matches "[c,$(C=*)]" as
// C.2, then "[c]", and ends as C.ar. A rule's third field sets a formal charge, as in "[#6+] C+
// 1"; rules such as "[#8+] O+" have no third field. The functional-group blocks come after all
// single-line rules, each one running from its FGROUP line to its END line.
const char TYPES[] = R"QV(# Internal atom types from SMARTS rules, applied in order; later rules
# overwrite earlier ones. One-line rules: SMARTS, type, optional formal
# charge. Functional groups: FGROUP name SMARTS, CENTER type charge, one
# BNDATM bond-type order atom-type charge per bonded atom, END. A charge
# "-" leaves the formal charge unchanged.

[2#1] D
[#1+] H+

[CX4] C.3
[c,$(C=*)] C.2
[$(C#*),$(C(=*)=*)] C.1
[c] C.ar
[#6+] C+ 1
[#6-] C- -1

[NX3] N.3
[n,$(N=*)] N.2
[$(N#*),$([ND2](=*)=*)] N.1
[n] N.ar
[$([NX3](-*!-*)(-*)(-*))] N.pl3
[$([NX3](C=[O,S]))] N.am
[#7+] N+ 1
[NX4] N.4+ 1
[$([#7D3]=*)] N.2+ 1
[#7-] N- -1

[OX2] O.3
[o,$(O=*)] O.2
[o] O.ar
[#8+] O+
[#8X3] O.3+
[$([#8D2+]!-*)] O.2+
[#8-] O- -1

[#15X3] P.3
[$([#15D2]=*)] P.2
[#15X4] P.3

[#16X2] S.3
[s,$([SD1]=*)] S.2
[s] S.ar
[#16+] S+ 1
[#16X3] S.3+ 1
[$([#16D2]=*)] S.2+ 1
[#16-] S- -1
[#16X6] S.6

[#9D0-] F- -1
[#17D0-] Cl- -1
[#35D0-] Br- -1
[#53D0-] I- -1

FGROUP CYANO [CX2]#N
CENTER C.CN 0
BNDATM TB.CN 3 N.CN 0
END

FGROUP AZIDE [NX2](~[NX1])(~[NX2])
CENTER N+.NNN 1
BNDATM DB.NNN 2 N-.NNN -1
BNDATM DB.NNN 2 N.NNN 0
END

FGROUP DIAZOMETHANE [NX2](~[NX1])(~[CX3])
CENTER N+.CNN 1
BNDATM DB.CNN 2 N-.CNN -1
BNDATM DB.CNN 2 C.CNN 0
END

FGROUP CARBOXYLATE [CX3](~[OD1])(~[OD1])
CENTER C.CO2 0
BNDATM DB.AR.CO2 2 O.CO2 0
BNDATM SB.AR.CO2 1 O.CO2 -1
END

FGROUP NITRO-OXIDE [#7X3](~[OD1])(!-*)(~*)
CENTER N.NOx 1
BNDATM SB.AR.NOx 1 O.NOx -1
END

FGROUP NITRO [NX3](~[OD1])(~[OD1])
CENTER N.NO2 1
BNDATM DB.AR.NO2 2 O.NO2 0
BNDATM SB.AR.NO2 1 O.NO2 -1
END

FGROUP NITROSO [NX2](=[OD1])
CENTER N.NO 0
BNDATM DB.NO 2 O.NO 0
END

FGROUP PHOSPHAMIDE [#15X4]([NX3])(~[OD1])
CENTER P.PO 0
BNDATM SB.AM.Pam 1 N.Pam 0
END

FGROUP PHOSPINE [#15X4](=[OD1])
CENTER P.PO 0
BNDATM DB.PO 2 O.PO 0
END

FGROUP PHOSPHINATE [#15X4](~[OD1])(~[OD1])
CENTER P.PO2 0
BNDATM DB.AR.PO2 2 O.PO2 0
BNDATM SB.AR.PO2 1 O.PO2 -1
END

FGROUP PHOSPHATE [#15X4](~[OD1])(~[OD1])(~[OD1])
CENTER P.PO3 0
BNDATM DB.AR.PO3 2 O.PO3 0
BNDATM SB.AR.PO3 1 O.PO3 -1
BNDATM SB.AR.PO3 1 O.PO3 -1
END

FGROUP SULPHINE [#16X3](=[OD1])
CENTER S.SO 0
BNDATM DB.SO 2 O.SO 0
END

FGROUP SULFOAMIDE [#16X4]([NX3])(~[OD1])(~[OD1])
CENTER S.SO2 0
BNDATM SB.AM.Pam 1 N.Sam 0
END

FGROUP SULPHONE [#16X4](=[OD1])(=[OD1])
CENTER S.SO2 0
BNDATM DB.SO2 2 O.SO2 0
BNDATM DB.SO2 2 O.SO2 0
END

FGROUP SULPHATE [#16X4](~[OD1])(~[OD1])(~[OD1])
CENTER S.SO3 0
BNDATM DB.AR.SO3 2 O.SO3 0
BNDATM DB.AR.SO3 2 O.SO3 0
BNDATM SB.AR.SO3 1 O.SO3 -1
END

FGROUP GUANYL [#6D3](~[Nr0;H2])(~[Nr0;H2])(!=*)
CENTER C.Ng+ 0
BNDATM DB.AR.Ng+ 2 N.Ng+ 1
BNDATM SB.AR.Ng+ 1 N.Ng+ 0
END

FGROUP GUANDIUM [CD3](~[$([Nr0;H2]),$([Nr0;H]),$([Nr0;D1])])(~[Nr0;H2,H,h])(~[Nr0;H,h])
CENTER C.Ng+ 0
BNDATM DB.AR.Ng+ 2 N.Ng+ 1
BNDATM SB.AR.Ng+ 1 N.Ng+ 0
BNDATM SB.AR.Ng+ 1 N.Ng+ 0
END

)QV";
