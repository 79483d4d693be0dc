#!/usr/bin/python3
"""Writes the input of bench_kekule_validity from the benchmark corpus, and
times RDKit's Kekulize on the same molecules (the peer's rate, measured in the
same session as the toolkit's).

    /usr/bin/python3 ../shared/tools/build_corpus.py --out build/corpus --only sd
    /usr/bin/python3 ../shared/tools/build_corpus.py --out build/corpus --only smiles
    /usr/bin/python3 tools/make_kekule_corpus.py build/corpus build/kekule_cases.txt

Only inputs that leave no doubt are kept: SD records with every hydrogen as
an atom, and SMILES without an aromatic [nH] (whose hydrogen the toolkit
cannot see once the bonds are aromatic). Each line has the format of
tests/fixtures/kekule/rdkit_aromatic.txt (see tools/make_kekule_fixture.py):
aromatic bonds as order 5, RDKit's Kekule valence of every atom.
"""
import glob
import os
import sys
import time

from rdkit import Chem, RDLogger

from make_kekule_fixture import line_for_mol

RDLogger.DisableLog("rdApp.*")


def molecules(corpus):
    sdf = os.path.join(corpus, "sdf", "ligands_3d.sdf")
    for mol in Chem.SDMolSupplier(sdf, removeHs=False):
        if mol is None or any(a.GetNumImplicitHs() for a in mol.GetAtoms()):
            continue
        if any(b.GetIsAromatic() for b in mol.GetBonds()):
            yield mol.GetProp("_Name"), mol
    for path in sorted(glob.glob(os.path.join(corpus, "smiles", "*.smi"))):
        with open(path) as f:
            for k, text in enumerate(f):
                fields = text.split()
                if not fields:
                    continue
                mol = Chem.MolFromSmiles(fields[0])
                if mol is None or not any(b.GetIsAromatic() for b in mol.GetBonds()):
                    continue
                if any(a.GetIsAromatic() and a.GetAtomicNum() == 7 and a.GetTotalNumHs()
                       for a in mol.GetAtoms()):
                    continue
                yield "%s:%d" % (os.path.basename(path), k + 1), mol


def main():
    corpus, out = sys.argv[1], sys.argv[2]
    mols = list(molecules(corpus))
    with open(out, "w") as f:
        for name, mol in mols:
            f.write(line_for_mol(name.replace("|", "_"), mol) + "\n")
    # The peer: Kekulize on fresh copies of the aromatic molecules.
    copies = [Chem.Mol(m) for _, m in mols]
    start = time.perf_counter()
    for m in copies:
        Chem.Kekulize(m)
    elapsed = time.perf_counter() - start
    print("molecules: %d (RDKit %s)" % (len(mols), Chem.rdBase.rdkitVersion), file=sys.stderr)
    print("RDKit Kekulize: %.0f molecules/s" % (len(mols) / elapsed), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
