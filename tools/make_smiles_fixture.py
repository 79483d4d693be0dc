#!/usr/bin/python3
"""Writes the RDKit cross-check fixtures of the SMILES reader:

  tests/fixtures/smiles/rdkit_counts.txt   one line per corpus molecule:
      index (from 1) | heavy atoms | bonds between heavy atoms | RDKit's ring
      count (GetSSSR) | independent cycles of the heavy-atom graph (bonds -
      atoms + fragments, the size of any smallest set of smallest rings)
  tests/fixtures/smiles/rdkit_sample.txt   every 25th molecule with its text:
      SMILES | heavy atoms | heavy bonds | RDKit rings | independent cycles

RDKit's GetSSSR holds one ring more than the independent cycles for some
bridged ring systems (adamantane: 4 against 3); both are recorded so that the
test can name that difference.

RDKit (an independent toolkit) reads each line with MolFromSmiles; a line it
cannot sanitize is read again without sanitizing (counts only need the
graph); a line it cannot parse at all has "-" for every count.

Run by hand (never at test time), after building the corpus:
  /usr/bin/python3 tools/make_smiles_fixture.py [build/corpus/smiles/mols.smi]
"""
import os
import sys

from rdkit import Chem, RDLogger, rdBase

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE_STEP = 25


def counts(smiles):
    m = Chem.MolFromSmiles(smiles)
    if m is None:
        m = Chem.MolFromSmiles(smiles, sanitize=False)
        if m is None:
            return None
        m.UpdatePropertyCache(strict=False)
    heavy = [a.GetIdx() for a in m.GetAtoms() if a.GetAtomicNum() != 1]
    hset = set(heavy)
    bonds = sum(1 for b in m.GetBonds() if b.GetBeginAtomIdx() in hset and b.GetEndAtomIdx() in hset)
    rings = Chem.GetSSSR(m) if m.GetNumAtoms() else 0
    rings = rings if isinstance(rings, int) else len(rings)
    heavy_mol = Chem.RWMol(m)
    for idx in sorted((a.GetIdx() for a in m.GetAtoms() if a.GetAtomicNum() == 1), reverse=True):
        heavy_mol.RemoveAtom(idx)
    fragments = len(Chem.GetMolFrags(heavy_mol, sanitizeFrags=False)) if heavy else 0
    return len(heavy), bonds, rings, bonds - len(heavy) + fragments


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "corpus",
                                                              "smiles", "mols.smi")
    RDLogger.DisableLog("rdApp.*")
    out_dir = os.path.join(HERE, "..", "tests", "fixtures", "smiles")
    os.makedirs(out_dir, exist_ok=True)
    head = "# RDKit %s, MolFromSmiles on %s" % (rdBase.rdkitVersion, os.path.basename(path))
    full, sample = [head], [head]
    with open(path) as fh:
        for i, line in enumerate(fh, start=1):
            words = line.split()
            c = counts(words[0]) if words else None
            text = "-|-|-|-" if c is None else "%d|%d|%d|%d" % c
            full.append("%d|%s" % (i, text))
            if i % SAMPLE_STEP == 1 and words:
                sample.append("%s|%s" % (words[0], text))
    with open(os.path.join(out_dir, "rdkit_counts.txt"), "w") as fh:
        fh.write("\n".join(full) + "\n")
    with open(os.path.join(out_dir, "rdkit_sample.txt"), "w") as fh:
        fh.write("\n".join(sample) + "\n")
    print("%d molecules, %d in the sample" % (len(full) - 1, len(sample) - 1))


if __name__ == "__main__":
    main()
