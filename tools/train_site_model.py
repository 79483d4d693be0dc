#!/usr/bin/env python3
"""Trains the tree ensemble of tarnu's mode "learned" on the training
complexes and writes it as the plain text table tarnu reads.

    /usr/bin/python3 tools/train_site_model.py --features build-rel/feat-train \\
        --set build-rel/train-split --ids build-rel/train-ids.txt \\
        --out data/water/site-model.txt [--cv 5 --tarnu-features build-rel/tarnu-features]

--features holds <id>.tsv tables written by `tarnu-features table` (header
"x y z <features>", one line per candidate); --set holds <id>_water.pdb (and,
for --cv, <id>_ligand.pdb). Label of a candidate: a crystal water oxygen
within 0.7 A. Rows: every candidate within 2.5 A of a water, and 30 % of the
rest drawn with a fixed seed, weighted 1/0.3. xgboost (Debian's
python3-xgboost) binary:logistic, 300 trees of depth 6, eta 0.1, subsample
and column sample 0.8, min child weight 5, seed 0, one thread: the same
inputs give the same file byte for byte.

--cv K: K-fold cross-validation split by complex; every held-out complex's
candidates are scored by the fold's model, sites chosen by
`tarnu-features sites` as tarnu does, and scored with
../shared/tools/water_eval.py (best 1x and 3x, 1.0 and 1.5 A).
"""
import argparse
import hashlib
import json
import math
import os
import subprocess
import sys

import numpy as np
import xgboost as xgb

HERE = os.path.dirname(os.path.abspath(__file__))
SHARED = os.path.normpath(os.path.join(HERE, "..", "..", "shared"))

LABEL_RADIUS = 0.7
NEAR_RADIUS = 2.5
REST_SHARE = 0.3
SEED = 0
PARAMS = {
    "objective": "binary:logistic",
    "max_depth": 6,
    "eta": 0.1,
    "subsample": 0.8,
    "colsample_bytree": 0.8,
    "min_child_weight": 5,
    "tree_method": "hist",
    "seed": SEED,
    "nthread": 1,
    "eval_metric": "logloss",
}
ROUNDS = 300


def read_table(path):
    """Coordinates (n x 3, float64) and features (n x F, float32) of one table."""
    with open(path) as f:
        header = f.readline().split()
        body = f.read()
    values = np.fromstring(body, sep=" ") if body.strip() else np.zeros(0)
    cols = len(header)
    if values.size % cols:
        raise SystemExit("%s: ragged table" % path)
    values = values.reshape(-1, cols)
    return header[3:], values[:, :3], values[:, 3:].astype(np.float32)


def read_waters(path):
    out = []
    for line in open(path):
        if line.startswith(("ATOM", "HETATM")) and len(line) >= 54:
            el = line[76:78].strip() if len(line) >= 78 else ""
            name = line[12:16].strip()
            if el == "O" or (not el and name.startswith("O")):
                out.append((float(line[30:38]), float(line[38:46]), float(line[46:54])))
    return np.array(out, dtype=np.float64).reshape(-1, 3)


def nearest_water(xyz, waters):
    if len(waters) == 0:
        return np.full(len(xyz), np.inf)
    d = np.sqrt(((xyz[:, None, :] - waters[None, :, :]) ** 2).sum(axis=2))
    return d.min(axis=1)


def load(ids, features_dir, set_dir, rng):
    """Sampled training rows of the complexes, in id order."""
    names, xs, ys, ws = None, [], [], []
    for pid in ids:
        names, xyz, feats = read_table(os.path.join(features_dir, pid + ".tsv"))
        d = nearest_water(xyz, read_waters(os.path.join(set_dir, pid + "_water.pdb")))
        near = d <= NEAR_RADIUS
        draw = rng.random_sample(len(d)) < REST_SHARE
        keep = near | draw
        xs.append(feats[keep])
        ys.append((d[keep] <= LABEL_RADIUS).astype(np.float32))
        ws.append(np.where(near[keep], 1.0, 1.0 / REST_SHARE).astype(np.float32))
    return names, np.vstack(xs), np.concatenate(ys), np.concatenate(ws)


def train(x, y, w):
    dtrain = xgb.DMatrix(x, label=y, weight=w)
    return xgb.train(PARAMS, dtrain, num_boost_round=ROUNDS)


def model_lines(booster, n_features):
    """The model as tarnu's text table (without provenance)."""
    model = json.loads(booster.save_raw("json").decode())
    learner = model["learner"]
    base_score = float(learner["learner_model_param"]["base_score"])
    margin = np.float32(-math.log(1.0 / base_score - 1.0)) + np.float32(0.0)  # no "-0"
    trees = learner["gradient_booster"]["model"]["trees"]
    lines = ["features %d" % n_features, "base_margin %.9g" % margin, "trees %d" % len(trees)]
    for t, tree in enumerate(trees):
        left, right = tree["left_children"], tree["right_children"]
        cond, index, dleft = tree["split_conditions"], tree["split_indices"], tree["default_left"]
        for n in range(len(left)):
            if left[n] == -1:
                lines.append("leaf %d %d %.9g" % (t, n, np.float32(cond[n])))
            else:
                missing = left[n] if dleft[n] else right[n]
                lines.append("split %d %d %d %.9g %d %d %d" % (t, n, index[n], np.float32(cond[n]),
                                                                left[n], right[n], missing))
    return lines


def write_model(path, lines, provenance):
    with open(path, "w") as f:
        for p in provenance:
            f.write("# " + p + "\n")
        f.write("\n".join(lines) + "\n")


def cross_validate(k, ids, a):
    order = np.random.RandomState(SEED).permutation(len(ids))
    folds = [sorted(ids[i] for i in order[f::k]) for f in range(k)]
    work = os.path.abspath(a.work)
    points_dir = os.path.join(work, "points")
    os.makedirs(points_dir, exist_ok=True)
    for f, held in enumerate(folds):
        train_ids = sorted(set(ids) - set(held))
        _, x, y, w = load(train_ids, a.features, a.set, np.random.RandomState(SEED))
        booster = train(x, y, w)
        for pid in held:
            _, xyz, feats = read_table(os.path.join(a.features, pid + ".tsv"))
            p = booster.predict(xgb.DMatrix(feats)) if len(feats) else np.zeros(0)
            with open(os.path.join(points_dir, pid + ".txt"), "w") as out:
                for (px, py, pz), pp in zip(xyz, p):
                    out.write("%.17g %.17g %.17g %.9g\n" % (px, py, pz, pp))
        print("fold %d/%d: %d training complexes, %d rows" % (f + 1, k, len(train_ids), len(y)),
              file=sys.stderr, flush=True)
    sites_cv(ids, points_dir, a)


def sites_cv(ids, points_dir, a):
    """Sites from the held-out probabilities, scored, for every floor asked."""
    work = os.path.abspath(a.work)
    ids_file = os.path.join(work, "ids.txt")
    with open(ids_file, "w") as out:
        out.write("\n".join(ids) + "\n")
    print("cross-validation by complex (%d complexes)" % len(ids))
    print("%-18s %8s %8s %8s %8s %6s" % ("", "rec@1.0", "prec@1.0", "rec@1.5", "prec@1.5", "ratio"))
    for floor in a.floors or [None]:
        sites = os.path.join(work, "runs" if floor is None else "runs-%s" % floor)
        cmd = [a.tarnu_features, "sites", "--set", a.set, "--ids", ids_file,
               "--points", points_dir, "--out", sites]
        subprocess.run(cmd + (["--floor", floor] if floor is not None else []), check=True)
        for label, kk in (("best 1x", "1"), ("best 3x", "3"), ("all", None)):
            cmd = [sys.executable, os.path.join(SHARED, "tools", "water_eval.py"), a.set, ids_file,
                   sites, "--kind", "tarnu"] + (["--k", kk] if kk else [])
            words = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout.split()
            v = dict(zip(words[::2], words[1::2]))
            name = label if floor is None else "%s p>=%s" % (label, floor)
            print("%-18s %8s %8s %8s %8s %6s" % (name, v["recall@1.0"], v["precision@1.0"],
                                                v["recall@1.5"], v["precision@1.5"], v["ratio"]),
                  flush=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--features", required=True)
    ap.add_argument("--set", required=True)
    ap.add_argument("--ids", required=True)
    ap.add_argument("--out", help="model file to write")
    ap.add_argument("--cv", type=int, default=0, help="folds of a cross-validation (0: none)")
    ap.add_argument("--tarnu-features", default="build-rel/tarnu-features")
    ap.add_argument("--work", default="build-rel/site-model-cv")
    ap.add_argument("--floors", nargs="*", help="score the cross-validation sites at these floors "
                    "on p (default: the program's own)")
    ap.add_argument("--cv-sites-only", action="store_true",
                    help="reuse the held-out probabilities of an earlier --cv run")
    a = ap.parse_args()
    ids = sorted(l.split()[0] for l in open(a.ids) if l.strip())
    if a.cv_sites_only:
        sites_cv(ids, os.path.join(os.path.abspath(a.work), "points"), a)
    elif a.cv:
        cross_validate(a.cv, ids, a)
    if a.out:
        names, x, y, w = load(ids, a.features, a.set, np.random.RandomState(SEED))
        booster = train(x, y, w)
        digest = hashlib.sha256()
        for pid in ids:
            with open(os.path.join(a.features, pid + ".tsv"), "rb") as f:
                digest.update(f.read())
        params = " ".join("%s=%s" % kv for kv in sorted(PARAMS.items()))
        provenance = [
            "tarnu site model: probability of a crystal water within %.1f A of a candidate" % LABEL_RADIUS,
            "trainer: tools/train_site_model.py, xgboost %s, %d rounds, %s" % (xgb.__version__, ROUNDS, params),
            "rows: candidates within %.1f A of a water and %d %% of the rest (seed %d, weight 1/%.1f)"
            % (NEAR_RADIUS, int(REST_SHARE * 100), SEED, REST_SHARE),
            "training set: %d complexes (%s), %d rows, %d positive" % (len(ids), os.path.basename(os.path.normpath(a.set)), len(y), int(y.sum())),
            "feature tables sha256: %s" % digest.hexdigest(),
            "features: " + " ".join(names),
        ]
        write_model(a.out, model_lines(booster, len(names)), provenance)
    return 0


if __name__ == "__main__":
    sys.exit(main())
