#!/usr/bin/env python3
"""Splits the training complexes into the files of the validation protocol,
for calibrating settings on training data only:

    python3 tools/split_train_complexes.py ../shared/data/water/train-complexes \\
        ../shared/data/water/train-complexes-index.tsv build/train-split

For each complex of the index: <id>_receptor.pdb (every ATOM/HETATM line of
<id>_protein.pdb but the ligand residue's), <id>_ligand.pdb (the ligand
residue's lines), <id>_water.pdb (a copy), and index.tsv listing them;
then the two halves used for calibration, alternating in index order:
calib_ids.txt (1st, 3rd, ... complex) for deriving tables and check_ids.txt
(2nd, 4th, ...) for scoring settings against.
"""
import os
import shutil
import sys


def main(src, index, out):
    os.makedirs(out, exist_ok=True)
    ids = []
    with open(index) as f:
        next(f)
        for line in f:
            pid, resname, chain, resseq = line.split()[:4]
            receptor, ligand = [], []
            for rec in open(os.path.join(src, pid + "_protein.pdb")):
                if not rec.startswith(("ATOM", "HETATM")):
                    continue
                mine = (len(rec) >= 26 and rec[17:20].strip() == resname and rec[21] == chain
                        and rec[22:26].strip() == resseq)
                (ligand if mine else receptor).append(rec)
            if not ligand:
                continue
            with open(os.path.join(out, pid + "_receptor.pdb"), "w") as r:
                r.writelines(receptor)
                r.write("END\n")
            with open(os.path.join(out, pid + "_ligand.pdb"), "w") as l:
                l.writelines(ligand)
                l.write("END\n")
            shutil.copy(os.path.join(src, pid + "_water.pdb"), out)
            ids.append(pid)
    with open(os.path.join(out, "index.tsv"), "w") as f:
        f.write("pdb\n" + "\n".join(ids) + "\n")
    for name, half in (("calib_ids.txt", ids[0::2]), ("check_ids.txt", ids[1::2])):
        with open(os.path.join(out, name), "w") as f:
            f.write("\n".join(half) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
