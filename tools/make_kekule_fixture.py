#!/usr/bin/python3
"""Writes tests/fixtures/kekule/rdkit_aromatic.txt: aromatic atoms and bonds,
Kekule bond orders, formal charges and atom valences of a set of aromatic
molecules, computed by RDKit (an independent toolkit), so the aromaticity and
Kekulization tests compare against facts this project did not produce.

Run by hand (never at test time):  /usr/bin/python3 tools/make_kekule_fixture.py

Every molecule carries explicit hydrogens. One line per molecule, fields
separated by '|':
  name | atoms | kekule bonds | aromatic bonds | input charges | charges |
  valences | aromatic atoms | aromatic bond numbers
atoms         element symbols separated by spaces (1-based order);
kekule bonds  "i-j:order" with RDKit's Kekule orders 1/2/3, as read by
              qvtest::BuildMol;
aromatic bonds the same bonds in the same order, RDKit's aromatic bonds written
              with order 5 (as a file with aromatic bonds gives them); for a
              molecule marked DRAWN_N_OXIDE the N-O bond is written N=O with
              neutral atoms, as some files draw an N-oxide;
input charges "i:q" for the atoms charged in the aromatic-bond input;
charges       "i:q" for the atoms RDKit charges (the expected result);
valences      per atom, the sum of RDKit's Kekule bond orders (hydrogens are
              explicit, so this is the atom's full valence);
aromatic atoms / aromatic bond numbers
              1-based atom indices and 1-based positions in the bond list of
              what RDKit's aromaticity model marks aromatic.
"""
import os
import sys

from rdkit import Chem

MOLECULES = [
    ("benzene", "c1ccccc1"),
    ("naphthalene", "c1ccc2ccccc2c1"),
    ("pyridine", "c1ccncc1"),
    ("pyrrole", "c1cc[nH]c1"),
    ("furan", "c1ccoc1"),
    ("thiophene", "c1ccsc1"),
    ("indole", "c1ccc2[nH]ccc2c1"),
    ("purine", "c1ncc2nc[nH]c2n1"),
    ("azulene", "c1ccc2cccc2cc1"),
    ("pyridine_n_oxide", "[O-][n+]1ccccc1"),
    ("imidazole", "c1c[nH]cn1"),
    ("pyrimidine", "c1cncnc1"),
    ("quinoline", "c1ccc2ncccc2c1"),
    ("anthracene", "c1ccc2cc3ccccc3cc2c1"),
    ("phenanthrene", "c1ccc2c(c1)ccc1ccccc12"),
    ("pyrene", "c1cc2ccc3cccc4ccc(c1)c2c34"),
    ("carbazole", "c1ccc2c(c1)[nH]c1ccccc12"),
    ("dibenzofuran", "c1ccc2c(c1)oc1ccccc12"),
    ("benzimidazole", "c1ccc2[nH]cnc2c1"),
    ("thiazole", "c1cscn1"),
    ("cyclopentadienide", "[cH-]1cccc1"),
    ("biphenyl", "c1ccc(cc1)-c1ccccc1"),
    ("selenophene", "c1cc[se]c1"),
    ("pyridone", "O=c1cccc[nH]1"),
    ("coumarin", "O=c1ccc2ccccc2o1"),
    ("caffeine", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"),
    ("oxazole", "c1cocn1"),
    ("isoxazole", "c1cnoc1"),
    ("pyrazole", "c1cn[nH]c1"),
    ("triazole_124", "c1nc[nH]n1"),
    ("tetrazole", "c1nnn[nH]1"),
    ("pyrazine", "c1cnccn1"),
    ("adenine", "Nc1ncnc2[nH]cnc12"),
    ("guanine", "Nc1nc2[nH]cnc2c(=O)[nH]1"),
    ("tryptophan", "N[C@@H](Cc1c[nH]c2ccccc12)C(=O)O"),
    ("histidine", "N[C@@H](Cc1c[nH]cn1)C(=O)O"),
    ("nicotine", "CN1CCC[C@H]1c1cccnc1"),
    ("benzothiophene", "c1ccc2sccc2c1"),
    ("sulfamethoxazole", "Cc1cc(NS(=O)(=O)c2ccc(N)cc2)no1"),
    ("imatinib", "Cc1ccc(NC(=O)c2ccc(CN3CCN(C)CC3)cc2)cc1Nc1nccc(-c2cccnc2)n1"),
    ("quinine", "COc1ccc2nccc([C@@H](O)[C@@H]3C[C@@H]4CCN3C[C@@H]4C=C)c2c1"),
    ("porphine", "c1cc2cc3ccc(cc4ccc(cc5ccc(cc1n2)[nH]5)n4)[nH]3"),
]

# Rings with an exocyclic C=O or C=S beside ring nitrogens (pyrimidinones,
# quinazolinones, triazinones and their thio forms), where the electron-count
# ranks alone can give a ring nitrogen a double bond it cannot carry. Written
# to rdkit_kekule_valence.txt in the same format.
VALENCE_MOLECULES = [
    ("quinazolinone_aryl", "O=c1ncn(-c2ccc(F)cc2)c2ccccc12"),  # WEHI-0015460
    ("pyrimidinone_nitrile", "Cc1c(C#N)c(=O)ncn1C(C)C"),  # WEHI-0014862
    ("triazinone_thione", "O=c1nc(-c2ccccc2Cl)[nH]c(=S)[nH]1"),  # WEHI-0039468
    ("fused_xanthine", "CCCCn1c(-c2ccc(Cl)cc2)cn2c3c(=O)n(C)c(=O)n(C)c3nc12"),  # WEHI-0084477
    ("quinazolinethione", "S=c1ncn(C)c2ccccc12"),
    ("quinazolinone_nh", "O=c1nc[nH]c2ccccc12"),
    ("triazinone", "Cn1ccc(=O)nn1"),
    ("pyrimidopyrimidinedione", "Cn1cnc2c(=O)ncn(C)c2c1=O"),
    ("pyrimidopyrimidinedione_2", "Cn1cnc(=O)c2c1c(=O)ncn2C"),
]

# Molecules whose aromatic-bond input draws the N-oxide as a neutral N=O.
DRAWN_N_OXIDE = {"pyridine_n_oxide"}


def charge_list(charges):
    return " ".join("%d:%d" % (i, q) for i, q in charges if q != 0)


def line_for(name, smiles):
    return line_for_mol(name, Chem.AddHs(Chem.MolFromSmiles(smiles)), name in DRAWN_N_OXIDE)


def line_for_mol(name, mol, drawn_n_oxide=False):
    """The fixture line of an RDKit molecule (aromatic flags as perceived);
    with drawn_n_oxide the N-O bond is drawn as a neutral N=O."""
    atoms = [a.GetSymbol() for a in mol.GetAtoms()]
    arom_atoms = [a.GetIdx() + 1 for a in mol.GetAtoms() if a.GetIsAromatic()]
    arom_bonds = [b.GetIdx() + 1 for b in mol.GetBonds() if b.GetIsAromatic()]
    charges = [(a.GetIdx() + 1, a.GetFormalCharge()) for a in mol.GetAtoms()]

    kek = Chem.Mol(mol)
    Chem.Kekulize(kek, clearAromaticFlags=True)
    kek_bonds = []
    arom_form = []
    valence = [0] * len(atoms)
    input_charges = list(charges)
    for b, kb in zip(mol.GetBonds(), kek.GetBonds()):
        i, j = b.GetBeginAtomIdx() + 1, b.GetEndAtomIdx() + 1
        order = int(kb.GetBondTypeAsDouble())
        valence[i - 1] += order
        valence[j - 1] += order
        kek_bonds.append("%d-%d:%d" % (i, j, order))
        drawn = 5 if b.GetIsAromatic() else order
        if drawn_n_oxide:
            pair = {atoms[i - 1], atoms[j - 1]}
            if pair == {"N", "O"} and not b.GetIsAromatic():
                drawn = 2
                input_charges = [(k, 0) for k, _ in input_charges]
        arom_form.append("%d-%d:%d" % (i, j, drawn))
    return "|".join([
        name,
        " ".join(atoms),
        " ".join(kek_bonds),
        " ".join(arom_form),
        charge_list(input_charges),
        charge_list(charges),
        " ".join(str(v) for v in valence),
        " ".join(str(i) for i in arom_atoms),
        " ".join(str(i) for i in arom_bonds),
    ])


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "tests", "fixtures", "kekule")
    os.makedirs(out_dir, exist_ok=True)
    for file_name, molecules in (("rdkit_aromatic.txt", MOLECULES),
                                 ("rdkit_kekule_valence.txt", VALENCE_MOLECULES)):
        path = os.path.join(out_dir, file_name)
        with open(path, "w") as out:
            out.write("# Generated by tools/make_kekule_fixture.py with RDKit %s\n"
                      % Chem.rdBase.rdkitVersion)
            for name, smiles in molecules:
                out.write(line_for(name, smiles) + "\n")
        print("wrote", path, file=sys.stderr)


if __name__ == "__main__":
    main()
