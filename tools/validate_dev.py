#!/usr/bin/env python3
"""Validation of tarnu on the 100 complexes of ../shared/data/water/dev with
the protocol of ../shared/data/README.md.

    /usr/bin/python3 tools/validate_dev.py [--tarnu build/tarnu] [--tables data/water]
        [--mode apo both learned] [--settings 4 -4 1 3] [--out build/validate-dev]

For each mode, runs tarnu once per complex (receptor and ligand files of the
set, each in its own folder under --out, with the three tables copied in),
with a progress line; scores the sites with ../shared/tools/water_eval.py
(all sites, the best 1x and 3x the reference count); scores the published
baselines in dev/baselines the same way; prints recall and precision at 1.0
and 1.5 A for each, and the median and maximum time of tarnu per complex
for each mode. Mode "learned" takes its model from where tarnu finds it
(data/water/site-model.txt of the source tree for a build-tree tarnu) and
ignores cutoff, radius and N.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SHARED = os.path.normpath(os.path.join(HERE, "..", "..", "shared"))
TABLES = ("PARA_PRO.TXT", "PARA_LIG.TXT", "PARA_WAT.TXT")


def evaluate(set_dir, ids_file, pred_dir, kind, k=None):
    cmd = [sys.executable, os.path.join(SHARED, "tools", "water_eval.py"), set_dir, ids_file,
           pred_dir, "--kind", kind]
    if k is not None:
        cmd += ["--k", str(k)]
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout.split()
    values = dict(zip(out[::2], out[1::2]))
    return {key: float(values[key]) for key in
            ("recall@1.0", "precision@1.0", "recall@1.5", "precision@1.5", "ratio")}


def run_mode(tarnu, mode, settings, tables, set_dir, ids, out, quiet):
    """Runs tarnu on every complex into out/runs; returns the times."""
    times = []
    for n, pid in enumerate(ids, 1):
        run = os.path.join(out, "runs", pid)
        os.makedirs(run, exist_ok=True)
        for t in TABLES:
            shutil.copy(os.path.join(tables, t), run)
        start = time.perf_counter()
        with open(os.path.join(run, "run.log"), "w") as log:
            subprocess.run([tarnu, os.path.join(set_dir, pid + "_receptor.pdb"),
                            os.path.join(set_dir, pid + "_ligand.pdb"), mode] + settings,
                           cwd=run, stdout=log, stderr=subprocess.STDOUT, check=False)
        times.append(time.perf_counter() - start)
        grid = os.path.join(run, "grid.txt")
        if os.path.exists(grid):
            os.remove(grid)
        if not quiet:
            print("\rtarnu %s %d/%d %s" % (mode, n, len(ids), pid), end="", file=sys.stderr,
                  flush=True)
    if not quiet:
        print(file=sys.stderr)
    return times


def print_row(label, r):
    print("%-26s %8.1f %8.1f %8.1f %8.1f %6.2f" % (label, r["recall@1.0"], r["precision@1.0"],
                                                 r["recall@1.5"], r["precision@1.5"], r["ratio"]))


def main():
    root = os.path.normpath(os.path.join(HERE, ".."))
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--tarnu", default=os.path.join(root, "build", "tarnu"))
    ap.add_argument("--tables", default=os.path.join(root, "data", "water"),
                    help="folder holding the three tables")
    ap.add_argument("--mode", nargs="+", default=["apo", "both", "learned"])
    ap.add_argument("--settings", nargs=4, default=["4", "-4", "1", "3"],
                    metavar=("D", "cutoff", "radius", "N"))
    ap.add_argument("--set", default=os.path.join(SHARED, "data", "water", "dev"))
    ap.add_argument("--out", default="build/validate-dev")
    ap.add_argument("--ids", help="only these complexes (one id per line); default: the set's index")
    ap.add_argument("--quiet", action="store_true", help="one line per mode: best-1x figures at 1.0 A")
    a = ap.parse_args()

    tarnu = os.path.abspath(a.tarnu)
    if not os.access(tarnu, os.X_OK):
        sys.exit("no tarnu program at %s: build it or give --tarnu" % tarnu)
    set_dir = os.path.abspath(a.set)
    if a.ids:
        ids = [l.split()[0] for l in open(a.ids) if l.strip()]
    else:
        ids = [l.split()[0] for l in open(os.path.join(set_dir, "index.tsv")) if l.strip()][1:]
    base_out = os.path.abspath(a.out)

    if not a.quiet:
        print("settings: D %s, cutoff %s, radius %s, N %s; tables %s; %d complexes of %s"
              % (tuple(a.settings) + (a.tables, len(ids), set_dir)))
        print("%-26s %8s %8s %8s %8s %6s" % ("", "rec@1.0", "prec@1.0", "rec@1.5", "prec@1.5",
                                            "ratio"))
    timing = []
    for mode in a.mode:
        out = os.path.join(base_out, mode)
        os.makedirs(out, exist_ok=True)
        ids_file = os.path.join(out, "ids.txt")
        with open(ids_file, "w") as f:
            f.write("\n".join(ids) + "\n")
        times = run_mode(tarnu, mode, a.settings, a.tables, set_dir, ids, out, a.quiet)
        if a.quiet:
            one = evaluate(set_dir, ids_file, os.path.join(out, "runs"), "tarnu", 1)
            print("%s %s best1x rec@1.0 %.1f prec@1.0 %.1f median %.3f s"
                  % (mode, " ".join(a.settings), one["recall@1.0"], one["precision@1.0"],
                     statistics.median(times)))
            continue
        for label, k in (("all sites", None), ("best 1x", 1), ("best 3x", 3)):
            print_row("tarnu %s, %s" % (mode, label),
                      evaluate(set_dir, ids_file, os.path.join(out, "runs"), "tarnu", k))
        timing.append("tarnu %s time per complex: median %.3f s, max %.3f s"
                      % (mode, statistics.median(times), max(times)))
    if a.quiet:
        return 0
    ids_file = os.path.join(base_out, a.mode[0], "ids.txt")
    for name in ("cnn", "3drism"):
        base = os.path.join(set_dir, "baselines", name)
        if os.path.isdir(base):
            for label, k in (("best 1x", 1), ("best 3x", 3)):
                print_row("%s, %s" % (name, label), evaluate(set_dir, ids_file, base, "bfactor", k))
    for line in timing:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
