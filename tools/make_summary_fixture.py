#!/usr/bin/python3
"""Writes tests/fixtures/summary/rdkit_summary.txt: element counts, molecular
weights, hydrogen counts, ring membership and SSSR sizes of drug-like
molecules computed by RDKit (an independent toolkit), so the summary tests
compare against numbers this project did not produce.

Run by hand (never at test time):  /usr/bin/python3 tools/make_summary_fixture.py

Line format (fields separated by '|'):
  name | heavy atoms | heavy bonds, Kekule orders | heavy bonds, aromatic bonds
  as order 5 | formal charges "i:q" of charged heavy atoms | hydrogens on each
  heavy atom, comma-separated | element counts "El:n" with hydrogens |
  molecular weight (hydrogens included) | ring atoms as a 0/1 string over the
  heavy atoms | SSSR ring sizes, ascending | atoms with hydrogens | bonds with
  hydrogens (Kekule orders)
Atoms are element symbols separated by spaces; bonds are "i-j:order" with
1-based atom indices, as read by qvtest::BuildMol. With hydrogens, RDKit's
AddHs appends them after the heavy atoms, so heavy indices are unchanged.
"""
import os
import sys
from collections import Counter

from rdkit import Chem, rdBase
from rdkit.Chem import Descriptors

MOLECULES = [
    ("aspirin", "CC(=O)Oc1ccccc1C(=O)O"),
    ("paracetamol", "CC(=O)Nc1ccc(O)cc1"),
    ("ibuprofen", "CC(C)Cc1ccc(cc1)C(C)C(=O)O"),
    ("caffeine", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"),
    ("nicotine", "CN1CCCC1c1cccnc1"),
    ("diazepam", "CN1C(=O)CN=C(c2ccccc2)c2cc(Cl)ccc21"),
    ("fluoxetine", "CNCCC(Oc1ccc(cc1)C(F)(F)F)c1ccccc1"),
    ("metformin", "CN(C)C(=N)NC(=N)N"),
    ("ciprofloxacin", "OC(=O)C1=CN(C2CC2)c2cc(N3CCNCC3)c(F)cc2C1=O"),
    ("penicillin_g", "CC1(C)SC2C(NC(=O)Cc3ccccc3)C(=O)N2C1C(=O)O"),
    ("omeprazole", "COc1ccc2[nH]c(nc2c1)S(=O)Cc1ncc(C)c(OC)c1C"),
    ("warfarin", "CC(=O)CC(c1ccccc1)c1c(O)c2ccccc2oc1=O"),
    ("lidocaine", "CCN(CC)CC(=O)Nc1c(C)cccc1C"),
    ("procaine", "CCN(CC)CCOC(=O)c1ccc(N)cc1"),
    ("sulfamethoxazole", "Cc1cc(NS(=O)(=O)c2ccc(N)cc2)no1"),
    ("furosemide", "NS(=O)(=O)c1cc(C(=O)O)c(NCc2ccco2)cc1Cl"),
    ("hydrochlorothiazide", "NS(=O)(=O)c1cc2c(cc1Cl)NCNS2(=O)=O"),
    ("captopril", "CC(CS)C(=O)N1CCCC1C(=O)O"),
    ("propranolol", "CC(C)NCC(O)COc1cccc2ccccc12"),
    ("salbutamol", "CC(C)(C)NCC(O)c1ccc(O)c(CO)c1"),
    ("serotonin", "NCCc1c[nH]c2ccc(O)cc12"),
    ("histamine", "NCCc1cnc[nH]1"),
    ("glycine_zwitterion", "[NH3+]CC(=O)[O-]"),
    ("acetylcholine", "CC(=O)OCC[N+](C)(C)C"),
    ("nitrobenzene", "[O-][N+](=O)c1ccccc1"),
    ("pyridine_n_oxide", "[O-][n+]1ccccc1"),
    ("phenyltetrazole", "c1ccc(cc1)-c1nn[nH]n1"),
    ("dimethyl_phosphate", "COP(=O)(O)OC"),
    ("chlorpromazine", "CN(C)CCCN1c2ccccc2Sc2ccc(Cl)cc21"),
    ("haloperidol", "OC1(CCN(CCCC(=O)c2ccc(F)cc2)CC1)c1ccc(Cl)cc1"),
    ("naproxen", "COc1ccc2cc(ccc2c1)C(C)C(=O)O"),
    ("acetonitrile", "CC#N"),
    ("imidazole", "c1c[nH]cn1"),
    ("thiophene", "c1ccsc1"),
    ("pyrrole", "c1cc[nH]c1"),
    ("indole", "c1ccc2[nH]ccc2c1"),
    ("sodium_benzoate", "[O-]C(=O)c1ccccc1.[Na+]"),
    ("dmso", "CS(C)=O"),
    ("cubane", "C12C3C4C1C5C2C3C45"),
]


def bonds_text(mol, kekule):
    out = []
    for b in mol.GetBonds():
        i, j = b.GetBeginAtomIdx() + 1, b.GetEndAtomIdx() + 1
        if not kekule and b.GetIsAromatic():
            order = 5
        else:
            order = int(b.GetBondTypeAsDouble())
        out.append(f"{i}-{j}" + ("" if order == 1 else f":{order}"))
    return " ".join(out)


def line_for(name, smiles):
    aromatic = Chem.MolFromSmiles(smiles)
    if aromatic is None:
        sys.exit(f"RDKit could not read {name}: {smiles}")
    kekule = Chem.Mol(aromatic)
    Chem.Kekulize(kekule, clearAromaticFlags=True)
    heavy_atoms = " ".join(a.GetSymbol() for a in aromatic.GetAtoms())
    charges = " ".join(
        f"{a.GetIdx() + 1}:{a.GetFormalCharge()}" for a in aromatic.GetAtoms() if a.GetFormalCharge()
    )
    h_per_atom = ",".join(str(a.GetTotalNumHs()) for a in aromatic.GetAtoms())
    with_h = Chem.AddHs(kekule)
    counts = Counter(a.GetSymbol() for a in with_h.GetAtoms())
    counts_text = ",".join(f"{el}:{n}" for el, n in sorted(counts.items()))
    mw = Descriptors.MolWt(with_h)
    ring_atoms = "".join("1" if a.IsInRing() else "0" for a in aromatic.GetAtoms())
    sssr = sorted(len(r) for r in Chem.GetSSSR(aromatic))
    fields = [
        name,
        heavy_atoms,
        bonds_text(kekule, True),
        bonds_text(aromatic, False),
        charges,
        h_per_atom,
        counts_text,
        f"{mw:.4f}",
        ring_atoms,
        ",".join(map(str, sssr)),
        " ".join(a.GetSymbol() for a in with_h.GetAtoms()),
        bonds_text(with_h, True),
    ]
    return "|".join(fields)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "tests", "fixtures", "summary")
    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, "rdkit_summary.txt")
    with open(path, "w") as f:
        f.write(f"# Generated by tools/make_summary_fixture.py with RDKit {rdBase.rdkitVersion}\n")
        for name, smiles in MOLECULES:
            f.write(line_for(name, smiles) + "\n")
    print(f"wrote {len(MOLECULES)} molecules to {path}")


if __name__ == "__main__":
    main()
