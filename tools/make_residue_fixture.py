#!/usr/bin/python3
"""Writes tests/fixtures/residues/rdkit_tripeptides.txt: every natural amino
acid X in a tripeptide G-X-G, with PDB atom names, hydrogens and 3D
coordinates embedded by RDKit (an independent toolkit), so the residue
template test compares the bonds the templates make against a structure this
project did not produce.

Run by hand (never at test time):  /usr/bin/python3 tools/make_residue_fixture.py

Charges as at neutral pH: Asp and Glu carboxylates, Lys and Arg cations;
His carries its hydrogen on ND1. Isoleucine's gamma carbons are named as in
PDB files (CD1 on CG1). Hydrogens are named after their heavy atom
(HB2, HB3 on CB; H1, H2, H3 on the N-terminal N; HXT on OXT).

One line per peptide, fields separated by '|':
  name | atoms | bonds
atoms  "residue-number:residue-name:atom-name:element:x,y,z" per atom,
       separated by spaces (1-based order);
bonds  "i-j:order" with RDKit's Kekule orders.
"""
import os
import sys

from rdkit import Chem
from rdkit.Chem import AllChem

CODES = "ARNDCQEGHILKMFPSTWYV"
SEED = 20261213


def charge_as_at_neutral_ph(mol):
    for atom in mol.GetAtoms():
        info = atom.GetPDBResidueInfo()
        res, name = info.GetResidueName(), info.GetName().strip()
        if (res, name) in (("ASP", "OD2"), ("GLU", "OE2")):
            atom.SetFormalCharge(-1)
        elif (res, name) in (("LYS", "NZ"), ("ARG", "NH2")):
            atom.SetFormalCharge(1)
        atom.SetNoImplicit(False)
    for bond in mol.GetBonds():
        names = {bond.GetBeginAtom().GetPDBResidueInfo().GetName().strip(),
                 bond.GetEndAtom().GetPDBResidueInfo().GetName().strip()}
        res = bond.GetBeginAtom().GetPDBResidueInfo().GetResidueName()
        # Arginine as the guanidinium with CZ=NH1; histidine with H on ND1.
        if res == "ARG" and names == {"CZ", "NH1"}:
            bond.SetBondType(Chem.BondType.DOUBLE)
        if res == "ARG" and names in ({"CZ", "NH2"}, {"CZ", "NE"}):
            bond.SetBondType(Chem.BondType.SINGLE)
    Chem.SanitizeMol(mol)


def name_hydrogens(mol):
    counts = {}
    for atom in mol.GetAtoms():
        if atom.GetAtomicNum() != 1:
            continue
        heavy = atom.GetNeighbors()[0]
        info = heavy.GetPDBResidueInfo()
        key = heavy.GetIdx()
        counts[key] = counts.get(key, 0) + 1
        n_h = heavy.GetTotalNumHs(includeNeighbors=True)
        hname = info.GetName().strip()
        if hname == "N":
            name = "H" if n_h == 1 else "H%d" % counts[key]
        elif hname == "OXT":
            name = "HXT"
        else:
            suffix = hname[1:]
            name = "H" + suffix + (str(counts[key]) if n_h > 1 else "")
        new = Chem.AtomPDBResidueInfo(name, residueName=info.GetResidueName(),
                                      residueNumber=info.GetResidueNumber(),
                                      chainId=info.GetChainId())
        atom.SetMonomerInfo(new)


def pdb_names_for_isoleucine(mol):
    """RDKit's sequence template bonds CD1 to CG2; in PDB files CD1 sits on
    CG1, so the two gamma names are swapped."""
    for bond in mol.GetBonds():
        a, b = bond.GetBeginAtom(), bond.GetEndAtom()
        names = {a.GetPDBResidueInfo().GetName().strip(), b.GetPDBResidueInfo().GetName().strip()}
        if a.GetPDBResidueInfo().GetResidueName() == "ILE" and names == {"CG2", "CD1"}:
            for atom in mol.GetAtoms():
                info = atom.GetPDBResidueInfo()
                if info.GetResidueName() == "ILE" and info.GetName().strip() in ("CG1", "CG2"):
                    info.SetName(" CG2" if info.GetName().strip() == "CG1" else " CG1")
            return


def peptide(code):
    mol = Chem.MolFromSequence("G" + code + "G")
    pdb_names_for_isoleucine(mol)
    his = [a for a in mol.GetAtoms() if a.GetPDBResidueInfo().GetResidueName() == "HIS"]
    charge_as_at_neutral_ph(mol)
    if his:
        # Move histidine's hydrogen to ND1 with the double bonds CG=CD2, CE1=NE2.
        byname = {a.GetPDBResidueInfo().GetName().strip(): a.GetIdx() for a in his}
        order = {("CG", "ND1"): 1, ("CG", "CD2"): 2, ("ND1", "CE1"): 1,
                 ("CD2", "NE2"): 1, ("CE1", "NE2"): 2}
        rw = Chem.RWMol(mol)
        Chem.Kekulize(rw, clearAromaticFlags=True)
        for (a, b), o in order.items():
            bond = rw.GetBondBetweenAtoms(byname[a], byname[b])
            bond.SetBondType(Chem.BondType.DOUBLE if o == 2 else Chem.BondType.SINGLE)
        for n in ("ND1", "NE2"):
            rw.GetAtomWithIdx(byname[n]).SetNumExplicitHs(1 if n == "ND1" else 0)
            rw.GetAtomWithIdx(byname[n]).SetNoImplicit(True)
        mol = rw.GetMol()
        Chem.SanitizeMol(mol)
    mol = Chem.AddHs(mol, addCoords=False, addResidueInfo=False)
    name_hydrogens(mol)
    params = AllChem.ETKDGv3()
    params.randomSeed = SEED
    if AllChem.EmbedMolecule(mol, params) != 0:
        raise RuntimeError("embedding failed for " + code)
    Chem.Kekulize(mol, clearAromaticFlags=True)
    conf = mol.GetConformer()
    atoms = []
    for atom in mol.GetAtoms():
        info = atom.GetPDBResidueInfo()
        p = conf.GetAtomPosition(atom.GetIdx())
        atoms.append("%d:%s:%s:%s:%.4f,%.4f,%.4f" % (
            info.GetResidueNumber(), info.GetResidueName(), info.GetName().strip(),
            atom.GetSymbol(), p.x, p.y, p.z))
    bonds = ["%d-%d:%d" % (b.GetBeginAtomIdx() + 1, b.GetEndAtomIdx() + 1,
                           int(b.GetBondTypeAsDouble())) for b in mol.GetBonds()]
    resname = Chem.MolFromSequence(code).GetAtomWithIdx(0).GetPDBResidueInfo().GetResidueName()
    return "G%sG_%s|%s|%s" % (code, resname, " ".join(atoms), " ".join(bonds))


def main():
    import rdkit
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "tests", "fixtures", "residues", "rdkit_tripeptides.txt")
    lines = ["# Generated by tools/make_residue_fixture.py with RDKit " + rdkit.__version__]
    lines += [peptide(c) for c in CODES]
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
