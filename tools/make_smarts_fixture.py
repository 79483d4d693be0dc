#!/usr/bin/python3
"""Writes tests/fixtures/smarts/rdkit_counts.txt: molecules built from SMILES
by RDKit (an independent toolkit) in a plain atoms/bonds form, and RDKit's
unique match counts of SMARTS patterns over them.

Run by hand (needs Debian's python3-rdkit):  /usr/bin/python3 tools/make_smarts_fixture.py

Fixture lines (tab-separated, '#' starts a comment):
  MOL  <name>  <smiles>
  A    <atomic number> <formal charge> <isotope> <hydrogen count> <aromatic 0/1>
  B    <begin> <end> <Kekule order 1/2/3> <aromatic 0/1>        (1-based atoms)
  END
  SMARTS  <pattern>  <pattern given to RDKit>  <status>  <counts, one per MOL>  <reason>
  EXCEPT  <pattern>  <molecule>  <count>  <reason>

The hydrogen count is the number of hydrogens not present as atoms; hydrogens
RDKit keeps as atoms (isotopes, H2) are atoms with bonds.

Status:
  ok         the two toolkits' definitions agree: counts must be equal, whether
             aromaticity and hydrogen counts are given with the molecule or
             perceived by the toolkit;
  pending    equal counts are required when aromaticity and hydrogen counts
             are given with the molecule; with the toolkit's own perception
             the row waits for the pass named in the reason;
  exception  the definitions differ on purpose (reason given); not compared.

EXCEPT lines are per-molecule exceptions of an "ok" row, for molecules whose
aromaticity the toolkit perceives differently from RDKit on purpose
(AROMATIC_EXCEPTIONS). They hold for the toolkit's own perception only (with
aromaticity given, RDKit's count stands). The count is RDKit's own count over
the molecule with the toolkit's aromatic atoms and bonds put in place of
RDKit's (hydrogen counts unchanged); a line is written only where that count
differs from RDKit's.
"""
import os
import sys

from rdkit import Chem
from rdkit import RDLogger

RDLogger.DisableLog("rdApp.*")

MOLECULES = [
    ("methane", "C"), ("ethane", "CC"), ("octane", "CCCCCCCC"), ("neopentane", "CC(C)(C)C"),
    ("ethanol", "CCO"), ("ethylene_glycol", "OCCO"), ("triethylamine", "CCN(CC)CC"),
    ("ethanethiol", "CCS"), ("dimethyl_disulfide", "CSSC"), ("chloroform", "ClC(Cl)Cl"),
    ("halothane_like", "FC(F)(F)C(Cl)Br"), ("dibromoethane", "BrCCBr"), ("iodomethane", "CI"),
    ("butadiene", "C=CC=C"), ("propyne", "C#CC"), ("acetaldehyde", "CC=O"),
    ("acetone", "CC(C)=O"), ("formic_acid", "OC=O"), ("ethyl_acetate", "CCOC(C)=O"),
    ("dmf", "CN(C)C=O"), ("urea", "NC(N)=O"), ("acetamide", "CC(N)=O"), ("acetonitrile", "CC#N"),
    ("carbon_dioxide", "O=C=O"), ("carbon_monoxide", "[C-]#[O+]"),
    ("methylammonium", "C[NH3+]"), ("acetate", "CC(=O)[O-]"), ("salt", "[Na+].[Cl-]"),
    ("tetramethylammonium", "C[N+](C)(C)C"), ("guanidinium", "NC(N)=[NH2+]"),
    ("nitromethane", "C[N+](=O)[O-]"), ("hydroxide", "[OH-]"), ("ammonium", "[NH4+]"),
    ("water", "O"), ("hydrogen", "[H][H]"), ("methane_13c", "[13CH4]"),
    ("methanol_d3", "[2H]C([2H])([2H])O"), ("phosphate", "OP(=O)([O-])[O-]"),
    ("trimethyl_phosphate", "COP(=O)(OC)OC"), ("dmso", "CS(C)=O"),
    ("methanesulfonamide", "CS(N)(=O)=O"), ("trimethylsulfonium", "C[S+](C)C"),
    ("methyl_azide", "CN=[N+]=[N-]"), ("diazomethane", "C=[N+]=[N-]"),
    ("cyclopropane", "C1CC1"), ("cyclobutane", "C1CCC1"), ("cyclohexane", "C1CCCCC1"),
    ("cyclododecane", "C1CCCCCCCCCCC1"), ("oxirane", "C1CO1"), ("aziridine", "C1CN1"),
    ("decalin", "C1CCC2CCCCC2C1"), ("spirodecane", "C1CCC2(CC1)CCCC2"),
    ("norbornane", "C1CC2CCC1C2"), ("benzene", "c1ccccc1"), ("toluene", "Cc1ccccc1"),
    ("phenol", "Oc1ccccc1"), ("pyridine", "c1ccncc1"), ("pyrrole", "c1cc[nH]c1"),
    ("furan", "c1ccoc1"), ("thiophene", "c1ccsc1"), ("imidazole", "c1c[nH]cn1"),
    ("naphthalene", "c1ccc2ccccc2c1"), ("indole", "c1ccc2[nH]ccc2c1"),
    ("quinoline", "c1ccc2ncccc2c1"), ("indane", "C1CCc2ccccc21"),
    ("biphenyl", "c1ccc(cc1)-c1ccccc1"), ("diphenyl_ether", "c1ccc(cc1)Oc1ccccc1"),
    ("nitrobenzene", "[O-][N+](=O)c1ccccc1"), ("benzamide", "NC(=O)c1ccccc1"),
    ("benzenesulfonamide", "NS(=O)(=O)c1ccccc1"), ("phenylboronic_acid", "OB(O)c1ccccc1"),
    ("pyridone", "O=c1cc[nH]cc1"), ("aspirin", "CC(=O)Oc1ccccc1C(=O)O"),
    ("caffeine", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"), ("ibuprofen", "CC(C)Cc1ccc(cc1)C(C)C(=O)O"),
    ("paracetamol", "CC(=O)Nc1ccc(O)cc1"), ("nicotine", "CN1CCCC1c1cccnc1"),
    ("glycine", "NCC(=O)O"), ("phenylalanine", "NC(Cc1ccccc1)C(=O)O"),
    ("glucose", "OCC1OC(O)C(O)C(O)C1O"), ("citric_acid", "OC(=O)CC(O)(CC(=O)O)C(=O)O"),
]

# Molecules whose aromaticity the toolkit perceives differently from RDKit on
# purpose: (the same SMILES, atom for atom, with the toolkit's aromatic atoms
# in lower case, read without aromaticity perception; reason).
EXO_CO = ("the ring carbon of an exocyclic C=O has two single ring bonds in the Kekule form, "
          "and two single bonds in a row through a carbon end an aromatic cycle here; RDKit "
          "makes the ring aromatic")
AROMATIC_EXCEPTIONS = {
    "caffeine": ("Cn1cnc2c1C(=O)N(C)C(=O)N2C",
                 "only the imidazole ring is aromatic here: " + EXO_CO),
    "pyridone": ("O=C1C=CNC=C1", "no ring is aromatic here: " + EXO_CO),
}

# (pattern, pattern for RDKit or None for the same text, status, reason)
PATTERNS = [
    ("[#6]", None, "ok", ""),
    ("[#7]", None, "ok", ""),
    ("[#1]", None, "ok", ""),
    ("[H]", None, "ok", ""),
    ("[F,Cl,Br,I]", None, "ok", ""),
    ("[!#6;!#1]", None, "ok", ""),
    ("C", None, "ok", ""),
    ("c", None, "ok", ""),
    ("a", None, "ok", ""),
    ("[N,O]", None, "ok", ""),
    ("[13C]", None, "ok", ""),
    ("[+]", None, "ok", ""),
    ("[-]", None, "ok", ""),
    ("[#7+]", None, "ok", ""),
    ("[R]", None, "ok", ""),
    ("[R0]", None, "ok", ""),
    ("[R2]", None, "ok", ""),
    ("[r5]", None, "ok", ""),
    ("[r6]", None, "exception",
     "RDKit's r<n> is the size of the smallest ring holding the atom; here it is any ring "
     "of the smallest set of smallest rings, so atoms shared by a five- and a six-membered "
     "ring (indole, indane) count for r6 too"),
    ("[x2]", None, "ok", ""),
    ("[#6]@[#6]", None, "ok", ""),
    ("[D1]", None, "ok", ""),
    ("[D3]", None, "ok", ""),
    ("[X4]", None, "ok", ""),
    ("[X0]", None, "exception",
     "X0 is read as X1 here (an atom with no neighbour at all then never matches); RDKit "
     "reads X0 as no connections"),
    ("[#6H3]", None, "ok", ""),
    ("[#8H1]", None, "ok", ""),
    ("[H0]", None, "ok", ""),
    ("[#6;h3]", None, "ok", ""),
    ("[v4]", None, "exception",
     "RDKit's v counts hydrogens too; here v is the sum of the explicit bond orders "
     "(aromatic bonds 1.5, rounded down)"),
    ("[#6]~[#6]", None, "ok", ""),
    ("[#6]-[#6]", None, "ok", ""),
    ("[#6]=[#6]", None, "ok", ""),
    ("[#6]#[#7]", None, "ok", ""),
    ("[#6]=[#8]", None, "ok", ""),
    ("C(=O)[OH]", None, "ok", ""),
    ("C(=O)[O-]", None, "ok", ""),
    ("[NX3][CX3]=[OX1]", None, "ok", ""),
    ("[#15](~[#8])(~[#8])(~[#8])~[#8]", None, "ok", ""),
    ("*1**1", None, "ok", ""),
    ("[#6]1~[#6]~[#6]~[#6]~[#6]~[#6]~1", None, "ok", ""),
    ("c1ccccc1", None, "ok", ""),
    ("[$(C=O)]", None, "ok", ""),
    ("[$([#7]~[#6]=[#8])]", None, "ok", ""),
    ("[#6;$([#6]-[#8;H1])]", None, "ok", ""),
    ("[$(*~[#7])]~[#6]", None, "ok", ""),
    ("[$([#6]~[#8]),$([#6]~[#7])]", None, "ok", ""),
    ("[#6;R;$([#6]~[#8])]", None, "ok", ""),
    ("(C).(N)", "C.N", "exception",
     "RDKit maps every component onto other atoms; here the atoms of a second component "
     "are never mapped (map entry 0), so the count is that of the first component"),
    ("([#6]).([#8])", "[#6]", "ok",
     "same count as the first component alone: atoms of a second component stay unmapped"),
]


def atom_lines(mol):
    lines = []
    for atom in mol.GetAtoms():
        lines.append("A\t%d %d %d %d %d" % (atom.GetAtomicNum(), atom.GetFormalCharge(),
                                           atom.GetIsotope(), atom.GetTotalNumHs(),
                                           1 if atom.GetIsAromatic() else 0))
    kekule = Chem.Mol(mol)
    Chem.Kekulize(kekule, clearAromaticFlags=False)
    orders = {Chem.BondType.SINGLE: 1, Chem.BondType.DOUBLE: 2, Chem.BondType.TRIPLE: 3}
    for bond in kekule.GetBonds():
        lines.append("B\t%d %d %d %d" % (bond.GetBeginAtomIdx() + 1, bond.GetEndAtomIdx() + 1,
                                       orders[bond.GetBondType()],
                                       1 if bond.GetIsAromatic() else 0))
    return lines


def with_toolkit_aromaticity(name, mol, written):
    """A copy of RDKit's molecule whose aromatic atoms and bonds are those of
    `written` (read without perception); Kekule orders elsewhere, hydrogen
    counts kept."""
    marks = Chem.MolFromSmiles(written, sanitize=False)
    if marks is None or [a.GetAtomicNum() for a in marks.GetAtoms()] != \
            [a.GetAtomicNum() for a in mol.GetAtoms()]:
        sys.exit("%s: %s does not follow the molecule atom for atom" % (name, written))
    alt = Chem.RWMol(mol)
    hydrogens = [a.GetTotalNumHs() for a in mol.GetAtoms()]
    Chem.Kekulize(alt, clearAromaticFlags=True)
    for atom, mark, h in zip(alt.GetAtoms(), marks.GetAtoms(), hydrogens):
        atom.SetIsAromatic(mark.GetIsAromatic())
        atom.SetNoImplicit(True)
        atom.SetNumExplicitHs(h)
    for bond in alt.GetBonds():
        mark = marks.GetBondBetweenAtoms(bond.GetBeginAtomIdx(), bond.GetEndAtomIdx())
        if mark.GetIsAromatic():
            bond.SetBondType(Chem.BondType.AROMATIC)
            bond.SetIsAromatic(True)
    alt.UpdatePropertyCache(strict=False)
    if [a.GetTotalNumHs() for a in alt.GetAtoms()] != hydrogens:
        sys.exit("%s: hydrogen counts changed" % name)
    return alt


def count_matches(query, mol):
    return len(mol.GetSubstructMatches(query, uniquify=True, maxMatches=100000))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_path = os.path.join(root, "tests", "fixtures", "smarts", "rdkit_counts.txt")
    mols = []
    for name, smiles in MOLECULES:
        mol = Chem.MolFromSmiles(smiles)
        if mol is None:
            sys.exit("RDKit cannot read %s (%s)" % (name, smiles))
        mols.append((name, smiles, mol))
    alternatives = {}
    for name, (written, reason) in sorted(AROMATIC_EXCEPTIONS.items()):
        mol = next((m for n, _, m in mols if n == name), None)
        if mol is None:
            sys.exit("no molecule %s" % name)
        alternatives[name] = (with_toolkit_aromaticity(name, mol, written), reason)
    lines = [
        "# Molecules from SMILES and unique SMARTS match counts, both by RDKit %s;" %
        Chem.rdBase.rdkitVersion,
        "# written by tools/make_smarts_fixture.py (see its header for the format).",
    ]
    for name, smiles, mol in mols:
        lines.append("MOL\t%s\t%s" % (name, smiles))
        lines.extend(atom_lines(mol))
        lines.append("END")
    for pattern, rdkit_text, status, reason in PATTERNS:
        query = Chem.MolFromSmarts(rdkit_text or pattern)
        if query is None:
            sys.exit("RDKit cannot read the SMARTS %s" % (rdkit_text or pattern))
        counts = [count_matches(query, mol) for _, _, mol in mols]
        lines.append("SMARTS\t%s\t%s\t%s\t%s\t%s" % (pattern, rdkit_text or pattern, status,
                                                     " ".join(str(c) for c in counts), reason))
        if status != "ok":
            continue
        for (name, _, _), count in zip(mols, counts):
            if name not in alternatives:
                continue
            alt_count = count_matches(query, alternatives[name][0])
            if alt_count != count:
                lines.append("EXCEPT\t%s\t%s\t%d\t%s" % (pattern, name, alt_count,
                                                          alternatives[name][1]))
    with open(out_path, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("%d molecules, %d patterns -> %s" % (len(mols), len(PATTERNS), out_path))


if __name__ == "__main__":
    main()
