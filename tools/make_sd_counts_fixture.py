#!/usr/bin/python3
"""Writes tests/fixtures/sdf/rdkit_counts.txt: the atom and bond counts RDKit
(an independent toolkit) reads from each record of the SD corpus, so the
corpus test compares the MDL reader against counts this project did not
produce.

Run by hand (never at test time), after building the corpus:
  /usr/bin/python3 tools/make_sd_counts_fixture.py [build/corpus/sdf/ligands_3d.sdf]

Records are read raw (no sanitizing, hydrogens kept), as the reader reads
them. One line per record: index (from 1) | name | atoms | bonds; a record
RDKit cannot read has "-" for both counts.
"""
import os
import sys

from rdkit import Chem, RDLogger, rdBase

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    sd = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "corpus", "sdf",
                                                            "ligands_3d.sdf")
    RDLogger.DisableLog("rdApp.*")
    out_dir = os.path.join(HERE, "..", "tests", "fixtures", "sdf")
    os.makedirs(out_dir, exist_ok=True)
    lines = ["# RDKit %s, SDMolSupplier(removeHs=False, sanitize=False) on %s"
             % (rdBase.rdkitVersion, os.path.basename(sd))]
    for i, m in enumerate(Chem.SDMolSupplier(sd, removeHs=False, sanitize=False), start=1):
        if m is None:
            lines.append("%d|-|-|-" % i)
        else:
            name = m.GetProp("_Name") if m.HasProp("_Name") else ""
            lines.append("%d|%s|%d|%d" % (i, name, m.GetNumAtoms(), m.GetNumBonds()))
    with open(os.path.join(out_dir, "rdkit_counts.txt"), "w") as fh:
        fh.write("\n".join(lines) + "\n")
    print("%d records" % (len(lines) - 1))


if __name__ == "__main__":
    main()
