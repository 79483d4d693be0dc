#!/usr/bin/python3
"""Python overhead of reading: the molecules of a file read through
quorvix.read, against the C++ reading loop (qv_read_counts --time, the same
reader calls in one process) and, for SD files, RDKit's SDMolSupplier in this
session. Prints molecules per second and the ratios.

Usage (Release build with -DQUORVIX_PYTHON=ON in build-release):
  PYTHONPATH=build-release/python /usr/bin/python3 bench/bench_python_read.py \
      --build build-release [--sd build/corpus/sdf/ligands_3d.sdf]

The SD corpus comes from ../shared/tools/build_corpus.py --only sd. While the
SD format is not registered, the same molecules are measured as an XYZ file
written by RDKit (3D coordinates, hydrogens as atoms); with no corpus at
all, as 3000 copies of the bundled example ligand.
"""
import argparse
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

import quorvix

ROOT = pathlib.Path(__file__).resolve().parents[1]
REPEATS = 5


def best_of(fn):
    times = []
    for _ in range(REPEATS):
        start = time.perf_counter()
        count = fn()
        times.append(time.perf_counter() - start)
    return count, min(times), statistics.median(times)


def cxx_seconds(program, path):
    def run():
        out = subprocess.run([str(program), "--time", str(path)], check=True,
                             capture_output=True, text=True).stdout.split()
        run.seconds = float(out[1])
        return int(out[0])
    counts, secs = [], []
    for _ in range(REPEATS):
        counts.append(run())
        secs.append(run.seconds)
    return counts[0], min(secs), statistics.median(secs)


def xyz_stand_in(sd_path, workdir):
    out = workdir / "corpus.xyz"
    if sd_path.is_file():
        from rdkit import Chem
        blocks = [Chem.MolToXYZBlock(m) for m in Chem.SDMolSupplier(str(sd_path), removeHs=False) if m]
        out.write_text("".join(b + "\n" for b in blocks))
        return out, f"{len(blocks)} molecules of {sd_path.name} written as XYZ by RDKit"
    text = (ROOT / "example/ligand.xyz").read_text()
    out.write_text((text.rstrip("\n") + "\n\n") * 3000)
    return out, "3000 copies of example/ligand.xyz"


def report(label, count, best, median):
    print(f"{label:<34s} {count:6d} molecules  best {best:8.4f} s  median {median:8.4f} s"
          f"  {count / best:10.0f} mol/s")
    return count / best


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=str(ROOT / "build-release"))
    ap.add_argument("--sd", default=str(ROOT / "build/corpus/sdf/ligands_3d.sdf"))
    a = ap.parse_args()
    program = pathlib.Path(a.build) / "python/qv_read_counts"
    sd_path = pathlib.Path(a.sd)
    formats = {f.lower() for f in quorvix.formats()}

    with tempfile.TemporaryDirectory() as tmp:
        if "sdf" in formats and sd_path.is_file():
            path, what = sd_path, f"SD corpus {sd_path}"
        else:
            path, what = xyz_stand_in(sd_path, pathlib.Path(tmp))
            what += " (the SD format is not registered yet)" if "sdf" not in formats else ""
        print(f"file: {what}")
        cxx = report("C++ reading loop", *cxx_seconds(program, path))
        py = report("quorvix.read", *best_of(lambda: sum(1 for _ in quorvix.read(path))))
        print(f"quorvix.read / C++ time: {cxx / py:.2f}x (goal: within 1.3x)")
        if path.suffix.lower() in (".sdf", ".sd"):
            from rdkit import Chem
            rd = report("RDKit SDMolSupplier", *best_of(
                lambda: sum(1 for m in Chem.SDMolSupplier(str(path)) if m is not None)))
            print(f"quorvix.read is {py / rd:.2f}x RDKit's rate")
    return 0


if __name__ == "__main__":
    sys.exit(main())
