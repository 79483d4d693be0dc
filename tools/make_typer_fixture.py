#!/usr/bin/python3
"""Writes tests/fixtures/typer/rdkit_typer.txt: drug-like molecules from the
benchmark corpus (ZINC ligands with 3D coordinates, explicit hydrogens and
their true bond orders), each with the internal type RDKit-derived chemistry
expects for its atoms, so the typer test compares against facts this project
did not produce.

Build the corpus first (once, as root):
    /usr/bin/python3 ../shared/tools/build_corpus.py --out build/corpus --only sd
Run by hand (never at test time):
    /usr/bin/python3 tools/make_typer_fixture.py [build/corpus/sdf/ligands_3d.sdf]

Expectations, from RDKit's perception and SMARTS patterns written for this
fixture (not from the typer's rules):
  group level   nitrile, azide, carboxylate, carboxylic acid, nitro,
                sulfonamide, sulfonyl, phosphate, guanidinium, amidinium, amide,
                ester and the aromatic nitrogen kinds: the type of every atom
                of the group;
  element level carbon by RDKit's aromaticity and hybridisation (C.ar, C.1,
                C.2, C.3); a non-aromatic nitrogen or oxygen with a double
                bond N.2 / O.2; hydrogens H.
Atoms no rule speaks for get "*".

Molecules are taken in file order: every molecule that holds a group not yet
seen 6 times, then every 25th of the rest, so each group is covered and the
file stays small.

One line per molecule, fields separated by '|':
  name | atoms | bonds | charges | expected types | rdkit aromatic atoms
atoms    element symbols with coordinates "C@x,y,z" (qvtest::BuildMol);
bonds    "i-j:order" with the file's (Kekule) orders;
charges  "i:q" for charged atoms;
expected one label per atom: an internal type, or "*";
aromatic 1-based indices of the atoms RDKit's model calls aromatic.
"""
import os
import sys

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")

# (name, SMARTS, {map number: expected type}) in increasing priority: a later
# group overrides an earlier one on shared atoms.
GROUPS = [
    ("amide", "[NX3;!$(N-[SX4])]-[CX3;!$(C(N)(N)=O)](=[OX1])", {1: "N.am", 2: "C.2", 3: "O.2"}),
    ("ester", "[#6][CX3](=[OX1])[OX2][#6]", {2: "C.2", 3: "O.2", 4: "O.3"}),
    ("carboxylic acid", "[CX3](=[OX1])[OX2H1]", {1: "C.2", 2: "O.2", 3: "O.3"}),
    ("carboxylate", "[CX3](=[OX1])[OX1-]", {1: "C.CO2", 2: "O.CO2", 3: "O.CO2"}),
    ("nitrile", "[CX2]#[NX1]", {1: "C.CN", 2: "N.CN"}),
    ("azide", "[NX2]=[NX2+]=[NX1-]", {1: "N.NNN", 2: "N+.NNN", 3: "N-.NNN"}),
    ("nitro", "[NX3+](=[OX1])[OX1-]", {1: "N.NO2", 2: "O.NO2", 3: "O.NO2"}),
    ("sulfonyl", "[SX4](=[OX1])(=[OX1])", {1: "S.SO2", 2: "O.SO2", 3: "O.SO2"}),
    ("sulfonamide", "[SX4](=[OX1])(=[OX1])[NX3]", {1: "S.SO2", 2: "O.SO2", 3: "O.SO2", 4: "N.Sam"}),
    ("phosphate acid", "[PX4](=[OX1])([OX2H1])", {1: "P.PO", 2: "O.PO"}),
    ("phosphate", "[PX4](=[OX1])([OX1-])[OX1-]", {1: "P.PO3", 2: "O.PO3", 3: "O.PO3", 4: "O.PO3"}),
    ("guanidinium", "[NX3;!R]-[CX3;!R](=[NX3+;!R])-[NX3;!R]",
     {1: "N.Ng+", 2: "C.Ng+", 3: "N.Ng+", 4: "N.Ng+"}),
    ("amidinium", "[#6]-[CX3;!R](=[NX3+;H2])-[NX3;H2]", {2: "C.Ng+", 3: "N.Ng+", 4: "N.Ng+"}),
    ("pyridine-like n", "[nX2;+0]", {1: "N.ar"}),
    ("pyrrole-like n", "[nX3;+0]", {1: "N.ar"}),
    ("pyridinium n", "[nX3+;H1]", {1: "N+"}),
]
PATTERNS = [(n, Chem.MolFromSmarts(s), m) for n, s, m in GROUPS]
COVERAGE = 6
EVERY = 25
# Elements the test's molecule builder knows.
ELEMENTS = {"H", "B", "C", "N", "O", "F", "Na", "Si", "P", "S", "Cl", "K", "Fe", "Zn", "Se", "Br", "I"}


def element_label(atom):
    z = atom.GetAtomicNum()
    hyb = atom.GetHybridization()
    if z == 1:
        return "H"
    if z == 6:
        if atom.GetIsAromatic():
            return "C.ar"
        if atom.GetFormalCharge() != 0:
            return "*"
        return {Chem.HybridizationType.SP: "C.1", Chem.HybridizationType.SP2: "C.2",
                Chem.HybridizationType.SP3: "C.3"}.get(hyb, "*")
    if z in (7, 8) and not atom.GetIsAromatic() and atom.GetFormalCharge() == 0:
        doubles = [b for b in atom.GetBonds() if b.GetBondType() == Chem.BondType.DOUBLE]
        if len(doubles) == 1 and atom.GetDegree() <= (2 if z == 7 else 1):
            return "N.2" if z == 7 else "O.2"
    return "*"


def labels(mol):
    out = [element_label(a) for a in mol.GetAtoms()]
    found = []
    for name, pattern, mapping in PATTERNS:
        matches = mol.GetSubstructMatches(pattern)
        if matches:
            found.append(name)
        for match in matches:
            for position, label in mapping.items():
                out[match[position - 1]] = label
    return out, found


def line(mol, expected):
    conf = mol.GetConformer()
    atoms = []
    for a in mol.GetAtoms():
        p = conf.GetAtomPosition(a.GetIdx())
        atoms.append("%s@%.4f,%.4f,%.4f" % (a.GetSymbol(), p.x, p.y, p.z))
    kek = Chem.Mol(mol)
    Chem.Kekulize(kek, clearAromaticFlags=True)
    bonds = ["%d-%d:%d" % (b.GetBeginAtomIdx() + 1, b.GetEndAtomIdx() + 1,
                           int(b.GetBondTypeAsDouble())) for b in kek.GetBonds()]
    charges = ["%d:%d" % (a.GetIdx() + 1, a.GetFormalCharge())
               for a in mol.GetAtoms() if a.GetFormalCharge()]
    aromatic = [str(a.GetIdx() + 1) for a in mol.GetAtoms() if a.GetIsAromatic()]
    return "|".join([mol.GetProp("_Name"), " ".join(atoms), " ".join(bonds), " ".join(charges),
                     " ".join(expected), " ".join(aromatic)])


def main():
    import rdkit
    here = os.path.dirname(os.path.abspath(__file__))
    sdf = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "corpus", "sdf",
                                                              "ligands_3d.sdf")
    seen = {}
    lines = ["# Generated by tools/make_typer_fixture.py with RDKit %s from %s" %
             (rdkit.__version__, os.path.basename(sdf))]
    for i, mol in enumerate(Chem.SDMolSupplier(sdf, removeHs=False)):
        if mol is None or any(a.GetSymbol() not in ELEMENTS for a in mol.GetAtoms()):
            continue
        expected, found = labels(mol)
        wanted = any(seen.get(g, 0) < COVERAGE for g in found)
        if not wanted and i % EVERY:
            continue
        for g in found:
            seen[g] = seen.get(g, 0) + 1
        lines.append(line(mol, expected))
    out = os.path.join(here, "..", "tests", "fixtures", "typer", "rdkit_typer.txt")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("molecules:", len(lines) - 1, file=sys.stderr)
    for name, _, _ in GROUPS:
        print("  %-16s %d" % (name, seen.get(name, 0)), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
